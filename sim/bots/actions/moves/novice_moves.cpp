/*
 * Picks where a bot walks when it has no better goal, in variants for a novice, an idle player's
 * hero and a marksman who attacks or defends. The choice is made once, on the first tick, and
 * stored with two timers in the action's data: currentTime bounds the move and timeToCheck spaces
 * the looks at the surroundings. Setting wasDone ends a move; the return value does not. The
 * marksman moves need their precondition to run before InitPerform, because it copies the focused
 * enemy and team-mate into that data. Random draws come from the frame's shared generator, so
 * adding, removing or reordering one changes later draws in the simulation.
 */
#include "sim/bots/actions/moves/novice_moves.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kSuperSpawnRing = FP::FromText("1.5");
constexpr FP kFlankStep = FP::_2;
constexpr FP kTooCloseSqr = FP::FromText("2.25");  // 1.5 units
// Compared with the middle item's spawn countdown; at exactly this value the item already counts
// as near.
constexpr FP kMiddleItemSoon = FP::FromInt(5);
constexpr FP kHealthyDefender = FP::FromText("0.75");

int Level(const Hero& hero) { return static_cast<int>(hero.Fields.botLevel); }

FP Degrees(int32_t degrees) { return FP::FromInt(degrees) * FP::Deg2Rad; }

// A point k from the centre toward the own base, turned by the angle.
FPVector2 NearCentrePoint(const Frame& frame, const Hero& hero, FP angle, int32_t k) {
    // Only the direction to the base is kept, so k alone sets the distance. With the base straight
    // below the centre, angle 0 and k = 3 give the point three units below the centre. The angle
    // is in radians.
    const FPVector2 toBase = (GetMyTeamBasePosition(frame, hero) - Constant::CENTER_POSITION).Normalized();
    return Constant::CENTER_POSITION + FPVector2::Rotate(toBase, angle) * FP::FromInt(k);
}

FPVector2 AroundSuperSpawn(Frame& frame) {
    const FP angle = Degrees(frame.RNG().Next(0, 360));
    return frame.Global().gameController.defaultSpawnSuper +
           FPVector2::Rotate(FPVector2::Up(), angle) * kSuperSpawnRing;
}

// Callers must test for null: there may be no holder, or none still living.
Hero* Holder(Frame& frame) { return Living(frame, frame.Global().gameController.HeroHolding); }
// Null means there is no star item to walk to, and callers then fall through to their next choice.
BaseItemDynamic* SuperStarItem(Frame& frame) {
    return frame.Get<BaseItemDynamic>(frame.Global().gameController.SuperStar);
}

}  // namespace

// ---- Novice ----

QDefaultMoveNovice::QDefaultMoveNovice() {
    AddEffect(QWorldState::NONE, true);
    ActionType = GoapActionType::NONE;
}

// Without a living focused enemy the move is not offered. An enemy in the base zone doubles the
// cost, say from 2 to 4, so the planner favours other actions without ruling this one out.
bool QDefaultMoveNovice::CheckProceduralPrecondition(Frame& frame, Hero&, QGoapActionEntity& action,
                                                     QHeroBrain& brain) const {
    Hero* enemy = Living(frame, brain.Fields.enemyFocus);
    if (!enemy) return false;
    action.QGoapActionData.cost = IsEnemyInBasezone(brain, *enemy) ? cost * 2 : cost;
    return true;
}

// The rules run in order of priority and the first match returns. The enemy is looked up again and
// may be null, since it can die between planning and the first tick.
FPVector2 QDefaultMoveNovice::ChooseDestination(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    const GameController& game = frame.Global().gameController;
    Hero* holder = Holder(frame);
    const bool enemyHolder = holder && holder->Fields.TeamId != hero.Fields.TeamId;
    // Tested before the focused enemy is needed, so an enemy carrier is chased even when the bot
    // has no living focus.
    if (game.wasSpawnedSuper && enemyHolder) return BackwardAttackPoint(frame, hero, *holder, brain, FP::_0);
    // Drawn before the branches, so the generator advances even on paths that ignore the angle.
    // Moving it into the branches would shift later draws.
    const FP r = Degrees(frame.RNG().Next(-30, 30));
    Hero* enemy = Living(frame, brain.Fields.enemyFocus);
    if (!enemy) return NearCentrePoint(frame, hero, r, frame.RNG().Next(2, 4));
    Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
    if (game.wasSpawnedSuper) {
        if (hero.HeroScore.isHoldingSuper) {
            return BackwardAttackPoint(frame, hero, nearest ? *nearest : *enemy, brain, FP::_0, FP::_1);
        }
        // A bot at TUTORIAL level or below does not go for the star here; it continues with the
        // ordinary choice below.
        if (Level(hero) > static_cast<int>(BotLevel::TUTORIAL)) {
            if (BaseItemDynamic* star = SuperStarItem(frame)) return star->Transform2D.Position;
        }
    }
    // An enemy this close to home is not followed; the bot waits on its own side of the centre
    // instead.
    if (IsEnemyInBasezone(brain, *enemy) || IsPlayerInDefendsiveZone(frame, brain, *enemy, FP::_0, true)) {
        return NearCentrePoint(frame, hero, r, frame.RNG().Next(2, 4));
    }
    // The nearest player may be someone other than the focus and so needs its own base-zone test.
    // The fallback does not, as the focus passed that test just above.
    Hero& target = nearest && !IsEnemyInBasezone(brain, *nearest) ? *nearest : *enemy;
    return BackwardAttackPoint(frame, hero, target, brain, FP::_0);
}

