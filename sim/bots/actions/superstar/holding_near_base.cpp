/*
 * Picks where a bot carrying the super star goes next and either walks it there or dashes. A
 * decision sets a destination or queues a skill or shot in the action's data, and Perform then
 * counts the timers down until the release, the next recheck or the end. While something is
 * queued, Perform serves only the queue. The novice decides by a random draw between home, a
 * team-mate and the star's spawn; the other carrier works from its focus enemy and a safe distance
 * that shrinks as that enemy nears. A false result drops the action, which is also how a carrier
 * with an attack ready turns to fight.
 */
#include "sim/bots/actions/superstar/holding_near_base.h"

#include "platform/lockstep/math/fp_math.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/superstar/holding_actions.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;
using namespace HoldingSteps;

namespace {

// Just under nine tenths: below it the weapon-move carrier takes a health item.
constexpr FP kHurtCarrier = FP::FromRaw(58977);
constexpr FP kNoviceRing = FP::FromInt(5);
constexpr FP kDashWorthIt = FP::_2;
constexpr FP kStepWorthIt = FP::_0_50;
constexpr FP kAimWait = FP::FromText("0.25");  // half the short action
constexpr FP kAroundStarSpawn = FP::_2;
constexpr FP kBeyondFocus = FP::_2;
constexpr FP kCloseToFocus = FP::FromInt(4);
constexpr FP kEscortDistance = FP::_2;

// The unit vector from the spawn toward the point, turned by the angle.
FPVector2 FromSpawn(const Hero& hero, FPVector2 point, FP turn) {
    return FPVector2::Rotate(Toward(hero.Fields.posSpawm, point), turn);
}

// Index 0 counts as a queued cast, so setup has to write -1 before this is first asked.
bool Queued(const QGoapActionData& data) { return data.currentSkillIndex >= 0 || data.wasFire; }

// The queued move cast or weapon shot, once its wait runs out; either ends
// the action done.
void UseSkillToMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain, bool byRange) {
    QGoapActionData& data = action.QGoapActionData;
    if (data.currentSkillIndex >= 0) {
        HoldingSteps::UseQueuedSkill(frame, hero, action, byRange);
        return;
    }
    if (!data.wasFire) return;
    // The recheck timer doubles as the aim countdown. With a wait of 0.25 and ticks of 0.1 it runs
    // 0.15, 0.05, -0.05, so the shot leaves on the third tick.
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck > FP::_0) return;
    const FPVector2 from = hero.Transform2D.Position;
    // Only the direction of the cached target counts, taken from where the hero stands now; the
    // aim point lies a full weapon range away, so a target 2 units off with range 6 is aimed at 6.
    BotFireBullet(frame, hero, from + Toward(from, data.cachedPosition) * brain.Fields.WPRange);
    data.wasFire = false;
    data.wasDone = true;
}

}  // namespace

// ---- The novice carrier ----

QHoldingSuperStarNovice::QHoldingSuperStarNovice() {
    AddEffect(QWorldState::TAKE_SUPER_STAR, true);
    ActionType = GoapActionType::NONE;
    cost = FP::_1;
}

bool QHoldingSuperStarNovice::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (!data.wasInit) {
        data.wasInit = true;
        data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
        data.timeToCheck = Recheck(frame, brain);
        // Has to precede the fade and the move choice: both can queue a cast, and resetting the
        // index afterwards would lose it.
        data.currentSkillIndex = -1;
        if (HoldingSteps::StartGhostFade(frame, hero, action, brain)) return true;
        return UpdateHoldingSuperStarMove(frame, hero, action, brain);
    }
    // Comes before the timers because timeToCheck holds the aim wait while something is queued;
    // counting it down below as well would shorten that wait.
    if (Queued(data)) {
        UseSkillToMove(frame, hero, action, brain, false);
        return true;
    }
    data.timeToCheck -= frame.DeltaTime();
    data.currentTime -= frame.DeltaTime();
    if (!hero.HeroScore.isHoldingSuper) return false;
    if (data.timeToCheck <= FP::_0) {
        // Rearmed before the move is chosen, since a queued skill overwrites this timer with its
        // own aim wait.
        data.timeToCheck = Recheck(frame, brain);
        return CloseEnemies(brain) == 0 && UpdateHoldingSuperStarMove(frame, hero, action, brain);
    }
    // Ticks that recheck return above, so when both timers run out together the action ends on a
    // later tick.
    if (data.currentTime <= FP::_0) data.wasDone = true;
    return true;
}

