/*
 * Chooses where a bot walks while it cannot strike, by role and by the state of the star, the
 * lanes and the nearby heroes. InitPerform works down a ladder of cases, where the first that fits
 * sets a destination and returns, so the order of the cases is their priority. CheckIntervalAction
 * then watches that walk: it marks the action done, forces another goal such as ATTACK_ENEMY, or
 * lets the bot walk on. The helpers of the base class supply the retreat, star and defence points
 * that the roles share. Focus heroes and sight counts are read from the brain, the star timer and
 * carrier from the global game controller.
 */
#include "sim/bots/actions/moves/attack_moves.h"

#include "platform/lockstep/math/fp_math.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/dodges/weapon_dodges.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/items/collect_actions.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FPVector2 kCentre{};
constexpr FP kCentreRing = FP::FromInt(4);
// Compared with the middle star's spawn timer: at 8 or less, waiting near the centre is worth more
// than holding the base.
constexpr FP kStarSoon = FP::FromInt(8);

// The move range of the next movement skill, or the weapon's reach without one.
FP MoveRange(const Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    // A negative index means that no movement skill is available. A button without skill data
    // falls back to the weapon's reach as well, so the result does not depend on the lookup
    // succeeding.
    const int32_t next = brain.BotWorldState.nextSkillMove;
    const SkillData* skill = next >= 0 ? ButtonSkill(frame, hero, next) : nullptr;
    return skill ? skill->BotSkillInfo.RangeMove : brain.Fields.WPRange;
}

bool EnemyCloseAndAttackReady(const Frame& frame, Hero& hero, const QHeroBrain& brain) {
    return PlayerInCloseSight(brain, true) >= 1 && CanAttack(frame, hero);
}

}  // namespace

// ---- Movement base ----

bool QMoveBasicPlat::UpdateDestination(Frame& frame, Hero& hero, QHeroBrain&, QGoapActionEntity& action,
                                       FPVector2 target) const {
    // The plain move only walks, hence false. Callers in these moves ignore the result, and those
    // that call Keep directly bypass any override, so a step that must not turn into a dash
    // belongs there.
    Keep(frame, hero, action, target);
    return false;
}

QHeroLane QMoveBasicPlat::FindLaneToMoveOut(QHeroLane enemyLane) {
    switch (enemyLane) {
        case QHeroLane::TOP:
            return QHeroLane::BOTTOM;
        case QHeroLane::BOTTOM:
            return QHeroLane::TOP;
        default:
            return QHeroLane::MID;
    }
}

// The destination only gives a direction; the distance always comes from range. With a range of 7
// the point lies 7 units from the enemy, even if the destination itself is 2 units away.
bool QMoveBasicPlat::MoveOutRange(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action,
                                  const Hero& enemy, FPVector2 destination, FP range) const {
    const FPVector2 from = enemy.Transform2D.Position;
    const FPVector2 way = FPVector2::Rotate(Toward(from, destination), RandomAngle(frame, 20, 10, true));
    UpdateDestination(frame, hero, brain, action, from + way * range);
    return true;
}

bool QMoveBasicPlat::MoveOutEnemyRangeByEnemyLane(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                  QGoapActionEntity& action, const Hero& enemy) const {
    const QHeroLane lane = FindLanePlayer(enemy);
    // The margin over the enemy's reach is 2 units for a carrier of the super star and 1 for
    // others, before the extra added below.
    FP range = GetRangeCanAttkEnemy(brain, HeroRef(enemy)) + (hero.HeroScore.isHoldingSuper ? FP::_2 : FP::_1);
    const FPVector2 base = GetMyTeamBasePosition(frame, hero);
    FP x = base.X;
    if (brain.BotWorldState.numberSkillMove < 1 || hero.HeroScore.isHoldingSuper) {
        // Whole-number division makes a draw of 2 or 3 add the same 2 units. A carrier thus keeps
        // the enemy's reach plus 4, and a bot without a movement skill the reach plus 3.
        const int32_t n = frame.RNG().Next(2, 3);
        range += FP::FromInt(n / 2 + 1);
    } else {
        // Shifts the target 4 units from the base's X toward the map's middle: a base at X -10
        // gives -6, one at 10 gives 6. A bot with a movement skill so leaves at a flatter angle
        // instead of falling straight back.
        x = base.X - (base.X < FP::_0 ? -FP::FromInt(4) : FP::FromInt(4));
    }
    // Returns before any destination is set. OutOfThreat passes this false on, and its callers
    // then choose another place.
    if (brain.BotWorldState.IsInAllyBasezone) return false;
    const FP half = HalfSize(frame).Y;
    // When the lane to leave by is the middle, the base itself stays the target, so the bot backs
    // off straight toward home. The other lanes aim at the map edge, half the map height away from
    // the base's Y.
    FPVector2 destination = base;
    switch (FindLaneToMoveOut(lane)) {
        case QHeroLane::BOTTOM:
            destination = {x, base.Y - half};
            break;
        case QHeroLane::TOP:
            destination = {x, base.Y + half};
            break;
        default:
            break;
    }
    return MoveOutRange(frame, hero, brain, action, enemy, destination, range);
}

