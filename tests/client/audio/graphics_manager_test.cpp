/*
 * Checks how a graphics level is chosen, kept and put to use. GraphicsManager picks a level from
 * the system's memory on a first run, stores it in the user status and passes it to an engine made
 * of plain functions, which here write to the fixture's fields. Later runs read the stored level
 * back, so the status has to be started before the settings are parsed. The other tests follow the
 * level onwards: to the settings tabs, to the parts of an effect and to the heroes of a running
 * match.
 */
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "client/audio/graphics_manager.h"
#include "client/audio/graphics_toggle_manager.h"
#include "client/data/save/user_status.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// A user status file of its own and an engine that records what it is told.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        folder = fs::temp_directory_path() / ("fracas-graphics-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same name may have left; a folder that does not
        // exist is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The functions read and write the fixture's fields when called, so a test can change the
    // memory after the manager is made. Setting a level also changes what the engine reports as
    // its level, as well as recording the call.
    GraphicsManager::Engine Recording() {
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
    // Both limits from both sides: high starts at 3072 MB, low ends at 2048 MB, and medium is what
    // lies between.
    for (auto [megabytes, level] : {Case{3072, GraphicsType::HIGH}, Case{3071, GraphicsType::MEDIUM},
                                    Case{2049, GraphicsType::MEDIUM}, Case{2048, GraphicsType::LOW}})
        EXPECT_EQ(GraphicsManager::LevelForMemory(megabytes), level) << megabytes << " MB";

    memory = 2500;
    {
        // The block ends the first status and its manager, so the second status can know the level
        // only from the folder.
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
    // Only the record is emptied; the engine stays at level 1, which is why the next parse has
    // nothing to apply. By memory alone 8000 MB would give high, so a level of 1 shows that the
    // stored one won.
    applied.clear();
    UserStatusDataManager again(folder);
    again.Start();
    GraphicsManager graphics(again, Recording());
    // Reset so that the 60 below proves the frame rate is set on each parse, even when the level
    // is not.
    frameRate = 0;
    graphics.ParseSettingGraphic();
    EXPECT_EQ(graphics.CurrentQualityLevel(), 1);
    EXPECT_TRUE(applied.empty()) << "the engine is at that level already";
    EXPECT_EQ(frameRate, 60);
    graphics.SetQualityLevel(2);
    EXPECT_EQ(applied, std::vector<int>{2});
    EXPECT_EQ(again.GetMemory(), 2);
    EXPECT_EQ(graphics.MatchLevel(false), GraphicsType::HIGH);
    // The tutorial overrides the level for the match even though high is stored.
    EXPECT_EQ(graphics.MatchLevel(true), GraphicsType::MEDIUM) << "the tutorial plays at medium";
}

TEST_F(GraphicsTest, AStoredLevelThatIsNoLevelIsChosenAgainAndNoneIsTaken) {
    {
        UserStatusDataManager damaged(folder);
        damaged.Start();
        // The levels run from 0 to 2. The status stores the 7 as given; it is the manager that
        // turns it down when parsing.
        damaged.SetMemory(7);
    }
    // Between the two limits, so the choice by memory is medium, level 1.
    memory = 2100;
    UserStatusDataManager status(folder);
    status.Start();
    GraphicsManager graphics(status, Recording());
    graphics.ParseSettingGraphic();
    EXPECT_EQ(graphics.CurrentQualityLevel(), 1) << "chosen by memory, as on a first run";
    EXPECT_EQ(status.GetMemory(), 1);
    EXPECT_EQ(graphics.MatchLevel(false), GraphicsType::MEDIUM);

    applied.clear();
    // The nearest values outside the range on each side. The check comes before any effect:
    // neither the engine nor the status sees the refused level.
    EXPECT_THROW(graphics.SetQualityLevel(3), std::out_of_range);
    EXPECT_THROW(graphics.SetQualityLevel(-1), std::out_of_range);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(status.GetMemory(), 1) << "nothing stored";
}

// The settings screen's tabs: the current level's starts on without counting as a choice; a tab switched on
// hands its level over.
TEST(GraphicsToggleManager, StartsOnTheCurrentLevelAndHandsOverTheChosenOne) {
    Engine::Scene scene;
    Engine::Object& tabs = scene.Create("tabs");
    std::vector<Engine::UiToggle*> toggles;
    for (const char* name : {"low", "medium", "high"})
        toggles.push_back(&scene.Create(name, &tabs).Add<Engine::UiToggle>());
    Engine::UiToggleGroup& group = tabs.Add<Engine::UiToggleGroup>();
    for (Engine::UiToggle* toggle : toggles) toggle->SetGroup(&group);
    GraphicsToggleManager& manager = tabs.Add<GraphicsToggleManager>();
    // A tab's place in this list is the level it hands over, so the order low, medium, high
    // matters.
    for (Engine::UiToggle* toggle : toggles) manager.toggleGraphics.emplace_back(toggle);

    std::vector<int> chosen;
    manager.Initiate([&](int level) { chosen.push_back(level); }, 2);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(chosen.empty()) << "opening the screen chooses nothing";
    // The group switches the third tab off in the same step; that change must not reach the
    // callback, or two levels would be recorded.
    toggles[0]->SetOn(true);
    EXPECT_EQ(chosen, std::vector<int>{0}) << "the tab switched off hands nothing over";
    EXPECT_FALSE(toggles[2]->IsOn());
}

TEST(EffectGraphicSetting, ShowsTheLevelsPartsAndTheLastEntryWins) {
    Engine::Scene scene;
    Engine::Object& sparks = scene.Create("sparks");
    Engine::Object& glow = scene.Create("glow");
    Engine::Object& smoke = scene.Create("smoke");
    // The glow is listed twice on purpose. The entries are applied in order, each switching its
    // parts on or off: at high the first turns the glow on and the second turns it off again.
    const EffectGraphicSetting setting{{{GraphicsType::HIGH, {&sparks, &glow}}, {GraphicsType::MEDIUM, {&glow}}}};
    setting.SetUp(GraphicsType::HIGH);
    EXPECT_TRUE(sparks.ActiveSelf());
    EXPECT_FALSE(glow.ActiveSelf()) << "its last entry is medium's";
    EXPECT_TRUE(smoke.ActiveSelf()) << "a part that is not listed stays as it was";
    setting.SetUp(GraphicsType::MEDIUM);
    EXPECT_FALSE(sparks.ActiveSelf());
    EXPECT_TRUE(glow.ActiveSelf());
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// A match is drawn at its graphics level: heroes have their outline and shadow only at high.
class MatchGraphicsTest : public ::testing::Test, protected GameTest::MatchWorld {};

TEST_F(MatchGraphicsTest, OnlyTheHighLevelDrawsHeroOutlinesAndShadows) {
    for (GraphicsType level : {GraphicsType::HIGH, GraphicsType::MEDIUM, GraphicsType::LOW}) {
        SCOPED_TRACE(static_cast<int>(level));
        MatchChoice choice;
        choice.graphics = level;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        // Waits for both heroes to appear, for at most 600 frames or 10 s of play, so a match that
        // never fills up fails below instead of hanging.
        for (int i = 0; i < 600 && match->Controller().characterViewDictionary.size() < 2; ++i) Play(1.0 / 60.0);
        Play(0.1);
        ASSERT_FALSE(match->Controller().characterViewDictionary.empty());
        const bool high = level == GraphicsType::HIGH;
        for (const auto& [ref, view] : match->Controller().characterViewDictionary) {
            ASSERT_TRUE(view);
            const Engine::Material* material = view->newPlayerComponent.CurrentMaterial();
            ASSERT_TRUE(material);
            // Outline, shadow flag and shadow radius are compared with the same flag, so each must
            // be present at high and absent at the other two levels.
            EXPECT_EQ(material->outlineWidth > 0, high);
            EXPECT_EQ(view->newPlayerComponent.IsUseShadow(), high);
            const Engine::Object* skin = view->Owner().Find("Skin");
            ASSERT_TRUE(skin);
            EXPECT_EQ(skin->Get<Engine::MeshRenderer>()->shadowRadius > 0, high);
        }
        // The levels share one scene, so the match is taken down and a frame played before the
        // next is built.
        match.reset();
        Play(1.0 / 60.0);
    }
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace Game
