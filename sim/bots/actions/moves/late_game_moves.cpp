/*
 * Steers a bot late in the match by who holds the super star and which side leads. InitPerform
 * resets the action's data, looks up the team and enemy focus and runs one of two logic methods,
 * depending on whether the bot itself holds the star. That logic either sets a destination at once
 * or books a skill by storing its button and target in the action's data. Perform releases a
 * booked skill after a short delay; without one it counts down to the rechecks and to the end of
 * the move. The losing, leading and trailing variants differ in their preconditions and mostly in
 * what they do without the star.
 */
#include "sim/bots/actions/moves/late_game_moves.h"

#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kHalfRelease = Constant::TIME_TO_RELEASE_ACTION / 2;
constexpr FP kHalfShort = Constant::TIME_TO_DO_SHORT_ACTION / 2;
constexpr FP kMinJump = FP::_2;
constexpr FP kHomeRing = FP::FromInt(3);
constexpr FP kNearHome = Constant::FP_2_5;
constexpr FP kEscort = FP::FromInt(4);
constexpr FP kSpawnRing = FP::FromText("1.1");
constexpr FP kMiniHpFromSpawn = FP::FromInt(5);

FP Degrees(int32_t degrees) { return FP::FromInt(degrees) * FP::Deg2Rad; }
// Gives a direction of length 1, so that from + Turned(from, to, angle) * d lies d away from the
// first point, on the side of the second.
FPVector2 Turned(FPVector2 from, FPVector2 to, FP angle) { return FPVector2::Rotate((to - from).Normalized(), angle); }

// Callers take null as nobody carrying the star.
Hero* Carrier(Frame& frame) { return Living(frame, frame.Global().gameController.HeroHolding); }
BaseItemDynamic* SuperStarItem(Frame& frame) {
    return frame.Get<BaseItemDynamic>(frame.Global().gameController.SuperStar);
}

bool MySide(const Hero& a, const Hero& b) { return a.Fields.TeamId == b.Fields.TeamId; }

void Go(Frame& frame, Hero& hero, FPVector2 target) { SetDestination(frame, hero, target); }

// A point on the defensive circle around the bot's spawn, on the side where the bot already
// stands, so that it need not cross its base to get there.
FPVector2 AroundHome(Frame& frame, const Hero& hero) {
    const FPVector2 s = hero.Fields.posSpawm;
    return s + Turned(s, hero.Transform2D.Position, RandomAngle(frame, 50, 20, true)) * Constant::RADIUS_DEFENDSIVE;
}

// Doubling the random number gives even angles up to 90 degrees either way, so the point lies on
// the half of the ring that faces the bot's own spawn.
FPVector2 NearSuperSpawn(Frame& frame, const Hero& hero) {
    const FPVector2 spawn = frame.Global().gameController.defaultSpawnSuper;
    return spawn + Turned(spawn, hero.Fields.posSpawm, Degrees(2 * frame.RNG().Next(-45, 45))) * kSpawnRing;
}

// The star focus when it lies free of enemies.
bool FreeStar(Frame& frame, const Hero& hero, const QHeroBrain& brain, FPVector2& at) {
    // The position counts only when this returns true; callers choose another target otherwise.
    ItemInfo* info = nullptr;
    if (!ItemOf(frame, brain.Fields.starFocus, at, info) || info->isDestroy) return false;
    return CheckPlayerNearPosition(frame, hero, brain, at, Constant::RADIUS_CHECK_ENEMY_AROUND_ITEM, true, false) == 0;
}

}  // namespace

DefaultMoveLateGame::DefaultMoveLateGame() {
    AddEffect(QWorldState::NONE, true);
    ActionType = GoapActionType::NONE;
}

// The sign decides which moves may run: the losing move takes zero and below, so a draw counts as
// losing, the tanker's move only values below zero, and the two leading moves values above zero.
FP DefaultMoveLateGame::Result(const Frame& frame, const Hero& hero) {
    return GameControllerRules::GetCurrentResult(frame, hero.Fields.TeamId, 0, FP::_0);
}

