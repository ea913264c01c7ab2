/*
 * Steers a bot that carries the super star, in a gold and a platinum version sharing one tick loop
 * and the HoldingSteps helpers. InitPerform loads the timers, then queues a ghost-fade skill or
 * picks a first move. After that each Perform handles a queued cast, else a running dash, else the
 * timed recheck, which runs the ordered choices of UpdateHoldingSuperStarMove and may pass the bot
 * to another goal through Force. The steps share QGoapActionData: currentSkillIndex marks a queued
 * cast, wasFire a dash, and casts and dashes borrow timeToCheck and currentTime as their own
 * delays.
 */
#include "sim/bots/actions/superstar/holding_actions.h"

#include "platform/lockstep/math/fp_math.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// Just under eight tenths: below it a carrier walks to a health item.
constexpr FP kHurtCarrier = FP::FromRaw(52424);
// Compared along X alone: a carrier no farther than this from its base gets no retreat point.
constexpr FP kOutOfBaseLine = FP::FromInt(5);
constexpr FP kReachMargin = FP::_2;
constexpr FP kGhostFadeWait = FP::_0_10;
constexpr FP kDashWait = FP::_0_20;
constexpr FP kDashTime = FP::_1;
constexpr FP kSidestep = FP::FromInt(3);
// One raw step above minus three, at 65536 raw steps to the unit. A carrier at exactly -3 no
// longer steps down, while one at exactly 3 may still step up.
constexpr FP kLowestSidestepY = FP::FromRaw(-196607);
constexpr FP kHighestSidestepY = FP::FromInt(3);
constexpr FP kHideClearance = FP::FromInt(5);
constexpr FP kObstacleCover = FP::FromInt(3);
constexpr FP kBehindObstacle = FP::FromText("1.1");
constexpr FP kStrayStep = FP::_0_50;

// The dash of a moving weapon at the destination: the bot waits for it in
// the tick loop before walking on.
void Dash(Frame& frame, Hero& hero, QGoapActionEntity& action, FPVector2 destination) {
    QGoapActionData& data = action.QGoapActionData;
    // The flag has two readers: HoldingTick holds back the walk and the rechecks while it is set,
    // and CheckIntervalAction returns early on it so that no goal change follows a dash just
    // begun.
    data.wasFire = true;
    // This does not run down during the dash, so the next recheck comes about this long after the
    // walk resumes.
    data.timeToCheck = kDashWait;
    PrepareFire(frame, hero);
    // Replaces what was left of the long action time, and caps the wait at one second should the
    // dash not end sooner.
    data.currentTime = kDashTime;
    BotFireBullet(frame, hero, destination);
}

// The health item worth the walk for a hurt carrier: present, takeable (or
// not taken apart) as the carrier asks, and on the bot's own side.
bool HealthItemForCarrier(Frame& frame, Hero& hero, QHeroBrain& brain, bool needTakeable, FPVector2& at) {
    // On false, the position may already hold the item's place, so callers use it only after a
    // true result.
    if (HpShare(hero) > kHurtCarrier) return false;
    ItemInfo* info = nullptr;
    if (!ItemOf(frame, brain.Fields.miniHPFocus, at, info)) return false;
    // An item that is neither destroyed nor takeable yet separates the two carriers: gold passes
    // true and ignores it, platinum passes false and walks to it.
    if (needTakeable ? !info->canTakeItem : info->isDestroy) return false;
    return !IsPositionInEnemySide(frame, at, hero, FP::_0);
}

// The reach of the carrier's longest ready damage skill, else its weapon's.
FP LongestReach(const Frame& frame, const Hero& hero, const QHeroBrain& brain, int32_t& skill) {
    // The index is handed back even when no skill data is found for it and the weapon's range is
    // returned instead, so the index alone does not tell which of the two gave the reach.
    skill = GetLongestSkill(frame, hero);
    const SkillData* data = ButtonSkill(frame, hero, skill);
    return data ? data->Range : brain.Fields.WPRange;
}

