/*
 * Supplies the yes-or-no needs that DecideNextGoal asks in turn for a low-level bot, and the flag
 * telling whether its focus is worth a default attack. The answers combine distances, health, head
 * counts from the sight and the state of the super star. Distances are compared as squares, so
 * every reach is squared as well. ShouldAttackFocus builds on ShouldWeaponAttack, and both attack
 * needs pass through TutorialMayAttack first.
 */
#include "sim/bots/brain/bronze_logic.h"

#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

using ActionSteps::Sqr;
using ActionSteps::SqrDistance;

// Applies only in the stretch before the super star appears; elsewhere miniPercentToTakeMiniHP is
// the bar.
constexpr FP kRegenHealth = FP::FromText("0.4");

bool ItemInReach(Frame& frame, const Hero& hero, EntityRef ref, FP reach) {
    FPVector2 position;
    ItemInfo* info = nullptr;
    // The order matters: info is read only after ItemOf has succeeded, since it stays null until
    // then.
    if (!ActionSteps::ItemOf(frame, ref, position, info) || info->isDestroy) return false;
    return SqrDistance(hero, position) <= Sqr(reach);
}

// The caster of a live skill is a human, or a bot no stronger than the agent.
bool CasterToDodge(Frame& frame, EntityRefSkill ref, const Hero& hero) {
    const Skill* skill = frame.Get<Skill>(ref);
    if (!skill) return false;
    const Hero* caster = frame.GetHero(skill->Fields.HeroRef);
    if (!caster) return false;
    return !caster->Fields.IsBot || static_cast<int>(caster->Fields.botLevel) <= static_cast<int>(hero.Fields.botLevel);
}

// True for an enemy at its own base that neither carries the super star nor is in danger. Callers
// then refuse to go after it from beyond their range. The radius comes from the asking bot's
// logic, not from the enemy's.
bool EnemyHasItsZone(const Frame& frame, const Hero& enemy, const QBotBrainLogic& logic) {
    return IsPlayerInDefendsiveZone(frame, enemy, logic, FP::_0, true) && !enemy.HeroScore.isHoldingSuper &&
           !HeroStatsRules::IsInDanger(enemy);
}

}  // namespace

bool IsPlayerInDefendsiveZone(const Frame& frame, const Hero& hero, const QBotBrainLogic& logic, FP bonus,
                              bool isMyBase) {
    // Both bases are taken relative to the hero passed in, so an enemy passed with isMyBase true
    // is measured against the enemy's own base.
    const FPVector2 base = isMyBase ? GetMyTeamBasePosition(frame, hero) : GetEnemyBasePosition(frame, hero);
    return SqrDistance(hero, base) <= Sqr(logic.DefendsiveRadius + bonus);
}

void QBronzeBotBrainLogic::UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    // The base update goes first so that the default attack is judged after the hero sight has
    // run, not on the previous interval's picture.
    QBotBrainLogicBase::UpdateHeroLogic(frame, hero, brain);
    brain.BotWorldState.ShouldAttk = ShouldDoDefaultAttkEnemy(frame, hero, brain);
}

