/*
 * Moves a bot toward its focus and decides when the approach is over, with separate tactics for
 * assassins, marksmen, charging marksmen and tankers. InitPerform sets the time budget and may
 * cast or walk at once, CheckIntervalAction then picks a new destination or finishes the action,
 * and CheckEndAction tests separately whether the focus can be hit. Each of these steps looks the
 * focus up again through FocusOf, so a focus that is gone stops the approach instead of leaving a
 * stale pointer. The steps share state through the brain (WPRange, IsProjectileAttack,
 * tempFocusEnemy, the sensor's enemy records) and through timeToCheck in the action's data, which
 * later writes in the same step override.
 */
#include "sim/bots/actions/kill/go_to_target.h"

#include "sim/bots/actions/dodges/weapon_dodges.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// Raw values carry 16 fractional bits: 655 / 65536 is about 0.01 and 1311 / 65536 about 0.02.
constexpr FP kFirstCheckSoon = FP::FromRaw(655);       // 0.01 s
constexpr FP kFirstCheckMarksman = FP::FromRaw(1311);  // 0.02 s
constexpr FP kDodgeRecheck = FP::_0_50;
constexpr FP kSpeedUpClose = FP::_2;
// Measured from the obstacle's centre, not from its edge.
constexpr FP kBehindObstacle = FP::FromText("1.1");

int Level(const Hero& hero) { return static_cast<int>(hero.Fields.botLevel); }
// Scans the sensor's records for this enemy. An enemy without a record counts as not blocked, so
// callers treat its line as clear.
bool RecordBlocked(const QHeroBrain& brain, const Hero& enemy) {
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy.EntityRef());
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == ref) return record.WasBlockByObstacle;
    }
    return false;
}

// In weapon range with a line the weapon can shoot along.
bool InRangeAndClear(const QHeroBrain& brain, const Hero& hero, const Hero& focus) {
    // Compares squares to spare a root. The bound is exclusive: with WPRange 5, a focus at exactly
    // 5 is still out of range, one at 4.9 is in.
    if (SqrDistance(hero, focus) >= Sqr(brain.Fields.WPRange)) return false;
    return brain.Fields.IsProjectileAttack || !RecordBlocked(brain, focus);
}

// The point on the far side of the obstacle as seen from the focus. With the focus at (0, 0) and
// the obstacle at (3, 0), the direction is (1, 0) and the result is (4.1, 0).
FPVector2 Behind(const EnvirObject& obstacle, const Hero& focus) {
    const FPVector2 at = obstacle.Transform2D.Position;
    return at + (at - focus.Transform2D.Position).Normalized() * kBehindObstacle;
}

}  // namespace

QGoToTargetBase::QGoToTargetBase() {
    AddEffect(QWorldState::ENEMY_IN_RANGE, true);
    ActionType = GoapActionType::GOTOTARGETWEAPON;
}

// A done finish leaves tempFocusEnemy alone, so a target chosen by
// QGoToTargetAttAssa::CheckEndAction is not lost here. The steps return this result directly,
// which makes a missing focus both end the action and clear the reference.
bool QGoToTargetBase::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    if (!isDone) brain.Fields.tempFocusEnemy = EntityRefHero{};
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

bool QGoToTargetBase::CheckProceduralPrecondionSelfDecideGoalAgent(Frame&, Hero& hero, QGoapActionEntity&,
                                                                   QHeroBrain&) const {
    const Weapon& weapon = hero.Weapon;
    // A weapon that cannot shoot right now still passes once its charge time is above zero or its
    // fire is prepared, so a shot already under way does not rule the approach out.
    return CanShoot(weapon) || weapon.timeChargeCurrent > FP::_0 || weapon.IsPrepareFire;
}

bool QGoToTargetBase::CheckProceduralPrecondionNormalAgent(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                           QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return false;
    // Later steps do not read this copy; they resolve the focus anew through FocusOf, which is not
    // handed the action.
    action.QGoapActionData.enemyFocus = RefCast<EntityRefHero>(focus->EntityRef());
    return true;
}