bool QMoveBasicPlat::MoveRandomNearStarSpawn(Frame& frame, Hero& hero, QHeroBrain& brain,
                                             QGoapActionEntity& action) const {
    const GameController& game = frame.Global().gameController;
    // The ring shrinks as the spawn comes nearer: a timer of 10 gives 4 units, a timer of 5 gives
    // 2 + (4 - 2) * 0.5 = 3, and a star already out gives 1.
    const FP radius = game.middleItemSpawned != 0
                          ? FP::_1
                          : FPMath::Lerp(FP::_2, FP::FromInt(4), game.currentTimeSpawnMidleItem / FP::FromInt(10));
    const FPVector2 way =
        FPVector2::Rotate(Toward(GetMyTeamBasePosition(frame, hero), kCentre), RandomAngle(frame, 10, 20, true));
    const FPVector2 point = kCentre + way * radius;
    // The limit is a squared distance, so 0.25 means half a unit. The false result tells callers
    // that nothing was set, and they go on to their next choice.
    if (SqrDistance(hero, point) <= FP::_0_25) return false;
    UpdateDestination(frame, hero, brain, action, point);
    return true;
}

void QMoveBasicPlat::MoveInDefendsiveZone(Frame& frame, Hero& hero, QHeroBrain& brain,
                                          QGoapActionEntity& action) const {
    // The star is worth the trip only with no enemy in either sight and at least half health.
    // MoveRandomNearStarSpawn stands last because it moves the bot as part of the test; placed
    // earlier, it would set a destination even when another condition fails.
    if (PlayerInCloseAndFarSight(brain, true) == 0 && HpShare(hero) >= FP::_0_50 &&
        MiddleStarSoonOrOut(frame, kStarSoon) && MoveRandomNearStarSpawn(frame, hero, brain, action)) {
        return;
    }
    const FPVector2 base = GetMyTeamBasePosition(frame, hero);
    if (PlayerInCloseSight(brain, false) >= 2) {
        // The number is the distance from the base along the turned line to the centre. Wanting to
        // attack pushes it 4 units further out, so a draw of 4 becomes 8.
        int32_t k = frame.RNG().Next(4, 6);
        if (WantsAttack(frame, brain, 5)) k += 4;
        const FPVector2 way = FPVector2::Rotate(Toward(base, kCentre), RandomAngle(frame, 5, 20, true));
        UpdateDestination(frame, hero, brain, action, base + way * FP::FromInt(k));
        return;
    }
    Hero* ally = Living(frame, brain.Fields.teamFocus);
    Hero* enemy = frame.GetHero(brain.Fields.enemyFocus);
    // Without both heroes there is no line to place the bot on. No destination is set, and as the
    // method returns nothing, the caller is not told.
    if (!ally || !enemy) return;
    // The sturdier of the two stands in front. Current health is compared, not its share of the
    // maximum: a bot with 50 beside an ally with 30 goes ahead, while equal health puts it behind
    // unless it is a tanker.
    const bool ahead = IsRole(hero, HeroRole::TANKER) ||
                       ally->EntityHealthComponent.CurrentHealth < hero.EntityHealthComponent.CurrentHealth;
    const FPVector2 point = ahead ? GetPosForwardMyTeam(frame, *ally, *enemy, FP::_2, 40)
                                  : GetPosBehindMyTeam(frame, hero, *ally, *enemy, FP::_2, 40);
    UpdateDestination(frame, hero, brain, action, point);
}

