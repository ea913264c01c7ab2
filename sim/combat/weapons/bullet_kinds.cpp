/*
 * Steers bullets after firing and settles what their end does, with one set of overrides per kind.
 * Active prepares the state kept in the bullet's Fields, Move or Update advances it by the frame's
 * DeltaTime, and DestroyBullet applies the closing effects. The methods are const, so whatever
 * changes in flight lives in the bullet, its skill or a bot's brain. The destroyByTime block is
 * reused with different meanings: a homing mark, a countdown before moving, or a flight clock.
 * Active has to run before the first Move, and the DestroyBullet overrides return at once when
 * wasDestroyed is already set.
 */
#include "sim/combat/weapons/bullet_kinds.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/combat/weapons/bullet_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

constexpr FP kExplosionLinger = FP::FromRaw(1310);  // 0.02 s, so that the view sees the blast

FPVector2 Scaled(FPVector2 v, FP k) { return {v.X * k, v.Y * k}; }

// Calls visit(entity, hit) for every collider within radius of center, in the
// query's order: dynamic bodies with their owner, static colliders with the
// entity registered for them (null for a bare wall).
template <typename Visit>
void ForEachInCircle(Frame& f, FPVector2 center, FP radius, int32_t mask, Visit&& visit, uint32_t options = HitAll) {
    HitBuffer hits;
    SceneOf(f).OverlapCircle(center, radius, mask, hits, options);
    // One visit per hit, not per entity: nothing here filters repeats, so an entity found through
    // two colliders would be visited twice.
    for (const PhysicsHit& hit : hits) visit(EntityOfHit(f, hit), hit);
}

// The damage of an explosion on one entity: weapon damage, or the skill's EF_DAMAGED effect.
void ExplosionDamage(Frame& f, Skill& skill, Hero& hero, Entity& entity, FP deduct) {
    const SkillData* data = SkillDataOf(f, skill);
    if (!data) return;
    if (IsWeaponSkill(*data)) {
        // The weapon path takes no factor, so deduct matters only for the skill effect below.
        HeroServicesOf(f).TakeDamageFromWeaponSkill(f, hero, static_cast<uint8_t>(SkillType::WEAPON_SKILL), entity,
                                                    nullptr, nullptr);
        return;
    }
    const AttrEffectData* effect = SkillData::GetEffectByType(data->effectDataForEnemy, AttrEffectType::EF_DAMAGED);
    if (!effect) {
        f.LogError("Bullet dont have skill damage");
        return;
    }
    HeroServicesOf(f).ApplyEffectForEntity(f, entity, skill, *effect, deduct);
}

void ShakeOnDamage(Frame& f, const Bullet& bullet) {
    const Skill* skill = f.GetSkill(bullet.Fields.SkillSource);
    const SkillData* data = skill ? SkillDataOf(f, *skill) : nullptr;
    if (data) ShakeForMoment(f, *data, *skill, TimeToShake::SHAKE_WHEN_DEAL_DAMAGE);
}

}  // namespace

// --- Homing -----------------------------------------------------------------

void BulletTracingData::Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const {
    BulletData::Active(f, bullet, angle, endPos);
    BulletFields& fields = bullet.Fields;
    // Assigned after the base call, so this mask replaces whatever the base left there; the enemy
    // layer is added only while the firing hero can be found.
    fields.LayerTrigger = Constant::LayerWallAndObtacle | TagManager::Mask(TagManager::SKILL_NEUTRON);
    if (const Hero* hero = FiringHeroOf(f, bullet)) fields.LayerTrigger |= hero->Fields.layerEnemy;
    // The test is for exactly 0. Any other angle keeps a real end point, which sends Move down its
    // straight branch.
    if (angle != FP::_0) {
        fields.destroyByTime.endPos = endPos;
        return;
    }
    // Homing: the end point (0, 0) marks it, the target comes from the firing skill.
    fields.destroyByTime.endPos = FPVector2{};
    Skill* skill = f.GetSkill(fields.SkillSource);
    // Index is checked against the list size before it is used to read the list. Leaving here
    // keeps the homing mark but sets no target, so Move ends the bullet unless Target already
    // names an entity with a position.
    if (!skill || fields.Index >= SkillFields::listEntityStickyExplosionSize) return;
    fields.Target = skill->Fields.listEntityStickyExplosion_[fields.Index];
    if (Entity* target = f.GetEntity(fields.Target)) {
        if (const FPVector2* at = PositionOf(*target)) {
            bullet.Transform2D.Rotation = AngleFromDir(*at - bullet.Transform2D.Position);
        }
    }
}

