#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/bundles/asset_bundle_manager.h"
#include "client/data/config/tables/table_files.h"
#include "client/loading/loading_scene.h"
#include "client/loading/loading_sequences.h"
#include "client/loading/loading_tip_config.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/scene_load.h"
#include "tests/client/loading/loading_screen_fixture.h"

namespace Game {
namespace {

// A step that records itself only on its third run.
class Stubborn : public Loading {
public:
    explicit Stubborn(LoadingScene& screen) : Loading(screen) { countStep = 2; }
    int runs = 0;
    Engine::Routine Step1() override {
        if (++runs == 3) currentStep = 1;
        co_await Engine::NextFrame();
    }
};

class FiveSteps : public Loading {
public:
    explicit FiveSteps(LoadingScene& screen, int cap) : Loading(screen) {
        countStep = 5;
        maxProgress = cap;
    }
};

// The loading screen of the built content on a virtual clock, its bundles opened through the manager.
class LoadingTest : public LoadingScreenTest {
protected:
    LoadingTest() : screen(&LoadLoadingScreen()) {
        // The start-up sequence ends in the menu.
        Engine::SceneDefinition menu;
        menu.build = [](Engine::Scene& s) { s.Create("menu"); };
        scene.Define(Constant::SCENE_NAME_MENU, std::move(menu));
        // The game scene builds the match whose start was decided.
        Engine::SceneDefinition game;
        game.build = [this](Engine::Scene&) {
            if (started) ++matchesBuilt;
        };
        scene.Define(Constant::SCENE_NAME_GAME, std::move(game));
        Frame();
    }
    // The way into a match whose road `matchmaking` sets out on; its start is decided once `started` is set.
    std::shared_ptr<LoadingMenuToGame> ToGame(std::function<void()> matchmaking) {
        MenuToGameNeeds needs;
        needs.bundles = &manager;
        needs.startMatchmaking = std::move(matchmaking);
        needs.isStarted = [this] { return started; };
        needs.loadAssetInGame = [this] { assetsLoadedAt.push_back(matchesBuilt); };
        needs.hasRunningGame = [this] { return matchesBuilt > static_cast<int>(assetsLoadedAt.size()) - 1; };
        return std::make_shared<LoadingMenuToGame>(*screen, std::move(needs));
    }
    // Frames until the bar stops at its target and the driver has run out, noting what the bar aimed at.
    std::vector<float> RunToEnd(Loading& sequence) {
        std::vector<float> targets;
        for (int i = 0; i < 2000 && (screen->CurrentLoading() == &sequence); ++i) {
            if (targets.empty() || targets.back() != screen->ProgressTarget()) {
                targets.push_back(screen->ProgressTarget());
            }
            if (sequence.DoneLoading() && screen->ProgressShown() >= screen->ProgressTarget()) break;
            Frame();
        }
        return targets;
    }

