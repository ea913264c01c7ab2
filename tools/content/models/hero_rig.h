// The one skeleton every hero is built on, and the clips it shares: a toy body with a big head and short
// legs, whose joints a model's parts are bound to whole. Measures are glTF's (right-handed, y up, the hero
// facing +z, its right hand towards -x); the proportions a model may change are RigMeasures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "platform/engine/render/skeleton.h"

namespace Content {

// The joints, parents first; a part names the joint that carries it.
enum class RigJoint { root, body, head, arm_l, arm_r, leg_l, leg_r, weapon };
BOOST_DESCRIBE_ENUM(RigJoint, root, body, head, arm_l, arm_r, leg_l, leg_r, weapon)
inline constexpr int kRigJointCount = 8;

// Where the pivots sit, in model units (a hero stands about 2 tall).
struct RigMeasures {
    float hip = 0.5f;        // height of the body's pivot, where the legs hang from
    float hipWidth = 0.2f;   // x of each leg
    float neck = 1.1f;       // height of the head's pivot
    float shoulder = 0.48f;  // x of each arm
    float armHeight = 0.95f;
    std::array<float, 3> grip{-0.6f, 0.75f, 0.25f};  // where the weapon is held
    float lean = 0.0f;  // degrees the upper body stands tipped forward, for a prowling stance
};
BOOST_DESCRIBE_STRUCT(RigMeasures, (), (hip, hipWidth, neck, shoulder, armHeight, grip, lean))

// The skeleton of those measures, its rest pose and inverse binds filled in.
Engine::Skeleton HeroSkeleton(const RigMeasures& measures);

// The shared clips, by the names the hero animator plays: idle, run, attack, charge, skill, death, victory,
// defeat, and the casts of the kinds of skill (skill_blast, skill_throw, skill_guard, skill_vanish, skill_power,
// skill_summon, skill_beam, skill_dash, skill_slam, skill_spin, skill_swing). Values are glTF's: translations and
// scales absolute, rotations as x, y, z, w. Each clip turns joints from their rest pose, so a leaning hero keeps its
// lean.
std::vector<Engine::AnimationClip> HeroClips(const Engine::Skeleton& skeleton);

// The joint on the other side (arm_l for arm_r); a joint on the middle line is its own mirror.
RigJoint Mirror(RigJoint joint);

}  // namespace Content