void BulletTracingData::Move(Frame& f, Bullet& bullet) const {
    BulletFields& fields = bullet.Fields;
    if (fields.wasDestroyed) return;
    const FP dt = f.DeltaTime();
    // The limit is tested before the increase, so the speed may finish up to one increment above
    // MaxSpeed: with a limit of 20 and 0.5 gained per tick, 19.8 becomes 20.3 and then stays
    // there.
    if (fields.Speed < MaxSpeed) fields.Speed = fields.Speed + Accelation * dt;
    const FP step = fields.Speed * dt;
    FPVector2& position = bullet.Transform2D.Position;
    if (fields.destroyByTime.endPos == FPVector2{}) {
        Entity* target = f.GetEntity(fields.Target);
        const FPVector2* at = target ? PositionOf(*target) : nullptr;
        // A target that has vanished or has no position ends the bullet where it is, without
        // damage from this method.
        if (!at) {
            DestroyBullet(f, bullet);
            return;
        }
        // Comparing squares avoids a root. With a step of 0.2 and 0.15 left, 0.0225 < 0.04, so the
        // bullet snaps onto the target instead of flying past it. The return also skips the hit
        // test below, so the target is not handled twice in one tick.
        if (FPVector2::DistanceSquared(position, *at) < step * step) {
            position = *at;
            OnReachTarget(f, bullet, *target);
            return;
        }
        const FPVector2 d = (*at - position).Normalized();
        position = position + Scaled(d, step);
        bullet.Transform2D.Rotation = AngleFromDir(d);
    } else if (fields.Distance < step) {
        // Distance is what is left to fly. With a step of 0.2, 0.5 left becomes 0.3, while 0.1
        // left puts the bullet on the end point and ends it without a further hit test.
        position = fields.destroyByTime.endPos;
        DestroyBullet(f, bullet);
        return;
    } else {
        fields.Distance = fields.Distance - step;
        position = position + Scaled(fields.Direction, step);
    }
    // Tested after the move, at the new position. Without a firing hero the bullet flies on and
    // touches nothing.
    if (Hero* hero = FiringHeroOf(f, bullet)) TriggerWithOthers(f, bullet, *hero, ShapeConfig.CircleRadius);
}

void BulletTracingData::OnReachTarget(Frame& f, Bullet& bullet, Entity& target) const {
    Skill* skill = f.GetSkill(bullet.Fields.SkillSource);
    Hero* hero = FiringHeroOf(f, bullet);
    const SkillData* data = skill ? SkillDataOf(f, *skill) : nullptr;
    if (skill && hero && data) {
        // The type test must come first, since the cast is valid only for a Hero. A weapon bullet
        // does nothing to a hero whose body is disabled, while a skill bullet still hits; the
        // bullet ends in both cases.
        const bool bodiless =
            target._ref._type == EntityTypes::Hero && !reinterpret_cast<Hero&>(target).DynamicBody.IsEnabled();
        if (!(bodiless && IsWeaponSkill(*data))) {
            DealDamageBulletForEntity(f, bullet, *hero, *skill, target);
            EffectBulletOnHero(f, target, bullet, skill);
        }
    }
    DestroyBullet(f, bullet);
}

// --- Delayed volley -----------------------------------------------------------

