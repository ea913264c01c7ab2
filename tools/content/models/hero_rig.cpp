/*
 * Builds the hero's joint tree from a set of measures, and the list of animation clips that move
 * it. HeroSkeleton turns joint positions in model space into rest poses relative to the parent.
 * HeroClips then hands that skeleton to one ClipBuilder per clip, which adds turns and moves to
 * the rest pose, so that the same keys suit heroes of different size. The two meet in the value of
 * RigJoint, which is both a joint's place in the skeleton's lists and the joint number in a
 * channel. The skeleton therefore has to be built first, in the order of the enum.
 */
#include "tools/content/models/hero_rig.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Content {

namespace {

// The enum value is used directly as a list index, so the skeleton, the joint table and the
// channels rely on the values running from 0 without gaps.
int Index(RigJoint joint) { return static_cast<int>(joint); }

// Keys of one clip, written as offsets from the rest pose so that the clips fit every measure.
class ClipBuilder {
public:
    // Keeps a reference to the skeleton, which must outlive the builder; in HeroClips each builder
    // is a temporary that ends with its push_back. The duration is stored as given and not
    // compared with the times of the keys.
    ClipBuilder(const Engine::Skeleton& skeleton, std::string name, float duration) : skeleton_(skeleton) {
        clip_.name = std::move(name);
        clip_.duration = duration;
    }

    // Euler angles in degrees, about x, then y, then z.
    ClipBuilder& Turn(RigJoint joint, std::initializer_list<std::pair<float, glm::vec3>> keys) {
        // The reference points into clip_.channels and could dangle once another channel is added,
        // so it is fetched anew in each call, and one call fills one channel.
        Engine::AnimationChannel& channel = Channel(joint, Engine::ChannelPath::Rotation);
        // Looked up by enum value, so the skeleton must hold its joints in RigJoint order; a
        // shorter or reordered one would give another joint's pose or read past the end.
        const glm::quat rest = skeleton_.rest[static_cast<std::size_t>(Index(joint))].rotation;
        // Keys are stored in the order given and not sorted afterwards. Write them in rising time,
        // because WriteSkinnedGlb takes the first and last as the range.
        for (auto [time, degrees] : keys) {
            // The turn stands on the right, so it happens about the joint's own axes before the
            // rest rotation is applied. With a lean of 10, the body key of -12 about x in attack
            // gives 10 - 12 = -2 degrees, and a zero key gives the lean itself. On the left it
            // would turn about the parent's axes instead.
            const glm::quat q = rest * glm::quat(glm::radians(degrees));
            channel.times.push_back(time);
            // Stored as x, y, z, w, the order in which WriteSkinnedGlb writes the four values of a
            // rotation.
            channel.values.emplace_back(q.x, q.y, q.z, q.w);
        }
        return *this;
    }
    // Offsets run along the parent's axes, since a joint's translation is measured in its parent.
    // The weapon's z of -0.2 in attack therefore turns with the arm, while an offset of the root
    // is in model space. With a hip height of 0.5, the body key of -0.04 in defeat puts the body
    // at 0.46.
    ClipBuilder& Move(RigJoint joint, std::initializer_list<std::pair<float, glm::vec3>> keys) {
        Engine::AnimationChannel& channel = Channel(joint, Engine::ChannelPath::Translation);
        const glm::vec3 rest = skeleton_.rest[static_cast<std::size_t>(Index(joint))].translation;
        for (auto [time, offset] : keys) {
            channel.times.push_back(time);
            // The fourth value is filler, which WriteSkinnedGlb drops for anything but a rotation.
            channel.values.emplace_back(rest + offset, 0.0f);
        }
        return *this;
    }
    // Unlike Turn and Move, this takes the keys as the joint's whole scale and does not look at
    // the rest pose, for which HeroSkeleton sets no scale. A scale also reaches the joint's
    // children: squashing the body squashes the head, the arms and the weapon, but not the legs,
    // which hang from the root.
    ClipBuilder& Scale(RigJoint joint, std::initializer_list<std::pair<float, glm::vec3>> keys) {
        Engine::AnimationChannel& channel = Channel(joint, Engine::ChannelPath::Scale);
        for (auto [time, scale] : keys) {
            channel.times.push_back(time);
            channel.values.emplace_back(scale, 0.0f);
        }
        return *this;
    }