FP QBronzeBotBrainLogic::CalculatePoint(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const {
    const AssetRefQBotSightHero sightRef = brain.BotSensor._botSightHero;
    const auto* sight = frame.Assets() ? frame.Assets()->FindById<QBotSightHeroLogic>(sightRef.Id) : nullptr;
    // Without a sight asset every enemy scores zero, so none is preferred by points.
    return sight ? sight->CaculateEnemyPoint(frame, hero, enemy, brain) : FP::_0;
}

FP QBronzeBotBrainLogic::RetryDelay(const Frame& frame, const Hero& hero) const {
    // Index 0 waits just the minimum and index 3 waits three ticks longer, so bots that fail in
    // the same tick don't all search again together.
    return minTimeUpdateNextPlan + frame.DeltaTime() * FP::FromInt(hero.Fields.index);
}

bool QBronzeBotBrainLogic::ShouldDodge(Frame& frame, QHeroBrain& brain, Hero& hero) const {
    // Levels below RECRUIT don't dodge at all.
    if (static_cast<int>(hero.Fields.botLevel) < static_cast<int>(BotLevel::RECRUIT)) return false;
    if (!frame.Get<Skill>(brain.SkillDodgeInfo.skillToDodge)) return false;
    if (CasterToDodge(frame, brain.SkillDodgeInfo.skillToDodge, hero)) return true;
    brain.SkillDodgeInfo.skillToDodge = {};
    if (CasterToDodge(frame, brain.GunSkillDodgeInfo.skillToDodge, hero)) return true;
    brain.GunSkillDodgeInfo.skillToDodge = {};
    return false;
}

bool QBronzeBotBrainLogic::TutorialMayAttack(const Frame& frame, const QHeroBrain& brain, const Hero& hero) const {
    if (hero.Fields.botLevel != BotLevel::TUTORIAL) return true;
    const bool teamHolds = frame.Global().gameController.gameScore.teamHasSuperStar == hero.Fields.TeamId;
    const FP wait = teamHolds ? TimeToNextAttack * FP::_2 : TimeToNextAttack;
    // UpdateLogic adds to this time every tick and DecideNextGoal zeroes it when it picks an
    // attack. With a TimeToNextAttack of 4, the bot waits 4, or 8 while its team holds the super
    // star. Using a skill does not restart the wait.
    return brain.Fields.currentTimeToNextKillGoal >= wait;
}

bool QBronzeBotBrainLogic::ShouldWeaponAttack(Frame& frame, QHeroBrain& brain, Hero& hero, Hero* enemy) const {
    if (!TutorialMayAttack(frame, brain, hero)) return false;
    if (!enemy || enemy->EntityHealthComponent.CurrentHealth <= FP::_0) return false;
    const FP d2 = SqrDistance(hero, *enemy);
    const FP range = brain.Fields.WPRange;
    // Set while the bot was in danger or carrying the super star at the last hero update. Such a
    // bot doesn't chase: the target must be strictly inside the range, and a carrier also needs a
    // count of at least two from CheckAlliesForwardsMe.
    if (brain.Fields.IsAttackInRangeOnly) {
        if (hero.HeroScore.isHoldingSuper && CheckAlliesForwardsMe(frame, hero, brain, FP::_0) < 2) return false;
        return d2 < Sqr(range);
    }
    // Asked afresh because the flag above is renewed only at intervals, and health may have
    // dropped since.
    if (IsInDanger(frame, hero)) return false;
    if (d2 > Sqr(range)) {
        // Up to two units of chase are allowed. With a range of 5, a target at 6.5 gives 42.25
        // against 49 and passes unless it has its zone; one at 7.5 gives 56.25 and is refused.
        if (d2 > Sqr(range + FP::_2)) return false;
        if (EnemyHasItsZone(frame, *enemy, *this)) return false;
    }
    return true;
}

bool QBronzeBotBrainLogic::ShouldAttackFocus(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const {
    if (!ShouldWeaponAttack(frame, brain, hero, &enemy)) return false;
    // A weapon already preparing its shot counts as ready, so an attack under way isn't dropped
    // for another goal.
    if (!CanFireAndPrepare(hero.Weapon) && !hero.Weapon.IsPrepareFire) return false;
    return SqrDistance(hero, enemy) <= Sqr(brain.Fields.WPRange + FP::_2);
}

bool QBronzeBotBrainLogic::ShouldUseSkill(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const {
    if (!TutorialMayAttack(frame, brain, hero)) return false;
    if (IsInDanger(frame, hero)) return false;
    const SkillData* skill = ActionSteps::ButtonSkill(frame, hero, GetAvaiableSkill(frame, hero));
    if (!skill) return false;
    if (PlayerInCloseAndFarSight(brain, true) < 1) return false;
    const FP d2 = SqrDistance(hero, enemy);
    const FP r = skill->Range;
    // An area skill is settled by range alone: no slack is added, and an enemy at its own base is
    // no obstacle.
    if (skill->rangeType == RangeType::RANGE_AREA) return d2 <= Sqr(r);
    if (EnemyHasItsZone(frame, enemy, *this)) return false;
    if (brain.Fields.IsAttackInRangeOnly && d2 > Sqr(r)) return false;
    // The distance the bot may still have to close before casting, one unit more for this skill
    // type.
    const FP slack = skill->skillType == SkillType::SUPER_TRIPEBOMB ? FP::FromInt(3) : FP::_2;
    if (d2 > Sqr(r + slack)) return false;
    // From here on the target is out of range and the bot would have to walk, which is why the
    // carrier rule below concerns only the chase.
    if (d2 <= Sqr(r)) return true;
    const GameController& gc = frame.Global().gameController;
    // A bot more than four units from its team's carrier doesn't move off after an enemy. If the
    // bot is the carrier itself, the distance is zero and the rule doesn't hold it back.
    if (const Hero* carrier = frame.GetHero(gc.HeroHolding);
        carrier && carrier->Fields.TeamId == hero.Fields.TeamId && SqrDistance(hero, *carrier) > Sqr(FP::FromInt(4))) {
        return false;
    }
    return true;
}

bool QBronzeBotBrainLogic::ShoudDoRegenGoal(Frame& frame, QHeroBrain& brain, Hero& hero) const {
    if (hero.HeroScore.isHoldingSuper) return false;
    const FP hp = HealthFraction(hero);
    FPVector2 position;
    ItemInfo* info = nullptr;
    if (ActionSteps::ItemOf(frame, brain.Fields.miniHPFocus, position, info)) {
        // A focused item that is gone, or enough health, ends the question here; the later rules
        // are not tried.
        if (info->isDestroy || hp >= miniPercentToTakeMiniHP) return false;
        // The limit is a squared distance, so 4 means two units.
        if (SqrDistance(hero, position) <= FP::FromInt(4)) return true;
    }
    const GameController& gc = frame.Global().gameController;
    // With the spawn timer between 5 and 15, both included, a badly hurt bot recovers before the
    // star is out, even with enemies in sight.
    if (!gc.wasSpawnedSuper && gc.currentTimeSpawnSuperStar >= FP::FromInt(5) &&
        gc.currentTimeSpawnSuperStar <= FP::FromInt(15) && hp <= kRegenHealth) {
        return true;
    }
    // Otherwise recovery needs the bot's side to be outnumbered among the living, no enemy in
    // close or far sight, and low health.
    if (brain.BotWorldState.EnemiesAliveInMap <= brain.BotWorldState.AlliesAliveInMap) return false;
    if (PlayerInCloseAndFarSight(brain, true) > 0) return false;
    return hp <= miniPercentToTakeMiniHP;
}

bool QBronzeBotBrainLogic::ShouldCollectStar(Frame& frame, QHeroBrain& brain, Hero& hero) const {
    if (hero.Fields.botLevel == BotLevel::TUTORIAL) return false;
    FPVector2 position;
    ItemInfo* info = nullptr;
    if (!ActionSteps::ItemOf(frame, brain.Fields.starFocus, position, info) || info->isDestroy) return false;
    if (FindTeamFocusItem(frame, hero, brain, position)) return false;
    // Squared again: the star must lie within three units.
    return SqrDistance(hero, position) <= FP::FromInt(9);
}

bool QBronzeBotBrainLogic::ShouldCollectExp(Frame& frame, QHeroBrain& brain, Hero& hero) const {
    // A star in focus outranks experience even when ShouldCollectStar has just turned it down.
    if (hero.HeroScore.isHoldingSuper || brain.Fields.starFocus != EntityRef::None) return false;
    if (frame.Global().gameController.wasSpawnedSuper || hero.HeroUpgrade.Level > FP::FromInt(3)) return false;
    return ItemInReach(frame, hero, brain.Fields.expFocus, FP::FromInt(3));
}

bool QBronzeBotBrainLogic::ShouldDoDefaultAttkEnemy(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    Hero* enemy = frame.GetHero(GetEnemyFocus(hero, brain));
    if (!enemy || enemy->EntityHealthComponent.CurrentHealth <= FP::_0) return false;
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy->EntityRef()));
    if (!record) return false;
    // Zero or less means the damage the hero can deal now would finish the enemy.
    const FP left = GetHPLeftEnemyWhenAddDamage(GetTotalDamageCanDeal(frame, hero), *enemy);
    const int32_t allies = PlayerInCloseSight(brain, false);
    const int32_t enemies = PlayerInCloseSight(brain, true);
    // The closer the enemy is to a base zone, the stricter the test. At two against two,
    // NEAR_ENEMY_SIDE allows the attack, while NEAR_BASE_ZONE wants more allies than enemies, or a
    // finishing blow within weapon range.
    switch (record->locationState) {
        case LocationState::IN_BASE_ZONE:
            return false;
        case LocationState::NEAR_ENEMY_SIDE:
            return allies >= enemies || left <= FP::_0;
        case LocationState::NEAR_BASE_ZONE:
            if (left <= FP::_0 && SqrDistance(hero, *enemy) <= Sqr(brain.Fields.WPRange)) return true;
            return allies > enemies;
        default:
            return left <= FP::_0 || allies >= 2;
    }
}

}  // namespace Lockstep