FPVector2 QGoToTargetBase::UpdateMoveWhenTargetNotInRange(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                          QGoapActionEntity& action, FPVector2 destination) const {
    // Only self-deciding bots sidestep here; for others the destination is used as given. The same
    // holds when no skill is marked or no dodge point is found.
    if (SelfDeciding(hero)) {
        if (const Skill* skill = frame.GetSkill(brain.GunSkillDodgeInfo.skillToDodge)) {
            FPVector2 point;
            const Hero* caster = frame.GetHero(skill->Fields.HeroRef);
            if (QWeaponDodgeActionPlat::GetPosToDodgeGunSkill(frame, caster, hero, skill, brain, point)) {
                // Set before the move so the dodge is looked at again after half a second. A
                // caller that wants another interval must write timeToCheck after this call.
                action.QGoapActionData.timeToCheck = kDodgeRecheck;
                Hero* focus = FocusOf(frame, hero, brain);
                if (!brain.BotWorldState.ShouldAgentAttkCloseSight || !focus) {
                    SetDestination(frame, hero, point);
                    return point;
                }
                // Keeps the attack distance while it dodges.
                const FPVector2 at = focus->Transform2D.Position;
                // Projects the dodge point onto the circle of weapon range around the focus. With
                // the focus at (0, 0), a dodge point of (3, 4) and WPRange 10, the direction is
                // (0.6, 0.8) and the bot goes to (6, 8).
                destination = at + (point - at).Normalized() * brain.Fields.WPRange;
            }
        }
    }
    SetDestination(frame, hero, destination);
    return destination;
}

bool QGoToTargetBase::CheckRaycastToTarget(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy, FP range,
                                           SkillType skillType) {
    // The result means blocked, the reverse of the free function's, hence the negation. The
    // Lockstep qualifier is required: inside the class the plain name finds this member and hides
    // the free function. Range and skillType matter only to the ray; at or below the level bound
    // the sensor's record decides.
    if (Level(hero) > static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL)) {
        return !Lockstep::CheckRaycastToTarget(frame, hero, enemy.Transform2D.Position, true, range, skillType);
    }
    return RecordBlocked(brain, enemy);
}

FPVector2 QGoToTargetBase::BlockedPosition(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    // Without brain logic the bot falls back to walking straight at the enemy.
    return logic ? logic->GetBackwardAttackPositionWhenWasBlock(frame, hero, enemy, brain) : enemy.Transform2D.Position;
}

// ---- Assassin ----

bool QGoToTargetAttAssa::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    // A tiny first interval brings the first CheckIntervalAction soon after the start, since this
    // step sets no destination itself.
    data.timeToCheck = kFirstCheckSoon;
    if (hero.Fields.HeroType == static_cast<uint8_t>(HeroType::DON_TORO_4b)) PrepareFire(frame, hero);
    const int32_t speed = GetSkillBuffSpeed(frame, hero);
    const FP d = FPVector2::Distance(hero.Transform2D.Position, focus->Transform2D.Position);
    // A self-deciding assassin holds its speed skill until the focus is within 2 units, and
    // CheckIntervalAction repeats that test on the way. The others cast it at the start from any
    // distance. A negative index means there is no skill to cast.
    if (SelfDeciding(hero)) {
        if (d < kSpeedUpClose && speed >= 0) Cast(frame, hero, speed, focus->Transform2D.Position);
        return true;
    }
    if (speed >= 0) Cast(frame, hero, speed, focus->Transform2D.Position);
    if (!brain.Fields.IsAttackInRangeOnly) return true;
    // A bot that may only attack in range never walks: the approach ends at once, done or failed.
    // With WPRange 4, a focus at 4 ends it done, while one at 4.5 fails it and clears the
    // temporary focus.
    return FinishAction(brain, action, d <= brain.Fields.WPRange);
}