    // Moves the clip out, so call it once, at the end of the chain; the builder's clip must not be
    // relied on afterwards.
    Engine::AnimationClip Done() { return std::move(clip_); }

private:
    // Appends a new channel at each call, without looking for an older one. Turn, Move and Scale
    // of one joint are separate targets and can share a clip, but a second Turn of the same joint
    // would give two channels for one target, which glTF forbids. Put such keys into a single
    // call.
    Engine::AnimationChannel& Channel(RigJoint joint, Engine::ChannelPath path) {
        Engine::AnimationChannel& channel = clip_.channels.emplace_back();
        channel.joint = Index(joint);
        channel.path = path;
        return channel;
    }

    const Engine::Skeleton& skeleton_;
    Engine::AnimationClip clip_;
};

using glm::vec3;
using J = RigJoint;

}  // namespace

// Its own inverse: mirroring twice gives the first joint back. Joints without a side come back
// unchanged, and so does the weapon, though it hangs from the right arm.
RigJoint Mirror(RigJoint joint) {
    // The default case also takes in a joint added later, so a new left and right pair needs two
    // cases here, or each would silently map to itself.
    switch (joint) {
        case J::arm_l:
            return J::arm_r;
        case J::arm_r:
            return J::arm_l;
        case J::leg_l:
            return J::leg_r;
        case J::leg_r:
            return J::leg_l;
        default:
            return joint;
    }
}

Engine::Skeleton HeroSkeleton(const RigMeasures& m) {
    struct Joint {
        RigJoint joint;
        RigJoint parent;
        vec3 at;  // in model space
    };
    // The grip is measured from the origin too, though its parent is the right arm. With a grip of
    // (-0.4, 0.7, 0.3), a shoulder of 0.35 and an arm height of 0.9, the weapon's rest translation
    // is (-0.05, -0.2, 0.3).
    const vec3 grip(m.grip[0], m.grip[1], m.grip[2]);
    // The rows must stand in the order of the enum, because a parent is looked up here by its enum
    // value and the row number becomes the joint number. The legs hang from the root and not from
    // the body, so that leaning or squashing the body leaves the feet where they are. The weapon
    // hangs from the right arm and follows its swings.
    const Joint joints[kRigJointCount] = {
        {J::root, J::root, {0, 0, 0}},
        {J::body, J::root, {0, m.hip, 0}},
        {J::head, J::body, {0, m.neck, 0}},
        {J::arm_l, J::body, {m.shoulder, m.armHeight, 0}},
        {J::arm_r, J::body, {-m.shoulder, m.armHeight, 0}},
        {J::leg_l, J::root, {m.hipWidth, m.hip, 0}},
        {J::leg_r, J::root, {-m.hipWidth, m.hip, 0}},
        {J::weapon, J::arm_r, grip},
    };
    // Its four lists grow in step, one entry per joint, so that one index fits them all.
    Engine::Skeleton skeleton;
    for (const Joint& j : joints) {
        // The root names itself as parent just to fill the row. It must become -1, since
        // WriteSkinnedGlb makes a scene node of a joint with a negative parent; left as 0, the
        // root would be its own child.
        const bool root = j.joint == J::root;
        const vec3 parentAt = root ? vec3(0) : joints[Index(j.parent)].at;
        // The enumerator's own name becomes the node name in the model file, so renaming one
        // changes the output; "joint" stands in for a value that has no name.
        skeleton.names.emplace_back(boost::describe::enum_to_string(j.joint, "joint"));
        skeleton.parents.push_back(root ? -1 : Index(j.parent));
        Engine::JointPose pose;
        // A plain difference is enough because the positions describe the upright pose, in which
        // no joint is turned. The lean is added as a rotation afterwards and carries the children
        // with it.
        pose.translation = j.at - parentAt;
        // The mesh is bound upright; the lean is the body's rest pose, so the whole upper body tips with it.
        // The head leans back most of the way, so that the face still looks ahead.
        if (j.joint == J::body) pose.rotation = glm::quat(glm::radians(vec3(m.lean, 0, 0)));
        // With a lean of 10 the head turns back by 7, so it ends up 3 degrees forward of upright.
        if (j.joint == J::head) pose.rotation = glm::quat(glm::radians(vec3(-0.7f * m.lean, 0, 0)));
        skeleton.rest.push_back(pose);
        // Takes a vertex from model space into the joint's space: with the body at 0.5, a vertex
        // at height 0.8 comes out at 0.3. The lean is left out on purpose. If it were undone here
        // as well, it would cancel the rest rotation and the mesh would stand upright at rest.
        skeleton.inverseBind.push_back(glm::translate(glm::mat4(1.0f), -j.at));
    }
    skeleton.Check();
    return skeleton;
}

