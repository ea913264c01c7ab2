/*
 * Runs a bot through the seconds after its shot or skill, one action class per fighting style,
 * until it can strike again or a better goal turns up. InitPerform picks the opening move and
 * loads two countdowns in the action data: currentTime limits the whole run, timeToCheck paces the
 * calls to CheckIntervalAction, which refresh the destination and look for a reason to stop. A
 * currentSkillIndex of zero or more makes the weapon runs wait for a special move first. An action
 * hands over by setting the next goal in the brain and then finishing as failed, while a plain
 * ending finishes as done.
 */
#include "sim/bots/actions/kill/run_after.h"

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/dodges/weapon_dodges.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// Longest wait for a ghost form to end after its button is pressed again; the melee run uses the
// shorter one below.
constexpr FP kGhostWaitAssassin = FP::FromText("0.33");
constexpr FP kGhostWaitMelee = FP::_0_20;
constexpr FP kHalfRelease = Constant::TIME_TO_RELEASE_ACTION / 2;
// Compared with squared distances, so it stands for a reach of one unit.
constexpr FP kStarReachSqr = FP::_1;
constexpr FP kStarAround = FP::FromText("1.1");
constexpr FP kMeleeExtra = FP::_0_20;
constexpr FP kMeleeFirstCheck = FP::FromRaw(655);  // 0.01 s
constexpr FP kMarkFirstCheck = FP::FromRaw(1311);  // 0.02 s
// A share of health, not an amount: a target at or below 20 percent is worth chasing rather than
// hiding from or regrouping against.
constexpr FP kWeakTarget = FP::_0_20;
// Measured from the obstacle's centre along the line away from the enemy, so the obstacle ends up
// between the two.
constexpr FP kBehindObstacle = FP::FromText("1.1");
constexpr int kStarHits = 3;

bool CanAttackNow(const Frame& frame, Hero& hero) { return CanAttack(frame, hero); }

}  // namespace

// The planner can place this step only where a weapon attack has come before it. Derived actions
// inherit the pair, and QRunAfterUseSkill adds its own precondition on top.
QRunAfterAttackBase::QRunAfterAttackBase() {
    AddEffect(QWorldState::KILL_ENEMY, true);
    AddPrecondition(QWorldState::WEAPATTACK_ENEMY, true);
    ActionType = GoapActionType::RUNAFTERATTACK;
}

bool QRunAfterAttackBase::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    brain.Fields.tempFocusEnemy = EntityRefHero{};
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

// Casting here does not end the calling action: the callers carry on with their own timers whether
// or not a skill went off.
void QRunAfterAttackBase::AreaFollowUp(Frame& frame, Hero& hero, Hero& target, QHeroBrain& brain) {
    if (!SelfDeciding(hero) || !IsAgentCanAttackOtherPlayers(frame, hero, target)) return;
    const int32_t area = GetAvaiableAttackSkillByRangeType(frame, hero, RangeType::RANGE_AREA);
    const SkillData* data = ButtonSkill(frame, hero, area);
    // No usable area skill gives no data, and the impact radius below could not be read.
    if (!data) return;
    const FP radius = data->GetImpactRadius();
    const FPVector2 at = target.Transform2D.Position;
    // Either reason is enough: two players counted inside the radius around the target, or a
    // single target with at least half its health.
    const bool worth = CheckPlayerNearPosition(frame, hero, brain, at, radius, true, false) >= 2 ||
                       HealthFraction(target) >= FP::_0_50;
    // The impact radius also serves as the reach limit. With a radius of 3, a target 4 units away
    // gives 16 against 9 and the skill is kept.
    if (worth && SqrDistance(hero, at) <= Sqr(radius)) Cast(frame, hero, area, at);
}

bool QRunAfterAttackBase::AttackOrThink(Frame& frame, Hero& hero, Hero& target, QGoapActionEntity& action,
                                        QHeroBrain& brain) const {
    // One unit of slack beyond weapon range: with a range of 3, an enemy 3.8 away gives 14.44
    // against 16 and counts as close.
    const bool close = SqrDistance(hero, target) <= Sqr(brain.Fields.WPRange + FP::_1);
    const bool attack = close && brain.BotWorldState.ShouldAgentAttkCloseSight;
    SetNextGoal(frame, brain, attack ? QGoal::ATTACK_ENEMY : QGoal::THINKING);
    return FinishAction(brain, action, false);
}