bool QGoToTargetAttAssa::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                             QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    const FPVector2 at = focus->Transform2D.Position;
    const FP d = FPVector2::Distance(hero.Transform2D.Position, at);
    const int32_t speed = GetSkillBuffSpeed(frame, hero);
    if (d < kSpeedUpClose && speed >= 0) Cast(frame, hero, speed, at);
    const FP range = brain.Fields.WPRange;
    // The second test stops the walk at half a unit even for a very short weapon: with range 0.3
    // and the focus at 0.4, the code goes on to the line-of-fire check instead of pressing closer.
    if (d >= range && d > FP::_0_50) {
        if (brain.Fields.IsMoveWeapon) {
            const FPVector2 went = UpdateMoveWhenTargetNotInRange(frame, hero, brain, action, at);
            const WeaponData* weapon = WeaponDataOf(frame, hero.Weapon);
            // Waits until at least half of the triggers are back, for example 3 of 6, before
            // spending one on movement. The shot aims at the point the bot was actually sent to,
            // so during a dodge the dash follows the dodge and not the focus.
            if (weapon && GetCurrentTrigger(hero.Weapon) >= weapon->TotalTrigger / 2) {
                PrepareFire(frame, hero);
                BotFireBullet(frame, hero, went);
                // Must follow UpdateMoveWhenTargetNotInRange, whose dodge branch writes its own
                // half second into the same field.
                action.QGoapActionData.timeToCheck = weapon->TriggerTime;
            }
        } else {
            UpdateMoveWhenTargetNotInRange(
                frame, hero, brain, action,
                ApproachPoint(hero, *focus, BackwardAttackPoint(frame, hero, *focus, brain, FP::_0, range)));
        }
        return true;
    }
    // The ray is only as long as the distance to the focus, so whatever stands behind the focus
    // does not matter. Projectile weapons skip the test.
    if (!brain.Fields.IsProjectileAttack &&
        CheckRaycastToTarget(frame, brain, hero, *focus, d, SkillType::WEAPON_SKILL)) {
        SetDestination(frame, hero, BlockedPosition(frame, hero, *focus, brain));
        return true;
    }
    return FinishAction(brain, action, true);
}

// The same rule as InRangeAndClear, but it takes the squared distance so that CheckEndAction can
// compute it once and reuse it for the lunge.
bool QGoToTargetAttAssa::CheckCanAttack(QHeroBrain& brain, Hero& enemy, FP sqrDistance) const {
    if (sqrDistance >= Sqr(brain.Fields.WPRange)) return false;
    return brain.Fields.IsProjectileAttack || !RecordBlocked(brain, enemy);
}

bool QGoToTargetAttAssa::CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity&, QHeroBrain& brain) const {
    // More than a query: this check can change the temporary focus and can fire the weapon, so
    // calling it an extra time has side effects.
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return false;
    const FP s = SqrDistance(hero, *focus);
    if (CheckCanAttack(brain, *focus, s)) return true;
    if (SelfDeciding(hero)) {
        Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
        // The current focus was already ruled out above, so a nearer enemy is taken only when it
        // can be hit right now.
        if (nearest && CheckCanAttack(brain, *nearest, SqrDistance(hero, *nearest))) {
            brain.Fields.tempFocusEnemy = RefCast<EntityRefHero>(nearest->EntityRef());
            return true;
        }
    }
    // A moving weapon lunges at a focus within one more unit than it reaches:
    // the dash carries the bot the rest of the way.
    if (brain.Fields.IsMoveWeapon && s <= Sqr(brain.Fields.WPRange + FP::_1)) {
        PrepareFire(frame, hero);
        BotFireBullet(frame, hero, focus->Transform2D.Position);
    }
    // A lunge does not end the approach by itself; a later check has to find the focus in range.
    // With WPRange 4, a focus at 4.7 gives 22.09 against a bound of 25, so the bot fires and still
    // returns false.
    return false;
}

// ---- Marksman ----

bool QGoToTargetAttMark::CheckProceduralPrecondionSelfDecideGoalAgent(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                                      QHeroBrain& brain) const {
    // The index is checked against both ends before it is used to read a button, so a negative or
    // too large plan counts as no plan.
    const int16_t planned = brain.Fields.nextSkillIndex;
    if (planned >= 0 && planned < SkillButtonController::SkillsSize && hero.HeroStats.IsCanUseSkill) {
        return !CanUseSkill(frame, hero.SkillButtonController.Skills(planned));
    }
    // With no usable plan the approach is allowed whatever the weapon's state; the base class's
    // weapon test is replaced, not added to.
    return true;
}

