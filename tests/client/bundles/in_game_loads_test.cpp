#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "platform/base/enum_names.h"
#include "platform/base/log_listener.h"
#include "tests/client/bundles/built_content_fixture.h"

namespace Game {
namespace {

constexpr const char* kRefused = "was call to load 2nd time";

// Runs `load` to its end, then sets `done`.
Engine::Routine Flagged(Engine::Routine load, bool& done) {
    co_await std::move(load);
    done = true;
}

// The manager over the built content, with the team star and king controls (a game controller for team star
// only), the sticks common to both and a game-over screen for team star only.
class InGameLoadsTest : public BuiltContentTest {
protected:
    InGameLoadsTest() {
        manager.currentMode = [this] { return partyMode; };
        manager.battleCount = [this] { return battles; };
        manager.isLoadingSceneLoaded = [this] { return linkStarted; };
        manager.arr_ingame_controller = {
            {InGameMode::TEAM_COLLECT_STAR,
             {{INGAME_CONTROLER::GAME_CONTROLER, "game_controller"}, {INGAME_CONTROLER::GUI, "game_score_board_star"}}},
            {InGameMode::KING, {{INGAME_CONTROLER::GUI, "game_score_board_king"}}}};
        manager.arr_ingame_controller_general = {{INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, "controls"},
                                                 {INGAME_CONTROLER::MY_PLAYER_SHADOW, "no_such_layout"}};
        manager.gameOver = {{InGameMode::TEAM_COLLECT_STAR, "game_over"}};
        Maps().tutorialMapName = "survival";
    }
    MapPrefabAssetBundleLoader& Maps() { return *manager.MapLoader(); }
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
    // The start-up bundles, the in-game list and, for a newcomer, the help's.
    void ExpectEveryBundleOpenOnce(const Base::LogCapture& log, bool withHelp = true) {
        EXPECT_EQ(manager.OpenCount(), static_cast<int>(AssetBundleManager::GeneralBundles().size() +
                                                        AssetBundleManager::InGameBundles().size()) +
                                           (withHelp ? 1 : 0));
        for (const std::string& name : AssetBundleManager::InGameBundles()) EXPECT_TRUE(manager.IsHeld(name)) << name;
        EXPECT_EQ(manager.IsHeld(AssetBundleManager::kBattleHelpBundle), withHelp);
        EXPECT_FALSE(log.Contains(kRefused)) << "no bundle is asked for again";
    }

