/*
 * Sends a hurt bot to recover, either to a health item or back to its spawn and base, each in a
 * regular and a novice form. The item walks share their start and end tests, while the home walks
 * keep re-aiming and may use a weapon that moves the bot to cover ground. The state lives in the
 * action's data: currentTime limits the walk, timeToCheck paces the checks, and wasFire marks a
 * shot whose wait must run out first. Setting wasDone ends an action, and returning false gives it
 * up.
 */
#include "sim/bots/actions/recovery/regen_actions.h"

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// Just under nine tenths: the health at which a bot counts as recovered.
constexpr FP kRecovered = FP::FromRaw(58977);
// Lower than kRecovered on purpose of the checks below: between the two values a bot leaves only
// when there is a reason to, and otherwise goes on healing.
constexpr FP kLeaveHomeHealth = FP::_0_75;
constexpr FP kItemWalk = FP::FromInt(10);
constexpr FP kHomeWalk = FP::FromInt(25);
// Serves both as the spread of the random points about the spawn and as the distance at which the
// bot counts as being there.
constexpr FP kAtSpawn = FP::_1;
constexpr FP kNoviceHomeWalk = FP::FromInt(10);
constexpr FP kCarrierItemReach = FP::_2;
constexpr FP kNearHome = FP::_2;
constexpr FP kNoviceFirstWait = FP::_1;
constexpr FP kNoviceShotWait = FP::_0_02;
constexpr FP kNoviceRecheck = FP::_0_20;

FP Health(const Hero& hero) { return HealthRules::GetPercentHp(hero.EntityHealthComponent); }

int32_t EnemiesInSight(const QHeroBrain& brain) { return PlayerInCloseAndFarSight(brain, true); }

// A point up to a unit off the bot's spawn along each axis.
FPVector2 AboutSpawn(Frame& frame, const Hero& hero) {
    // Two separate statements fix the order of the draws. Swapping them would give different
    // points from the same generator state.
    const FP dx = frame.RNG().Next(-kAtSpawn, kAtSpawn);
    const FP dy = frame.RNG().Next(-kAtSpawn, kAtSpawn);
    return hero.Fields.posSpawm + FPVector2{dx, dy};
}

// On the way to the item: done when it is gone, or when enemies are about
// and the bot has something to fight them with.
bool ItemWalkEnds(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    FPVector2 at;
    // It does not matter who took the item: its absence alone ends the walk.
    if (ItemGone(frame, action.QGoapActionData.miniHPFocus, at)) return true;
    if (EnemiesInSight(brain) == 0) return false;
    return CanAttack(frame, hero);
}

bool StartItemWalk(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 at;
    // Fails before anything is written, so wasInit stays unset when the item is already gone. The
    // destination is set only here; the later checks do not refresh it.
    if (ItemGone(frame, data.miniHPFocus, at)) return false;
    SetDestination(frame, hero, at);
    data.currentTime = kItemWalk;
    data.timeToCheck = Recheck(frame, brain);
    data.wasInit = true;
    return true;
}

// A plain shot at the focus on the way home, for a weapon that does not move the bot.
void ShootOnTheWay(Frame& frame, Hero& hero, const Hero& enemy, const QHeroBrain& brain) {
    if (!hero.HeroStats.IsCanFire || brain.Fields.IsMoveWeapon) return;
    if (SqrDistance(hero, enemy) > Sqr(brain.Fields.WPRange)) return;
    PrepareFire(frame, hero);
    BotFireBullet(frame, hero, enemy.Transform2D.Position);
}

// The length is not capped at the distance to the spawn: from 4 units away, a length of 6 gives a
// point 2 units beyond it.
FPVector2 TowardSpawn(const Hero& hero, FP length) {
    const FPVector2 from = hero.Transform2D.Position;
    return from + (hero.Fields.posSpawm - from).Normalized() * length;
}

void Finish(QGoapActionEntity& action) { action.QGoapActionData.wasDone = true; }

}  // namespace

// ---- The health item ----

QEasyRegenTakeMiniHP::QEasyRegenTakeMiniHP() {
    // The four actions here all add this same effect, which makes them alternatives for one goal.
    AddEffect(QWorldState::RECOVERY_HP, true);
    ActionType = GoapActionType::NONE;
}

