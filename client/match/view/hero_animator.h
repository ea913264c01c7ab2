// The animator every hero model shares: the parameters the hero view writes by name, and the states they
// lead to, each playing one of the rig's shared clips. Both "isVictory" and "isDefeat" may be set at the end
// of a match; victory wins. Death has no parameter: the view cross-fades to kDeathState.
#pragma once

#include "platform/engine/render/animator.h"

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

Engine::AnimatorController HeroAnimatorController();

}  // namespace Game
