/*
 * Connects the hero, mode and skill rules to the functions that do the work, mostly by passing a
 * call straight on. Where a call arrives with a reference or an asset link, it is resolved in the
 * frame first, and nothing happens if it leads nowhere. The classes here keep nothing between
 * calls: what changes is in the frame, hero, brain or bomb passed in, so the order of effects is
 * the order in which the rules call.
 */
#include "sim/match/match_links.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/hero_brain.h"
#include "sim/bots/planner/goap_agent_ops.h"
#include "sim/bots/sensors/bot_sensor_ops.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/hero/hero_score_rules.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/core/map/base_zone_rules.h"
#include "sim/core/map/boom_rules.h"
#include "sim/core/systems/bot_control_system.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Lockstep {

// --- MatchLinks ----------------------------------------------------------------

void MatchLinks::OnAddScore(Frame& f, TeamId team, FP score) {
    // Scores are counted in whole points, and the fraction is dropped at each call, not carried
    // over: 2.75 adds 2, and two calls with 0.5 add nothing.
    GameControllerRules::OnAddScore(f, team, FPMath::FloorToInt(score));
}

bool MatchLinks::HasInteractiveObjectInMap(Frame& f) { return GameControllerRules::HasInteractiveObjectInMap(f); }

void MatchLinks::OnDestroyBoxItem(Frame& f, BoxItem& box) {
    // A box whose data asset is not found is skipped without any effect.
    if (const BoxItemData* data = f.FindAsset(box.Fields._BoxItemData)) data->OnDestroyBoxItem(f, box);
}

void MatchLinks::DestroyBoomEntity(Frame&, BoomEntity& bomb, bool isExplode) {
    // The namespace is spelled out because inside this class the plain name finds the method,
    // which hides the free function.
    Lockstep::DestroyBoomEntity(bomb, isExplode);
}

bool MatchLinks::IsPlayerCollisionBase(Frame& f, const BaseZone& zone, FPVector2 center, FP radius) {
    return isPlayerCollisionBase(f, zone, center.X, center.Y, radius);
}

int32_t MatchLinks::GetSkillMoveIsLock(Frame& f, Hero& hero) {
    return Lockstep::GetSkillMoveIsLock(f, hero.SkillButtonController);
}

int32_t MatchLinks::GetSkillIsLock(Frame&, Hero& hero) { return Lockstep::GetSkillIsLock(hero.SkillButtonController); }

void MatchLinks::NotifyEnemyHitDamaged(Frame& f, EntityRefQHeroBrain brain, EntityRefHero attacker) {
    // Keeps just the latest attacker, as each hit overwrites the one before. A reference to no
    // brain is ignored, so the caller need not ask whether the hero is a bot.
    if (QHeroBrain* b = f.GetQHeroBrain(brain)) b->BotWorldState.lastEnemyHitMe = attacker;
}

void MatchLinks::NotifyEnemyIsUsingProtectSkillState(Frame& f, Hero& hero, bool isUsingProtectSkill) {
    // Here the qualifier is vital: the method takes the same arguments as the free function, so
    // without it the call would compile and recurse without end.
    Lockstep::NotifyEnemyIsUsingProtectSkillState(f, hero, isUsingProtectSkill);
}

void MatchLinks::NotifyTakeBleedEffect(Frame& f, Hero& hero, bool isTaken) {
    // Qualified for the same reason, as the plain name would call this method again.
    Lockstep::NotifyTakeBleedEffect(f, hero, isTaken);
}

void MatchLinks::ResetFSM(Frame& f, EntityRefQHeroBrain brain) {
    // Resets the planning agent's state machine and leaves the rest of the brain as it is;
    // BotResetAfterDeath is the one that resets both.
    if (QHeroBrain* b = f.GetQHeroBrain(brain)) Lockstep::ResetFSM(b->QGoapAgent);
}

// --- MatchServices -------------------------------------------------------------------

void MatchServices::AddExp(Frame& f, Hero& hero, FP exp, bool fromMap) {
    HeroUpgradeRules::AddExp(f, hero, exp, fromMap);
}

