/*
 * Drives the bot planner through whole ticks of a fixture and checks which chain of actions it
 * stores, when it gives up, and how one goal follows another. The planner tests register scripted
 * actions with an effect, an optional precondition and an optional cost, list them by name under a
 * goal, then call Start before the first Tick. Results are read back from the agent's plan, the
 * brain's goal index and the counters of the fixture's logic. The closing test needs no tick and
 * maps bot levels to goal levels.
 */
#include <gtest/gtest.h>

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/planner/goal_lists.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

using W = QWorldState;

// Actions and goals are registered before this call; a single tick after Start is enough for the
// plan whose names it returns.
std::vector<std::string> PlanFor(BotFixture& bot) {
    bot.Start();
    bot.Tick();
    return bot.PlanNames();
}

TEST(Planner, PicksTheCheapestChainAndBreaksTiesByListOrder) {
    struct Case {
        FP directCost;
        std::vector<std::string> plan;
    };
    // The three-step chain costs 3; a direct kill wins when cheaper and, at
    // equal cost, because it entered the search first.
    for (const Case& c : {Case{FP::FromInt(4), {"goA", "shoot", "chase"}}, Case{FP::FromInt(3), {"direct"}},
                          Case{FP::_2, {"direct"}}}) {
        // A new fixture for each cost, so that no plan or goal index carries over from the case
        // before.
        BotFixture bot;
        bot.Action("goA", W::ENEMY_IN_RANGE);
        // Same effect and cost as goA. The expected plan names goA, which the goal lists first.
        bot.Action("goB", W::ENEMY_IN_RANGE);
        bot.Action("shoot", W::WEAPATTACK_ENEMY, W::ENEMY_IN_RANGE);
        bot.Action("chase", W::KILL_ENEMY, W::WEAPATTACK_ENEMY);
        bot.Action("direct", W::KILL_ENEMY, W::NONE, c.directCost);
        // The cheapest way to the kill at 0.1, but no listed action yields COLLECT_STAR, so its
        // precondition stays unmet and it must not be picked.
        bot.Action("orphan", W::KILL_ENEMY, W::COLLECT_STAR, FP::_0_10);
        bot.Goal(QGoal::ATTACK_ENEMY, W::KILL_ENEMY, {"goA", "goB", "shoot", "chase", "direct", "orphan"});
        EXPECT_EQ(PlanFor(bot), c.plan) << "direct cost " << c.directCost.RawValue;
    }
}

TEST(Planner, StoresThePlanBackToFrontWithTheChaseInSlotZero) {
    BotFixture bot;
    bot.Action("go", W::ENEMY_IN_RANGE);
    bot.Action("shoot", W::WEAPATTACK_ENEMY, W::ENEMY_IN_RANGE);
    const ScriptedAction& chase = bot.Action("chase", W::KILL_ENEMY, W::WEAPATTACK_ENEMY);
    bot.Goal(QGoal::ATTACK_ENEMY, W::KILL_ENEMY, {"chase", "shoot", "go"});
    bot.Start();
    bot.Tick();
    const QGoapAgent& agent = bot.brain->QGoapAgent;
    // Right after planning the index is one past the last filled slot: three steps give 3, and the
    // step that runs last sits in slot 0.
    ASSERT_EQ(agent.currentActionIndex, 3);
    const QGoapActionEntity* last = bot.frame->GetQGoapActionEntity(agent.currentActions[0]);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Fields.goapAction.Id, chase.Id());
    EXPECT_TRUE(agent.isHasPlan);
}

TEST(Planner, FailsWhenMoreThanFifteenCandidatesOrNoActionEntitiesAreLeft) {
    // The two sides of the limit: fifteen candidates still give a plan, while a sixteenth fails
    // the whole goal instead of being left out.
    for (int count : {15, 16}) {
        BotFixture bot;
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back("a" + std::to_string(i));
            // Each action reaches the goal alone, so the number of candidates is the one thing
            // that can make planning fail.
            bot.Action(names.back(), W::COLLECT_ITEM);
        }
        bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, names);
        bot.Start();
        bot.Tick();
        EXPECT_EQ(bot.brain->QGoapAgent.isHasPlan, count == 15) << count << " candidates";
        EXPECT_EQ(bot.logic->failedPlans, count == 15 ? 0 : 1);
    }

    BotFixture bot;
    bot.Action("take", W::COLLECT_ITEM);
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"take"});
    bot.Start();
    // Uses up the action entities until the frame hands back null. This comes after Start and
    // before the tick that plans, so the planner finds none left.
    while (bot.frame->CreateQGoapActionEntity()) {
    }
    bot.Tick();
    EXPECT_FALSE(bot.brain->QGoapAgent.isHasPlan);
    EXPECT_EQ(bot.logic->failedPlans, 1);
}

