/*
 * Fires a bot's weapon once per action and then moves the bot while the shot plays out. The check
 * tests target and weapon, a short aim delay runs on timeToCheck, and wasFire then switches the
 * action to footwork. From there timeToCheck paces the movement checks, while currentTime limits
 * the total run. The projectile attack builds on the marksman's InitPerform, AimPoint and
 * AfterShot, whereas the charge step fires from InitPerform and leaves only the footwork to
 * Perform.
 */
#include "sim/bots/actions/kill/weapon_attacks.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// In the basic and marksman attacks this is spent only after the shot, because the aiming phase
// returns before currentTime is touched.
constexpr FP kLongRun = Constant::TIME_TO_DO_LONG_ACTION * 2;
// With 16 fractional bits, 0.02 * 65536 = 1310.72, rounded up to 1311.
constexpr FP kAimBasic = FP::FromRaw(1311);  // 0.02 s
// Serves both as the marksman's aim delay and as the pause before the first movement check after a
// shot.
constexpr FP kHalfRelease = Constant::TIME_TO_RELEASE_ACTION / 2;
// At or below this speed a target counts as standing, and the shot goes to its position without a
// lead.
constexpr FP kSlowest = FP::_0_20;
// Farther than this from a bronze bot's target, the bot asks for help only
// when it cannot finish the target alone.
constexpr FP kCloseCallSqr = FP::FromInt(4);
// Health a target may have left after the bot's full damage and still count as one it can finish
// alone.
constexpr FP kAloneHealth = FP::FromInt(100);

int Level(const Hero& hero) { return static_cast<int>(hero.Fields.botLevel); }
// A shot of several bullets: the bot follows or mirrors the target's step.
bool IsBurstShot(Frame& frame, const Hero& agent) {
    // The skill entity of the current shot may not exist; the bot then moves as for a single
    // bullet.
    const Skill* shot = frame.GetSkill(agent.Weapon.curreningSkill);
    return shot && shot->Fields.totalBullet >= 2;
}

// Null when the weapon has no data, so callers must test it.
const SkillData* WeaponSkill(Frame& frame, const Hero& agent) {
    const WeaponData* weapon = WeaponDataOf(frame, agent.Weapon);
    return weapon ? weapon->skillWeapon.Instance(*frame.Assets()) : nullptr;
}

// Subtracts first, then reports expiry, so a timer at zero expires on its next call. It does not
// rearm itself: a caller that wants an interval must set the timer again, and the time overshot is
// dropped.
bool Count(FP& timer, const Frame& frame) {
    timer -= frame.DeltaTime();
    return timer <= FP::_0;
}

}  // namespace

QWeaponAttack::QWeaponAttack() {
    AddEffect(QWorldState::WEAPATTACK_ENEMY, true);
    // The planner can meet this through an action with the matching effect, such as the
    // QUseSkillMoveAttk dash.
    AddPrecondition(QWorldState::ENEMY_IN_RANGE, true);
    ActionType = GoapActionType::WEAPONATTACK;
}

// Accepts a weapon that can shoot now or is already preparing to fire. A partial charge is enough
// only when chargeCounts is set. A target in the middle of a special move is refused whatever the
// weapon's state.
bool QWeaponAttack::CheckTargetAndWeapon(Frame& frame, Hero& hero, QHeroBrain& brain, EntityRefHero target,
                                         bool chargeCounts) const {
    const Hero* enemy = frame.GetHero(target);
    if (!enemy || !GetCanTargetEnemy(brain, target) || enemy->HeroStats.IsSpecialMove) return false;
    const Weapon& weapon = hero.Weapon;
    return CanShoot(weapon) || (chargeCounts && weapon.timeChargeCurrent > FP::_0) || weapon.IsPrepareFire;
}

bool QWeaponAttack::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&, QHeroBrain& brain) const {
    // Self-deciding bots skip the check entirely, so InitPerform cannot assume a living target and
    // tests for one.
    return SelfDeciding(hero) || CheckTargetAndWeapon(frame, hero, brain, brain.Fields.enemyFocus, true);
}