// ---- Assassin ----

bool QRunAfterAttackAssasin::CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity&,
                                                         QHeroBrain& brain) const {
    // Cleared even when the check then fails, so merely considering this action drops the
    // temporary focus.
    brain.Fields.tempFocusEnemy = EntityRefHero{};
    if (SelfDeciding(hero)) return true;
    if (brain.Fields.enemyFocus == EntityRefHero{}) return false;
    const Weapon& weapon = hero.Weapon;
    // A hero that does not decide for itself needs a focused enemy and a weapon that can shoot,
    // holds some charge or is already preparing fire.
    return CanShoot(weapon) || weapon.timeChargeCurrent > FP::_0 || weapon.IsPrepareFire;
}

// Static because the melee run borrows it. It leaves the star in miniHPFocus, and the caller must
// copy that to starFocus before switching to TAKE_ITEM.
bool QRunAfterAttackAssasin::CheckCollectNearStar(Frame& frame, Hero& hero, QHeroBrain&, QGoapActionEntity& action) {
    // Looks around the bot itself: a star that fell beside it is worth the step.
    QGoapActionData& data = action.QGoapActionData;
    data.cachedPosition = hero.Transform2D.Position;
    if (SqrDistance(hero, data.cachedPosition) > kStarReachSqr) return false;
    BaseItem* star = TakeableStarNear(frame, data.cachedPosition, kStarHits);
    if (!star) return false;
    data.miniHPFocus = star->EntityRef();
    data.cachedPosition = star->Transform2D.Position;
    SetDestination(frame, hero, data.cachedPosition);
    return true;
}

bool QRunAfterAttackAssasin::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* target = FocusOf(frame, hero, brain);
    if (!target) {
        // Without a target, a hero that does not decide for itself simply ends here; only a
        // self-deciding one may turn to a star.
        if (!SelfDeciding(hero)) return FinishAction(brain, action, true);
        if (CheckCollectNearStar(frame, hero, brain, action)) {
            brain.Fields.starFocus = data.miniHPFocus;
            SetNextGoal(frame, brain, QGoal::TAKE_ITEM);
            return FinishAction(brain, action, false);
        }
        return FinishAction(brain, action, true);
    }
    data.wasInit = true;
    data.currentTime = hero.Weapon.WpTimeTrigger;
    // Zero makes the first Perform call run the interval check at once, since the countdown is
    // already used up.
    data.timeToCheck = FP::_0;
    // Minus one selects the run proper in Perform; a skill slot stored here selects the wait for
    // the special move instead.
    data.currentSkillIndex = -1;

    const int32_t ghost = GetSkillGhostFadeInUsing(frame, hero);
    const Skill* fade = ghost >= 0 ? frame.GetSkill(hero.SkillButtonController.Skills(ghost).SkillUsing) : nullptr;
    if (fade) {
        // Leftover health above zero after all the damage the bot can deal means the target would
        // live. If 900 damage meets 1000 health, 100 is left and staying hidden for a kill has no
        // point.
        const bool survives = GetHPLeftEnemyWhenAddDamage(GetTotalDamageCanDeal(frame, hero), *target) > FP::_0;
        // Danger ends the ghost form at any time. Otherwise it ends early only in its last second
        // and only if the target would survive, so a possible kill keeps the form.
        if (InDanger(frame, hero, brain) || (fade->Fields.TimeRemain <= FP::_1 && survives)) {
            Cast(frame, hero, ghost, hero.Transform2D.Position);
            data.currentSkillIndex = static_cast<int16_t>(ghost);
            data.timeToCheck = kGhostWaitAssassin;
            return true;
        }
    }
    // Reached only when no ghost form was ended, so the two skills are not pressed in the same
    // step.
    AreaFollowUp(frame, hero, *target, brain);
    // A gun skill to dodge outranks waiting for the weapon, so this test comes before the reload
    // test.
    if (SelfDeciding(hero) && !(brain.GunSkillDodgeInfo.skillToDodge == EntityRefSkill{})) {
        SetNextGoal(frame, brain, QGoal::DODGE);
        return FinishAction(brain, action, false);
    }
    if (!hero.Weapon.IsReloading) return true;
    if (!SelfDeciding(hero)) {
        // The run now lasts as long as one bullet takes to load instead of the trigger time set
        // above. A self-deciding bot does not wait and thinks anew below.
        data.currentTime = hero.Weapon.WpTimeReloadForOneBullet;
        return true;
    }
    SetNextGoal(frame, brain, QGoal::THINKING);
    return FinishAction(brain, action, false);
}