void BulletDelayMoveData::Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const {
    BulletData::Active(f, bullet, angle, endPos);
    bullet.Fields.destroyByTime.endPos = endPos;
    bullet.Fields.destroyByTime.timeToDestroy = delayMoveTime;
    if (const Skill* skill = f.GetSkill(bullet.Fields.SkillSource)) {
        // Here timeToDestroy is the wait before moving. With a delay of 1 s and an ActivationTime
        // of 0.2 s, the bullet with Index 3 waits 1 - 0.6 = 0.4 s. Without a skill the full delay
        // from above stands.
        bullet.Fields.destroyByTime.timeToDestroy = delayMoveTime - skill->Fields.ActivationTime * bullet.Fields.Index;
    }
}

void BulletDelayMoveData::Update(Frame& f, Bullet& bullet) const {
    FP& wait = bullet.Fields.destroyByTime.timeToDestroy;
    // The tick that uses up the wait still returns, and flight begins on the next one: a wait of
    // 0.03 at 0.02 per tick goes to 0.01, then -0.01, and the third tick moves. A wait that starts
    // at zero or below moves at once.
    if (wait > FP::_0) {
        wait = wait - f.DeltaTime();
        return;
    }
    Move(f, bullet);
}

void BulletDelayMoveData::DestroyBullet(Frame& f, Bullet& bullet) const {
    if (bullet.Fields.wasDestroyed) return;
    ShakeOnDamage(f, bullet);
    Hero* hero = FiringHeroOf(f, bullet);
    Skill* skill = f.GetSkill(bullet.Fields.SkillSource);
    if (hero && skill) {
        // The blast is centred on the stored aim point, not on the bullet's position, so it lands
        // there wherever the bullet ends.
        ForEachInCircle(f, bullet.Fields.destroyByTime.endPos, explosionRange, BulletLayerOf(*hero, isEffEnv),
                        [&](Entity* entity, const PhysicsHit&) {
                            if (!entity) return;
                            // Handled before the health test, so an environment object breaks even
                            // if it has no health component.
                            if (entity->_ref._type == EntityTypes::EnvirObject) {
                                BreakEnvironment(f, *entity);
                                return;
                            }
                            const EntityHealthComponent* health = HealthOf(*entity);
                            if (!health || health->CurrentHealth <= FP::_0 || IsAlliedHero(f, *hero, *entity)) return;
                            ExplosionDamage(f, *skill, *hero, *entity, FP::_1);
                        });
    }
    bullet.Fields.destroyByTime.CurrentTime = FP::_0;
    BulletData::DestroyBullet(f, bullet);
}

// --- Knock-back and smoke -------------------------------------------------------

void BulletKnocBackHeroData::EffectBulletOnHero(Frame& f, Entity& entity, Bullet&, Skill* skill) const {
    if (!skill || entity._ref._type != EntityTypes::Hero) return;
    // The skill's sticky list serves as the record of heroes already pushed. It belongs to the
    // skill, so a second bullet of the same skill does not push the hero again.
    if (CheckEntityInlistEntityStickyExplosion(*skill, entity._ref)) return;
    // A full list pushes no more heroes: a push must be recorded to happen once.
    if (!AddEntityStickSkill(f, *skill, entity._ref)) return;
    auto& hero = reinterpret_cast<Hero&>(entity);
    const FPVector2 from = hero.Transform2D.Position;
    const FPVector2 d = (from - skill->Transform2D.Position).Normalized();
    FPVector2 end = from + Scaled(d, knocBackRange);
    HitBuffer hits;
    SceneOf(f).LineCast(from, end, TagManager::Mask(TagManager::WALL), hits, HitStatics);
    const PhysicsHit* first = nullptr;
    for (const PhysicsHit& hit : hits) {
        // The nearest wall is picked by Distance, so the result does not rely on the order in
        // which the hits arrive.
        if (!first || hit.Distance < first->Distance) first = &hit;
    }
    if (first) {
        // The centre stops one body radius short of the wall. With the wall 0.4 away and a radius
        // of 0.3 the hero moves 0.1; with the wall 0.2 away t is -0.1 and the hero stays, instead
        // of being moved backwards.
        const FP t = FPVector2::Distance(from, first->Point) - hero.DynamicBody.Shape.CircleRadius;
        end = t <= FP::_0 ? from : from + Scaled(d, t);
    }
    HeroServicesOf(f).SetUpMove2D(f, hero, from, end, knocBackSpeed);
}