TEST(Planner, ARefusingCandidateTakesNoSlotAndItsEntityIsDestroyed) {
    BotFixture bot;
    // At the default cost of 1 this would beat the 2 of the other action if it accepted.
    bot.Action("refuses", W::COLLECT_ITEM).accepts = false;
    bot.Action("takes", W::COLLECT_ITEM, W::NONE, FP::_2);
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"refuses", "takes"});
    bot.Start();
    bot.Tick();
    EXPECT_EQ(bot.brain->QGoapAgent.currentAvaiable, 1);
    EXPECT_EQ(bot.PlanNames(), std::vector<std::string>{"takes"});
    int live = 0;
    // The one live entity belongs to the accepted action; an entity left over from the refusal
    // would make the count 2.
    for (auto it = bot.frame->GetAll<QGoapActionEntity>(false); it.Next();) ++live;
    EXPECT_EQ(live, 1);
}

TEST(Planner, RunsThePlanInOrderAndTakesTheGoalsInTurn) {
    BotFixture bot;
    std::vector<std::string> trace;
    // Two ticks to finish, which is why its name comes twice in a row in the expected trace.
    bot.Action("go", W::ENEMY_IN_RANGE).ticksToFinish = 2;
    bot.Action("shoot", W::WEAPATTACK_ENEMY, W::ENEMY_IN_RANGE);
    bot.Action("take", W::COLLECT_ITEM);
    // All actions write to one list, so the order can be followed across both goals.
    for (const ScriptedAction* action : bot.actions) action->trace = &trace;
    bot.Goal(QGoal::ATTACK_ENEMY, W::WEAPATTACK_ENEMY, {"go", "shoot"});
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"take"});
    bot.Start();
    std::vector<int> goalsPlanned;
    for (int tick = 0; tick < 40 && goalsPlanned.size() < 4; ++tick) {
        // A goal is noted on the tick where the flag turns from false to true, so a plan that
        // lasts several ticks is recorded once.
        const bool hadPlan = bot.brain->QGoapAgent.isHasPlan;
        bot.Tick();
        if (!hadPlan && bot.brain->QGoapAgent.isHasPlan) goalsPlanned.push_back(bot.brain->Fields.currentGoalIndex);
    }
    EXPECT_EQ(goalsPlanned, (std::vector<int>{0, 1, 0, 1}));
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 4),
              (std::vector<std::string>{"go", "go", "shoot", "take"}));
}

TEST(Planner, AForcedGoalIsPlannedNextAndAnUnknownOneChangesNothing) {
    BotFixture bot;
    bot.Action("think", W::THINKING_STATE);
    bot.Action("take", W::COLLECT_ITEM);
    bot.Goal(QGoal::THINKING, W::THINKING_STATE, {"think"});
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"take"});
    bot.Start();
    // A known index, so that the refused call below can be seen to leave it alone. DODGE is not
    // among the two goals registered.
    bot.brain->Fields.currentGoalIndex = 1;
    EXPECT_FALSE(SetNextGoal(*bot.frame, *bot.brain, QGoal::DODGE));
    EXPECT_EQ(bot.brain->Fields.currentGoalIndex, 1);
    EXPECT_FALSE(bot.brain->Fields.IsNeedToGoSpecifyGoal);

    ASSERT_TRUE(SetNextGoal(*bot.frame, *bot.brain, QGoal::THINKING));
    // The forced goal is number 0 and the index is put one before it, so the usual step to the
    // next goal lands on it.
    EXPECT_EQ(bot.brain->Fields.currentGoalIndex, -1);
    actionsFinished(*bot.frame, *bot.hero, *bot.brain);
    // Ending the actions while the forced goal waits does not ask the brain logic.
    EXPECT_EQ(bot.logic->finished, 0);
    bot.Tick();
    EXPECT_EQ(bot.PlanNames(), std::vector<std::string>{"think"});
    // The flag is cleared once the goal is planned, so forcing lasts for one plan.
    EXPECT_FALSE(bot.brain->Fields.IsNeedToGoSpecifyGoal);
}

TEST(Planner, NoviceBotsAskTheirBrainLogicAfterAPlan) {
    BotFixture bot;
    bot.Action("take", W::COLLECT_ITEM);
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"take"});
    bot.Start(BotLevel::RECRUIT);
    for (int tick = 0; tick < 3; ++tick) bot.Tick();
    EXPECT_EQ(bot.logic->finished, 1);
}

TEST(GoalLists, LevelClassesFollowTheMode) {
    BotFixture bot;
    bot.Start();
    struct Case {
        BotLevel level, levelClass;
    };
    // Neighbouring levels share a goal list: BRONZE and GOLD both use that of SILVER, while the
    // two lowest levels keep their own.
    for (auto [level, levelClass] : {Case{BotLevel::TUTORIAL, BotLevel::TUTORIAL},
                                     {BotLevel::RECRUIT, BotLevel::RECRUIT},
                                     {BotLevel::BRONZE, BotLevel::SILVER},
                                     {BotLevel::GOLD, BotLevel::SILVER},
                                     {BotLevel::DIAMOND, BotLevel::PLATINUM}}) {
        EXPECT_EQ(ClampBotLevelToGoalLevel(*bot.frame, level), levelClass) << static_cast<int>(level);
    }
}

}  // namespace
}  // namespace Lockstep::test