bool QDefaultMoveNovice::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // The first tick only sets up and starts walking; both timers begin to count on the next one.
    if (!data.wasInit) {
        data.wasInit = true;
        data.currentTime = Constant::TIME_TO_DO_MEDIUM_ACTION;
        data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
        Keep(frame, hero, action, ChooseDestination(frame, hero, brain));
        return true;
    }
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck <= FP::_0) {
        data.timeToCheck = Recheck(frame, brain);
        BaseItemDynamic* star = frame.Global().gameController.wasSpawnedSuper ? SuperStarItem(frame) : nullptr;
        // A star on the ground is followed to its current position at each recheck. The return
        // also skips the sight test and leaves currentTime as it was for that tick.
        if (Level(hero) > static_cast<int>(BotLevel::TUTORIAL) && star) {
            Keep(frame, hero, action, star->Transform2D.Position);
            return true;
        }
        if (PlayerInCloseSight(brain, true) >= 1) {
            data.wasDone = true;
            return true;
        }
    }
    data.currentTime -= frame.DeltaTime();
    if (data.currentTime <= FP::_0) data.wasDone = true;
    return true;
}

// ---- Idle player's hero ----

Hero* QDefaultMoveAFK::findEnemyByRole(Frame& frame, QHeroBrain& brain, const Hero& agent, HeroRole role) {
    // Returns the first match in list order, not the closest. Enemies in the base zone are passed
    // over, so null can also mean that every hero of that role is there.
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = frame.GetHero(record.player);
        if (!CanDetectPlayer(enemy, agent) || enemy->Fields.HeroRole != static_cast<uint8_t>(role)) continue;
        if (!IsEnemyInBasezone(brain, *enemy)) return enemy;
    }
    return nullptr;
}

bool QDefaultMoveAFK::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (!data.wasInit) {
        data.wasInit = true;
        data.currentTime = Constant::TIME_TO_DO_MEDIUM_ACTION;
        data.timeToCheck = Recheck(frame, brain);
        // No destination is set on this path. Because wasInit is already true, the hero does not
        // pick one when the clock starts: it stands until the short timer runs out or a recheck
        // ends the move.
        if (GameControllerRules::GetCurrentSecond(frame) <= 0) {
            // Before the clock runs the hero stands, as an idle player would.
            data.currentTime = FP::FromInt(frame.RNG().Next(2, 4));
            return true;
        }
        Hero* enemy = Living(frame, brain.Fields.enemyFocus);
        FPVector2 destination;
        if (enemy && !IsEnemyInBasezone(brain, *enemy)) {
            Hero* marksman = findEnemyByRole(frame, brain, hero, HeroRole::MARKSMAN);
            BaseItemDynamic* star = SuperStarItem(frame);
            const bool spawned = frame.Global().gameController.wasSpawnedSuper;
            // The focus is an untyped reference to either kind of item, so its type is checked
            // before each cast. At most one of the two pointers below is non-null.
            EntityRef starFocus = brain.Fields.starFocus;
            const BaseItemDynamic* dropped =
                starFocus.Type() == EntityTypes::BaseItemDynamic
                    ? frame.Get<BaseItemDynamic>(RefCast<EntityRefBaseItemDynamic>(starFocus))
                    : nullptr;
            const BaseItem* placed = starFocus.Type() == EntityTypes::BaseItem
                                         ? frame.Get<BaseItem>(RefCast<EntityRefBaseItem>(starFocus))
                                         : nullptr;
            // The order matters: a marksman below level 3 is preferred even to a star lying on the
            // ground. At level 3 exactly the rule no longer applies.
            if (marksman && marksman->HeroUpgrade.Level < FP::FromInt(3)) {
                destination = BackwardAttackPoint(frame, hero, *marksman, brain, FP::_0);
            } else if (spawned && star) {
                destination = star->Transform2D.Position;
            } else if (spawned && hero.HeroScore.isHoldingSuper) {
                destination = BackwardAttackPoint(frame, hero, *enemy, brain, FP::_0);
            } else if (dropped || placed) {
                destination = dropped ? dropped->Transform2D.Position : placed->Transform2D.Position;
            } else {
                Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
                destination = BackwardAttackPoint(frame, hero, nearest ? *nearest : *enemy, brain, FP::_0);
            }
        } else {
            destination = NearCentrePoint(frame, hero, RandomAngle(frame, 20, 10, true), frame.RNG().Next(1, 3));
        }
        Keep(frame, hero, action, destination);
        return true;
    }
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck <= FP::_0) {
        data.timeToCheck = Recheck(frame, brain);
        // Both variables exist only to receive the results of FindPlayerFocusMe; the answer alone
        // is used, and being aimed at ends the move early.
        FPVector2 direction;
        EntityRefHero aiming{};
        if (FindPlayerFocusMe(frame, hero, brain, direction, aiming) || PlayerInCloseSight(brain, true) >= 1) {
            data.wasDone = true;
            return true;
        }
    }
    data.currentTime -= frame.DeltaTime();
    if (data.currentTime <= FP::_0) data.wasDone = true;
    return true;
}