// Works from the asset's cost and not from the entity's last one, so repeated checks don't pile
// up: a cost of 4 becomes 8 in the own base zone, and 4 again outside it.
void DefaultMoveLateGame::CostByBase(QGoapActionEntity& action, const QHeroBrain& brain, FP assetCost) {
    action.QGoapActionData.cost = brain.BotWorldState.IsInAllyBasezone ? assetCost * 2 : assetCost;
}

// Both focuses must exist, as the logic methods take them by reference. The data is reset before
// that test, so a refused move leaves no skill booked from an earlier run.
bool DefaultMoveLateGame::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_MEDIUM_ACTION;
    data.timeToCheck = Recheck(frame, brain);
    // A new entity holds button 0: without this every move would cast it.
    data.currentSkillIndex = -1;
    data.wasFire = false;
    Hero* team = frame.GetHero(brain.Fields.teamFocus);
    Hero* enemy = frame.GetHero(brain.Fields.enemyFocus);
    if (!team || !enemy) return false;
    const bool result = hero.HeroScore.isHoldingSuper
                            ? DoLogicWhenHaveSuperStar(frame, hero, *team, *enemy, action, brain)
                            : DoLogicWhenDontHaveSuperStar(frame, hero, *team, *enemy, action, brain);
    // Runs after the logic, so this delay replaces the one stored with the booking and is what
    // Perform counts down.
    if (data.currentSkillIndex >= 0 || data.wasFire) data.timeToCheck = kHalfRelease;
    return result;
}

// While a skill is booked, only timeToCheck runs: the move's own time stands still and no recheck
// can end it before the release. Once released, the move is done.
bool DefaultMoveLateGame::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    const FPVector2 p = hero.Transform2D.Position;
    if (data.currentSkillIndex >= 0 || data.wasFire) {
        data.timeToCheck -= frame.DeltaTime();
        if (data.timeToCheck > FP::_0) return true;
        // The direction is taken at the release, as the bot may have walked on since the booking.
        // The skill is aimed at its full range and not at the target: with a range of 5 and a
        // target 3 away, the aim lies 2 beyond it.
        const FPVector2 toward = (data.cachedPosition - p).Normalized();
        if (data.currentSkillIndex >= 0) {
            const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
            if (skill) Cast(frame, hero, data.currentSkillIndex, p + toward * skill->Range);
            data.currentSkillIndex = -1;
        } else {
            BotFireBullet(frame, hero, p + toward * brain.Fields.WPRange);
            data.wasFire = false;
        }
        data.wasDone = true;
        return true;
    }
    data.currentTime -= frame.DeltaTime();
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck <= FP::_0) {
        // The timer is set again before the check, so a check that lets the move go on has a full
        // interval ahead.
        data.timeToCheck = Recheck(frame, brain);
        if (!CheckIntervalAction(frame, hero, action, brain)) return false;
    }
    if (data.currentTime <= FP::_0) data.wasDone = true;
    return true;
}

// An enemy in sight ends the move, so that the bot can plan anew. The exception is a star holder
// that can neither shoot nor cast: it keeps to its move.
bool DefaultMoveLateGame::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    if (PlayerInCloseAndFarSight(brain, true) < 1) return true;
    if (hero.HeroScore.isHoldingSuper && !CanShoot(hero.Weapon) && GetAvaiableSkill(frame, hero) < 0) return true;
    action.QGoapActionData.wasDone = true;
    return true;
}

