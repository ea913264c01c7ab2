// What the hero sight knows of the obstacles around the bot: the one that
// blocks its line of fire to an enemy, and the one it may hide behind.
#include <array>

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

using ActionSteps::Sqr;
using ActionSteps::SqrDistance;

// Cover is looked for this far around the bot; an obstacle it already hides
// behind is kept while the bot stays this close to it.
constexpr FP kCoverSearchRadius = FP::FromInt(3);
// This is shorter than the search radius, so an obstacle found 2.5 away is accepted but not yet
// kept: later calls search again until the bot is within 2 of it.
constexpr FP kKeepCoverDistance = FP::_2;
// With nobody threatening it, the bot keeps the nearest obstacle this close.
constexpr FP kIdleCoverRadius = FP::FromInt(4);

// The standing obstacle a static hit of the obstacle layer stands for, or null.
EnvirObject* StandingObstacle(Frame& frame, const PhysicsHit& hit) {
    if (!hit.IsStatic() || !ExCheckEnvLayer::IsObstacleLayer(hit.Layer)) return nullptr;
    // The collider id indexes the status array on the next line, so ids past its end must be
    // turned away first.
    if (hit.StaticColliderId >= StaticArrayManager::staticStatusSize) return nullptr;
    const EntityRef ref = frame.Global().EnvirArrayManager.staticStatus(hit.StaticColliderId);
    // The type has to match before the index and version are rebuilt as an obstacle reference,
    // since the same array can point to entities of other types.
    if (ref._type != EntityTypes::EnvirObject) return nullptr;
    EnvirObject* obstacle = frame.Get<EnvirObject>(EntityRefEnvirObject{ref._index, ref._version});
    // A destroyed obstacle may still resolve to an entity; the flag makes it count as no obstacle
    // for sight and cover alike.
    return obstacle && !obstacle->Fields.isDestroy ? obstacle : nullptr;
}

// The enemy's shots pass through obstacles (a weapon the data does not
// describe is taken to do so: nothing is known to stop it).
bool ShotsPassObstacles(const Frame& frame, const Hero& enemy) {
    // Any missing link, weapon or skill, leaves the shot null and gives true, which makes
    // FindObstacleToHide give up on cover.
    const WeaponData* weapon = WeaponDataOf(frame, enemy.Weapon);
    const SkillData* shot = weapon ? weapon->skillWeapon.Instance(*frame.Assets()) : nullptr;
    return !shot || !shot->BotSkillInfo.isBlockByObstacle;
}

// The sight measures from the cast point turned toward the enemy: the offset
// turned as the bot would face it, halved, then tilted by its height.
FPVector2 SightPosFire(const Frame& frame, const Hero& hero, const Hero& enemy, SkillType skillType) {
    const FPVector2 at = hero.Transform2D.Position;
    const HeroPosSkillData* config = frame.FindAsset(hero.Fields._posKillConfig);
    if (!config) return at;
    const PosSkill cast = config->GetPosCastSkill(skillType);
    // A zero offset has no direction to turn, so the hero's own position serves as the cast point.
    if (cast.positionCast == FPVector2{}) return at;
    const FPVector2 facing = (enemy.Transform2D.Position - at).Normalized();
    // The configured offset is taken as written for a hero facing +Y, so the turn is the signed
    // angle from +Y to the enemy.
    const FP turn = FPVector2::SignedAngle(FPVector2{FP::_0, FP::_1}, facing);
    // Normalizing drops the configured length: only the direction counts and the result is 0.5
    // long. With the enemy along +X, an offset of (0, 2) turns to (2, 0) and ends as (0.5, 0).
    const FPVector2 half = FPVector2::Rotate(cast.positionCast, turn).Normalized() * FP::_0_50;
    return GetPosFireTiltedHero(half, at, cast.positionHeight);
}

}  // namespace

// Returns the first standing obstacle in the order of the hit buffer. The normal is written only
// when one is found, so callers must not read it after a null result.
EnvirObject* QBotSightHeroLogic::CheckRaycastToTarget(Frame& frame, const Hero& hero, const Hero& enemy,
                                                      bool isNeedToUseRaycast, FP range, SkillType skillType,
                                                      FPVector2& vectorNormal) {
    if (!isNeedToUseRaycast) return nullptr;
    const FPVector2 from = SightPosFire(frame, hero, enemy, skillType);
    // The range counts from the hero's centre but the ray starts at the muzzle, so the gap is
    // taken off: range 6 with a muzzle 0.5 out casts 5.5 and does not reach beyond the range.
    const FP muzzle = FPVector2::Distance(hero.Transform2D.Position, from);
    HitBuffer hits;
    SceneOf(frame).Raycast(from, (enemy.Transform2D.Position - from).Normalized(), range - muzzle,
                           frame.Global().gameController.layerObstacle, hits);
    for (const PhysicsHit& hit : hits) {
        if (EnvirObject* obstacle = StandingObstacle(frame, hit)) {
            vectorNormal = hit.Normal;
            return obstacle;
        }
    }
    return nullptr;
}

// Counts the threats that see the obstacle and the bot in nearly the same direction. Both
// directions are unit vectors, so their dot product is the cosine of the angle between them. From
// a threat at (0, 0) with the bot at (6, 0), an obstacle at (4, 1) gives about 0.97, one at (4, 2)
// about 0.89; the larger value means the better alignment.
int32_t QBotSightHeroLogic::CheckCanHideBehindObstacle(const Hero& hero, const EnvirObject& obstacle,
                                                       std::span<const Hero* const> threats) {
    int32_t covered = 0;
    for (const Hero* threat : threats) {
        // A null threat is skipped without being counted, yet callers compare with the full list
        // size, so a null in the list would rule out every obstacle.
        if (!threat) continue;
        const FPVector2 from = threat->Transform2D.Position;
        const FPVector2 toObstacle = (obstacle.Transform2D.Position - from).Normalized();
        const FPVector2 toBot = (hero.Transform2D.Position - from).Normalized();
        if (FPVector2::Dot(toObstacle, toBot) >= Constant::Cos20DegreeValue) ++covered;
    }
    return covered;
}

