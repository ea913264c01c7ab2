// The animator every hero model shares: the parameters the hero view writes by name, and the states they
// lead to, each playing one of the rig's shared clips. Both "isVictory" and "isDefeat" may be set at the end
// of a match; victory wins. Death has no parameter: the view cross-fades to kDeathState.
//
// A skill is cast in the motion of its kind (a blast, a throw, a guard...): each motion is a state with its
// own bool parameter and clip, entered while "isUseSkill" and its parameter are set. A model without a
// motion's clip gets neither, so its skills fall back on the plain "skill" state.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/render/animator.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

namespace AnimParameter {
inline constexpr const char* ATTACK_STATE = "Attack_blend";
inline constexpr const char* IS_MOVE = "isMove";
inline constexpr const char* IS_SHOOT = "isShoot";
inline constexpr const char* IS_SHOOT_SPECIAL = "isFireSpecial";
inline constexpr const char* DIRECT_SHOOT = "DirectShoot";
inline constexpr const char* ACCELERATION = "Acceleration";
inline constexpr const char* IS_SPECIAL_MOVE = "isSpecialMove";
inline constexpr const char* SkILLSTEP = "isNextStep";
inline constexpr const char* ACCELERATION_SKILL = "AccelerationSkill";
inline constexpr const char* IS_USE_SKILL = "isUseSkill";
inline constexpr const char* STEP_ATTACK = "stepAtk";
inline constexpr const char* IS_CHARGING = "isCharging";
inline constexpr const char* MOVE_SPEED = "MoveSpeed";
inline constexpr const char* IS_VICTORY = "isVictory";
inline constexpr const char* IS_DEFEAT = "isDefeat";
}  // namespace AnimParameter

inline constexpr const char* kDeathState = "death";
inline constexpr const char* kSkillState = "skill";

// One cast motion: the parameter that plays it and the clip (and state) of the same name in the rig.
struct CastMotion {
    const char* parameter;
    const char* clip;
};

std::span<const CastMotion> CastMotions();
// The motion a skill is cast in, or none for a skill the rig has no motion for.
const CastMotion* CastMotionOf(Lockstep::SkillType skill);

// The controller for a model with these clips; a cast motion whose clip the model lacks is left out.
Engine::AnimatorController HeroAnimatorController(const std::vector<Engine::AnimationClip>& clips);

}  // namespace Game
