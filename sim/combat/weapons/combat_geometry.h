// Small shared helpers of the weapon, bullet and skill rules: the physics scene
// of a frame, what a hit belongs to, health components, angles and shakes.
#pragma once

#include <cstdint>

#include "platform/lockstep/math/fp_vector.h"
#include "platform/lockstep/physics/physics_hit.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class Frame;
class SkillData;
struct Entity;
struct EntityHealthComponent;
struct Hero;
struct Skill;

// Raw values of the angle factors the rules write out.
inline constexpr int64_t kDegToRadRaw = 1143;
inline constexpr int64_t kRadToDegRaw = 3754936;

// (d × 1143) >> 16: whole-degree angles as the rules convert them.
constexpr FP DegToRad(FP degrees) { return FP::FromRaw((degrees.RawValue * kDegToRadRaw) >> 16); }
constexpr FP RadToDeg(FP radians) { return FP::FromRaw((radians.RawValue * kRadToDegRaw) >> 16); }

// Rotation r faces (sin(-r), cos(-r)); a direction has rotation atan2(y, x) - 90°
// (the hero rules' geometry); declared here too, so that the geometry needs no frame.
namespace MyMathUtility {
FPVector2 DirFromAngle_V2(FP angleRad);  // NOLINT(readability-redundant-declaration)
FP AngleFromDir(FPVector2 dir);          // NOLINT(readability-redundant-declaration)
}  // namespace MyMathUtility
using MyMathUtility::AngleFromDir;
using MyMathUtility::DirFromAngle_V2;

// A quotient that gives 0 for a zero divisor instead of faulting.
constexpr FP SafeDivide(FP a, FP b) { return b.RawValue == 0 ? FP::_0 : a / b; }

// The scene over the frame's bodies and the match's static colliders.
PhysicsScene SceneOf(Frame& f);

// The entity a hit belongs to: the body's owner, or the static collider's
// registered entity (null for a bare wall or a stale entry).
Entity* EntityOfHit(Frame& f, const PhysicsHit& hit);

// Heroes, bombs and box items carry a health component; null for the rest.
EntityHealthComponent* HealthOf(Entity& entity);
FPVector2* PositionOf(Entity& entity);

bool IsLayer(int32_t layer, std::string_view name);

// Raises ShakeCamera for the skill's hero when its data has a shake for that moment.
void ShakeForMoment(Frame& f, const SkillData& data, const Skill& skill, TimeToShake moment,
                    bool onlyWhenAlive = false);

}  // namespace Lockstep