bool QHoldingSuperStarNovice::UpdateHoldingSuperStarMove(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                         QHeroBrain& brain) const {
    // One draw serves both tests: 20 may try the way home and then the team-mate, 45 only the
    // team-mate, and 80 goes straight to the last choices.
    const int32_t c = frame.RNG().Next(1, 100);
    const FPVector2 spawn = hero.Fields.posSpawm;
    const FP fromSpawn = FPVector2::Distance(hero.Transform2D.Position, spawn);
    if (c <= 30 && fromSpawn >= SafeDistanceWithBase) {
        const FPVector2 target =
            spawn + FromSpawn(hero, hero.Transform2D.Position, RandomDegrees(frame, -40, 40)) * kNoviceRing;
        // Measured from the rim of the base zone: 8 units out gives an excess of 5.5, enough to
        // try a dash to the ring 5 units from the spawn. The walk is set only if no dash was
        // queued.
        const FP excess = fromSpawn - BasezoneRadius;
        if (excess >= kDashWorthIt) {
            if (!MoveToTargetUseSkill(frame, hero, action, brain, target)) SetDestination(frame, hero, target);
            return true;
        }
        if (excess >= kStepWorthIt) {
            SetDestination(frame, hero, target);
            return true;
        }
    }
    if (c <= 60 && CheckAlliesForwardsMe(frame, hero, brain, FP::_0) == 0 &&
        PlayerInCloseAndFarSight(brain, false) > 1) {
        if (const Hero* mate = Living(frame, brain.Fields.teamFocus)) {
            // The carrier stays on the home side of its team-mate: a mate 8 units from the spawn
            // gives 5.5, so the target lies 5.5 units out in the mate's direction, give or take
            // the turn.
            const FP t = FPVector2::Distance(mate->Transform2D.Position, spawn) - BasezoneRadius;
            if (t >= kStepWorthIt) {
                SetDestination(frame, hero,
                               spawn + FromSpawn(hero, mate->Transform2D.Position, RandomDegrees(frame, -50, 50)) * t);
                return true;
            }
        }
    }
    // Matters on the setup call, as a recheck with an enemy close stops before coming here. With a
    // shot or skill ready it returns false to free the bot to fight; with neither, the action goes
    // on without a new destination.
    if (CloseEnemies(brain) > 0) return !CanShoot(hero.Weapon) && GetAvaiableSkill(frame, hero) == -1;
    const FPVector2 up{FP::_0, FP::_1};
    const FPVector2 around = FPVector2::Rotate(up, RandomDegrees(frame, -360, 360)) * kAroundStarSpawn;
    SetDestination(frame, hero, frame.Global().gameController.defaultSpawnSuper + around);
    return true;
}

bool QHoldingSuperStarNovice::MoveToTargetUseSkill(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain, FPVector2 target) const {
    QGoapActionData& data = action.QGoapActionData;
    const FP sqrToTarget = SqrDistance(hero, target);
    if (sqrToTarget >= Sqr(kDashWorthIt) && CloseEnemies(brain) > 0) {
        data.currentSkillIndex = brain.BotWorldState.nextSkillMove;
        const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
        // Squares are compared to spare a root: a target 3 units off gives 9, which a move range
        // of 4 covers with 16.
        if (skill && Sqr(skill->BotSkillInfo.RangeMove) >= sqrToTarget) {
            data.cachedPosition = target;
            data.timeToCheck = kAimWait;
            return true;
        }
        // Takes back the index tried above, or Queued would report a cast that nobody prepared.
        data.currentSkillIndex = -1;
    }
    // Unlike the skill, the moving weapon needs no enemy close by.
    if (brain.Fields.IsMoveWeapon && CanShoot(hero.Weapon)) {
        QueueShot(frame, hero, data, target, kAimWait);
        return true;
    }
    return false;
}

// ---- The weapon-move carrier ----

QHoldingSuperStarWeaponMove::QHoldingSuperStarWeaponMove() {
    AddEffect(QWorldState::TAKE_SUPER_STAR, true);
    ActionType = GoapActionType::HOLDING_SUPERSTAR;
    cost = FP::_1;
}

bool QHoldingSuperStarWeaponMove::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.currentSkillIndex = -1;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
    if (SelfDeciding(hero)) {
        if (const Hero* nearest = FindNearestPlayer(frame, hero, brain, true)) {
            DoCallTeamCoverMe(frame, hero, *nearest, brain, false);
        }
    }
    if (HoldingSteps::StartGhostFade(frame, hero, action, brain)) return true;
    return UpdateHoldingSuperStarMove(frame, hero, action, brain);
}

bool QHoldingSuperStarWeaponMove::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                          QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (Queued(data)) {
        UseSkillToMove(frame, hero, action, brain, true);
        return true;
    }
    return CarryTick(*this, frame, hero, action, brain);
}