// Only books the skill; Perform casts it later. False means that the caller has to walk: an enemy
// is close, the bot should not attack, the target is nearer than 2, or no move skill is available.
bool DefaultMoveLateGame::MoveToTargetUseSkillMarkman(Frame&, Hero& hero, FPVector2 target, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const {
    if (PlayerInCloseSight(brain, true) >= 1 || !brain.BotWorldState.ShouldAttk) return false;
    if (SqrDistance(hero, target) < Sqr(kMinJump)) return false;
    QGoapActionData& data = action.QGoapActionData;
    data.currentSkillIndex = brain.BotWorldState.nextSkillMove;
    // A negative button may stay in the data, since Perform reads it as nothing booked.
    if (data.currentSkillIndex < 0) return false;
    data.cachedPosition = target;
    data.timeToCheck = kHalfShort;
    return true;
}

// True means that the way to the star is settled and the caller should stop there. With no fallen
// star, or no item found for it, the caller goes on with its other tests.
bool DefaultMoveLateGame::StepToFallenSuperStar(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    if (!brain.BotWorldState.SuperstarHasFallen) return false;
    BaseItemDynamic* star = SuperStarItem(frame);
    if (!star) return false;
    const FPVector2 p = hero.Transform2D.Position;
    const FPVector2 at = star->Transform2D.Position;
    if (!MoveToTargetUseSkillMarkman(frame, hero, at, action, brain))
        Go(frame, hero, p + (at - p).Normalized() * FP::_2);
    return true;
}

// Returns true in either case, so callers can return its result as their own.
bool DefaultMoveLateGame::SkillMoveOrGo(Frame& frame, Hero& hero, FPVector2 target, QGoapActionEntity& action,
                                        QHeroBrain& brain) const {
    if (!MoveToTargetUseSkillMarkman(frame, hero, target, action, brain)) Go(frame, hero, target);
    return true;
}

// A bot in danger keeps the whole distance, any other half of it: 6 stays 6 or becomes 3. The goal
// lies on the bot's side of the team-mate, up to 40 degrees off the line between them.
void DefaultMoveLateGame::MoveToMyTeam(Frame& frame, Hero& hero, Hero& team, FP safeDistance) const {
    const FP d = HeroStatsRules::IsInDanger(hero) ? safeDistance : safeDistance / 2;
    const FPVector2 at = team.Transform2D.Position;
    Go(frame, hero, at + Turned(at, hero.Transform2D.Position, Degrees(frame.RNG().Next(-40, 40))) * d);
}

bool DefaultMoveLateGame::DoLogicWhenHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero&,
                                                   QGoapActionEntity& action, QHeroBrain& brain) const {
    const FPVector2 s = hero.Fields.posSpawm;
    const FPVector2 p = hero.Transform2D.Position;
    // Getting home comes before everything else, even close enemies: the tests below apply only
    // within 3 of the spawn.
    if (FPVector2::DistanceSquared(p, s) >= Sqr(kHomeRing)) {
        return SkillMoveOrGo(frame, hero, s + Turned(s, p, Degrees(frame.RNG().Next(-40, 40))) * kNearHome, action,
                             brain);
    }
    const int32_t ahead = CheckAlliesForwardsMe(frame, hero, brain, FP::_0);
    const bool enemyClose = PlayerInCloseSight(brain, true) >= 1;
    const auto besideMate = [&] {
        return s + Turned(s, team.Transform2D.Position, Degrees(frame.RNG().Next(-50, 50))) * FP::_2;
    };
    FPVector2 miniHp;
    ItemInfo* info = nullptr;
    // A destroyed item counts as none. The order matters, as info is read only after ItemOf has
    // succeeded.
    const bool hasMiniHp = ItemOf(frame, brain.Fields.miniHPFocus, miniHp, info) && !info->isDestroy;
    // With enemies close and no ally ahead, the holder draws back to the team-mate's side of the
    // spawn, by skill if one can be booked.
    if (enemyClose && ahead <= 0) return SkillMoveOrGo(frame, hero, besideMate(), action, brain);
    if (enemyClose) {
        const bool armed = CanShoot(hero.Weapon) || GetLongestSkill(frame, hero) >= 0;
        // False gives the move up: a holder that is armed and whose team is winning nearby should
        // not go on retreating.
        if (IsMyTeamWinningCloseSight(frame, hero, brain) && armed) return false;
        // Without a pack to fetch the move still runs, but keeps whatever destination the bot had.
        if (!hasMiniHp) return true;
        return SkillMoveOrGo(frame, hero, miniHp, action, brain);
    }
    if (ahead <= 0) {
        Go(frame, hero, besideMate());
        return true;
    }
    // Measured from the spawn and not from the bot, so that the holder isn't lured more than 5
    // away from home.
    if (hasMiniHp && FPVector2::DistanceSquared(miniHp, s) <= Sqr(kMiniHpFromSpawn)) {
        Go(frame, hero, miniHp);
    } else if (!(brain.BotWorldState.nearBushes[0] == Constant::OutsideMapPosition)) {
        Go(frame, hero, brain.BotWorldState.nearBushes[0]);
    }
    return true;
}

