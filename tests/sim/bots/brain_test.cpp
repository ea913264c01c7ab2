/*
 * Checks the running brain, the switch between goal lists, the agent's stop and restart, the
 * validation of bot data and the timing of gold actions. BotFixture's Tick drives BrainUpdate,
 * which plans on one tick and performs from the next, while RecordingLogic and TimedAction count
 * what the brain asks of them. The switch and game-over tests call their functions directly. The
 * validation tests need no frame: they fill a DataBot and a plan configuration, then change one
 * thing at a time and validate again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/bots/planner/goal_lists.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

using W = QWorldState;

TEST(Brain, StaysIdleWithoutBrainLogicGoalListOrInit) {
    for (const char* missing : {"logic", "goals", "init"}) {
        BotFixture bot;
        bot.Action("take", W::COLLECT_ITEM);
        bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"take"});
        bot.Start();
        // Start fills in all three parts, so the one under test is taken away after it.
        if (std::string(missing) == "logic") bot.brain->Fields.botBrainLogic = {};
        if (std::string(missing) == "goals") bot.brain->Fields.currentGoalList = {};
        if (std::string(missing) == "init") bot.brain->Fields.wasInit = false;
        // A copy from before the ticks, to show that the planning timer stands still as well.
        // Looking for a plan alone would not tell an idle brain from one that tried and failed.
        const QHeroBrainFields before = bot.brain->Fields;
        for (int tick = 0; tick < 3; ++tick) bot.Tick();
        EXPECT_FALSE(bot.brain->QGoapAgent.isHasPlan) << missing;
        EXPECT_EQ(bot.brain->Fields.currentTimeToFindPlan, before.currentTimeToFindPlan) << missing;
        EXPECT_EQ(bot.logic->heroUpdates, 0) << missing;
    }
}

TEST(Brain, RunsHeroLogicOnItsTimerAndPlansEveryTick) {
    BotFixture bot;
    bot.Action("take", W::COLLECT_ITEM);
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"take"});
    bot.Start();
    const int ticksPerSecond = bot.frame->SimulationRate();
    for (int tick = 0; tick < 2 * ticksPerSecond; ++tick) bot.Tick();
    // The recording logic refills the hero timer on each update. That is why two seconds of ticks
    // give two updates and not one per tick.
    EXPECT_EQ(bot.logic->heroUpdates, 2);
}

TEST(Brain, ChangingPlanWithoutAPlanConfigurationIsRefused) {
    BotFixture bot;
    bot.Start();
    // No plan configuration was set in the game controller. The switch has to report this by its
    // result and the log, and leave the current goal list as it was.
    EXPECT_FALSE(ChangeCurrentPlan(*bot.frame, *bot.hero, *bot.brain, QPlanType::SUPER_STAR));
    // The logged text is compared in full, so rewording the message breaks this test.
    EXPECT_NE(std::find(bot.log.errors.begin(), bot.log.errors.end(), "Is null planner"), bot.log.errors.end());
    EXPECT_EQ(bot.brain->Fields.currentGoalList.Id, bot.goals->Id());
}

// The phase switches take the list of their phase for the bot's role and class.
TEST(Brain, PhaseSwitchesTakeTheirPhasesGoalList) {
    BotFixture bot;
    auto config = std::make_unique<QPlanConfig>();
    // The reference is taken before the pointer is moved into the assets. The object itself stays
    // where it is, so the test can go on filling it through plans.
    QPlanConfig& plans = *config;
    AddAsset(bot.assets, std::move(config), "plans");
    AddAsset(bot.assets, std::make_unique<QAIHeroGoalLists>(), "late-goals");
    bot.Start();
    bot.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::TANKER);
    bot.frame->Global().gameController._planner = RefOf<QPlanConfig>(&plans);
    // The plans are entered under the clamped level and not the bot's own, as the two may differ
    // and the lists would then not be found.
    const BotLevel level = ClampBotLevelToGoalLevel(*bot.frame, bot.hero->Fields.botLevel);
    // Each level holds its phases, and each phase pairs goal lists with roles. Here the middle
    // game uses the fixture's list and the late phase the new one, both for the tank alone.
    plans.AllPlansInGame.push_back({level,
                                    {{QPlanType::MIDDLE_GAME, {{{"goals"}, HeroRole::TANKER}}},
                                     {QPlanType::SUPER_STAR, {{{"late-goals"}, HeroRole::TANKER}}}},
                                    {}});
    const auto* late = bot.assets.FindByGuid<QAIHeroGoalLists>("late-goals");

    // Any value other than -1 will do: Start already left -1 there, so without this the reset
    // could not be seen.
    bot.brain->Fields.currentGoalIndex = 3;
    EXPECT_TRUE(OnChangeLatePlan(*bot.frame, *bot.hero, *bot.brain));
    EXPECT_EQ(bot.brain->Fields.currentGoalList.Id, late->Id());
    EXPECT_EQ(bot.brain->Fields.currentGoalIndex, -1);
    EXPECT_TRUE(OnChangeMidPlan(*bot.frame, *bot.hero, *bot.brain));
    EXPECT_EQ(bot.brain->Fields.currentGoalList.Id, bot.goals->Id());
    bot.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::MARKSMAN);
    EXPECT_FALSE(OnChangeMidPlan(*bot.frame, *bot.hero, *bot.brain)) << "no list for the role";
}

TEST(Brain, OnGameOverStopsAndSpawnRestartsTheAgent) {
    BotFixture bot;
    bot.Start();
    // A moving hero, so that the stop at game over can be seen.
    bot.hero->DynamicBody.Velocity = FPVector2{FP::_1, FP::_1};
    OnGameOver(*bot.frame, *bot.hero, *bot.brain);
    EXPECT_FALSE(bot.brain->Fields.wasInit);
    EXPECT_FALSE(bot.brain->QGoapAgent.isRunning);
    EXPECT_EQ(bot.hero->DynamicBody.Velocity, FPVector2{});
    // Raised by hand to show that a spawn clears it.
    bot.brain->Fields.IsAttackInRangeOnly = true;
    OnPlayerSpawn(*bot.frame, *bot.hero, *bot.brain);
    EXPECT_TRUE(bot.brain->QGoapAgent.isRunning);
    EXPECT_FALSE(bot.brain->Fields.IsAttackInRangeOnly);
}

TEST(BotData, RefusesRolesWithoutBrainLogicAndPlansWithoutGoals) {
    BotFixture bot;
    auto config = std::make_unique<QPlanConfig>();
    QPlanConfig& plans = *config;
    AddAsset(bot.assets, std::move(config), "plans");
    // One goal makes the list count as filled, even though it names no actions; "empty-goals" has
    // no goal at all.
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {});
    AddAsset(bot.assets, std::make_unique<QAIHeroGoalLists>(), "empty-goals");

    DataBot data;
    data.PlanConfig.Guid = "plans";
    data.BotHeroConfig.push_back({HeroRole::TANKER, {"logic"}, {}});
    plans.AllPlansInGame.push_back({BotLevel::GOLD,
                                    {{QPlanType::MIDDLE_GAME, {{{"goals"}, HeroRole::TANKER}}},
                                     {QPlanType::SUPER_STAR, {{{"goals"}, HeroRole::TANKER}}}},
                                    {}});
    constexpr InGameMode king = InGameMode::KING;
    EXPECT_NO_THROW(ValidateBotData(data, bot.assets, king));

    // Each variant is a copy of the valid data with one fault added. The plan configuration is
    // found by its id and therefore shared, so changes to plans further down affect data itself.
    DataBot noLogic = data;
    noLogic.BotHeroConfig.push_back({HeroRole::MARKSMAN, {"missing-logic"}, {}});
    EXPECT_THROW(ValidateBotData(noLogic, bot.assets, king), std::invalid_argument);

    DataBot noPlans = data;
    noPlans.PlanConfig.Guid = "nowhere";
    EXPECT_THROW(ValidateBotData(noPlans, bot.assets, king), std::invalid_argument);

    plans.AllPlansInGame[0].PlanLists[1].goal.clear();
    EXPECT_THROW(ValidateBotData(data, bot.assets, king), std::invalid_argument) << "no late-game list for the tank";

    // Puts the late-game list back first, so that the empty list added next is the only reason
    // left to refuse. It is refused although no hero in the data has the role it is listed for.
    plans.AllPlansInGame[0].PlanLists[1].goal.push_back({{"goals"}, HeroRole::TANKER});
    plans.AllPlansInGame[0].PlanLists[0].goal.push_back({{"empty-goals"}, HeroRole::ASSASIN});
    EXPECT_THROW(ValidateBotData(data, bot.assets, king), std::invalid_argument);
}

TEST(BotData, TeamStarNeedsItsNamedLogicsAndEveryLevelClass) {
    BotFixture bot;
    auto config = std::make_unique<QPlanConfig>();
    QPlanConfig& plans = *config;
    AddAsset(bot.assets, std::move(config), "plans");
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {});
    DataBot data;
    data.PlanConfig.Guid = "plans";
    data.BotHeroConfig.push_back({HeroRole::MARKSMAN, {"logic"}, {}});
    // GOLD is left out on purpose of the level classes: team star passes without it below, while
    // survival is refused.
    for (BotLevel level :
         {BotLevel::TUTORIAL, BotLevel::AFK, BotLevel::RECRUIT, BotLevel::SILVER, BotLevel::PLATINUM}) {
        plans.AllPlansInGame.push_back({level,
                                        {{QPlanType::MIDDLE_GAME, {{{"goals"}, HeroRole::MARKSMAN}}},
                                         {QPlanType::SUPER_STAR, {{{"goals"}, HeroRole::MARKSMAN}}}},
                                        {}});
    }
    constexpr InGameMode teamStar = InGameMode::TEAM_COLLECT_STAR;
    EXPECT_THROW(ValidateBotData(data, bot.assets, teamStar), std::invalid_argument) << "no named brain logics";
    // Three of the four named logics are added first. The check must still fail until the gold one
    // follows, which shows that one missing name is enough.
    for (const char* name :
         {DataAssetConstant::BotLogicTutorial, DataAssetConstant::BotLogicBasic, DataAssetConstant::BotLogicPrivate}) {
        AddAsset(bot.assets, std::make_unique<RecordingLogic>(), name, name);
    }
    EXPECT_THROW(ValidateBotData(data, bot.assets, teamStar), std::invalid_argument) << "the gold logic is missing";
    AddAsset(bot.assets, std::make_unique<RecordingLogic>(), DataAssetConstant::BotLogicGold,
             DataAssetConstant::BotLogicGold);
    EXPECT_NO_THROW(ValidateBotData(data, bot.assets, teamStar));
    EXPECT_THROW(ValidateBotData(data, bot.assets, InGameMode::SOLO_SURVIVAL), std::invalid_argument)
        << "survival plans from the gold class";

    // Index 3 follows the order of the loop above: tutorial, AFK, recruit, silver. The named
    // logics are all present by now, so the missing class alone causes the refusal.
    plans.AllPlansInGame.erase(plans.AllPlansInGame.begin() + 3);  // the silver class
    EXPECT_THROW(ValidateBotData(data, bot.assets, teamStar), std::invalid_argument);
}

// A gold action whose checks the test sets.
class TimedAction : public QGoapActionGold {
public:
    // The effect matches the world state that the goals below require, which lets the planner
    // choose this action.
    TimedAction() { AddEffect(QWorldState::COLLECT_ITEM, true); }
    // Zero makes the action due to end on the first tick it runs.
    FP duration{};
    bool intervalPasses = true;
    bool endPasses = true;
    mutable int intervalChecks = 0;
    mutable int endChecks = 0;

    bool PreCheckProceduralPrecondition(QWorldState) const override { return true; }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // Marks the action as started and loads its running time from duration, so the test controls
    // when the end check is due.
    bool InitPerform(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain&) const override {
        action.QGoapActionData.wasInit = true;
        action.QGoapActionData.currentTime = duration;
        return true;
    }
    bool CheckIntervalAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override {
        ++intervalChecks;
        return intervalPasses;
    }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override {
        ++endChecks;
        return endPasses;
    }
};

TEST(GoldAction, ChecksOnItsFirstTickAndAFailedCheckAborts) {
    struct Case {
        bool intervalPasses, endPasses, done;
    };
    // Passing both checks finishes the action. A failed end check leaves it undone, and a failed
    // interval check stops it before the end check is even asked, hence the zero expected for the
    // third case.
    for (auto [intervalPasses, endPasses, done] :
         {Case{true, true, true}, {true, false, false}, {false, true, false}}) {
        BotFixture bot;
        auto owned = std::make_unique<TimedAction>();
        TimedAction& action = *owned;
        action.intervalPasses = intervalPasses;
        action.endPasses = endPasses;
        AddAsset(bot.assets, std::move(owned), "action-timed");
        bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"timed"});
        bot.Start();
        bot.Tick();  // plans
        bot.Tick();  // runs
        EXPECT_EQ(action.intervalChecks, 1);
        EXPECT_EQ(action.endChecks, intervalPasses ? 1 : 0);
        const QGoapActionEntity* entity = bot.frame->GetQGoapActionEntity(bot.brain->QGoapAgent.currentActions[0]);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->QGoapActionData.wasDone, done);
        // On the tick that finishes the action the plan is still there, so a lost plan at this
        // point can only mean an abort.
        EXPECT_EQ(bot.brain->QGoapAgent.isHasPlan, done) << "a failed check aborts the plan";
    }
}

TEST(GoldAction, RunsForItsTimeAndRechecksOnTheLogicsInterval) {
    BotFixture bot;
    // Must differ from the action's one second, so that rechecks and the end can be told apart.
    bot.logic->timeToRecheck = FP::_0_25;
    auto owned = std::make_unique<TimedAction>();
    TimedAction& action = *owned;
    action.duration = FP::_1;
    AddAsset(bot.assets, std::move(owned), "action-timed");
    bot.Goal(QGoal::TAKE_ITEM, W::COLLECT_ITEM, {"timed"});
    bot.Start();
    const int ticksPerSecond = bot.frame->SimulationRate();
    // One tick plans; the action then runs a second of ticks, rechecking every quarter.
    for (int tick = 0; tick <= ticksPerSecond; ++tick) bot.Tick();
    EXPECT_EQ(action.endChecks, 0);
    // The first check comes on the first running tick, the others after 0.25, 0.5 and 0.75
    // seconds. At a full second the end check is due, one tick after this loop stops.
    EXPECT_EQ(action.intervalChecks, 4);
    bot.Tick();
    EXPECT_EQ(action.endChecks, 1);
}

}  // namespace
}  // namespace Lockstep::test