void BulletSmokeBomb::DestroyBullet(Frame& f, Bullet& bullet) const {
    // Leaving early also keeps a second call from moving the skill again or setting its step back
    // to BOOT_TIME.
    if (bullet.Fields.wasDestroyed) return;
    if (Skill* skill = f.GetSkill(bullet.Fields.SkillSource)) {
        skill->Transform2D.Position = bullet.Transform2D.Position;
        skill->Fields.stepSkill = StepSkill::BOOT_TIME;
    }
    ShakeOnDamage(f, bullet);
    bullet.Fields.destroyByTime.CurrentTime = kExplosionLinger;
    BulletData::DestroyBullet(f, bullet);
}

// --- Lobbed ---------------------------------------------------------------------

FPVector2 BulletProjectile::getFakeRandomPosition(FPVector2 endPos, FP angle) const {
    // Nothing is drawn at random: the angle alone fixes the offset, which lies on the circle of
    // randomRadius and not inside it. With a radius of 2 and angle 0 the point is endPos + (0, 2).
    return endPos + FPVector2{randomRadius * FPMath::Sin(angle), randomRadius * FPMath::Cos(angle)};
}

void BulletProjectile::Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const {
    if (!isDestroyByTime) return;
    DestroyByTime& timer = bullet.Fields.destroyByTime;
    timer.CurrentTime = FP::_0;
    timer.timeToDestroy = basicProjectileProperty.timeToTarget;
    // The scattered point goes into the timer, where DestroyBullet takes its blast centre; the
    // base call below is given the unscattered aim point.
    timer.endPos = getFakeRandomPosition(endPos, angle);
    BulletData::Active(f, bullet, angle, endPos);
}

void BulletProjectile::Move(Frame& f, Bullet& bullet) const {
    if (bullet.Fields.wasDestroyed || !isDestroyByTime) return;
    DestroyByTime& timer = bullet.Fields.destroyByTime;
    // Flight is only a clock: this method neither writes the position nor tests for hits on the
    // way.
    timer.CurrentTime = timer.CurrentTime + f.DeltaTime();
    if (timer.CurrentTime >= timer.timeToDestroy) DestroyBullet(f, bullet);
}

void BulletProjectile::DestroyBullet(Frame& f, Bullet& bullet) const {
    if (bullet.Fields.wasDestroyed) return;
    Hero* hero = FiringHeroOf(f, bullet);
    Skill* skill = f.GetSkill(bullet.Fields.SkillSource);
    if (isDamageWhenExplosion && hero && skill) {
        ShakeOnDamage(f, bullet);
        ForEachInCircle(f, bullet.Fields.destroyByTime.endPos, explosionRange, hero->Fields.layerEnemy,
                        [&](Entity* entity, const PhysicsHit& hit) {
                            if (!entity || IsAlliedHero(f, *hero, *entity)) return;
                            // Of the static colliders only box items take damage; dynamic ones
                            // pass whatever their type.
                            if (hit.IsStatic() && entity->_ref._type != EntityTypes::BoxItem) return;
                            DealDamageBulletForEntity(f, bullet, *hero, *skill, *entity);
                        });
    }
    bullet.Fields.destroyByTime.CurrentTime = FP::_0;
    BulletData::DestroyBullet(f, bullet);
}

// --- Curving ----------------------------------------------------------------------

