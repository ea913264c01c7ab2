/*
 * Carries the fighting part of a tick: bullets, skills, buttons, status effects, hero components
 * and hiding. A button code from the player's input goes to HeroRules. Cast signals reach
 * SkillSystem, which fills a new skill entity and hands it to SkillRules, and a bullet signal
 * names that skill as its source, through which BulletSystem finds the shooter. The systems share
 * no members; they meet in the frame's pools, the heroes' records and the global game controller.
 * Entities come from pools that can run out, so creation is checked before anything is filled in.
 */
#include "sim/core/systems/combat_systems.h"

#include <fmt/format.h>

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/fire_point.h"
#include "sim/core/systems/hero_control.h"

namespace Lockstep {
namespace {

// Raw value of the degrees-to-radians factor.
constexpr int64_t kDegToRadRaw = 1143;

// Counts the timer down by one tick and calls pass once it reaches zero or less. The timer
// restarts from the full interval and drops the overshoot, so the real period is rounded up to
// whole ticks: with an interval of 0.05 and a tick of 0.03 it goes 0.05, 0.02, -0.01 and fires
// every second tick. A timer that starts at zero fires on the first tick.
template <typename Visit>
void EveryInterval(Frame& f, FP& timer, FP interval, Visit&& pass) {
    timer = timer - f.DeltaTime();
    if (timer > FP::_0) return;
    timer = interval;
    pass();
}

}  // namespace

// --- Bullets -------------------------------------------------------------

void BulletSystem::OnCreateBullet(Frame& f, EntityRef source, FPVector2 forward, FPVector2 endPos, FP angle,
                                  const BulletData* bulletData, FP range, FP level, uint8_t index) {
    // The tag is checked before the reference is narrowed. A bullet is taken from the pool only
    // when both its skill and its data exist, so a refused request uses up no slot.
    Skill* skill = source._type == EntityTypes::Skill ? f.GetSkill(RefCast<EntityRefSkill>(source)) : nullptr;
    Bullet* bullet = skill && bulletData ? f.CreateBullet() : nullptr;
    if (!bullet) {
        f.LogError("Skill is null or out of bullet entity to create");
        return;
    }
    Hero* shooter = f.GetHero(skill->Fields.HeroRef);
    BulletFields& fields = bullet->Fields;
    fields.Index = index;
    fields.SkillSource = RefCast<EntityRefSkill>(skill->_entity._ref);
    fields.Source = skill->Fields.HeroRef;
    // Despite its name, forward is the point where the bullet is born, not a direction.
    bullet->Transform2D.Position = forward;
    fields._BulletData = AssetRef<BulletData>{bulletData->Id()};
    fields.Distance = range;
    fields.Level = level;

    // Sweeps the gap between the shooter and the birth point, which the bullet itself never flies
    // through. Bullets that end by time skip this, as do those whose shooter is gone.
    if (!bulletData->isDestroyByTime && shooter) {
        const FPVector2 from = shooter->Transform2D.Position;
        const FP d = FPVector2::Distance(from, forward);
        const MatchGeometry& geometry = MatchOf(f).Geometry();
        // With the birth point on the shooter there is no gap to sweep and no direction to take.
        if (d != FP::_0) {
            const FPVector2 dir = (forward - from).Normalized();
            static const StaticColliderSet kNoStatics;
            static const PhysicsLayers kNoLayers;
            PhysicsScene scene(geometry.Statics ? *geometry.Statics : kNoStatics,
                               geometry.Layers ? *geometry.Layers : kNoLayers, f.Bodies(), f.Global().PhysicsSettings);
            // Bullets that affect the environment use their own layer mask, so the ray can also
            // report the objects they act on.
            const int32_t mask =
                bulletData->isEffEnv ? shooter->Fields.layerBulletEnvTrigger : shooter->Fields.layerBulletTrigger;
            HitBuffer hits;
            // The ray starts one unit behind the shooter and is one unit longer, so it still ends
            // at the birth point: for a distance of 2 it runs from -1 to 2. Bodies that overlap
            // the shooter are thus approached from outside.
            scene.Raycast(from - dir, dir, d + FP::_1, mask, hits);
            Entity* kept = nullptr;
            FP keptDistance;
            for (const PhysicsHit& hit : hits) {
                Entity* candidate = nullptr;
                if (hit.IsStatic()) {
                    // A static collider is known only by its id; this table leads to the entity it
                    // stands for. Colliders without an entity are passed over.
                    const EntityRef ref = f.Global().EnvirArrayManager.staticStatus(hit.StaticColliderId);
                    candidate = f.GetEntity(ref);
                    if (!candidate) continue;
                    // An environment object reacts to such a bullet here and is then skipped, so
                    // it cannot become the kept hit. Several of them may react to one bullet.
                    if (ref._type == EntityTypes::EnvirObject && bulletData->isEffEnv) {
                        auto& env = reinterpret_cast<EnvirObject&>(*candidate);
                        if (const BasicEnvirSpec* spec = f.FindAsset(env.Fields._EnvirSpec)) {
                            spec->OnBulletTriggerEnv(f, env, *bullet);
                        }
                        continue;
                    }
                    // Among static entities just boxes, and environment objects for bullets that
                    // do not affect them, can stop the bullet here.
                    if (ref._type != EntityTypes::BoxItem && ref._type != EntityTypes::EnvirObject) continue;
                } else {
                    candidate = f.Bodies().Header(hit.Body);
                    if (!candidate || !candidate->IsLive()) continue;
                }
                // Leaves out team-mates, and the shooter as well, since it shares its own team.
                if (candidate->_ref._type == EntityTypes::Hero &&
                    reinterpret_cast<Hero*>(candidate)->Fields.TeamId == shooter->Fields.TeamId) {
                    continue;
                }
                const Transform2D* transform = candidate->GetTransform2D();
                if (!transform) continue;
                const FPVector2 at = transform->Position;
                // Drops entities whose centre lies behind the shooter, which the ray's early start
                // can pick up.
                if (FPVector2::Dot(dir, (at - from).Normalized()) < FP::_0) continue;
                const FP distance = FPVector2::DistanceSquared(at, from);
                // Nearness is measured from centre to centre, not to the point of impact. On a tie
                // the later hit in the buffer wins, so changing the comparison would change match
                // results.
                if (!kept || distance <= keptDistance) {
                    kept = candidate;
                    keptDistance = distance;
                }
            }
            if (kept) bulletData->HandleTriggerWithEntity(f, *kept, *bullet);
        }
    }
    // The hit above may already have used up the bullet. A destroyed bullet must not be activated,
    // and Update then merely counts it down.
    if (!fields.wasDestroyed) bulletData->Active(f, *bullet, angle, endPos);
}

void BulletSystem::Update(Frame& f) {
    BulletIterator it = f.GetAllBullets(false);
    while (it.Next()) {
        Bullet& bullet = *it.Current;
        // A destroyed bullet keeps its slot until its countdown ends, but its data no longer
        // updates it.
        if (bullet.Fields.wasDestroyed) {
            FP& left = bullet.Fields.destroyByTime.CurrentTime;
            left = left - f.DeltaTime();
            if (left <= FP::_0) f.DestroyBullet(&bullet);
            continue;
        }
        if (const BulletData* data = f.FindAsset(bullet.Fields._BulletData)) data->Update(f, bullet);
    }
}

// Frees the bullets at once, without waiting for the countdown of those already destroyed.
void BulletSystem::OnGameOver(Frame& f) {
    BulletIterator it = f.GetAllBullets(false);
    while (it.Next()) f.DestroyBullet(it.Current);
}

// --- Skills --------------------------------------------------------------

void SkillSystem::OnCastWeaponSkill(Frame& f, EntityRef source, FPVector2 position, FP angle,
                                    const SkillData* skillData) {
    Hero* hero = source._type == EntityTypes::Hero ? f.GetHero(RefCast<EntityRefHero>(source)) : nullptr;
    if (!hero || !skillData) {
        f.LogError("a weapon fire without its hero or skill data casts nothing");
        return;
    }
    Skill* skill = f.CreateSkill();
    if (!skill) {
        HeroRulesOf(f).FinishOneTrigger(f, *hero);
        return;
    }
    // Degrees become radians on raw values with 16 fraction bits: 90 degrees gives 90 * 1143 =
    // 102870 raw, about 1.57, negated here. The shift rounds toward minus infinity, so negating
    // after it could differ by one raw unit.
    const FP r = FP::FromRaw((-(angle.RawValue * kDegToRadRaw)) >> 16);
    skill->Fields.HeroRef = RefOf(*hero);
    skill->Transform2D.Rotation = r;
    skill->Fields._SkillDataRef = AssetRef<SkillData>{skillData->Id()};
    if (const EntityPrefab* view = f.Assets()->FindByPath<EntityPrefab>(skillData->PrefabName)) {
        skill->Prefab.Asset = AssetRef<EntityPrefab>{view->Id()};
    }
    skill->Transform2D.Position = hero->Transform2D.Position;
    hero->Weapon.AngleFire = r;
    skill->Fields.posFire = position;
    hero->Weapon.curreningSkill = RefCast<EntityRefSkill>(skill->_entity._ref);
    // Called last, once the skill has its hero, data, position and angle and the weapon refers to
    // it. A weapon fire is cast at level one.
    SkillRulesOf(f).CastingSkill(f, *hero, *skillData, *skill, FP::_1);
}

void SkillSystem::OnCastSkill(Frame& f, EntityRef source, FPVector2 position, FP angle, SkillButton& button) {
    Hero* hero = source._type == EntityTypes::Hero ? f.GetHero(RefCast<EntityRefHero>(source)) : nullptr;
    const SkillData* data = f.FindAsset(button._SkillDataRef);
    if (!hero || !data) {
        f.LogError("a skill button without its hero or skill data casts nothing");
        return;
    }
    Skill* skill = f.CreateSkill();
    // A full pool leaves the hero's rotation and the button untouched.
    if (!skill) return;
    const FP r = FP::FromRaw((angle.RawValue * kDegToRadRaw) >> 16);
    skill->Fields.HeroRef = RefOf(*hero);
    skill->Transform2D.Rotation = r;
    skill->Fields._SkillDataRef = button._SkillDataRef;
    if (const EntityPrefab* view = f.Assets()->FindByPath<EntityPrefab>(data->PrefabName)) {
        skill->Prefab.Asset = AssetRef<EntityPrefab>{view->Id()};
    }
    skill->Fields.SkillUpgrade = button.SkillUpgrade;
    skill->Transform2D.Position = hero->Transform2D.Position;
    hero->Transform2D.Rotation = r;
    hero->Weapon.AngleFire = r;
    skill->Fields.posFire = position;
    button.SkillUsing = RefCast<EntityRefSkill>(skill->_entity._ref);
    FP level = button.LevelUpgrade;
    // In this mode the hero holding the super casts at a scaled level: level 2 with a bonus factor
    // of 1.5 becomes 3.
    if (RequireGameData(f).gameMode == InGameMode::KING && hero->HeroScore.isHoldingSuper) {
        level = level * hero->HeroStats.tempBonus.TempBonusReduceCountDown;
    }
    SkillRulesOf(f).CastingSkill(f, *hero, *data, *skill, level);
}

void SkillSystem::Update(Frame& f) {
    const SkillRules& rules = SkillRulesOf(f);
    SkillIterator skills = f.GetAllSkills(false);
    while (skills.Next()) rules.Update(f, *skills.Current);
    // The pieces are walked after all skills have been updated.
    SkillPieceIterator pieces = f.GetAllSkillPieces(false);
    while (pieces.Next()) rules.UpdatePiece(f, *pieces.Current);
}

void SkillSystem::OnGameOver(Frame& f) {
    SkillIterator it = f.GetAllSkills(false);
    while (it.Next()) f.DestroySkill(it.Current);
}

// --- Buttons, effects, components ----------------------------------------

void SkillButtonSystem::Update(Frame& f) {
    const HeroRules& rules = HeroRulesOf(f);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        // Buttons are updated for bots and dead heroes too, and before this tick's input is read,
        // so a press meets the button's current state.
        for (int32_t b = 0; b < SkillButtonController::SkillsSize; ++b) rules.SkillButtonUpdate(f, hero, b);
        // Heroes run by a bot, or without a player, take no input. The test for no player must
        // come before the slot is used.
        if (IsLockstepBot(hero) || hero.Fields.WasControlledByBot || hero.Fields.Player.IsNone()) continue;
        const Input input = EffectiveInput(f.GetPlayerInput(hero.Fields.Player.Slot()));
        const ButtonCode code = input.Button();
        if (code == ButtonCode::None) continue;
        // Reached just for a code that survived EffectiveInput, so a press with a malformed point
        // does not count as activity.
        rules.ResetAFKTime(hero);
        const bool noPoint = input.positionFire < FP::_0;
        // The zero vector is a filler: the cases that use the point first make sure that one was
        // sent.
        const FPVector2 point = noPoint ? FPVector2{} : FirePoint::Decode(input.positionFire).value_or(FPVector2{});
        switch (code) {
            case ButtonCode::Fire:
                // Fire without a point readies the weapon, and Fire with one shoots, provided the
                // hero may fire.
                if (noPoint) {
                    rules.PrepareFire(f, hero);
                } else if (hero.HeroStats.IsCanFire) {
                    rules.PlayerFireBullet(f, hero, point);
                }
                break;
            case ButtonCode::CancelFire:
                if (hero.Weapon.IsSpecialFire) rules.CanclePrepare(f, hero);
                break;
            case ButtonCode::Skill0:
            case ButtonCode::Skill1:
            case ButtonCode::Skill2:
                if (!noPoint) rules.ActiveButtonSkill(f, hero, SkillButtonOf(code), point);
                break;
            case ButtonCode::CancelSkills:
                for (int32_t b = 0; b < SkillButtonController::SkillsSize; ++b) {
                    SkillButton& button = hero.SkillButtonController.Skills(b);
                    const SkillData* data = f.FindAsset(button._SkillDataRef);
                    if (!data || !data->CanCancelWhenUsing) continue;
                    // The button may still refer to a skill that has ended, so the lookup decides
                    // whether there is anything to cancel.
                    if (Skill* skill = f.GetSkill(button.SkillUsing)) data->ActiveSkillInUsingState(f, &hero, *skill);
                }
                break;
            case ButtonCode::UpgradeFury:
                rules.UpgradeFurrySKill(f, hero);
                break;
            case ButtonCode::UpgradeSkill1:
            case ButtonCode::UpgradeSkill2:
                rules.UpgradeButtonSKill(f, hero, UpgradedSkillButton(code));
                break;
            case ButtonCode::Communication:
                if (f.IsVerified()) {
                    // This code carries a plain number in place of a point. Its whole part is
                    // taken and cut to eight bits: 3.0 gives 3, and 256 would give 0.
                    Events(f).OnCommunication(RefOf(hero), static_cast<uint8_t>(input.positionFire.RawValue >> 16));
                }
                break;
            default:
                break;
        }
    }
}