// Takes the first obstacle that covers the bot from the whole list, not the nearest one. An empty
// list would accept any standing obstacle, which is why the caller comes here only with at least
// one threat.
EnvirObject* QBotSightHeroLogic::Find(Frame& frame, const Hero& hero, FPVector2 orginPos,
                                      std::span<const Hero* const> threats) {
    HitBuffer hits;
    SceneOf(frame).OverlapCircle(orginPos, kCoverSearchRadius, frame.Global().gameController.layerObstacle, hits);
    for (const PhysicsHit& hit : hits) {
        EnvirObject* obstacle = StandingObstacle(frame, hit);
        if (obstacle && CheckCanHideBehindObstacle(hero, *obstacle, threats) >= static_cast<int32_t>(threats.size())) {
            return obstacle;
        }
    }
    return nullptr;
}

void QBotSightHeroLogic::FindObstacleToHide(Frame& frame, const Hero& hero, QHeroBrain& brain) {
    EntityRefEnvirObject& kept = brain.BotWorldState.ObstacleToHide;
    // Sized like the enemy list the loop walks, so the count cannot run past the end.
    std::array<const Hero*, BotSensor::listInfoEnemiesSize> threats{};
    size_t count = 0;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        // The order matters: the detection test comes first, and the dereference after it relies
        // on that test refusing a null enemy.
        if (!CanDetectPlayer(enemy, hero) || SqrDistance(hero, *enemy) > Sqr(GetWPRangeEnemy(brain, record.player))) {
            continue;
        }
        // Against shots that pass through, no obstacle is cover.
        if (ShotsPassObstacles(frame, *enemy)) {
            // One such enemy in range settles it for all: the kept cover is dropped and the
            // remaining enemies are not looked at.
            kept = EntityRefEnvirObject{};
            return;
        }
        threats[count++] = enemy;
    }
    const EnvirObject* current = ActionSteps::ObstacleToHide(frame, brain);
    if (count > 0) {
        const std::span<const Hero* const> list(threats.data(), count);
        // The present cover stays only if it is close and still covers the bot from every threat,
        // which spares a search and stops the bot switching between equally good obstacles.
        if (current && SqrDistance(hero, current->Transform2D.Position) <= Sqr(kKeepCoverDistance) &&
            CheckCanHideBehindObstacle(hero, *current, list) >= static_cast<int32_t>(count)) {
            return;
        }
        const EnvirObject* found = Find(frame, hero, hero.Transform2D.Position, list);
        // A failed search clears the reference, so under threat the bot does not hold on to cover
        // that no longer works.
        kept = found ? RefCast<EntityRefEnvirObject>(found->EntityRef()) : EntityRefEnvirObject{};
        return;
    }
    if (current && SqrDistance(hero, current->Transform2D.Position) < Sqr(kIdleCoverRadius)) return;
    HitBuffer hits;
    SceneOf(frame).OverlapCircle(hero.Transform2D.Position, kIdleCoverRadius,
                                 frame.Global().gameController.layerObstacle, hits);
    const EnvirObject* nearest = nullptr;
    FP nearestDsq{};
    for (const PhysicsHit& hit : hits) {
        const EnvirObject* obstacle = StandingObstacle(frame, hit);
        if (!obstacle) continue;
        const FP dsq = SqrDistance(hero, obstacle->Transform2D.Position);
        // The null test lets the first obstacle in, as the best distance starts at zero. On equal
        // distances the earlier hit stays.
        if (!nearest || dsq < nearestDsq) {
            nearest = obstacle;
            nearestDsq = dsq;
        }
    }
    // Unlike the threatened branch, an empty search here leaves the reference as it was.
    if (nearest) kept = RefCast<EntityRefEnvirObject>(nearest->EntityRef());
}

// Copies only the four line-of-fire fields, so whatever else the record holds about the enemy
// survives. An enemy without a record is ignored.
void QBotSightHeroLogic::UpdateCachedInforPlayer(QHeroBrain& brain, EntityRefHero playerToUpdate,
                                                 const EnemyInformation& inforToUpdate) {
    EnemyInformation* record = GetPlayerInfoEnemy(brain, playerToUpdate);
    if (!record) return;
    record->WasBlockByObstacle = inforToUpdate.WasBlockByObstacle;
    record->obstacleBlock = inforToUpdate.obstacleBlock;
    record->ObstacleVectorNormal = inforToUpdate.ObstacleVectorNormal;
    record->IsIsolate = inforToUpdate.IsIsolate;
}

void QBotSightHeroLogic::RecordLineOfFire(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain, FP d,
                                          bool isIsolate) {
    // Starts out as not blocked, so an enemy beyond the sight radius or with a clear line
    // overwrites an earlier blocked result.
    EnemyInformation fresh{};
    fresh.IsIsolate = isIsolate;
    if (d <= brain.Fields.FarSightRadius) {
        FPVector2 normal;
        if (const EnvirObject* obstacle =
                CheckRaycastToTarget(frame, mine, enemy, true, d, SkillType::WEAPON_SKILL, normal)) {
            fresh.obstacleBlock = RefCast<EntityRefEnvirObject>(obstacle->EntityRef());
            fresh.WasBlockByObstacle = true;
            fresh.ObstacleVectorNormal = normal;
        }
    }
    UpdateCachedInforPlayer(brain, RefCast<EntityRefHero>(enemy.EntityRef()), fresh);
}

}  // namespace Lockstep