// Takes the direction from the centre to the base's end of the lane and cuts it to 4 units. With
// the centre at (0, 0), the base at (-10, 0), a half height of 6 and the BOTTOM lane, the
// direction (-10, -6) gives about (-3.43, -2.06). Every lane other than BOTTOM uses the positive
// edge, the middle included.
FPVector2 QMoveAttackBasic::MoveNearCenter(const Frame& frame, QHeroLane lane, FPVector2 centre, FPVector2 base) {
    const FP half = HalfSize(frame).Y;
    const FP dy = lane == QHeroLane::BOTTOM ? base.Y - centre.Y - half : base.Y - centre.Y + half;
    return centre + FPVector2{base.X - centre.X, dy}.Normalized() * kCentreRing;
}

// ---- Assassin ----

bool QMoveAttackAssasin::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
    // With no focus there is nothing to circle. The action is marked done and reports success, and
    // its timer is not started.
    if (!focus) {
        data.wasDone = true;
        return true;
    }
    StartTimed(frame, brain, action, FP::FromInt(3));
    const FP half = HalfSize(frame).Y;
    if (IsRole(*focus, HeroRole::TANKER) && !brain.BotWorldState.ShouldAttkFarSight) {
        // Past the tank, to the side of it the weaker enemy stands on.
        Hero* weaker = FindWeakerEnemy(frame, hero, brain);
        if (weaker && SqrDistance(hero, *weaker) <= Sqr(brain.Fields.FarSightRadius + FP::_2)) {
            const FPVector2 tank = focus->Transform2D.Position;
            const FPVector2 a = Toward(tank, weaker->Transform2D.Position);
            const FPVector2 b = Toward(tank, hero.Transform2D.Position);
            const FPVector2 d = FPVector2::Rotate(b, FPVector2::SignedAngle(a, b));
            // The reach used is that of the tank's weapon, so the bot passes at the edge of what
            // the tank can hit rather than at its own range.
            const WeaponData* weapon = WeaponDataOf(frame, focus->Weapon);
            const FP r = weapon ? weapon->Range : FP::_0;
            const FP y = tank.Y + r * d.Y;
            // Only the map's height is checked. With a half height of 6, a tank at Y 3, a range of
            // 5 and a direction Y of 0.8, the point would lie at 7; it is dropped and the cases
            // below decide.
            if (y >= -half && y <= half) {
                // Retargets this action only; the brain's own focus remains the tank.
                data.enemyFocus = HeroRef(*weaker);
                Keep(frame, hero, action, tank + d * r);
                return true;
            }
        }
    }
    const GameController& game = frame.Global().gameController;
    // Once the super star has spawned, the zone and ally cases of this chain are skipped even if
    // nobody carries it. Control then drops to the choice by movement skill at the end.
    if (game.wasSpawnedSuper) {
        if (Hero* holder = SuperStarHolder(frame)) {
            if (SameTeam(*holder, hero)) {
                const FPVector2 at = holder->Transform2D.Position;
                // Places the bot 2 units from the friendly carrier, on the side facing the focus,
                // as a screen between them.
                UpdateDestination(frame, hero, brain, action, at + Toward(at, focus->Transform2D.Position) * FP::_2);
            } else {
                Keep(frame, hero, action,
                     BackwardAttackPoint(frame, hero, *holder, brain, FP::_0, MoveRange(frame, hero, brain)));
            }
            return true;
        }
    } else if (IsPlayerInDefendsiveZone(frame, brain, *focus, FP::_0, true)) {
        // The star point comes first. If it is not due, or the bot already stands at the chosen
        // point, the move goes on to the retreat or the defensive zone.
        if (MiddleStarSoonOrOut(frame, kStarSoon) && MoveRandomNearStarSpawn(frame, hero, brain, action)) return true;
        if (WantsAttack(frame, brain, 5) &&
            !GetTeamInForwardAndInAngleWithEnemy(frame, hero, *focus, brain, Constant::Cos20DegreeValue, false,
                                                 FP::_0)) {
            MoveOutEnemyRangeByEnemyLane(frame, hero, brain, action, *focus);
        } else {
            MoveInDefendsiveZone(frame, hero, brain, action);
        }
        return true;
    } else if (Hero* ally = FindFarthestTeamFromBase(frame, hero, brain, true)) {
        const FPVector2 point = GetPosBehindMyTeam(frame, hero, *ally, *focus, FP::_2, 70);
        // A place behind the ally can fall outside the map's width when the ally is close to its
        // own end. Such a point is not used and the last choice below applies.
        if (FPMath::Abs(point.X) <= HalfSize(frame).X) {
            Keep(frame, hero, action, point);
            return true;
        }
    }
    if (brain.BotWorldState.nextSkillMove >= 0) {
        MoveOutEnemyRangeByEnemyLane(frame, hero, brain, action, *focus);
    } else {
        UpdateDestination(frame, hero, brain, action,
                          MoveNearCenter(frame, FindLanePlayer(hero), kCentre, GetMyTeamBasePosition(frame, hero)));
    }
    return true;
}

