/*
 * Moves a bot out of a fight or around the super star, with separate rules for the assassin, the
 * marksman, the tank and the late game. On start, InitPerform goes through its cases in order of
 * priority, and the first that fits sets a destination or forces another goal, so the order of the
 * cases is the behaviour. While the move runs, CheckIntervalAction ends it or hands over to
 * another goal on events such as arrival or an enemy coming near. The role moves draw on shared
 * helpers for the star escort, the target and safe orbs. The late-game moves share one start,
 * which splits on which side holds the super star.
 */
#include "sim/bots/actions/moves/fall_back_moves.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/items/collect_actions.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FPVector2 kCentre{};
constexpr FP kStarSoon = FP::FromInt(8);
// Compared with whole seconds using a strict test, so seconds 0 to 3 count as the opening.
constexpr FP kOpeningSeconds = FP::FromInt(4);
// Measured along X only; how far the hero is from the base in Y plays no part.
constexpr FP kRecoverNearBase = FP::FromInt(8);
// A marker, not a place. The real lane points all have X = 0, so (1, 1) cannot be mistaken for
// one, but callers must test for it before using the result as a coordinate.
constexpr FPVector2 kAllLanesCovered{FP::_1, FP::_1};

// May return null; each caller either falls back to another target or takes a different course.
Hero* FarEnemy(Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    return FindFarthesEnemyAttackPositionFromBase(frame, hero, brain);
}

}  // namespace

// ---- Fall-back base ----

bool QMoveFallBackBasic::DoMoveProtectPlayerHoldingLateGame(Frame& frame, QHeroBrain& brain, Hero& hero,
                                                            QGoapActionEntity& action, const Hero& enemy) const {
    // Escorts a team-mate who holds the super star. False means that nothing was decided and the
    // caller should try its next case: no holder, a holder of the other side, or a holder already
    // within 2 units. A bot that holds the star itself is at distance 0 and so gets false as well,
    // unless the star spawn case applies first.
    Hero* holder = SuperStarHolder(frame);
    if (!holder || !SameTeam(*holder, hero)) return false;
    // With the enemies on their own side, the next middle star matters more than the escort. If no
    // spot near its spawn is found, the escort goes on as usual.
    if (IsAllEnemiesInEnemySide(frame, brain, hero, FP::_0) && MiddleStarSoonOrOut(frame, FP::FromInt(5)) &&
        MoveRandomNearStarSpawn(frame, hero, brain, action)) {
        return true;
    }
    // 4 is a squared distance, so the bot is left alone within 2 units of the holder.
    if (SqrDistance(hero, *holder) <= FP::FromInt(4)) return false;
    const FP a = frame.RNG().Next(oneAndAHalf, FP::FromInt(3));
    const FPVector2 at = holder->Transform2D.Position;
    // The tank stands on the line from the holder to the enemy, as a shield. Others stand above
    // the holder, or below when the holder is in the top lane. The random turn afterwards keeps
    // the spot from being the same each time.
    FPVector2 way = FPVector2::Up();
    if (IsRole(hero, HeroRole::TANKER)) {
        way = Toward(at, enemy.Transform2D.Position);
    } else if (FindLanePlayer(*holder) == QHeroLane::TOP) {
        way = -FPVector2::Up();
    }
    way = FPVector2::Rotate(way, RandomAngle(frame, 8, 10, true));
    UpdateDestination(frame, hero, brain, action, at + way * a);
    return true;
}

// Precondition shared by the marksman and the tank. The brain's own focus serves when no far enemy
// is found; with neither, the move is not available.
bool QMoveFallBackBasic::KeepTarget(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    Hero* target = FarEnemy(frame, hero, brain);
    if (!target) target = frame.GetHero(brain.Fields.enemyFocus);
    if (!target) return false;
    action.QGoapActionData.enemyFocus = HeroRef(*target);
    return true;
}