bool QRunAfterAttackAssasin::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (data.wasDone) return true;
    data.timeToCheck -= frame.DeltaTime();
    if (data.currentSkillIndex >= 0) {
        // Both must hold to keep waiting. If the special move ends after 0.1 s, the action ends
        // then and does not use up its 0.33 s.
        if (data.timeToCheck > FP::_0 && hero.HeroStats.IsSpecialMove) return true;
        return FinishAction(brain, action, true);
    }
    // Counted only in the run proper, because the waiting phase returns before this line.
    data.currentTime -= frame.DeltaTime();
    if (data.timeToCheck <= FP::_0) {
        if (!CheckIntervalAction(frame, hero, action, brain)) return FinishAction(brain, action, false);
        // The check returns true both for carrying on and for being done, so wasDone has to tell
        // them apart before the timer is loaded again.
        if (data.wasDone) return true;
        data.timeToCheck = Recheck(frame, brain);
    }
    return data.currentTime >= FP::_0 ? true : FinishAction(brain, action, true);
}

void QRunAfterAttackAssasin::UpdateMoveAfterAttack(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const {
    const WeaponData* weapon = WeaponDataOf(frame, hero.Weapon);
    const SkillData* shot = weapon ? weapon->skillWeapon.Instance(*frame.Assets()) : nullptr;
    const bool closer = shot && shot->BotSkillInfo.Bot_IsHigherDamageWhenCloser;
    // A weapon whose shot hurts more up close passes two thirds of its range as the bonus: a range
    // of 6 gives 4. Missing weapon or shot data counts as no bonus.
    const FP bonus = closer ? brain.Fields.WPRange * 2 / 3 : FP::_0;
    SetDestination(frame, hero, BackwardAttackPoint(frame, hero, enemy, brain, bonus));
}

bool QRunAfterAttackAssasin::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                 QHeroBrain& brain) const {
    Hero* target = FocusOf(frame, hero, brain);
    if (!target) return FinishAction(brain, action, true);
    // The destination is refreshed before the tests below, so the bot keeps moving even when they
    // only say to carry on.
    UpdateMoveAfterAttack(frame, hero, *target, brain);
    if (PlayerInCloseAndFarSight(brain, true) < 1 || !CanAttackNow(frame, hero)) return true;
    if (SelfDeciding(hero)) return AttackOrThink(frame, hero, *target, action, brain);
    return FinishAction(brain, action, true);
}

// ---- Melee ----

bool QRunAfterAttackMelee::CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity&,
                                                       QHeroBrain& brain) const {
    return !(GetEnemyFocus(hero, brain) == EntityRefHero{});
}

