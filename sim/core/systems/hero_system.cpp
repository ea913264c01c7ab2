/*
 * Moves heroes by their players' input, hands the heroes of idle or absent players to bots, and
 * settles the state a hero is left in by death and respawn. UpdateHero is a chain of early
 * returns, so the order of its steps sets their priority: pick-ups and the base limit, a forced
 * move, the bot check, then the player's input. InitBotControlHero sets IsBot and
 * WasControlledByBot, and later ticks read these flags to tell whose hero it is. The calculations
 * lie behind HeroRules, SkillRules and BotRules; this code decides when they run.
 */
#include "sim/core/systems/hero_system.h"

#include <fmt/format.h>

#include "platform/lockstep/math/fp_math.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/frame/records/entity_types.h"
#include "sim/core/systems/hero_control.h"

namespace Lockstep {

// The brain is created before anything is written, so a failed creation leaves the hero as it was.
// UpdateHero tests IsBot and therefore tries again on the next tick that still calls for a bot.
void InitBotControlHero(Frame& f, Hero& hero) {
    QHeroBrain* brain = f.CreateQHeroBrain();
    if (!brain) return;
    hero.Fields.IsBot = true;
    brain->Fields.playerInControl = RefOf(hero);
    hero.Fields.BrainInControl = RefCast<EntityRefQHeroBrain>(brain->_entity._ref);
    const NavMeshAgentConfig* agentConfig = BotAgentConfig(f);
    hero.NavMeshAgent.Config = agentConfig ? agentConfig->Id() : 0;
    hero.NavMeshAgent.SetActive(true);
    hero.Fields.botLevel = BotLevel::BRONZE;
    // With both flags set IsLockstepBot is false, so UpdateHero goes on watching this hero's input
    // for the player's return.
    hero.Fields.WasControlledByBot = true;
    f.Global().gameController.IsHasBotLevelInter = true;
    // The MatchSystems constructor demands this asset just for matches with configured bots, so a
    // take-over in a match without them can arrive here with none. The hero is already flagged and
    // linked to its brain; the brain's set-up is skipped.
    if (!agentConfig) {
        f.LogError("AgentConfig is null");
        return;
    }
    const BotRules& bots = BotRulesOf(f);
    bots.Init(f, hero, *brain);
    bots.InitListInfo(f, hero, *brain);
    bots.InitFSM(*brain);
}

void HeroSystem::Update(Frame& f) {
    // Throws when the match has no game-mode data; RunSystems logs that, and no hero is updated in
    // that tick.
    const BaseGameData& gameData = RequireGameData(f);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) UpdateHero(f, *it.Current, gameData);
}

void HeroSystem::UpdateHero(Frame& f, Hero& hero, const BaseGameData& gameData) {
    if (hero.HeroStats.IsDie) return;
    const HeroRules& rules = HeroRulesOf(f);
    CheckCollisionItem(f, hero);
    ClaimPositionWhenCantMoveOutBase(f, hero);
    // Returning here also keeps AfkTime still, so a player is not counted as idle while the hero
    // is being pushed.
    if (hero.ForceMove.IsSpecialMove) {
        rules.ForceHeroMove(f, hero);
        return;
    }
    if (IsLockstepBot(hero)) return;

    HeroFields& fields = hero.Fields;
    if (f.Global().gameController.State == GameState::PLAYING) {
        // A player reported as not present loses the hero at once, without the idle limit. While
        // the flag stays set, IsBot prevents a second brain and the return keeps the input unread.
        if (!fields.Player.IsNone() &&
            HasFlag(f.GetPlayerInputFlags(fields.Player.Slot()), InputFlags::PlayerNotPresent)) {
            if (!fields.IsBot) InitBotControlHero(f, hero);
            return;
        }
        fields.AfkTime = fields.AfkTime + f.DeltaTime();
        if (fields.AfkTime > gameData.TimeToWarningFirstTime && !fields.WasWarned) {
            fields.WasWarned = true;
            Events(f).OnWarningPlayerAfk(RefOf(hero), false);
        }
        // Say the limits are 10 and 20 seconds: after 12 idle seconds the first warning is out,
        // and past 20 the second warning and the bot come in the same tick. The time stays above
        // the limit on later ticks, so WasWarned2ndTime keeps the event from repeating.
        if (fields.AfkTime > gameData.TimeToBotTakeControlPlayer) {
            if (!fields.WasWarned2ndTime) {
                Events(f).OnWarningPlayerAfk(RefOf(hero), true);
                fields.WasWarned2ndTime = true;
            }
            if (!fields.IsBot) InitBotControlHero(f, hero);
        }
    }
    if (fields.Player.IsNone()) return;

    const Input& input = f.GetPlayerInput(fields.Player.Slot());
    // An angle below 1 means no movement. While a bot holds the hero, such input is ignored; the
    // first angle of 1 or more gives the hero back and already moves it in the same tick.
    if (fields.WasControlledByBot) {
        if (input.angleToMove < 1) return;
        rules.ResetControlByBot(f, hero);
    }
    fields.canMove = false;
    // Cleared before the move rules run, so a hero that may not move stops instead of keeping the
    // last tick's velocity.
    hero.DynamicBody.Velocity = FPVector2{};
    if (input.angleToMove >= 1) rules.ResetAFKTime(hero);
    const FP angle = FP::FromInt(input.angleToMove);
    if (hero.HeroStats.IsCanMove) {
        rules.UpdateMove(f, hero, angle);
    } else if (hero.HeroAttr.IsEfUseSkillFixedMove) {
        rules.UpdateRotationOnly(f, hero, angle, gameData.rotateSpeedForFixedRotate);
    }
    // Comes after the move rules to have the last word: a held hero with move input gets canMove
    // even when IsCanMove is off.
    if (hero.HeroAttr.IsEfHold && input.angleToMove >= 1) fields.canMove = true;
}