// Redirects a running move to the brain's orb, at most once while miniHPFocus stays set: the
// filled field makes later calls return false, and the callers then go on to ExpTaken. Only heroes
// below level 2 turn aside, and only if no player counted by the query can attack the orb's
// position.
bool QMoveFallBackBasic::TakeSafeExp(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    QGoapActionData& data = action.QGoapActionData;
    if (hero.HeroUpgrade.Level >= FP::_2 || data.miniHPFocus != EntityRef{}) return false;
    FPVector2 at;
    ItemInfo* info = nullptr;
    if (!ItemOf(frame, brain.Fields.expFocus, at, info) || info->isDestroy) return false;
    if (FindNumberPlayerCanAttackToPosition(frame, at, brain) >= 1) return false;
    data.miniHPFocus = brain.Fields.expFocus;
    Keep(frame, hero, action, at);
    return true;
}

// An item that cannot be found counts as taken, so callers first make sure miniHPFocus is set;
// otherwise a move without an orb could end at once.
bool QMoveFallBackBasic::ExpTaken(Frame& frame, const QGoapActionEntity& action) {
    FPVector2 at;
    ItemInfo* info = nullptr;
    return !ItemOf(frame, action.QGoapActionData.miniHPFocus, at, info) || info->isDestroy;
}

// ---- Assassin ----

FPVector2 QMoveFallBackAssasin::FindLaneShouldMove(Frame& frame, const QHeroBrain& brain, const Hero& hero) {
    // Counts the other allies by height: above 1 is top, below -1 is bottom, and the rest, both
    // limits included, is middle. With allies at Y = 3 and Y = 0.5, top and middle are covered and
    // the result is (0, -half).
    int32_t top = 0, middle = 0, bottom = 0;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = frame.GetHero(record.player);
        if (!ally || ally == &hero) continue;
        const FP y = ally->Transform2D.Position.Y;
        if (y > FP::_1) {
            ++top;
        } else if (y < -FP::_1) {
            ++bottom;
        } else {
            ++middle;
        }
    }
    const FP half = HalfSize(frame).Y;
    // Empty lanes are filled in the order top, middle, bottom. Each ally covers one lane, so the
    // marker comes back only with at least three other allies.
    if (top == 0) return {FP::_0, half};
    if (middle == 0) return kCentre;
    if (bottom == 0) return {FP::_0, -half};
    return kAllLanesCovered;
}

bool QMoveFallBackAssasin::UpdateDestination(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action,
                                             FPVector2 target) const {
    // Set before the dash is considered, so the walk stands even when the result is false. True
    // means that a dash shot was fired, not merely that a destination was set.
    Keep(frame, hero, action, target);
    if (PlayerInCloseAndFarSight(brain, true) < 1 || WantsAttack(frame, brain, 5) || !brain.Fields.IsMoveWeapon ||
        !CanFireAndPrepare(hero.Weapon)) {
        return false;
    }
    // The dash weapon carries the bot part of the way.
    action.QGoapActionData.wasFire = true;
    // wasFire, set just above, tells CheckIntervalAction to hold back its other checks until the
    // dash is over.
    PrepareFire(frame, hero);
    BotFireBullet(frame, hero,
                  hero.Transform2D.Position + Toward(hero.Transform2D.Position, target) * brain.Fields.WPRange);
    return true;
}