// ---- Marksman ----

QDefaultMoveMarkAttack::QDefaultMoveMarkAttack() {
    AddEffect(QWorldState::NONE, true);
    ActionType = GoapActionType::NONE;
}

bool QDefaultMoveMarkAttack::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                         QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // Stored before the tests because InitPerform resolves the heroes from these copies, not from
    // the brain.
    data.enemyFocus = brain.Fields.enemyFocus;
    data.teamFocus = brain.Fields.teamFocus;
    if (!Living(frame, data.enemyFocus) || !frame.GetHero(data.teamFocus) || hero.HeroScore.isHoldingSuper)
        return false;
    // The move is offered only while the brain's stance equals the one the class reports through
    // WantsAttack, which keeps moves of opposite stance from competing.
    return brain.BotWorldState.ShouldAttk == WantsAttack();
}

bool QDefaultMoveMarkAttack::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_MEDIUM_ACTION;
    data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
    // The references are resolved afresh, as either hero may be gone since planning; the call then
    // fails without setting a destination.
    Hero* enemy = frame.GetHero(data.enemyFocus);
    Hero* team = frame.GetHero(data.teamFocus);
    if (!enemy || !team) return false;
    UpdateMove(frame, hero, *enemy, *team, brain);
    return true;
}

bool QDefaultMoveMarkAttack::CheckIntervalAction(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const {
    if (PlayerInCloseAndFarSight(brain, true) >= 1) action.QGoapActionData.wasDone = true;
    return true;
}

// Walks a short step toward the aim, not all the way. From (0,0) with the aim at (0,10) and no
// turn, the destination is (0,2). Lanes other than MID and TOP get the flank chosen by false.
void QDefaultMoveMarkAttack::MoveRandonToFlanker(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    FPVector2 aim = frame.Global().gameController.defaultSpawnSuper;
    if (brain.Fields.HeroLane != QHeroLane::MID)
        aim = GetRandomFlankerPosition(frame, brain.Fields.HeroLane == QHeroLane::TOP);
    const FPVector2 toward = (aim - hero.Transform2D.Position).Normalized();
    const FPVector2 step = FPVector2::Rotate(toward, RandomAngle(frame, 40, 10, true)) * kFlankStep;
    SetDestination(frame, hero, hero.Transform2D.Position + step);
}

// First match wins, from leaving the base, through danger and the middle item, to spacing and
// finally attack. Each branch must return, or a later rule would overwrite its destination.
void QDefaultMoveMarkAttack::UpdateMove(Frame& frame, Hero& hero, Hero& enemy, Hero& team, QHeroBrain& brain) const {
    const FPVector2 base = GetMyTeamBasePosition(frame, hero);
    if (brain.BotWorldState.IsInAllyBasezone || SqrDistance(hero, base) < Sqr(Constant::RADIUS_DEFENDSIVE)) {
        MoveRandonToFlanker(frame, hero, brain);
        return;
    }
    const GameController& game = frame.Global().gameController;
    // Danger comes before the item, so a weak hero retreats even when the item is about to appear.
    // If neither applies, the rules below still decide.
    if (IsInEnemySide(frame, hero, FP::FromInt(3))) {
        if (HeroStatsRules::IsInDanger(hero)) {
            SetDestination(frame, hero, base);
            return;
        }
        if (game.middleItemSpawned != 0 || game.currentTimeSpawnMidleItem <= kMiddleItemSoon) {
            SetDestination(frame, hero, AroundSuperSpawn(frame));
            return;
        }
    }
    if (CheckAlliesForwardsMe(frame, hero, brain, FP::_0) < 1 &&
        team.Fields.HeroRole == static_cast<uint8_t>(HeroRole::TANKER)) {
        const FPVector2 spawn = hero.Fields.posSpawm;
        const FPVector2 toward = (team.Transform2D.Position - spawn).Normalized();
        SetDestination(frame, hero, spawn + FPVector2::Rotate(toward, RandomAngle(frame, 40, 10, true)) * safeDistance);
        return;
    }
    if (Level(hero) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL)) {
        Hero* nearest = FindNearestPlayer(frame, hero, brain, false);
        // Of two marksmen side by side only the later one steps away.
        if (nearest && SqrDistance(hero, *nearest) <= kTooCloseSqr && hero.Fields.index > nearest->Fields.index) {
            SetDestination(frame, hero, GetPosBehindMyTeam(frame, hero, team, enemy, FP::_2, 80));
            return;
        }
    }
    // With nobody close, the hero advances: a flanking step if someone is in far sight, otherwise
    // to the ring around the super spawn. The attack point below is reached only with someone
    // close.
    if (PlayerInCloseSight(brain, true) < 1) {
        if (PlayerInFarSight(brain, true) >= 1) {
            MoveRandonToFlanker(frame, hero, brain);
        } else {
            SetDestination(frame, hero, AroundSuperSpawn(frame));
        }
        return;
    }
    SetDestination(frame, hero, BackwardAttackPoint(frame, hero, enemy, brain, FP::_0));
}