bool QGoToTargetAttMark::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    // Only the timers are set up here. The first destination comes from CheckIntervalAction.
    if (!FocusOf(frame, hero, brain)) return FinishAction(brain, action, false);
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    data.timeToCheck = kFirstCheckMarksman;
    return true;
}

// Sets a destination only when it returns true, so on false the caller is free to choose another
// way to approach.
bool QGoToTargetAttMark::FindPosToHide(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, FP attackRange) const {
    if (!brain.Fields.IsProjectileAttack) return false;
    const EnvirObject* obstacle = ObstacleToHide(frame, brain);
    if (!obstacle) return false;
    const FPVector2 spot = Behind(*obstacle, enemy);
    if (SqrDistance(enemy, spot) > Sqr(attackRange)) return false;
    // With numberSkillMove at 1 or more, a spot that enemies can hit is accepted; below that, a
    // single such enemy rules it out.
    if (brain.BotWorldState.numberSkillMove < 1 &&
        FindNumberEnemyCanNormalAttkToPosition(frame, hero, spot, brain) > 0) {
        return false;
    }
    SetDestination(frame, hero, spot);
    return true;
}

bool QGoToTargetAttMark::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                             QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    const FP d = FPVector2::Distance(hero.Transform2D.Position, focus->Transform2D.Position);
    const FP bonus = hero.Fields.HeroType == static_cast<uint8_t>(HeroType::RUSTBOLT_1c) ? FP::_1 : FP::_0;
    // Weapons without a projectile attack aim to stand half a unit inside their range. With
    // WPRange 6 the range is 5.5, so the walk stops below 5.5, or below 6.5 for the hero type with
    // a bonus of 1.
    const FP range = brain.Fields.WPRange - (brain.Fields.IsProjectileAttack ? FP::_0 : FP::_0_50);
    if (d - bonus >= range) {
        // A team-mate in the narrow cone ahead comes first: the bot takes the backward attack
        // point directly, without hiding or dodging. Otherwise it tries cover, and only then the
        // ordinary approach, which may turn into a dodge.
        if (GetTeamInForwardAndInAngleWithEnemy(frame, hero, *focus, brain, Constant::Cos20DegreeValue, true, FP::_0)) {
            SetDestination(frame, hero, BackwardAttackPoint(frame, hero, *focus, brain, FP::_0, range));
        } else if (!FindPosToHide(frame, hero, *focus, brain, range)) {
            UpdateMoveWhenTargetNotInRange(
                frame, hero, brain, action,
                ApproachPoint(hero, *focus, BackwardAttackPoint(frame, hero, *focus, brain, bonus / 2, range)));
        }
        return true;
    }
    if (!brain.Fields.IsProjectileAttack &&
        CheckRaycastToTarget(frame, brain, hero, *focus, range, SkillType::WEAPON_SKILL)) {
        SetDestination(frame, hero, BlockedPosition(frame, hero, *focus, brain));
        return true;
    }
    return FinishAction(brain, action, true);
}

bool QGoToTargetAttMark::CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity&, QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    // Tests the full WPRange, without the half unit CheckIntervalAction takes off. With WPRange 6
    // and a clear line, a focus at 5.8 passes here although the interval step would still walk
    // closer.
    return focus && InRangeAndClear(brain, hero, *focus);
}

// ---- Marksman with a charging weapon ----

bool QGoToTargetAttMarkCharge::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                           QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    data.timeToCheck = Recheck(frame, brain);
    // Fire is prepared at the start of the walk, not on arrival, so that the walking time is not
    // lost. Projectile weapons wait for the first interval step.
    if (!brain.Fields.IsProjectileAttack) PrepareFire(frame, hero);
    SetDestination(frame, hero, BackwardAttackPoint(frame, hero, *focus, brain, FP::_0));
    return true;
}

bool QGoToTargetAttMarkCharge::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    if (CanShoot(hero.Weapon)) PrepareFire(frame, hero);
    UpdateIntervalNormalMoveAgent(frame, hero, *focus, brain, action);
    return true;
}

