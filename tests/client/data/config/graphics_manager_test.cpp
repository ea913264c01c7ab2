/*
 * Checks how GraphicsManager picks a quality level, keeps it in the user status and hands it to
 * the engine, and how EffectGraphicSetting switches scene objects for a level. The fixture plays
 * the engine: reads come from its memory and engineLevel fields, writes land in applied and
 * frameRate. Opening a second UserStatusDataManager on the same folder stands for the next run of
 * the game. Start comes before each use of a status, and ParseSettingGraphic before the level is
 * read.
 */
#include "client/data/config/graphics/graphics_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "client/data/save/user_status.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// A user status file of its own and an engine that records what it is told.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders. Clearing the folder first removes what an interrupted run with the same
        // id left behind.
        folder = fs::temp_directory_path() / ("fracas-graphics-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    GraphicsManager::Engine Recording() {
        // The lambdas capture the fixture, so the returned engine must not outlive it. Setting a
        // level also updates engineLevel, so a later read reports what was applied last.
        return {.systemMemoryMB = [this] { return memory; },
                .qualityLevel = [this] { return engineLevel; },
                .setQualityLevel = [this](int level, bool) { applied.push_back(engineLevel = level); },
                .setTargetFrameRate = [this](int fps) { frameRate = fps; }};
    }
    fs::path folder;
    int memory = 4096, engineLevel = 1, frameRate = 0;
    std::vector<int> applied;
};

TEST_F(GraphicsTest, TheFirstRunChoosesByMemoryAndStoresIt) {
    struct Case {
        int megabytes;
        GraphicsType level;
    };
    // The sizes sit on both sides of the two borders: 3072 is HIGH and 3071 MEDIUM, 2049 is MEDIUM
    // and 2048 LOW.
    for (auto [megabytes, level] : {Case{3072, GraphicsType::HIGH}, Case{3071, GraphicsType::MEDIUM},
                                    Case{2049, GraphicsType::MEDIUM}, Case{2048, GraphicsType::LOW}})
        EXPECT_EQ(GraphicsManager::LevelForMemory(megabytes), level) << megabytes << " MB";

    // 2500 lies between the two borders, so the first run has to pick level 1. The inner scope
    // destroys the first status and manager before the second run opens the same folder.
    memory = 2500;
    {
        UserStatusDataManager status(folder);
        status.Start();
        GraphicsManager graphics(status, Recording());
        graphics.ParseSettingGraphic();
        EXPECT_EQ(graphics.CurrentQualityLevel(), 1);
        EXPECT_EQ(status.GetMemory(), 1);
        EXPECT_EQ(frameRate, 60);
    }
    // Later runs keep the stored level whatever the memory says, and leave an engine already there alone.
    memory = 8000;
    // By memory alone, 8000 MB would give HIGH, so a result of 1 can only come from the stored
    // value. Clearing the record leaves only the second run's calls in it.
    applied.clear();
    UserStatusDataManager again(folder);
    again.Start();
    GraphicsManager graphics(again, Recording());
    // Reset so that the 60 expected below proves the second parse sets the frame rate even when
    // the quality level needs no change.
    frameRate = 0;
    graphics.ParseSettingGraphic();
    EXPECT_EQ(graphics.CurrentQualityLevel(), 1);
    EXPECT_TRUE(applied.empty()) << "the engine is at that level already";
    EXPECT_EQ(frameRate, 60);
    graphics.SetQualityLevel(2);
    EXPECT_EQ(applied, std::vector<int>{2});
    EXPECT_EQ(again.GetMemory(), 2);
    EXPECT_EQ(graphics.MatchLevel(false), GraphicsType::HIGH);
    EXPECT_EQ(graphics.MatchLevel(true), GraphicsType::MEDIUM) << "the tutorial plays at medium";
}

TEST_F(GraphicsTest, AStoredLevelThatIsNoLevelIsChosenAgainAndNoneIsTaken) {
    {
        UserStatusDataManager damaged(folder);
        damaged.Start();
        // Written straight to the status, because SetQualityLevel would throw for a level above 2.
        damaged.SetMemory(7);
    }
    memory = 2100;
    UserStatusDataManager status(folder);
    status.Start();
    GraphicsManager graphics(status, Recording());
    graphics.ParseSettingGraphic();
    EXPECT_EQ(graphics.CurrentQualityLevel(), 1) << "chosen by memory, as on a first run";
    EXPECT_EQ(status.GetMemory(), 1);
    EXPECT_EQ(graphics.MatchLevel(false), GraphicsType::MEDIUM);

    applied.clear();
    // The range check has to come before any effect: after the throw neither the engine nor the
    // stored value may have changed.
    EXPECT_THROW(graphics.SetQualityLevel(3), std::out_of_range);
    EXPECT_THROW(graphics.SetQualityLevel(-1), std::out_of_range);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(status.GetMemory(), 1) << "nothing stored";
}

TEST(EffectGraphicSetting, ShowsTheLevelsPartsAndTheLastEntryWins) {
    Engine::Scene scene;
    Engine::Object& sparks = scene.Create("sparks");
    Engine::Object& glow = scene.Create("glow");
    Engine::Object& smoke = scene.Create("smoke");
    // The glow is listed under both levels. For HIGH the first entry switches it on and the medium
    // entry then switches it off, so the order of the entries decides the result.
    const EffectGraphicSetting setting{{{GraphicsType::HIGH, {&sparks, &glow}}, {GraphicsType::MEDIUM, {&glow}}}};
    setting.SetUp(GraphicsType::HIGH);
    EXPECT_TRUE(sparks.ActiveSelf());
    EXPECT_FALSE(glow.ActiveSelf()) << "its last entry is medium's";
    EXPECT_TRUE(smoke.ActiveSelf()) << "a part that is not listed stays as it was";
    // Runs on the objects as the HIGH call left them, so the sparks must be switched off actively
    // and not merely left alone.
    setting.SetUp(GraphicsType::MEDIUM);
    EXPECT_FALSE(sparks.ActiveSelf());
    EXPECT_TRUE(glow.ActiveSelf());
}

}  // namespace
}  // namespace Game