bool QMoveFallBackAssasin::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    StartTimed(frame, brain, action, FP::_2);
    const FPVector2 at = hero.Transform2D.Position;
    if (FP::FromInt(GameControllerRules::GetCurrentSecond(frame)) < kOpeningSeconds) {
        const FPVector2 lane = FindLaneShouldMove(frame, brain, hero);
        FPVector2 destination;
        // With each lane covered there is no gap to fill, so the bot only takes half a unit's step
        // from its spawn point, 20 degrees off its facing, and gets its own run time and a doubled
        // recheck time.
        if (lane == kAllLanesCovered) {
            data.currentTime = FP::_1;
            data.timeToCheck = Recheck(frame, brain) * 2;
            const FPVector2 facing = FPVector2::Rotate(Facing(hero), FP::FromInt(20) * FP::Deg2Rad).Normalized();
            destination = hero.Fields.posSpawm + facing * FP::_0_50;
        } else {
            destination = at + FPVector2::Rotate(Toward(at, lane), RandomAngle(frame, 30, 10, true));
        }
        UpdateDestination(frame, hero, brain, action, destination);
        return true;
    }
    if (brain.BotWorldState.IsInAllyBasezone && hero.HeroUpgrade.Level < FP::_2) {
        FPVector2 lane = FindLaneShouldMove(frame, brain, hero);
        // The marker must be replaced here, or the bot would head for (1, 1) as if it were a lane.
        // The bottom lane serves instead.
        if (lane == kAllLanesCovered) lane = {FP::_0, -HalfSize(frame).Y};
        UpdateDestination(frame, hero, brain, action,
                          at + FPVector2::Rotate(Toward(at, lane), RandomAngle(frame, 30, 10, true)));
        return true;
    }
    Hero* far = FarEnemy(frame, hero, brain);
    if (!far) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    // The escort comes before the danger check, so an assassin who finds an escort spot is not
    // sent to recover. The marksman and the tank check for danger first.
    if (frame.Global().gameController.wasSpawnedSuper &&
        DoMoveProtectPlayerHoldingLateGame(frame, brain, hero, action, *far)) {
        return true;
    }
    if (InDanger(frame, hero, brain)) return Force(frame, brain, QGoal::RECOVERY);
    const bool alone = PlayerInCloseAndFarSight(brain, true) == 0;
    const FP baseX = GetMyTeamBasePosition(frame, hero).X;
    // Comes before the star case, which also accepts exactly half health; near the base and alone,
    // a hero at exactly half goes to recover.
    if (FPMath::Abs(baseX - at.X) <= kRecoverNearBase && HpShare(hero) <= FP::_0_50 && alone) {
        return Force(frame, brain, QGoal::RECOVERY);
    }
    if (HpShare(hero) >= FP::_0_50 && alone && MiddleStarSoonOrOut(frame, kStarSoon) &&
        MoveRandomNearStarSpawn(frame, hero, brain, action)) {
        return true;
    }
    const FP reach = GetRangeCanAttkEnemy(brain, HeroRef(*far));
    Hero* tank = FindTeamByRole(frame, hero, brain, HeroRole::TANKER);
    // Hiding behind the tank needs the enemy at or beyond the computed reach and the tank near: 10
    // is a squared distance, about 3.2 units.
    if (SqrDistance(hero, *far) >= Sqr(reach) && tank && SqrDistance(hero, *tank) <= FP::FromInt(10)) {
        const FPVector2 point = GetPosBehindMyTeam(frame, hero, *tank, *far, FP::_2, 60);
        // A point behind the tank can fall past the map's edge, so its X is checked against half
        // the map's width before use.
        if (FPMath::Abs(point.X) <= HalfSize(frame).X && UpdateDestination(frame, hero, brain, action, point)) {
            return true;
        }
    }
    MoveOutEnemyRangeByEnemyLane(frame, hero, brain, action, *far);
    return true;
}

bool QMoveFallBackAssasin::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // During the dash the arrival and enemy checks would judge a position still in motion, so they
    // wait. Once it ends, the flag is cleared and the checks resume in the same call.
    if (data.wasFire) {
        if (IsDashing(hero)) return true;
        data.wasFire = false;
    }
    // Must come before ExpTaken: the call that picks an orb returns here, and later calls get
    // false and watch whether that orb is still there.
    if (TakeSafeExp(frame, hero, action, brain)) return true;
    if (data.miniHPFocus != EntityRef{} && ExpTaken(frame, action)) return Done(action);
    if (Arrived(hero, action)) return Done(action);
    if (PlayerInCloseSight(brain, true) >= 1) return Force(frame, brain, QGoal::THINKING);
    return true;
}

// ---- Marksman ----