    InGameMode partyMode = InGameMode::TEAM_COLLECT_STAR;
    int32_t battles = 0;
    bool linkStarted = false;
};

TEST_F(InGameLoadsTest, TheTutorialLoadsItsControlsAndMapAndTheFirstMatchAfterItOpensNothingAgain) {
    Base::LogCapture log;
    manager.Bullets().heroes = {Lockstep::HeroType::REDEMPTION_0a, Lockstep::HeroType::MORTAR_0e};
    Run(manager.DoLoadAssetBundleTutorial());
    // The tutorial's heroes and skills can be prepared; the others wait for the first match's headers.
    EXPECT_TRUE(manager.Bullets().HasSharedBundle(Lockstep::HeroType::REDEMPTION_0a));
    EXPECT_FALSE(manager.Bullets().HasSharedBundle(Lockstep::HeroType::MORTAR_0e));
    EXPECT_NO_THROW(manager.Bullets().LoadBulletBundle(Lockstep::HeroType::REDEMPTION_0a, true, 0));
    EXPECT_TRUE(manager.Skills().HasSharedBundle(Lockstep::SkillType::SPREAD_SHOT));
    EXPECT_FALSE(manager.Skills().HasSharedBundle(Lockstep::SkillType::SHIELD));
    EXPECT_NO_THROW(manager.Skills().LoadSkillBundle(Lockstep::SkillType::SPREAD_SHOT, true, 0, false,
                                                     Lockstep::HeroType::REDEMPTION_0a));
    EXPECT_EQ(manager.ByModeCount(), 2u);
    EXPECT_TRUE(manager.GetControlObjectByType(INGAME_CONTROLER::GUI, true)) << "the team star controls";
    EXPECT_EQ(Maps().MapName(), "survival");
    EXPECT_TRUE(Maps().IsMapActive()) << "the tutorial's map shows at once";
    EXPECT_FALSE(manager.DoneLoadIngameAssetBundle) << "the tutorial load sets none of the in-game flags";
    EXPECT_TRUE(manager.IsHeld(AssetBundleManager::kBattleHelpBundle));
    EXPECT_FALSE(manager.IsHeld("sim")) << "the simulation's content comes with the tutorial's scene";
    Run(manager.LoadTutorialScene());
    for (const std::string& name : AssetBundleManager::InGameBundles()) EXPECT_TRUE(manager.IsHeld(name)) << name;

    manager.UnloadAllAssetBundle();
    LoadMatch();
    ExpectEveryBundleOpenOnce(log);
    EXPECT_EQ(Maps().MapName(), "team_star");
}

// A scene's bundles wait for the start-up list. The login scene reads that list only; the game scene opens the
// rest of the in-game list, and the tutorial scene, which reads the same, then opens nothing.
TEST_F(InGameLoadsTest, TheScenesBundlesComeAfterTheStartUpListEachOnce) {
    Base::LogCapture log;
    const int general = static_cast<int>(AssetBundleManager::GeneralBundles().size());
    const int everyBundle = general + static_cast<int>(AssetBundleManager::InGameBundles().size());
    bool login = false, game = false, tutorial = false;
    // As while the start-up list is still being opened.
    manager.DoneLoadGeneralAssetBundle = false;
    Maps().Start(Flagged(manager.LoadLoginScene(), login));
    RunFor(0.1);
    EXPECT_FALSE(login) << "the start-up bundles come first";
    manager.DoneLoadGeneralAssetBundle = true;
    RunFor(0.1);
    EXPECT_TRUE(login);
    EXPECT_EQ(manager.OpenCount(), general);

    Maps().Start(Flagged(manager.LoadGameScene(), game));
    RunFor(0.1);
    EXPECT_TRUE(game);
    EXPECT_EQ(manager.OpenCount(), everyBundle);
    Maps().Start(Flagged(manager.LoadTutorialScene(), tutorial));
    RunFor(0.1);
    EXPECT_TRUE(tutorial);
    EXPECT_EQ(manager.OpenCount(), everyBundle);
    EXPECT_FALSE(log.Contains(kRefused));
}

// A tutorial between two matches opens nothing again, and its header, which keeps the folder for its own few
// skills, leaves the match after it the looks of every skill, a skin's fury variant included.
TEST_F(InGameLoadsTest, ATutorialLoadBetweenMatchesKeepsTheBundlesHeldAndEverySkillsLooks) {
    Base::LogCapture log;
    LoadMatch();
    manager.UnloadAllAssetBundle();
    Run(manager.DoLoadAssetBundleTutorial());
    ExpectEveryBundleOpenOnce(log);
    EXPECT_TRUE(manager.GetControlObjectByType(INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, false));
    EXPECT_EQ(Maps().MapName(), "survival");

    manager.UnloadAllAssetBundle();
    LoadMatch();
    SkillAssetBundleLoader& skills = manager.Skills();
    for (const Lockstep::SkillType skill : {Lockstep::SkillType::SHIELD, Lockstep::SkillType::SPREAD_SHOT}) {
        skills.LoadSkillBundle(skill, true, 0, false, Lockstep::HeroType::MORTAR_0e);
        const auto effect = skills.Effects().find({skill, true, 0});
        ASSERT_NE(effect, skills.Effects().end()) << Base::EnumToString(skill);
        EXPECT_NE(effect->second, nullptr) << Base::EnumToString(skill);
    }
    const int32_t variant = skills.GetSkillID(1, Lockstep::HeroType::MORTAR_0e);
    EXPECT_GT(variant, 0) << "the skins' fury variants are kept too";
    skills.LoadSkillBundle(Lockstep::SkillType::SUPER_FALLING_ROCKET, false, 1, true, Lockstep::HeroType::MORTAR_0e);
    EXPECT_TRUE(skills.Effects().count({Lockstep::SkillType::SUPER_FALLING_ROCKET, false, variant}));
    ExpectEveryBundleOpenOnce(log);
}

// Each match takes the heroes' effects with its control objects and the sounds of every skill it prepares
// through the manager, from bundles the first match opened; leaving the match forgets both, and the next
// match takes them again without opening anything.
TEST_F(InGameLoadsTest, EachMatchPreparesItsSkillsWithTheirSoundsAndTakesTheHeroesEffects) {
    Base::LogCapture log;
    using Lockstep::SkillType;
    EXPECT_THROW(manager.PrepareLoadSkill(SkillType::SHIELD, true, false, 0, Lockstep::HeroType::MORTAR_0e),
                 std::logic_error)
        << "no skill is prepared before the first in-game load";
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE(match);
        LoadMatch();
        const RobotEffectAssetBundleLoader& effects = manager.RobotEffects();
        ASSERT_NE(effects.GetRobotFxPrefab(Lockstep::MyRobotFxType::FX_STUN), nullptr);
        EXPECT_EQ(effects.GetRobotFxPrefab(Lockstep::MyRobotFxType::FX_STUN)->destroyTime, 0.0f) << "it lasts";
        ASSERT_NE(effects.GetRobotFxPrefab(Lockstep::MyRobotFxType::FX_LV_UP), nullptr);
        EXPECT_GT(effects.GetRobotFxPrefab(Lockstep::MyRobotFxType::FX_LV_UP)->destroyTime, 0.0f) << "it ends";
        EXPECT_EQ(effects.GetRobotFxPrefab(Lockstep::MyRobotFxType::FX_KING), nullptr) << "the crown is no effect";

        manager.PrepareLoadSkin(Lockstep::HeroType::MORTAR_0e, 1, GraphicsType::HIGH);
        for (const SkillType skill : {SkillType::SHIELD, SkillType::LASER, SkillType::SHIELD})
            manager.PrepareLoadSkill(skill, true, false, 0, Lockstep::HeroType::MORTAR_0e);
        const SkillSoundAssetBundleLoader& sounds = manager.SkillSounds();
        ASSERT_EQ(sounds.GetDicSingle().size(), 1u);
        const SkillSoundClip& shield = sounds.GetDicSingle().at(SkillType::SHIELD);
        EXPECT_EQ(shield.name, "SHIELD");
        ASSERT_TRUE(shield.data);
        EXPECT_GT(shield.data->Seconds(), 0.05);
        const std::vector<SkillSoundClip>& laser = sounds.GetDicMulti().at(SkillType::LASER);
        ASSERT_EQ(laser.size(), 3u) << "the start, the loop and the end";
        EXPECT_EQ(laser[1].name, "LASER_2");
        for (const SkillSoundClip& clip : laser) EXPECT_TRUE(clip.data) << clip.name;
        EXPECT_TRUE(sounds.GetDicMulti().count(SkillType::DEADLY_BEAM) == 0) << "only the prepared skills";

        const SkillSoundSingles& kept = sounds.GetDicSingle();
        manager.UnloadAllAssetBundle();
        EXPECT_TRUE(kept.empty()) << "the same table, emptied";
        EXPECT_TRUE(sounds.GetDicMulti().empty());
        EXPECT_FALSE(sounds.IsLoaded(SkillType::SHIELD));
        EXPECT_TRUE(effects.Table().empty());
    }
    EXPECT_TRUE(log.Contains("AD: Prepare load skin - MORTAR_0e - 1"));
    ExpectEveryBundleOpenOnce(log);
}

// The tutorial takes the heroes' effects and holds the skill sounds before its battle.
TEST_F(InGameLoadsTest, TheTutorialTakesTheHeroesEffectsAndItsSkillsSounds) {
    Run(manager.DoLoadAssetBundleTutorial());
    EXPECT_NE(manager.RobotEffects().GetRobotFxPrefab(Lockstep::MyRobotFxType::FX_SHIELD), nullptr);
    manager.SkillSounds().LoadSkillSound(Lockstep::SkillType::SPREAD_SHOT);
    EXPECT_TRUE(manager.SkillSounds().GetDicSingle().count(Lockstep::SkillType::SPREAD_SHOT));
}

// A newcomer's first in-game load opens the help's bundle, and each of its matches takes the help with the
// controls from it again; the help goes when a match is left, and once the realtime link has started, a player
// with two battles behind it takes none.
TEST_F(InGameLoadsTest, ANewcomersMatchesTakeTheHelpWithTheControlsFromItsOwnBundle) {
    Base::LogCapture log;
    battles = 1;
    linkStarted = true;
    LoadMatch();
    ExpectEveryBundleOpenOnce(log);
    const ControlTemplate help = manager.BattleHelpTutorialPrefab();
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->Find("component"));
    EXPECT_EQ(help->Find("component")->AsString(), "BattleHelp");
    manager.UnloadAllAssetBundle();
    EXPECT_FALSE(manager.BattleHelpTutorialPrefab());
    LoadMatch();
    EXPECT_TRUE(manager.BattleHelpTutorialPrefab());
    battles = 2;
    manager.UnloadAllAssetBundle();
    LoadMatch();
    EXPECT_FALSE(manager.BattleHelpTutorialPrefab());
    ExpectEveryBundleOpenOnce(log);
}