// The signs follow from the axes: the hero faces +z with y up, so a positive turn about x tips
// what is above a joint forward and swings what hangs below it back. The body leans forward at 14
// in run, whereas the right arm comes forward at -88 in skill_beam. About z, a positive turn
// swings a hanging left arm outward but a right one inward, so mirrored arms keep the x angle and
// flip the sign of z, such as 165 and -165 in skill_summon.
std::vector<Engine::AnimationClip> HeroClips(const Engine::Skeleton& s) {
    // Between two rotation keys a player takes the shorter way round, so a full turn is split into
    // steps under 180 degrees. In skill the root goes through 0, 120, 240 and 360; with just 0 and
    // 360 both keys would be the same pose and nothing would move. The left arm in skill_throw
    // goes round in steps of 150, 40, 90 and 80. As 360 is the same pose as zero, no keys are
    // needed to unwind the turn.
    std::vector<Engine::AnimationClip> clips;
    // The neutral keys: zero for Turn and Move, which add to the rest pose, and one for Scale,
    // which does not. A Scale key of zero would shrink the joint and its children to a point.
    const vec3 one(1.0f), zero(0.0f);

    // Breathing: the chest rises and widens a little, the arms sway with it.
    clips.push_back(ClipBuilder(s, "idle", 1.6f)
                        .Scale(J::body, {{0, one}, {0.8f, {0.985f, 1.04f, 0.985f}}, {1.6f, one}})
                        .Turn(J::arm_l, {{0, zero}, {0.8f, {0, 0, 5}}, {1.6f, zero}})
                        .Turn(J::arm_r, {{0, zero}, {0.8f, {0, 0, -5}}, {1.6f, zero}})
                        .Turn(J::head, {{0, zero}, {0.8f, {-3, 0, 0}}, {1.6f, zero}})
                        .Done());

    // Two bobs a stride, legs and arms swinging against each other, leaning into the run.
    clips.push_back(
        ClipBuilder(s, "run", 0.5f)
            .Move(J::root, {{0, zero}, {0.125f, {0, 0.14f, 0}}, {0.25f, zero}, {0.375f, {0, 0.14f, 0}}, {0.5f, zero}})
            .Scale(J::body, {{0, {1.06f, 0.94f, 1.06f}},
                             {0.125f, {0.97f, 1.04f, 0.97f}},
                             {0.25f, {1.06f, 0.94f, 1.06f}},
                             {0.375f, {0.97f, 1.04f, 0.97f}},
                             {0.5f, {1.06f, 0.94f, 1.06f}}})
            .Turn(J::body, {{0, {14, 6, 0}}, {0.25f, {14, -6, 0}}, {0.5f, {14, 6, 0}}})
            .Turn(J::head, {{0, {-8, -4, 0}}, {0.25f, {-8, 4, 0}}, {0.5f, {-8, -4, 0}}})
            .Turn(J::leg_l, {{0, {45, 0, 0}}, {0.25f, {-45, 0, 0}}, {0.5f, {45, 0, 0}}})
            .Turn(J::leg_r, {{0, {-45, 0, 0}}, {0.25f, {45, 0, 0}}, {0.5f, {-45, 0, 0}}})
            .Turn(J::arm_l, {{0, {-40, 0, 8}}, {0.25f, {40, 0, 8}}, {0.5f, {-40, 0, 8}}})
            .Turn(J::arm_r, {{0, {-30, 0, -4}}, {0.25f, {-10, 0, -4}}, {0.5f, {-30, 0, -4}}})
            .Done());

    // The kick of a shot: the weapon jumps back and up, the body rocks back and settles.
    clips.push_back(ClipBuilder(s, "attack", 0.4f)
                        .Move(J::weapon, {{0, zero}, {0.05f, {0, 0.04f, -0.2f}}, {0.3f, zero}, {0.4f, zero}})
                        .Turn(J::weapon, {{0, zero}, {0.05f, {-8, 0, 0}}, {0.3f, zero}, {0.4f, zero}})
                        .Turn(J::arm_r, {{0, zero}, {0.06f, {-14, 0, 0}}, {0.4f, zero}})
                        .Turn(J::body, {{0, zero}, {0.06f, {-12, 0, 0}}, {0.4f, zero}})
                        .Scale(J::body, {{0, one}, {0.06f, {1.08f, 0.93f, 1.08f}}, {0.25f, one}, {0.4f, one}})
                        .Move(J::root, {{0, zero}, {0.06f, {0, 0, -0.08f}}, {0.4f, zero}})
                        .Done());

    // Gathering power: crouched, weapon drawn back, trembling.
    clips.push_back(
        ClipBuilder(s, "charge", 0.6f)
            .Scale(J::body, {{0, {1.06f, 0.92f, 1.06f}}, {0.3f, {1.08f, 0.9f, 1.08f}}, {0.6f, {1.06f, 0.92f, 1.06f}}})
            .Turn(
                J::body,
                {{0, {16, 0, -3}}, {0.15f, {16, 0, 3}}, {0.3f, {16, 0, -3}}, {0.45f, {16, 0, 3}}, {0.6f, {16, 0, -3}}})
            .Turn(J::arm_r, {{0, {-25, 0, 0}}, {0.6f, {-25, 0, 0}}})
            .Move(J::weapon, {{0, {0, 0, -0.15f}}, {0.6f, {0, 0, -0.15f}}})
            .Done());

    // A hop with a spin and the arms thrown up, landing in a squash: the cast of a skill without one of its own.
    clips.push_back(ClipBuilder(s, "skill", 0.7f)
                        .Move(J::root, {{0, zero}, {0.25f, {0, 0.5f, 0}}, {0.5f, zero}, {0.7f, zero}})
                        .Turn(J::root, {{0, zero}, {0.12f, {0, 120, 0}}, {0.25f, {0, 240, 0}}, {0.38f, {0, 360, 0}}})
                        .Turn(J::arm_l, {{0, zero}, {0.25f, {0, 0, 150}}, {0.6f, zero}})
                        .Turn(J::arm_r, {{0, zero}, {0.25f, {0, 0, -150}}, {0.6f, zero}})
                        .Scale(J::body, {{0, one}, {0.5f, {1.12f, 0.86f, 1.12f}}, {0.7f, one}})
                        .Done());

    // Each kind of skill has its own cast, so that a hero is seen to do what its skill does.
    // A big shot: the weapon raised and braced, then a blast that throws the hero back on planted feet.
    clips.push_back(
        ClipBuilder(s, "skill_blast", 0.65f)
            .Turn(J::arm_r, {{0, zero}, {0.14f, {-70, 0, 0}}, {0.22f, {-95, 0, 0}}, {0.65f, zero}})
            .Turn(J::arm_l, {{0, zero}, {0.14f, {-60, 0, -25}}, {0.5f, {-40, 0, -15}}, {0.65f, zero}})
            .Move(J::weapon, {{0, zero}, {0.14f, {0, 0, -0.12f}}, {0.22f, {0, 0.12f, -0.32f}}, {0.5f, zero}})
            .Turn(J::body, {{0, zero}, {0.14f, {8, 0, 0}}, {0.22f, {-22, 0, 0}}, {0.65f, zero}})
            .Scale(J::body, {{0, one}, {0.22f, {1.14f, 0.86f, 1.14f}}, {0.4f, one}, {0.65f, one}})
            .Move(J::root, {{0, zero}, {0.22f, {0, 0, -0.3f}}, {0.65f, zero}})
            .Turn(J::leg_l, {{0, zero}, {0.14f, {0, 0, 14}}, {0.5f, {0, 0, 14}}, {0.65f, zero}})
            .Turn(J::leg_r, {{0, zero}, {0.14f, {0, 0, -14}}, {0.5f, {0, 0, -14}}, {0.65f, zero}})
            .Done());

    // A lob: the free arm wound back over the shoulder, then flung over the top with a step into it.
    clips.push_back(
        ClipBuilder(s, "skill_throw", 0.65f)
            .Turn(J::arm_l,
                  {{0, zero}, {0.22f, {150, 0, 10}}, {0.3f, {190, 0, 0}}, {0.4f, {280, 0, 0}}, {0.65f, {360, 0, 0}}})
            .Turn(J::body, {{0, zero}, {0.22f, {-12, 30, 0}}, {0.4f, {22, -28, 0}}, {0.65f, zero}})
            .Turn(J::head, {{0, zero}, {0.22f, {-14, -15, 0}}, {0.4f, {6, 10, 0}}, {0.65f, zero}})
            .Turn(J::arm_r, {{0, zero}, {0.22f, {20, 0, -20}}, {0.65f, zero}})
            .Move(J::root, {{0, zero}, {0.22f, {0, 0, -0.08f}}, {0.4f, {0, 0, 0.16f}}, {0.65f, zero}})
            .Turn(J::leg_l, {{0, zero}, {0.4f, {-35, 0, 0}}, {0.65f, zero}})
            .Turn(J::leg_r, {{0, zero}, {0.4f, {25, 0, 0}}, {0.65f, zero}})
            .Done());

    // A guard: crouched behind crossed arms, then thrown wide as the shield goes up.
    clips.push_back(
        ClipBuilder(s, "skill_guard", 0.75f)
            .Move(J::root, {{0, zero}, {0.18f, {0, -0.16f, 0}}, {0.4f, {0, 0.06f, 0}}, {0.75f, zero}})
            .Scale(J::body, {{0, one}, {0.18f, {1.12f, 0.88f, 1.12f}}, {0.4f, {0.94f, 1.1f, 0.94f}}, {0.75f, one}})
            .Turn(J::arm_l, {{0, zero}, {0.18f, {-85, 0, -40}}, {0.4f, {-20, 0, 105}}, {0.75f, zero}})
            .Turn(J::arm_r, {{0, zero}, {0.18f, {-85, 0, 40}}, {0.4f, {-20, 0, -105}}, {0.75f, zero}})
            .Turn(J::head, {{0, zero}, {0.18f, {16, 0, 0}}, {0.4f, {-12, 0, 0}}, {0.75f, zero}})
            .Done());

    // Vanishing: curled up and shrinking as it spins on the spot, then back as if from nowhere.
    clips.push_back(ClipBuilder(s, "skill_vanish", 0.7f)
                        .Scale(J::root, {{0, one},
                                         {0.3f, {0.62f, 0.5f, 0.62f}},
                                         {0.45f, {0.62f, 0.5f, 0.62f}},
                                         {0.6f, {1.08f, 1.04f, 1.08f}},
                                         {0.7f, one}})
                        .Turn(J::root, {{0, zero}, {0.15f, {0, 150, 0}}, {0.3f, {0, 300, 0}}, {0.45f, {0, 360, 0}}})
                        .Turn(J::body, {{0, zero}, {0.3f, {30, 0, 0}}, {0.6f, zero}})
                        .Turn(J::arm_l, {{0, zero}, {0.3f, {-70, 0, -45}}, {0.6f, zero}})
                        .Turn(J::arm_r, {{0, zero}, {0.3f, {-70, 0, 45}}, {0.6f, zero}})
                        .Done());

    // Powering up: fists pulled in, the whole body swelling and shaking, the head thrown back with a roar.
    clips.push_back(ClipBuilder(s, "skill_power", 0.85f)
                        .Turn(J::arm_l, {{0, zero}, {0.2f, {-30, 0, 70}}, {0.65f, {-30, 0, 75}}, {0.85f, zero}})
                        .Turn(J::arm_r, {{0, zero}, {0.2f, {-30, 0, -70}}, {0.65f, {-30, 0, -75}}, {0.85f, zero}})
                        .Scale(J::body, {{0, one},
                                         {0.2f, {1.08f, 0.94f, 1.08f}},
                                         {0.35f, {1.2f, 1.12f, 1.2f}},
                                         {0.65f, {1.18f, 1.1f, 1.18f}},
                                         {0.85f, one}})
                        .Turn(J::body, {{0, zero},
                                        {0.35f, {-8, 0, 4}},
                                        {0.45f, {-8, 0, -4}},
                                        {0.55f, {-8, 0, 4}},
                                        {0.65f, {-8, 0, -4}},
                                        {0.85f, zero}})
                        .Turn(J::head, {{0, zero}, {0.35f, {-24, 0, 0}}, {0.65f, {-24, 0, 0}}, {0.85f, zero}})
                        .Move(J::root, {{0, zero}, {0.2f, {0, -0.1f, 0}}, {0.35f, {0, 0.08f, 0}}, {0.85f, zero}})
                        .Done());

    // A call from the sky: both arms raised high, held, and brought down to point at the ground ahead.
    clips.push_back(
        ClipBuilder(s, "skill_summon", 0.85f)
            .Turn(J::arm_l,
                  {{0, zero}, {0.25f, {0, 0, 165}}, {0.45f, {-20, 0, 170}}, {0.55f, {-90, 0, 40}}, {0.85f, zero}})
            .Turn(J::arm_r,
                  {{0, zero}, {0.25f, {0, 0, -165}}, {0.45f, {-20, 0, -170}}, {0.55f, {-90, 0, -40}}, {0.85f, zero}})
            .Turn(J::body, {{0, zero}, {0.25f, {-14, 0, 0}}, {0.45f, {-16, 0, 0}}, {0.55f, {26, 0, 0}}, {0.85f, zero}})
            .Turn(J::head, {{0, zero}, {0.25f, {-26, 0, 0}}, {0.55f, {12, 0, 0}}, {0.85f, zero}})
            .Move(J::root,
                  {{0, zero}, {0.25f, {0, 0.18f, 0}}, {0.45f, {0, 0.22f, 0}}, {0.55f, {0, -0.1f, 0}}, {0.85f, zero}})
            .Done());

    // A beam held on target: feet planted wide, both hands on the weapon, shaking with its force.
    clips.push_back(ClipBuilder(s, "skill_beam", 1.0f)
                        .Turn(J::arm_r, {{0, zero}, {0.12f, {-88, 0, 0}}, {0.85f, {-88, 0, 0}}, {1.0f, zero}})
                        .Turn(J::arm_l, {{0, zero}, {0.12f, {-78, 0, -32}}, {0.85f, {-78, 0, -32}}, {1.0f, zero}})
                        .Turn(J::leg_l, {{0, zero}, {0.12f, {0, 0, 16}}, {0.85f, {0, 0, 16}}, {1.0f, zero}})
                        .Turn(J::leg_r, {{0, zero}, {0.12f, {0, 0, -16}}, {0.85f, {0, 0, -16}}, {1.0f, zero}})
                        .Move(J::root, {{0, zero},
                                        {0.12f, {0, -0.1f, -0.06f}},
                                        {0.24f, {0, -0.1f, -0.12f}},
                                        {0.36f, {0, -0.1f, -0.06f}},
                                        {0.48f, {0, -0.1f, -0.12f}},
                                        {0.6f, {0, -0.1f, -0.06f}},
                                        {0.72f, {0, -0.1f, -0.12f}},
                                        {0.85f, {0, -0.1f, -0.06f}},
                                        {1.0f, zero}})
                        .Turn(J::body, {{0, zero},
                                        {0.12f, {-10, 0, 3}},
                                        {0.3f, {-10, 0, -3}},
                                        {0.5f, {-10, 0, 3}},
                                        {0.7f, {-10, 0, -3}},
                                        {0.85f, {-10, 0, 0}},
                                        {1.0f, zero}})
                        .Done());

    // A dash: thrown low and forward, arms swept back, stretched by its speed.
    clips.push_back(
        ClipBuilder(s, "skill_dash", 0.6f)
            .Turn(J::body, {{0, zero}, {0.1f, {30, 0, 0}}, {0.45f, {30, 0, 0}}, {0.6f, zero}})
            .Turn(J::head, {{0, zero}, {0.1f, {-22, 0, 0}}, {0.45f, {-22, 0, 0}}, {0.6f, zero}})
            .Turn(J::arm_l, {{0, zero}, {0.1f, {70, 0, 15}}, {0.45f, {75, 0, 15}}, {0.6f, zero}})
            .Turn(J::arm_r, {{0, zero}, {0.1f, {60, 0, -15}}, {0.45f, {65, 0, -15}}, {0.6f, zero}})
            .Turn(J::leg_l, {{0, zero}, {0.1f, {-50, 0, 0}}, {0.45f, {-50, 0, 0}}, {0.6f, zero}})
            .Turn(J::leg_r, {{0, zero}, {0.1f, {45, 0, 0}}, {0.45f, {45, 0, 0}}, {0.6f, zero}})
            .Scale(J::root, {{0, one}, {0.1f, {0.9f, 0.92f, 1.2f}}, {0.45f, {0.9f, 0.92f, 1.2f}}, {0.6f, one}})
            .Move(J::root, {{0, zero}, {0.1f, {0, -0.06f, 0.2f}}, {0.45f, {0, -0.06f, 0.2f}}, {0.6f, zero}})
            .Done());

    // A ground slam: a high leap with the weapon raised over the head, brought down in a crouching smash.
    clips.push_back(
        ClipBuilder(s, "skill_slam", 0.85f)
            .Move(J::root, {{0, zero},
                            {0.12f, {0, -0.12f, 0}},
                            {0.32f, {0, 0.8f, 0.1f}},
                            {0.44f, {0, -0.14f, 0.2f}},
                            {0.85f, zero}})
            .Turn(J::arm_r, {{0, zero},
                             {0.2f, {-100, 0, 0}},
                             {0.32f, {-175, 0, 0}},
                             {0.44f, {-50, 0, 0}},
                             {0.7f, {-40, 0, 0}},
                             {0.85f, zero}})
            .Turn(J::arm_l, {{0, zero}, {0.32f, {-150, 0, 20}}, {0.44f, {-40, 0, 25}}, {0.85f, zero}})
            .Turn(J::body, {{0, zero}, {0.32f, {-18, 0, 0}}, {0.44f, {38, 0, 0}}, {0.7f, {30, 0, 0}}, {0.85f, zero}})
            .Scale(J::body, {{0, one},
                             {0.12f, {1.1f, 0.9f, 1.1f}},
                             {0.32f, {0.92f, 1.1f, 0.92f}},
                             {0.44f, {1.22f, 0.78f, 1.22f}},
                             {0.7f, one},
                             {0.85f, one}})
            .Done());

    // A whirl: arms flung out, two full turns on the spot.
    clips.push_back(ClipBuilder(s, "skill_spin", 0.7f)
                        .Turn(J::root, {{0, zero},
                                        {0.09f, {0, 120, 0}},
                                        {0.18f, {0, 240, 0}},
                                        {0.27f, {0, 360, 0}},
                                        {0.36f, {0, 480, 0}},
                                        {0.45f, {0, 600, 0}},
                                        {0.54f, {0, 720, 0}}})
                        .Turn(J::arm_l, {{0, zero}, {0.08f, {0, 0, 88}}, {0.54f, {0, 0, 88}}, {0.7f, zero}})
                        .Turn(J::arm_r, {{0, zero}, {0.08f, {0, 0, -88}}, {0.54f, {0, 0, -88}}, {0.7f, zero}})
                        .Turn(J::body, {{0, zero}, {0.08f, {10, 0, 0}}, {0.54f, {10, 0, 0}}, {0.7f, zero}})
                        .Move(J::root, {{0, zero}, {0.27f, {0, 0.14f, 0}}, {0.54f, zero}, {0.7f, zero}})
                        .Done());

    // A rising swing: crouched with the weapon low behind, then swung up and over, lifting the hero off its feet.
    clips.push_back(
        ClipBuilder(s, "skill_swing", 0.7f)
            .Move(J::root, {{0, zero},
                            {0.16f, {0, -0.16f, -0.05f}},
                            {0.3f, {0, 0.35f, 0.2f}},
                            {0.45f, {0, 0, 0.15f}},
                            {0.7f, zero}})
            .Turn(J::arm_r, {{0, zero},
                             {0.16f, {45, 0, -10}},
                             {0.23f, {-60, 0, -10}},
                             {0.3f, {-170, 0, -10}},
                             {0.5f, {-150, 0, 0}},
                             {0.7f, zero}})
            .Turn(J::body, {{0, zero}, {0.16f, {22, 25, 0}}, {0.3f, {-18, -20, 0}}, {0.7f, zero}})
            .Turn(J::arm_l, {{0, zero}, {0.16f, {-40, 0, 20}}, {0.3f, {40, 0, 30}}, {0.7f, zero}})
            .Scale(J::body,
                   {{0, one}, {0.16f, {1.1f, 0.9f, 1.1f}}, {0.3f, {0.92f, 1.12f, 0.92f}}, {0.5f, one}, {0.7f, one}})
            .Done());

    // Knocked flat on the back.
    clips.push_back(ClipBuilder(s, "death", 0.8f)
                        .Turn(J::root, {{0, zero}, {0.4f, {-80, 0, 0}}, {0.55f, {-92, 0, 0}}, {0.8f, {-90, 0, 0}}})
                        .Move(J::root, {{0, zero}, {0.15f, {0, 0.25f, 0}}, {0.4f, {0, 0.3f, 0}}, {0.8f, {0, 0.3f, 0}}})
                        .Turn(J::arm_l, {{0, zero}, {0.4f, {0, 0, 70}}, {0.8f, {0, 0, 80}}})
                        .Turn(J::arm_r, {{0, zero}, {0.4f, {0, 0, -70}}, {0.8f, {0, 0, -80}}})
                        .Turn(J::head, {{0, zero}, {0.8f, {0, 0, 18}}})
                        .Done());

    // Jumping for joy with both arms up.
    clips.push_back(
        ClipBuilder(s, "victory", 1.0f)
            .Move(J::root, {{0, zero}, {0.25f, {0, 0.4f, 0}}, {0.5f, zero}, {1.0f, zero}})
            .Scale(J::body, {{0, {1.08f, 0.92f, 1.08f}},
                             {0.2f, {0.95f, 1.06f, 0.95f}},
                             {0.5f, {1.08f, 0.92f, 1.08f}},
                             {0.7f, one},
                             {1.0f, {1.08f, 0.92f, 1.08f}}})
            .Turn(J::arm_l, {{0, {0, 0, 140}}, {0.25f, {0, 0, 165}}, {0.5f, {0, 0, 140}}, {1.0f, {0, 0, 140}}})
            .Turn(J::arm_r, {{0, {0, 0, -140}}, {0.25f, {0, 0, -165}}, {0.5f, {0, 0, -140}}, {1.0f, {0, 0, -140}}})
            .Turn(J::head, {{0, {-10, 0, 0}}, {0.5f, {-10, 0, 6}}, {1.0f, {-10, 0, 0}}})
            .Done());

    // Slumped and sobbing.
    clips.push_back(ClipBuilder(s, "defeat", 1.6f)
                        .Turn(J::body, {{0, {24, 0, 0}}, {0.8f, {28, 0, 0}}, {1.6f, {24, 0, 0}}})
                        .Turn(J::head, {{0, {22, 0, 0}}, {0.4f, {22, 0, 4}}, {1.2f, {22, 0, -4}}, {1.6f, {22, 0, 0}}})
                        .Move(J::body, {{0, zero}, {0.8f, {0, -0.04f, 0}}, {1.6f, zero}})
                        .Turn(J::arm_l, {{0, {10, 0, 3}}, {1.6f, {10, 0, 3}}})
                        .Turn(J::arm_r, {{0, {10, 0, -3}}, {1.6f, {10, 0, -3}}})
                        .Done());
    // idle, run, charge, victory and defeat end in the pose they begin with, so they can repeat
    // without a jump. attack and the skill clips start and end at rest. death stays down: its root
    // is turned by -90 and lifted by 0.3, so that a point 0.3 behind the axis, which the turn puts
    // at -0.3, lies at height 0. WriteSkinnedGlb does not write the duration, so some channel must
    // have a key at the clip's end: in skill the root's turn stops at 0.38, but its move runs to
    // 0.7.
    return clips;
}

}  // namespace Content