void Bullet2DProjectile::Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const {
    BulletFields& fields = bullet.Fields;
    if (const Hero* hero = FiringHeroOf(f, bullet)) fields.LayerTrigger = BulletLayerOf(*hero, isEffEnv);
    if (const EntityPrefab* view = f.Assets()->FindByPath<EntityPrefab>(PrefabName)) {
        bullet.Prefab.Asset = AssetRef<EntityPrefab>{view->Id()};
    }
    ProjectTilePath& path = fields.movePath;
    const FPVector2 position = bullet.Transform2D.Position;
    path.startPos = position;
    path.forward = (endPos - position).Normalized();
    // A quarter turn of forward: flying along (0, 1) gives (1, 0). The sign of gravityValue then
    // decides to which side the path bends, and a value of 0 makes it straight.
    path.up = FPVector2{path.forward.Y, -path.forward.X};
    path.gravityValue = angle == FP::_0 ? FP::_0 : (angle > FP::_0 ? gravity : -gravity);
    const FP t = TimeToTarget;
    const FP dist = FPVector2::Distance(position, endPos);
    // The sideways speed t * g / 2 is just what the opposite acceleration cancels after t. With g
    // = 9, t = 1 and 10 to fly, the bullet starts at 4.5 sideways and 10 forward, is 2.25 - 1.125
    // = 1.125 off the line at half time, and back on it at the end.
    path.initialVelocity = Scaled(path.up, (t * path.gravityValue) / 2) + Scaled(path.forward, SafeDivide(dist, t));
    fields.destroyByTime.CurrentTime = FP::_0;
}

FPVector2 Bullet2DProjectile::PositionAtTime(const Bullet& bullet, FP t) const {
    const ProjectTilePath& path = bullet.Fields.movePath;
    const FPVector2 side = Scaled(-path.up, path.gravityValue);
    // Computed afresh from the start point and the total time, so rounding does not build up from
    // tick to tick.
    return path.startPos + Scaled(path.initialVelocity, t) + FPVector2{(side.X * t * t) / 2, (side.Y * t * t) / 2};
}

bool Bullet2DProjectile::UpdateMove(Bullet& bullet, FP dt) const {
    FP& time = bullet.Fields.destroyByTime.CurrentTime;
    time = time + dt;
    if (time >= TimeToTarget) return true;
    bullet.Transform2D.Position = PositionAtTime(bullet, time);
    return false;
}

void Bullet2DProjectile::Move(Frame& f, Bullet& bullet) const {
    if (bullet.Fields.wasDestroyed) return;
    // Arrival ends the bullet before the hit test, so the last test was made at the previous
    // tick's position.
    if (UpdateMove(bullet, f.DeltaTime())) {
        DestroyBullet(f, bullet);
        return;
    }
    if (Hero* hero = FiringHeroOf(f, bullet)) TriggerWithOthers(f, bullet, *hero, ShapeConfig.CircleRadius);
}

void Bullet2DProjectile::DestroyBullet(Frame& f, Bullet& bullet) const {
    if (bullet.Fields.wasDestroyed) return;
    BulletData::DestroyBullet(f, bullet);
    bullet.Fields.destroyByTime.CurrentTime = FP::_0;
}

// --- Bouncing -------------------------------------------------------------------------

void BulletBouncing::Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const {
    const FP t = TimeToTarget;
    const FP g = Gravity;
    // The top of an arc that leaves the ground and returns to it after t: with g = 10 and t = 2 it
    // is 5. A StartPosY no higher than this keeps the value under the root below from going
    // negative.
    const FP peak = (t * (g * t)) / 8;
    if (peak < StartPosY)
        f.LogError("start pos too hight. Bullet can't reach to Y = " + std::to_string(peak.AsDouble()));
    if (!isDestroyByTime) return;
    DestroyByTime& timer = bullet.Fields.destroyByTime;
    timer.timeToDestroy = t;
    const FP tg = t * g;
    const FP root = FPMath::Sqrt(tg * tg - FP::FromInt(8) * g * StartPosY);
    // The bullet starts partway up the arc, and t0 is the earlier moment at which the arc has
    // height StartPosY. With g = 10, t = 2 and StartPosY = 3.2, the root is sqrt(400 - 256) = 12
    // and t0 = 8 / 20 = 0.4; check: 10 * 0.4 - 5 * 0.16 = 3.2. The clock starts there, leaving 1.6
    // s of flight.
    const FP t0 = SafeDivide(tg - root, FP::_2 * g);
    timer.CurrentTime = t0;
    timer.endPos = endPos;
    BulletData::Active(f, bullet, angle, endPos);
    ProjectTilePath& path = bullet.Fields.movePath;
    const FPVector2 position = bullet.Transform2D.Position;
    path.startPos = position;
    path.forward = (endPos - position).Normalized();
    path.gravityValue = g;
    // Not a world vector: X is the speed along forward and Y the vertical speed. Covering 8 in the
    // remaining 1.6 s gives X = 5, and tg = 20 gives Y = 10.
    path.initialVelocity = FPVector2{SafeDivide(FPVector2::Distance(endPos, position), t - t0), tg / 2};
    bullet.Fields.CurBounce = 0;
    // Must come last, because the forecast reads forward and initialVelocity.
    CheckDodgeBulletBouncing(f, bullet, endPos);
}