bool QRunAfterAttackMelee::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* target = FocusOf(frame, hero, brain);
    // The target is looked up before the temporary focus is cleared, so the clearing cannot change
    // whom this step works on. Later checks look it up again without it.
    brain.Fields.tempFocusEnemy = EntityRefHero{};
    if (!target) return FinishAction(brain, action, true);
    AreaFollowUp(frame, hero, *target, brain);
    data.wasInit = true;
    data.currentTime = hero.Weapon.WpTimeTrigger + kMeleeExtra;
    data.timeToCheck = kMeleeFirstCheck;
    data.currentSkillIndex = -1;
    const int32_t ghost = GetSkillGhostFadeInUsing(frame, hero);
    const Skill* fade = ghost >= 1 ? frame.GetSkill(hero.SkillButtonController.Skills(ghost).SkillUsing) : nullptr;
    // The form is given up only in its last second, against a target above 20 percent health, with
    // at least two players able to attack this spot. Otherwise it is left to run.
    if (fade && fade->Fields.TimeRemain <= FP::_1 && HealthFraction(*target) > kWeakTarget &&
        CheckPlayerCanAttackNearPosition(frame, hero, brain, hero.Transform2D.Position, true) >= 2) {
        Cast(frame, hero, ghost, hero.Transform2D.Position);
        data.currentSkillIndex = static_cast<int16_t>(ghost);
        data.timeToCheck = kGhostWaitMelee;
        return true;
    }
    // Replaces the trigger time with the weapon's full reload time, unlike the assassin run, which
    // waits for one bullet.
    if (hero.Weapon.IsReloading) data.currentTime = hero.Weapon.WpTimeReload;
    return true;
}

bool QRunAfterAttackMelee::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (data.wasDone) return true;
    data.timeToCheck -= frame.DeltaTime();
    if (data.currentSkillIndex >= 0) {
        if (data.timeToCheck > FP::_0 && hero.HeroStats.IsSpecialMove) return true;
        return FinishAction(brain, action, true);
    }
    // The timers matter only while the weapon cannot shoot. As soon as it can, the action ends as
    // done without waiting for currentTime.
    if (!CanShoot(hero.Weapon)) {
        if (data.timeToCheck <= FP::_0) {
            data.timeToCheck = Recheck(frame, brain);
            // The check has already finished the action when it fails, so the result is passed on
            // without a second FinishAction.
            if (!CheckIntervalAction(frame, hero, action, brain)) return false;
            if (data.wasDone) return true;
        }
        data.currentTime -= frame.DeltaTime();
        if (data.currentTime >= FP::_0) return true;
    }
    return FinishAction(brain, action, true);
}

bool QRunAfterAttackMelee::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    Hero* target = FocusOf(frame, hero, brain);
    if (!target) {
        if (SelfDeciding(hero) && QRunAfterAttackAssasin::CheckCollectNearStar(frame, hero, brain, action)) {
            // The helper stored the star in this action's own data; the brain's copy is what
            // outlives it for the next goal.
            brain.Fields.starFocus = action.QGoapActionData.miniHPFocus;
            SetNextGoal(frame, brain, QGoal::TAKE_ITEM);
            return FinishAction(brain, action, false);
        }
        return FinishAction(brain, action, true);
    }
    if (PlayerInCloseAndFarSight(brain, true) < 1 || !CanShoot(hero.Weapon)) {
        if (brain.Fields.IsMoveWeapon) {
            // Gets behind the target while the dash weapon reloads.
            const FP turn = FP::FromInt(frame.RNG().Next(-40, 40)) * FP::Deg2Rad;
            // Half the weapon range behind the target, swung by the random turn. A target at (10,
            // 0) facing (1, 0), with a range of 4 and no turn, gives (8, 0). The roll comes from
            // the frame's generator, which keeps the simulation repeatable.
            const FPVector2 behind = FPVector2::Rotate(-Facing(*target), turn) * (brain.Fields.WPRange / 2);
            SetDestination(frame, hero, target->Transform2D.Position + behind);
        }
        return true;
    }
    if (!SelfDeciding(hero)) return FinishAction(brain, action, true);
    if (SqrDistance(hero, *target) > Sqr(brain.Fields.WPRange + FP::_0_50)) {
        SetNextGoal(frame, brain, QGoal::THINKING);
        return FinishAction(brain, action, false);
    }
    if (target->Fields.HeroRange == HeroRange::SHORT_RANGE) return FinishAction(brain, action, true);
    SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
    return FinishAction(brain, action, false);
}

// ---- Marksman ----

bool QRunAfterAttackMark::CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const {
    // This focus only decides whether the action may start. The steps below work on the nearest
    // enemy, searched for again at each check.
    action.QGoapActionData.enemyFocus = GetEnemyFocus(hero, brain);
    return !(action.QGoapActionData.enemyFocus == EntityRefHero{});
}

