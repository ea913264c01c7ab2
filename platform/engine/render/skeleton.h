// Joints and their animation, for skinned meshes. A skeleton lists its joints parents
// first; a pose gives each joint's local transform; the joint matrices that the renderer
// takes are each joint's model-space transform times its inverse bind matrix.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct JointPose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 Matrix() const;
};

using Pose = std::vector<JointPose>;

struct Skeleton {
    std::vector<std::string> names{};
    std::vector<int> parents{};  // -1 for a root; every parent comes before its children
    std::vector<glm::mat4> inverseBind{};
    Pose rest{};

    std::size_t Size() const { return parents.size(); }
    // Throws RenderError if the pose does not match the skeleton.
    std::vector<glm::mat4> JointMatrices(const Pose& pose) const;
    // Throws RenderError naming the fault if the lists disagree or a parent follows its child.
    void Check() const;
};

enum class ChannelPath { Translation, Rotation, Scale };

struct AnimationChannel {
    int joint = 0;
    ChannelPath path = ChannelPath::Translation;
    std::vector<float> times{};       // rising, in seconds
    std::vector<glm::vec4> values{};  // xyz, or a rotation as x, y, z, w
    bool step = false;                // hold each key instead of blending to the next
};

struct AnimationClip {
    std::string name{};
    float duration = 0.0f;
    std::vector<AnimationChannel> channels{};

    // The rest pose with the channels applied at `seconds`, wrapped when looping.
    Pose Sample(const Skeleton& skeleton, float seconds, bool loop = true) const;
};

}  // namespace Engine