// The attack is tested before the arrival, so a bot that reaches its place just as an enemy comes
// into reach strikes instead of ending the move.
bool QMoveAttackAssasin::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                             QHeroBrain& brain) const {
    if (EnemyCloseAndAttackReady(frame, hero, brain)) return Force(frame, brain, QGoal::ATTACK_ENEMY);
    if (Arrived(hero, action)) action.QGoapActionData.wasDone = true;
    return true;
}

// ---- Marksman ----

bool QMoveAttackMarkman::CheckCanTargetEnemyCloseSight(const QHeroBrain& brain, EntityRefHero enemy) {
    // A blocked line rules an enemy out for direct shots only; with IsProjectileAttack set, a
    // blocked enemy still counts as a target.
    return GetCanTargetEnemy(brain, enemy) &&
           (brain.Fields.IsProjectileAttack || !GetWasBlockInListInfoEnemy(brain, enemy));
}

bool QMoveAttackMarkman::MarksmanMoveAttackLateGame(Frame& frame, Hero& hero, Hero& farEnemy, QHeroBrain& brain,
                                                    QGoapActionEntity& action) const {
    Hero* holder = SuperStarHolder(frame);
    // False means that no place was set, which sends InitPerform on to FallBack.
    if (!holder) return false;
    FPVector2 point;
    if (!SameTeam(*holder, hero)) {
        point = BackwardAttackPoint(frame, hero, *holder, brain, FP::_0);
    } else {
        // The random distance keeps the bot from always taking the same spot in front of its
        // carrier.
        const FP d = frame.RNG().Next(FP::_1_10, FP::FromInt(3));
        point = GetPosForwardMyTeam(frame, *holder, farEnemy, d, 80);
    }
    Keep(frame, hero, action, point);
    return true;
}

bool QMoveAttackMarkman::FallBack(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action) const {
    // Both tests are needed: the star must be out and the brain must already have it as focus,
    // otherwise TAKE_ITEM would start without an item to walk to.
    if (frame.Global().gameController.middleItemSpawned != 0 && brain.Fields.starFocus != EntityRef{}) {
        return Force(frame, brain, QGoal::TAKE_ITEM);
    }
    // While any enemy lives, defence goes before the quiet wait in a bush. The lane point below is
    // therefore reached only when no enemy is alive on the map.
    if (brain.BotWorldState.EnemiesAliveInMap != 0) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    const FPVector2 lanePoint =
        QMoveAttackBasic::MoveNearCenter(frame, FindLanePlayer(hero), kCentre, GetMyTeamBasePosition(frame, hero));
    const FPVector2 bush = FindNearestBushAtPosition(brain, lanePoint);
    // Without a remembered bush the lane point itself is the place to wait.
    UpdateDestination(frame, hero, brain, action, bush == Constant::OutsideMapPosition ? lanePoint : bush);
    return true;
}