bool QGoToTargetAttMarkCharge::IsCanIKillEnemyFocus(Frame& frame, Hero& hero, Hero& enemy, FP distance) const {
    // Damage depends on the distance, so the answer holds only for the current position. Exactly
    // zero health left does not count as a kill.
    const FP damage = GetWeaponDamageCanDealInDistance(frame, hero, hero.HeroStats.Damage, distance);
    return GetHPLeftEnemyWhenAddDamage(damage, enemy) < FP::_0;
}

// Leaves the weapon and the destination untouched when there is no obstacle. Unlike FindPosToHide
// it does not check whether the spot is in range or covered by enemies.
bool QGoToTargetAttMarkCharge::MoveToBeHideObtacle(Frame& frame, Hero& hero, Hero& focus, QHeroBrain& brain) const {
    const EnvirObject* obstacle = ObstacleToHide(frame, brain);
    if (!obstacle) return false;
    if (CanShoot(hero.Weapon)) PrepareFire(frame, hero);
    SetDestination(frame, hero, Behind(*obstacle, focus));
    return true;
}

bool QGoToTargetAttMarkCharge::MoveToDodgeGunSkill(Frame& frame, Hero& hero, QHeroBrain& brain, const Skill& skill,
                                                   QGoapActionEntity& action) const {
    FPVector2 point;
    const Hero* caster = frame.GetHero(skill.Fields.HeroRef);
    // On failure neither the interval nor the destination has changed, so the caller can go on to
    // its next option.
    if (!QWeaponDodgeActionPlat::GetPosToDodgeGunSkill(frame, caster, hero, &skill, brain, point)) return false;
    action.QGoapActionData.timeToCheck = kDodgeRecheck;
    SetDestination(frame, hero, point);
    return true;
}

bool QGoToTargetAttMarkCharge::UpdateIntervalNormalMoveAgent(Frame& frame, Hero& hero, Hero& focus, QHeroBrain& brain,
                                                             QGoapActionEntity& action) const {
    const WeaponData* weapon = WeaponDataOf(frame, hero.Weapon);
    const FP d = FPVector2::Distance(hero.Transform2D.Position, focus.Transform2D.Position);
    // Prefers the range in the weapon's own data and falls back to the brain's. The half unit
    // taken off keeps the bot from stopping at the very edge.
    const FP range = (weapon ? weapon->Range : brain.Fields.WPRange) - FP::_0_50;
    const bool canKill = IsCanIKillEnemyFocus(frame, hero, focus, d);
    const bool charged = hero.Weapon.isDoneCharge;
    // Returns true so that each branch can end with it in one statement: the approach goes on.
    const auto backward = [&] {
        SetDestination(frame, hero, BackwardAttackPoint(frame, hero, focus, brain, FP::_0, range));
        return true;
    };
    if (d > range) {
        if (Hero* ally = GetTeamInForwardAndInAngleWithEnemy(frame, hero, focus, brain, Constant::Cos20DegreeValue,
                                                             true, FP::_2)) {
            // A team-mate farther from the bot than the focus is does not stand between them, so
            // no sidestep is needed.
            if (SqrDistance(hero, *ally) > Sqr(d)) return backward();
            // Steps out from behind the team-mate standing in the line.
            const FPVector2 toAlly = (ally->Transform2D.Position - focus.Transform2D.Position).Normalized();
            const FPVector2 turned = FPVector2::Rotate(toAlly, RandomAngle(frame, 10, 5, true));
            // Places the bot on a circle one unit inside its range, turned away from the
            // team-mate's direction as seen from the focus. With range 7 it stands 6 units from
            // the focus.
            SetDestination(frame, hero, focus.Transform2D.Position + turned * (range - FP::_1));
            return true;
        }
        // A finished charge goes straight for the attack point. Only an uncharged bot spends time
        // on cover first and a dodge second.
        if (charged) return backward();
        if (MoveToBeHideObtacle(frame, hero, focus, brain)) return true;
        if (const Skill* skill = frame.GetSkill(brain.GunSkillDodgeInfo.skillToDodge)) {
            if (MoveToDodgeGunSkill(frame, hero, brain, *skill, action)) return true;
        }
        return backward();
    }
    const FP enemyReach =
        FPMath::Max(Constant::FP_2_5, GetWPRangeEnemy(brain, RefCast<EntityRefHero>(focus.EntityRef())));
    const bool blocked = CheckRaycastToTarget(frame, brain, hero, focus, range, SkillType::WEAPON_SKILL);
    // A clear line is required in every case. Uncharged, the bot settles for an early shot only if
    // it kills or the enemy is close enough to hit back. With range 7, an enemy reach of 4 and no
    // kill, it keeps charging at distance 5 and finishes at 3.8.
    if (!blocked && (charged || canKill || d <= enemyReach)) return FinishAction(brain, action, true);
    // Charged and still here means the line is blocked, since a clear one has finished above.
    if (charged) {
        SetDestination(frame, hero, BlockedPosition(frame, hero, focus, brain));
        return true;
    }
    // From here on the weapon is still charging, so the bot waits behind cover if it has any, or
    // else at the backward attack point.
    if (MoveToBeHideObtacle(frame, hero, focus, brain)) return true;
    return backward();
}