namespace {

// With nobody left to shoot, a charging long gun stops aiming.
void CancelIdleAim(Frame& frame, Hero& hero, const QHeroBrain& brain) {
    // Finding no enemy nearby is not enough: the count for the whole map must be zero, so an enemy
    // merely out of view does not cost the charge.
    if (brain.BotWorldState.EnemiesAliveInMap == 0 && hero.Weapon.IsPrepareFire &&
        hero.Fields.HeroType == static_cast<uint8_t>(HeroType::THUNDER_0d)) {
        CanclePrepare(frame, hero);
    }
}

}  // namespace

bool QRunAfterAttackMark::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    brain.Fields.tempFocusEnemy = EntityRefHero{};
    Hero* enemy = FindNearestPlayer(frame, hero, brain, true);
    if (!enemy) {
        CancelIdleAim(frame, hero, brain);
        return FinishAction(brain, action, false);
    }
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = hero.Weapon.WpTimeTrigger;
    data.timeToCheck = kMarkFirstCheck;
    // With at least one trigger left there is no bullet to wait for, so the short trigger time
    // stands and no cover is sought yet.
    if (GetCurrentTrigger(hero.Weapon) >= 1) return true;
    // MoveToBeHideObtacle refuses a hero that does not decide for itself, so the second test lets
    // such a hero wait out the bullet where it is. A self-deciding one without cover thinks anew.
    if (MoveToBeHideObtacle(frame, hero, *enemy, brain) || !SelfDeciding(hero)) {
        data.currentTime = hero.Weapon.WpTimeReloadForOneBullet;
        return true;
    }
    SetNextGoal(frame, brain, QGoal::THINKING);
    return FinishAction(brain, action, false);
}

bool QRunAfterAttackMark::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (data.wasDone) return true;
    // Both countdowns also run during the first phase, so time spent in a dash is taken off the
    // run that follows.
    data.currentTime -= frame.DeltaTime();
    data.timeToCheck -= frame.DeltaTime();
    if (data.currentSkillIndex >= 0) {
        // The first phase waits for a dash to end, checking often.
        if (data.timeToCheck <= FP::_0) {
            // The phase is left only at a check, and the timer is then loaded again, so the first
            // interval check of the run comes half a release time later.
            if (!hero.HeroStats.IsSpecialMove) data.currentSkillIndex = -1;
            data.timeToCheck = kHalfRelease;
        }
        return true;
    }
    if (data.timeToCheck <= FP::_0) {
        data.timeToCheck = Recheck(frame, brain);
        if (!CheckIntervalAction(frame, hero, action, brain)) return false;
        if (data.wasDone) return true;
    }
    // A weapon ready to shoot ends the run before its time. The interval check comes first, so its
    // choice of next goal wins.
    if (CanShoot(hero.Weapon) || data.currentTime < FP::_0) return FinishAction(brain, action, true);
    return true;
}

bool QRunAfterAttackMark::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    Hero* enemy = FindNearestPlayer(frame, hero, brain, true);
    if (!enemy) {
        CancelIdleAim(frame, hero, brain);
        return FinishAction(brain, action, true);
    }
    UpdateMoveMark(frame, hero, *enemy, brain);
    // Only close sight counts here, where the assassin run also accepts far sight; without anyone
    // that near the bot keeps its distance and waits.
    if (PlayerInCloseSight(brain, true) < 1) return true;
    if (!SelfDeciding(hero)) return FinishAction(brain, action, true);
    const uint8_t type = hero.Fields.HeroType;
    // These two types start preparing fire already here, before the attack goal takes over.
    if (type == static_cast<uint8_t>(HeroType::MORTAR_0e) || type == static_cast<uint8_t>(HeroType::YSOLDE_3a)) {
        PrepareFire(frame, hero);
    }
    SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
    return FinishAction(brain, action, false);
}

FPVector2 QRunAfterAttackMark::GetPosToDodge(Frame& frame, Hero& hero, QHeroBrain& brain, const Skill& skillToDodge) {
    FPVector2 point;
    const Hero* caster = frame.GetHero(skillToDodge.Fields.HeroRef);
    if (!QWeaponDodgeActionPlat::GetPosToDodgeGunSkill(frame, caster, hero, &skillToDodge, brain, point)) return {};
    return point;
}