bool QMoveFallBackMarksMan::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                        QHeroBrain& brain) const {
    return KeepTarget(frame, hero, action, brain);
}

bool QMoveFallBackMarksMan::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Hero* far = FarEnemy(frame, hero, brain);
    // The precondition may have passed on the brain's focus alone. Without a far enemy there is
    // nothing to fall back from, and the move ends at once.
    if (!far) return Done(action);
    StartTimed(frame, brain, action, FP::_2);
    if (InDanger(frame, hero, brain)) return Force(frame, brain, QGoal::RECOVERY);
    const GameController& game = frame.Global().gameController;
    const FP level = hero.HeroUpgrade.Level;
    // Farming is for heroes behind the map's best. At level 2 with a highest level of 3 the bot
    // goes for the orb; with a highest level of 2 it does not. A team-mate in an attack keeps the
    // bot from leaving.
    if (level < FP::FromInt(3) && level < FP::FromInt(game.MaxHeroLevelInMap) &&
        !FindTeamInAttack(frame, hero, brain) && brain.Fields.expFocus != EntityRef{}) {
        return Force(frame, brain, QGoal::TAKE_EXP);
    }
    if (game.wasSpawnedSuper && DoMoveProtectPlayerHoldingLateGame(frame, brain, hero, action, *far)) return true;
    Hero* ally = frame.GetHero(brain.Fields.teamFocus);
    // Must precede the cases below, which read ally without testing it again.
    if (!ally) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    // The star is worth a walk when nobody is in sight, or when nextSkillMove is set (0 or more)
    // despite players nearby.
    if ((PlayerInCloseAndFarSight(brain, true) == 0 || brain.BotWorldState.nextSkillMove >= 0) &&
        MiddleStarSoonOrOut(frame, kStarSoon) && MoveRandomNearStarSpawn(frame, hero, brain, action)) {
        return true;
    }
    if (ally->HeroAttr.IsInBaseZone) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    const FPVector2 bush = FindNearestBushAtPosition(brain, hero.Transform2D.Position);
    // OutsideMapPosition is the answer for "no bush" and must not be walked to; without a bush the
    // bot takes a place behind its ally instead.
    if (IsAgentForwardAndStayNearPlayer(frame, *ally, hero, FP::FromInt(3)) && bush != Constant::OutsideMapPosition) {
        Keep(frame, hero, action, bush);
        return true;
    }
    const int32_t k = frame.RNG().Next(2, 4);
    Keep(frame, hero, action, GetPosBehindMyTeam(frame, hero, *ally, *far, FP::FromInt(k), 40));
    return true;
}

bool QMoveFallBackMarksMan::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    // Arrival is tested first, so a bot that has reached its point ends the move even with an
    // enemy in sight.
    if (Arrived(hero, action)) return Done(action);
    if (PlayerInCloseAndFarSight(brain, true) >= 1 && CanAttack(frame, hero)) {
        return Force(frame, brain, QGoal::THINKING);
    }
    return true;
}

// ---- Tank ----

bool QMoveFallBackTanker::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const {
    return KeepTarget(frame, hero, action, brain);
}