// Walks dead heroes as well; unlike HeroComponentSystem it makes no test for them.
void EntityAttrSystem::Update(Frame& f) {
    const HeroRules& rules = HeroRulesOf(f);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) rules.AttrEffectsUpdate(f, *it.Current);
}

void HeroComponentSystem::Update(Frame& f) {
    const HeroRules& rules = HeroRulesOf(f);
    const BaseGameData& gameData = RequireGameData(f);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (hero.HeroStats.IsDie) {
            // A dead hero gets the respawn rule alone, so its assists, attributes, stats and
            // weapon stand still until it lives.
            gameData.OnHeroRespawnLogic(f, hero);
            continue;
        }
        rules.UpdateTimeForAssist(f, hero);
        rules.AttrUpdate(f, hero);
        rules.StatsUpdate(f, hero);
        rules.WeaponUpdate(f, hero);
    }
}

void InvisibleSystem::Update(Frame& f) {
    GameController& gc = f.Global().gameController;
    // The timer lives in the frame's globals, not in the system, so it belongs to the match state.
    // The lambda runs inside this call, which makes its captures by reference valid.
    EveryInterval(f, gc.timeToUpdateInvisible, Constant::TIME_CHECK_VISIBLE, [&] {
        // The base-zone rules count this timer down too, so they run a little
        // more often than their nominal half second.
        gc.timeToUpdateBaseZone = gc.timeToUpdateBaseZone - Constant::TIME_CHECK_VISIBLE;
        const HeroRules& rules = HeroRulesOf(f);
        HeroIterator it = f.GetAllHeroes(false);
        while (it.Next()) {
            Hero& hero = *it.Current;
            rules.UpdateTimeInvisible(f, hero);
            rules.CheckSensor(f, hero);
            // Timers and sensors run for dead heroes too. The hiding check is left out for them
            // and for heroes already invisible through an effect.
            if (!hero.HeroAttr.IsEfInvisible && !hero.HeroStats.IsDie) rules.CheckInvisible(f, hero);
        }
    });
}

}  // namespace Lockstep