void HeroSystem::CheckCollisionItem(Frame& f, Hero& hero) {
    const MatchGeometry& geometry = MatchOf(f).Geometry();
    if (!geometry.Statics || !geometry.Layers) return;  // a map without static colliders has no static items
    PhysicsScene scene(*geometry.Statics, *geometry.Layers, f.Bodies(), f.Global().PhysicsSettings);
    HitBuffer hits;
    // Items lying on the map are static colliders; the bodies nearby are none of them.
    scene.OverlapCircle(hero.Transform2D.Position, hero.Fields.heroRadius, f.Global().gameController.layerBaseItem,
                        hits, HitStatics);
    for (const PhysicsHit& hit : hits) {
        if (!hit.IsStatic()) continue;
        const EntityRef ref = f.Global().EnvirArrayManager.staticStatus(hit.StaticColliderId);
        // The same table also holds environment objects and boxes, so the type has to be tested
        // before the reference is cast to an item.
        if (ref._type != EntityTypes::BaseItem) continue;
        BaseItem* item = f.GetBaseItem(RefCast<EntityRefBaseItem>(ref));
        if (!item || !item->ItemInfo.canTakeItem) continue;
        if (const ItemSpec* spec = f.FindAsset(item->ItemInfo._itemSpec)) {
            spec->OnHeroCollectItem(f, item->ItemInfo, hero, ref);
        }
    }
}

void HeroSystem::ClaimPositionWhenCantMoveOutBase(Frame& f, Hero& hero) {
    if (f.Global().gameController.State != GameState::WAIT_TO_PLAYING) return;
    BaseZoneIterator it = f.GetAllBaseZones(false);
    while (it.Next()) {
        BaseZone& zone = *it.Current;
        if (zone.Fields.teamID != hero.Fields.TeamId) continue;
        const FPVector2 zonePos = zone.Transform2D.Position;
        const FPVector2 offset = hero.Transform2D.Position - zonePos;
        // The star modes keep the zone's squared radius in this field.
        if (zone.Fields.radius >= offset.SqrMagnitude()) return;
        const BaseZoneSpec* spec = f.FindAsset(zone.Fields._BaseZoneSpec);
        if (!spec) return;
        // Puts the hero on the zone's edge in the direction it left. With the zone at (0, 0),
        // radius field 25, CircleRadius 5 and the hero at (6, 8), the squared distance 100 exceeds
        // 25, the direction is (0.6, 0.8) and the hero lands on (3, 4).
        hero.Transform2D.Position = zonePos + offset.Normalized() * spec->ShapeConfig.CircleRadius;
        return;
    }
}