// Tries places in a fixed order and stops at the first that applies: cover for THUNDER_0d, the
// dodge point, cover for the others, then the backward attack point.
void QRunAfterAttackMark::UpdateMoveMark(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const {
    const EnvirObject* obstacle = ObstacleToHide(frame, brain);
    // This type takes cover whenever the enemy is within weapon range, without the health and
    // exposure tests of MoveToBeHideObtacle.
    if (hero.Fields.HeroType == static_cast<uint8_t>(HeroType::THUNDER_0d) && obstacle &&
        SqrDistance(hero, enemy) <= Sqr(brain.Fields.WPRange)) {
        const FPVector2 at = obstacle->Transform2D.Position;
        // With the obstacle at (5, 0) and the enemy at (2, 0), the direction is (1, 0) and the bot
        // heads for (6.1, 0).
        SetDestination(frame, hero, at + (at - enemy.Transform2D.Position).Normalized() * kBehindObstacle);
        return;
    }
    if (SelfDeciding(hero)) {
        if (const Skill* skill = frame.GetSkill(brain.GunSkillDodgeInfo.skillToDodge)) {
            const FPVector2 point = GetPosToDodge(frame, hero, brain, *skill);
            if (!(point == FPVector2{})) {
                if (brain.BotWorldState.ShouldAgentAttkCloseSight) {
                    const FPVector2 at = enemy.Transform2D.Position;
                    // Keeps the direction of the dodge but stays half a unit inside weapon range
                    // of the enemy. With a range of 6, an enemy at (0, 0) and a dodge point at (3,
                    // 0), the bot goes to (5.5, 0).
                    SetDestination(frame, hero, at + (point - at).Normalized() * (brain.Fields.WPRange - FP::_0_50));
                } else {
                    SetDestination(frame, hero, point);
                }
                return;
            }
        }
        // Success means the helper has already set the destination; falling through would
        // overwrite it.
        if (MoveToBeHideObtacle(frame, hero, enemy, brain)) return;
    }
    SetDestination(frame, hero, BackwardAttackPoint(frame, hero, enemy, brain, FP::_0));
}

// A false result leaves the destination untouched, so the caller is free to choose another place.
bool QRunAfterAttackMark::MoveToBeHideObtacle(Frame& frame, Hero& hero, Hero& enemyFocus, QHeroBrain& brain) const {
    // No hiding from an enemy that is nearly beaten or that holds the super star: both are worth
    // pressing.
    if (!SelfDeciding(hero) || HealthFraction(enemyFocus) <= kWeakTarget || enemyFocus.HeroScore.isHoldingSuper) {
        return false;
    }
    const EnvirObject* obstacle = ObstacleToHide(frame, brain);
    if (!obstacle) return false;
    const FPVector2 at = obstacle->Transform2D.Position;
    const FPVector2 spot = at + (at - enemyFocus.Transform2D.Position).Normalized() * kBehindObstacle;
    // Cover farther from the bot than its own weapon range is too long a run.
    if (SqrDistance(hero, spot) > Sqr(brain.Fields.WPRange)) return false;
    // Without a movement skill to escape with, the spot must be out of reach of every enemy's
    // normal attack. With at least one, an exposed spot is accepted.
    if (brain.BotWorldState.numberSkillMove < 1 &&
        FindNumberEnemyCanNormalAttkToPosition(frame, hero, spot, brain) > 0) {
        return false;
    }
    SetDestination(frame, hero, spot);
    return true;
}

// ---- After a skill ----

namespace {

constexpr FP kFirstSkillCheck = FP::FromRaw(655);  // 0.01 s
constexpr FP kStarNear = FP::FromInt(3);
constexpr FP kEarlySuperStar = FP::FromInt(5);
constexpr FP kAfterTrigger = FP::_0_20;
constexpr FP kAfterReload = FP::_0_10;

// A weapon already preparing fire counts as ready, even when CanAttack says no.
bool StrikeReady(const Frame& frame, Hero& hero) { return CanAttack(frame, hero) || hero.Weapon.IsPrepareFire; }

bool SuperStarFallen(const QHeroBrain& brain) { return brain.BotWorldState.SuperstarHasFallen; }

// Can give null once the star entity is gone, so callers test the result before using it.
BaseItemDynamic* FallenSuperStar(Frame& frame) {
    return frame.Get<BaseItemDynamic>(frame.Global().gameController.SuperStar);
}

}  // namespace

bool QRunAfterUseSkill::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                    QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // A reference into the brain, so writing minus one below erases the stored choice itself.
    int16_t& named = brain.Fields.nextSkillIndex;
    if (SelfDeciding(hero) && named >= 0) {
        // The upper bound is tested before the slot is read, because Skills must not be indexed
        // past its size. A named skill that is out of bounds or unusable is dropped, and the world
        // state's choice is used instead.
        if (named < SkillButtonController::SkillsSize && CanUseSkill(frame, hero.SkillButtonController.Skills(named))) {
            data.currentSkillIndex = named;
            return true;
        }
        named = -1;
    }
    data.currentSkillIndex = brain.BotWorldState.NextSkillIndexToUse;
    return data.currentSkillIndex >= 0;
}

