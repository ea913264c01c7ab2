/*
 * Steers assassins and marksmen into an attack from cover or from the side, one section per move.
 * A precondition decides whether the move may run, InitPerform picks a place, usually a bush, and
 * CheckIntervalAction then either keeps the bot walking or hands it to another goal. The assassins
 * carry the place in the action's cachedPosition and the target in the action's or the brain's
 * enemyFocus. Before a jump the target goes into tempFocusEnemy and the goal becomes
 * SKILLMOVE_APPROACH. A negative nextSkillMove means no movement skill, so it is ruled out before
 * jump ranges are compared.
 */
#include "sim/bots/actions/moves/flanking_moves.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FPVector2 kCentre{};
// Least distance along X between the sneaking assassin's target and a bush it may hide in.
constexpr FP kSneakAwayX = FP::FromInt(7);

// The move range of the next movement skill; 0 without one.
FP JumpRange(const Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    // With no skill found the range is 0, so a distance check against it passes only when both
    // stand on the same spot.
    const SkillData* skill = ButtonSkill(frame, hero, brain.BotWorldState.nextSkillMove);
    return skill ? skill->BotSkillInfo.RangeMove : FP::_0;
}

// Keeps one unit free at the top and bottom edges: with a half height of 10, y ends between -9 and
// 9.
FP ClampToMap(const Frame& frame, FP y) {
    const FP limit = HalfSize(frame).Y - FP::_1;
    return FPMath::Clamp(y, -limit, limit);
}

// False both when nobody carries the super star and when a team-mate does.
bool HeldByEnemy(Frame& frame, const Hero& hero) {
    const Hero* holder = SuperStarHolder(frame);
    return holder && !SameTeam(*holder, hero);
}

// The weapon is prepared before the shot, and the aim is where the target stands now, with no lead
// for its movement.
void Shoot(Frame& frame, Hero& hero, const Hero& target) {
    PrepareFire(frame, hero);
    BotFireBullet(frame, hero, target.Transform2D.Position);
}

}  // namespace

// ---- Flanker ----

Hero* QMoveAttackFlankerAssasin::FindEnemyToFlanker(Frame& frame, const Hero&, const QHeroBrain& brain) {
    // A kill (50) outweighs a real player who is also a marksman (10 + 20 = 30), so a bot marksman
    // the burst would finish scores 70 and wins. An enemy scoring 0 still qualifies; null means
    // that no living enemy other than tanks was on record.
    Hero* best = nullptr;
    int32_t bestScore = -1;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = Living(frame, record.player);
        if (!enemy || IsRole(*enemy, HeroRole::TANKER)) continue;
        int32_t score = 0;
        if (!enemy->Fields.IsBot) score += 10;
        if (IsRole(*enemy, HeroRole::MARKSMAN)) score += 20;
        if (GetHPLeftEnemyWhenAddDamage(brain.BotWorldState.TotalDamageCanDeal, *enemy) <= FP::_0) score += 50;
        if (score >= bestScore) {
            bestScore = score;
            best = enemy;
        }
    }
    return best;
}

bool QMoveAttackFlankerAssasin::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                            QHeroBrain& brain) const {
    if (brain.BotWorldState.numberSkillMove < 1 || !hero.HeroStats.canInvisible) return false;
    QGoapActionData& data = action.QGoapActionData;
    // An enemy super star carrier comes before the danger check and the scoring, so with at least
    // two allies alive the bot goes for the carrier even when in danger, and even if the carrier
    // is a tank.
    Hero* holder = SuperStarHolder(frame);
    if (holder && !SameTeam(*holder, hero) && brain.BotWorldState.AlliesAliveInMap >= 2) {
        data.enemyFocus = HeroRef(*holder);
        return true;
    }
    if (InDanger(frame, hero, brain)) return false;
    Hero* target = FindEnemyToFlanker(frame, hero, brain);
    if (!target) return false;
    data.enemyFocus = HeroRef(*target);
    return true;
}