    LoadingScene* screen;
    bool started = true;
    int matchesBuilt = 0;
    // How many matches were built when each match's players' resources were loaded.
    std::vector<int> assetsLoadedAt;
};

TEST_F(LoadingTest, AMatchLoadMovesTheBarThroughItsStepsAndASecondMatchOpensNoBundle) {
    const int general = static_cast<int>(AssetBundleManager::GeneralBundles().size());
    EXPECT_EQ(manager.OpenCount(), general) << "the interface, texts, tables and resources";
    manager.HeroAndSkin().listPathType = {{"", Lockstep::HeroType::VIPER_0b, "viper", {{"viper", ""}}}};
    int searches = 0;
    started = false;
    auto sequence = ToGame([&] {
        EXPECT_TRUE(manager.IsHeld("sim") && manager.IsHeld("maps") && manager.IsHeld("models"));
        EXPECT_TRUE(manager.HeroAndSkin().HasSharedBundle(Lockstep::HeroType::VIPER_0b))
            << "the typed loaders' headers ran before the match is sought";
        ++searches;
    });
    screen->Run(sequence, true);
    RunFor(2);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(sequence->CurrentStep(), 2) << "no start decided, no way on";
    EXPECT_EQ(matchesBuilt, 0);
    EXPECT_TRUE(assetsLoadedAt.empty());
    started = true;
    const std::vector<float> targets = RunToEnd(*sequence);
    EXPECT_EQ(assetsLoadedAt, std::vector<int>{0}) << "the players' resources load before the game scene";
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(targets, (std::vector<float>{50, 75, 99}));
    EXPECT_EQ(screen->ProgressText(), "99 %") << "a capped sequence waits for the scene it reached";
    EXPECT_TRUE(screen->IsLoading());
    EXPECT_EQ(matchesBuilt, 1);
    const int opened = manager.OpenCount();
    EXPECT_EQ(opened, general + static_cast<int>(AssetBundleManager::InGameBundles().size()) + 1)
        << "and a newcomer's help";
    EXPECT_EQ(bundles.Mounted().size(), static_cast<std::size_t>(opened));

    int dialogsAllowed = 0;
    screen->hooks.allowDisconnectDialog = [&] { ++dialogsAllowed; };
    screen->DoneLoading(0.15);
    EXPECT_EQ(screen->ProgressText(), "100 %");
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(dialogsAllowed, 1) << "the hidden loading lets a disconnect dialog show again";

    // Leaving the match forgets its objects; the next match loads them again from the bundles held.
    manager.UnloadAllAssetBundle();
    screen->LoadSceneSync(Constant::SCENE_NAME_MENU);
    auto again = ToGame([&] { EXPECT_TRUE(manager.MapLoader()->IsDoneLoadMap()) << "the mode's map is made again"; });
    screen->Run(again, true);
    RunToEnd(*again);
    EXPECT_EQ(matchesBuilt, 2);
    EXPECT_EQ(manager.OpenCount(), opened) << "the second match opens no bundle";
    EXPECT_EQ(bundles.Mounted().size(), static_cast<std::size_t>(opened));
    EXPECT_FALSE(manager.LoadAssetBundle("maps")) << "a bundle is asked for once a run";
}

// Hiding the loading ends every routine of the screen: the driver, and whatever else waits on it.
TEST_F(LoadingTest, HidingTheLoadingStopsEveryRoutineOfTheScreen) {
    auto five = std::make_shared<FiveSteps>(*screen, 99);
    screen->Run(five);
    bool woke = false;
    screen->Start([](bool& flag) -> Engine::Routine {
        co_await Engine::Seconds(1.0);
        flag = true;
    }(woke));
    Frame();
    screen->HideLoading();
    RunFor(2);
    EXPECT_FALSE(woke);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_LT(five->CurrentStep(), 5) << "the driver stopped where it was";
}

TEST_F(LoadingTest, TargetsFollowTheStepsAndTheCap) {
    for (int cap : {100, 99}) {
        auto five = std::make_shared<FiveSteps>(*screen, cap);
        screen->Run(five);
        EXPECT_EQ(RunToEnd(*five), (std::vector<float>{0, 20, 40, 61, 80, static_cast<float>(cap)})) << cap;
        EXPECT_EQ(screen->ProgressShown(), static_cast<float>(cap));
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(screen->IsLoadingSceneActive(), cap != 100) << "a full bar stops by itself; 99 % waits";
    }
    // The sequences nothing starts run the same way: the pause's three default steps a frame each, the way to
    // the game-over with no scene pending, and the tutorial's way to the menu, which has no step at all.
    LoadingStartNeeds offline;
    offline.bundles = &manager;
    const std::vector<std::pair<std::shared_ptr<Loading>, std::vector<float>>> rows = {
        {std::make_shared<LoadingStart>(*screen, offline), {0, 17, 34, 50, 67, 84, 99}},
        {std::make_shared<LoadingPause>(*screen), {0, 34, 67, 100}},
        {std::make_shared<LoadingToGameOver>(*screen, ToGameOverNeeds{}), {0, 50, 100}},
        {std::make_shared<LoadingTutorialToMenu>(*screen), {0}},
    };
    for (const auto& [sequence, targets] : rows) {
        screen->Run(sequence);
        EXPECT_EQ(RunToEnd(*sequence), targets) << sequence->CountStep();
        EXPECT_TRUE(sequence->DoneLoading());
    }
}

TEST_F(LoadingTest, AStepThatDoesNotRecordItselfRunsAgain) {
    auto stubborn = std::make_shared<Stubborn>(*screen);
    screen->Run(stubborn);
    RunToEnd(*stubborn);
    EXPECT_EQ(stubborn->runs, 3);
    EXPECT_TRUE(stubborn->DoneLoading());
}

TEST_F(LoadingTest, ATipShowsAtTheStartOnlyAfterFifteenSecondsOrADoneLoading) {
    int asked = 0;
    screen->nextTip = [&] { return "tip " + std::to_string(++asked); };
    auto first = std::make_shared<FiveSteps>(*screen, 99);
    screen->Run(first);
    EXPECT_EQ(screen->TipText(), "tip 1");
    RunToEnd(*first);
    auto second = std::make_shared<FiveSteps>(*screen, 99);
    screen->Run(second);
    EXPECT_EQ(screen->TipText(), "tip 1") << "the bar moved for well under 15 s";
    for (int i = 0; i < 16 * 60; ++i) Frame();
    auto third = std::make_shared<FiveSteps>(*screen, 99);
    screen->Run(third);
    EXPECT_EQ(screen->TipText(), "tip 2") << "15 s passed";
    RunToEnd(*third);
    screen->DoneLoading();
    EXPECT_EQ(screen->TipText(), "");
    auto fourth = std::make_shared<FiveSteps>(*screen, 99);
    screen->Run(fourth);
    EXPECT_EQ(screen->TipText(), "tip 3") << "none shown since the last DoneLoading";
}

// What follows an ended loading runs once: after the hide, or when a sequence started meanwhile keeps the overlay
// up; two ends waiting for one hide both get theirs.
TEST_F(LoadingTest, ACallbackOfTheEndedLoadingRunsOnceAlsoWhenANewSequenceKeepsTheOverlay) {
    std::vector<std::string> ran;
    auto first = std::make_shared<FiveSteps>(*screen, 100);
    screen->Run(first);
    RunToEnd(*first);
    screen->DoneLoading(0.15, [&] { ran.push_back("first"); });
    screen->DoneLoading(0.15, [&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "not before the hide";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(screen->IsShown());

    ran.clear();
    auto second = std::make_shared<FiveSteps>(*screen, 99);
    screen->Run(second);
    RunToEnd(*second);
    screen->ChangeToWaitAndDone([&] { ran.push_back("wait"); });
    auto third = std::make_shared<FiveSteps>(*screen, 99);
    screen->Run(third);
    EXPECT_EQ(ran, std::vector<std::string>{"wait"}) << "the new sequence does not swallow it";
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"wait"});
    EXPECT_TRUE(screen->IsShown()) << "the hide that was waiting gave way to the new sequence";
}

TEST(AssetBundleManager, AMissingFolderOrBundleIsAPlainErrorAndIsNotAskedForTwice) {
    Engine::Bundles bundles;
    EXPECT_THROW(AssetBundleManager(bundles, "/no/such/folder"), Engine::BundleError);
    AssetBundleManager manager(bundles, FRACAS_CONTENT_BUNDLES);
    try {
        manager.LoadAssetBundle("nothing");
        FAIL() << "opened";
    } catch (const Engine::BundleError& e) {
        EXPECT_NE(std::string(e.what()).find("nothing.zip"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(manager.LoadAssetBundle("nothing")) << "refused, not tried again";
    EXPECT_EQ(manager.OpenCount(), 0);
}

TEST(AssetBundleManager, ASmallDeviceDrawsTheAtlasesSmallCopies) {
    struct Case {
        int height, memory;
        bool small;
    };
    for (const Case& c : {Case{720, 2048, true}, Case{720, 2049, false}, Case{721, 1024, false}, Case{480, 512, true}})
        EXPECT_EQ(AssetBundleManager::IsUseVariant(c.height, c.memory), c.small) << c.height << " " << c.memory;

    Engine::Bundles bundles;
    AssetBundleManager manager(bundles, FRACAS_CONTENT_BUNDLES);
    manager.LoadGeneralAssetBundle();
    EXPECT_EQ(manager.LoadAtlasVariant("ui/icons/ships"), "ui/icons/ships");
    manager.varianIsUse = true;
    EXPECT_EQ(manager.LoadAtlasVariant("ui/icons/ships"), "ui/icons/ships_Variant");
    EXPECT_EQ(manager.LoadAtlasVariant("ui/icons/avatars"), "ui/icons/avatars_Variant");
    EXPECT_TRUE(bundles.Has("ui/icons/avatars_Variant/fox.png"));
    EXPECT_FALSE(manager.LoadAtlasVariant("ui/icons/skills")) << "no atlas: no small copy";
}

// Unmounting all leaves nothing to read until a bundle is mounted again. A damaged file read once is
// remembered, whoever caught its error, so that the game can end on it.
TEST(Bundles, UnmountAllAndTheDamageThatOutlivesItsCatch) {
    namespace fs = std::filesystem;
    Engine::Bundles bundles;
    bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
    ASSERT_TRUE(bundles.Has("texts/en.json"));
    bundles.UnmountAll();
    EXPECT_TRUE(bundles.Mounted().empty());
    EXPECT_FALSE(bundles.Has("texts/en.json"));
    EXPECT_THROW(bundles.Read("texts/en.json"), Engine::BundleError);
    EXPECT_EQ(bundles.Damage(), "") << "a file no bundle holds is no damage";

    const fs::path copy = fs::temp_directory_path() / "loading_test_damaged_texts.zip";
    {
        std::ifstream in(fs::path(FRACAS_CONTENT_BUNDLES) / "texts.zip", std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        std::string bytes = read.str();
        // The first entry of that name is its local header; its bytes follow.
        const std::size_t at = bytes.find('"', bytes.find("texts/en.json"));
        ASSERT_NE(at, std::string::npos);
        bytes[at + 1] ^= 0x20;
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
    }
    bundles.Mount(copy);
    try {
        bundles.Read("texts/en.json");
        ADD_FAILURE() << "a damaged file was read";
    } catch (const Engine::BundleError&) {
    }
    EXPECT_NE(bundles.Damage().find("damaged texts/en.json"), std::string::npos) << bundles.Damage();
    bundles.UnmountAll();
    bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
    EXPECT_NO_THROW(bundles.Read("texts/en.json")) << "mounted again after unmounting";
    EXPECT_FALSE(bundles.Damage().empty()) << "the run saw damage and stays marked";
    fs::remove(copy);
}

TEST(LoadingTips, ColumnsTablesAndArenas) {
    const std::vector<std::pair<int, int>> columns = {{5, 0}, {6, 1}, {24, 1}, {25, 2}, {349, 4}, {350, 5}};
    for (auto [battles, column] : columns) EXPECT_EQ(LoadingTipConfig::GetColumnByBattle(battles), column) << battles;
    EXPECT_EQ(LoadingTipConfig::GetRandomLoadingTipType(0, 99, LoadingTipConfig::USER_NOT_IN_GUILD),
              LoadingTipType::BASIC_BATTLE_TIP);
    for (int rnd = 0; rnd < 100; ++rnd) {
        const LoadingTipType type =
            LoadingTipConfig::GetRandomLoadingTipType(0, rnd, LoadingTipConfig::USER_NOT_IN_GUILD);
        EXPECT_LT(static_cast<int>(type), 3) << "a new player without a guild hears no battle or guild tips";
    }
    EXPECT_EQ(&LoadingTipConfig::TableFor({.battleCount = 0, .isInGuild = true, .guildRole = -1}),
              &LoadingTipConfig::USER_IN_GUILD);
    for (int role : {0, 1}) {
        EXPECT_EQ(&LoadingTipConfig::TableFor({.battleCount = 0, .isInGuild = true, .guildRole = role}),
                  &LoadingTipConfig::USER_IS_LEADER_OR_CO_LEADER);
    }
    EXPECT_EQ(LoadingTipConfig::ConvertBattleToArenaType(0), ArenaType::RECRUIT);
    EXPECT_EQ(LoadingTipConfig::ConvertBattleToArenaType(300), ArenaType::DIAMOND);
    EXPECT_EQ(LoadingTipConfig::ConvertBattleToArenaType(651), ArenaType::CHAMPION);
}

// The tables tried on given values: one tip of each kind, named by its number, and the first draw chosen.
TEST(LoadingTips, TheTryOutChoosesTheTableByGuildAndTheKindByItsDraw) {
    LoadingTipFile file;
    file.listEnumRewardTips = {ELSorl(1)};
    file.listEnumBasicBattleTips = {ELSorl(2)};
    file.listEnumBattleTips = {ELSorl(3)};
    file.listEnumGuildMemberTips = {ELSorl(4)};
    file.listEnumGuildLeaderTips = {ELSorl(5)};
    file.listHeroSkillTips = {{.enumLocalized = ELSorl(6), .ArenaToShow = ArenaType::RECRUIT}};
    const LoadingTipConfig config(file, [](ELSorl key) { return std::to_string(static_cast<int32_t>(key)); });
    struct Case {
        bool isFirst;
        int32_t battles;
        bool inGuild;
        bool leader;
        int32_t firstDraw;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {true, 5, false, false, 99, "2"},   // a newcomer's last share is the basic tips
        {true, 0, false, false, 0, "6"},    // ... and the first the hero and skill tips of the arena
        {true, 350, true, false, 99, "4"},  // a member's last share is the member tips
        {true, 350, true, true, 99, "5"},   // a leader's the leader tips
        {true, 350, false, true, 99, "3"},  // a leader's flag outside a guild reads the table of no guild
        {false, 999, true, true, 0, "1"},   // without the choice: reward, basic or battle tips, by the draw
        {false, 999, true, true, 1, "2"},  {false, 999, true, true, 2, "3"},
    };
    for (const Case& c : cases) {
        int calls = 0;
        std::vector<int32_t> asked;
        const LoadingTipConfig::Draw draw = [&](int32_t n) {
            asked.push_back(n);
            return calls++ == 0 ? c.firstDraw : 0;
        };
        EXPECT_EQ(config.TestGetTipsToShowOnLoading(c.isFirst, c.battles, c.inGuild, c.leader,
                                                    Lockstep::InGameMode::TEAM_COLLECT_STAR, draw),
                  c.tip)
            << c.isFirst << " " << c.battles << " " << c.inGuild << " " << c.leader << " " << c.firstDraw;
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), c.isFirst ? 100 : 3);
    }
}

// The shipped tip table, its texts from the English table.
class ShippedLoadingTips : public ::testing::Test {
protected:
    ShippedLoadingTips() {
        manager.LoadGeneralAssetBundle();
        texts = Base::ReadJson<TextFile>(bundles.Read("texts/en.json"));
        config.emplace(LoadingTipConfig::FromJson(bundles.Read("tables/loading_tips.json"),
                                                  [this](ELSorl key) { return Text(key); }));
    }
    std::string Text(ELSorl key) const { return texts.ELSorl.at(Base::EnumToString(key)); }

    Engine::Bundles bundles;
    AssetBundleManager manager{bundles, FRACAS_CONTENT_BUNDLES};
    TextFile texts;
    std::optional<LoadingTipConfig> config;
};

TEST_F(ShippedLoadingTips, TheShippedTableDrawsTextsForTheArenaAndEmptyForAnEmptyKind) {
    ASSERT_FALSE(config->Tips().listHeroSkillTips.empty());
    int next = 0;
    const LoadingTipConfig::Draw counting = [&](int32_t n) { return next++ % n; };
    // A recruit is drawn from the recruit tips only, every one of them in turn.
    std::set<std::string> shown;
    for (int i = 0; i < 50; ++i)
        shown.insert(config->GetRandomContentForHeroAndSkill(0, Lockstep::InGameMode::TEAM_COLLECT_STAR, counting));
    std::set<std::string> recruit;
    for (const LoadingHerosSkillTips& tip : config->Tips().listHeroSkillTips) {
        if (tip.ArenaToShow == ArenaType::RECRUIT) recruit.insert(Text(tip.enumLocalized));
    }
    EXPECT_EQ(shown, recruit);
    EXPECT_FALSE(config->GetTipsToShowOnLoading({.battleCount = 3}, Lockstep::InGameMode::KING, counting).empty());

    LoadingTipFile empty;
    const LoadingTipConfig none(empty, [](ELSorl) { return std::string("x"); });
    EXPECT_EQ(none.GetRandomContentByTipType(LoadingTipType::REWARD, 10, Lockstep::InGameMode::KING, counting), "");
    EXPECT_EQ(none.GetRandomContentForHeroAndSkill(1000, Lockstep::InGameMode::KING, counting), "");
}

// Every battle tip a mode's loading can draw holds in that mode: no bases outside the team star match, no
// stars or respawns in survival, no teammates where every hero is alone. The star tips still show where
// stars are.
TEST_F(ShippedLoadingTips, AMatchsLoadingTellsOnlyTipsThatHoldInItsMode) {
    auto said = [&](Lockstep::InGameMode mode) {
        std::string all;
        int next = 0;
        const LoadingTipConfig::Draw counting = [&](int32_t n) { return next++ % n; };
        for (const LoadingTipType kind :
             {LoadingTipType::SKILL_AND_HERO, LoadingTipType::BASIC_BATTLE_TIP, LoadingTipType::BATTLE_TIPS})
            for (int i = 0; i < 40; ++i) all += config->GetRandomContentByTipType(kind, 1000, mode, counting) + "\n";
        std::transform(all.begin(), all.end(), all.begin(), [](unsigned char c) { return std::tolower(c); });
        return all;
    };
    using enum Lockstep::InGameMode;
    for (const Lockstep::InGameMode mode : {SOLO_SURVIVAL, DUAL_SURVIVAL, SQUAD_SURVIVAL, KING}) {
        const std::string tips = said(mode);
        SCOPED_TRACE(Base::EnumToString(mode));
        EXPECT_FALSE(std::regex_search(tips, std::regex("\\bbase\\b")));
        if (mode != KING) {
            EXPECT_FALSE(std::regex_search(tips, std::regex("\\bstars?\\b")));
            EXPECT_FALSE(std::regex_search(tips, std::regex("\\brespawn"))) << "a survivor does not come back";
        }
        if (mode == SOLO_SURVIVAL || mode == KING) {
            EXPECT_FALSE(std::regex_search(tips, std::regex("\\bteam")));
        }
    }
    for (const Lockstep::InGameMode mode : {TEAM_COLLECT_STAR, KING})
        EXPECT_TRUE(std::regex_search(said(mode), std::regex("\\bstars?\\b")));
}

}  // namespace
}  // namespace Game
