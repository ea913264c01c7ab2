/*
 * Checks where the attack moves send a bot, by reading its walking target and the goal it names
 * next. The first tests call the shared helpers for lane points, the star spawn and the defensive
 * zone; the later ones drive a role's own move through its set-up, Perform or interval check.
 * Distances are taken from the map centre at (0, 0), from the bot's base at (-10, 0) or from
 * another hero. A move can also end with no walk at all, marked by wasDone.
 */
#include "sim/bots/actions/moves/attack_moves.h"

#include "sim/bots/brain/lane_queries.h"
#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

TEST(MoveBasic, LanesSwapAndTheCentrePointLeansToTheBaseSide) {
    EXPECT_EQ(QMoveBasicPlat::FindLaneToMoveOut(QHeroLane::MID), QHeroLane::MID);
    EXPECT_EQ(QMoveBasicPlat::FindLaneToMoveOut(QHeroLane::TOP), QHeroLane::BOTTOM);
    EXPECT_EQ(QMoveBasicPlat::FindLaneToMoveOut(QHeroLane::BOTTOM), QHeroLane::TOP);
    MoveFixture f;
    const FPVector2 base = {FP::FromInt(-10), FP::_0};
    const FPVector2 bottom = QMoveAttackBasic::MoveNearCenter(*f.frame, QHeroLane::BOTTOM, {}, base);
    const FPVector2 top = QMoveAttackBasic::MoveNearCenter(*f.frame, QHeroLane::TOP, {}, base);
    // Both points lie 4 from the centre, BOTTOM toward negative y and TOP toward positive y. The
    // top one is also checked to lean to negative x, where the base is.
    EXPECT_NEAR(bottom.Magnitude().AsDouble(), 4.0, 0.01);
    EXPECT_LT(bottom.Y.AsDouble(), -2.0);
    EXPECT_GT(top.Y.AsDouble(), 2.0);
    EXPECT_LT(top.X.AsDouble(), 0.0) << "toward the own base";
}

TEST(MoveBasic, TheStarSpawnRingShrinksAsTheStarComes) {
    const QMoveAttackAssasin move;
    struct Case {
        int timer;
        bool out;
        double radius;
    };
    for (const Case c : {Case{20, false, 4.0}, {5, false, 3.0}, {0, true, 1.0}}) {
        MoveFixture f;
        f.frame->Global().gameController.currentTimeSpawnMidleItem = FP::FromInt(c.timer);
        // Once the star is out its flag brings the radius down to 1. Before that the time left
        // counts: 20 gives 4 and 5 gives 3.
        f.frame->Global().gameController.middleItemSpawned = c.out ? 1 : 0;
        EXPECT_TRUE(move.MoveRandomNearStarSpawn(*f.frame, *f.hero, *f.brain, f.Entity()));
        EXPECT_NEAR(f.Target().Magnitude().AsDouble(), c.radius, 0.02) << c.timer;
        EXPECT_GT(f.Target().X.AsDouble(), 0.0) << "out from the own base, past the centre";
    }
}

TEST(MoveBasic, TwoAlliesCloseByHoldTheZoneFurtherOutWhenAttacking) {
    const QMoveAttackAssasin move;
    for (bool attack : {false, true}) {
        MoveFixture f;
        f.setLogic->attack = attack;
        f.brain->Fields.teamInCloseSight = 2;
        f.brain->Fields.enemiesInCloseSight = 1;  // no walk to the star spawn
        move.MoveInDefendsiveZone(*f.frame, *f.hero, *f.brain, f.Entity());
        // The distance is taken from the base: 4 to 5 when holding back, 8 to 9 when attacking,
        // with 0.01 of slack for rounding.
        const double d = f.DistanceTo({FP::FromInt(-10), FP::_0});
        EXPECT_GE(d, attack ? 7.99 : 3.99);
        EXPECT_LE(d, attack ? 9.01 : 5.01);
    }
}

TEST(MoveBasic, NoWayOutOfRangeFromInsideTheBaseZone) {
    const QMoveAttackAssasin move;
    MoveFixture f;
    f.brain->BotWorldState.IsInAllyBasezone = true;
    // The old target is kept to prove that a refusal leaves the walk as it was.
    const FPVector2 before = f.Target();
    EXPECT_FALSE(move.MoveOutEnemyRangeByEnemyLane(*f.frame, *f.hero, *f.brain, f.Entity(), *f.enemy));
    EXPECT_EQ(f.Target(), before);
}

TEST(AssassinAttackMove, WithoutFocusItEndsOrAttacksAtOnce) {
    const QMoveAttackAssasin move;
    for (bool enemyClose : {false, true}) {
        MoveFixture f;
        f.brain->Fields.enemyFocus = {};
        f.brain->Fields.enemiesInCloseSight = enemyClose ? 1 : 0;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_TRUE(entity.QGoapActionData.wasDone);
        EXPECT_FALSE(entity.QGoapActionData.wasInit);
        // Set-up returns true and sets wasDone in both cases, so Perform has to tell them apart.
        // It succeeds when nobody is near and the bot goes roaming; it fails when an enemy is
        // close, which breaks off the move for the attack.
        EXPECT_EQ(move.Perform(*f.frame, *f.hero, entity, *f.brain), !enemyClose);
        EXPECT_EQ(f.NamedGoal(), enemyClose ? QGoal::ATTACK_ENEMY : QGoal::ROAMING);
    }
}