// Half a unit from the carrier in a direction of whole degrees drawn from
// the frame's generator.
FPVector2 StrayPoint(Frame& frame, const Hero& hero) {
    // A draw of 0 leaves the direction along positive X, which puts the point half a unit to that
    // side of the carrier.
    const FP turn = FP::FromInt(frame.RNG().Next(0, 360)) * FP::Deg2Rad;
    return hero.Transform2D.Position + FPVector2::Rotate({FP::_1, FP::_0}, turn) * kStrayStep;
}

// The gold and platinum tick loop: a queued cast, then a running dash, then
// the timed rechecks while the star is carried.
template <class Action>
bool HoldingTick(const Action& self, Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    QGoapActionData& data = action.QGoapActionData;
    // Zero counts as a queued button, so -1 is the empty mark. Until the cast is done, neither the
    // loss of the star nor the action time is looked at.
    if (data.currentSkillIndex >= 0) {
        HoldingSteps::UseQueuedSkill(frame, hero, action, false);
        return true;
    }
    if (data.wasFire) {
        data.currentTime -= frame.DeltaTime();
        // The wait ends at whichever comes first, the end of the dash or of its second.
        if (data.currentTime > FP::_0 && IsDashing(hero)) return true;
        // The holding gets one more second from here, not the rest of its long time, unless
        // another dash starts and sets the timer again.
        data.currentTime = kDashTime;
        SetDestination(frame, hero, data.cachedPosition);
        data.wasFire = false;
        return true;
    }
    return HoldingSteps::CarryTick(self, frame, hero, action, brain);
}

}  // namespace

// ---- Shared steps ----

namespace HoldingSteps {

// Takes the base type and reaches the recheck through the virtual call, so each carrier runs its
// own CheckIntervalAction from this one loop.
bool CarryTick(const QGoapActionGold& self, Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    QGoapActionData& data = action.QGoapActionData;
    data.timeToCheck -= frame.DeltaTime();
    data.currentTime -= frame.DeltaTime();
    if (!hero.HeroScore.isHoldingSuper) return false;
    if (data.timeToCheck <= FP::_0) {
        // The timer is reloaded before the recheck because a dash started inside it writes its own
        // shorter wait here; reloading afterwards would wipe that out.
        data.timeToCheck = Recheck(frame, brain);
        if (!self.CheckIntervalAction(frame, hero, action, brain)) return false;
    }
    // Tested after the recheck, so a dash begun on the last tick has already refilled currentTime
    // and is not cut off.
    if (data.currentTime <= FP::_0) return Done(action);
    return true;
}

// May still return null, when no enemy is near and the focus enemy is not living; both move
// choosers test for that first.
Hero* NearestEnemyOrFocus(Frame& frame, Hero& hero, QHeroBrain& brain) {
    if (Hero* nearest = FindNearestPlayer(frame, hero, brain, true)) return nearest;
    return Living(frame, brain.Fields.enemyFocus);
}

bool CanAttackNow(const Frame& frame, const Hero& hero) {
    return IsPlayerCanWeaponAttack(hero) || IsPlayerCanUseSkill(frame, hero);
}

// Queues the skill instead of casting it: the index and a short delay are left for UseQueuedSkill
// on later ticks. Button 0 is refused along with negative results, and nothing is queued while the
// bot's side is winning nearby.
bool StartGhostFade(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    const int32_t button = GetSkillGhostFadeInUsing(frame, hero);
    if (button < 1 || IsMyTeamWinningCloseSight(frame, hero, brain)) return false;
    action.QGoapActionData.currentSkillIndex = static_cast<int16_t>(button);
    action.QGoapActionData.timeToCheck = kGhostFadeWait;
    return true;
}

// Here timeToCheck is the delay before the cast. It has run out by the time the queue is cleared,
// so the next CarryTick rechecks at once.
void UseQueuedSkill(Frame& frame, Hero& hero, QGoapActionEntity& action, bool byRange) {
    QGoapActionData& data = action.QGoapActionData;
    if (data.currentSkillIndex < 0) return;
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck > FP::_0) return;
    if (const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex)) {
        // The cast point lies at the full reach along the heading, however near the cached
        // position is. From (0, 0) with a cached position of (2, 0) and a reach of 4, the skill is
        // cast at (4, 0).
        const FP reach = byRange ? skill->Range : skill->BotSkillInfo.RangeMove;
        const FPVector2 from = hero.Transform2D.Position;
        Cast(frame, hero, data.currentSkillIndex, from + Toward(from, data.cachedPosition) * reach);
    }
    // Cleared even when the button has no skill data; otherwise HoldingTick would stay in its cast
    // branch.
    data.currentSkillIndex = -1;
    data.wasDone = true;
}

