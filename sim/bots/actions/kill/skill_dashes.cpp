/*
 * Plans, casts and waits out a bot's dash at an enemy. A planning check stores its choices in the
 * action's QGoapActionData, InitPerform looks the target up again and casts, and Perform counts
 * down until the hero's special move ends or time runs out. InitPerform relies on what the check
 * stored, so the check has to run first. The field timeToCheck holds a dash length for the first
 * two dashes, but a remaining time for the platinum uppercut. The platinum dash adds a landing
 * step that may cast an area skill and call the team.
 */
#include "sim/bots/actions/kill/skill_dashes.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// Upper bound on the wait; a dash whose special move ends sooner finishes sooner.
constexpr FP kDashWait = FP::_2;

FP Dist(const Hero& a, const Hero& b) { return FPVector2::Distance(a.Transform2D.Position, b.Transform2D.Position); }

// Strictly above zero: a target left with exactly 0 health counts as killed by the burst.
bool SurvivesBurst(Frame& frame, const Hero& hero, const Hero& target) {
    return GetHPLeftEnemyWhenAddDamage(GetTotalDamageCanDeal(frame, hero), target) > FP::_0;
}

}  // namespace

// ---- Shared ----

bool QUseSkillMoveAction::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.currentTime -= frame.DeltaTime();
    // Both conditions must hold to keep waiting. If the cast started no special move, the action
    // ends on its first Perform, so a done result does not prove that the hero moved.
    if (data.currentTime > FP::_0 && hero.HeroStats.IsSpecialMove) return true;
    return FinishAction(brain, action, true);
}

bool QUseSkillMoveAction::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    if (!isDone) brain.Fields.tempFocusEnemy = EntityRefHero{};
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

// The focus and button are written before the checks, so they change even when the plan is
// refused; timeToCheck is written on success alone. A true result means the target was alive in
// this call, which lets the callers dereference Living() straight afterwards without a null test.
bool QUseSkillMoveAction::PlanDash(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    QGoapActionData& data = action.QGoapActionData;
    data.enemyFocus = GetEnemyFocus(hero, brain);
    data.currentSkillIndex = brain.BotWorldState.nextSkillMove;
    Hero* target = Living(frame, data.enemyFocus);
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    if (!target || !skill || hero.HeroScore.isHoldingSuper || !IsAgentCanAttackOtherPlayers(frame, hero, *target)) {
        return false;
    }
    // While a living enemy holds the super star, that holder is the one permitted target. With no
    // holder, or a teammate holding, the focus stands.
    const Hero* holder = LivingHero(frame, frame.Global().gameController.HeroHolding);
    if (holder && !SameTeam(*holder, hero) && holder != target) return false;
    data.timeToCheck = skill->BotSkillInfo.RangeMove;
    return true;
}

// With a length of 5, a position skill is cast right at a target 3 away, but 5 units along the
// line to one 7 away. Other range types get the full length even when the target is nearer, so the
// cast point can lie beyond it.
void QUseSkillMoveAction::Dash(Frame& frame, Hero& hero, const Hero& target, int32_t button, FP length) {
    const SkillData* skill = ButtonSkill(frame, hero, button);
    const FPVector2 at = target.Transform2D.Position;
    const bool reaches = skill && skill->rangeType == RangeType::POSITION && length >= Dist(hero, target);
    Cast(frame, hero, button,
         reaches ? at : hero.Transform2D.Position + Toward(hero.Transform2D.Position, at) * length);
}

// ---- Into weapon range ----

bool QUseSkillMoveAttk::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                    QHeroBrain& brain) const {
    if (!PlanDash(frame, hero, action, brain)) return false;
    const Hero& target = *Living(frame, action.QGoapActionData.enemyFocus);
    // An assassin does not jump at a tank that its full damage would leave standing.
    if (IsRole(hero, HeroRole::ASSASIN) && IsRole(target, HeroRole::TANKER) && SurvivesBurst(frame, hero, target)) {
        return false;
    }
    const FP length = action.QGoapActionData.timeToCheck;
    const FP d = Dist(hero, target);
    // The dash must end about where the target is: a length of 5 accepts distances from 4 to 6. A
    // target already within weapon range needs no dash, so a WPRange of 4.5 narrows that to above
    // 4.5 and up to 6. Self-deciding bots must also be winning the close fight.
    return (!SelfDeciding(hero) || IsMyTeamWinningCloseSight(frame, hero, brain)) && d > brain.Fields.WPRange &&
           FPMath::Abs(d - length) <= FP::_1;
}