bool QRunAfterUseSkill::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // The precondition has already copied the slot into the action data, so both choices can be
    // cleared and the next plan does not pick the same skill again.
    brain.Fields.nextSkillIndex = -1;
    brain.BotWorldState.NextSkillIndexToUse = -1;
    Hero* target = FocusOf(frame, hero, brain);
    // The shot is taken before the dodge test below, so a bot about to dodge still gets it off.
    if (hero.HeroStats.IsCanFire && target && SqrDistance(hero, *target) <= Sqr(brain.Fields.WPRange)) {
        PrepareFire(frame, hero);
        BotFireBullet(frame, hero, target->Transform2D.Position);
    }
    // Must stay after the target lookup above, so that the shot is aimed with the focus still in
    // place.
    brain.Fields.tempFocusEnemy = EntityRefHero{};
    data.wasInit = true;
    if (SelfDeciding(hero) && brain.GunSkillDodgeInfo.skillToDodge != EntityRefSkill{}) {
        SetNextGoal(frame, brain, QGoal::DODGE);
        return FinishAction(brain, action, false);
    }
    data.currentTime = hero.Weapon.WpTimeReloadForOneBullet;
    data.timeToCheck = kFirstSkillCheck;
    return true;
}

void QRunAfterUseSkill::UpdateMove(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const {
    SetDestination(frame, hero, BackwardAttackPoint(frame, hero, enemy, brain, FP::_0));
}

bool QRunAfterUseSkill::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    Hero* enemy = FindNearestPlayer(frame, hero, brain, true);
    // A dead nearest enemy counts like none at all and ends the run as done.
    if (!enemy || enemy->HeroStats.IsDie) return FinishAction(brain, action, true);
    UpdateMove(frame, hero, *enemy, brain);
    if (!StrikeReady(frame, hero) || PlayerInCloseAndFarSight(brain, true) < 1) return true;
    if (!SelfDeciding(hero)) return FinishAction(brain, action, true);
    return AttackOrThink(frame, hero, *enemy, action, brain);
}

bool QRunAfterUseSkill::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    brain.Fields.nextSkillIndex = -1;
    brain.BotWorldState.NextSkillIndexToUse = -1;
    return QRunAfterAttackBase::FinishAction(brain, action, isDone);
}

// ---- To a star after the shot ----

bool QRunToItemAfterAtt::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                     QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (SelfDeciding(hero) && SuperStarFallen(brain) && FallenSuperStar(frame)) {
        // Early in the match any self-deciding bot may run for the fallen super star; afterwards
        // only the hero named by the world state may.
        if (frame.Global().gameController.currentTimeStartGame <= kEarlySuperStar) return true;
        const EntityRefHero chosen = brain.BotWorldState.highestTeamToGetSuperStar;
        if (chosen != EntityRefHero{} && chosen == HeroRef(hero)) return true;
    }
    data.miniHPFocus = brain.Fields.starFocus;
    FPVector2 at;
    ItemInfo* info = nullptr;
    // An ordinary star must still exist and lie within 3 units: one 2.5 away gives 6.25 against 9
    // and passes.
    if (!ItemOf(frame, data.miniHPFocus, at, info) || info->isDestroy || SqrDistance(hero, at) > Sqr(kStarNear)) {
        return false;
    }
    data.cachedPosition = at;
    return true;
}

