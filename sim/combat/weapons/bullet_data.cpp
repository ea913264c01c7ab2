// The base behaviour of every bullet kind: straight flight, the per-tick hit
// test, the hand-off of damage and the end that the firing skill counts.
#include "sim/core/frame/assets/bullet_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/bullet_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

// Rotation and flight direction come from the same angle. The layers to hit are set only if the
// firing hero is found; otherwise the bullet keeps the value it had.
void BulletData::Active(Frame& f, Bullet& bullet, FP angle, FPVector2) const {
    bullet.Fields.Speed = StartSpeed;
    if (const EntityPrefab* view = f.Assets()->FindByPath<EntityPrefab>(PrefabName)) {
        bullet.Prefab.Asset = AssetRef<EntityPrefab>{view->Id()};
    }
    bullet.Transform2D.Rotation = angle;
    bullet.Fields.Direction = DirFromAngle_V2(angle);
    if (const Hero* hero = FiringHeroOf(f, bullet)) bullet.Fields.LayerTrigger = BulletLayerOf(*hero, isEffEnv);
}

void BulletData::Update(Frame& f, Bullet& bullet) const { Move(f, bullet); }

// Distance is the range still left. When it is shorter than the tick's step, the bullet covers
// just the rest and ends without a hit test: with 0.3 left and a step of 0.5 it moves 0.3. If both
// are equal it takes the full step, is tested, and ends on a later tick. Without a firing hero it
// flies on but hits nothing.
void BulletData::Move(Frame& f, Bullet& bullet) const {
    BulletFields& fields = bullet.Fields;
    if (fields.wasDestroyed) return;
    const FP dt = f.DeltaTime();
    if (fields.Speed < MaxSpeed) fields.Speed = fields.Speed + Accelation * dt;
    const FP step = fields.Speed * dt;
    if (fields.Distance < step) {
        bullet.Transform2D.Position = bullet.Transform2D.Position + fields.Direction * fields.Distance;
        DestroyBullet(f, bullet);
        return;
    }
    fields.Distance = fields.Distance - step;
    bullet.Transform2D.Position = bullet.Transform2D.Position + fields.Direction * step;
    if (Hero* hero = FiringHeroOf(f, bullet)) TriggerWithOthers(f, bullet, *hero, ShapeConfig.CircleRadius);
}

// Handles at most one hit per tick, the one whose point is nearest to the firing hero rather than
// to the bullet. If two targets overlap the bullet at 4 and 5 units from the hero, the one at 4 is
// taken.
void BulletData::TriggerWithOthers(Frame& f, Bullet& bullet, Hero& hero, FP radius) const {
    HitBuffer hits;
    SceneOf(f).OverlapCircle(bullet.Transform2D.Position, radius, bullet.Fields.LayerTrigger, hits);
    const PhysicsHit* chosen = nullptr;
    Entity* chosenEntity = nullptr;
    FP nearest;
    for (const PhysicsHit& hit : hits) {
        Entity* entity = EntityOfHit(f, hit);
        if (!IsValidBulletHit(f, hero, hit, entity)) continue;
        const FP d2 = FPVector2::DistanceSquared(hit.Point, hero.Transform2D.Position);
        if (!chosen || d2 < nearest) {
            // Points into hits, so the buffer must stay unchanged until the hit has been handled.
            chosen = &hit;
            chosenEntity = entity;
            nearest = d2;
        }
    }
    // A nearest point exactly on the hero's position ends the test for this tick, even if other
    // hits lie further off.
    if (!chosen || nearest == FP::_0) return;
    if (!chosen->IsStatic()) {
        HandleTriggerWithEntity(f, *chosenEntity, bullet);
        return;
    }
    // A static hit may have no entity behind it; it then stops the bullet without dealing damage.
    if (!chosenEntity) {
        DestroyIfVolleyRunning(f, bullet);
        return;
    }
    switch (chosenEntity->_ref._type) {
        case EntityTypes::BoxItem:
            DealDamageForEntityHeathCmp(f, bullet, *chosenEntity);
            DestroyIfVolleyRunning(f, bullet);
            break;
        case EntityTypes::EnvirObject: {
            auto& env = reinterpret_cast<EnvirObject&>(*chosenEntity);
            if (const BasicEnvirSpec* spec = f.FindAsset(env.Fields._EnvirSpec))
                spec->OnBulletTriggerEnv(f, env, bullet);
            // The object reacts first. With isEffEnv set the bullet is not ended here and can fly
            // on; if the reaction has already ended it, this second call changes nothing.
            if (!isEffEnv) DestroyBullet(f, bullet);
            break;
        }
        default:
            DestroyBullet(f, bullet);
            break;
    }
}

// A skill can be hit too, but it reacts only if its caster is found and belongs to an enemy team.
// Otherwise the bullet passes it without effect.
void BulletData::HandleTriggerWithEntity(Frame& f, Entity& entity, Bullet& bullet) const {
    if (entity._ref._type != EntityTypes::Skill) {
        DealDamageForEntityHeathCmp(f, bullet, entity);
        return;
    }
    Hero* hero = FiringHeroOf(f, bullet);
    auto& hitSkill = reinterpret_cast<Skill&>(entity);
    Hero* owner = CasterOf(f, hitSkill);
    if (hero && owner && HeroServicesOf(f).IsEnemyTeam(*hero, *owner))
        HandleTriggerWithSkill(f, bullet, *hero, hitSkill);
}

// Ends the bullet once; a second end changes nothing, so a volley never counts
// one bullet twice.
void BulletData::DestroyBullet(Frame& f, Bullet& bullet) const {
    if (bullet.Fields.wasDestroyed) return;
    if (Skill* skill = f.GetSkill(bullet.Fields.SkillSource)) {
        skill->Fields.totalDestroyedBullet = static_cast<uint8_t>(skill->Fields.totalDestroyedBullet + 1);
    } else if (f.Global().gameController.State != GameState::GameOver) {
        // Game over ends every skill on purpose, also in the tick of the shot that ended the match.
        f.LogError("OnDestroyBullet skill null");
    }
    // Set even when the skill is gone, so Move stops the bullet and the error is logged at most
    // once for it.
    bullet.Fields.wasDestroyed = true;
}

// Does nothing in the base kind, whatever the arguments, a null skill included.
void BulletData::EffectBulletOnHero(Frame&, Entity&, Bullet&, Skill*) const {}

}  // namespace Lockstep