void HeroSystem::OnHeroDeath(Frame& f, EntityRefHero deadHeroRef, EntityRefHero killerRef) {
    Hero* dead = f.GetHero(deadHeroRef);
    Hero* killer = f.GetHero(killerRef);
    if (!dead || !killer) return;
    const HeroRules& rules = HeroRulesOf(f);
    // The mode's logic sees the dead hero before its body is disabled and its attributes are
    // initialised again, so it has to stay ahead of those steps.
    RequireGameData(f).OnHeroDeathGameModeLogic(f, *dead, *killer);
    dead->DynamicBody.SetFlag(DynamicBody::Enabled, false);
    dead->DynamicBody.Velocity = FPVector2{};

    for (int32_t b = 0; b < SkillButtonController::SkillsSize; ++b) {
        SkillButton& button = dead->SkillButtonController.Skills(b);
        if (button.SkillUsing == EntityRefSkill{}) continue;
        Skill* skill = f.GetSkill(button.SkillUsing);
        // The skill entity is gone but the button still names it; clearing the reference frees the
        // button.
        if (!skill) {
            button.SkillUsing = EntityRefSkill{};
            continue;
        }
        const SkillData* data = f.FindAsset(skill->Fields._SkillDataRef);
        if (!data) continue;
        // With an ActivationTime of 10 the button is refreshed from a TimeCurrent of 9 upwards,
        // but not at 8.5.
        if (data->skillDuration == Constant::SkillDuration::HAS_DURATION &&
            button.TimeCurrent >= data->ActivationTime - FP::_1) {
            rules.RefreshSkill(f, *dead, b);
        }
        if (data->IsDeactiveWhenDead) SkillRulesOf(f).DeActiveSkill(f, *skill);
    }
    if (Skill* current = f.GetSkill(dead->Weapon.curreningSkill)) {
        const SkillData* data = f.FindAsset(current->Fields._SkillDataRef);
        if (data && data->IsDeactiveWhenDead) SkillRulesOf(f).DeActiveSkill(f, *current);
    }
    rules.AttrInit(f, *dead);
    rules.ForceMoveReset(*dead);
    // A hero that killed itself scores nothing, yet the death event below is still sent.
    if (dead != killer) rules.OnAddKillScore(f, *dead, *killer);
    Events(f).OnHeroDeath(deadHeroRef, killerRef, dead->Transform2D.Position);
}

void HeroSystem::OnHeroRespawn(Frame& f, EntityRefHero heroRef) {
    Hero* hero = f.GetHero(heroRef);
    if (!hero) return;
    const HeroRules& rules = HeroRulesOf(f);
    rules.WeaponReset(f, *hero);
    rules.StatsReset(f, *hero);
    hero->DynamicBody.SetFlag(DynamicBody::Enabled, true);
    // Facing the map's centre: the rotation of a direction (x, y) is atan2(y, x) - 90 degrees.
    const FPVector2 toCentre = FPVector2{} - hero->Transform2D.Position;
    // The hero must already stand at its respawn point. At (0, -10) the direction is (0, 10),
    // which gives 90 - 90 = 0 degrees; at (-10, 0) it is (10, 0), which gives -90.
    hero->Transform2D.Rotation = FPMath::Atan2(toCentre.Y, toCentre.X) - FP::PiHalf;
    Events(f).OnHeroRespawn(heroRef);
    if (hero->Fields.IsBot) {
        if (QHeroBrain* brain = f.GetQHeroBrain(hero->Fields.BrainInControl)) {
            BotRulesOf(f).OnPlayerSpawn(f, *hero, *brain);
        }
    }
    rules.AddAttrEffect(f, *hero, RequireGameData(f).attrEffectDataForHeroRespawn);
}

void HeroSystem::OnGameOver(Frame& f) {
    // UpdateHero clears velocities just while this system runs, so the last ones are cleared here.
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) it.Current->DynamicBody.Velocity = FPVector2{};
}

void HeroSystem::OnCollisionStaticHero(Frame& f, Entity&, StaticCollisionInfo& info) {
    if (!info.StaticData) return;
    const MatchGeometry& geometry = MatchOf(f).Geometry();
    const int32_t obstacleLayer =
        geometry.Layers ? geometry.Layers->IndexOf(TagManager::OBTACLES) : TagManager::Layer(TagManager::OBTACLES);
    if (info.StaticData->Layer != obstacleLayer) return;
    const EntityRef ref = f.Global().EnvirArrayManager.staticStatus(info.ColliderId);
    Entity* entity = f.GetEntity(ref);
    if (!entity) return;
    if (ref._type != EntityTypes::EnvirObject) {
        f.LogError(EntityTypeName(ref._type));
        return;
    }
    // The type test above is what makes this cast valid. The collider of a destroyed object still
    // reports contacts, so each one has to be dropped here.
    if (reinterpret_cast<EnvirObject*>(entity)->Fields.isDestroy) info.IgnoreCollision(true);
}

}  // namespace Lockstep