bool QRunToItemAfterAtt::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    brain.Fields.tempFocusEnemy = EntityRefHero{};
    StartTimed(frame, brain, action, hero.Weapon.WpTimeTrigger + kAfterTrigger);
    FPVector2 at;
    ItemInfo* info = nullptr;
    // A fallen super star takes precedence even when the precondition passed because of an
    // ordinary star nearby.
    if (SelfDeciding(hero) && SuperStarFallen(brain)) {
        BaseItemDynamic* star = FallenSuperStar(frame);
        if (!star || star->ItemInfo.isDestroy) return FinishAction(brain, action, false);
        SetDestination(frame, hero, star->Transform2D.Position);
        return true;
    }
    if (!ItemOf(frame, data.miniHPFocus, at, info) || info->isDestroy) return FinishAction(brain, action, false);
    // While reloading, the run may last the full reload plus a tenth of a second, in place of the
    // trigger time given above.
    if (hero.Weapon.IsReloading) data.currentTime = hero.Weapon.WpTimeReload + kAfterReload;
    SetDestination(frame, hero, at);
    return true;
}

bool QRunToItemAfterAtt::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                             QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (SelfDeciding(hero) && SuperStarFallen(brain)) {
        BaseItemDynamic* star = FallenSuperStar(frame);
        if (!star || star->ItemInfo.isDestroy || !star->ItemInfo.canTakeItem) return FinishAction(brain, action, true);
        // The hero chosen for the super star hands over to the dedicated goal, so this action ends
        // as failed although the star is still there.
        if (brain.BotWorldState.highestTeamToGetSuperStar == HeroRef(hero)) {
            SetNextGoal(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
            return FinishAction(brain, action, false);
        }
    }
    FPVector2 at;
    ItemInfo* info = nullptr;
    // An item that can no longer be found fails the action, while one found but already taken gets
    // a look for a replacement below.
    if (!ItemOf(frame, data.miniHPFocus, at, info)) return FinishAction(brain, action, false);
    if (info->isDestroy || !info->canTakeItem) {
        // Searches only when the bot has practically reached the old place. From 0.8 away, 0.64 is
        // within 1 and the circle of 1.1 around that place is scanned.
        if (SqrDistance(hero, data.cachedPosition) <= kStarReachSqr) {
            HitBuffer hits;
            SceneOf(frame).OverlapCircle(data.cachedPosition, kStarAround, frame.Global().gameController.layerBaseItem,
                                         hits);
            // Only the first hit is considered; if it is not a takeable NORMAL_STAR, the action is
            // done.
            Entity* entity = hits.Count() > 0 ? EntityOfHit(frame, hits[0]) : nullptr;
            FPVector2 next;
            ItemInfo* nextInfo = nullptr;
            if (entity && ItemOf(frame, entity->EntityRef(), next, nextInfo) && nextInfo->canTakeItem) {
                const ItemSpec* spec = frame.FindAsset(nextInfo->_itemSpec);
                if (spec && spec->ItemType == ItemType::NORMAL_STAR) {
                    data.miniHPFocus = entity->EntityRef();
                    SetDestination(frame, hero, next);
                    return true;
                }
            }
        }
        data.wasDone = true;
        return true;
    }
    // The run is broken off for a fight only when a team focus item is found, an enemy is in sight
    // and the weapon is ready. If one is lacking, the bot keeps going to its star.
    if (!FindTeamFocusItem(frame, hero, brain, at) || PlayerInCloseAndFarSight(brain, true) < 1 ||
        !StrikeReady(frame, hero)) {
        return true;
    }
    if (!SelfDeciding(hero)) return FinishAction(brain, action, true);
    SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
    return FinishAction(brain, action, false);
}

}  // namespace Lockstep