// The tests go by priority: the fallen star, then its carrier, then a fight against a full enemy
// team, and the defence of the base when nothing else applies.
bool DefaultMoveLateGame::DoLogicWhenDontHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy,
                                                       QGoapActionEntity& action, QHeroBrain& brain) const {
    const FPVector2 p = hero.Transform2D.Position;
    const BotWorldState& world = brain.BotWorldState;
    if (StepToFallenSuperStar(frame, hero, action, brain)) return true;
    if (Hero* carrier = Carrier(frame)) {
        const FPVector2 c = carrier->Transform2D.Position;
        if (MySide(*carrier, hero)) {
            // A carrier of the own side is joined when one of these holds: the bot passes the
            // forward test against it, is more than 4 away, or the carrier is in danger. Otherwise
            // the bot is free for the tests below.
            if (IsAgentForwardPlayer(frame, hero, *carrier, FP::_2) || SqrDistance(hero, c) > Sqr(kEscort) ||
                HeroStatsRules::IsInDanger(*carrier)) {
                Go(frame, hero, c + Turned(c, enemy.Transform2D.Position, RandomAngle(frame, 50, 20, true)) * kEscort);
                return true;
            }
        } else if (world.ShouldAttk) {
            // Stops at weapon range from the enemy carrier, roughly on the side the bot comes
            // from, instead of running into it.
            Go(frame, hero, c + Turned(c, p, RandomAngle(frame, 50, 20, true)) * brain.Fields.WPRange);
            return true;
        }
    }
    if (world.EnemiesAliveInMap >= 3 && world.ShouldAttk) {
        const int32_t allies = PlayerInCloseSight(brain, false);
        // With at most one ally close, a marksman stays behind the team-mate while other roles go
        // halfway to the enemy: for a mate at (2, 0) and an enemy at (6, 0), to (4, 0).
        if (allies <= 1) {
            if (hero.Fields.HeroRole == static_cast<uint8_t>(HeroRole::MARKSMAN)) {
                Go(frame, hero, GetPosBehindMyTeam(frame, hero, team, enemy, FP::FromInt(3), 60));
            } else {
                Go(frame, hero, (team.Transform2D.Position + enemy.Transform2D.Position) * FP::_0_50);
            }
        } else if (PlayerInCloseSight(brain, true) >= 1) {
            Go(frame, hero, enemy.Transform2D.Position);
        } else {
            FPVector2 star;
            Go(frame, hero, FreeStar(frame, hero, brain, star) ? star : NearSuperSpawn(frame, hero));
        }
        return true;
    }
    Go(frame, hero, AroundHome(frame, hero));
    return true;
}

// ---- Losing ----

bool DefaultMoveLateGameLose::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                          QHeroBrain& brain) const {
    // Needs a living enemy focus, since the logic walks towards it or places the bot by it.
    return Living(frame, brain.Fields.enemyFocus) && !hero.HeroScore.isHoldingSuper && Result(frame, hero) <= FP::_0;
}

// With at most one ally in sight the bot closes up to its team-mate. The present distance serves
// as the safe one, so 8 becomes 4, while a bot in danger stays 8 away and only shifts around the
// mate.
bool DefaultMoveLateGameLose::Fallback(Frame& frame, Hero& hero, Hero& team, Hero& enemy, QHeroBrain& brain) const {
    if (PlayerInCloseAndFarSight(brain, false) <= 1) {
        MoveToMyTeam(frame, hero, team, FPVector2::Distance(hero.Transform2D.Position, team.Transform2D.Position));
    } else {
        Go(frame, hero, enemy.Transform2D.Position);
    }
    return true;
}