bool QMoveFallBackTanker::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Hero* enemy = FindNearestPlayer(frame, hero, brain, true);
    if (!enemy) enemy = frame.GetHero(brain.Fields.enemyFocus);
    if (!enemy) return Done(action);
    StartTimed(frame, brain, action, FP::FromInt(3));
    if (InDanger(frame, hero, brain)) return Force(frame, brain, QGoal::RECOVERY);
    // An enemy inside the team's defensive zone outranks the star escort. The tank takes a post 2
    // units from the centre, roughly on the line to its own spawn point.
    if (IsPlayerInDefendsiveZone(frame, brain, *enemy, FP::_0, true)) {
        const FPVector2 way =
            FPVector2::Rotate(Toward(kCentre, hero.Fields.posSpawm), RandomAngle(frame, 30, 10, true));
        Keep(frame, hero, action, kCentre + way * FP::_2);
        return true;
    }
    const GameController& game = frame.Global().gameController;
    if (game.wasSpawnedSuper && DoMoveProtectPlayerHoldingLateGame(frame, brain, hero, action, *enemy)) return true;
    if (IsPlayerInDefendsiveZone(frame, brain, hero, FP::_0, true) && HpShare(hero) <= FP::_0_50) {
        return Force(frame, brain, QGoal::RECOVERY);
    }
    // All three conditions must hold: TeamARound at 2 or more, no protecting skill (a negative
    // index) and health strictly below half. Such a tank skips the cases that would put it in
    // front of an ally.
    const bool outnumbered =
        brain.BotWorldState.TeamARound >= 2 && GetSkillProtect(frame, hero) < 0 && HpShare(hero) < FP::_0_50;
    if (!outnumbered) {
        // With no ally ahead, the tank joins a team-mate in an attack; otherwise it goes to the
        // one farthest from the base. teamFocus is the last resort when that search finds nobody.
        Hero* ally = CheckAlliesForwardsMe(frame, hero, brain, FP::_0) < 1
                         ? FindTeamInAttack(frame, hero, brain)
                         : FindFarthestTeamFromBase(frame, hero, brain, true);
        if (!ally) ally = frame.GetHero(brain.Fields.teamFocus);
        if (ally) {
            Keep(frame, hero, action, GetPosForwardMyTeam(frame, *ally, *enemy, FP::_2, 70));
            return true;
        }
        if (MiddleStarSoonOrOut(frame, kStarSoon) && MoveRandomNearStarSpawn(frame, hero, brain, action)) return true;
        if (MoveOutEnemyRangeByEnemyLane(frame, hero, brain, action, *enemy)) return true;
    }
    // Beyond the enemy's reach the tank can settle in the defensive zone; within it, getting out
    // of range comes first.
    const FP reach = GetRangeCanAttkEnemy(brain, HeroRef(*enemy));
    if (SqrDistance(hero, *enemy) >= Sqr(reach)) {
        MoveInDefendsiveZone(frame, hero, brain, action);
    } else {
        MoveOutEnemyRangeByEnemyLane(frame, hero, brain, action, *enemy);
    }
    return true;
}

bool QMoveFallBackTanker::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    if (TakeSafeExp(frame, hero, action, brain)) return true;
    if (action.QGoapActionData.miniHPFocus != EntityRef{} && ExpTaken(frame, action)) return Done(action);
    if (Arrived(hero, action)) return Done(action);
    if (PlayerInCloseSight(brain, true) < 1) return true;
    if (CanFireAndPrepare(hero.Weapon)) return Force(frame, brain, QGoal::ATTACK_ENEMY);
    const int32_t skill = GetAvaiableSkill(frame, hero);
    // A negative index means that no skill is ready. With the weapon not ready either, there is
    // nothing to attack with, so the fall-back goes on.
    if (skill < 0) return true;
    const SkillData* data = ButtonSkill(frame, hero, skill);
    // A move skill leads to THINKING, so that the goal is weighed again; any other skill, or one
    // without data, leads straight to the attack.
    return Force(frame, brain, data && data->BotSkillInfo.isMoveSkill ? QGoal::THINKING : QGoal::ATTACK_ENEMY);
}

// ---- Late game ----

bool QMoveLateGame::SuperStarInPlay(const Frame& frame, const QHeroBrain& brain) {
    return frame.Global().gameController.wasSpawnedSuper && !brain.BotWorldState.SuperstarHasFallen;
}

// Returns the first enemy in sensor order who is detected and closer to the holder than this bot;
// matches are not compared with each other.
Hero* QMoveLateGame::FindNearestEnemyWithTeamHoldingThanMine(Frame& frame, const Hero& hero, const Hero& holder,
                                                             const QHeroBrain& brain) {
    const FP mine = SqrDistance(hero, holder);
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = frame.GetHero(record.player);
        if (CanDetectPlayer(enemy, hero) && SqrDistance(*enemy, holder) < mine) return enemy;
    }
    return nullptr;
}