void BulletBouncing::CheckDodgeBulletBouncing(Frame& f, Bullet& bullet, FPVector2 endPos) const {
    if (!f.GetSkill(bullet.Fields.SkillSource)) return;
    NotifyBot(f, bullet, endPos);
    FP ground = bullet.Fields.movePath.initialVelocity.X;
    FP vertical = bullet.Fields.movePath.initialVelocity.Y;
    FPVector2 point = endPos;
    // Repeats the losses that Move applies at each landing, on local copies; change both together
    // or bots are warned of the wrong places. From speeds 5 and 10 with losses 0.8 and 0.5, a
    // first bonus of 1.1 and g = 10, landing 2 has vertical 5.5, a flight of 1.1 s and lies 4 *
    // 1.1 = 4.4 further on. Turning back at a wall is not foreseen.
    for (int32_t landing = 2; landing <= BounceTimes; ++landing) {
        vertical = vertical * VelocityYLoss;
        if (landing == 2) vertical = vertical * BonousVelocityYFirstTime;
        ground = ground * VelocityXLoss;
        const FP flight = SafeDivide(FP::_2 * vertical, Gravity);
        point = point + Scaled(bullet.Fields.movePath.forward, ground * flight);
        NotifyBot(f, bullet, point);
    }
}

void BulletBouncing::NotifyBot(Frame& f, Bullet& bullet, FPVector2 point) const {
    const Hero* hero = FiringHeroOf(f, bullet);
    if (!hero) return;
    const FP r2 = explosionRange * explosionRange;
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& bot = *it.Current;
        if (!bot.Fields.IsBot || bot.Fields.TeamId == hero->Fields.TeamId) continue;
        QHeroBrain* brain = f.GetQHeroBrain(bot.Fields.BrainInControl);
        if (!brain || FPVector2::DistanceSquared(bot.Transform2D.Position, point) > r2) continue;
        // A later landing overwrites an earlier one, so a bot within range of several keeps the
        // last point reported.
        brain->GunSkillDodgeInfo.skillToDodge = bullet.Fields.SkillSource;
        brain->GunSkillDodgeInfo.centerPos = point;
    }
}

void BulletBouncing::Move(Frame& f, Bullet& bullet) const {
    BulletFields& fields = bullet.Fields;
    if (fields.wasDestroyed || !isDestroyByTime) return;
    DestroyByTime& timer = fields.destroyByTime;
    timer.CurrentTime = timer.CurrentTime + f.DeltaTime();
    // Between landings only the clock runs; the position is written at the landing, as a jump to
    // the stored end point.
    if (timer.CurrentTime < timer.timeToDestroy) return;
    ProjectTilePath& path = fields.movePath;
    fields.CurBounce = static_cast<int16_t>(fields.CurBounce + 1);
    bullet.Transform2D.Position = timer.endPos;
    // Later hops start from the ground, so the clock begins at 0 and not at a head start like t0.
    timer.CurrentTime = FP::_0;
    path.initialVelocity.X = path.initialVelocity.X * VelocityXLoss;
    path.initialVelocity.Y = path.initialVelocity.Y * VelocityYLoss;
    if (fields.CurBounce == 1) path.initialVelocity.Y = path.initialVelocity.Y * BonousVelocityYFirstTime;
    path.startPos = bullet.Transform2D.Position;
    // The flight time and the next end point depend on the reduced speeds, so the losses have to
    // be applied first.
    timer.timeToDestroy = SafeDivide(FP::_2 * path.initialVelocity.Y, Gravity);
    timer.endPos = bullet.Transform2D.Position + Scaled(path.forward, path.initialVelocity.X * timer.timeToDestroy);
    if (specialBouncing) {
        BouncingExplosion(f, bullet);
    } else if (Hero* hero = FiringHeroOf(f, bullet)) {
        TriggerWithOthers(f, bullet, *hero, ShapeConfig.CircleRadius);
        // The hit test can end the bullet; without this return it would go on to the wall and
        // bounce checks.
        if (fields.wasDestroyed) return;
    }
    HitBuffer walls;
    SceneOf(f).OverlapCircle(bullet.Transform2D.Position, ShapeConfig.CircleRadius, TagManager::Mask(TagManager::WALL),
                             walls);
    if (walls.begin() != walls.end()) {
        if (!specialBouncing) {
            DestroyBullet(f, bullet);
            return;
        }
        // The special kind has already exploded at this landing, so a wall only turns it round,
        // and the bounce still counts towards BounceTimes.
        KnockBackBouncing(bullet);
    }
    if (fields.CurBounce >= BounceTimes) DestroyBullet(f, bullet);
}