bool QMoveAttackMarkman::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    // Placement is measured from this enemy, not from the brain's enemy focus. If there is none,
    // the action ends at once as done.
    Hero* far = FindFarthesEnemyAttackPositionFromBase(frame, hero, brain);
    if (!far) {
        action.QGoapActionData.wasDone = true;
        return true;
    }
    StartTimed(frame, brain, action, FP::_2);
    // With the super star spawned, the choice is between the carrier and FallBack; the placing by
    // ally below is not reached.
    if (frame.Global().gameController.wasSpawnedSuper) {
        if (MarksmanMoveAttackLateGame(frame, hero, *far, brain, action)) return true;
        return FallBack(frame, hero, brain, action);
    }
    Hero* ally = frame.GetHero(brain.Fields.teamFocus);
    const FP range = brain.Fields.WPRange;
    if (!ally) {
        if (brain.BotWorldState.nextSkillMove < 1) return FallBack(frame, hero, brain, action);
        Keep(frame, hero, action, BackwardAttackPoint(frame, hero, *far, brain, FP::_0, range));
        return true;
    }
    if (ally->HeroAttr.IsInBaseZone) {
        // An ally in the base zone offers no cover further out, so a bot without a movement skill
        // stays home with it. One that has a skill may go forward to its firing distance.
        if (brain.BotWorldState.numberSkillMove < 1) {
            MoveInDefendsiveZone(frame, hero, brain, action);
        } else {
            UpdateDestination(frame, hero, brain, action, BackwardAttackPoint(frame, hero, *far, brain, FP::_0, range));
        }
        return true;
    }
    if (HpShare(hero) >= FP::_0_50 && PlayerInCloseSight(brain, true) == 0) {
        if (Hero* attacked = FindTeamInAttack(frame, hero, brain)) {
            // Aims for a spot from which the enemy is in range, on the side between the bot and
            // the attacked ally. With the enemy at (0, 0), the ally at (4, 8) and the bot at (8,
            // 8), the midpoint is (6, 8); a range of 5 then gives (3, 4).
            const FPVector2 m = (attacked->Transform2D.Position + hero.Transform2D.Position) / FP::_2;
            const FPVector2 at = far->Transform2D.Position;
            Keep(frame, hero, action, at + Toward(at, m) * range);
            return true;
        }
    }
    const FPVector2 behind = GetPosBehindMyTeam(frame, hero, *ally, *far, FP::_2, 80);
    if (!IsAgentForwardAndStayNearPlayer(frame, *ally, hero, FP::FromInt(3))) {
        Keep(frame, hero, action, behind);
        return true;
    }
    // The bush is used only when an enemy is in far sight and none is close: hiding comes too late
    // for a close one and has no purpose with nobody near.
    if (PlayerInCloseSight(brain, true) >= 1 || PlayerInFarSight(brain, true) == 0) {
        return FallBack(frame, hero, brain, action);
    }
    const FPVector2 bush =
        FindNearestBushAtPosition(brain, (ally->Transform2D.Position + hero.Transform2D.Position) / FP::_2);
    // OutsideMapPosition is the mark for no bush found. It must be caught before Keep, or the bot
    // would head off the map.
    if (bush == Constant::OutsideMapPosition) return FallBack(frame, hero, brain, action);
    Keep(frame, hero, action, bush);
    return true;
}

bool QMoveAttackMarkman::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                             QHeroBrain& brain) const {
    if (EnemyCloseAndAttackReady(frame, hero, brain)) {
        Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
        // Being ready is not enough here: the focus must also be targetable and inside weapon
        // range. If not, the method goes on to the checks below instead of forcing an attack that
        // cannot hit.
        if (focus && CheckCanTargetEnemyCloseSight(brain, brain.Fields.enemyFocus) &&
            SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange)) {
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
    }
    // Arrival goes before the sight check, so a bot that has reached its place finishes the move
    // instead of being sent to THINKING by an enemy in view.
    if (Arrived(hero, action)) {
        action.QGoapActionData.wasDone = true;
        return true;
    }
    if (PlayerInCloseAndFarSight(brain, true) >= 1) return Force(frame, brain, QGoal::THINKING);
    return true;
}

// ---- Tank ----

bool QMoveAttackTanker::MoveRandomInCenterPos(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    // Nothing is drawn at random: the point follows from the bot's present lane and its base
    // alone.
    UpdateDestination(frame, hero, brain, action,
                      MoveNearCenter(frame, FindLanePlayer(hero), kCentre, GetMyTeamBasePosition(frame, hero)));
    return true;
}