bool QWeaponAttack::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    if (!Living(frame, brain.Fields.enemyFocus)) return false;
    PrepareFire(frame, hero);
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = kLongRun;
    data.timeToCheck = kAimBasic;
    return true;
}

// Returns true on every path; the end is signalled through wasDone instead of the result.
bool QWeaponAttack::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (!data.wasFire) {
        if (!Count(data.timeToCheck, frame)) return true;
        Hero* target = Living(frame, brain.Fields.enemyFocus);
        // Losing the target while aiming ends the action without a shot.
        if (!target) {
            data.wasDone = true;
            return true;
        }
        DoCallTeamAttackTogether(frame, hero, brain.Fields.enemyFocus, brain, nullptr);
        // A dashing target is aimed at through its PosFire, because its current position is about
        // to be left behind.
        BotFireBullet(frame, hero, IsDashing(*target) ? target->Weapon.PosFire : target->Transform2D.Position);
        data.wasFire = true;
        data.timeToCheck = kHalfRelease;
        return true;
    }
    data.currentTime -= frame.DeltaTime();
    // The result is not needed, since this class's CheckIntervalAction reports its end through
    // wasDone.
    if (Count(data.timeToCheck, frame)) {
        data.timeToCheck = kHalfRelease;
        CheckIntervalAction(frame, hero, action, brain);
    }
    if (data.currentTime < FP::_0) data.wasDone = true;
    return true;
}

bool QWeaponAttack::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // Does not return here, so the bot still gets a movement order on the tick that ends the
    // action.
    if (!hero.Weapon.IsFiring || hero.Weapon.IsReloading) data.wasDone = true;
    // A new destination is not given to a bot that is itself dashing.
    if (IsDashing(hero)) return true;
    Hero* target = Living(frame, brain.Fields.enemyFocus);
    if (!target) {
        data.wasDone = true;
        return true;
    }
    FPVector2 destination;
    if (IsBurstShot(frame, hero)) {
        const FPVector2 velocity = target->DynamicBody.Velocity;
        // Facing (1,0) with target velocity (3,0) gives a dot of 3, so the bot steps by (-3,0);
        // velocity (0,3) gives 0 and the bot copies the step. The velocity is not normalised, so
        // speed weighs in as well as angle. A standing target gives a zero step, which keeps the
        // bot in place.
        const bool along = FPVector2::Dot(Facing(hero), velocity) >= Constant::Cos10DegreeValue;
        destination = hero.Transform2D.Position + (along ? -velocity : velocity);
    } else {
        const SkillData* shot = WeaponSkill(frame, hero);
        // A weapon that hurts more up close passes half its range as the distance, for example 3
        // for a WPRange of 6; other weapons pass zero.
        const bool closer = shot && shot->BotSkillInfo.Bot_IsHigherDamageWhenCloser;
        destination = BackwardAttackPoint(frame, hero, *target, brain, closer ? brain.Fields.WPRange / 2 : FP::_0);
    }
    SetDestination(frame, hero, destination);
    return true;
}

// Chooses between no call, a call to the whole team and calls to single allies. Bots below bronze
// do not call. The close-range case is tested first, so it asks for help even against a target the
// bot could finish alone.
void QWeaponAttack::DoCallTeamAttackTogether(Frame& frame, Hero& hero, EntityRefHero enemyFocus, QHeroBrain& brain,
                                             const SkillData*) const {
    if (Level(hero) < static_cast<int>(BotLevel::BRONZE)) return;
    const Hero* target = frame.GetHero(enemyFocus);
    if (!target) return;
    // The limit is squared: 4 stands for 2 units. Marksmen skip this case and go on to the damage
    // estimate.
    if (hero.Fields.HeroRole != static_cast<uint8_t>(HeroRole::MARKSMAN) &&
        SqrDistance(hero, *target) <= kCloseCallSqr) {
        DoCallAllTeamAttackTogether(frame, hero, *target, brain, true);
        return;
    }
    // If the bot's full damage leaves 100 health or less it fights alone; at 101 it looks for
    // allies.
    if (GetHPLeftEnemyWhenAddDamage(GetTotalDamageCanDeal(frame, hero), *target) <= kAloneHealth) return;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = Living(frame, record.player);
        if (!ally || ally == &hero) continue;
        // Measured from the ally to the bot, not to the target: an ally with a WPRange of 5 is
        // asked within 6 units. The Lockstep:: prefix below is required, as the member of the same
        // name would otherwise hide the free function.
        if (SqrDistance(*ally, hero) <= Sqr(ally->Weapon.WPRange + FP::_1)) {
            Lockstep::DoCallTeamAttackTogether(frame, hero, *target, *ally, brain, false);
        }
    }
}