bool QGoToTargetAttMarkCharge::CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus || !InRangeAndClear(brain, hero, *focus)) return false;
    // Marks the action done directly, without going through FinishAction.
    action.QGoapActionData.wasDone = true;
    return true;
}

// ---- Tanker ----

bool QGoToTargetAttTanker::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                       QHeroBrain& brain) const {
    if (!QGoToTargetBase::CheckProceduralPrecondition(frame, hero, action, brain)) return false;
    const Hero* focus = FocusOf(frame, hero, brain);
    // A missing focus does not refuse the plan here; that is left to the base check and to
    // InitPerform. A focus at exactly WPRange is still accepted, matching the bound in
    // InitPerform.
    return !(brain.Fields.IsAttackInRangeOnly && focus && SqrDistance(hero, *focus) > Sqr(brain.Fields.WPRange));
}

bool QGoToTargetAttTanker::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_MEDIUM_ACTION;
    data.timeToCheck = kFirstCheckSoon;
    if (!brain.Fields.IsAttackInRangeOnly) {
        // Self-deciding tankers do not cast protection at the start; the others do so whatever the
        // distance.
        if (!SelfDeciding(hero)) Cast(frame, hero, GetSkillProtect(frame, hero), focus->Transform2D.Position);
        return true;
    }
    return FinishAction(brain, action, SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange));
}

bool QGoToTargetAttTanker::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    const FP range = brain.Fields.WPRange - FP::_0_50;
    const FP d = FPVector2::Distance(hero.Transform2D.Position, focus->Transform2D.Position);
    if (d > range) {
        if (SelfDeciding(hero)) {
            const int32_t cc = GetCrowdControlSkillCanUse(frame, hero, BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL);
            const SkillData* data = ButtonSkill(frame, hero, cc);
            // A focus already under an adverse effect is skipped, so the control skill is not
            // spent on top of another one.
            if (data && !HeroAttrRules::IsTakingAdverseEffect(*focus) &&
                SqrDistance(hero, *focus) <= Sqr(data->Range)) {
                brain.Fields.nextSkillIndex = static_cast<int16_t>(cc);
                SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
                // Finishes as failed although the bot has a target: the walk did not reach weapon
                // range, and the new goal takes over with the skill index stored just before. This
                // also clears the temporary focus.
                return FinishAction(brain, action, false);
            }
        }
        UpdateMoveWhenTargetNotInRange(
            frame, hero, brain, action,
            ApproachPoint(hero, *focus, BackwardAttackPoint(frame, hero, *focus, brain, FP::_0, range)));
        return true;
    }
    if (brain.Fields.IsProjectileAttack) return FinishAction(brain, action, true);
    // Reached only within range and without a projectile attack. A blocked line keeps the action
    // running and moves the bot to a position meant for that case.
    if (CheckRaycastToTarget(frame, brain, hero, *focus, range, SkillType::WEAPON_SKILL)) {
        SetDestination(frame, hero, BlockedPosition(frame, hero, *focus, brain));
        return true;
    }
    return FinishAction(brain, action, true);
}

bool QGoToTargetAttTanker::CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                          QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus || !InRangeAndClear(brain, hero, *focus)) return false;
    action.QGoapActionData.wasDone = true;
    return true;
}

}  // namespace Lockstep