bool QMoveAttackTanker::ForwardOfTeam(Frame& frame, Hero& hero, Hero& focus, QGoapActionEntity& action,
                                      QHeroBrain& brain) const {
    Hero* ally = frame.GetHero(brain.Fields.teamFocus);
    if (!ally) {
        // No team-mate to lead: hold the zone in front of the base.
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    // The gap to the ally varies with the draw, starting at 2 units, and the place is on the side
    // of the focus.
    const int32_t k = frame.RNG().Next(2, 4);
    UpdateDestination(frame, hero, brain, action, GetPosForwardMyTeam(frame, *ally, focus, FP::FromInt(k), 40));
    return true;
}

bool QMoveAttackTanker::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
    if (!focus) {
        data.wasDone = true;
        return true;
    }
    StartTimed(frame, brain, action, FP::_2);
    // This must stay ahead of the cases that retreat by lane: MoveOutEnemyRangeByEnemyLane sets no
    // destination inside the base zone, so the tank would be left without one.
    if (brain.BotWorldState.IsInAllyBasezone) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    // With few heroes in sight, a living team-mate outside the base zone is led from the front.
    // Failing that, a tank in its own zone with fewer than 2 allies alive holds there. If neither
    // fits, the cases below still apply.
    if (PlayerInCloseAndFarSight(brain, false) < 2) {
        Hero* mate = Living(frame, brain.Fields.teamFocus);
        if (mate && !mate->HeroAttr.IsInBaseZone) return ForwardOfTeam(frame, hero, *focus, action, brain);
        if (IsPlayerInDefendsiveZone(frame, brain, hero, FP::_0, true) && brain.BotWorldState.AlliesAliveInMap < 2) {
            MoveInDefendsiveZone(frame, hero, brain, action);
            return true;
        }
    }
    const GameController& game = frame.Global().gameController;
    if (brain.BotWorldState.ShouldAttkFarSight) {
        Hero* target = focus;
        Hero* holder = SuperStarHolder(frame);
        if (holder && !SameTeam(*holder, hero)) {
            // This value lasts only if the method leaves through the star cases below; on the way
            // to the attack point it is overwritten with the carrier.
            data.enemyFocus = brain.Fields.enemyFocus;
            target = holder;
        } else if (holder && SqrDistance(hero, *holder) >= FP::FromInt(5)) {
            Keep(frame, hero, action, GetPosForwardMyTeam(frame, *holder, *focus, FP::_2, 60));
            return true;
        }
        // A target deep on the enemy's side is not chased while the star matters: the tank takes
        // it, or waits at the centre if it has no star focus or the timer is at 5 or less. With a
        // later star it goes on to the attack point.
        if (IsPositionInEnemySide(frame, target->Transform2D.Position, hero, FP::_2)) {
            if (game.middleItemSpawned != 0) {
                if (brain.Fields.starFocus != EntityRef{}) return Force(frame, brain, QGoal::TAKE_ITEM);
                return MoveRandomInCenterPos(frame, hero, action, brain);
            }
            if (game.currentTimeSpawnMidleItem <= FP::FromInt(5))
                return MoveRandomInCenterPos(frame, hero, action, brain);
        }
        data.enemyFocus = HeroRef(*target);
        Keep(frame, hero, action, BackwardAttackPoint(frame, hero, *target, brain, FP::_0, brain.Fields.rangeCanAttk));
        return true;
    }
    if (IsPlayerInDefendsiveZone(frame, brain, *focus, FP::_0, true)) {
        // The second test also does the moving. The defensive zone is chosen if the star is not
        // due, or if the bot already stands near the drawn point.
        if (!MiddleStarSoonOrOut(frame, kStarSoon) || !MoveRandomNearStarSpawn(frame, hero, brain, action)) {
            MoveInDefendsiveZone(frame, hero, brain, action);
        }
        return true;
    }
    if (CheckAlliesForwardsMe(frame, hero, brain, FP::_0) >= 1) {
        if (Hero* lead = FindFarthestTeamFromBase(frame, hero, brain, true)) {
            const FPVector2 at = lead->Transform2D.Position;
            const FPVector2 way =
                FPVector2::Rotate(Toward(at, focus->Transform2D.Position), RandomAngle(frame, 10, 0, true));
            // Joins the leading ally from the front, 2 units ahead of it toward the focus, with a
            // random turn so that the approach varies.
            Keep(frame, hero, action, at + way * FP::_2);
            return true;
        }
    }
    Hero* ally = frame.GetHero(brain.Fields.teamFocus);
    // The search is made only when a team focus exists, since it needs an ally for the other end
    // of the line. The tank then walks right at the enemy in between, while the action keeps the
    // brain's focus as its target.
    if (Hero* between = ally ? FindEnemyBetweenMyTeamAndI(frame, hero, brain) : nullptr) {
        data.enemyFocus = brain.Fields.enemyFocus;
        Keep(frame, hero, action, between->Transform2D.Position);
        return true;
    }
    if (Hero* far = FindFarthesEnemyAttackPositionFromBase(frame, hero, brain)) {
        MoveOutEnemyRangeByEnemyLane(frame, hero, brain, action, *far);
        return true;
    }
    // From here on no enemy was found to back away from. Below three quarters of its health the
    // tank defends; only a healthier one goes for the star or leads an attack.
    if (HpShare(hero) < FP::_0_75) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    if (brain.Fields.starFocus != EntityRef{}) return Force(frame, brain, QGoal::TAKE_ITEM);
    if (PlayerInCloseSight(brain, true) >= 1 || !FindTeamInAttack(frame, hero, brain)) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    return ForwardOfTeam(frame, hero, *focus, action, brain);
}