void BulletBouncing::KnockBackBouncing(Bullet& bullet) const {
    ProjectTilePath& path = bullet.Fields.movePath;
    path.forward = -path.forward;
    DestroyByTime& timer = bullet.Fields.destroyByTime;
    // Relies on Move having set the speed and flight time of the next hop. At x = 10 with speed 4
    // and 1.1 s to fly, the end point changes from 14.4 to 5.6.
    timer.endPos = bullet.Transform2D.Position + Scaled(path.forward, path.initialVelocity.X * timer.timeToDestroy);
}

void BulletBouncing::BouncingExplosion(Frame& f, Bullet& bullet) const {
    Hero* hero = FiringHeroOf(f, bullet);
    Skill* skill = f.GetSkill(bullet.Fields.SkillSource);
    if (!hero || !skill) return;
    // Damage reaches half of explosionRange, while NotifyBot warns bots within the whole of it: a
    // range of 3 hurts within 1.5.
    ForEachInCircle(f, bullet.Transform2D.Position, FP::FromRaw(explosionRange.RawValue / 2), hero->Fields.layerEnemy,
                    [&](Entity* entity, const PhysicsHit& hit) {
                        if (!entity) return;
                        if (hit.IsStatic() && entity->_ref._type != EntityTypes::BoxItem) return;
                        DealDamageBulletBouncing(f, *entity, *skill, *hero);
                    });
}

void BulletBouncing::DealDamageBulletBouncing(Frame& f, Entity& entity, Skill& skill, Hero& hero) const {
    const EntityHealthComponent* health = HealthOf(entity);
    if (!health || health->CurrentHealth <= FP::_0 || IsAlliedHero(f, hero, entity)) return;
    // The first entry of the skill's sticky list is spared by this explosion; currentIndex is
    // tested so that the entry is read only once the index has advanced.
    if (skill.Fields.currentIndex > 0 && skill.Fields.listEntityStickyExplosion_[0] == entity._ref) return;
    const SkillData* data = SkillDataOf(f, skill);
    if (!data) return;
    DamageDetail detail{};
    if (IsWeaponSkill(*data)) {
        detail = HeroServicesOf(f).GetDamageDetail(f, nullptr, hero, nullptr);
    } else {
        const AttrEffectData* effect = SkillData::GetEffectByType(data->effectDataForEnemy, AttrEffectType::EF_DAMAGED);
        if (!effect) return;
        detail = GetDamageDetail(*data, skill, effect->amount, FP::_1);
    }
    HeroServicesOf(f).TakeDamageDetail(f, detail, entity, static_cast<uint8_t>(data->skillType));
}

void BulletBouncing::DestroyBullet(Frame& f, Bullet& bullet) const {
    if (bullet.Fields.wasDestroyed) return;
    // The special kind exploded at each landing, so exploding here as well would hurt the same
    // targets twice at the last one.
    if (!specialBouncing) BouncingExplosion(f, bullet);
    if (Skill* skill = f.GetSkill(bullet.Fields.SkillSource)) {
        // The base DestroyBullet is not called, so the count and the wasDestroyed mark are set
        // here; the guard above makes each bullet count once.
        skill->Fields.totalDestroyedBullet = static_cast<uint8_t>(skill->Fields.totalDestroyedBullet + 1);
    }
    bullet.Fields.wasDestroyed = true;
    bullet.Fields.destroyByTime.CurrentTime = FP::_0;
}