Hero* QMoveLateGame::FindMaxStarCanDropEnemy(Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    Hero* richest = nullptr;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = frame.GetHero(record.player);
        if (!CanDetectPlayer(enemy, hero)) continue;
        // Strictly more stars are needed to replace the current pick, so on a tie the earlier
        // enemy stays. Null when no enemy is detected.
        if (!richest || enemy->HeroScore.currentStars > richest->HeroScore.currentStars) richest = enemy;
    }
    return richest;
}

bool QMoveLateGame::MoveNearTeam(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain,
                                 QGoapActionEntity& action) const {
    Hero* ally = frame.GetHero(brain.Fields.teamFocus);
    if (!ally) return false;
    // A tank, or a bot with more health than its ally, stands in front; at equal health it stands
    // behind.
    const bool ahead = IsRole(hero, HeroRole::TANKER) ||
                       ally->EntityHealthComponent.CurrentHealth < hero.EntityHealthComponent.CurrentHealth;
    Keep(frame, hero, action,
         ahead ? GetPosForwardMyTeam(frame, *ally, enemy, FP::_2, 40)
               : GetPosBehindMyTeam(frame, hero, *ally, enemy, FP::_2, 40));
    return true;
}

void QMoveLateGame::UpdateMoveWhenTeamHoldingSuperStar(Frame& frame, Hero& hero, Hero& holder, QHeroBrain& brain,
                                                       QGoapActionEntity& action, Hero& enemy) const {
    const auto escort = [&] {
        const int32_t k = frame.RNG().Next(1, 3);
        Keep(frame, hero, action, GetPosForwardMyTeam(frame, holder, enemy, FP::FromInt(k), 40));
    };
    // A bot that is not ahead of the holder closes up first; the attack cases below are for bots
    // already in front.
    if (!IsAgentForwardPlayer(frame, hero, holder, FP::_1)) return escort();
    // Half a unit beyond weapon range, so the bot reacts just before an enemy is in reach. With a
    // WPRange of 3 the limit is 3.5, or 12.25 squared.
    const FP h = brain.Fields.WPRange + FP::_0_50;
    if (SqrDistance(hero, enemy) <= Sqr(h)) {
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return;
    }
    if (Hero* near = FindNearestEnemyWithTeamHoldingThanMine(frame, hero, holder, brain)) {
        if (SqrDistance(hero, *near) <= Sqr(h)) {
            // This enemy may differ from the brain's focus, so it is noted before the goal
            // changes. The case above needs no note, as its enemy already comes from enemyFocus.
            brain.Fields.tempFocusEnemy = HeroRef(*near);
            SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        } else {
            Keep(frame, hero, action, BackwardAttackPoint(frame, hero, *near, brain, FP::_0, h));
        }
        return;
    }
    const GameController& game = frame.Global().gameController;
    if (IsEnemyInMySide(frame, hero, enemy)) {
        Keep(frame, hero, action, BackwardAttackPoint(frame, hero, enemy, brain, FP::_0, h));
    } else if (game.currentTimeSpawnMidleItem <= FP::FromInt(5) || game.middleItemSpawned != 0) {
        if (MoveRandomNearStarSpawn(frame, hero, brain, action)) return;
    } else {
        const FPVector2 bush = FindNearestBushAtPosition(brain, hero.Transform2D.Position);
        if (bush != Constant::OutsideMapPosition) {
            Keep(frame, hero, action, bush);
            return;
        }
    }
    // With the enemy dead, a star up to 10 away in time is worth the walk, a wider window than the
    // 5 tested above.
    if (enemy.HeroStats.IsDie && MiddleStarSoonOrOut(frame, FP::FromInt(10)) &&
        MoveRandomNearStarSpawn(frame, hero, brain, action)) {
        return;
    }
    escort();
}