bool QMoveAttackTanker::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    // Unlike the other roles, a tank does not wait for its weapon to be ready: one enemy in close
    // sight is enough to switch to the attack.
    if (PlayerInCloseSight(brain, true) >= 1) return Force(frame, brain, QGoal::ATTACK_ENEMY);
    if (Arrived(hero, action)) {
        action.QGoapActionData.wasDone = true;
        return true;
    }
    if (PlayerInFarSight(brain, true) >= 1) return Force(frame, brain, QGoal::THINKING);
    return true;
}

// ---- Melee hero holding the middle ----

FPVector2 QMoveAttackMeleeCollectStar::GetDestinationBaseOnLane(const Frame& frame, const Hero& hero) {
    return MoveNearCenter(frame, FindLanePlayer(hero), kCentre, GetMyTeamBasePosition(frame, hero));
}

bool QMoveAttackMeleeCollectStar::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                              QHeroBrain& brain) const {
    // The tests run from the cheap refusals to the finer ones. The middle is left alone when a
    // winning team already carries the super star, or when the spawn is more than 8 away. With no
    // focus or no living enemy, the way is free.
    if (!brain.Fields.IsMoveWeapon) return false;
    Hero* holder = SuperStarHolder(frame);
    if (holder && SameTeam(*holder, hero) && IsMyScoreTeamWinning(frame, hero)) return false;
    if (frame.Global().gameController.currentTimeSpawnMidleItem > kStarSoon) return false;
    Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
    if (!focus || brain.BotWorldState.EnemiesAliveInMap == 0) return true;
    // An enemy this near is a matter for the fight, not for holding the middle. A weapon range of
    // 3 refuses the move for a focus within 5 units.
    if (SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange + FP::_2)) return false;
    Hero* ally = FindFarthestTeamFromBase(frame, hero, brain, true);
    // A leading ally that is still outside the enemy's side is reason enough to hold the middle.
    // Otherwise only a bot without a movement skill takes this action.
    if (ally && !IsInEnemySide(frame, *ally, FP::_0)) return true;
    return brain.BotWorldState.numberSkillMove < 1;
}

bool QMoveAttackMeleeCollectStar::OutOfThreat(Frame& frame, Hero& hero, QHeroBrain& brain,
                                              QGoapActionEntity& action) const {
    // The search uses a margin of 1 unit, but the bot moves only when strictly inside the enemy's
    // real reach. True therefore means that a new destination was set, and callers stop there.
    Hero* threat = FindEnemyCanAttackAgent(frame, hero, brain, FP::_1);
    if (!threat) return false;
    const FP reach = GetRangeCanAttkEnemy(brain, HeroRef(*threat));
    return SqrDistance(hero, *threat) < Sqr(reach) && MoveOutEnemyRangeByEnemyLane(frame, hero, brain, action, *threat);
}

bool QMoveAttackMeleeCollectStar::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = FP::FromInt(10);
    // Escaping comes before hiding. Without a remembered bush the start reports false, as this
    // move has no other waiting place.
    if (OutOfThreat(frame, hero, brain, action)) return true;
    const FPVector2 bush = FindNearestBushAtPosition(brain, GetDestinationBaseOnLane(frame, hero));
    if (bush == Constant::OutsideMapPosition) return false;
    UpdateDestination(frame, hero, brain, action, bush);
    return true;
}

