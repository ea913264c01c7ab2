/*
 * Runs a bot through the default move, checking that it ends after about a second, that its target
 * changes on the way and that the roam action then gets planned. The second case queries a bare
 * action object, with no bot behind it.
 */
#include <gtest/gtest.h>

#include "sim/bots/actions/default_moves.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

TEST(DefaultMove, StepsAboutForASecondAndLosesToAnyCheaperPlan) {
    BotFixture bot;
    bot.logic->timeToRecheck = FP::_0_25;
    AddAsset(bot.assets, std::make_unique<QDefaultMoveWhenDontHaveAction>(), "action-idle");
    bot.Action("roam", QWorldState::NONE, QWorldState::NONE, FP::_2);
    // The first goal offers only idle, so its plan has to be the default move; the second offers
    // both actions, so the plan found at the end shows which one wins.
    bot.Goal(QGoal::ROAMING, QWorldState::NONE, {"idle"});
    bot.Goal(QGoal::ROAMING, QWorldState::NONE, {"idle", "roam"});
    bot.Start();
    bot.hero->Transform2D.Position = {FP::FromInt(4), FP::FromInt(-2)};
    bot.Tick();  // plans the first goal: the move alone
    ASSERT_TRUE(bot.brain->QGoapAgent.isHasPlan);
    std::vector<FPVector2> targets;
    const int ticksPerSecond = bot.frame->SimulationRate();
    // Runs at most ticksPerSecond + 2 ticks, so a move that never ends fails the next check
    // instead of hanging the test.
    for (int tick = 0; tick <= ticksPerSecond + 1 && bot.brain->QGoapAgent.isHasPlan; ++tick) {
        bot.Tick();
        const FPVector2 target = bot.hero->NavMeshAgent.Target;
        // Only consecutive repeats are dropped, so a return to an earlier target counts as a new
        // step.
        if (targets.empty() || !(targets.back() == target)) targets.push_back(target);
    }
    EXPECT_FALSE(bot.brain->QGoapAgent.isHasPlan) << "done after a second";
    EXPECT_GE(targets.size(), 3u) << "a new step at every recheck";
    for (const FPVector2& target : targets) {
        const FP distance = FPVector2::Distance(target, bot.hero->Transform2D.Position);
        EXPECT_NEAR(static_cast<double>(distance.RawValue) / FP::RawOne, 0.5, 0.01);
    }
    for (int tick = 0; tick < 10 && !bot.brain->QGoapAgent.isHasPlan; ++tick) bot.Tick();
    EXPECT_EQ(bot.PlanNames(), std::vector<std::string>{"roam"});
}

TEST(DefaultMove, ServesOnlyTheEmptyGoal) {
    const QDefaultMoveWhenDontHaveAction move;
    EXPECT_TRUE(move.PreCheckProceduralPrecondition(QWorldState::NONE));
    EXPECT_FALSE(move.PreCheckProceduralPrecondition(QWorldState::KILL_ENEMY));
    EXPECT_EQ(move.effects, (std::vector<WorldStateDict>{{QWorldState::NONE, true}}));
    EXPECT_TRUE(move.preconditions.empty());
}

}  // namespace
}  // namespace Lockstep::test
