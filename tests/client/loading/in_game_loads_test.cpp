/*
 * Runs the tutorial, match and game-over loads over the built content and checks which control
 * objects and map they leave behind, and that no bundle is opened twice. Bundles and objects live
 * differently: an opened bundle stays held, while UnloadAllAssetBundle drops the objects and
 * resets their flags, so that the next load makes them again from the held bundles. Loads run as
 * routines over time, so their results are read after RunFor.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/loading/asset_bundle_manager.h"
#include "client/loading/map_bundle_loader.h"
#include "platform/base/log_listener.h"
#include "tests/client/loading/built_content_fixture.h"

namespace Game {
namespace {

// Has to match the text the manager logs when a bundle is asked for again; with other wording the
// check for its absence would pass whatever happened.
constexpr const char* kRefused = "was call to load 2nd time";

// The manager over the built content, with the team star and king controls, the sticks common to both and a
// game-over screen for team star only.
class InGameLoadsTest : public BuiltContentTest {
protected:
    InGameLoadsTest() {
        // Read at each call, so a test changes the party's mode by setting partyMode, even while a
        // load is under way.
        manager.currentMode = [this] { return partyMode; };
        manager.arr_ingame_controller = {
            {InGameMode::TEAM_COLLECT_STAR, {{INGAME_CONTROLER::GUI, "game_score_board_star"}}},
            {InGameMode::KING, {{INGAME_CONTROLER::GUI, "game_score_board_king"}}}};
        manager.arr_ingame_controller_general = {{INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, "controls"},
                                                 {INGAME_CONTROLER::MY_PLAYER_SHADOW, "no_such_layout"}};
        manager.gameOver = {{InGameMode::TEAM_COLLECT_STAR, "game_over"}};
        Maps().tutorialMapName = "survival";
    }
    MapPrefabAssetBundleLoader& Maps() { return *manager.MapLoader(); }
    // Nothing here waits for the routine's end: one that needs more than the 0.5 s is still
    // unfinished when the test goes on.
    void Run(Engine::Routine routine) {
        Maps().Start(std::move(routine));
        RunFor(0.5);
    }
    // What a match's loading asks for, run until the mode's objects are loaded.
    void LoadMatch() {
        manager.LoadInGameAssetBundle();
        manager.LoadInGameControlObject();
        RunFor(0.5);
        ASSERT_TRUE(manager.DoneLoadIngameAssetBundle && manager.isDoneLoadCoreAssetBundle &&
                    manager.IsDoneLoadAssetByMode);
    }
    // The capture has to be created before the test's first load, or an earlier refusal would go
    // unseen. The count is exact, so a bundle too many fails as well as one missing.
    void ExpectEveryBundleOpenOnce(const Base::LogCapture& log) {
        EXPECT_EQ(manager.OpenCount(), 3 + static_cast<int>(AssetBundleManager::InGameBundles().size()));
        for (const std::string& name : AssetBundleManager::InGameBundles()) EXPECT_TRUE(manager.IsHeld(name)) << name;
        EXPECT_FALSE(log.Contains(kRefused)) << "no bundle is asked for again";
    }

    InGameMode partyMode = InGameMode::TEAM_COLLECT_STAR;
};

TEST_F(InGameLoadsTest, TheTutorialLoadsItsControlsAndMapAndTheFirstMatchAfterItOpensNothingAgain) {
    Base::LogCapture log;
    Run(manager.DoLoadAssetBundleTutorial());
    EXPECT_EQ(manager.ByModeCount(), 1u);
    EXPECT_TRUE(manager.GetControlObjectByType(INGAME_CONTROLER::GUI, true)) << "the team star controls";
    EXPECT_EQ(Maps().MapName(), "survival");
    EXPECT_TRUE(Maps().IsMapActive()) << "the tutorial's map shows at once";
    EXPECT_FALSE(manager.DoneLoadIngameAssetBundle) << "the tutorial load sets none of the in-game flags";

    // The flag of the in-game load is still unset, so the match runs that load in full and meets
    // bundles the tutorial already opened.
    manager.UnloadAllAssetBundle();
    LoadMatch();
    ExpectEveryBundleOpenOnce(log);
    EXPECT_EQ(Maps().MapName(), "team_star");
}

TEST_F(InGameLoadsTest, ATutorialLoadAfterTheInGameLoadKeepsTheBundlesHeld) {
    Base::LogCapture log;
    LoadMatch();
    manager.UnloadAllAssetBundle();
    // The unload has dropped the common controls, so the joystick found below was made again by
    // the tutorial's load.
    Run(manager.DoLoadAssetBundleTutorial());
    ExpectEveryBundleOpenOnce(log);
    EXPECT_TRUE(manager.GetControlObjectByType(INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, false));
    EXPECT_EQ(Maps().MapName(), "survival");
}

TEST_F(InGameLoadsTest, AMatchTakesItsModesControlsAndMapAndAModeChangeWhileLoadingReplacesThem) {
    EXPECT_FALSE(manager.GetControlObjectByType(INGAME_CONTROLER::GUI, true)) << "nothing before a by-mode load";
    // The party's mode changes while the first in-game load runs: the team star load that waits for it gives
    // way to the king's.
    manager.LoadInGameAssetBundle();
    manager.LoadInGameControlObject();
    manager.LoadInGameAssetByMode();
    // No time has passed since the calls above, so the by-mode load is still waiting. Were the
    // first load already done, the change to KING would not test a change during loading.
    ASSERT_FALSE(manager.DoneLoadIngameAssetBundle);
    partyMode = InGameMode::KING;
    manager.LoadInGameAssetByMode();
    RunFor(1);
    EXPECT_TRUE(manager.IsDoneLoadAssetByMode);
    EXPECT_EQ(manager.Mode(), InGameMode::KING);
    EXPECT_EQ(manager.ByModeCount(), 1u) << "the first load let its list go";
    EXPECT_EQ(Maps().MapName(), "king");

    // The address is kept to show that the repeated call leaves the very same map object in place
    // instead of building an equal one.
    const Engine::Object* map = Maps().MapObj();
    manager.LoadInGameAssetByMode();
    EXPECT_FALSE(manager.IsLoadingAssetByMode) << "the same mode, loaded: nothing to do";
    EXPECT_EQ(Maps().MapObj(), map);

    // Both common entries count, also the shadow whose layout does not exist: the count tells what
    // was filed, not what can be used.
    EXPECT_EQ(manager.CommonCount(), 2u);
    EXPECT_TRUE(manager.GetControlObjectByType(INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, false));
    EXPECT_FALSE(manager.GetControlObjectByType(INGAME_CONTROLER::MY_PLAYER_SHADOW, false))
        << "a name the bundle lacks is filed with no template";
}

TEST_F(InGameLoadsTest, LeavingAMatchForgetsItsObjectsOnlyAndTheNextMatchOpensNoBundle) {
    Base::LogCapture log;
    LoadMatch();
    Run(manager.DoLoadGameOver(InGameMode::TEAM_COLLECT_STAR));
    EXPECT_TRUE(manager.GameOverPrefab());
    // The second round unloads when nothing is loaded and has to leave the same state as the
    // first.
    for (int i = 0; i < 2; ++i) {
        manager.UnloadAllAssetBundle();
        EXPECT_FALSE(manager.isDoneLoadCoreAssetBundle || manager.IsDoneLoadAssetByMode) << i;
        EXPECT_TRUE(manager.IsNeedLoadGameControl && manager.IsNeedLoadAssetByMode) << i;
        EXPECT_EQ(manager.CommonCount() + manager.ByModeCount(), 0u) << i;
        EXPECT_EQ(Maps().MapObj(), nullptr) << i;
        EXPECT_FALSE(manager.GameOverPrefab()) << i;
        EXPECT_TRUE(manager.DoneLoadIngameAssetBundle) << "the first in-game load is not run again";
    }
    LoadMatch();
    ExpectEveryBundleOpenOnce(log);
    EXPECT_EQ(manager.CommonCount(), 2u);
    EXPECT_EQ(Maps().MapName(), "team_star");

    // The unloads above already dropped the team star screen, so a prefab found here could not be
    // a leftover of it.
    Run(manager.DoLoadGameOver(InGameMode::KING));
    EXPECT_FALSE(manager.GameOverPrefab()) << "a mode without a game-over entry gets none";
}

}  // namespace
}  // namespace Game