TEST(AssassinAttackMove, KeepsTwoUnitsAheadOfACarryingAlly) {
    const QMoveAttackAssasin move;
    MoveFixture f;
    Hero& carrier = f.Mate({FP::FromInt(-2), FP::_2});
    carrier.HeroScore.isHoldingSuper = true;
    // Carrying is recorded on the hero and in the game controller, as a spawned flag and the
    // holder's reference, so all three are set to agree.
    f.frame->Global().gameController.wasSpawnedSuper = true;
    f.frame->Global().gameController.HeroHolding = RefCast<EntityRefHero>(carrier.EntityRef());
    ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    const FPVector2 expected = carrier.Transform2D.Position +
                               (f.enemy->Transform2D.Position - carrier.Transform2D.Position).Normalized() * FP::_2;
    EXPECT_NEAR(f.DistanceTo(expected), 0.0, 0.02);
}

TEST(TankAttackMove, AnEnemyInCloseSightForcesTheAttack) {
    const QMoveAttackTanker move;
    MoveFixture f;
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // The enemy appears after the set-up, so the interval check is what must notice it; its false
    // return breaks off the walk.
    f.brain->Fields.enemiesInCloseSight = 1;
    EXPECT_FALSE(move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
}

TEST(TankAttackMove, WithoutATeamFocusItHoldsTheZoneInsteadOfLeading) {
    // The focus is hidden from the sight, so the tank finds no far enemy and
    // would lead its team-focus ally; there is none.
    const QMoveAttackTanker move;
    MoveFixture f;
    f.enemy->HeroStats.IsInvisible = true;
    f.enemy->Fields.IsBot = true;
    f.enemy->Fields.botLevel = BotLevel::MASTER;
    f.Mate({FP::FromInt(-6), FP::_0});  // behind the tank, under attack
    f.brain->BotSensor.listInfoAllies[1].IsUnderAttk = true;
    f.brain->Fields.teamFocus = {};
    f.brain->Fields.teamInCloseSight = 2;
    ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    // The 8 to 9 band is the further one from the zone test above, which shows that the tank held
    // the zone.
    const double d = f.DistanceTo({FP::FromInt(-10), FP::_0});
    EXPECT_GE(d, 7.99);
    EXPECT_LE(d, 9.01);
}

TEST(MeleeCollectStarMove, WaitsUntilTheMiddleStarIsNear) {
    const QMoveAttackMeleeCollectStar move;
    // The two timers lie on either side of the limit: 8 is accepted and 9 is still too early.
    for (int timer : {9, 8}) {
        MoveFixture f;
        f.brain->Fields.IsMoveWeapon = true;
        f.brain->Fields.enemyFocus = {};
        f.frame->Global().gameController.currentTimeSpawnMidleItem = FP::FromInt(timer);
        EXPECT_EQ(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), timer == 8);
    }
}

TEST(KingAttackMove, KeepsItsDistanceFromTheKingThenAttacks) {
    const QMoveAttackToKing move;
    for (int range : {2, 5}) {
        MoveFixture f;
        f.brain->Fields.WPRange = FP::FromInt(range);
        f.enemy->HeroScore.isHoldingSuper = true;
        f.frame->Global().gameController.HeroHolding = f.EnemyRef();
        f.enemy->Transform2D.Position = {FP::FromInt(6), FP::_0};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_TRUE(move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        // The walking target lies at weapon range for range 2, but only 3 units from the king for
        // range 5.
        EXPECT_NEAR(f.DistanceTo(f.enemy->Transform2D.Position), range == 2 ? 2.0 : 3.0, 0.02);
        EXPECT_FALSE(entity.QGoapActionData.wasDone) << "10 units away";
        // The bot is put exactly at weapon range, at x = 6 - 2 = 4 or 6 - 5 = 1. With range 5 the
        // move thus ends 5 units away, before the walking target is reached.
        f.hero->Transform2D.Position = {FP::FromInt(6 - range), FP::_0};
        EXPECT_TRUE(move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_TRUE(entity.QGoapActionData.wasDone);
        EXPECT_EQ(f.brain->Fields.tempFocusEnemy, f.EnemyRef());
        EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
    }
}

TEST(MarksmanAttackMove, NothingInSightEndsAtOnceAndNoBushMeansTheLanePoint) {
    const QMoveAttackMarkman move;
    {
        MoveFixture f;
        f.brain->BotSensor.listInfoEnemies[0].player = {};
        QGoapActionEntity& entity = f.Entity();
        EXPECT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_TRUE(entity.QGoapActionData.wasDone);
    }
    MoveFixture f;
    f.brain->BotWorldState.EnemiesAliveInMap = 0;  // the fall-back walks to a bush
    ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    // The expected point comes from the helper and not from fixed numbers, so this test pins down
    // which fall-back is used and not where the lane point lies.
    const FPVector2 lane = QMoveAttackBasic::MoveNearCenter(*f.frame, QHeroLane::MID, {}, {FP::FromInt(-10), FP::_0});
    EXPECT_NEAR(f.DistanceTo(lane), 0.0, 0.02) << "not the no-bush value (100, 100)";
}

}  // namespace
}  // namespace Lockstep::test