bool QMoveAttackMeleeCollectStar::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // Dodging is checked before the star and the waiting place, because a hit must be avoided
    // whatever else is going on. A skill that is gone, or one with no escape point, lets the
    // normal checks run.
    const Skill* gunSkill = frame.Get<Skill>(brain.GunSkillDodgeInfo.skillToDodge);
    if (gunSkill) {
        const Hero* owner = frame.GetHero(gunSkill->Fields.HeroRef);
        FPVector2 escape;
        if (QWeaponDodgeActionPlat::GetPosToDodgeGunSkill(frame, owner, hero, gunSkill, brain, escape)) {
            data.timeToCheck = FP::_0_50;
            SetDestination(frame, hero, escape);
            return true;
        }
    }
    const GameController& game = frame.Global().gameController;
    // A spawned star is looked up by physics within 1 unit of the centre, and only the first hit
    // counts. With no hit, the waiting logic below continues.
    if (game.middleItemSpawned != 0) {
        HitBuffer hits;
        SceneOf(frame).OverlapCircle(kCentre, FP::_1, game.layerBaseItem, hits);
        if (hits.Count() > 0) {
            Entity* entity = EntityOfHit(frame, hits[0]);
            FPVector2 at;
            ItemInfo* info = nullptr;
            // The null test comes first so that ItemOf gets a real entity, and info is read only
            // after ItemOf succeeds. A hit that is no item ends the action as failed.
            if (!entity || !ItemOf(frame, entity->EntityRef(), at, info)) return FinishAction(brain, action, false);
            if (!info->canTakeItem) return true;
            brain.Fields.currentTimeUpdateItem = FP::_2;
            // The star focus has to be set before the goal changes, as the cases that choose
            // TAKE_ITEM elsewhere in these moves also require one.
            brain.Fields.starFocus = entity->EntityRef();
            return Force(frame, brain, QGoal::TAKE_ITEM);
        }
    }
    const FP timer = game.currentTimeSpawnMidleItem;
    // The squared limit of 0.01 is a tenth of a unit. At the waiting place, a timer above 5 ends
    // the move; otherwise the bot steps half a unit backward, and the checks below may still
    // replace that step.
    if (SqrDistance(hero, data.cachedPosition) <= FP::_0_01) {
        if (timer > FP::FromInt(5)) {
            data.wasDone = true;
            return true;
        }
        SetDestination(frame, hero, hero.Transform2D.Position - Facing(hero) * FP::_0_50);
    }
    if (OutOfThreat(frame, hero, brain, action)) return true;
    // Before the last 5 of the timer the bot stays with its waiting place. This also keeps the
    // share used below from exceeding 1.
    if (timer > FP::FromInt(5)) return true;
    const FP l = FPMath::Lerp(FP::FromInt(3), FP::FromInt(5), timer / FP::FromInt(5));
    const FP ring = l * l;
    if (FPVector2::Distance(hero.Transform2D.Position, kCentre) < ring) return true;
    UpdateDestination(frame, hero, brain, action, Toward(kCentre, GetDestinationBaseOnLane(frame, hero)) * ring);
    return true;
}

// ---- King ----

bool QMoveAttackToKing::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                    QHeroBrain& brain) const {
    // The focus must be alive and carry the super star itself; an ordinary enemy focus leaves this
    // action out.
    const Hero* king = Living(frame, GetEnemyFocus(hero, brain));
    return king && king->HeroScore.isHoldingSuper;
}

bool QMoveAttackToKing::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    StartTimed(frame, brain, action, FP::_2);
    // The carrier is read from the game controller and looked up anew at each step, so a carrier
    // that has died or lost the star ends the action as failed.
    Hero* holder = Living(frame, frame.Global().gameController.HeroHolding);
    if (!holder) return FinishAction(brain, action, false);
    SetDestination(frame, hero, BackwardAttackPoint(frame, hero, *holder, brain, FP::_0));
    return true;
}

bool QMoveAttackToKing::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    Hero* holder = Living(frame, frame.Global().gameController.HeroHolding);
    if (!holder) return FinishAction(brain, action, false);
    // Stops 2 units inside weapon range so that a small step by the carrier does not break the
    // contact: a range of 6 gives 4. A range of 2 would give 0, so the floor of 2 keeps the bot
    // from walking onto the carrier.
    FP d = brain.Fields.WPRange - FP::_2;
    if (d <= FP::_0) d = FP::_2;
    const FPVector2 at = holder->Transform2D.Position;
    // The carrier moves, so the place is worked out again at each check, on the bot's own side of
    // it.
    SetDestination(frame, hero, at + Toward(at, hero.Transform2D.Position) * d);
    if (SqrDistance(hero, *holder) > Sqr(brain.Fields.WPRange)) return true;
    // The carrier is noted as temporary focus before the goal changes, so that the attack has its
    // target when it is planned. Only then is this action finished as a success.
    brain.Fields.tempFocusEnemy = HeroRef(*holder);
    SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
    return FinishAction(brain, action, true);
}

}  // namespace Lockstep