// The result and step answer different questions. True means that an enemy seen only at a distance
// faces the carrier; step tells whether a destination was written. With the enemy facing down and
// the carrier at Y -4, the result is true, step is false and destination is untouched.
bool SidestepFacingEnemy(const QHeroBrain& brain, const Hero& hero, const Hero& enemy, bool& step,
                         FPVector2& destination) {
    step = false;
    if (PlayerInCloseSight(brain, true) != 0 || PlayerInFarSight(brain, true) < 1) return false;
    const FPVector2 facing = Facing(enemy);
    // The dot product of the two directions is the cosine of the angle between them, so a smaller
    // value means the enemy is looking more than 20 degrees away from the carrier.
    if (FPVector2::Dot(facing, Toward(enemy.Transform2D.Position, hero.Transform2D.Position)) <
        Constant::Cos20DegreeValue) {
        return false;
    }
    const FPVector2 at = hero.Transform2D.Position;
    const FPVector2 up{FP::_0, FP::_1};
    // The step follows the vertical half the enemy faces, and a level facing counts as up. A
    // carrier at Y -1 before a downward-facing enemy is sent to Y -4.
    if (facing.Y < FP::_0 && at.Y >= kLowestSidestepY) {
        step = true;
        destination = at - up * kSidestep;
    } else if (facing.Y >= FP::_0 && at.Y <= kHighestSidestepY) {
        step = true;
        destination = at + up * kSidestep;
    }
    return true;
}

// Gives a point on the base side of the threatening enemy, two units beyond its reach, and only if
// the carrier is inside that distance now. With a reach of 6, an enemy at (10, 0) and the base at
// (-10, 0), the point is (2, 0) before the random turn. A carrier 5 units from the enemy goes
// there; one 9 units away gets false.
bool RetreatPoint(Frame& frame, Hero& hero, QHeroBrain& brain, FPVector2& destination) {
    const FPVector2 base = GetMyTeamBasePosition(frame, hero);
    if (FPMath::Abs(base.X - hero.Transform2D.Position.X) <= kOutOfBaseLine) return false;
    const Hero* threat = FindFarthesEnemyAttackPositionFromBase(frame, hero, brain);
    if (!threat) return false;
    const FP reach = GetRangeCanAttkEnemy(brain, HeroRef(*threat)) + kReachMargin;
    if (SqrDistance(hero, *threat) > Sqr(reach)) return false;
    const FPVector2 from = threat->Transform2D.Position;
    destination = from + FPVector2::Rotate(Toward(from, base) * reach, RandomAngle(frame, 30, 20, true));
    return true;
}

}  // namespace HoldingSteps

using namespace HoldingSteps;

// ---- The gold carrier ----

QHoldingSuperStar::QHoldingSuperStar() {
    AddEffect(QWorldState::TAKE_SUPER_STAR, true);
    ActionType = GoapActionType::HOLDING_SUPERSTAR;
    cost = FP::_1;
}

bool QHoldingSuperStar::CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity& action,
                                                    QHeroBrain& brain) const {
    action.QGoapActionData.currentSkillIndex = -1;
    // A bot that does not decide for itself also needs a living enemy on the map; a self-deciding
    // one needs just the star.
    return hero.HeroScore.isHoldingSuper && (SelfDeciding(hero) || brain.BotWorldState.EnemiesAliveInMap != 0);
}