void QDefaultMoveMarkDefendsive::UpdateMove(Frame& frame, Hero& hero, Hero& enemy, Hero& team,
                                            QHeroBrain& brain) const {
    const FPVector2 base = GetMyTeamBasePosition(frame, hero);
    const BotWorldState& world = brain.BotWorldState;
    // A point on the edge of the defended circle, turned at random from the line to the super
    // spawn. Being a lambda, it draws from the generator only in the branches that call it.
    const auto towardSuperSpawn = [&] {
        const FPVector2 toward = (frame.Global().gameController.defaultSpawnSuper - base).Normalized();
        return base + FPVector2::Rotate(toward, RandomAngle(frame, 40, 10, true)) * Constant::RADIUS_DEFENDSIVE;
    };
    if (world.AlliesAliveInMap < 3 && world.EnemiesAliveInMap == 3) {
        // Outnumbered, a hero above three quarters health holds the edge; at exactly 0.75 or less
        // it stays by the base.
        if (HealthFraction(hero) > kHealthyDefender) {
            SetDestination(frame, hero, towardSuperSpawn());
        } else {
            const FP dx = frame.RNG().Next(FP::_0, FP::_2);
            const FP dy = frame.RNG().Next(FP::_0, FP::_2);
            // The sign follows the base's X alone. With draws of 1 and 0.5, a base at (-8,-8)
            // gives (-7,-7.5) and one at (8,8) gives (7,7.5).
            SetDestination(frame, hero, base.X <= FP::_0 ? base + FPVector2{dx, dy} : base - FPVector2{dx, dy});
        }
        return;
    }
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        Hero* ally = Living(frame, record.player);
        if (!ally || ally == &hero || !record.IsUnderAttk) continue;
        // Leaves the loop instead of trying the next ally, since the hero's own health is the same
        // for each. Below half it helps nobody and the later rules apply; exactly half still
        // helps.
        if (HealthFraction(hero) < FP::_0_50) break;
        const bool tanker = hero.Fields.HeroRole == static_cast<uint8_t>(HeroRole::TANKER);
        SetDestination(frame, hero,
                       tanker ? GetPosForwardMyTeam(frame, *ally, enemy, FP::_1, 20)
                              : GetPosBehindMyTeam(frame, hero, *ally, enemy, FP::_1, 20));
        return;
    }
    // A hero ahead of a team-mate who is no tanker drops back to that mate's base side. With the
    // base at (0,-10), the mate at (0,0), a safeDistance of 3 and no turn, it goes to (0,-3).
    if (IsAgentForwardPlayer(frame, hero, team, FP::_1) &&
        team.Fields.HeroRole != static_cast<uint8_t>(HeroRole::TANKER)) {
        const FPVector2 toward = (base - team.Transform2D.Position).Normalized();
        SetDestination(
            frame, hero,
            team.Transform2D.Position + FPVector2::Rotate(toward, RandomAngle(frame, 40, 10, true)) * safeDistance);
        return;
    }
    // Both counts must be at least one; otherwise the hero returns to the edge of the defended
    // circle.
    if (PlayerInCloseAndFarSight(brain, true) >= 1 && PlayerInCloseAndFarSight(brain, false) >= 1) {
        SetDestination(frame, hero, BackwardAttackPoint(frame, hero, enemy, brain, FP::_0));
        return;
    }
    SetDestination(frame, hero, towardSuperSpawn());
}

}  // namespace Lockstep