bool QUseSkillMoveAttk::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // The target may have died or left between planning and this tick, so it is resolved again.
    Hero* target = Living(frame, data.enemyFocus);
    if (!target) return FinishAction(brain, action, false);
    // A negative index means there is no speed buff to press. At half health or less the buff goes
    // first, ahead of the dash.
    const int32_t speed = GetSkillBuffSpeed(frame, hero);
    if (speed >= 0 && HpShare(hero) <= FP::_0_50) Cast(frame, hero, speed, target->Transform2D.Position);
    Dash(frame, hero, *target, data.currentSkillIndex, data.timeToCheck);
    data.wasInit = true;
    data.currentTime = kDashWait;
    return true;
}

// ---- Into skill range ----

bool QUseSkillMoveSkill::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                     QHeroBrain& brain) const {
    if (!PlanDash(frame, hero, action, brain)) return false;
    const Hero& target = *Living(frame, action.QGoapActionData.enemyFocus);
    // A target close to its own spawn is left alone unless it carries the super star. Squared
    // distances are compared, which avoids a square root.
    if (!target.HeroScore.isHoldingSuper &&
        SqrDistance(target, target.Fields.posSpawm) <= Sqr(Constant::RADIUS_DEFENDSIVE)) {
        return false;
    }
    const int32_t attack = GetAvaiableSkill(frame, hero);
    const SkillData* skill = ButtonSkill(frame, hero, attack);
    // The follow-up must be a different button from the dash itself, since one press cannot serve
    // as both, and it may not be an uppercut.
    if (!skill || attack == action.QGoapActionData.currentSkillIndex || skill->skillType == SkillType::UPPER_CUT) {
        return false;
    }
    // Closing in pays off only for area skills and for those that hurt more at short range.
    if (skill->rangeType != RangeType::RANGE_AREA && !skill->BotSkillInfo.Bot_IsHigherDamageWhenCloser) return false;
    if (GetHPLeftEnemyWhenAddDamage(GetTotalDamageCanDeal(frame, hero), target) >= FP::_0) return true;
    // What separates the bot from the target after the dash, whether it falls short or overshoots:
    // a length of 5 gives a gap of 3 for a target at 8 and also for one at 2. The attack skill's
    // Range must cover it.
    const FP gap = FPMath::Abs(Dist(hero, target) - action.QGoapActionData.timeToCheck);
    return PlayerInCloseSight(brain, false) >= 2 && IsMyTeamWinningCloseSight(frame, hero, brain) &&
           gap <= skill->Range;
}

bool QUseSkillMoveSkill::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* target = Living(frame, data.enemyFocus);
    if (!target) return FinishAction(brain, action, false);
    const FPVector2 from = hero.Transform2D.Position;
    // Casts at full length whatever the skill's range type, unlike Dash, which can stop at the
    // target.
    Cast(frame, hero, data.currentSkillIndex, from + Toward(from, target->Transform2D.Position) * data.timeToCheck);
    data.wasInit = true;
    data.currentTime = kDashWait;
    return true;
}

// ---- Platinum approach ----

bool QUseSkillMoveAttkPlatinum::CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity& action,
                                                            QHeroBrain& brain) const {
    // Only the button is settled here; a negative index means none. The target, the skill data and
    // the reach are left for InitPerform to test.
    action.QGoapActionData.currentSkillIndex = brain.BotWorldState.nextSkillMove;
    return action.QGoapActionData.currentSkillIndex >= 0;
}