bool QHoldingSuperStar::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.currentSkillIndex = -1;  // a new entity's 0 would press button 0
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    // Must come before StartGhostFade, which puts its own cast delay in the same timer.
    data.timeToCheck = Recheck(frame, brain);
    if (SelfDeciding(hero)) {
        const Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
        if (nearest && SqrDistance(hero, *nearest) <= Sqr(GetRangeCanAttkEnemy(brain, HeroRef(*nearest)))) {
            DoCallTeamCoverMe(frame, hero, *nearest, brain, false);
        }
    }
    if (StartGhostFade(frame, hero, action, brain)) return true;
    return UpdateHoldingSuperStarMove(frame, hero, action, brain);
}

bool QHoldingSuperStar::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    return HoldingTick(*this, frame, hero, action, brain);
}

// The order of the tests is the priority, and the first one that answers ends the search. With no
// enemy to measure against it returns false, which makes InitPerform fail; the recheck ignores the
// result.
bool QHoldingSuperStar::UpdateHoldingSuperStarMove(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    Hero* enemy = NearestEnemyOrFocus(frame, hero, brain);
    if (!enemy) return false;
    const BotWorldState& world = brain.BotWorldState;
    const FP sqrToEnemy = SqrDistance(hero, *enemy);
    FPVector2 at;
    ItemInfo* info = nullptr;
    if (world.EnemiesAliveInMap == 0 && ItemOf(frame, brain.Fields.starFocus, at, info)) {
        return Force(frame, brain, QGoal::TAKE_ITEM);
    }
    if (HealthItemForCarrier(frame, hero, brain, true, at)) return UpdateMove(frame, hero, action, brain, at);
    if (RetreatPoint(frame, hero, brain, at)) return UpdateMove(frame, hero, action, brain, at);
    // With fewer than two allies alive, the carrier turns to fight once the enemy is inside its
    // longest reach.
    if (world.AlliesAliveInMap < 2) {
        int32_t skill = -1;
        if (sqrToEnemy < Sqr(LongestReach(frame, hero, brain, skill))) return Force(frame, brain, QGoal::ATTACK_ENEMY);
    }
    const Hero* threat = FindFarthesEnemyAttackPositionFromBase(frame, hero, brain);
    const FP threatReach = threat ? GetRangeCanAttkEnemy(brain, HeroRef(*threat)) : FP::_0;
    if (threat && CheckAlliesForwardsMe(frame, hero, brain, FP::_0) >= 2) {
        // In the defensive zone, or out of the threat's reach, there is no need to back off: the
        // carrier attacks if it can, else falls through to the later tests. With a reach of 6, a
        // threat 7 units away leads here, while one 5 units away outside the zone leads to
        // MoveoutRangeEnemy.
        if (IsPlayerInDefendsiveZone(frame, brain, hero, FP::_0, true) ||
            Sqr(threatReach) < SqrDistance(hero, *threat)) {
            if (CloseEnemies(brain) > 0 && SelfDeciding(hero) && CanAttackNow(frame, hero)) {
                return Force(frame, brain, QGoal::ATTACK_ENEMY);
            }
        } else {
            return MoveoutRangeEnemy(frame, hero, action, brain, *threat, threatReach);
        }
    }
    if (SelfDeciding(hero) && IsPlayerMoveTowardMe(hero, *enemy) && sqrToEnemy <= Sqr(brain.Fields.CloseSightRadius) &&
        CanAttackNow(frame, hero)) {
        return Force(frame, brain, QGoal::ATTACK_ENEMY);
    }
    bool step = false;
    if (SidestepFacingEnemy(brain, hero, *enemy, step, at)) {
        // When no step is possible the gold carrier still stops here and keeps its present course;
        // platinum goes on to its straying step.
        if (step) UpdateMove(frame, hero, action, brain, at);
        return true;
    }
    if (CloseEnemies(brain) > 0 && !InDanger(frame, hero, brain) &&
        (CanShoot(hero.Weapon) || GetAvaiableSkill(frame, hero) != -1)) {
        // A bot that does not decide for itself gets false here, not an attack goal.
        return SelfDeciding(hero) && Force(frame, brain, QGoal::ATTACK_ENEMY);
    }
    if (!threat) return UpdateMove(frame, hero, action, brain, StrayPoint(frame, hero));
    return MoveoutRangeEnemy(frame, hero, action, brain, *threat, threatReach);
}