// A finished attack keeps the temporary focus; a failed one drops it, so the next choice is not
// bound to this target.
bool QWeaponAttack::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    if (!isDone) brain.Fields.tempFocusEnemy = EntityRefHero{};
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

// ---- Marksman ----

bool QWeaponAttackMarman::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                      QHeroBrain& brain) const {
    return SelfDeciding(hero) || CheckTargetAndWeapon(frame, hero, brain, GetEnemyFocus(hero, brain), true);
}

bool QWeaponAttackMarman::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Hero* target = FocusOf(frame, hero, brain);
    if (!target) return FinishAction(brain, action, false);
    PrepareFire(frame, hero);
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = kLongRun;
    data.timeToCheck = kHalfRelease;
    // Despite its name, cachedPosition holds the target's velocity at the start of aiming.
    // AimPoint compares it with the velocity at the moment of firing.
    data.cachedPosition = target->DynamicBody.Velocity;
    return true;
}

// Leads the target only if it still moves much as it did when aiming began; otherwise the shot
// goes to where it stands. With a start velocity of (2,0), an unchanged velocity gives a dot of 4
// and a lead, while a turn to (0,2) gives 0 and none. A negative PercentSpeed also rules out the
// lead. The range rMin to rMax is handed on to LeadPoint.
FPVector2 QWeaponAttackMarman::AimPoint(Frame& frame, const Hero& target, FPVector2 startVelocity, FP minCos, FP rMin,
                                        FP rMax, bool dashCounts) {
    if (dashCounts && IsDashing(target)) return target.Weapon.PosFire;
    const FPVector2 velocity = target.DynamicBody.Velocity;
    if (velocity.Magnitude() > kSlowest && target.HeroAttr.PercentSpeed >= FP::_0 &&
        FPVector2::Dot(velocity, startVelocity) >= minCos) {
        return LeadPoint(frame, target, rMin, rMax);
    }
    return target.Transform2D.Position;
}

bool QWeaponAttackMarman::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // Once the shot is out, the aim code below is not reached again, which keeps the action to one
    // shot.
    if (data.wasFire) return AfterShot(frame, hero, action, brain, true);
    if (!Count(data.timeToCheck, frame)) return true;
    Hero* target = FocusOf(frame, hero, brain);
    if (!target) return FinishAction(brain, action, false);
    data.wasFire = true;
    data.timeToCheck = kHalfRelease;
    DoCallTeamAttackTogether(frame, hero, GetEnemyFocus(hero, brain), brain, nullptr);
    const FP rMin = FP::_0_10;
    const FP rMax = FP::_0_33;
    BotFireBullet(frame, hero,
                  AimPoint(frame, *target, data.cachedPosition, Constant::Cos10DegreeValue, rMin, rMax, true));
    return true;
}

// Shared by the marksman and projectile attacks. With finishOnFail set, a failed movement check is
// closed here as not done. The projectile attack passes false because its own CheckIntervalAction
// has already called FinishAction on the paths that end it.
bool QWeaponAttackMarman::AfterShot(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                                    bool finishOnFail) const {
    QGoapActionData& data = action.QGoapActionData;
    data.currentTime -= frame.DeltaTime();
    if (Count(data.timeToCheck, frame)) {
        // The first check comes after the delay set at the shot; later ones follow the interval
        // from Recheck.
        data.timeToCheck = Recheck(frame, brain);
        if (!CheckIntervalAction(frame, hero, action, brain)) {
            return finishOnFail ? FinishAction(brain, action, false) : false;
        }
    }
    if (data.currentTime < FP::_0) return FinishAction(brain, action, true);
    return true;
}