bool DefaultMoveLateGameLose::DoLogicWhenDontHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy,
                                                           QGoapActionEntity& action, QHeroBrain& brain) const {
    if (brain.BotWorldState.SuperstarHasFallen) {
        BaseItemDynamic* star = SuperStarItem(frame);
        // Gives the move up when the star's item is gone, unlike StepToFallenSuperStar, which lets
        // its caller carry on.
        if (!star) return false;
        return SkillMoveOrGo(frame, hero, star->Transform2D.Position, action, brain);
    }
    Hero* carrier = Carrier(frame);
    if (!carrier) return Fallback(frame, hero, team, enemy, brain);
    const FPVector2 c = carrier->Transform2D.Position;
    // The order of the tests holds: a tanker of the carrier's side stands between it and the enemy, in danger or not.
    if (!MySide(*carrier, hero)) {  // NOLINT(bugprone-branch-clone)
        Go(frame, hero, c);
    } else if (hero.Fields.HeroRole == static_cast<uint8_t>(HeroRole::TANKER)) {
        Go(frame, hero, (c + enemy.Transform2D.Position) * FP::_0_50);
    } else if (HeroStatsRules::IsInDanger(*carrier)) {
        Go(frame, hero, c);
    } else if (SqrDistance(hero, c) <= Sqr(kHomeRing)) {
        return Fallback(frame, hero, team, enemy, brain);
    } else {
        // The direction runs from the bot to the carrier and is added at the carrier, so the goal
        // lies past it: from (0, 0) with a carrier at (10, 0) and no turn, it is (12, 0).
        Go(frame, hero, c + Turned(hero.Transform2D.Position, c, Degrees(frame.RNG().Next(-40, 40))) * FP::_2);
    }
    return true;
}

// ---- The taker's team leads ----

bool DefaultMoveLateGameTakerWin::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                              QHeroBrain& brain) const {
    // All refusals come before the cost is written, so a refused move leaves the entity's cost
    // alone.
    if (!Living(frame, brain.Fields.enemyFocus) || hero.HeroScore.isHoldingSuper || Result(frame, hero) <= FP::_0) {
        return false;
    }
    CostByBase(action, brain, cost);
    return true;
}

bool DefaultMoveLateGameTakerWin::DoLogicWhenDontHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy,
                                                               QGoapActionEntity& action, QHeroBrain& brain) const {
    const FPVector2 p = hero.Transform2D.Position;
    const BotWorldState& world = brain.BotWorldState;
    if (StepToFallenSuperStar(frame, hero, action, brain)) return true;
    Hero* carrier = Carrier(frame);
    if (carrier && MySide(*carrier, hero) &&
        (IsAgentForwardPlayer(frame, hero, *carrier, FP::_2) || HeroStatsRules::IsInDanger(*carrier) ||
         SqrDistance(hero, enemy) > Sqr(kEscort))) {
        const FPVector2 c = carrier->Transform2D.Position;
        Go(frame, hero, c + Turned(c, enemy.Transform2D.Position, RandomAngle(frame, 50, 20, true)) * FP::FromInt(3));
        return true;
    }
    // Going out takes at least three living allies and the readiness to attack; otherwise the base
    // is defended.
    if (world.AlliesAliveInMap < 3 || !world.ShouldAttk) {
        Go(frame, hero, AroundHome(frame, hero));
        return true;
    }
    if (PlayerInCloseSight(brain, false) < 2) {
        Go(frame, hero, GetPosForwardMyTeam(frame, team, enemy, FP::FromInt(3), 60));
        return true;
    }
    if (Hero* between = FindEnemyBetweenMyTeamAndI(frame, hero, brain)) {
        const FP d = FPVector2::Distance(p, between->Transform2D.Position);
        const SkillData* move = ButtonSkill(frame, hero, world.nextSkillMove);
        // The skill must land at most 1 short of the enemy and never beyond it: for an enemy 5
        // away, its move range has to be from 4 to 5.
        if (move && move->BotSkillInfo.RangeMove >= d - FP::_1 && move->BotSkillInfo.RangeMove <= d) {
            QGoapActionData& data = action.QGoapActionData;
            data.currentSkillIndex = world.nextSkillMove;
            data.cachedPosition = between->Transform2D.Position;
            data.timeToCheck = kHalfShort;
        }
        // The bot walks even when the skill is booked, which uses the time until Perform casts it.
        Go(frame, hero, between->Transform2D.Position);
        return true;
    }
    if (PlayerInCloseSight(brain, true) >= 1) {
        Go(frame, hero, enemy.Transform2D.Position);
    } else {
        FPVector2 star;
        Go(frame, hero, FreeStar(frame, hero, brain, star) ? star : NearSuperSpawn(frame, hero));
    }
    return true;
}