bool QHoldingSuperStar::MoveoutRangeEnemy(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                                          const Hero& enemy, FP reach) const {
    // The direction runs from the carrier to its spawn point but is laid off from the enemy. The
    // goal is thus one unit outside the enemy's reach, though not necessarily on the line between
    // enemy and spawn: a reach of 6 puts it 7 units from the enemy.
    const FPVector2 home = Toward(hero.Transform2D.Position, hero.Fields.posSpawm);
    const FPVector2 d = FPVector2::Rotate(home, RandomAngle(frame, 30, 10, true));
    return UpdateMove(frame, hero, action, brain, enemy.Transform2D.Position + d * (reach + FP::_1));
}

bool QHoldingSuperStar::UpdateMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                                   FPVector2 destination) const {
    QGoapActionData& data = action.QGoapActionData;
    if (SelfDeciding(hero) && CloseEnemies(brain) > 0 && brain.Fields.IsMoveWeapon && IsPlayerCanWeaponAttack(hero)) {
        // The line is checked toward where the bot was heading before.
        const FPVector2 heading = Toward(hero.Transform2D.Position, data.cachedPosition);
        // Only the clear-line test uses the old heading; the shot itself goes to the new
        // destination.
        if (LineIsClear(frame, hero, heading, brain.Fields.WPRange + FP::_0_50)) Dash(frame, hero, action, destination);
    }
    Keep(frame, hero, action, destination);
    return true;
}

bool QHoldingSuperStar::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    // The result is dropped, so finding no enemy does not end the action here. The call comes
    // first because wasFire, read next, shows whether it started a dash.
    UpdateHoldingSuperStarMove(frame, hero, action, brain);
    if (action.QGoapActionData.wasFire) return true;
    // For a bot that does not decide for itself, a close enemy ends the holding unless the bot is
    // in danger.
    if (!SelfDeciding(hero)) return CloseEnemies(brain) == 0 || InDanger(frame, hero, brain);
    FPVector2 aim;
    EntityRefHero aimer;
    if (FindPlayerFocusMe(frame, hero, brain, aim, aimer) || frame.GetSkill(brain.SkillDodgeInfo.skillToDodge)) {
        return Force(frame, brain, QGoal::DODGE);
    }
    if (CloseEnemies(brain) == 0) return true;
    if (IsPlayerCanWeaponAttack(hero)) return Force(frame, brain, QGoal::ATTACK_ENEMY);
    return true;
}

// ---- The platinum carrier ----

QHoldingSuperStarPlat::QHoldingSuperStarPlat() {
    ActionType = GoapActionType::HOLDING_SUPERSTAR;
    AddEffect(QWorldState::TAKE_SUPER_STAR, true);
    cost = FP::_1;
}

bool QHoldingSuperStarPlat::CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity&, QHeroBrain&) const {
    return hero.HeroScore.isHoldingSuper;
}

bool QHoldingSuperStarPlat::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.currentSkillIndex = -1;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    // The first recheck waits for this fixed time; CarryTick then loads the later intervals from
    // Recheck.
    data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
    if (StartGhostFade(frame, hero, action, brain)) return true;
    return UpdateHoldingSuperStarMove(frame, hero, action, brain);
}

bool QHoldingSuperStarPlat::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    return HoldingTick(*this, frame, hero, action, brain);
}