bool QWeaponAttackMarman::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    Hero* target = FocusOf(frame, hero, brain);
    if (!hero.Weapon.IsFiring || hero.Weapon.IsReloading || !target) return FinishAction(brain, action, true);
    FPVector2 destination;
    // A dashing bot takes the other branch and is still given a destination, unlike in
    // QWeaponAttack.
    if (IsBurstShot(frame, hero) && !IsDashing(hero)) {
        const FPVector2 velocity = target->DynamicBody.Velocity;
        const bool along = FPVector2::Dot(Facing(hero), velocity) >= Constant::Cos10DegreeValue;
        // Health decides whether to back off or chase: for a target running along the bot's facing
        // at (3,0), the step is (-3,0) at 60% health and (3,0) at 40%.
        const bool healthy = HealthFraction(*target) >= FP::_0_50;
        destination = hero.Transform2D.Position + (along && healthy ? -velocity : velocity);
    } else {
        destination = BackwardAttackPoint(frame, hero, *target, brain, FP::_0);
    }
    SetDestination(frame, hero, destination);
    return true;
}

void QWeaponAttackMarman::DoCallTeamAttackTogether(Frame& frame, Hero& hero, EntityRefHero enemyFocus,
                                                   QHeroBrain& brain, const SkillData* skill) const {
    if (!skill || Level(hero) < static_cast<int>(BotLevel::BRONZE)) return;
    const Hero* target = frame.GetHero(enemyFocus);
    // Tanks are not worth gathering the team for.
    if (!target || target->Fields.HeroRole == static_cast<uint8_t>(HeroRole::TANKER)) return;
    DoCallAllTeamAttackTogether(frame, hero, *target, brain, true);
}

// ---- Projectile ----

namespace {

// Both ends of this distance band are exclusive: at exactly 4 or 6 the ordinary aim applies.
constexpr FP kRustboltNear = FP::FromInt(4);
constexpr FP kRustboltFar = FP::FromInt(6);

}  // namespace

bool QWeaponProjecttileAttack::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                           QHeroBrain& brain) const {
    // A partly charged weapon does not qualify here, unlike in the marksman's check.
    return SelfDeciding(hero) || CheckTargetAndWeapon(frame, hero, brain, GetEnemyFocus(hero, brain), false);
}

bool QWeaponProjecttileAttack::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                           QHeroBrain& brain) const {
    // Has to come first, since it sets both timers to marksman values that the lines below replace
    // with longer ones.
    if (!QWeaponAttackMarman::InitPerform(frame, hero, action, brain)) return false;
    action.QGoapActionData.currentTime = Constant::TIME_TO_DO_LONG_ACTION * 3;
    action.QGoapActionData.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
    return true;
}

bool QWeaponProjecttileAttack::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (data.wasFire) return AfterShot(frame, hero, action, brain, false);
    if (!Count(data.timeToCheck, frame)) return true;
    Hero* target = FocusOf(frame, hero, brain);
    if (!target) return FinishAction(brain, action, false);
    data.wasFire = true;
    // Zero makes the first movement check run on the tick right after the shot.
    data.timeToCheck = FP::_0;
    FPVector2 aim;
    const FPVector2 offset = target->Transform2D.Position - hero.Transform2D.Position;
    const FP distance = offset.Magnitude();
    // The extra length is the distance less 2, but at least 2.5. A target 5 away is overshot by 3,
    // putting the aim 8 from the bot; one 4.2 away gets 2.5, putting it at 6.7. The offset cannot
    // be zero here, so it can be normalised.
    if (hero.Fields.HeroType == static_cast<uint8_t>(HeroType::RUSTBOLT_1c) && distance > kRustboltNear &&
        distance < kRustboltFar) {
        // Its shells burst past the aim point: aim beyond the target.
        aim = target->Transform2D.Position + offset.Normalized() * FPMath::Max(distance - FP::_2, Constant::FP_2_5);
    } else {
        // Allows a wider turn than the marksman and a longer lead, and ignores dashes, so a
        // dashing target is not aimed at through PosFire.
        aim = AimPoint(frame, *target, data.cachedPosition, Constant::Cos20DegreeValue, FP::_0_20, FP::_0_75, false);
    }
    BotFireBullet(frame, hero, aim);
    return true;
}