bool QHoldingSuperStarWeaponMove::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const {
    // The result is dropped: without a living focus the former destination stands, and close
    // enemies alone decide whether the action goes on.
    UpdateHoldingSuperStarMove(frame, hero, action, brain);
    return CloseEnemies(brain) == 0;
}

bool QHoldingSuperStarWeaponMove::UseWeaponToMove(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                  QHeroBrain& brain, FPVector2 target) const {
    if (CloseEnemies(brain) == 0 || !brain.Fields.IsMoveWeapon || !CanShoot(hero.Weapon)) return false;
    // The line is probed one unit past weapon range however near the target is, because the shot
    // carries the full range: range 6 needs 7 clear units.
    if (!LineIsClear(frame, hero, Toward(hero.Transform2D.Position, target), brain.Fields.WPRange + FP::_1)) {
        return false;
    }
    QueueShot(frame, hero, action.QGoapActionData, target, Recheck(frame, brain));
    return true;
}

bool QHoldingSuperStarWeaponMove::UpdateHoldingSuperStarMove(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                             QHeroBrain& brain) const {
    const Hero* focus = Living(frame, brain.Fields.enemyFocus);
    if (!focus) return false;
    const FPVector2 at = hero.Transform2D.Position;
    const FPVector2 spawn = hero.Fields.posSpawm;
    // Distance is measured from the team's base, while the targets below are laid out from the
    // hero's own spawn.
    const FP fromBase = FPVector2::Distance(at, GetMyTeamBasePosition(frame, hero));
    FP safe = SafeDistanceWithBase;
    // Widens the leash from 6.5 to 8.5 when the focus stands on its own side or no enemy is alive
    // on the map.
    if (IsPositionInEnemySide(frame, focus->Transform2D.Position, hero, FP::_0) ||
        brain.BotWorldState.EnemiesAliveInMap == 0) {
        safe += kBeyondFocus;
    }
    if (HpShare(hero) <= kHurtCarrier) {
        FPVector2 item;
        ItemInfo* info = nullptr;
        if (ItemOf(frame, brain.Fields.miniHPFocus, item, info) && info->canTakeItem &&
            !IsPositionInEnemySide(frame, item, hero, FP::_0)) {
            if (!UseWeaponToMove(frame, hero, action, brain, item)) SetDestination(frame, hero, item);
            return true;
        }
    }
    const FP toFocus = FPVector2::Distance(at, focus->Transform2D.Position);
    if (toFocus - safe < kCloseToFocus) {
        // The nearer the focus, the closer to the base zone the carrier keeps.
        const FP t = toFocus == FP::_0 ? FP::_0 : FPMath::Clamp(SafeDistanceWithBase / toFocus, FP::_0, FP::_1);
        safe = safe + (BasezoneRadius + FP::_1 - safe) * t;
    }
    if (fromBase > safe + FP::_1) {
        // The draw is doubled, so the turn reaches 80 degrees either way.
        const FPVector2 target = spawn + FromSpawn(hero, at, RandomDegrees(frame, -40, 40) * FP::_2) * safe;
        if (fromBase - BasezoneRadius >= kDashWorthIt && PlayerInCloseAndFarSight(brain, true) > 1) {
            UseWeaponToMove(frame, hero, action, brain, target);
        }
        // Set even when a shot was queued above, so here the hero walks while it aims.
        SetDestination(frame, hero, target);
        return true;
    }
    const Hero* mate = Living(frame, brain.Fields.teamFocus);
    if (mate && CheckAlliesForwardsMe(frame, hero, brain, FP::_0) == 0 && PlayerInCloseAndFarSight(brain, false) > 1) {
        // Uses the carrier's own distance, not the mate's: 5 units out gives a target 2.5 units
        // from the spawn, so following a mate also draws the carrier homeward.
        const FP out = fromBase - BasezoneRadius;
        if (out >= kStepWorthIt) {
            const FPVector2 target =
                spawn + FromSpawn(hero, mate->Transform2D.Position, RandomDegrees(frame, -50, 50)) * out;
            if (!UseWeaponToMove(frame, hero, action, brain, target)) SetDestination(frame, hero, target);
            return true;
        }
    }
    if (CloseEnemies(brain) > 0 && CanAttack(frame, hero)) return false;
    // The escort point is built from the mate and the focus, so without a living mate there is
    // nothing left to choose.
    if (!mate) return false;
    const FPVector2 target = GetPosForwardMyTeam(frame, *mate, *focus, kEscortDistance, 10);
    if (!UseWeaponToMove(frame, hero, action, brain, target)) SetDestination(frame, hero, target);
    return true;
}

}  // namespace Lockstep