// The same scheme as the gold chooser with a different order: hiding in a bush or behind an
// obstacle comes before retreat, and the search ends in a small stray step instead of a move away
// from the threat.
bool QHoldingSuperStarPlat::UpdateHoldingSuperStarMove(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                       QHeroBrain& brain) const {
    Hero* enemy = NearestEnemyOrFocus(frame, hero, brain);
    if (!enemy) return false;
    const BotWorldState& world = brain.BotWorldState;
    const FP sqrToEnemy = SqrDistance(hero, *enemy);
    if (world.EnemiesAliveInMap == 0 && CheckCanChangeToCollectStarGoal(frame, hero, brain)) {
        return Force(frame, brain, QGoal::TAKE_ITEM);
    }
    FPVector2 at;
    if (HealthItemForCarrier(frame, hero, brain, false, at)) return UpdateMove(frame, hero, action, brain, at);
    // The position is filled in only if the second call succeeds, so both must hold before it is
    // used.
    if (CheckCanHideOnBush(frame, hero, brain) && UpdateMoveHideOnBush(frame, hero, brain, *enemy, at)) {
        UpdateDestination(frame, hero, brain, action, at);
        return true;
    }
    const EntityRefHero enemyRef = HeroRef(*enemy);
    // Cover is considered inside the enemy's weapon range, or within 3 units if that range is
    // shorter.
    if (sqrToEnemy <= Sqr(FPMath::Max(GetWPRangeEnemy(brain, enemyRef), kObstacleCover))) {
        const WeaponData* weapon = WeaponDataOf(frame, enemy->Weapon);
        const SkillData* shot = weapon ? weapon->skillWeapon.Instance(*frame.Assets()) : nullptr;
        const EnvirObject* obstacle = ObstacleToHide(frame, brain);
        if (shot && shot->BotSkillInfo.isBlockByObstacle && obstacle) {
            const FPVector2 cover = obstacle->Transform2D.Position;
            // Adding the enemy-to-obstacle direction puts the obstacle between the two. With the
            // enemy at (0, 0) and the obstacle at (4, 0), the carrier goes to (5.1, 0).
            UpdateDestination(frame, hero, brain, action,
                              cover + Toward(enemy->Transform2D.Position, cover) * kBehindObstacle);
            return true;
        }
    }
    if (RetreatPoint(frame, hero, brain, at)) return UpdateMove(frame, hero, action, brain, at);
    if (world.AlliesAliveInMap < 2) {
        int32_t skill = -1;
        if (sqrToEnemy < Sqr(LongestReach(frame, hero, brain, skill))) {
            brain.Fields.nextSkillIndex = static_cast<int16_t>(skill);
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
    }
    bool step = false;
    if (SidestepFacingEnemy(brain, hero, *enemy, step, at) && step) return UpdateMove(frame, hero, action, brain, at);
    // Nothing to answer: a carrier that has come as near its destination as
    // it can would otherwise stand in the open where its last fight left it,
    // one holding after another. It strays a little about that spot, as the
    // gold carrier does.
    const NavMeshAgent& walk = hero.NavMeshAgent;
    // A walk with more than half a unit left is not disturbed, so an earlier choice can run its
    // course across rechecks.
    if (!walk.IsMoving() || SqrDistance(hero, walk.Target) <= Sqr(kStrayStep)) {
        UpdateMove(frame, hero, action, brain, StrayPoint(frame, hero));
    }
    return true;
}

bool QHoldingSuperStarPlat::UpdateMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                                       FPVector2 destination) const {
    // Differs from the gold move in three ways: the bot need not be self-deciding, the line is
    // tested toward the new destination, and the margin past the weapon's range is a whole unit.
    if (CloseEnemies(brain) > 0 && brain.Fields.IsMoveWeapon && IsPlayerCanWeaponAttack(hero)) {
        action.QGoapActionData.cachedPosition = destination;
        if (LineIsClear(frame, hero, Toward(hero.Transform2D.Position, destination), brain.Fields.WPRange + FP::_1)) {
            Dash(frame, hero, action, destination);
        }
    }
    Keep(frame, hero, action, destination);
    return true;
}