// A player with its first battles behind it opens no help bundle, and before the realtime link has started
// it takes no help from the bundle it never opened. A newcomer after it (another account after a reset) opens
// the bundle with its first match.
TEST_F(InGameLoadsTest, APlayedPlayerOpensNoHelpAndANewcomerAfterItOpensItThen) {
    Base::LogCapture log;
    battles = 5;
    LoadMatch();
    ExpectEveryBundleOpenOnce(log, false);
    EXPECT_FALSE(manager.BattleHelpTutorialPrefab());
    EXPECT_FALSE(log.Contains("TutorialHelper"));

    battles = 0;
    linkStarted = true;
    manager.UnloadAllAssetBundle();
    LoadMatch();
    EXPECT_TRUE(manager.BattleHelpTutorialPrefab());
    ExpectEveryBundleOpenOnce(log);
}

TEST_F(InGameLoadsTest, AMatchTakesItsModesControlsAndMapAndAModeChangeWhileLoadingReplacesThem) {
    EXPECT_FALSE(manager.GetControlObjectByType(INGAME_CONTROLER::GUI, true)) << "nothing before a by-mode load";
    // The party's mode changes while the first in-game load runs: the team star load that waits for it gives
    // way to the king's.
    manager.LoadInGameAssetBundle();
    manager.LoadInGameControlObject();
    manager.LoadInGameAssetByMode();
    ASSERT_FALSE(manager.DoneLoadIngameAssetBundle);
    partyMode = InGameMode::KING;
    manager.LoadInGameAssetByMode();
    RunFor(1);
    EXPECT_TRUE(manager.IsDoneLoadAssetByMode);
    EXPECT_EQ(manager.Mode(), InGameMode::KING);
    EXPECT_EQ(manager.ByModeCount(), 1u) << "the first load let its list go";
    EXPECT_EQ(Maps().MapName(), "king");

    const Engine::Object* map = Maps().MapObj();
    manager.LoadInGameAssetByMode();
    EXPECT_FALSE(manager.IsLoadingAssetByMode) << "the same mode, loaded: nothing to do";
    EXPECT_EQ(Maps().MapObj(), map);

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

    Run(manager.DoLoadGameOver(InGameMode::KING));
    EXPECT_FALSE(manager.GameOverPrefab()) << "a mode without a game-over entry gets none";
}