bool QMoveAttackFlankerAssasin::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = FP::FromInt(10);
    data.timeToCheck = FP::_0;
    FindLaneToMove(frame, hero, brain, action);
    data.wasDone = true;
    return true;
}

void QMoveAttackFlankerAssasin::FindLaneToMove(Frame& frame, Hero& hero, QHeroBrain& brain,
                                               QGoapActionEntity& action) const {
    QGoapActionData& data = action.QGoapActionData;
    const Hero* target = Living(frame, data.enemyFocus);
    if (!target || brain.BotWorldState.nextSkillMove < 0) {
        data.wasDone = true;
        return;
    }
    // Tries one jump range above and below the target, each cut one unit short of the map edge,
    // and takes the side with more room. With a half height of 10, a range of 5 and a target at Y
    // 7, up is cut to 9 and down is 2; down is farther, so the bot takes Y 2 and lane BOTTOM.
    // Equal room goes up, with lane TOP.
    const FP r = JumpRange(frame, hero, brain);
    const FP half = HalfSize(frame).Y;
    const FPVector2 at = target->Transform2D.Position;
    const FP up = FPMath::Min(at.Y + r, half - FP::_1);
    const FP down = FPMath::Max(at.Y - r, FP::_1 - half);
    const FP dUp = FPVector2::DistanceSquared(at, {at.X, up});
    const FP dDown = FPVector2::DistanceSquared(at, {at.X, down});
    const FP y = dDown <= dUp ? up : down;
    brain.Fields.HeroLane = dUp < dDown ? QHeroLane::BOTTOM : QHeroLane::TOP;
    const FPVector2 bush = FindNearestBushAtPosition(brain, {at.X, y});
    // OutsideMapPosition stands for no bush. In that case no new destination is kept, but the lane
    // chosen above remains set and still steers the later detour.
    if (bush != Constant::OutsideMapPosition) Keep(frame, hero, action, bush);
}

bool QMoveAttackFlankerAssasin::CheckEnemyFocusInRange(const Frame& frame, const Hero& hero, const Hero& target,
                                                       const QHeroBrain& brain) {
    // The skill index must be valid before its range is looked up. Squared values are compared,
    // which needs no square root.
    if (brain.BotWorldState.nextSkillMove < 0) return false;
    return SqrDistance(hero, target) <= Sqr(JumpRange(frame, hero, brain));
}

bool QMoveAttackFlankerAssasin::ClampFlankerPos(Frame& frame, const Hero& hero, const QHeroBrain& brain,
                                                FPVector2& destination) {
    // Tests the point two units ahead of the bot rather than the bot itself, so the detour begins
    // before it enters the enemy's reach.
    const FPVector2 probe = hero.Transform2D.Position + Toward(hero.Transform2D.Position, destination) * FP::_2;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (!record.HasStayAwaySkill) continue;
        const Hero* enemy = Living(frame, record.player);
        if (!enemy) continue;
        const FP range = GetWPRangeEnemy(brain, record.player);
        const FPVector2 at = enemy->Transform2D.Position;
        // With an enemy range of 5, a probe nearer than 7 pushes the destination to 8 units from
        // that enemy, on the probe's side. The first such record decides and later ones are not
        // weighed. Clamping Y to the map afterwards can bring the point closer again.
        if (FPVector2::DistanceSquared(probe, at) >= Sqr(range + FP::_2)) continue;
        destination = at + Toward(at, probe) * (range + FP::FromInt(3));
        destination.Y = ClampToMap(frame, destination.Y);
        return true;
    }
    return false;
}