void QMoveLateGame::UpdateMoveWhenEnemyHoldingSuperStar(Frame& frame, Hero& hero, Hero& holder, QHeroBrain& brain,
                                                        QGoapActionEntity& action, Hero& enemy) const {
    // Kept squared, since it is compared below with another squared distance.
    const FP d2 = SqrDistance(hero, holder);
    const TeamId team = hero.Fields.TeamId;
    const int32_t gap = std::abs(GameControllerRules::GetCurrentScore(frame, team) -
                                 GameControllerRules::GetCurrentScoreEnemyScore(frame, team));
    const uint8_t enemiesAlive = brain.BotWorldState.EnemiesAliveInMap;
    // With two or more enemies alive and fewer than two players counted in sight, the bot joins
    // its team-mate rather than go for the holder alone. Without a team-mate in focus it goes on.
    if (enemiesAlive >= 2 && PlayerInCloseAndFarSight(brain, false) < 2 &&
        MoveNearTeam(frame, hero, enemy, brain, action)) {
        return;
    }
    const FP m = brain.Fields.WPRange + FP::_0_50;
    Hero* target = &holder;
    FP bonus = FP::_0;
    if (HpShare(holder) <= FP::_0_33) {
        bonus = FP::_1;
    } else if (Hero* rich = FindMaxStarCanDropEnemy(frame, hero, brain); gap < 6) {
        if (frame.Global().gameController.middleItemSpawned != 0 && enemiesAlive == 3 &&
            MoveRandomNearStarSpawn(frame, hero, brain, action)) {
            return;
        }
        if (rich && rich->HeroScore.currentStars >= 2) {
            if (SqrDistance(hero, *rich) <= Sqr(m)) {
                brain.Fields.tempFocusEnemy = HeroRef(*rich);
                SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
                return;
            }
            // Out of reach, the rich enemy replaces the holder as target only if it is strictly
            // nearer.
            if (SqrDistance(hero, *rich) < d2) target = rich;
        }
    }
    Keep(frame, hero, action, BackwardAttackPoint(frame, hero, *target, brain, bonus, m));
}

bool QMoveLateGame::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    StartTimed(frame, brain, action, FP::_2);
    Hero* enemy = frame.GetHero(brain.Fields.enemyFocus);
    if (!enemy) return FinishAction(brain, action, true);
    Hero* holder = SuperStarHolder(frame);
    // Nobody holds the star, so no destination is set and the action simply runs on;
    // CheckIntervalAction can still turn it into an attack or a run for the star.
    if (!holder) return true;
    if (SameTeam(*holder, hero)) {
        UpdateMoveWhenTeamHoldingSuperStar(frame, hero, *holder, brain, action, *enemy);
    } else {
        UpdateMoveWhenEnemyHoldingSuperStar(frame, hero, *holder, brain, action, *enemy);
    }
    return true;
}

bool QMoveLateGame::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity&, QHeroBrain& brain) const {
    Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
    const FP r = brain.Fields.WPRange + (brain.Fields.IsMoveWeapon ? FP::_1 : FP::_0);
    // Tested before the fallen star, so an enemy in reach is fought first. A move weapon adds one
    // unit to the reach.
    if (nearest && SqrDistance(hero, *nearest) <= Sqr(r)) {
        brain.Fields.tempFocusEnemy = HeroRef(*nearest);
        return Force(frame, brain, QGoal::ATTACK_ENEMY);
    }
    if (brain.BotWorldState.SuperstarHasFallen) return Force(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
    return true;
}

bool QMoveFallBackLateGame::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                        QHeroBrain& brain) const {
    if (!SuperStarInPlay(frame, brain)) return false;
    Hero* holder = SuperStarHolder(frame);
    return holder && SameTeam(*holder, hero);
}

bool QMoveAttackLateGame::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                      QHeroBrain& brain) const {
    // Unlike the fall-back, this asks for no holder, which is why InitPerform has to cope with a
    // null one.
    return SuperStarInPlay(frame, brain) &&
           GameControllerRules::GetCurrentResult(frame, hero.Fields.TeamId, 0, FP::_0) < FP::_0_001;
}

}  // namespace Lockstep