bool QEasyRegenTakeMiniHP::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                       QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // Copied before the tests because ItemOf reads it from the data, as do the walk's start and
    // its checks later on.
    data.miniHPFocus = brain.Fields.miniHPFocus;
    FPVector2 at;
    ItemInfo* info = nullptr;
    if (!ItemOf(frame, data.miniHPFocus, at, info) || Health(hero) >= kRecovered) return false;
    // A star carrier goes only for an item within two units, and for it the danger test below is
    // skipped.
    if (hero.HeroScore.isHoldingSuper) return SqrDistance(hero, at) <= Sqr(kCarrierItemReach);
    const QBotBrainLogic* logic = frame.FindAsset(brain.Fields.botBrainLogic);
    // Without a logic asset there is nothing to judge the danger with, and the walk is allowed.
    return !logic || !logic->IsInDanger(frame, hero);
}

bool QEasyRegenTakeMiniHP::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    return StartItemWalk(frame, hero, action, brain);
}

bool QEasyRegenTakeMiniHP::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    // An item that is gone and a fight worth taking both end the action as done, not as failed.
    if (ItemWalkEnds(frame, hero, action, brain)) Finish(action);
    return true;
}

QEasyRegenTakeMiniHPNovice::QEasyRegenTakeMiniHPNovice() {
    AddEffect(QWorldState::RECOVERY_HP, true);
    ActionType = GoapActionType::NONE;
}

bool QEasyRegenTakeMiniHPNovice::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                             QHeroBrain& brain) const {
    // Also stores the item in the action's data for the walk. Here only the health threshold
    // counts; there is no test for danger or for carrying the star.
    if (!FocusItem(frame, action.QGoapActionData, brain.Fields.miniHPFocus)) return false;
    return Health(hero) < miniPercentToTakeMiniHP;
}

bool QEasyRegenTakeMiniHPNovice::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // The first call only starts the walk; both timers begin to run on the next one.
    if (!data.wasInit) return StartItemWalk(frame, hero, action, brain);
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck < FP::_0) {
        data.timeToCheck = Recheck(frame, brain);
        if (ItemWalkEnds(frame, hero, action, brain)) {
            Finish(action);
            return true;
        }
    }
    data.currentTime -= frame.DeltaTime();
    // Running out of time ends the walk just as losing the item does, as done.
    if (data.currentTime < FP::_0) Finish(action);
    return true;
}

// ---- Home, gold and up ----

QRegenBaseHome::QRegenBaseHome() {
    AddEffect(QWorldState::RECOVERY_HP, true);
    ActionType = GoapActionType::NONE;
}

bool QRegenBaseHome::CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity&, QHeroBrain&) const {
    // A carrier may not enter its base, so walking home would not help it.
    return !hero.HeroScore.isHoldingSuper;
}

bool QRegenBaseHome::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    const Hero* enemy = Living(frame, brain.Fields.enemyFocus);
    // The home walk needs a living focused enemy, both to start and at each later check.
    if (!enemy) return false;
    if (SelfDeciding(hero)) ShootOnTheWay(frame, hero, *enemy, brain);
    QGoapActionData& data = action.QGoapActionData;
    data.currentTime = kHomeWalk;
    data.timeToCheck = Recheck(frame, brain);
    data.wasInit = true;
    SetDestination(frame, hero, hero.Fields.posSpawm);
    return true;
}

// Runs in two modes that share timeToCheck. Normally it paces the checks; after a shot by a weapon
// that moves the bot, it holds the wait that UseWeaponMoveToBaseHome set, and currentTime stands
// still meanwhile.
bool QRegenBaseHome::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.timeToCheck -= frame.DeltaTime();
    if (data.wasFire) {
        if (data.timeToCheck > FP::_0) return true;
        // The wait after the shot is over, so the walk resumes toward the point it was meant for.
        // The timer is now at or below zero, so the next frame runs a check at once.
        SetDestination(frame, hero, data.cachedPosition);
        data.wasFire = false;
        return true;
    }
    if (data.timeToCheck <= FP::_0) {
        // Must come before the check: a shot fired inside it writes its own wait of 1 into
        // timeToCheck, which setting the interval afterwards would overwrite.
        data.timeToCheck = Recheck(frame, brain);
        if (!CheckIntervalAction(frame, hero, action, brain)) return false;
        if (data.wasDone) return true;
    }
    data.currentTime -= frame.DeltaTime();
    if (data.currentTime < FP::_0) Finish(action);
    return true;
}