void MatchServices::OnCollectSuperStar(Frame& f, Hero& hero) { HeroScoreRules::OnCollectSuperStar(f, hero); }

bool MatchServices::CanHeal(Frame&, Hero& hero) { return HeroStatsRules::CanHeal(hero); }

void MatchServices::AddHealth(Frame& f, Hero& hero, FP amount) { HealthRules::Heal(f, hero, amount); }

void MatchServices::ResetAutoRegen(Frame&, Hero& hero) { HeroStatsRules::ResetAutoRegen(hero.HeroStats); }

void MatchServices::SetTempBonus(Frame& f, Hero& hero, const TempBonus& bonus) {
    HeroStatsRules::SetTempBonus(f, hero, bonus);
}

void MatchServices::ResetAllTempBonus(Frame& f, Hero& hero) { HeroStatsRules::ResetAllTempBonus(f, hero); }

void MatchServices::AddTempBonusMaxHealth(Frame& f, Hero& hero, FP bonus) {
    HeroStatsRules::IncreaseTempBonusMaxHP(f, hero, bonus);
}

void MatchServices::AddTempBonusDamage(Frame& f, Hero& hero, FP bonus) {
    HeroStatsRules::IncreaseTempBonusDamage(f, hero, bonus);
}

void MatchServices::AddTempBonusAtkSpeed(Frame& f, Hero& hero, FP bonus) {
    HeroStatsRules::IncreaseTempBonusAttkSpeed(f, hero, bonus);
}

void MatchServices::GiveBonusSkillLevel(Frame& f, Hero& hero) { HeroUpgradeRules::GiveBonusLevel(f, hero); }

void MatchServices::ResetSkillButtonsToDefault(Frame& f, Hero& hero) {
    // Goes over the controller's full set of buttons, so a button added to SkillsSize is reset
    // here without further change.
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        ResetToDefault(f, hero.SkillButtonController.Skills(i));
    }
}

void MatchServices::DealDamageByMaxHealthPercent(Frame& f, EntityRef target, FP percent) {
    // The target comes as a reference and may no longer exist when the damage is due; then none is
    // dealt.
    if (Entity* entity = f.GetEntity(target)) HealthRules::DealDamageByMaxHealthPercent(f, percent, *entity);
}

// The hero is both the source in the detail and the entity that is hit. The damage is the first
// amount and the four others are zero. It goes through HealthRules like a described hit instead of
// lowering the health directly.
void MatchServices::TakeSelfDamage(Frame& f, Hero& hero, FP damage, uint8_t skillType) {
    DamageDetail detail{};
    detail.SetData(hero.EntityRef(), damage, FP::_0, FP::_0, FP::_0, FP::_0);
    HealthRules::TakeDamageDetail(f, detail, hero._entity, skillType);
}

// Two separate things are cleared, the agent's state machine and the brain itself; resetting one
// does not stand in for the other here.
void MatchServices::BotResetAfterDeath(Frame&, QHeroBrain& brain) {
    Lockstep::ResetFSM(brain.QGoapAgent);
    BrainReset(brain);
}

void MatchServices::BotChangeLatePlan(Frame& f, Hero& hero, QHeroBrain& brain) { OnChangeLatePlan(f, hero, brain); }

// The goal is fixed, so the mode and item rules can ask for it without knowing the planner's
// goals.
void MatchServices::BotSetNextGoalTakeItem(Frame& f, QHeroBrain& brain) { SetNextGoal(f, brain, QGoal::TAKE_ITEM); }

void MatchServices::BotInitEnemyInfo(Frame& f, Hero& hero, QHeroBrain& brain) {
    BotControlSystem::InitEnemyInfo(f, hero, brain);
}

// --- MatchSkillRules -------------------------------------------------------------------

void MatchSkillRules::BombUpdate(Frame& f, BoomEntity& bomb) const { BoomOnUpdate(f, bomb); }

// The method is const because the rules hold no state of their own; the changes go to the frame
// and the bomb, which are passed by plain reference.
void MatchSkillRules::BombTriggerWithOther(Frame& f, BoomEntity& bomb) const { TriggerWithOther(f, bomb); }

}  // namespace Lockstep