// The game-over template is made as soon as it is loaded; the game-over world's models go back to their pools
// and the game controller goes when the match is left. A mode's game controller is made from its template once
// its objects and the common ones are loaded; a mode that names none logs it and makes none.
TEST_F(InGameLoadsTest, TheGameOverIsMadeOnItsLoadAndLeavingAMatchReturnsWhatItMade) {
    std::vector<std::string> made;
    manager.makeGameOver = [&](const Base::JsonValue&) { made.push_back("game over"); };
    manager.makeGameController = [&](const Base::JsonValue& layout) {
        made.push_back(layout.Find("component") ? layout.Find("component")->AsString() : "a controller of nothing");
        return std::shared_ptr<const GameControllerInstance>();
    };
    manager.destroyGameController = [&] { made.push_back("no controller"); };
    manager.despawnGameOver = [&] { made.push_back("despawn"); };
    const std::vector<std::string> controllerMade = {"no controller", "NewGameController"};
    Base::LogCapture log;
    LoadMatch();
    EXPECT_EQ(made, controllerMade);
    EXPECT_FALSE(log.Contains("InstancesGameControl control null"));

    made.clear();
    Run(manager.DoLoadGameOver(InGameMode::KING));
    EXPECT_TRUE(made.empty()) << "no template, nothing made";
    Run(manager.DoLoadGameOver(InGameMode::TEAM_COLLECT_STAR));
    EXPECT_EQ(made, std::vector<std::string>{"game over"});
    made.clear();
    manager.UnloadAllAssetBundle();
    EXPECT_EQ(made, (std::vector<std::string>{"despawn", "no controller"}));

    made.clear();
    manager.LoadInGameAssetBundle();
    RunFor(0.5);
    EXPECT_TRUE(manager.IsDoneLoadAssetByMode);
    EXPECT_TRUE(made.empty()) << "the common objects are not loaded yet";
    manager.LoadInGameControlObject();
    RunFor(0.1);
    EXPECT_EQ(made, controllerMade);

    manager.UnloadAllAssetBundle();
    partyMode = InGameMode::KING;
    made.clear();
    LoadMatch();
    EXPECT_TRUE(made.empty()) << "king names no game controller";
    EXPECT_TRUE(log.Contains("InstancesGameControl control null"));
}

TEST_F(InGameLoadsTest, TheMenuSceneLoadsOnceAfterTheStartUpBundles) {
    EXPECT_FALSE(manager.DoneLoadMenuScene);
    manager.DoLoadMenuScene();
    manager.DoLoadMenuScene();
    RunFor(0.1);
    EXPECT_TRUE(manager.DoneLoadMenuScene);
    EXPECT_FALSE(manager.IsNeedLoadMenuScene);
}

}  // namespace
}  // namespace Game