bool QRegenBaseHome::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Hero* enemy = Living(frame, brain.Fields.enemyFocus);
    if (!enemy) return false;
    // A bot that picked up the super star on its way home is a carrier now:
    // the carrier's walk keeps it near home, this one would stand at the
    // edge of the base it may not enter until its time ran out.
    if (hero.HeroScore.isHoldingSuper) {
        SetNextGoal(frame, brain, QGoal::THINKING);
        return false;
    }
    ShootOnTheWay(frame, hero, *enemy, brain);
    const bool atHome = brain.BotWorldState.IsInAllyBasezone;
    // At 0.8 health, outside the base and with one enemy in sight, the bot goes back to thinking.
    // Inside the base it stays until kRecovered. This comes before the recovered test, so a
    // healthy bot with enemies about also leaves this way.
    if (SelfDeciding(hero) && Health(hero) >= kLeaveHomeHealth && !atHome &&
        (brain.TeamBotCommuncation.actionType != TeamActionType::NONE || EnemiesInSight(brain) >= 1)) {
        SetNextGoal(frame, brain, QGoal::THINKING);
        return false;
    }
    if (Health(hero) >= kRecovered) {
        Finish(action);
        return true;
    }
    FPVector2 star;
    // ItemGone fills in the star's position, so it has to come before the test that uses it.
    if (!ItemGone(frame, brain.Fields.starFocus, star) && CheckItemBehindMeAndEnemy(frame, hero, *enemy, star)) {
        UpdateDestination(frame, hero, action, brain, star);
        return true;
    }
    const FP turn = RandomAngle(frame, 20, 0, true);
    const FPVector2 toSpawn = hero.Fields.posSpawm - hero.Transform2D.Position;
    // Turns the direction but keeps the full distance, so the bot does not walk the same line each
    // time. With the spawn 10 units away, a turn of 20 degrees misses it by about 3.5 units; the
    // miss shrinks as the bot gets nearer and re-aims.
    const FPVector2 d = FPVector2::Rotate(toSpawn.Normalized(), turn);
    UpdateDestination(frame, hero, action, brain, hero.Transform2D.Position + d * toSpawn.Magnitude());
    // Replaces the point set just above: inside the base the bot wanders between random base
    // points while it heals.
    if (atHome) {
        UpdateDestination(frame, hero, action, brain, GetRandomMyBasePostion(frame, hero));
    } else if (toSpawn.SqrMagnitude() <= Sqr(kAtSpawn)) {
        // At its spawn but in no base: a map without bases heals no faster
        // there, and the walk above would stand on the spot until recovered.
        // The bot moves about its spawn as it would about its base.
        UpdateDestination(frame, hero, action, brain, AboutSpawn(frame, hero));
    }
    return true;
}

void QRegenBaseHome::UpdateDestination(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                                       FPVector2 point) const {
    // The result is not needed, since the walk is ordered whether or not a shot was fired.
    // cachedPosition is written in both cases, so it matches the latest destination.
    UseWeaponMoveToBaseHome(frame, hero, action, brain, point);
    action.QGoapActionData.cachedPosition = point;
    SetDestination(frame, hero, point);
}

bool QRegenBaseHome::UseWeaponMoveToBaseHome(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                                             FPVector2 point) const {
    // Only a bot that decides for itself, with a loaded weapon that moves it and at least one
    // enemy in sight, spends a shot on getting away.
    if (!SelfDeciding(hero) || !CanShoot(hero.Weapon) || !brain.Fields.IsMoveWeapon || EnemiesInSight(brain) < 1) {
        return false;
    }
    const FPVector2 d = (point - hero.Transform2D.Position).Normalized();
    HitBuffer hits;
    // Probes the full weapon range, not just the way to the point. With range 6 and the point 3
    // units off, an obstacle at 5 units still rules the shot out.
    if (SceneOf(frame).Raycast(hero.Transform2D.Position, d, brain.Fields.WPRange,
                               frame.Global().gameController.layerObstacle, hits) > 0) {
        return false;
    }
    QGoapActionData& data = action.QGoapActionData;
    data.cachedPosition = point;
    // This flag and the wait below put Perform into its waiting mode; cachedPosition is where it
    // then sends the bot.
    data.wasFire = true;
    data.timeToCheck = FP::_1;
    PrepareFire(frame, hero);
    BotFireBullet(frame, hero, hero.Transform2D.Position + d * brain.Fields.WPRange);
    return true;
}

// ---- Home, novices ----

QRegenBaseHomeNovice::QRegenBaseHomeNovice() {
    AddEffect(QWorldState::RECOVERY_HP, true);
    ActionType = GoapActionType::NONE;
}

bool QRegenBaseHomeNovice::CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity&, QHeroBrain&) const {
    return !hero.HeroScore.isHoldingSuper;
}

