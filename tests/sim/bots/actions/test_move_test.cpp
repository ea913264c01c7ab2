/*
 * Checks how long the hold lasts and where the forward move sends the bot. HoldSeconds calls
 * QTestMove's Perform in a loop on an action entity of its own, with no planner or brain update
 * involved, and turns the number of calls into seconds. The forward move runs through
 * ActionFixture and is judged by the navigation target it leaves.
 */
#include "sim/bots/actions/test_moves.h"

#include <gtest/gtest.h>

#include "tests/sim/bots/actions/action_fixture.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

// Seconds of ticks until the hold ends done (it never fails).
double HoldSeconds(BotFixture& bot) {
    const QTestMove hold;
    // A new entity for each call, so a second measurement on the same bot does not start with the
    // first one's done flag.
    QGoapActionEntity& entity = *NotNull(bot.frame->CreateQGoapActionEntity());
    int ticks = 0;
    // The cap keeps a hold that never finishes from hanging the test.
    while (!entity.QGoapActionData.wasDone && ticks < 1000) {
        EXPECT_TRUE(hold.Perform(*bot.frame, *bot.hero, entity, *bot.brain));
        ++ticks;
    }
    // The first Perform counts as time zero: at 60 ticks a second, 13 calls would give 12 / 60 =
    // 0.2 seconds.
    return static_cast<double>(ticks - 1) / bot.frame->SimulationRate();
}

TEST(TestMove, EndsAtTheFirstRecheckWhenTheBotCouldFight) {
    BotFixture bot;
    bot.Start();
    EXPECT_NEAR(HoldSeconds(bot), 0.2, 0.05) << "a ready weapon";

    // Reloading takes away the first reason to fight, so the enemy in far sight alone has to end
    // this hold.
    bot.hero->Weapon.IsReloading = true;
    bot.brain->Fields.enemiesInFarSight = 1;
    EXPECT_NEAR(HoldSeconds(bot), 0.2, 0.05) << "an enemy in sight";
}

TEST(TestMove, HoldsAFullSecondWithNothingToFight) {
    BotFixture bot;
    bot.Start();
    bot.hero->Weapon.IsReloading = true;
    const FPVector2 before = bot.hero->NavMeshAgent.Target;
    EXPECT_NEAR(HoldSeconds(bot), 1.0, 0.05);
    EXPECT_EQ(bot.hero->NavMeshAgent.Target, before) << "the hold never moves the bot";
    const QTestMove hold;
    EXPECT_TRUE(hold.PreCheckProceduralPrecondition(QWorldState::NONE));
    EXPECT_FALSE(hold.PreCheckProceduralPrecondition(QWorldState::KILL_ENEMY));
}

TEST(TestMove, ForwardGoesBehindTheTeamMateOnlyWithBothFoci) {
    const QTestMoveForward forward;
    for (bool withAlly : {true, false}) {
        ActionFixture f;
        f.Begin();
        Hero* ally = NotNull(f.frame->CreateHero());
        f.Ready(*ally, TeamId::BLUE);
        ally->Transform2D.Position = {FP::_0, FP::FromInt(8)};
        f.frame->Global().gameController.baseBluePosition = {FP::FromInt(-10), FP::_0};
        f.frame->Global().gameController.baseRedPosition = {FP::FromInt(10), FP::_0};
        // The ally stands on the field in both runs; the focus on it is all that differs.
        if (withAlly) f.brain->Fields.teamFocus = RefCast<EntityRefHero>(ally->EntityRef());
        const FPVector2 before = f.hero->NavMeshAgent.Target;
        QGoapActionEntity& entity = f.Entity();
        // The move succeeds without a team-mate too, so the target, not this result, shows whether
        // it chose a destination.
        EXPECT_TRUE(f.Run(forward, entity, 100));
        if (!withAlly) {
            EXPECT_EQ(f.hero->NavMeshAgent.Target, before) << "no team-mate: no destination";
            continue;
        }
        // Two units from the team-mate, off the line to the own base.
        const FPVector2 target = f.hero->NavMeshAgent.Target;
        EXPECT_NEAR(FPVector2::Distance(target, ally->Transform2D.Position).AsDouble(), 2.0, 0.05);
    }
}

}  // namespace
}  // namespace Lockstep::test