bool QHoldingSuperStarPlat::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    UpdateHoldingSuperStarMove(frame, hero, action, brain);
    if (action.QGoapActionData.wasFire) return true;
    if (frame.GetSkill(brain.GunSkillDodgeInfo.skillToDodge)) return Force(frame, brain, QGoal::DODGE);
    Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
    // A bot with a moving weapon stops here, so this recheck neither calls for cover nor picks a
    // target for it.
    if (!nearest || brain.Fields.IsMoveWeapon) return true;
    const EntityRefHero nearestRef = HeroRef(*nearest);
    const FP sqrToNearest = SqrDistance(hero, *nearest);
    const FPVector2 toMe = Toward(nearest->Transform2D.Position, hero.Transform2D.Position);
    // Calls for cover when the enemy has the carrier in range and faces it to within 10 degrees.
    // The call does not end the recheck, so an attack may still follow.
    if (sqrToNearest <= Sqr(GetRangeCanAttkEnemy(brain, nearestRef)) &&
        FPVector2::Dot(Facing(*nearest), toMe) >= Constant::Cos10DegreeValue) {
        DoCallTeamCoverMe(frame, hero, *nearest, brain, true);
    }
    if (IsPlayerCanWeaponAttack(hero) && !GetWasBlockInListInfoEnemy(brain, nearestRef) &&
        sqrToNearest <= Sqr(brain.Fields.WPRange)) {
        // The target is noted before the goal changes, here and in the skill case below, which
        // also notes the button.
        brain.Fields.tempFocusEnemy = nearestRef;
        return Force(frame, brain, QGoal::ATTACK_ENEMY);
    }
    const int32_t skill = GetAvaiableSkill(frame, hero);
    const SkillData* data = ButtonSkill(frame, hero, skill);
    // Also covers having no ready skill, since no data is found for it. A move skill is not taken
    // as a reason to attack.
    if (!data || data->BotSkillInfo.isMoveSkill) return true;
    // Half a unit of slack: with a range of 6, an enemy 6.5 units away is still attacked, while
    // one at 7 leaves the carrier holding.
    if (sqrToNearest > Sqr(data->Range + FP::_0_50)) return true;
    brain.Fields.tempFocusEnemy = nearestRef;
    brain.Fields.nextSkillIndex = static_cast<int16_t>(skill);
    return Force(frame, brain, QGoal::ATTACK_ENEMY);
}

// True when no listed ally is living or when the nearest one to the star is this very hero,
// compared by address. The hero therefore has to be in listInfoAllies to win against living
// allies. On equal distances the earlier record stays nearest.
bool QHoldingSuperStarPlat::CheckCanChangeToCollectStarGoal(Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    FPVector2 star;
    ItemInfo* info = nullptr;
    if (!ItemOf(frame, brain.Fields.starFocus, star, info)) return false;
    const Hero* nearest = nullptr;
    FP best{};
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = Living(frame, record.player);
        if (!ally) continue;
        const FP d = SqrDistance(*ally, star);
        if (!nearest || d < best) {
            nearest = ally;
            best = d;
        }
    }
    return !nearest || nearest == &hero;
}

bool QHoldingSuperStarPlat::CheckCanHideOnBush(Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    // A weapon range of 4 gives the minimum of 5, and a range of 7 gives 7.5. An enemy inside this
    // distance rules out hiding only if it can also detect the carrier.
    const FP clearance = FPMath::Max(kHideClearance, brain.Fields.WPRange + FP::_0_50);
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = Living(frame, record.player);
        if (enemy && CanDetectPlayer(enemy, hero) && SqrDistance(hero, *enemy) <= Sqr(clearance)) return false;
    }
    return true;
}

// Looks for a bush on the other side of Y 0 from the enemy's lane, and among those takes the one
// nearest the team base, not the one nearest the carrier. The output is written only when one is
// found.
bool QHoldingSuperStarPlat::UpdateMoveHideOnBush(const Frame& frame, const Hero& hero, const QHeroBrain& brain,
                                                 const Hero& enemy, FPVector2& bush) {
    const bool enemyBelow = FindLanePlayer(enemy) == QHeroLane::BOTTOM;
    const FPVector2 base = GetMyTeamBasePosition(frame, hero);
    bool found = false;
    FP best{};
    for (const FPVector2& candidate : brain.BotWorldState.nearBushes) {
        if (candidate == Constant::OutsideMapPosition) continue;  // an empty slot
        // A bush at exactly Y 0 passes in both cases.
        if (enemyBelow ? candidate.Y < FP::_0 : candidate.Y > FP::_0) continue;
        const FP d = FPVector2::DistanceSquared(candidate, base);
        if (!found || d < best) {
            found = true;
            best = d;
            bush = candidate;
        }
    }
    return found;
}

}  // namespace Lockstep
