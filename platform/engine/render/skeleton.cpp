/*
 * Samples animation clips into poses and turns poses into skinning matrices. AnimationClip::Sample
 * starts from the skeleton's rest pose and overwrites what its channels drive;
 * Skeleton::JointMatrices then chains the local transforms from the roots down. That single pass
 * depends on the joint order that Check enforces.
 */
#include "platform/engine/render/skeleton.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/render/render_error.h"

namespace Engine {

// Scale acts first, then rotation, then translation: with scale 2 and translation (1,0,0), the
// point (1,0,0) lands at 3, not 4.
glm::mat4 JointPose::Matrix() const {
    return glm::translate(glm::mat4(1.0f), translation) * glm::toMat4(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

void Skeleton::Check() const {
    if (inverseBind.size() != parents.size() || rest.size() != parents.size())
        throw RenderError("a skeleton's joints, inverse binds and rest pose differ in number");
    for (std::size_t j = 0; j < parents.size(); ++j)
        if (parents[j] >= static_cast<int>(j) || parents[j] < -1)
            throw RenderError("joint " + std::to_string(j) + " comes before its parent");
}

std::vector<glm::mat4> Skeleton::JointMatrices(const Pose& pose) const {
    if (pose.size() != parents.size())
        throw RenderError("a pose of " + std::to_string(pose.size()) + " joints for a skeleton of " +
                          std::to_string(parents.size()));
    std::vector<glm::mat4> world(parents.size());
    std::vector<glm::mat4> joints(parents.size());
    for (std::size_t j = 0; j < parents.size(); ++j) {
        // The parent's world matrix is already filled in, as its index is lower.
        world[j] = parents[j] < 0 ? pose[j].Matrix() : world[parents[j]] * pose[j].Matrix();
        joints[j] = world[j] * inverseBind[j];
    }
    return joints;
}

Pose AnimationClip::Sample(const Skeleton& skeleton, float seconds, bool loop) const {
    Pose pose = skeleton.rest;
    float t = seconds;
    // The second fmod brings negative times into range: -0.25 in a clip of 1 second becomes 0.75.
    // A time equal to the duration wraps to 0.
    if (loop && duration > 0) t = std::fmod(std::fmod(seconds, duration) + duration, duration);
    t = std::clamp(t, 0.0f, std::max(duration, 0.0f));
    for (const AnimationChannel& channel : channels) {
        if (channel.times.empty() || channel.values.size() < channel.times.size()) continue;
        if (channel.joint < 0 || channel.joint >= static_cast<int>(pose.size())) continue;
        // Finds the first key later than t. With keys at 0, 1 and 2, t = 1 gives a = 1, b = 2 and
        // f = 0; t = 2 puts both on the last key, where the zero span forces f to 0. Before the
        // first key both are 0, so that key holds.
        auto next = std::upper_bound(channel.times.begin(), channel.times.end(), t);
        std::size_t b = static_cast<std::size_t>(next - channel.times.begin());
        std::size_t a = b == 0 ? 0 : b - 1;
        if (b >= channel.times.size()) b = channel.times.size() - 1;
        float span = channel.times[b] - channel.times[a];
        float f = channel.step || span <= 0 ? 0.0f : std::clamp((t - channel.times[a]) / span, 0.0f, 1.0f);
        glm::vec4 va = channel.values[a], vb = channel.values[b];
        JointPose& joint = pose[static_cast<std::size_t>(channel.joint)];
        switch (channel.path) {
            case ChannelPath::Translation:
                joint.translation = glm::mix(glm::vec3(va), glm::vec3(vb), f);
                break;
            case ChannelPath::Scale:
                joint.scale = glm::mix(glm::vec3(va), glm::vec3(vb), f);
                break;
            case ChannelPath::Rotation:
                // glm::quat takes w first, while the keys store it last.
                joint.rotation =
                    glm::normalize(glm::slerp(glm::quat(va.w, va.x, va.y, va.z), glm::quat(vb.w, vb.x, vb.y, vb.z), f));
                break;
        }
    }
    return pose;
}

}  // namespace Engine
