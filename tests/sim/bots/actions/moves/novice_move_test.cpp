/*
 * Tests the simple moves of weak or idle bots and the marksman's attack and defensive moves. The
 * tests set up the match, then either call one step of a move or let Run play it to its end and
 * compare the time in seconds. The focus, the close-sight counts and the attack flag are written
 * by hand, so a decision can be checked without the sensors having to produce it.
 */
#include "sim/bots/actions/moves/novice_moves.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// The cast keeps the fraction, so that a run shorter than a second doesn't turn into 0.
double Seconds(const ActionFixture& f, int ticks) { return static_cast<double>(ticks) / f.frame->SimulationRate(); }

TEST(NoviceMove, NeedsALivingFocusAndCostsMoreWhileItHidesInItsBase) {
    const QDefaultMoveNovice move;
    ActionFixture f;
    f.Begin(BotLevel::RECRUIT);
    EXPECT_TRUE(move.PreCheckProceduralPrecondition(QWorldState::NONE));
    QGoapActionEntity& entity = f.Entity();
    // The precondition adjusts the cost on the entity, so it has to start from the move's own
    // value when called directly like this.
    entity.QGoapActionData.cost = move.cost;
    EXPECT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(entity.QGoapActionData.cost, move.cost);
    // Hiding in the base doesn't rule the enemy out; it doubles the cost, which makes the plan
    // less attractive. The first call left the cost unchanged, so the factor of 2 comes from this
    // call.
    f.brain->BotSensor.listInfoEnemies[0].locationState = LocationState::IN_BASE_ZONE;
    EXPECT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(entity.QGoapActionData.cost, move.cost * 2);
    f.enemy->HeroStats.IsDie = true;
    EXPECT_FALSE(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
}

TEST(NoviceMove, WalksToItsAttackPointForASecondOrUntilAnEnemyIsClose) {
    const QDefaultMoveNovice move;
    for (bool enemyClose : {false, true}) {
        ActionFixture f;
        f.Begin(BotLevel::RECRUIT);
        f.enemy->Transform2D.Position = {FP::FromInt(12), FP::_0};
        QGoapActionEntity& entity = f.Entity();
        int ticks = 0;
        // The enemy stays at x = 12 in both cases. What shortens the move from 1 second to 0.2 is
        // this count, not the distance.
        if (enemyClose) f.brain->Fields.enemiesInCloseSight = 1;
        EXPECT_TRUE(f.Run(move, entity, 200, &ticks));
        EXPECT_EQ(f.hero->NavMeshAgent.Target, f.setLogic->backward);
        EXPECT_NEAR(Seconds(f, ticks), enemyClose ? 0.2 : 1.0, 0.05);
    }
}

TEST(NoviceMove, WithoutAFocusANoviceWalksNearTheCentreOnItsOwnSide) {
    const QDefaultMoveNovice move;
    ActionFixture f;
    f.Begin(BotLevel::RECRUIT);
    // The base gives the direction home, here straight along negative x from the centre.
    f.frame->Global().gameController.baseBluePosition = {FP::FromInt(-10), FP::_0};
    f.brain->Fields.enemyFocus = {};
    QGoapActionEntity& entity = f.Entity();
    // Perform is called without the start of the move, and the chosen point is read from the
    // entity.
    ASSERT_TRUE(move.Perform(*f.frame, *f.hero, entity, *f.brain));
    const FPVector2 to = entity.QGoapActionData.cachedPosition;
    const double distance = FPVector2::Distance(to, FPVector2{}).AsDouble();
    EXPECT_GE(distance, 1.99);
    EXPECT_LE(distance, 3.01);
    // The cosine of 30 degrees is about 0.87, so 0.8 leaves some slack. At a distance of 2, x must
    // be below -1.6.
    EXPECT_LT(to.X.AsDouble(), -0.8 * distance) << "within 30 degrees of the way home";
}

TEST(AfkMove, StandsBeforeTheMatchClockRuns) {
    const QDefaultMoveAFK move;
    ActionFixture f;
    auto data = std::make_unique<QuietMode>();
    data->PlayingTime = FP::FromInt(120);
    const QuietMode& mode = AddAsset(f.assets, std::move(data), "mode");
    f.Begin(BotLevel::AFK);
    f.frame->Global().gameController._gameData = RefOf<BaseGameData>(&mode);
    // Equal to the playing time of 120, so no match time has passed yet.
    f.frame->Global().gameController.currentTimeStartGame = FP::FromInt(120);
    // A recognisable target set in advance: if the move wrote any other, the comparison after the
    // run would show it.
    f.hero->NavMeshAgent.Target = {FP::FromInt(5), FP::FromInt(5)};
    QGoapActionEntity& entity = f.Entity();
    int ticks = 0;
    EXPECT_TRUE(f.Run(move, entity, 400, &ticks));
    EXPECT_EQ(f.hero->NavMeshAgent.Target, (FPVector2{FP::FromInt(5), FP::FromInt(5)}));
    // The wait lasts 2 to 3 seconds; the margins cover rounding and the last ticks.
    EXPECT_GE(Seconds(f, ticks), 1.99);
    EXPECT_LE(Seconds(f, ticks), 3.05);
}

TEST(MarksmanMove, OfTwoMarksmenSideBySideOnlyTheLaterStepsAway) {
    // The team-mate has index 2, so the bot is once before it and once after it. The order settles
    // who yields: index 1 keeps its attack point and index 3 moves off, which keeps the pair from
    // both stepping aside.
    for (int index : {1, 3}) {
        ActionFixture f;
        f.Begin(BotLevel::GOLD);
        const QDefaultMoveMarkAttack move;
        f.frame->Global().gameController.baseBluePosition = {FP::FromInt(-10), FP::_0};
        f.hero->Transform2D.Position = {FP::FromInt(-3), FP::_0};
        f.hero->Fields.index = index;
        f.brain->BotWorldState.ShouldAttk = true;
        f.brain->Fields.enemiesInCloseSight = 1;
        Hero* mate = NotNull(f.frame->CreateHero());
        f.Ready(*mate, TeamId::BLUE);
        mate->Fields.index = 2;
        // One unit from the bot, close enough for the two to be in each other's way.
        mate->Transform2D.Position = {FP::FromInt(-3), FP::_1};
        f.brain->BotSensor.listInfoAllies[1].player = RefCast<EntityRefHero>(mate->EntityRef());
        f.brain->Fields.teamFocus = RefCast<EntityRefHero>(mate->EntityRef());
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        // The backward point is the attack target, so any other target means the bot stepped away.
        const bool attacks = f.hero->NavMeshAgent.Target == f.setLogic->backward;
        EXPECT_EQ(attacks, index < 2) << "index " << index;

        // The flag switches between the two moves: with it cleared the attack move is refused and
        // the defensive one is accepted, as long as there is a team-mate in focus.
        f.brain->BotWorldState.ShouldAttk = false;
        EXPECT_FALSE(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
        const QDefaultMoveMarkDefendsive defensive;
        EXPECT_TRUE(defensive.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
        f.brain->Fields.teamFocus = {};
        EXPECT_FALSE(defensive.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain))
            << "no team-mate to keep behind";
    }
}

}  // namespace
}  // namespace Lockstep::test