bool QWeaponProjecttileAttack::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    // A default reference means there is nothing to dodge. Otherwise the dodge goal is queued
    // before the attack is ended as not done, so the bot gives up its footwork to evade.
    if (SelfDeciding(hero) && !(brain.GunSkillDodgeInfo.skillToDodge == EntityRefSkill{})) {
        SetNextGoal(frame, brain, QGoal::DODGE);
        return FinishAction(brain, action, false);
    }
    Hero* target = FocusOf(frame, hero, brain);
    if (target && hero.Weapon.IsFiring) {
        SetDestination(frame, hero, BackwardAttackPoint(frame, hero, *target, brain, FP::_0));
        return true;
    }
    return FinishAction(brain, action, true);
}

// ---- Charge step ----

bool QWeaponChargeStepAttack::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                          QHeroBrain& brain) const {
    // Stored ahead of the early return, because CheckIntervalAction reads this focus for
    // self-deciding bots too.
    action.QGoapActionData.enemyFocus = GetEnemyFocus(hero, brain);
    if (SelfDeciding(hero)) return true;
    return CheckProceduralPrecondionNormalAgent(frame, hero, action, brain);
}

bool QWeaponChargeStepAttack::CheckProceduralPrecondionNormalAgent(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                                   QHeroBrain& brain) const {
    return CheckTargetAndWeapon(frame, hero, brain, action.QGoapActionData.enemyFocus, false);
}

// Fires from here instead of Perform. Calls made while timeToCheck is running return true without
// a shot, and once wasFire is set further calls do not shoot again.
bool QWeaponChargeStepAttack::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                          QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (!Count(data.timeToCheck, frame) && !data.wasFire) return true;
    if (data.wasFire) return true;
    Hero* target = FocusOf(frame, hero, brain);
    if (!target) return FinishAction(brain, action, false);
    data.wasFire = true;
    data.timeToCheck = kHalfRelease;
    BotFireBullet(
        frame, hero,
        AimPoint(frame, *target, data.cachedPosition, Constant::Cos10DegreeValue, FP::_0_10, FP::_0_33, true));
    return true;
}

bool QWeaponChargeStepAttack::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // An action already marked done is left alone, so it is not finished a second time.
    if (data.wasDone) return true;
    if (Count(data.timeToCheck, frame)) {
        data.timeToCheck = Recheck(frame, brain);
        // A false result is passed on as it is, because CheckIntervalAction has already called
        // FinishAction on that path.
        if (!CheckIntervalAction(frame, hero, action, brain)) return false;
    }
    data.currentTime -= frame.DeltaTime();
    if (data.currentTime <= FP::_0) return FinishAction(brain, action, true);
    return true;
}

// Follows the enemy stored by the check, whereas the shot took its target from FocusOf, so the two
// can differ if the focus changes.
bool QWeaponChargeStepAttack::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                  QHeroBrain& brain) const {
    Hero* target = Living(frame, action.QGoapActionData.enemyFocus);
    if (!target) return FinishAction(brain, action, true);
    // Follows the target's step without ever mirroring it, and returns before IsFiring is read. A
    // burst therefore goes on until the target is lost or currentTime runs out.
    if (IsBurstShot(frame, hero)) {
        SetDestination(frame, hero, hero.Transform2D.Position + target->DynamicBody.Velocity);
        return true;
    }
    // The order is given before the firing test, so the bot keeps moving back even on the tick
    // that ends the action.
    SetDestination(frame, hero, BackwardAttackPoint(frame, hero, *target, brain, FP::_0));
    return hero.Weapon.IsFiring ? true : FinishAction(brain, action, true);
}

}  // namespace Lockstep