// ---- A tanker's team trails ----

bool DefaultMoveLateGameTankerLose::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                                QHeroBrain& brain) const {
    // Unlike the losing move, this one doesn't rule out a bot that holds the star, and a draw is
    // not enough for it.
    return Living(frame, brain.Fields.enemyFocus) && Result(frame, hero) < FP::_0;
}

bool DefaultMoveLateGameTankerLose::DoLogicWhenDontHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy,
                                                                 QGoapActionEntity& action, QHeroBrain& brain) const {
    const BotWorldState& world = brain.BotWorldState;
    if (world.SuperstarHasFallen) {
        BaseItemDynamic* star = SuperStarItem(frame);
        if (!star) return false;
        return SkillMoveOrGo(frame, hero, star->Transform2D.Position, action, brain);
    }
    // Facing three living enemies with fewer than three allies alive, the bot falls back to its
    // base even if it could attack.
    if (!world.ShouldAttk || (world.EnemiesAliveInMap == 3 && world.AlliesAliveInMap < 3)) {
        Go(frame, hero, AroundHome(frame, hero));
        return true;
    }
    Hero* nearest = FindNearestPlayer(frame, hero, brain, false);
    if (nearest && !world.IsInAllyBasezone && SqrDistance(hero, *nearest) <= Sqr(FP::_2) &&
        nearest->Fields.index < team.Fields.index) {
        Go(frame, hero, GetPosBehindMyTeam(frame, hero, *nearest, enemy, FP::FromInt(3), 70));
        return true;
    }
    Hero* farthest = FindFarthestTeamFromBase(frame, hero, brain, true);
    // The last test covers a missing farthest mate, so the code after this block can use the
    // pointer.
    if ((PlayerInCloseAndFarSight(brain, false) >= 2 && CheckAlliesForwardsMe(frame, hero, brain, FP::_2) > 0) ||
        !farthest) {
        Hero* carrier = Carrier(frame);
        // An enemy carrier is preferred as the target; with the star on the own side or held by
        // nobody, it is the enemy focus.
        Go(frame, hero,
           carrier && !MySide(*carrier, hero) ? carrier->Transform2D.Position : enemy.Transform2D.Position);
        return true;
    }
    Go(frame, hero, GetPosBehindMyTeam(frame, hero, *farthest, enemy, FP::_2, 30));
    return true;
}

// ---- Winning ----

bool DefaultMoveLateGameWin::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                         QHeroBrain& brain) const {
    // Looked up without asking for a living hero, because a dead focus has a case of its own
    // below.
    Hero* enemy = frame.GetHero(brain.Fields.enemyFocus);
    if (!enemy || hero.HeroScore.isHoldingSuper) return false;
    if (enemy->HeroStats.IsDie) {
        Hero* carrier = Carrier(frame);
        // With the focus dead, a carrier of the own side more than 4 away is reason enough to
        // move, whatever the result. This path returns before CostByBase, so the entity keeps the
        // cost it had.
        if (carrier && MySide(*carrier, hero) && SqrDistance(hero, *carrier) > Sqr(kEscort)) return true;
    }
    if (Result(frame, hero) <= FP::_0) return false;
    CostByBase(action, brain, cost);
    return true;
}

}  // namespace Lockstep
