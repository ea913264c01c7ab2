/*
 * Converts between angles and directions, unpacks a point, projects positions onto a skill's
 * facing and resolves layers and static colliders. Angles are in radians with zero at +y, and the
 * two conversions undo each other up to whole turns.
 */
#include "sim/combat/hero/math_utility.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep::MyMathUtility {

namespace {

constexpr int32_t kPackScale = 10000000;

constexpr FP Quarter() { return FP::PiHalf; }

}  // namespace

// Angle 0 gives (0, 1) and pi/2 gives (-1, 0); the result has length 1.
FPVector2 DirFromAngle_V2(FP angleRad) { return {FPMath::Sin(-angleRad), FPMath::Cos(-angleRad)}; }

// The quarter turn moves zero from +x to +y: (0, 1) gives 0 and (-1, 0) gives pi/2. The result is
// not wrapped and can run down to about -3pi/2.
FP AngleFromDir(FPVector2 dir) { return FPMath::Atan2(dir.Y, dir.X) - Quarter(); }

FP AngleFromDirRaw(FPVector2 dir) { return FPMath::Atan2(dir.Y, dir.X); }

FPVector2 DecodeFPToVector2(FP value) {
    const FP q = value / kPackScale;
    // Rounding to thousandths strips the second part from the quotient. For 125,000,030 the
    // quotient is about 12.500003, a is 12.5 and the remainder is 30, giving (12.5 - c, 30 - c). A
    // second part of 5,000 or more would reach half a thousandth and could be rounded into a.
    const FP a = FPMath::Round(q * 1000) / 1000;
    const FP c = Constant::MATH_DECODE_FP_V2_CONST;
    return {a - c, value - a * kPackScale - c};
}

FPVector2 ProjectHeroPositionOntoSkillDir(const Skill& skill, FPVector2 heroPosition) {
    const FPVector2 origin = skill.Transform2D.Position;
    const FPVector2 facing = FPVector2::Rotate(FPVector2::Up(), skill.Transform2D.Rotation);
    // Cosine times distance is the length along the facing: a hero 5 units away at 60 degrees
    // lands 2.5 units ahead. Behind the skill the cosine is negative, and so the point falls
    // behind the origin.
    const FP c = FPMath::Cos(FPVector2::Angle(facing, (heroPosition - origin).Normalized()));
    const FP d = FPVector2::Distance(heroPosition, origin);
    return origin + (facing * c) * d;
}

bool ProjectPositionOntoSkillDirForBoxCollider(const Skill& skill, FPVector2 position, FPVector2& projectOnPlane) {
    const FPVector2 origin = skill.Transform2D.Position;
    const FPVector2 facing = FPVector2::Rotate(FPVector2::Up(), skill.Transform2D.Rotation);
    const FP angle = FPVector2::Angle(facing, (position - origin).Normalized());
    // Refusing 90 degrees and more keeps the projected point from falling behind the skill.
    if (angle * FP::Rad2Deg >= FP::FromInt(90)) return false;
    projectOnPlane = origin + (facing * FPMath::Cos(angle)) * FPVector2::Distance(position, origin);
    return true;
}

}  // namespace Lockstep::MyMathUtility

namespace Lockstep::ExCheckEnvLayer {

bool IsBushLayer(int32_t layer) { return layer == TagManager::Layer(TagManager::GRASS); }
bool IsObstacleLayer(int32_t layer) { return layer == TagManager::Layer(TagManager::OBTACLES); }
bool IsEnvironmentLayer(int32_t layer) { return IsBushLayer(layer) || IsObstacleLayer(layer); }
bool IsWallLayer(int32_t layer) { return layer == TagManager::Layer(TagManager::WALL); }
bool IsStaticLayer(int32_t layer) { return IsWallLayer(layer) || layer == TagManager::Layer(TagManager::WATER); }

}  // namespace Lockstep::ExCheckEnvLayer

namespace Lockstep::GeometryRules {

Entity* GetEntityFromStaticData(Frame& f, int32_t staticToEntiyIndex) {
    const EntityRef ref = f.Global().EnvirArrayManager.staticStatus(staticToEntiyIndex);
    Entity* entity = f.GetEntity(ref);
    if (!entity) return nullptr;
    switch (ref._type) {
        case EntityTypes::EnvirObject: {
            // The typed reference keeps the same index and version as the general one, so both
            // name the same entity.
            const EnvirObject* env = f.GetEnvirObject(EntityRefEnvirObject{ref._index, ref._version});
            return env && !env->Fields.isDestroy ? entity : nullptr;
        }
        case EntityTypes::BaseItem: {
            const BaseItem* item = f.GetBaseItem(EntityRefBaseItem{ref._index, ref._version});
            return item && !item->ItemInfo.isDestroy ? entity : nullptr;
        }
        case EntityTypes::BoxItem: {
            const BoxItem* box = f.GetBoxItem(EntityRefBoxItem{ref._index, ref._version});
            return box && !box->Fields.isDestroy && box->Fields.currentTimeDelay <= FP::_0 ? entity : nullptr;
        }
        default:
            // Other types have no further test here; it is enough that the entity exists.
            return entity;
    }
}

}  // namespace Lockstep::GeometryRules