bool QMoveAttackFlankerAssasin::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                    QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* target = Living(frame, data.enemyFocus);
    // The exits are tried in order of urgency: a lost target, then an urgent team call, then a
    // skill to dodge. Each one leaves before a shot is fired or a destination set.
    if (!target) return Force(frame, brain, QGoal::THINKING);
    const TeamBotCommuncation& call = brain.TeamBotCommuncation;
    if (call.actionType == TeamActionType::ATTACK_TOGETHER && call.IsHighPriority) {
        return Force(frame, brain, QGoal::COMMUNICATE_TEAM);
    }
    if (brain.GunSkillDodgeInfo.skillToDodge != EntityRefSkill{}) return Force(frame, brain, QGoal::DODGE);
    Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
    // Fires at whichever enemy is nearest, not just the flanking target, when it is in range,
    // unblocked and the weapon can fire. The shot does not end the move.
    if (nearest && SqrDistance(hero, *nearest) <= Sqr(brain.Fields.WPRange) &&
        !GetWasBlockInListInfoEnemy(brain, HeroRef(*nearest)) && hero.HeroStats.IsCanFire) {
        Shoot(frame, hero, *nearest);
    }
    const FP spawnX = hero.Fields.posSpawm.X;
    const FPVector2 at = target->Transform2D.Position;
    // Compares how far each has come from the bot's own spawn along X, which works for either side
    // of the map. With the spawn at X -10 and the target at 4 (14 away), a bot at 5 (15 away) has
    // passed it.
    const bool passed = FPMath::Abs(hero.Transform2D.Position.X - spawnX) >= FPMath::Abs(at.X - spawnX);
    if (passed || CheckEnemyFocusInRange(frame, hero, *target, brain)) {
        // Once past the target, the bot gives up without a movement skill, walks closer while the
        // jump falls short, and calls the team only when the jump reaches. If it is in range
        // before passing, it skips all this and jumps without a call.
        if (passed) {
            data.cachedPosition = at;
            if (brain.BotWorldState.nextSkillMove < 0) return FinishAction(brain, action, false);
            const FP jump = JumpRange(frame, hero, brain);
            if (SqrDistance(hero, *target) > Sqr(jump)) {
                SetDestination(frame, hero, BackwardAttackPoint(frame, hero, *target, brain, FP::_0, jump));
                return true;
            }
            DoCallAllTeamAttackTogether(frame, hero, *target, brain, true);
        }
        brain.Fields.tempFocusEnemy = HeroRef(*target);
        SetNextGoal(frame, brain, QGoal::SKILLMOVE_APPROACH);
        return FinishAction(brain, action, true);
    }
    // Works on a copy, so that dodging one enemy does not replace the flank position itself.
    FPVector2 detour = data.cachedPosition;
    if (!ClampFlankerPos(frame, hero, brain, detour)) {
        SetDestination(frame, hero, data.cachedPosition);
        return true;
    }
    // The flank position moves along Y to two units beyond the target's weapon range, on the side
    // of the chosen lane. For lane BOTTOM, a target at Y 1 with range 4 gives 1 - 6 = -5. The bot
    // walks to the detour first; the new Y counts from the next check on.
    const FP offset = GetWPRangeEnemy(brain, HeroRef(*target)) + FP::_2;
    data.cachedPosition.Y =
        ClampToMap(frame, brain.Fields.HeroLane == QHeroLane::BOTTOM ? at.Y - offset : at.Y + offset);
    SetDestination(frame, hero, detour);
    return true;
}

// ---- Sneaky assassin ----

bool QMoveAttackSneakyAssasin::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                           QHeroBrain& brain) const {
    // Short of this, the hero must be able to vanish, have a movement skill and stand at least one
    // jump range from its focus. A focus already within the jump is refused.
    if (hero.Fields.HeroRange == HeroRange::LONG_RANGE || !hero.HeroStats.canInvisible) return false;
    if (HeldByEnemy(frame, hero)) return false;
    const Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
    if (brain.BotWorldState.nextSkillMove < 0 || !focus) return false;
    return SqrDistance(hero, *focus) >= Sqr(JumpRange(frame, hero, brain));
}