// --- Explosive ----------------------------------------------------------------------------

Skill* ExploreBulletData::CheckCollisionShieldEnemy(Frame& f, const Bullet& bullet) const {
    HitBuffer hits;
    SceneOf(f).OverlapCircle(bullet.Transform2D.Position, explosionRange, TagManager::Mask(TagManager::SKILL_NEUTRON),
                             hits, HitDynamics);
    if (hits.begin() == hits.end()) return nullptr;
    // Only the first hit is looked at: if it is not a skill, the result is null even when a skill
    // follows it in the buffer.
    Entity* first = EntityOfHit(f, *hits.begin());
    return first && first->_ref._type == EntityTypes::Skill ? reinterpret_cast<Skill*>(first) : nullptr;
}

void ExploreBulletData::DestroyBullet(Frame& f, Bullet& bullet) const {
    if (bullet.Fields.wasDestroyed) return;
    if (Skill* skill = f.GetSkill(bullet.Fields.SkillSource)) {
        ShakeOnDamage(f, bullet);
        // The explosion runs before the base ends the bullet, and it needs both skill and hero;
        // the shake needs only the skill.
        if (Hero* hero = FiringHeroOf(f, bullet)) DoExplore(f, *skill, bullet, *hero);
    }
    bullet.Fields.destroyByTime.CurrentTime = kExplosionLinger;
    BulletData::DestroyBullet(f, bullet);
}

void ExploreBulletData::DoExplore(Frame& f, Skill& skill, Bullet& bullet, Hero& hero) const {
    // Looked up once around the bullet, so one shield weakens the skill damage for all targets of
    // this blast, wherever they stand in it.
    const Skill* shield = CheckCollisionShieldEnemy(f, bullet);
    const int32_t mask = isDestroyEnvWhenExplore ? BulletLayerOf(hero, true) : hero.Fields.layerEnemy;
    const SkillData* data = SkillDataOf(f, skill);
    if (!data) return;
    ForEachInCircle(f, bullet.Transform2D.Position, explosionRange, mask, [&](Entity* entity, const PhysicsHit&) {
        if (!entity) return;
        if (entity->_ref._type == EntityTypes::EnvirObject) {
            BreakEnvironment(f, *entity);
            return;
        }
        if (!HealthOf(*entity) || IsAlliedHero(f, hero, *entity)) return;
        // Entities already on the skill's sticky list are left out of the blast.
        if (CheckEntityInlistEntityStickyExplosion(skill, entity->_ref)) return;
        if (IsWeaponSkill(*data)) {
            // Weapon explosions run the hit effect and then the weapon damage; neither the shield
            // nor deductDamageExplosion reduces them.
            EffectBulletOnHero(f, *entity, bullet, &skill);
            HeroServicesOf(f).TakeDamageFromWeaponSkill(f, hero, static_cast<uint8_t>(SkillType::WEAPON_SKILL), *entity,
                                                        nullptr, nullptr);
            return;
        }
        const AttrEffectData* effect = SkillData::GetEffectByType(data->effectDataForEnemy, AttrEffectType::EF_DAMAGED);
        if (!effect) return;
        DamageDetail detail = GetDamageDetail(*data, skill, effect->amount, FP::_1);
        // The shield comes first and the factor scales what is left: if the shield lets 60 of 100
        // through, a factor of 0.5 makes it 30. The detail is built anew for each entity, so
        // reductions do not add up from one target to the next.
        if (shield) detail.Damage = DeductDamageThroughSkill(f, *shield, detail.Damage);
        detail.Damage = detail.Damage * deductDamageExplosion;
        HeroServicesOf(f).TakeDamageDetail(f, detail, *entity, static_cast<uint8_t>(data->skillType));
    });
}

}  // namespace Lockstep