// Sets no destination itself. It only queues a skill button or a shot in the action's data, and
// later calls of Perform carry it out.
void QRegenBaseHomeNovice::MoveToBase(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    // Within two units of the spawn, or with its own team winning nearby, the bot just walks.
    if (SqrDistance(hero, hero.Fields.posSpawm) < Sqr(kNearHome) || IsMyTeamWinningCloseSight(frame, hero, brain)) {
        return;
    }
    QGoapActionData& data = action.QGoapActionData;
    data.currentSkillIndex = brain.BotWorldState.nextSkillMove;
    // An index of -1 means no movement skill is ready. With an enemy in close sight the skill is
    // preferred, and the weapon is left alone.
    if (data.currentSkillIndex != -1 && PlayerInCloseSight(brain, true) > 0) {
        data.timeToCheck = kNoviceRecheck;
        return;
    }
    // The shot is only prepared here; the bullet leaves in Perform once the wait is over.
    if (CanShoot(hero.Weapon) && brain.Fields.IsMoveWeapon) {
        data.wasFire = true;
        data.timeToCheck = kNoviceRecheck;
        PrepareFire(frame, hero);
    }
}

// Works as a small state machine: set-up first, then a pending shot, then a queued button, and
// only then the ordinary walk with its checks. Each stage returns, so one call handles one stage.
bool QRegenBaseHomeNovice::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (!data.wasInit) {
        // No button is queued until MoveToBase picks one; a fresh entity's 0
        // would cast the first button.
        data.currentSkillIndex = -1;
        MoveToBase(frame, hero, action, brain);
        data.currentTime = kNoviceHomeWalk;
        // Overrides the wait that MoveToBase wrote: on the first call a queued button waits 1
        // instead of 0.2, and a prepared shot only 0.02.
        data.timeToCheck = kNoviceFirstWait;
        if (data.wasFire) {
            PrepareFire(frame, hero);
            data.timeToCheck = kNoviceShotWait;
        }
        data.wasInit = true;
        SetDestination(frame, hero, hero.Fields.posSpawm);
        return true;
    }
    if (data.wasFire) {
        data.timeToCheck -= frame.DeltaTime();
        if (data.timeToCheck > FP::_0) return true;
        // Cleared before firing, so the shot goes out once. It is aimed toward the spawn, away
        // from where the bot stands, at full weapon range.
        data.wasFire = false;
        BotFireBullet(frame, hero, TowardSpawn(hero, brain.Fields.WPRange));
        SetDestination(frame, hero, hero.Fields.posSpawm);
        return true;
    }
    if (data.currentSkillIndex >= 0) {
        data.timeToCheck -= frame.DeltaTime();
        if (data.timeToCheck > FP::_0) return true;
        const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
        // Without skill data the reach is 0, so the target is the bot's own position: nothing is
        // cast, and the action still finishes. With a reach of 5 and the spawn 12 units away, the
        // target lies 5 units along the way.
        const FP reach = skill ? skill->BotSkillInfo.RangeMove : FP::_0;
        const FPVector2 target = TowardSpawn(hero, reach);
        if (skill) BotActiveSkill(frame, hero, hero.SkillButtonController, data.currentSkillIndex, target);
        data.currentSkillIndex = -1;
        SetDestination(frame, hero, target);
        Finish(action);
        return true;
    }
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck > FP::_0) {
        // The walk's time runs here and at the end of a check, but not while a shot or a button is
        // waiting.
        data.currentTime -= frame.DeltaTime();
        if (data.currentTime < FP::_0) Finish(action);
        return true;
    }
    // Set before MoveToBase is called further down, which may write a wait of its own.
    data.timeToCheck = kNoviceRecheck;
    // Comes first and returns, so inside the base it is the walk's time that ends the action.
    if (brain.BotWorldState.IsInAllyBasezone) {
        SetDestination(frame, hero, GetRandomMyBasePostion(frame, hero));
        return true;
    }
    if (Health(hero) >= kRecovered) {
        Finish(action);
        return true;
    }
    // Needed from here on for the star test; a bot that has recovered has already finished without
    // it.
    const Hero* enemy = Living(frame, brain.Fields.enemyFocus);
    if (!enemy) return false;
    FPVector2 star;
    if (!ItemGone(frame, brain.Fields.starFocus, star) && CheckItemBehindMeAndEnemy(frame, hero, *enemy, star)) {
        SetDestination(frame, hero, star);
        return true;
    }
    // Each check gives the bot another chance to use a skill or its weapon on the way, since
    // either may have become ready since the last one.
    MoveToBase(frame, hero, action, brain);
    if (data.wasFire) {
        PrepareFire(frame, hero);
        return true;
    }
    data.currentTime -= frame.DeltaTime();
    if (data.currentTime < FP::_0) Finish(action);
    return true;
}

}  // namespace Lockstep