bool QMoveAttackSneakyAssasin::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                           QHeroBrain& brain) const {
    const Hero* target = frame.GetHero(GetEnemyFocus(hero, brain));
    if (!target) return FinishAction(brain, action, false);
    StartTimed(frame, brain, action, FP::FromInt(5));
    action.QGoapActionData.enemyFocus = brain.Fields.enemyFocus;
    const FPVector2 at = target->Transform2D.Position;
    FPVector2 best = Constant::OutsideMapPosition;
    FP nearest = FP::MaxValue;
    // Looks for the bush nearest the target, not the bot, among those at least 7 away along X. For
    // a target at X 3, bushes between -4 and 10 are skipped. On equal distances the later bush
    // wins, and without any the move does not start.
    for (const FPVector2 bush : brain.BotWorldState.nearBushes) {
        if (bush == Constant::OutsideMapPosition || FPMath::Abs(bush.X - at.X) < kSneakAwayX) continue;
        const FP d = FPVector2::DistanceSquared(bush, at);
        if (d <= nearest) {
            nearest = d;
            best = bush;
        }
    }
    if (best == Constant::OutsideMapPosition || nearest == FP::_0) return false;
    UpdateDestination(frame, hero, brain, action, best);
    return true;
}

bool QMoveAttackSneakyAssasin::CheckInvisibleAction(Frame& frame, QHeroBrain& brain) {
    QGoal goal = QGoal::DO_REGION_GOAL;
    // The star is taken only when no enemy is in close or far sight, the middle item has spawned
    // and the brain has a star focus. The result is true in both cases, so it does not tell the
    // caller which goal was set.
    if (PlayerInCloseAndFarSight(brain, true) == 0 && frame.Global().gameController.middleItemSpawned != 0 &&
        brain.Fields.starFocus != EntityRef{}) {
        goal = QGoal::TAKE_ITEM;
    }
    SetNextGoal(frame, brain, goal);
    return true;
}

bool QMoveAttackSneakyAssasin::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    if (brain.GunSkillDodgeInfo.skillToDodge != EntityRefSkill{}) return Force(frame, brain, QGoal::DODGE);
    if (hero.HeroStats.IsInvisible) {
        CheckInvisibleAction(frame, brain);
        return FinishAction(brain, action, false);
    }
    // Being hidden was handled above, so a bot that arrives here is still visible and falls back
    // instead. The limit is squared: 0.10 means about 0.32 units.
    if (SqrDistance(hero, action.QGoapActionData.cachedPosition) <= FP::_0_10) {
        return Force(frame, brain, QGoal::MOVE_FALL_BACK);
    }
    Hero* enemy = Living(frame, brain.Fields.enemyFocus);
    if (!enemy) return Done(action);
    const EntityRefHero ref = HeroRef(*enemy);
    if (SqrDistance(hero, *enemy) <= Sqr(brain.Fields.WPRange) && hero.HeroStats.IsCanFire &&
        (brain.Fields.IsProjectileAttack || GetWasBlockInListInfoEnemy(brain, ref))) {
        Shoot(frame, hero, *enemy);
    }
    const TeamBotCommuncation& call = brain.TeamBotCommuncation;
    // An urgent call is joined with the caller's target when a movement skill is ready. Any other
    // call to attack together sends the bot back to THINKING, unless its own target is a tank;
    // then it carries on below.
    if (call.actionType == TeamActionType::ATTACK_TOGETHER) {
        if (brain.BotWorldState.nextSkillMove >= 0 && call.IsHighPriority) {
            brain.Fields.enemyFocus = call.enemyFocus;
            return Force(frame, brain, QGoal::COMMUNICATE_TEAM);
        }
        if (!IsRole(*enemy, HeroRole::TANKER)) return Force(frame, brain, QGoal::THINKING);
    }
    if (brain.BotWorldState.nextSkillMove < 0 || SqrDistance(hero, *enemy) > Sqr(JumpRange(frame, hero, brain))) {
        return true;
    }
    // Help is called only when the bot's own burst would leave the target alive. The jump follows
    // either way.
    if (GetHPLeftEnemyWhenAddDamage(brain.BotWorldState.TotalDamageCanDeal, *enemy) > FP::_0) {
        DoCallAllTeamAttackTogether(frame, hero, *enemy, brain, true);
    }
    brain.Fields.tempFocusEnemy = ref;
    return Force(frame, brain, QGoal::SKILLMOVE_APPROACH);
}

// ---- Sneaky marksman ----

