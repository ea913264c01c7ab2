// Geometry the skills share: angles and directions (rotation 0 faces +y and
// positive rotations turn clockwise), the packed fire point of the input,
// projections onto a skill's facing, physics-layer tests and the entity that
// stands for a static collider.
#pragma once

#include "sim/core/frame/frame.h"

namespace Lockstep::MyMathUtility {

FPVector2 DirFromAngle_V2(FP angleRad);
FP AngleFromDir(FPVector2 dir);
// atan2 itself, without the quarter turn.
FP AngleFromDirRaw(FPVector2 dir);
FPVector2 DecodeFPToVector2(FP value);
FPVector2 ProjectHeroPositionOntoSkillDir(const Skill& skill, FPVector2 heroPosition);
// False, leaving projectOnPlane alone, for a position 90 degrees or more off the skill's facing.
bool ProjectPositionOntoSkillDirForBoxCollider(const Skill& skill, FPVector2 position, FPVector2& projectOnPlane);

}  // namespace Lockstep::MyMathUtility

namespace Lockstep::ExCheckEnvLayer {

bool IsEnvironmentLayer(int32_t layer);
bool IsBushLayer(int32_t layer);
bool IsObstacleLayer(int32_t layer);
bool IsStaticLayer(int32_t layer);
bool IsWallLayer(int32_t layer);

}  // namespace Lockstep::ExCheckEnvLayer

namespace Lockstep::GeometryRules {

// The entity of static collider i, or null when there is none or it is a cut
// bush, a taken item or a broken (or not yet ready) box.
Entity* GetEntityFromStaticData(Frame& f, int32_t staticToEntiyIndex);

}  // namespace Lockstep::GeometryRules