bool QUseSkillMoveAttkPlatinum::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // Cleared before the lookup, so a leftover temporary focus cannot decide whom this dash goes
    // for.
    brain.Fields.tempFocusEnemy = EntityRefHero{};
    const EntityRefHero ref = GetEnemyFocus(hero, brain);
    Hero* target = Living(frame, ref);
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    if (!target || !skill) return FinishAction(brain, action, false);
    data.wasInit = true;
    data.currentTime = kDashWait;
    data.enemyFocus = ref;
    const FP length = skill->BotSkillInfo.RangeMove;
    // The farthest target worth a dash is one the impact still touches at its end: radius 2 and
    // length 5 accept a distance of 7 and fail at 7.5.
    if (Dist(hero, *target) > skill->GetImpactRadius() + length) return FinishAction(brain, action, false);
    DoCallAllTeamAttackTogether(frame, hero, *target, brain, false);
    Dash(frame, hero, *target, data.currentSkillIndex, length);
    // An uppercut is timed by its own fixed duration in timeToCheck. Perform does not read
    // currentTime on that branch, so it is zeroed.
    if (skill->skillType == SkillType::UPPER_CUT) {
        data.timeToCheck = skill->BotSkillInfo.timeFixedUseSkill;
        data.currentTime = FP::_0;
    }
    return true;
}

// Runs one of two timers, chosen by skill type, and falls through to the landing once the timer or
// the special move ends. The skill is looked up each tick, and a missing one is timed like an
// ordinary dash.
bool QUseSkillMoveAttkPlatinum::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    if (skill && skill->skillType == SkillType::UPPER_CUT) {
        data.timeToCheck -= frame.DeltaTime();
        if (data.timeToCheck > FP::_0 && hero.HeroStats.IsSpecialMove) {
            // The uppercut is steered toward its target while it lasts.
            Hero* target = Living(frame, data.enemyFocus);
            // Losing the target in mid-air does not end the move if another player is found. The
            // stored enemyFocus stays as it was, so the search repeats on later ticks.
            if (!target) return FindNearestPlayer(frame, hero, brain, true) ? true : FinishAction(brain, action, true);
            const FPVector2 from = hero.Transform2D.Position;
            // Set again each tick from both current positions, so the path bends with a moving
            // target.
            SetDestination(frame, hero, from + Toward(from, target->Transform2D.Position));
            return true;
        }
    } else {
        data.currentTime -= frame.DeltaTime();
        if (data.currentTime > FP::_0 && hero.HeroStats.IsSpecialMove) return true;
    }
    // The landing uses the focus of this moment, which may differ from the enemy the dash was
    // aimed at.
    Hero* enemy = Living(frame, GetEnemyFocus(hero, brain));
    if (!enemy) return FinishAction(brain, action, true);
    return OnDoneUseSkillMove(frame, hero, *enemy, brain, action);
}

// Ends the action as done whether or not the area skill is cast. The attack permission guards the
// cast alone; the team call depends only on the enemy's health.
bool QUseSkillMoveAttkPlatinum::OnDoneUseSkillMove(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain,
                                                   QGoapActionEntity& action) const {
    if (IsAgentCanAttackOtherPlayers(frame, hero, enemy)) {
        const int32_t area = GetAvaiableAttackSkillByRangeType(frame, hero, RangeType::RANGE_AREA);
        if (const SkillData* skill = ButtonSkill(frame, hero, area)) {
            const FP radius = skill->GetImpactRadius();
            const FPVector2 at = enemy.Transform2D.Position;
            // A lone enemy at 30% health is not worth the skill; two enemies inside the radius
            // are, and so is a single one at 50% or more.
            const bool worth =
                CheckPlayerNearPosition(frame, hero, brain, at, radius, true, false) > 1 || HpShare(enemy) >= FP::_0_50;
            // The bot itself must also stand within the radius of the enemy: a radius of 3 allows
            // a squared distance up to 9.
            if (worth && SqrDistance(hero, enemy) <= Sqr(radius)) Cast(frame, hero, area, at);
        }
    }
    if (HpShare(enemy) >= FP::_0_50) DoCallAllTeamAttackTogether(frame, hero, enemy, brain, true);
    return FinishAction(brain, action, true);
}

// Goes straight to QGoapActionGold, because the parent's version would clear the focus on failure
// alone.
bool QUseSkillMoveAttkPlatinum::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    brain.Fields.tempFocusEnemy = EntityRefHero{};
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

}  // namespace Lockstep