bool QMoveAttackSneakyMarksman::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                            QHeroBrain& brain) const {
    // Stays out of the bush while an enemy carries the super star or a team-mate is under attack.
    // Past level 2 it may go when the middle item's timer is down to 12 or less, or when no enemy
    // is alive.
    if (HeldByEnemy(frame, hero) || FindTeamInAttack(frame, hero, brain)) return false;
    if (hero.HeroUpgrade.Level <= FP::_2) return false;
    if (frame.Global().gameController.currentTimeSpawnMidleItem <= FP::FromInt(12)) return true;
    return brain.BotWorldState.EnemiesAliveInMap == 0;
}

bool QMoveAttackSneakyMarksman::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
    if (!focus) return Done(action);
    StartTimed(frame, brain, action, FP::FromInt(5));
    QHeroLane lane;
    if (const Hero* far = FindFarthesEnemyAttackPositionFromBase(frame, hero, brain)) {
        // A real player's lane is followed, but for a bot the marksman uses its own lane.
        lane = FindLanePlayer(far->Fields.IsBot ? hero : *far);
    } else {
        if (brain.Fields.starFocus != EntityRef{}) return Force(frame, brain, QGoal::TAKE_ITEM);
        lane = FindLanePlayer(hero);
        const FP x = hero.Transform2D.Position.X;
        // Within one unit of the centre line the lane is a coin toss. It draws from the frame's
        // generator, because a lockstep simulation must come out the same on each machine.
        if (x > -FP::_1 && x < FP::_1) lane = frame.RNG().Next(0, 100) < 50 ? QHeroLane::TOP : QHeroLane::BOTTOM;
    }
    // The bush nearest the point by the centre is preferred; without one, the bot takes an attack
    // position against its focus, which is why a focus is required at the start.
    const FPVector2 point = MoveNearCenter(frame, lane, kCentre, GetMyTeamBasePosition(frame, hero));
    const FPVector2 bush = FindNearestBushAtPosition(brain, point);
    UpdateDestination(
        frame, hero, brain, action,
        bush == Constant::OutsideMapPosition ? BackwardAttackPoint(frame, hero, *focus, brain, FP::_0) : bush);
    return true;
}

Hero* QMoveAttackSneakyMarksman::FindEnemyInRangeDontBlockByObstacle(Frame& frame, const Hero& hero,
                                                                     const QHeroBrain& brain) {
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        // An obstacle rules an enemy out only for direct fire; with a projectile attack the
        // blocked enemy stays a candidate.
        if (record.WasBlockByObstacle && !brain.Fields.IsProjectileAttack) continue;
        Hero* enemy = frame.GetHero(record.player);
        if (CanDetectPlayer(enemy, hero) && SqrDistance(hero, *enemy) <= Sqr(brain.Fields.WPRange)) return enemy;
    }
    return nullptr;
}

bool QMoveAttackSneakyMarksman::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                    QHeroBrain& brain) const {
    if (!frame.GetHero(brain.Fields.enemyFocus)) return Done(action);
    if (Hero* inRange = FindEnemyInRangeDontBlockByObstacle(frame, hero, brain)) {
        brain.Fields.enemyFocus = HeroRef(*inRange);
        return Force(frame, brain, QGoal::ATTACK_ENEMY);
    }
    // This hero type drops a prepared shot while no enemy is in close sight, and does so on the
    // way as well as on arrival.
    if (PlayerInCloseSight(brain, true) == 0 && hero.Weapon.IsPrepareFire &&
        hero.Fields.HeroType == static_cast<uint8_t>(HeroType::THUNDER_0d)) {
        CanclePrepare(frame, hero);
    }
    if (!Arrived(hero, action)) return true;
    // Arriving only pays off when the bot is hidden: then it readies the weapon and waits under
    // DO_REGION_GOAL. If still visible, the move simply ends.
    if (!hero.HeroStats.IsInvisible) return Done(action);
    if (CanFireAndPrepare(hero.Weapon)) PrepareFire(frame, hero);
    return Force(frame, brain, QGoal::DO_REGION_GOAL);
}

}  // namespace Lockstep
