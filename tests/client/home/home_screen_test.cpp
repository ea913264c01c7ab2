// The home screen of the built layouts on the game's canvas, opened by the screen manager through the home
// feature, over the shipped tables, a player's data and a status file in a temporary folder.
#include "client/home/home_screen.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ads/rewarded_video_popup.h"
#include "client/app/screen_types.h"
#include "client/backend/gs_event.h"
#include "client/backend/requests/rewards/gift_code_request.h"
#include "client/backend/requests/rewards/streamer_gift_request.h"
#include "client/collection/cosmetics/change_name_manager.h"
#include "client/collection/cosmetics/emotes/communication_manager.h"
#include "client/collection/heroes/hero_level_up.h"
#include "client/collection/heroes/tab_hero_manager.h"
#include "client/collection/upgrade_button.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/config/graphics/graphics_manager.h"
#include "client/data/config/tables/game_data_config.h"
#include "client/data/localization/dialog_data.h"
#include "client/data/player/account/application_user.h"
#include "client/data/player/hero_data_model.h"
#include "client/data/save/offline_player.h"
#include "client/data/save/user_status.h"
#include "client/home/character_menu.h"
#include "client/home/home.h"
#include "client/home/popups/game_mode_popup.h"
#include "client/home/popups/gift_code_popup.h"
#include "client/home/popups/home_popups.h"
#include "client/home/popups/season_end_popup.h"
#include "client/home/popups/streamer_gift_popup.h"
#include "client/home/settings/setting_model.h"
#include "client/home/tab_home.h"
#include "client/home/top_bar/currency_fly_in.h"
#include "client/home/top_bar/share_toast_view.h"
#include "client/home/top_bar/toast_info_variants.h"
#include "client/home/top_bar/toast_info_view.h"
#include "client/home/top_bar/top_bar.h"
#include "client/progression/league_gui.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/device/preferences.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/common/placed_manager.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

class HomeScreenTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    HomeScreenTest() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        config.emplace(GameDataConfig::Load(fs::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "tables"));
        user.emplace([] { return 0.0; }, config->profileLevels);
        status.emplace(folder);
        status->Start();
        graphics.emplace(*status,
                         GraphicsManager::Engine{.systemMemoryMB = [] { return 4096; },
                                                 .qualityLevel = [this] { return quality; },
                                                 .setQualityLevel = [this](int level, bool) { quality = level; },
                                                 .setTargetFrameRate = [](int) {}});
        graphics->ParseSettingGraphic();
        AddScreenTypes(types, services.screen);
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        data.user = [this]() -> ApplicationUser* { return &*user; };
        data.status = [this]() -> UserStatusDataManager* { return &*status; };
        data.graphics = [this]() -> GraphicsManager* { return &*graphics; };
        data.gameData = [this]() -> const GameDataConfig* { return &*config; };
        actions.startBattle = [this](GameMode gameMode, InGameMode inGameMode) {
            ++battles;
            battleMode = {gameMode, inGameMode};
        };
        MainPlayer& player = user->GetMainPlayer();
        player.level = 1;
        player.coin = 100;
        player.gem = 7;
        player.playerMatch.battle = 5;
    }
    ~HomeScreenTest() override { fs::remove_all(folder); }

    // A fresh offline player's home in English, opened on the heroes tab; the offline file and the texts are
    // the test's to keep.
    struct HeroesTab {
        std::unique_ptr<UserDataFakeManager> offline;
        std::unique_ptr<GameTest::EnglishTexts> english;
        NewHomeScreen& screen;
        TabHeroManager* tab;
    };
    HeroesTab OpenHeroesTab() {
        auto offline = std::make_unique<UserDataFakeManager>(folder / "offline", OfflineStart{"device", "Player", {}});
        offline->Start();
        user->SetConfig(&*config);
        user->ParseDataApplication(*offline);
        auto english = std::make_unique<GameTest::EnglishTexts>();
        services.texts = english->Get();
        NewHomeScreen& screen = ShowHome();
        Tap(*screen.Owner().Find("tabBar/tabs/tabHeroes"));
        Play(0.5);
        auto* tab = dynamic_cast<TabHeroManager*>(screen.Content(NewHomeScreen::kHeroTab));
        return {std::move(offline), std::move(english), screen, tab};
    }

    // The feature, made and opened on first use with the links the test has built by then, which it keeps: the
    // fixture's player, status, graphics and tables, and a battle button that counts its battles.
    HomeFeature& Home() {
        if (home) return *home;
        home.emplace(HomeNeeds{.screens = *screens,
                               .loadPopup = [this](Engine::Object& parent, const std::string& path) -> Engine::Object& {
                                   return Engine::LoadLayout(scene, &parent, Base::ParseJson(bundles.Read(path)),
                                                             homeTypes, env, path);
                               },
                               .forceDisconnect = {},
                               .backend = &mailService,
                               .events = {},
                               .takeStreamerLink = {},
                               .readMailPref = {},
                               .writeMailPref = {},
                               .showHome = true,
                               .activeScene = [this] { return activeScene; },
                               .notifications = nullptr,
                               .localNow = {},
                               .text = {},
                               .repeatNotifications = {},
                               .data = data,
                               .actions = actions});
        home->Open();
        // The home's components are handed its links from here on.
        services.screen.home = home->LinksForScreens();
        AddScreenTypes(homeTypes, services.screen);
        return *home;
    }

    NewHomeScreen& ShowHome() {
        Home();
        auto* shown = dynamic_cast<NewHomeScreen*>(screens->ShowScreenByType(UIScreenType::HOME_SCREEN));
        EXPECT_NE(shown, nullptr);
        Play(0.5);
        return *shown;
    }
    // Another visit of the menu, as the game makes one: a battle hides the home, and after the match the menu scene
    // opens again and shows the same home screen.
    NewHomeScreen& VisitAgain() {
        screens->HideAllPopups();
        if (UIScreenBase* shown = screens->CurrentScreen()) shown->OnScreenHide();
        Play(0.1);
        Home().NewMenuVisit();
        return ShowHome();
    }
    static void Tap(Engine::Object& object) { object.Require<Engine::UiButton>().clicked.Emit(); }

    fs::path folder = fs::path(::testing::TempDir()) / "home_screen_test";
    // The mailbox's backend, answered by the tests that look at the mail, and the scene the game is in.
    GameTest::HeldService mailService;
    std::string activeScene{MailBox::kMenuScene};
    std::optional<GameDataConfig> config;
    std::optional<ApplicationUser> user;
    std::optional<UserStatusDataManager> status;
    std::optional<GraphicsManager> graphics;
    // What the home's screens read of the run and ask of it, as the test builds them before the feature is made.
    HomeData data;
    HomeActions actions;
    std::optional<HomeFeature> home;
    // The registry the home's layouts are made with, which hands its components the home's links.
    Engine::LayoutTypes homeTypes;
    UIScreenManager* screens = nullptr;
    int quality = 2;
    int battles = 0;
    LastChoseGameMode battleMode;
};

// The social data is asked for once a menu visit (the login or match before it may have changed it), not at
// each showing of the home.
TEST_F(HomeScreenTest, TheSocialDataIsAskedForOnceAMenuVisit) {
    int asked = 0;
    actions.loadSocialData = [&] { ++asked; };
    NewHomeScreen& first = ShowHome();
    EXPECT_EQ(asked, 1);
    first.OnScreenHide();
    first.OnScreenShow();
    EXPECT_EQ(asked, 1) << "the same visit";
    EXPECT_EQ(&VisitAgain(), &first) << "the menu shows the screen it made";
    EXPECT_EQ(asked, 2);
}

TEST_F(HomeScreenTest, OpensOnTheHomeTabWithTheSavedModeAndComingPagesForLaterFeatures) {
    status->SaveLastChoseGameMode(GameMode::SURVIVAL, InGameMode::DUAL_SURVIVAL);
    NewHomeScreen& screen = ShowHome();
    ASSERT_EQ(screen.CurrentTabIndex(), NewHomeScreen::kHomeTab);
    ASSERT_NE(screen.Home(), nullptr);
    EXPECT_EQ(screen.Home()->ChoosingInGameMode(), InGameMode::DUAL_SURVIVAL);
    EXPECT_EQ(screen.Home()->ChoosingGameMode(), GameMode::SURVIVAL);
    // The heroes tab is the collection's page; every other tab has a page that says what it is, never an empty
    // panel.
    EXPECT_NE(dynamic_cast<TabHeroManager*>(screen.Content(NewHomeScreen::kHeroTab)), nullptr);
    for (int tab : {NewHomeScreen::kSkillTab, NewHomeScreen::kShopTab, NewHomeScreen::kSocialTab}) {
        auto* coming = dynamic_cast<TabComingSoon*>(screen.Content(tab));
        ASSERT_NE(coming, nullptr) << tab;
        EXPECT_FALSE(coming->Title().empty() || coming->Title() == " ") << tab;
        EXPECT_FALSE(coming->IsShownTab());
    }
    // The battle button plays the chosen mode.
    Tap(*screen.Owner().Find("content/home_tab/actions/battle/btnBattle"));
    EXPECT_EQ(battles, 1);
    EXPECT_EQ(battleMode.inGameMode, InGameMode::DUAL_SURVIVAL);
    // A second tap within the block does nothing.
    Tap(*screen.Owner().Find("content/home_tab/actions/battle/btnBattle"));
    EXPECT_EQ(battles, 1);
    Play(1.6);
    Tap(*screen.Owner().Find("content/home_tab/actions/battle/btnBattle"));
    EXPECT_EQ(battles, 2);
}

// Every hero of the tables has a card, as many to a row as the grid holds, owned heroes first and the rest of the last
// row empty; the first hero in rarity order is selected, and the panel shows its stats from the tables at its level. A
// hero that became owned moves into the owned block at the next showing, without a new grid.
TEST_F(HomeScreenTest, TheHeroesTabListsEveryHeroOwnedFirstAndShowsTheSelectedHerosStats) {
    const HeroesTab opened = OpenHeroesTab();
    UserDataFakeManager& offline = *opened.offline;
    GameTest::EnglishTexts& english = *opened.english;
    NewHomeScreen& screen = opened.screen;
    TabHeroManager* tab = opened.tab;
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->IsShownTab());
    const std::size_t heroes = user->DicHeroDataModel().size();
    ASSERT_GT(heroes, 3u);
    const std::vector<HeroItemView*>& cards = tab->Cards();
    const auto columns = static_cast<std::size_t>(tab->Columns());
    EXPECT_GE(columns, 3u);
    EXPECT_EQ(cards.size(), (heroes + columns - 1) / columns * columns);
    auto owned = [](const HeroItemView* card) { return card->Hero() && card->Hero()->IsUnlock(); };
    ASSERT_TRUE(owned(cards.front())) << "the starter hero leads";
    EXPECT_TRUE(std::is_partitioned(cards.begin(), cards.end(), owned));
    for (std::size_t i = heroes; i < cards.size(); ++i) EXPECT_EQ(cards[i]->Hero(), nullptr) << "an empty place";
    // The rows stand centred in the grid, a cell apart.
    const float left = cards.front()->Owner().Require<Engine::UiNode>().position.x;
    EXPECT_GE(left, 0.0f);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& node = cards[i]->Owner().Require<Engine::UiNode>();
        EXPECT_EQ(node.position.x - left, static_cast<float>(i % columns) * 324.0f) << i;
        EXPECT_EQ(node.position.y, static_cast<float>(i / columns) * 348.0f) << i;
    }

    // The starter (hero 0, common) is the first hero in rarity order.
    ASSERT_NE(tab->Current(), nullptr);
    const HeroDataModel& shown = *tab->Current()->Hero();
    EXPECT_EQ(shown.HeroConfig().heroType, 0);
    Engine::Object& panel = *tab->Owner().Find("panel");
    auto text = [&](const char* path) { return panel.Find(path)->Require<Engine::UiText>().text; };
    EXPECT_EQ(text("stats/health/value"),
              Utils::FormatUnitInteger(nullptr, static_cast<int64_t>(shown.Stats().health)));
    EXPECT_EQ(text("stats/damage/value"),
              Utils::FormatUnitInteger(nullptr, static_cast<int64_t>(shown.Stats().damage)));
    EXPECT_EQ(text("stats/speed/value"), Utils::FormatUnit(shown.Stats().speed));
    EXPECT_EQ(text("stats/attackSpeed/value"), Utils::FormatUnit(shown.Stats().attackSpeed));
    EXPECT_EQ(text("stats/health/name"), "Health");
    EXPECT_EQ(text("name"), shown.StrHeroName(english.Get()));

    // A locked hero's card selects it, and the panel follows.
    HeroItemView* locked = cards[user->DicHeroDataModel().size() - 1];
    ASSERT_FALSE(owned(locked));
    Tap(locked->Owner());
    EXPECT_EQ(tab->Current(), locked);
    EXPECT_TRUE(locked->Owner().Find("content/lock")->ActiveSelf());
    EXPECT_EQ(text("stats/health/value"),
              Utils::FormatUnitInteger(nullptr, static_cast<int64_t>(locked->Hero()->Stats().health)));

    // Owned elsewhere: the next showing moves it into the owned block, in the same grid.
    const int32_t type = locked->Hero()->HeroConfig().heroType;
    user->GetHeroDataModel(type)->DoUnlock(false, &offline);
    Tap(*screen.Owner().Find("tabBar/tabs/tabHome"));
    Play(0.5);
    Tap(*screen.Owner().Find("tabBar/tabs/tabHeroes"));
    Play(0.5);
    EXPECT_EQ(tab->Cards().size(), cards.size());
    EXPECT_TRUE(std::is_partitioned(tab->Cards().begin(), tab->Cards().end(), owned));
    EXPECT_FALSE(locked->Owner().Find("content/lock")->ActiveSelf());
    EXPECT_EQ(std::find(tab->Cards().begin(), tab->Cards().end(), locked) - tab->Cards().begin(), 1)
        << "second, after the starter";
}

// In local play the offline file pays the level: the button shows the coins of level 2 once the cards are there,
// a tap raises the hero, and the level-up popup shows the stats it has now with what the level added.
TEST_F(HomeScreenTest, TheUpgradeButtonRaisesTheHeroAndThePopupShowsTheNewStats) {
    screens->RegisterPopup(PHeroLevelUp::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        return Load(PHeroLevelUp::kPopupName, parent);
    });
    const HeroesTab opened = OpenHeroesTab();
    UserDataFakeManager& offline = *opened.offline;
    GameTest::EnglishTexts& english = *opened.english;
    NewHomeScreen& screen = opened.screen;
    TabHeroManager* tab = opened.tab;
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->Upgrade(), nullptr);
    EXPECT_FALSE(tab->Upgrade()->IsClickable()) << "no cards yet";

    const std::shared_ptr<HeroDataModel> hero = user->GetHeroDataModel(0);
    ASSERT_EQ(hero->DtPlayerHero().level, 1);
    user->AddCardForHero(0, hero->CardNeedUpgrade() + 3);
    user->CreditCoin(hero->CoinNeedUpgrade() + 40, false);
    const int32_t coins = user->GetMainPlayer().coin;
    const int32_t cost = hero->CoinNeedUpgrade();
    const HeroStatsModel before = hero->Stats();
    Tap(*screen.Owner().Find("tabBar/tabs/tabHome"));
    Play(0.5);
    Tap(*screen.Owner().Find("tabBar/tabs/tabHeroes"));
    Play(0.5);
    ASSERT_TRUE(tab->Upgrade()->IsClickable());
    EXPECT_EQ(tab->Upgrade()->CurrentState(), UpgradeState::CAN_UPGRADE);
    EXPECT_EQ(tab->Owner().Find("panel/upgrade/content/cost")->Require<Engine::UiText>().text, std::to_string(cost));

    Tap(*tab->Owner().Find("panel/upgrade"));
    Play(0.5);
    EXPECT_EQ(hero->DtPlayerHero().level, 2);
    EXPECT_EQ(hero->DtPlayerHero().cards, 3);
    EXPECT_EQ(user->GetMainPlayer().coin, coins - cost);
    EXPECT_EQ(offline.DataModel().GetHeroModel(0)->level, 2) << "the offline file keeps it";
    EXPECT_NE(tab->Owner().Find("panel/level")->Require<Engine::UiText>().text.find('2'), std::string::npos);

    auto* popup = dynamic_cast<PHeroLevelUp*>(screens->GetTopPopup());
    ASSERT_NE(popup, nullptr);
    Screenshot("hero_level_up.png");
    auto row = [&](const char* stat) {
        return popup->Owner().Find(std::string("panel/stats/") + stat + "/value")->Require<Engine::UiText>().text;
    };
    const auto health = [&](float v) { return Utils::FormatUnitInteger(english.Get(), static_cast<int64_t>(v)); };
    EXPECT_EQ(row("health"),
              PHeroLevelUp::WithGain(health(hero->Stats().health), health(hero->Stats().health - before.health)));
    EXPECT_GT(hero->Stats().health, before.health);
    EXPECT_EQ(row("range"), Utils::FormatUnit(hero->Stats().range)) << "the range does not grow";
    const int32_t exp = user->GetMainPlayer().exp;
    Tap(*popup->Owner().Find("panel/btnOk"));
    Play(0.5);
    EXPECT_GT(user->GetMainPlayer().exp, exp) << "the level's experience lands as the popup closes";
}

// The card opens the player's profile and, once it closes, wears the avatar chosen there.
TEST_F(HomeScreenTest, TheCardOpensTheProfileAndShowsTheAvatarAndFrameWornOnceItCloses) {
    std::string worn = "ui/icons/avatars/owl";
    std::optional<std::string> frame = "ui/icons/avatars/frame_gold";
    data.avatarSprite = [&]() -> std::optional<std::string> { return worn; };
    data.avatarFrameSprite = [&] { return frame; };
    screens->RegisterPopup("profile",
                           [this](Engine::Object& parent) -> Engine::Object& { return Load("profile", parent); });
    NewHomeScreen& screen = ShowHome();
    const auto& avatar = screen.Owner().Find("content/home_tab/card/avatarFrame/avatar")->Require<Engine::UiImage>();
    const auto& border = screen.Owner().Find("content/home_tab/card/avatarFrame/frame")->Require<Engine::UiImage>();
    EXPECT_EQ(avatar.texture, sprites.Find("ui/icons/avatars/owl"));
    EXPECT_EQ(border.texture, sprites.Find("ui/icons/avatars/frame_gold"));
    EXPECT_TRUE(border.IsEnabled());
    Tap(*screen.Owner().Find("content/home_tab/card"));
    Play(0.4);
    PopupBase* profile = screens->GetTopPopup();
    ASSERT_NE(profile, nullptr);
    worn = "ui/icons/avatars/bear";
    frame = "ui/icons/avatars/frame_star";
    profile->ClosePopup();
    Play(0.4);
    EXPECT_EQ(avatar.texture, sprites.Find("ui/icons/avatars/bear"));
    EXPECT_EQ(border.texture, sprites.Find("ui/icons/avatars/frame_star"));
    // A frame the table cannot draw leaves the card's plain border, never the last frame's.
    Tap(*screen.Owner().Find("content/home_tab/card"));
    Play(0.4);
    frame = std::nullopt;
    ASSERT_NE(screens->GetTopPopup(), nullptr);
    screens->GetTopPopup()->ClosePopup();
    Play(0.4);
    EXPECT_FALSE(border.IsEnabled());
}

// The card shows where the player stands in the league: the arena's medal, the division and the trophies toward
// the next one, worked out from the trophies held at each visit; the champion arena, which has no divisions, shows
// its total.
TEST_F(HomeScreenTest, TheCardShowsTheMedalTheDivisionAndTheTrophiesTowardTheNext) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    // The content's medals stop at arena 8 here.
    std::vector<int32_t> dressed;
    const Engine::UiModel* dressedModel = nullptr;
    actions.dressMedal = [&](Engine::UiModel& model, int32_t arena) {
        dressed.push_back(arena);
        dressedModel = &model;
        return arena != 9;
    };
    MainPlayer& player = user->GetMainPlayer();
    player.arena = 1;
    player.trophieInCurrentArena = 100;
    NewHomeScreen& screen = ShowHome();
    Engine::Object& league = *screen.Owner().Find("content/home_tab/card/league");
    ASSERT_EQ(dressed, std::vector<int32_t>{1});
    EXPECT_EQ(dressedModel, league.Find("medal")->Get<Engine::UiModel>()) << "the medal stands on the card";
    EXPECT_EQ(league.Require<LeagueGUI>().MedalShown(), 1);
    const auto text = [&](const char* part) { return league.Find(part)->Require<Engine::UiText>().text; };
    // Three stars of 30 trophies a division in the first arena: 100 trophies are 10 into its second division.
    EXPECT_EQ(text("progress/count"), "10/90");
    EXPECT_NE(text("name").find("Recruit"), std::string::npos) << text("name");
    EXPECT_TRUE(league.Find("progress")->ActiveSelf());
    EXPECT_FALSE(league.Find("champion")->ActiveSelf());

    player.arena = 9;
    player.trophieInCurrentArena = 140;
    VisitAgain();
    EXPECT_EQ(dressed.back(), 9) << "the medal follows the arena";
    EXPECT_EQ(league.Require<LeagueGUI>().MedalShown(), 0) << "a medal the content lacks shows none";
    EXPECT_FALSE(league.Find("progress")->ActiveSelf());
    EXPECT_TRUE(league.Find("champion")->ActiveSelf());
    EXPECT_EQ(text("champion"), "140");
    EXPECT_NE(text("name").find("Champion"), std::string::npos) << text("name");
}

TEST_F(HomeScreenTest, ShopAndSocialOpenAtTheirLevelsAndTheTopBarFollowsTheTab) {
    NewHomeScreen& screen = ShowHome();
    const int32_t shopLevel = screen.RequiredLevel(NewHomeScreen::kShopTab);
    ASSERT_GT(shopLevel, 1);
    Engine::Object& shopTab = *screen.Owner().Find("tabBar/tabs/tabShop");
    EXPECT_TRUE(shopTab.Find("lock")->ActiveSelf());
    Tap(shopTab);
    Play(0.1);
    EXPECT_EQ(screen.CurrentTabIndex(), NewHomeScreen::kHomeTab) << "a locked tab only tells its level";

    user->GetMainPlayer().level = shopLevel;
    screen.RefreshLocks();
    EXPECT_FALSE(shopTab.Find("lock")->ActiveSelf());
    Tap(shopTab);
    Play(0.3);
    EXPECT_EQ(screen.CurrentTabIndex(), NewHomeScreen::kShopTab);
    EXPECT_TRUE(screen.TopBar()->IsShown());
    EXPECT_EQ(screen.Tune(), MenuMusicType::snd_music_shop) << "the shop plays its own tune";
    EXPECT_FALSE(screen.Content(NewHomeScreen::kHomeTab)->IsShownTab());

    // The heroes' tab hides the bar; home shows it again.
    Tap(*screen.Owner().Find("tabBar/tabs/tabHeroes"));
    Play(0.3);
    EXPECT_FALSE(screen.TopBar()->IsShown());
    EXPECT_EQ(screen.Tune(), screen.RandomBgMusic()) << "the other tabs the visit's menu tune";
    Tap(*screen.Owner().Find("tabBar/tabs/tabHome"));
    Play(0.3);
    EXPECT_TRUE(screen.TopBar()->IsShown());
    EXPECT_EQ(screen.CurrentTabIndex(), NewHomeScreen::kHomeTab);
}

// The menu's sound, heard through a loopback mixer that outlives the scene's audio manager.
struct LoopbackMixer {
    Engine::Mixer mixer{{.loopback = true, .sampleRate = 48000, .voices = 8}};
};
class HomeMusicTest : protected LoopbackMixer, public HomeScreenTest {
protected:
    AudioManager& PlaceAudio() {
        return GameTest::PlaceManager<AudioManager>(scene, [this](AudioManager& placed) {
            placed.mixer = &mixer;
            // Every tune a second of silence.
            placed.clips = [](const std::string&) {
                return std::optional(Engine::SoundData{.samples = std::vector<std::int16_t>(48000)});
            };
        });
    }
};

// A fade that the screen before began (the search's tune, the lobby gone) stops as the home shows: the tune it led
// to never comes, the music is back at its volume, and the home's own tune takes over.
TEST_F(HomeMusicTest, ShowingTheHomeCutsTheFadeTheScreenBeforeBegan) {
    AudioManager& audio = PlaceAudio();
    audio.PlayMusic(MenuMusicType::snd_music_shop, false, true);
    audio.PlayMusic(MenuMusicType::snd_music_matching, true, true);
    Play(0.5);
    ASSERT_LT(audio.MusicSource().volume, 0.9f);

    Home();
    auto* screen = dynamic_cast<NewHomeScreen*>(screens->ShowScreenByType(UIScreenType::HOME_SCREEN));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_music_shop) << "no tab yet: the tune playing stays";
    EXPECT_EQ(audio.MusicSource().volume, 1.0f);
    Play(1.5);
    EXPECT_EQ(audio.CurrentMusicType(), screen->RandomBgMusic());
    ASSERT_NE(audio.MusicSource().clip, nullptr);
    EXPECT_EQ(audio.MusicSource().clip->name, Base::EnumToString(screen->RandomBgMusic()));
    EXPECT_EQ(audio.MusicSource().volume, 1.0f);
}

// The rating question comes after a won battle once more than five battles were counted since the last offer,
// unless the game was rated or a forced advert was shown. No resets the count; Yes twice rates the game, which
// is never asked again.
TEST_F(HomeScreenTest, TheRatingIsAskedAfterAWinPastFiveBattlesUntilTheGameIsRated) {
    struct Case {
        int32_t battles;
        BattleEndResult result;
        bool forcedAd, asked;
    };
    bool forcedAd = false;
    actions.showForcedAd = [&forcedAd] { return forcedAd; };
    for (const Case& c : {Case{5, BattleEndResult::WIN, false, false}, Case{6, BattleEndResult::LOSE, false, false},
                          Case{6, BattleEndResult::WIN, true, false}, Case{6, BattleEndResult::WIN, false, true}}) {
        user->battlesCountToRating = c.battles;
        user->lastBattleResult = c.result;
        forcedAd = c.forcedAd;
        screens->DropScreens();
        Play(0.1);
        ShowHome();
        EXPECT_EQ(dynamic_cast<PURating*>(screens->GetTopPopup()) != nullptr, c.asked) << c.battles;
    }
    auto& rating = dynamic_cast<PURating&>(*screens->GetTopPopup());
    rating.OnClickNo();
    Play(0.3);
    EXPECT_EQ(user->battlesCountToRating, 0) << "a No starts the count again";
    EXPECT_FALSE(status->DataModel().hasRatedGame);

    user->battlesCountToRating = 6;
    screens->DropScreens();
    Play(0.1);
    ShowHome();
    auto& again = dynamic_cast<PURating&>(*screens->GetTopPopup());
    again.OnClickYes();
    EXPECT_EQ(again.Question(), 2) << "the first Yes asks the second question";
    EXPECT_FALSE(status->DataModel().hasRatedGame);
    again.OnClickYes();
    Play(0.3);
    EXPECT_TRUE(status->DataModel().hasRatedGame);
    EXPECT_EQ(screens->PopupCount(), 0u);
    user->battlesCountToRating = 20;
    screens->DropScreens();
    Play(0.1);
    ShowHome();
    EXPECT_EQ(screens->PopupCount(), 0u) << "a rated game is never asked again";
}

// The menus' heroes are menu models: the heroes tab's and the home's, which springs up as its tab shows, stands
// still on its own, and turns under a sideways drag over the hero, not under one beside it on the stage.
TEST_F(HomeScreenTest, TheHomeHeroStandsStillAndTurnsWhenDraggedOverIt) {
    int dressed = 0;
    actions.dressHero = [&dressed](Engine::UiModel&, int32_t, int32_t) {
        ++dressed;
        return std::unique_ptr<Engine::Animator>();
    };
    HeroesTab heroes = OpenHeroesTab();
    EXPECT_EQ(dressed, 2) << "the home's hero, then the heroes tab's";
    Engine::Object* heroesStage = heroes.screen.Owner().Find("content/tab_heroes/panel/stage/hero");
    ASSERT_NE(heroesStage, nullptr);
    EXPECT_TRUE(heroesStage->Require<CharacterMenu>().canRotation);

    Tap(*heroes.screen.Owner().Find("tabBar/tabs/tabHome"));
    Play(0.1);
    Engine::Object& stage = *heroes.screen.Owner().Find("content/home_tab/stage/hero");
    auto& hero = stage.Require<CharacterMenu>();
    auto& shown = stage.Require<Engine::UiModel>();
    EXPECT_TRUE(hero.IsAppearing());
    EXPECT_EQ(dressed, 2) << "the same hero is not dressed again";
    EXPECT_TRUE(hero.canRotation);
    EXPECT_FLOAT_EQ(shown.pitchDegrees, CharacterMenu::DEFAULT_ROTATION.x);
    Play(2.0);
    EXPECT_FALSE(hero.IsAppearing());
    const float rest = shown.turnDegrees;
    EXPECT_FLOAT_EQ(rest, CharacterMenu::DEFAULT_ROTATION.y) << "no turning on its own";

    Engine::PointerRouter router{canvas};
    const glm::vec2 origin = canvas.ToCanvas({0.0f, 0.0f});
    const glm::vec2 unit = canvas.ToCanvas({1.0f, 1.0f}) - origin;
    auto pixels = [&](glm::vec2 at) { return (at - origin) / unit; };
    auto drag = [&](glm::vec2 from, float by) {
        router.Handle({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = pixels(from)});
        for (int i = 1; i <= 6; ++i) {
            router.Handle({.kind = Engine::InputKind::PointerMove,
                           .pointer = 0,
                           .position = pixels(from + glm::vec2(by * static_cast<float>(i) / 6.0f, 0.0f))});
            Play(1.0 / 60.0);
        }
        router.Handle(
            {.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = pixels(from + glm::vec2(by, 0))});
    };
    const Engine::Rect rect = stage.Require<Engine::UiNode>().CanvasRect();
    const glm::vec2 body{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.6f};
    drag(body, 100.0f);
    EXPECT_NEAR(shown.turnDegrees, rest + 100.0f * CharacterTouchBox::kDegreesPerUnit, 2.0f);
    const float turned = shown.turnDegrees;
    drag({rect.x + 8.0f, body.y}, 100.0f);
    EXPECT_FLOAT_EQ(shown.turnDegrees, turned) << "the stage beside the hero is not the hero";
}

// Back on the home after a match: the weak-connection icon of that match goes, and a challenge round the match
// ended is told of once, with the hours until the next round.
TEST_F(HomeScreenTest, TheHomeHidesTheWeakLinkIconAndTellsOfAnEndedEventRoundOnce) {
    DialogSystem& dialog = Load("dialog", interfaceRoot).Require<DialogSystem>();
    DialogEntity words = Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json"));
    words.InitDic();
    dialog.SetDataAsset(words);
    dialog.ShowConnectionWarningIcon(true);
    user->hasJustEndedEventRound = true;
    ShowHome();
    EXPECT_FALSE(dialog.IsConnectionWarningShown());
    ASSERT_EQ(dialog.ShownDialog(), EDialogType::DIALOG_608);
    const std::vector<const Engine::UiText*> texts = dialog.ShownTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const Engine::UiText* text) {
        return text->text.find("starts in 3 hours") != std::string::npos;
    })) << "the hours until the next round";
    EXPECT_FALSE(user->hasJustEndedEventRound);

    dialog.ForceHideDialog();
    VisitAgain();
    EXPECT_FALSE(dialog.IsShown()) << "told once";
}

// The tab's buttons of features that come with later screens: below the feature's level the level it opens at,
// at it its popup when a feature registered one, else that it is coming; the card opens the profile alike.
TEST_F(HomeScreenTest, TheFeatureButtonsTellTheirLevelOpenTheirPopupOrThatTheyAreComing) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    ConfirmMgr* confirm = &Load("confirm", interfaceRoot).Require<ConfirmMgr>();
    NewHomeScreen& screen = ShowHome();
    const int32_t chatLevel = FeatureUnlockLevel(&services.ui, Home().LinksForScreens(), Rules::FeatureID::CHAT);
    ASSERT_GT(chatLevel, 1);
    const auto tap = [&](const char* button) {
        Tap(*screen.Owner().Find(std::string("content/home_tab/") + button));
        Play(0.3);
        return confirm->NotiText();
    };
    EXPECT_EQ(tap("btnChat"), "Unlocks at level " + std::to_string(chatLevel));
    EXPECT_EQ(tap("btnVideos"), "Coming soon!") << "the videos open at no level";
    EXPECT_EQ(tap("card"), "Coming soon!");
    EXPECT_EQ(screens->PopupCount(), 0u);

    user->GetMainPlayer().level = chatLevel;
    EXPECT_EQ(tap("btnChat"), "Coming soon!");
    screens->RegisterPopup(TabHome::kChatPopup, [this](Engine::Object& parent) -> Engine::Object& {
        return Engine::LoadLayout(scene, &parent, Base::ParseJson(bundles.Read("ui/layouts/game_mode_rules.json")),
                                  homeTypes, env, "chat");
    });
    tap("btnChat");
    EXPECT_EQ(screens->PopupCount(), 1u) << "a registered popup opens";
}

// A tab the screen has not got is refused: the tab shown stays shown, with its tune and top bar.
TEST_F(HomeScreenTest, AnUnknownTabChangesNothing) {
    NewHomeScreen& screen = ShowHome();
    const MenuMusicType tune = screen.Tune();
    for (int tab : {-1, 5, 99}) {
        screen.OnSelectedHandle(tab);
        Play(0.2);
        EXPECT_EQ(screen.CurrentTabIndex(), NewHomeScreen::kHomeTab) << tab;
        EXPECT_TRUE(screen.Content(NewHomeScreen::kHomeTab)->IsShownTab()) << tab;
        EXPECT_EQ(screen.Tune(), tune) << tab;
        EXPECT_TRUE(screen.TopBar()->IsShown()) << tab;
    }
    // A known tab still opens after.
    screen.OnSelectedHandle(NewHomeScreen::kHeroTab);
    Play(0.2);
    EXPECT_EQ(screen.CurrentTabIndex(), NewHomeScreen::kHeroTab);
}

TEST_F(HomeScreenTest, TheTopBarCountsGainsInWavesAndNeverWritesABalance) {
    NewHomeScreen& screen = ShowHome();
    TopBarManager& bar = *screen.TopBar();
    ASSERT_EQ(bar.CurrentCoin(), 100);
    EXPECT_EQ(bar.CurrentGem(), 7);
    // The bar's waves keep the pace of the fly-in whose burst they count, its most icons capping a wave.
    const FakeTopBarCurrency& fly = *bar.FlyIn();
    EXPECT_FLOAT_EQ(bar.WaveSeconds(50), fly.itemsWaveRate * std::sqrt(static_cast<float>(fly.maxParticles)));
    EXPECT_FLOAT_EQ(bar.WaveSeconds(4), fly.itemsWaveRate * 2.0f);

    ::testing::internal::CaptureStdout();
    user->CreditCoin(50, true);
    user->CreditCoin(20, true);
    EXPECT_TRUE(bar.PlayingAnEffect());
    EXPECT_EQ(bar.PendingEffects(), 1u) << "the second gain waits for the first wave";
    // A spending meanwhile shows at once, and the counts end where the balance stands.
    ASSERT_TRUE(user->DebitCoin(30));
    // The player's balance moves on its own: the display never writes it back.
    user->GetMainPlayer().coin = 999;
    Play(bar.WaveSeconds(50) + 0.1);
    EXPECT_EQ(bar.PendingEffects(), 0u);
    Play(bar.WaveSeconds(20) + fly.FlightSeconds() + fly.CountSeconds(20) + 0.2);
    const std::string told = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(bar.PlayingAnEffect());
    EXPECT_EQ(bar.CurrentCoin(), 140);
    EXPECT_EQ(user->GetMainPlayer().coin, 999);
    // Each wave tells the figure its count ends on, the last the sum of every change.
    const std::size_t first = told.find("home: coins wave in, bar shows ");
    const std::size_t last = told.rfind("home: coins wave in, bar shows 140\n");
    EXPECT_NE(first, std::string::npos) << told;
    EXPECT_NE(last, std::string::npos) << told;
    EXPECT_LT(first, last) << "one line a wave: " << told;
    // Shown again, the bar reads the balance as the player's data holds it.
    screen.OnScreenShow();
    EXPECT_EQ(bar.CurrentCoin(), 999);
}

// The bar's own count keeps the burst's pace: it starts as the first icon lands, runs one delayRate an icon
// (capped), and each step ticks with the sound of its kind and a pop of its icon.
TEST_F(HomeScreenTest, TheTopBarCountsAGainAsItsIconsLandWithTicks) {
    auto said = std::make_shared<std::vector<MenuSfxType>>();
    services.ui.playSound = [said](MenuSfxType sound) { said->push_back(sound); };
    std::vector<MenuSfxType>& heard = *said;
    NewHomeScreen& screen = ShowHome();
    TopBarManager& bar = *screen.TopBar();
    const FakeTopBarCurrency& fly = *bar.FlyIn();
    struct Case {
        TopBarManager::CurrencyType type;
        int32_t before, gain;
        MenuSfxType tick, other;
        const char* icon;
    };
    for (const Case& c : {Case{TopBarManager::CurrencyType::COIN, 100, 200, MenuSfxType::snd_gui_coin_solo,
                               MenuSfxType::snd_gui_gem_solo, "bar/currency/coin/icon"},
                          Case{TopBarManager::CurrencyType::GEM, 7, 10, MenuSfxType::snd_gui_gem_solo,
                               MenuSfxType::snd_gui_coin_solo, "bar/currency/gem/icon"}}) {
        const auto shown = [&] {
            return c.type == TopBarManager::CurrencyType::COIN ? bar.CurrentCoin() : bar.CurrentGem();
        };
        const Engine::UiNode& icon = bar.Owner().Find(c.icon)->Require<Engine::UiNode>();
        ASSERT_EQ(shown(), c.before);
        heard.clear();
        ::testing::internal::CaptureStdout();
        if (c.type == TopBarManager::CurrencyType::COIN)
            user->CreditCoin(c.gain, true);
        else
            user->CreditGem(c.gain, true);
        Play(fly.FlightSeconds() - 0.05);
        EXPECT_EQ(shown(), c.before) << "nothing counts before the first icon lands";
        const float count = fly.CountSeconds(c.gain);
        EXPECT_FLOAT_EQ(count, fly.delayRate * static_cast<float>(std::min(c.gain, fly.maxParticles)));
        float biggest = 0.0f;
        bool between = false;
        // Up to just before the count's end, the first icon landing 0.05 s in.
        for (double t = 0; t < 0.05 + count - 0.03; t += 1.0 / 60.0) {
            Play(1.0 / 60.0);
            biggest = std::max(biggest, icon.scale.x);
            between = between || (shown() > c.before && shown() < c.before + c.gain);
        }
        EXPECT_TRUE(between) << "the count runs over the burst's time";
        EXPECT_LT(shown(), c.before + c.gain);
        Play(0.1 + 2 * fly.vibrateDuration);
        const std::string told = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(shown(), c.before + c.gain);
        EXPECT_GT(biggest, 1.05f) << "the icon pops at a tick";
        EXPECT_FLOAT_EQ(icon.scale.x, 1.0f);
        const auto ticks = std::count(heard.begin(), heard.end(), c.tick);
        EXPECT_GE(ticks, 2) << "a tick at each step";
        EXPECT_LE(ticks, static_cast<long>(count / fly.animRate) + 1) << "at most one an animRate";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), c.other), 0);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), MenuSfxType::snd_gui_coincount_short), 0);
        EXPECT_NE(told.find(fmt::format("home: {} wave in, bar shows {}\n", CurrencyName(c.type), c.before + c.gain)),
                  std::string::npos)
            << told;
        Play(bar.WaveSeconds(c.gain));
    }
}

TEST_F(HomeScreenTest, TheModeChoiceWaitsForTheLocalBattlesAndSurvivalAsksSoloOrDuo) {
    NewHomeScreen& screen = ShowHome();
    TabHome& tab = *screen.Home();
    // The mapping of in-game modes to party modes; squad survival keeps the party mode it had.
    struct Row {
        InGameMode chosen;
        GameMode gameMode;
    };
    for (const Row& row :
         {Row{InGameMode::KING, GameMode::KING}, Row{InGameMode::SOLO_SURVIVAL, GameMode::SURVIVAL},
          Row{InGameMode::TEAM_COLLECT_STAR, GameMode::RANKED}, Row{InGameMode::SQUAD_SURVIVAL, GameMode::RANKED}}) {
        tab.OnChangeGameMode(row.chosen);
        EXPECT_EQ(tab.ChoosingGameMode(), row.gameMode);
        ASSERT_TRUE(status->DataModel().lastChoseGameMode.has_value());
        EXPECT_EQ(status->DataModel().lastChoseGameMode->inGameMode, row.chosen);
        EXPECT_EQ(status->DataModel().lastChoseGameMode->gameMode, row.gameMode);
    }
    tab.OnChangeGameMode(InGameMode::TEAM_COLLECT_STAR);

    user->GetMainPlayer().playerMatch.battle = 3;
    auto& popup = dynamic_cast<PUGameMode&>(screens->ShowPopup(PUGameMode::kPopupName));
    Play(0.5);
    ASSERT_EQ(popup.Items().size(), 3u);
    GameModeChoiceItemView& survival = *popup.Items()[1];
    ASSERT_EQ(survival.gameMode, GameMode::SURVIVAL);
    survival.OnClickChooseMode();
    EXPECT_FALSE(survival.ShowsMatchingChoice()) << "three local battles open nothing yet";
    EXPECT_EQ(tab.ChoosingInGameMode(), InGameMode::TEAM_COLLECT_STAR);

    user->GetMainPlayer().playerMatch.battle = 4;
    survival.OnClickChooseMode();
    EXPECT_TRUE(survival.ShowsMatchingChoice());
    survival.OnClickDualMode();
    Play(0.5);
    EXPECT_EQ(tab.ChoosingInGameMode(), InGameMode::DUAL_SURVIVAL);
    EXPECT_EQ(status->DataModel().lastChoseGameMode->gameMode, GameMode::SURVIVAL);
    EXPECT_EQ(screens->PopupCount(), 0u) << "a choice closes the popup";
}

// The custom battle, beside the battle button, opens at the game-mode choice's level (3 when the tables name none),
// needs an account, and its button takes one press in 1.5 s; below the level it tells the level and makes no party.
TEST_F(HomeScreenTest, TheCustomBattleWaitsForItsLevelAndAnAccountAndTakesOnePressInItsBlock) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    ConfirmMgr* confirm = &Load("confirm", interfaceRoot).Require<ConfirmMgr>();
    bool local = false;
    data.playingFakeOrLocal = [&] { return local; };
    NewHomeScreen& screen = ShowHome();
    screens->featureUnlockLevelDict.erase(Rules::FeatureID::GAME_MODE);
    ASSERT_EQ(user->ProfileConfig().LevelOpening(Rules::FeatureID::GAME_MODE), 0) << "no row names the choice";
    Engine::Object& button = *screen.Owner().Find("content/home_tab/actions/battle/btnCustomBattle");
    const auto press = [&] {
        Tap(button);
        Play(0.1);
    };

    user->GetMainPlayer().level = 2;
    press();
    EXPECT_EQ(confirm->NotiText(), "Unlocks at level 3");
    EXPECT_EQ(battles, 0);
    Play(TabHome::kBattleButtonBlockSeconds);
    user->GetMainPlayer().level = 3;
    local = true;
    press();
    EXPECT_EQ(battles, 0) << "play without an account has no custom battle";
    EXPECT_EQ(confirm->NotiText(), "Unlocked at battle 3");

    Play(TabHome::kBattleButtonBlockSeconds);
    local = false;
    press();
    press();
    EXPECT_EQ(battles, 1) << "a press within the block does nothing";
    EXPECT_EQ(battleMode.gameMode, GameMode::CUSTOM_MODE);
    Play(TabHome::kBattleButtonBlockSeconds);
    press();
    EXPECT_EQ(battles, 2) << "the button takes presses again after its block";
}

// The mode's refill that came due while the popup was closed lands once: on the player's cap, which the card reads.
TEST_F(HomeScreenTest, ARefillThatCameDueIsCountedOnce) {
    ShowHome();
    MainPlayer& player = user->GetMainPlayer();
    player.maxBattleKey = 200;
    user->SetServerTime(1.7e9);
    player.lastTimeGetMaxKey = 1.7e9 - 3 * 3600;
    auto& popup = dynamic_cast<PUGameMode&>(screens->ShowPopup(PUGameMode::kPopupName));
    Play(0.2);
    GameModeChoiceItemView& team = *popup.Items()[0];
    ASSERT_NE(team.Config(), nullptr);
    const int32_t refill = team.Config()->bonusKeysPerPeriod;
    EXPECT_EQ(player.maxBattleKey, 200 + refill);
    EXPECT_EQ(team.CurrentBattleKeys(), std::min(team.Config()->maxBattleKeys, 200 + refill));
    EXPECT_GT(team.TimeToGetNextBonusKeys(), 0);
}

// A card out of keys offers a video while the day has videos left and one is ready; the keys it pays are the
// server's answer, and a refusal leaves the card as it was.
TEST_F(HomeScreenTest, AModeOutOfKeysOffersAVideoAndShowsTheKeysTheServerPaid) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    bool ready = true;
    std::function<void()> watched;
    std::function<void(const std::optional<Protocol::WatchAdKeysReply>&)> answer;
    std::optional<GameMode> askedFor;
    actions.rewardedVideoLoaded = [&ready] { return ready; };
    actions.showRewardedVideo = [&watched](std::function<void()> then) {
        watched = std::move(then);
        return true;
    };
    actions.addWatchAdKeys = [&](GameMode mode, auto done) {
        askedFor = mode;
        answer = std::move(done);
        return true;
    };
    ShowHome();
    MainPlayer& player = user->GetMainPlayer();
    user->SetServerTime(1.7e9);
    player.lastTimeGetMaxKey = 1.7e9;
    player.lastTimeGetMaxKeySurvivalMode = 1.7e9;
    player.maxBattleKey = 0;
    player.maxBattleKeySurvivalMode = 0;
    player.bonusKeysAdsLeftToday = 1;
    auto& popup = dynamic_cast<PUGameMode&>(screens->ShowPopup(PUGameMode::kPopupName));
    Play(0.2);
    GameModeChoiceItemView& team = *popup.Items()[0];
    GameModeChoiceItemView& survival = *popup.Items()[1];
    Engine::Object& offer = *team.Owner().Find("btnWatchAds");
    ASSERT_TRUE(team.HasBonusKeysAd());
    EXPECT_TRUE(offer.ActiveSelf());
    EXPECT_EQ(offer.Find("bonus")->Require<Engine::UiText>().text, "+10");
    EXPECT_FALSE(survival.HasBonusKeysAd()) << "survival offers no video";
    EXPECT_FALSE(survival.Owner().Find("btnWatchAds")->ActiveSelf());
    Play(0.5);
    Screenshot("mode_video_offer.png");

    // Each condition alone withdraws the offer.
    struct Case {
        int32_t cap;
        int32_t videosLeft;
        bool loaded;
    };
    for (const Case& c : {Case{5, 1, true}, Case{0, 0, true}, Case{0, 1, false}}) {
        player.maxBattleKey = c.cap;
        player.bonusKeysAdsLeftToday = c.videosLeft;
        ready = c.loaded;
        team.SetData();
        EXPECT_FALSE(team.HasBonusKeysAd()) << c.cap << " keys, " << c.videosLeft << " videos, ready " << c.loaded;
    }
    team.OnClickWatchAd();
    EXPECT_FALSE(watched) << "no video is shown while none is ready";

    player.maxBattleKey = 0;
    player.bonusKeysAdsLeftToday = 1;
    ready = true;
    team.SetData();
    team.OnClickWatchAd();
    ASSERT_TRUE(watched);
    std::exchange(watched, nullptr)();
    ASSERT_EQ(askedFor, GameMode::RANKED);
    ASSERT_TRUE(answer);
    std::exchange(answer, nullptr)(std::nullopt);
    EXPECT_EQ(team.CurrentBattleKeys(), 0) << "a refusal pays nothing";
    EXPECT_TRUE(team.HasBonusKeysAd());

    team.OnClickWatchAd();
    std::exchange(watched, nullptr)();
    std::exchange(answer, nullptr)(
        Protocol::WatchAdKeysReply{.gameMode = 0, .adsBonusKeys = 10, .maxBattleKey = 10, .bonusKeysAdsLeftToday = 0});
    EXPECT_EQ(team.CurrentBattleKeys(), 10);
    EXPECT_FALSE(team.HasBonusKeysAd());
    EXPECT_FALSE(offer.ActiveSelf());
    EXPECT_EQ(team.Owner().Find("keysGroup/keys")->Require<Engine::UiText>().text, "10/240");

    // The desktop's video plays on a screen of its own: its bar fills over the video's seconds, then it closes
    // itself with the reward; a skip earns nothing.
    screens->RegisterPopup(PURewardedVideo::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        return Engine::LoadLayout(scene, &parent, Base::ParseJson(bundles.Read("ui/layouts/rewarded_video.json")),
                                  homeTypes, env, "rewarded_video");
    });
    std::vector<bool> ends;
    auto& video = dynamic_cast<PURewardedVideo&>(screens->ShowPopup(PURewardedVideo::kPopupName));
    video.onFinished = [&ends](bool toTheEnd) { ends.push_back(toTheEnd); };
    Play(2.0);
    Screenshot("rewarded_video.png");
    EXPECT_TRUE(ends.empty());
    Play(3.5);
    EXPECT_EQ(ends, std::vector<bool>{true});
    auto& again = dynamic_cast<PURewardedVideo&>(screens->ShowPopup(PURewardedVideo::kPopupName));
    again.onFinished = [&ends](bool toTheEnd) { ends.push_back(toTheEnd); };
    Play(1.0);
    again.OnClickSkip();
    Play(6.0);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));

    // The forced interstitial plays on a screen of the same kind with its own texts, and closes itself.
    screens->RegisterPopup(PURewardedVideo::kInterstitialName, [this](Engine::Object& parent) -> Engine::Object& {
        return Engine::LoadLayout(scene, &parent, Base::ParseJson(bundles.Read("ui/layouts/interstitial_ad.json")),
                                  homeTypes, env, "interstitial_ad");
    });
    auto& advert = dynamic_cast<PURewardedVideo&>(screens->ShowPopup(PURewardedVideo::kInterstitialName));
    advert.onFinished = [&ends](bool toTheEnd) { ends.push_back(toTheEnd); };
    Play(2.0);
    Screenshot("interstitial_ad.png");
    EXPECT_EQ(advert.Owner().Find("panel/timeLeft")->Require<Engine::UiText>().text, "Closes in 3 s");
    Play(3.5);
    EXPECT_EQ(ends.size(), 3u) << "it closed itself";
    EXPECT_NE(screens->GetTopPopup(), &advert);
}

// Every mail kind has its title in the shipped texts; a kind the game does not know has none.
TEST(MailTitles, EachKindIsTitledFromItsTextKey) {
    GameTest::EnglishTexts english;
    for (int32_t type = 0; type <= 32; ++type) {
        const std::optional<std::string_view> key = MailTitleKey(type);
        ASSERT_TRUE(key) << type;
        EXPECT_TRUE(english.Get()->Text(*key).has_value()) << "kind " << type << " names the missing text " << *key;
    }
    struct Row {
        int32_t type;
        std::string_view title;
    };
    for (const Row& row : {Row{0, "Join request"}, Row{2, "Guild recommendation"}, Row{15, "Message from the team"},
                           Row{18, "Glory box"}, Row{22, "Quests"}, Row{25, "Good to know"}, Row{29, "Guild news"},
                           Row{30, "About us"}, Row{32, "Promotion"}})
        EXPECT_EQ(english.Get()->Text(*MailTitleKey(row.type)), row.title) << row.type;
    EXPECT_FALSE(MailTitleKey(-1));
    EXPECT_FALSE(MailTitleKey(33));
}

TEST_F(HomeScreenTest, SettingsKeepSoundMusicAndGraphicsAndHideTheTopBar) {
    NewHomeScreen& screen = ShowHome();
    auto& settings = dynamic_cast<SettingManager&>(screens->ShowPopup(SettingManager::kPopupName));
    Play(0.3);
    EXPECT_FALSE(screen.TopBar()->IsVisible);
    settings.OnSoundChanged(false);
    settings.OnMusicChanged(false);
    settings.OnGraphicsLow(true);
    EXPECT_FALSE(status->DataModel().isSound);
    EXPECT_FALSE(status->DataModel().isMusic);
    EXPECT_EQ(graphics->CurrentQualityLevel(), 0);
    settings.ClosePopup();
    Play(0.3);
    EXPECT_TRUE(screen.TopBar()->IsVisible);

    // What the next run reads from the file.
    UserStatusDataManager again(folder);
    again.Start();
    EXPECT_FALSE(again.DataModel().isSound);
    EXPECT_FALSE(again.DataModel().isMusic);
    EXPECT_EQ(again.GetMemory(), 0);

    // Opened again, the switches show what is stored, and filling them changes nothing.
    status->TurnMusic(true);
    screens->ShowPopup(SettingManager::kPopupName);
    Play(0.3);
    EXPECT_TRUE(status->DataModel().isMusic);
    EXPECT_FALSE(status->DataModel().isSound);
}

// The home's own requests of the player wait for the backend's event table, and their replies are the feature's:
// one that comes once the feature has gone does nothing.
TEST_F(HomeScreenTest, ThePlayersRequestsWaitForTheEventTableAndEndWithTheFeature) {
    GameTest::HeldService service;
    GSEventConfig events;
    events.allEventConfigs = {{GsEventKey::ClaimDailyBattleKey, {"amount"}}};
    events.ParseToDictionary();
    const GSEventConfig* table = nullptr;
    user->BKRewardDaily = 2;
    int answers = 0;
    HomeData player;
    player.user = [this]() -> ApplicationUser* { return &*user; };
    {
        HomeFeature requests(HomeNeeds{.screens = *screens,
                                       .loadPopup = {},
                                       .forceDisconnect = {},
                                       .backend = &service,
                                       .events = [&] { return table; },
                                       .takeStreamerLink = {},
                                       .readMailPref = {},
                                       .writeMailPref = {},
                                       .showHome = true,
                                       .activeScene = {},
                                       .notifications = nullptr,
                                       .localNow = {},
                                       .text = {},
                                       .repeatNotifications = {},
                                       .data = player,
                                       .actions = {}});
        const HomeActions& requested = requests.LinksForScreens()->actions;
        const auto count = [&](const auto&...) { ++answers; };
        EXPECT_FALSE(requested.claimGiftCode("SPRING2027AB", count)) << "no event table yet";
        EXPECT_FALSE(requested.claimDailyKeys(DailyKeyKind::Battle, count));
        EXPECT_TRUE(service.sent.empty());
        table = &events;
        EXPECT_TRUE(requested.claimGiftCode("SPRING2027AB", count));
        EXPECT_TRUE(requested.claimDailyKeys(DailyKeyKind::Battle, count));
        ASSERT_EQ(service.sent.size(), 2u);
        EXPECT_EQ(service.sent[1].EventKey(), "ClaimDailyBattleKey");
    }
    service.AnswerRest(Backend::Reply::Success(Base::ParseJson(R"({"amount": 2, "battleKey": 9})")));
    EXPECT_EQ(answers, 0) << "the feature has gone";
}

// The gift code: refused before sending when its form is wrong or it was just sent or redeemed; sent once at a
// time; a redeemed code's coins and gems are credited as the server paid them; three quick refusals make the
// player wait five minutes from the last.
TEST_F(HomeScreenTest, AGiftCodeIsCheckedSentOnceAtATimeAndPaidAsTheServerSays) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    ConfirmMgr* confirm = &Load("confirm", interfaceRoot).Require<ConfirmMgr>();
    GameTest::HeldService service;
    Backend::ReplyScope owner;
    actions.claimGiftCode = [&](const std::string& code, std::function<void(const GiftCodeOutcome&)> done) {
        ClaimGiftCode(service, owner, *user, code, std::move(done));
        return true;
    };
    user->SetServerTime(1'800'000'000);
    ShowHome();
    auto& settings = dynamic_cast<SettingManager&>(screens->ShowPopup(SettingManager::kPopupName));
    Play(0.3);
    PUGiftCode* popup = nullptr;
    const auto open = [&] {
        Tap(*settings.Owner().Find("panel/extras/btnGiftCode"));
        Play(0.3);
        popup = dynamic_cast<PUGiftCode*>(screens->GetTopPopup());
        return popup != nullptr;
    };
    ASSERT_TRUE(open());
    EXPECT_EQ(popup->Owner().Find("panel/instruction")->Require<Engine::UiText>().text,
              "Enter your 12-character gift code below");
    Screenshot("gift_code.png");
    const auto send = [&](const std::string& code) {
        popup->InputField().SetText(code);
        popup->OnClickSend();
        Play(0.1);
    };
    const auto sendable = [&] {
        const auto* group = popup->Owner().Find("panel/btnSend")->Get<Engine::UiGroup>();
        return !group || group->interactable;
    };

    // The field holds 12 characters at most; these are too few, or not all ASCII letters and digits.
    for (const char* code : {"", "SPRING2027A", "SPRING 2027A", "SPRING2027A!", "SPRINGÉ20270"}) {
        send(code);
        EXPECT_EQ(confirm->NotiText(), "That doesn't look like a gift code") << code;
    }
    EXPECT_TRUE(service.sent.empty());

    send("spring2027ab");
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "ClaimGiftCode");
    EXPECT_EQ(std::get<std::string>(*service.sent[0].Find("giftCode")), "spring2027ab");
    EXPECT_FALSE(sendable()) << "one code in flight at most";
    send("spring2027ab");
    EXPECT_EQ(confirm->NotiText(), "Hold on, your code is on its way!");
    EXPECT_EQ(service.sent.size(), 1u);
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"reward": {"coin": 250, "gem": 4}})")));
    Play(0.5);
    EXPECT_EQ(user->GetMainPlayer().coin, 350);
    EXPECT_EQ(user->GetMainPlayer().gem, 11);
    EXPECT_EQ(confirm->NotiText(), "Code redeemed! Enjoy your gift!");
    EXPECT_EQ(screens->GetTopPopup(), &settings) << "the gift-code popup closed";

    // Opened again, the code just redeemed is refused at once.
    ASSERT_TRUE(open());
    EXPECT_TRUE(sendable());
    send("spring2027ab");
    EXPECT_EQ(confirm->NotiText(), "You already claimed this code");
    EXPECT_EQ(service.sent.size(), 1u);

    // Three refusals 30 s apart; a new code 100 s after the third waits, 301 s after it goes.
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"NOSUCHCODE01", "We couldn't find that code"},
        {"NOSUCHCODE02", "You already claimed this code"},
        {"NOSUCHCODE03", "Something went wrong. Please try again."}};
    const int32_t errors[] = {-1, -2, -7};
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        send(refusals[i].first);
        service.AnswerNext(Backend::Reply::Error(
            Base::ParseJson(R"({"giftCodeRefused": "no", "error": )" + std::to_string(errors[i]) + "}")));
        EXPECT_EQ(confirm->NotiText(), refusals[i].second);
        EXPECT_EQ(popup->FailedAttempts(), static_cast<int32_t>(i + 1));
        EXPECT_EQ(popup->InputField().Text(), "") << "the field is cleared";
        user->SetServerTime(user->ServerTime() + 30);
    }
    EXPECT_EQ(service.sent.size(), 4u);
    user->SetServerTime(user->ServerTime() + 70);
    send("NEWCODE00001");
    EXPECT_EQ(confirm->NotiText(), "Too many tries. Please wait a moment.");
    EXPECT_EQ(service.sent.size(), 4u);
    user->SetServerTime(user->ServerTime() + 201);
    send("NEWCODE00001");
    EXPECT_EQ(service.sent.size(), 5u);
    // Refused 90 s after the last failure, with the popup closed meanwhile: still counted, afresh.
    popup->ClosePopup();
    Play(0.3);
    user->SetServerTime(user->ServerTime() + 90);
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"giftCodeRefused": "no", "error": -1})")));
    EXPECT_EQ(Home().RunState().giftCode.failedAttempts, 1);
    EXPECT_EQ(screens->GetTopPopup(), &settings);

    // The server's own bounds, each told apart; 400 s apart, so that none waits for the one before.
    const std::pair<int32_t, const char*> bounds[] = {{-3, "You've already had a streamer gift"},
                                                      {-4, "This code's gifts have all been claimed"},
                                                      {-5, "No more gift code tries today. Come back tomorrow!"}};
    for (const auto& [error, text] : bounds) {
        user->SetServerTime(user->ServerTime() + 400);
        ASSERT_TRUE(open());
        send("BOUNDCODE00" + std::to_string(-error));
        service.AnswerNext(Backend::Reply::Error(
            Base::ParseJson(R"({"giftCodeRefused": "no", "error": )" + std::to_string(error) + "}")));
        EXPECT_EQ(confirm->NotiText(), text) << error;
        EXPECT_EQ(Home().RunState().giftCode.failedAttempts, 1) << "a failure long after the one before";
        popup->ClosePopup();
        Play(0.3);
    }
}

// The settings' emoji button opens the emoji popup, and each community button opens its own page through the
// run's link opener (the desktop's prints and logs it).
TEST_F(HomeScreenTest, TheSettingsOpenTheEmojiPopupAndEachCommunityPage) {
    ASSERT_STREQ(CommunicationManager::kPopupName, "communication");
    // Registered as the collection registers it, with the shipped cosmetics and a player's emoji.
    const AvatarConfigs cosmetics = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    user->Emoji = {{11, 1, true, 0}, {12, 1, false, 0}, {13, 1, false, 0}};
    screens->RegisterPopup(CommunicationManager::kPopupName, [&](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = Load("communication", parent);
        made.Require<CommunicationManager>().Setup(cosmetics, user->Emoji);
        return made;
    });
    ShowHome();
    auto& settings = dynamic_cast<SettingManager&>(screens->ShowPopup(SettingManager::kPopupName));
    Play(0.3);
    Screenshot("settings.png");
    Tap(*settings.Owner().Find("panel/extras/btnEmoji"));
    Play(0.3);
    auto* emoji = dynamic_cast<CommunicationManager*>(screens->GetTopPopup());
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->Items().size(), 2u) << "the player's emoji not in use";
    emoji->ClosePopup();
    Play(0.3);

    const struct {
        const char* button;
        std::string address;
    } pages[] = {
        {"group", settings.groupPage},      {"videos", settings.videoChannel}, {"news", settings.microblogPage},
        {"website", settings.website},      {"chat", settings.chatInvitation}, {"feedback", settings.chatInvitation},
        {"policy", settings.privacyPolicy},
    };
    std::vector<std::string> wanted;
    for (const auto& page : pages) {
        Tap(*settings.Owner().Find(std::string("panel/links/") + page.button));
        wanted.push_back(page.address);
    }
    EXPECT_EQ(Home().LinksOpenedHere(), wanted);
    for (const std::string& address : wanted) EXPECT_TRUE(address.starts_with("https://")) << address;
}

// The target priority shows the stored choice and a new one is saved at once; the social switch unlinks only on
// the server's word (a refusal changes nothing); the games service's sign-in clears the signed-out mark.
TEST_F(HomeScreenTest, SettingsKeepTheTargetPriorityAndChangeAccountLinksOnlyOnSuccess) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    const fs::path file = folder / "preferences.json";
    Engine::Preferences prefs(file);
    prefs.SetInt(SettingParam::AUTO_TARGET_FIRST, 1);
    data.preferences = [&prefs] { return &prefs; };
    MainPlayer& player = user->GetMainPlayer();
    player.isFacebookLinked = true;
    player.linkedAccounts = {"FB"};
    std::function<void(bool)> unlinked, signedIn;
    bool serviceOn = false;
    actions.socialUnlink = [&unlinked](std::function<void(bool)> done) { unlinked = std::move(done); };
    actions.gameServiceConnected = [&serviceOn] { return serviceOn; };
    actions.gameServiceLogin = [&signedIn](std::function<void(bool)> done) { signedIn = std::move(done); };
    status->DisconnectedService(true);

    ShowHome();
    auto& settings = dynamic_cast<SettingManager&>(screens->ShowPopup(SettingManager::kPopupName));
    Play(0.3);
    const auto on = [&settings](const char* path) {
        return settings.Owner().Find(path)->Require<Engine::UiToggle>().IsOn();
    };
    EXPECT_TRUE(on("panel/columns/left/target/choices/weakest")) << "the stored choice shows";
    EXPECT_FALSE(on("panel/columns/left/target/choices/nearest"));
    EXPECT_TRUE(on("panel/columns/right/social/toggle"));
    EXPECT_FALSE(on("panel/columns/right/service/toggle"));
    Screenshot("settings_rows.png");
    settings.OnTargetNearest(true);
    EXPECT_EQ(Engine::Preferences(file).GetInt(SettingParam::AUTO_TARGET_FIRST, -1), 0) << "saved as chosen";

    settings.LoginFacebook();
    ASSERT_TRUE(unlinked);
    std::exchange(unlinked, nullptr)(false);
    EXPECT_TRUE(player.isFacebookLinked) << "a refused unlink changes nothing";
    EXPECT_EQ(player.linkedAccounts, std::vector<std::string>{"FB"});
    EXPECT_TRUE(on("panel/columns/right/social/toggle"));
    settings.LoginFacebook();
    std::exchange(unlinked, nullptr)(true);
    EXPECT_FALSE(player.isFacebookLinked);
    EXPECT_TRUE(player.linkedAccounts.empty());
    EXPECT_FALSE(on("panel/columns/right/social/toggle"));

    settings.LoginService();
    ASSERT_TRUE(signedIn);
    std::exchange(signedIn, nullptr)(true);
    EXPECT_TRUE(player.isGameServiceLinked);
    EXPECT_FALSE(status->IsDisconnectedService());
    EXPECT_TRUE(on("panel/columns/right/service/toggle"));
}

TEST_F(HomeScreenTest, TheBackKeyClosesOnePopupAPressAndPendingExperienceFliesIn) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    // The feature levels as the game builds them from the level table, when the manager is first asked for.
    screens->profileConfig = &user->ProfileConfig();
    screens->InitializeOnce();
    NewHomeScreen& screen = ShowHome();
    screens->ShowPopup(SettingManager::kPopupName);
    screens->ShowPopup(PUGameModeRules::kPopupName);
    Play(0.2);
    ASSERT_EQ(screens->PopupCount(), 2u);
    EXPECT_TRUE(screens->IsDimmed());
    screens->OnKeyDown("Escape");
    Play(0.1);
    EXPECT_EQ(screens->PopupCount(), 1u);
    screens->OnKeyDown("Escape");
    Play(0.1);
    EXPECT_EQ(screens->PopupCount(), 0u);
    EXPECT_FALSE(screens->IsDimmed());

    // Experience waiting from a battle flies into the bar when the tab shows again, and lands on the player.
    const int32_t need = user->ProfileConfig().ExpRequire(1);
    ASSERT_GT(need, 10);
    user->tempExp = 10;
    screen.MoveToMenu();
    Play(TabHome::DELAY_FLY_BACK_FROM_NO_BATTLE + 0.1);
    const FakeTopBarCurrency& fly = *screen.TopBar()->FlyIn();
    EXPECT_GT(fly.Flying(), 0) << "the experience's icons fly to the level badge";
    Play(2.0);
    EXPECT_EQ(fly.Flying(), 0);
    EXPECT_EQ(user->GetMainPlayer().exp, 10);
    EXPECT_EQ(user->tempExp, 0);
    EXPECT_EQ(screens->PopupCount(), 0u);

    // A gain that crosses the level: the bar fills first, then the level-up gift opens, once, giving the keys of
    // the level reached.
    user->battleKeyTemp = user->pigGKeyTemp = 0;
    user->tempExp = need;
    screen.MoveToMenu();
    Play(TabHome::DELAY_FLY_BACK_FROM_NO_BATTLE + 0.2);
    EXPECT_EQ(user->GetMainPlayer().level, 1) << "the gain lands once it has flown in";
    Play(3.5);
    EXPECT_EQ(user->GetMainPlayer().level, 2);
    ASSERT_EQ(screens->PopupCount(), 1u);
    const auto* gift = dynamic_cast<PGiftOfLevelUp*>(screens->GetTopPopup());
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(screen.TopBar()->IsJustLevelUp());
    const Rules::LevelUpGift row = user->ProfileConfig().GiftOf(2, 1);
    ASSERT_GT(row.battleKey, 0) << "the shipped table gives keys at level 2";
    EXPECT_EQ(gift->Gift().battleKey, row.battleKey);
    EXPECT_EQ(gift->Gift().pigKey, row.pigKey);
    EXPECT_EQ(user->battleKeyTemp, row.battleKey) << "the gift's keys wait to fly into their bar";
    EXPECT_EQ(user->pigGKeyTemp, row.pigKey);
    // Every feature level 2 opens is named: the row's own and survival, which the screen manager adds.
    EXPECT_EQ(gift->Gift().featureUnlock,
              (std::vector<Rules::FeatureID>{Rules::FeatureID::GIFT, Rules::FeatureID::SURVIVAL_MODE}));
    Play(1.0);
    Screenshot("level_up_gift.png");
    // The longest list a level gives, level 3's, still fits its line.
    GiftOfLevelUpModel three;
    three.featureUnlock = {Rules::FeatureID::DAILY_QUEST, Rules::FeatureID::GAME_MODE, Rules::FeatureID::KING_MODE};
    dynamic_cast<PGiftOfLevelUp*>(screens->GetTopPopup())->SetData(three);
    EXPECT_EQ(screens->GetTopPopup()->Owner().Find("panel/unlock")->Require<Engine::UiText>().text,
              "Unlocked: Daily Quests, Game modes, King of the Hill");
    Play(0.1);
    Screenshot("level_up_gift_three.png");
}

// Mail pushed while the player is in a match is not taken; the menu that comes back after it fetches the mailbox
// again, so the badge counts what the server kept meanwhile. Within one visit the mailbox is fetched once.
TEST_F(HomeScreenTest, MailThatCameDuringAMatchShowsWhenTheMenuComesBack) {
    GameTest::HeldService& service = mailService;
    std::string& scene = activeScene;
    const auto fetches = [&] {
        return std::count_if(service.sent.begin(), service.sent.end(),
                             [](const Backend::EventRequest& r) { return r.EventKey() == "GetMailBox"; });
    };
    NewHomeScreen& screen = ShowHome();
    ASSERT_EQ(fetches(), 1);
    service.AnswerRest(Backend::Reply::Success(Base::ParseJson(R"({"MailList": []})")));
    EXPECT_FALSE(screen.Home()->MailBadgeShown());
    screen.MoveToMenu();
    Play(0.2);
    EXPECT_EQ(fetches(), 1) << "once a visit";

    screens->CurrentScreen()->OnScreenHide();
    scene = "Match";
    const std::string news = R"({"type": 20, "timeStamp": 1767225600000, "playerName": "Guild"})";
    Home().BackendMessage({"Mail", Base::ParseJson(news)});
    EXPECT_EQ(Home().Mail()->GetMailNotRead(), 0) << "a push outside the menu is not taken";
    scene = MailBox::kMenuScene;
    VisitAgain();
    ASSERT_EQ(fetches(), 2) << "the menu that comes back fetches again";
    service.AnswerRest(Backend::Reply::Success(Base::ParseJson(R"({"MailList": [)" + news + "]}")));
    EXPECT_EQ(Home().Mail()->GetMailNotRead(), 1);
    EXPECT_TRUE(screen.Home()->MailBadgeShown());
}

// The home's claims of the day's keys go to a held service, whose answers the test gives: 20 battle keys wait,
// and the player holds 250.
class DailyKeysTest : public HomeScreenTest {
protected:
    DailyKeysTest() {
        events.allEventConfigs = {{GsEventKey::ClaimDailyBattleKey, {"amount"}}, {GsEventKey::ClaimDailyPigKey, {}}};
        events.ParseToDictionary();
        actions.claimDailyKeys = [this](DailyKeyKind kind, std::function<void(const DailyKeyOutcome&)> done) {
            return ClaimDailyKeys(events, service, owner, *user, kind, std::move(done));
        };
        user->BKRewardDaily = 20;
        user->GetMainPlayer().battleKey = 250;
    }

    GameTest::HeldService service;
    GSEventConfig events;
    Backend::ReplyScope owner;
};

// The day's free keys: the marker goes at once, a failed claim brings it back with the amount, and a paid one
// flies what the server paid into the bar, from the keys toward the next box.
TEST_F(DailyKeysTest, TheDaysFreeKeysAreClaimedFromTheServerAndCountedIntoTheirBar) {
    std::vector<std::string> reported;
    user->reports.resourceChanged = [&](bool acquired, const std::string& resource, int32_t amount,
                                        const std::string& other, int32_t otherAmount, const std::string& place) {
        reported.push_back(fmt::format("{} {} {} for {} {} at {}", acquired ? "got" : "spent", amount, resource,
                                       otherAmount, other, place));
    };
    NewHomeScreen& screen = ShowHome();
    Engine::Object& free = *screen.Owner().Find("content/home_tab/btns/battleKey/btnFree");
    auto& amount = screen.Owner().Find("content/home_tab/btns/battleKey/bar/amount")->Require<Engine::UiText>();
    EXPECT_EQ(amount.text, "50/100");
    ASSERT_TRUE(free.ActiveSelf());
    EXPECT_FALSE(screen.Owner().Find("content/home_tab/btns/pigKey/btnFree")->ActiveSelf()) << "none offered";

    Tap(free);
    EXPECT_FALSE(free.ActiveSelf());
    Tap(free);
    EXPECT_EQ(service.sent.size(), 1u) << "a second press sends nothing";
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"unavailable": "link lost"})")));
    EXPECT_TRUE(free.ActiveSelf()) << "a failed claim can be pressed again";
    EXPECT_EQ(user->BKRewardDaily, 20);

    Tap(free);
    ASSERT_EQ(service.sent.size(), 2u);
    // The server pays its own amount, whatever the client believed.
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"amount": 30, "battleKey": 280, "pigKey": 0})")));
    EXPECT_EQ(user->GetMainPlayer().battleKey, 280);
    EXPECT_EQ(reported, std::vector<std::string>{"got 30 Battle_Key for 1 Free_Pig_Key at Home_Screen"})
        << "only what the server paid is reported";
    FakeTopBarCurrency& fly = *screen.TopBar()->FlyIn();
    EXPECT_GT(fly.Flying(), 0) << "the keys fly in";
    Play(fly.FlightSeconds() + fly.CountSeconds(30) + 0.3);
    EXPECT_EQ(amount.text, "80/100");
    EXPECT_FALSE(free.ActiveSelf());
    Play(1.5);
    EXPECT_EQ(fly.Flying(), 0) << "every icon is back in the pool";

    // The day's keys were offered at a log-in before another device took them: the server pays nothing and says
    // what the balances are now; nothing flies.
    const auto claimAgain = [&](const Backend::Reply& reply) {
        user->BKRewardDaily = 20;
        screen.MoveToMenu();
        Play(0.1);
        EXPECT_TRUE(free.ActiveSelf());
        Tap(free);
        service.AnswerNext(reply);
        Play(0.1);
    };
    claimAgain(Backend::Reply::Success(Base::ParseJson(R"({"amount": 0, "battleKey": 310, "pigKey": 0})")));
    EXPECT_EQ(user->GetMainPlayer().battleKey, 310);
    EXPECT_EQ(fly.Flying(), 0) << "nothing was paid, nothing flies";
    EXPECT_EQ(reported.size(), 1u) << "nothing paid, nothing reported";
    EXPECT_EQ(amount.text, "10/100");
    EXPECT_FALSE(free.ActiveSelf());
    // A claim the server refused is not offered again; only a lost or failed one is.
    claimAgain(Backend::Reply::Error(Base::ParseJson(R"({"notAllowed": "not yours to take"})")));
    EXPECT_FALSE(free.ActiveSelf());
    EXPECT_EQ(user->BKRewardDaily, 0);
    claimAgain(Backend::Reply::Error(Base::ParseJson(R"({"serverError": "the store failed"})")));
    EXPECT_TRUE(free.ActiveSelf());
    EXPECT_EQ(user->BKRewardDaily, 20);
}

// A claim the server answers after its home screen has closed lands in the player's data and nowhere else.
TEST_F(DailyKeysTest, AClaimAnsweredAfterItsScreenClosedTouchesNoScreen) {
    Engine::Ref<NewHomeScreen> screen(&ShowHome());
    Tap(*screen->Owner().Find("content/home_tab/btns/battleKey/btnFree"));
    ASSERT_EQ(service.sent.size(), 1u);
    screens->DropScreens();
    Play(0.1);
    ASSERT_FALSE(screen) << "the home screen is gone before the answer";
    ::testing::internal::CaptureStdout();
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"amount": 30, "battleKey": 280, "pigKey": 0})")));
    Play(1.0);
    const std::string told = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(user->GetMainPlayer().battleKey, 280) << "the server's balance is the player's";
    EXPECT_EQ(told.find("daily battle keys"), std::string::npos) << "no screen heard the answer: " << told;
}

// Back from a battle the keys fly in after the experience; an experience gain that raises the level holds the
// key waves of the visit, whose keys stay pending for the next one.
class PendingRewardsTest : public HomeScreenTest, public ::testing::WithParamInterface<std::pair<int32_t, bool>> {};

TEST_P(PendingRewardsTest, KeysFlyInAfterTheExperienceUnlessALevelIsCrossed) {
    const auto [exp, keysApplied] = GetParam();
    user->GetMainPlayer().battleKey = 250;
    user->GetMainPlayer().pigGKey = 3;
    user->tempExp = exp;
    user->battleKeyTemp = 30;
    user->pigGKeyTemp = 4;
    Home().WaitLongerAfterBattle();
    NewHomeScreen& screen = ShowHome();
    TabHome& tab = *screen.Home();
    Play(TabHome::DELAY_FLY_BACK_FROM_BATTLE);
    EXPECT_GT(tab.PlayingEffects(), 0);
    EXPECT_EQ(tab.HaveLevelUpProfile(), !keysApplied);
    Play(6.0);
    EXPECT_EQ(tab.PlayingEffects(), 0);
    EXPECT_EQ(tab.PendingEffects(), 0u);
    // The levels crossed add their gift's keys to those held.
    const int32_t level = user->GetMainPlayer().level;
    EXPECT_EQ(user->battleKeyTemp, keysApplied ? 0 : 30 + user->ProfileConfig().GiftOf(level, level - 1).battleKey);
    EXPECT_EQ(user->GetMainPlayer().battleKey, keysApplied ? 280 : 250);
    EXPECT_EQ(user->GetMainPlayer().pigGKey, keysApplied ? 7 : 3);
    EXPECT_EQ(screen.Owner().Find("content/home_tab/btns/pigKey/bar/amount")->Require<Engine::UiText>().text,
              keysApplied ? "7/10" : "3/10");
    EXPECT_EQ(Home().RunState().s_delayFly, TabHome::DELAY_FLY_BACK_FROM_NO_BATTLE);
}

INSTANTIATE_TEST_SUITE_P(HomeScreen, PendingRewardsTest,
                         ::testing::Values(std::pair<int32_t, bool>{5, true}, std::pair<int32_t, bool>{100000, false}));

// At the countdown's end the season-end reward popup opens with the table's reward of the player's arena, and
// stays until claimed; its claim asks once, the paid reward shows, its OK resets the client so that the paid
// reward is loaded, and the countdown goes on with the next season. The one-off offers then come again.
TEST_F(HomeScreenTest, TheSeasonsEndOpensItsRewardWhoseClaimStartsTheNextSeason) {
    GameTest::EnglishTexts english;
    services.texts = english.Get();
    Base::Signal<> tick;
    actions.menuTimer = [&] { return &tick; };
    user->links.showSeasonReward = [this](std::function<void()> onClaimed) {
        return Home().ShowSeasonReward(std::move(onClaimed));
    };
    int claims = 0, resets = 0;
    actions.claimSeasonReward = [&](auto showBox, std::function<void()> done) {
        ++claims;
        // As the server's reply leaves the player: the reward taken, the next season's end known.
        user->seasonInfo.isRewardSeason = false;
        user->seasonInfo.seasonTimeExpire = 1.7e9 + 600;
        showBox({{TypeItemInGame::COIN, 0, 150}, {TypeItemInGame::GEM, 0, 10}}, [&] { ++resets; });
        done();
        return true;
    };
    user->SetServerTime(1.7e9);
    user->seasonInfo.seasonTimeExpire = 1.7e9 + 1;
    user->GetMainPlayer().arena = 2;
    NewHomeScreen& screen = ShowHome();
    TabHome& tab = *screen.Home();
    tick.Emit();
    EXPECT_EQ(screens->PopupCount(), 0u);
    tick.Emit();
    auto* offer = dynamic_cast<RewardSeasonEnd*>(screens->GetTopPopup());
    ASSERT_NE(offer, nullptr) << "the season ended";
    Play(0.5);
    const Rules::ArenaReward& second = config->leagueSystemConfig.Arena(2).arenaReward;
    const auto text = [&](const char* path) { return offer->Owner().Find(path)->Require<Engine::UiText>().text; };
    EXPECT_EQ(text("panel/rewards/coin/amount"), "+" + std::to_string(second.coin));
    const std::string rank = english.Get()->Text(config->leagueSystemConfig.Arena(2).localizedRankName).value_or("?");
    EXPECT_NE(text("panel/arena").find(rank), std::string::npos) << text("panel/arena");
    screens->OnKeyDown("Escape");
    Play(0.2);
    EXPECT_EQ(screens->GetTopPopup(), offer) << "the reward waits for its claim";

    Tap(*offer->Owner().Find("panel/btnClaim"));
    EXPECT_EQ(claims, 1);
    Play(0.5);
    auto* paid = dynamic_cast<RewardSeasonEnd*>(screens->GetTopPopup());
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->Owner().Find("panel/rewards/coin/amount")->Require<Engine::UiText>().text, "+150");
    EXPECT_EQ(tab.TotalSecondSeason(), 600) << "the next season counts down";
    tick.Emit();
    EXPECT_EQ(tab.TotalSecondSeason(), 599);
    EXPECT_EQ(resets, 0);
    Tap(*paid->Owner().Find("panel/btnOk"));
    EXPECT_EQ(resets, 1) << "closing the paid reward reloads the player's data";
    EXPECT_EQ(screens->PopupCount(), 0u);
}

// A log-in after the season's end finds the league started over: the popup offers what the server says the reward
// is, by the arena the season ended in, not the player's arena now.
TEST_F(HomeScreenTest, TheRewardALogInTellsOfIsTheArenaTheSeasonEndedIn) {
    GameTest::EnglishTexts english;
    services.texts = english.Get();
    user->GetMainPlayer().arena = 1;
    user->seasonInfo.isRewardSeason = true;
    user->seasonInfo.rewardArena = 7;
    user->seasonInfo.rewardCoin = 700;
    user->seasonInfo.rewardGem = 50;
    ShowHome();
    ASSERT_TRUE(home->ShowSeasonReward({}));
    auto* offer = dynamic_cast<RewardSeasonEnd*>(screens->GetTopPopup());
    ASSERT_NE(offer, nullptr);
    Play(0.5);
    const auto text = [&](const char* path) { return offer->Owner().Find(path)->Require<Engine::UiText>().text; };
    EXPECT_EQ(text("panel/rewards/coin/amount"), "+700");
    EXPECT_EQ(text("panel/rewards/gem/amount"), "+50");
    const std::string ended = english.Get()->Text(config->leagueSystemConfig.Arena(7).localizedRankName).value_or("?");
    EXPECT_NE(text("panel/arena").find(ended), std::string::npos) << text("panel/arena");
}

// The season's countdown hangs on the menu tick; at its end the season's reward is due and the countdown stops.
TEST_F(HomeScreenTest, TheSeasonCountsDownOnTheMenuTickAndEndsWithItsReward) {
    Base::Signal<> tick;
    actions.menuTimer = [&] { return &tick; };
    bool local = false;
    data.playingFakeOrLocal = [&] { return local; };
    user->SetServerTime(1.7e9);
    user->seasonInfo.seasonTimeExpire = 1.7e9 + 2;
    NewHomeScreen& screen = ShowHome();
    TabHome& tab = *screen.Home();
    EXPECT_EQ(tab.TotalSecondSeason(), 2);
    tick.Emit();
    EXPECT_EQ(tab.TotalSecondSeason(), 1);
    tick.Emit();
    EXPECT_FALSE(user->seasonInfo.isRewardSeason);
    tick.Emit();
    EXPECT_TRUE(user->seasonInfo.isRewardSeason) << "the season ended";
    user->seasonInfo.isRewardSeason = false;
    tick.Emit();
    EXPECT_FALSE(user->seasonInfo.isRewardSeason) << "the countdown has stopped";
    // Play without an account has no season.
    local = true;
    screen.Home()->OnShowTab();
    EXPECT_EQ(tab.TotalSecondSeason(), 0);
    EXPECT_FALSE(screen.Owner().Find("content/home_tab/btns/season")->ActiveSelf());
}

// A gain's icons fly into the top bar, never more than the burst's most whatever the amount, with its amount.
// Each starts from the middle of the screen, a new copy of the hidden template as well as one used before.
TEST_F(HomeScreenTest, AGainFliesItsIconsIntoTheTopBar) {
    NewHomeScreen& screen = ShowHome();
    FakeTopBarCurrency& fly = *screen.TopBar()->FlyIn();
    struct Case {
        int32_t amount, flying;
    };
    for (auto [amount, flying] : {Case{1, 2}, Case{100, fly.maxParticles + 1}}) {
        user->CreditCoin(amount, true);
        EXPECT_EQ(fly.Flying(), flying) << amount << ": the icons and the amount text";
        Play(1.0 / 60.0);
        int32_t icons = 0;
        for (std::size_t i = 0; i < fly.Owner().ChildCount(); ++i) {
            Engine::Object& icon = fly.Owner().Child(i);
            if (!icon.ActiveSelf() || !icon.Name().starts_with("icon")) continue;
            ++icons;
            const glm::vec2 at = icon.Require<Engine::UiNode>().WorldPosition();
            EXPECT_LE(glm::length(at), fly.radius + 0.01f)
                << amount << ": " << icon.Name() << " at " << at.x << ", " << at.y;
        }
        EXPECT_EQ(icons, fly.Particles(amount)) << amount;
        Play(fly.FlightSeconds() + fly.Particles(amount) * fly.delayRate + 1.5);
        EXPECT_EQ(fly.Flying(), 0) << amount;
    }
    EXPECT_EQ(screen.TopBar()->CurrentCoin(), 201);
    // The floating amount takes the colour of its kind, white for a kind without one.
    EXPECT_NE(fly.GetTxtColor(TopBarManager::CurrencyType::GEM), fly.GetTxtColor(TopBarManager::CurrencyType::COIN));
    EXPECT_EQ(fly.GetTxtColor(TopBarManager::CurrencyType::CARD), glm::vec4(1.0f));
    for (auto type : {TopBarManager::CurrencyType::COIN, TopBarManager::CurrencyType::GEM}) {
        fly.PlayShowAmountEffect(glm::vec2(0.0f), type, 5);
        Play(fly.txtTimeFadeIn);
        const Engine::UiText* floating = nullptr;
        for (std::size_t i = 0; i < fly.Owner().ChildCount(); ++i)
            if (Engine::Object& made = fly.Owner().Child(i); made.ActiveSelf() && made.Name().starts_with("amount"))
                floating = &made.Require<Engine::UiText>();
        ASSERT_NE(floating, nullptr);
        EXPECT_EQ(floating->text, "+5");
        EXPECT_EQ(glm::vec3(floating->colour), glm::vec3(fly.GetTxtColor(type))) << static_cast<int>(type);
        Play(fly.txtTimeShow);
    }
}

// While a popup covers the bar a gain shows on the fly-in's panel, raised over the popup: the amount under it
// moves at once, the panel counts from it and fades, and a second gain waits for the first panel's wave.
TEST_F(HomeScreenTest, AGainUnderAPopupShowsOnAPanelOverIt) {
    NewHomeScreen& screen = ShowHome();
    TopBarManager& bar = *screen.TopBar();
    FakeTopBarCurrency& fly = *bar.FlyIn();
    Engine::Object* home = fly.Owner().Parent();
    PopupBase& settings = screens->ShowPopup(SettingManager::kPopupName);
    Play(0.3);
    ASSERT_FALSE(bar.IsVisible);

    ::testing::internal::CaptureStdout();
    user->CreditCoin(40, true);
    user->CreditGem(5, true);
    EXPECT_EQ(bar.CurrentCoin(), 140) << "the covered bar moves at once";
    EXPECT_EQ(bar.CurrentGem(), 12);
    EXPECT_FALSE(bar.PlayingAnEffect());
    Play(0.15);
    ASSERT_TRUE(fly.PlayingPanelWave());
    EXPECT_EQ(fly.PendingPanelWaves(), 1u) << "the gems wait for the coins' wave";
    ASSERT_TRUE(fly.IsRaised());
    EXPECT_EQ(fly.Owner().Parent(), settings.Owner().Parent());
    EXPECT_GT(fly.Owner().SiblingIndex(), settings.Owner().SiblingIndex()) << "drawn over the popup";
    EXPECT_EQ(fly.PanelText(TopBarManager::CurrencyType::COIN), "100");
    Play(fly.FlightSeconds() + fly.CountSeconds(40) + 0.05);
    EXPECT_EQ(fly.PanelText(TopBarManager::CurrencyType::COIN), "140");
    EXPECT_GT(fly.PanelAlpha(TopBarManager::CurrencyType::COIN), 0.9f);
    EXPECT_GT(fly.PanelAlpha(TopBarManager::CurrencyType::GEM), 0.0f) << "the gems' wave began meanwhile";
    Play(fly.PanelShownSeconds(40) + fly.PanelShownSeconds(5));
    const std::string told = ::testing::internal::GetCapturedStdout();
    const std::size_t coins = told.find("home: coins wave in over the cover, panel shows 140\n");
    const std::size_t gems = told.find("home: gems wave in over the cover, panel shows 12\n");
    EXPECT_NE(coins, std::string::npos) << told;
    EXPECT_NE(gems, std::string::npos) << told;
    EXPECT_LT(coins, gems) << "the gems' count ends after the coins'";
    EXPECT_EQ(fly.PanelText(TopBarManager::CurrencyType::GEM), "12");
    EXPECT_EQ(fly.PanelAlpha(TopBarManager::CurrencyType::COIN), 0.0f);
    EXPECT_EQ(fly.PanelAlpha(TopBarManager::CurrencyType::GEM), 0.0f);
    EXPECT_FALSE(fly.PlayingPanelWave());
    EXPECT_FALSE(fly.IsRaised());
    EXPECT_EQ(fly.Owner().Parent(), home) << "back under the bar once the panels have faded";
    EXPECT_EQ(fly.Flying(), 0);
    // Kinds without a panel are refused.
    EXPECT_FALSE(fly.ShowCurrency(TopBarManager::CurrencyType::PIG_KEY, 0, 3));
}

// Experience gained away from the home tab, with its effect, counts on the fly-in's experience panel over the
// cover from what the bar showed, stops full at the level's end, and the level-up gift opens once it is done;
// without its effect the gift opens at once and no panel shows.
TEST_F(HomeScreenTest, ExperienceGainedAwayFromTheHomeTabCountsOnItsPanelThenTheGiftOpens) {
    NewHomeScreen& screen = ShowHome();
    TopBarManager& bar = *screen.TopBar();
    FakeTopBarCurrency& fly = *bar.FlyIn();
    const int32_t need = user->ProfileConfig().ExpRequire(1);
    screens->ShowPopup(SettingManager::kPopupName);
    Play(0.3);
    const std::size_t covered = screens->PopupCount();

    user->tempExp = need + 5;
    user->CheckAllCurrencyTemp("test", true);
    EXPECT_EQ(user->GetMainPlayer().level, 2) << "the player's data takes the gain at once";
    const std::string needText = Utils::FormatUnitInteger(nullptr, need);
    EXPECT_EQ(fly.PanelText(TopBarManager::CurrencyType::EXP), "0/" + needText);
    EXPECT_TRUE(fly.IsRaised());
    Play(fly.FlightSeconds() + fly.CountSeconds(need + 5) + 0.05);
    EXPECT_EQ(fly.PanelText(TopBarManager::CurrencyType::EXP),
              Utils::FormatUnitInteger(nullptr, need + 5) + "/" + needText);
    EXPECT_GT(fly.PanelAlpha(TopBarManager::CurrencyType::EXP), 0.9f);
    Screenshot("experience_panel.png");
    EXPECT_EQ(screens->PopupCount(), covered) << "the gift waits half a second after the count";
    Play(TopBarManager::kGiftDelaySeconds + 0.1);
    ASSERT_NE(dynamic_cast<PGiftOfLevelUp*>(screens->GetTopPopup()), nullptr);
    EXPECT_EQ(bar.CurrentLevel(), 2);
    EXPECT_EQ(bar.CurrentExp(), user->GetMainPlayer().exp);
    Play(fly.PanelShownSeconds(need + 5));
    EXPECT_EQ(fly.PanelAlpha(TopBarManager::CurrencyType::EXP), 0.0f);
    EXPECT_FALSE(fly.IsRaised());
    EXPECT_FALSE(bar.FlyIn()->Owner().Find("cover/exp")->ActiveSelf()) << "the panel is put away once faded";

    // Without the effect: no panel, the gift after its half second.
    screens->HideAllPopups();
    Play(0.5);
    ASSERT_EQ(screens->PopupCount(), 0u);
    const int32_t needNext = user->ProfileConfig().ExpRequire(2);
    user->tempExp = needNext;
    user->CheckAllCurrencyTemp("test", false);
    EXPECT_EQ(fly.PanelAlpha(TopBarManager::CurrencyType::EXP), 0.0f);
    EXPECT_FALSE(fly.IsRaised());
    Play(TopBarManager::kGiftDelaySeconds + 0.1);
    EXPECT_NE(dynamic_cast<PGiftOfLevelUp*>(screens->GetTopPopup()), nullptr);
}

// The information bubble: lines at each "<br>", on the back-key stack once however often it is shown, closed by
// the back key before the popup under it, or by a tap anywhere else.
TEST_F(HomeScreenTest, TheInformationBubbleClosesBeforeThePopupUnderItAndIsStackedOnce) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    NewHomeScreen& screen = ShowHome();
    ToastInfoView& toast = *screen.TopBar()->Toast();
    EXPECT_FALSE(toast.IsActive());
    screens->ShowPopup(PUGameModeRules::kPopupName);
    Play(0.2);
    const std::size_t under = screens->Panels().Count();
    toast.SetupToastInfo({0.0f, 0.0f}, 0.5f, "one<br>two<br>three", ToastTypeInfo::UP);
    toast.SetupToastInfo({0.0f, 0.0f}, 0.5f, "one<br>two<br>three", ToastTypeInfo::UP);
    EXPECT_EQ(toast.Text(), "one\ntwo\nthree");
    EXPECT_EQ(screens->Panels().Count(), under + 1) << "shown twice, stacked once";
    Play(0.5);
    screens->OnKeyDown("Escape");
    Play(0.5);
    EXPECT_FALSE(toast.IsActive());
    EXPECT_EQ(screens->PopupCount(), 1u) << "one press closes the bubble alone";
    EXPECT_EQ(screens->Panels().Count(), under);
    screens->OnKeyDown("Escape");
    Play(0.3);
    EXPECT_EQ(screens->PopupCount(), 0u);

    // A bubble asked for at the screen's corner stays whole on the screen.
    const glm::vec2 corner =
        screen.Owner().Find("topBar/top_bar/bar/currency/btnSetting")->Require<Engine::UiNode>().WorldPosition();
    toast.SetupToastInfo(corner, 0.5f, "a corner", ToastTypeInfo::DOWN);
    Play(0.4);
    const Engine::Rect shown = toast.Owner().Find("bubble")->Require<Engine::UiNode>().CanvasRect();
    const Engine::Rect room = toast.Owner().Require<Engine::UiNode>().CanvasRect();
    EXPECT_LE(shown.x + shown.width, room.x + room.width + 0.5f);
    EXPECT_GE(shown.x, room.x - 0.5f);
    EXPECT_GT(toast.Owner().Find("bubble/arrowUp")->Require<Engine::UiNode>().position.x, 0.0f)
        << "the arrow moves toward the corner";
    toast.HideToastExplain();
    Play(0.4);

    // The ticket counter explains itself in the bubble; a tap elsewhere closes it.
    screen.TopBar()->ShowInforTicket();
    Play(0.4);
    ASSERT_TRUE(toast.IsActive());
    EXPECT_FALSE(toast.Text().empty());
    // It hangs under the counter, its pointer at the ticket's icon.
    const glm::vec2 ticket =
        screen.Owner().Find("topBar/top_bar/bar/currency/ticket/icon")->Require<Engine::UiNode>().WorldPosition();
    const glm::vec2 pointer = toast.Owner().Find("bubble/arrowUp")->Require<Engine::UiNode>().WorldPosition();
    EXPECT_NEAR(pointer.x, ticket.x, 0.05f);
    EXPECT_LT(pointer.y, ticket.y) << "under the icon";
    Screenshot("ticket_info_1280x720.png");
    Tap(*toast.Owner().Find("closeLayer/btnCloseInfo"));
    Play(0.4);
    EXPECT_FALSE(toast.IsActive());
}

// The bubble's other kinds: one of each a screen, made on first use, each filling its own lines from the texts
// (no key or placeholder left) on the side its kind faces, closed by the back key like the plain one.
TEST_F(HomeScreenTest, TheBubblesOtherKindsExplainBoostersSkillsAndSeasonLevels) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    data.skillIcon = [](int32_t type) { return "ui/icons/skills/" + std::to_string(type); };
    NewHomeScreen& screen = ShowHome();
    TopBarManager& bar = *screen.TopBar();
    const auto lines = [](Engine::Component& toast) {
        std::vector<std::string> shown;
        for (Engine::UiText* text : toast.Owner().GetAllInChildren<Engine::UiText>(false))
            if (text->Owner().ActiveInHierarchy() && !text->text.empty() && text->text != " ")
                shown.push_back(text->text);
        return shown;
    };
    const auto pivotY = [](Engine::Component& toast) {
        return toast.Owner().Find("bubble")->Require<Engine::UiNode>().pivot.y;
    };

    ToastInfoItemShop* shop = bar.GetToastInfoItemShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(bar.GetToastInfoItemShop(), shop) << "one a screen";
    EXPECT_FALSE(shop->IsActive());
    shop->SetupToastInfo({0.0f, 1.0f}, 0.5f);
    EXPECT_TRUE(shop->IsActive());
    EXPECT_EQ(pivotY(*shop), 0.0f) << "below its marker";
    EXPECT_EQ(lines(*shop), (std::vector<std::string>{"Battle keys open battle boxes.",
                                                      "Double season points for your next 30 battles!",
                                                      "Experience raises your player level."}));
    Play(0.4);
    screens->OnKeyDown("Escape");
    Play(0.4);
    EXPECT_FALSE(shop->IsActive());

    ToastInfoItemShopGuild* guild = bar.GetToastInfoItemShopGuild();
    ASSERT_NE(guild, nullptr);
    guild->SetupToastInfo({0.0f, 1.0f}, 0.5f);
    EXPECT_EQ(lines(*guild), (std::vector<std::string>{"Earn more quest points in your next battles.",
                                                       "Earn more glory in your next battles."}));
    guild->HideToastExplain();
    Play(0.4);

    // A skill's name in its rarity's colour over what it does, above the skill.
    SpriteConfigs sprites;
    sprites.colorRare = {{0.7f, 0.8f, 0.9f, 1.0f}, {0.8f, 0.4f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}};
    services.sprites = &sprites;
    ToastInfoSkill* skill = bar.GetToastInfoSkillNomal();
    ASSERT_NE(skill, nullptr);
    const SkillConfig* shield = config->skillConfig.GetConfigByType(1);
    ASSERT_NE(shield, nullptr);
    skill->SetupToastInfo({0.0f, -1.0f}, 0.5f, *shield);
    EXPECT_EQ(skill->SkillName(), "Shield");
    EXPECT_EQ(skill->Description(), "Raise a shield that blocks incoming damage for a short time.");
    EXPECT_EQ(skill->NameColour(), sprites.colorRare.at(static_cast<std::size_t>(shield->stats.rare)));
    EXPECT_EQ(pivotY(*skill), 1.0f) << "above the skill";
    skill->HideToastExplain();
    Play(0.4);

    // The fuller skill bubble: icon, name, level and a row for each stat above 0 among the first six; the rows
    // of an earlier use are taken back.
    ToastInfoViewSkill* full = bar.GetToastInfoViewSkill();
    ASSERT_NE(full, nullptr);
    for (int32_t level : {3, 1}) {
        full->SetupToastInfo({0.0f, -1.0f}, 0.5f, *shield, level);
        EXPECT_EQ(full->SkillName(), "Shield");
        EXPECT_EQ(full->Level(), "Lv." + std::to_string(level));
        EXPECT_EQ(full->IconSprite(), "ui/icons/skills/1");
        std::vector<SkillInfoShower> rows = shield->ParseDataShower(level);
        if (rows.size() > ToastInfoViewSkill::kStatsLooked) rows.resize(ToastInfoViewSkill::kStatsLooked);
        std::erase_if(rows, [](const SkillInfoShower& row) { return row.values <= 0.0f; });
        const auto shown = full->ShownStats();
        ASSERT_EQ(shown.size(), rows.size()) << "level " << level;
        ASSERT_FALSE(shown.empty());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].name.rfind("SSNAME_", 0), std::string::npos) << "a raw key: " << shown[i].name;
            EXPECT_EQ(shown[i].value, ToastInfoViewSkill::StatValue(texts.Get(), rows[i]));
        }
    }
    full->HideToastExplain();
    Play(0.4);
    // Each kind of figure as the skill screens write it.
    struct Figure {
        SkillInfoShower stat;
        const char* shown;
    };
    for (const auto& [stat, shown] :
         {Figure{{.values = 0.125f, .type = SkillInfoType::CRITICAL_CHANCE, .isPercent = true}, "12.50%"},
          Figure{{.values = 3.5f, .type = SkillInfoType::COOL_DOWN}, "3.50sec"},
          Figure{{.values = 1234.9f, .type = SkillInfoType::DAMAGE}, "1,234"},
          Figure{{.values = 2.0f, .type = SkillInfoType::DURATION}, "2.00"},
          Figure{{.values = 0.35f, .type = SkillInfoType::RADIUS}, "0.35"}})
        EXPECT_EQ(ToastInfoViewSkill::StatValue(texts.Get(), stat), shown) << Base::EnumToString(stat.type);

    // The season points of a win, a draw and a loss at the hero's season level; none outside the season's levels.
    ToastInfoViewSeasonLevel* season = bar.GetToastInfoSP();
    ASSERT_NE(season, nullptr);
    HeroDataModel viper;
    DTPlayerHeroModel record;
    record.typeID = 1;
    record.seasionLevel = 3;
    viper.LoadData(*config->heroDataConfig.GetHeroConfig(1), record, false, false, config->heroUpgradeConfig,
                   config->skillConfig);
    season->SetupToastInfo({0.0f, -1.0f}, 0.5f, viper);
    EXPECT_EQ(season->LevelTitle(), "Season level 3");
    EXPECT_EQ(season->ShownGains().win, "+32");
    EXPECT_EQ(season->ShownGains().draw, "+16");
    EXPECT_EQ(season->ShownGains().lose, "+10");
    for (const std::string& line : lines(*season)) EXPECT_EQ(line.find('{'), std::string::npos) << line;
    record.seasionLevel = 16;
    viper.LoadData(*config->heroDataConfig.GetHeroConfig(1), record, false, false, config->heroUpgradeConfig,
                   config->skillConfig);
    season->SetupToastInfo({0.0f, -1.0f}, 0.5f, viper);
    EXPECT_EQ(season->ShownGains().win, "-");
    EXPECT_EQ(screens->Panels().Count(), 1u) << "shown twice, stacked once";
    screens->OnKeyDown("Escape");
    Play(0.4);
    EXPECT_FALSE(season->IsActive());
    EXPECT_EQ(screens->Panels().Count(), 0u);
}

// The action bubble: one row an action, rows kept and hidden between uses, a tap on a row takes its action and
// closes the bubble, a greyed action does nothing, and the back key closes the bubble alone.
TEST_F(HomeScreenTest, TheActionBubbleShowsOneRowAnActionAndTakesTheTappedOne) {
    NewHomeScreen& screen = ShowHome();
    ShareToastView* made = screen.TopBar()->ShareToast();
    ASSERT_NE(made, nullptr);
    ShareToastView& toast = *made;
    EXPECT_EQ(screen.TopBar()->ShareToast(), &toast) << "one bubble a screen";
    EXPECT_FALSE(toast.IsActive());
    std::vector<std::string> taken;
    const auto action = [&](std::string name, bool available = true) {
        ShareToastView::Action one;
        one.text = name;
        one.run = [&taken, name] { taken.push_back(name); };
        one.available = available;
        return one;
    };
    const auto shown = [&] {
        std::vector<std::string> rows;
        for (const Engine::Ref<ShareToastItemView>& row : toast.Rows())
            if (row->Owner().ActiveSelf()) rows.push_back(row->txtValue->text);
        return rows;
    };
    ASSERT_TRUE(toast.SetupToast({action("invite"), action("profile"), action("kick", false), action("swap")},
                                 {0.0f, 0.0f}, Toast_Position::TOP));
    EXPECT_EQ(shown(), (std::vector<std::string>{"invite", "profile", "kick", "swap"}));
    EXPECT_EQ(toast.Owner().Find("bubble")->Require<Engine::UiNode>().pivot, glm::vec2(0.5f, 0.0f))
        << "hanging from its top centre";
    EXPECT_TRUE(toast.Owner().Find("bubble/arrowTop")->ActiveSelf());
    EXPECT_FALSE(toast.Owner().Find("bubble/arrowLeft")->ActiveSelf());
    Play(0.3);
    Tap(toast.Rows()[2]->Owner());
    EXPECT_TRUE(taken.empty()) << "a greyed action does nothing";
    EXPECT_TRUE(toast.IsActive());
    Tap(toast.Rows()[1]->Owner());
    EXPECT_EQ(taken, (std::vector<std::string>{"profile"}));
    EXPECT_FALSE(toast.IsActive());

    // Fewer actions hide the rows left over; more add rows; a number row shows its amount.
    ASSERT_TRUE(toast.SetupToast({action("copy"), action("share")}, {0.0f, 0.0f}, Toast_Position::LEFT));
    EXPECT_EQ(shown(), (std::vector<std::string>{"copy", "share"}));
    EXPECT_EQ(toast.Rows().size(), 4u);
    ShareToastView::Action priced = action("buy");
    priced.textOnly = false;
    priced.value = 12500;
    ASSERT_TRUE(toast.SetupToast({action("a"), action("b"), action("c"), action("d"), priced}, {0.0f, 0.0f},
                                 Toast_Position::DOWN));
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "c", "d", "12,500"}));
    EXPECT_TRUE(toast.Rows()[4]->Owner().Find("money")->ActiveSelf());
    EXPECT_FALSE(toast.Rows()[0]->Owner().Find("money")->ActiveSelf());
    Play(0.3);
    screens->OnKeyDown("Escape");
    Play(0.1);
    EXPECT_FALSE(toast.IsActive());
    EXPECT_EQ(taken.size(), 1u);
    // Asked to stand past the screen's edge, the bubble keeps whole on it and its arrow still points there.
    const glm::vec2 corner =
        screen.Owner().Find("topBar/top_bar/bar/currency/btnSetting")->Require<Engine::UiNode>().WorldPosition();
    ASSERT_TRUE(toast.SetupToast({action("a"), action("b"), action("c")}, corner, Toast_Position::TOP));
    Play(0.3);
    const Engine::Rect bubble = toast.Owner().Find("bubble")->Require<Engine::UiNode>().CanvasRect();
    const Engine::Rect room = toast.Owner().Require<Engine::UiNode>().CanvasRect();
    EXPECT_LE(bubble.x + bubble.width, room.x + room.width + 0.5f);
    EXPECT_GE(bubble.y, room.y - 0.5f);
    EXPECT_GT(toast.Owner().Find("bubble/arrowTop")->Require<Engine::UiNode>().position.x, 0.0f);
    toast.HideToast();
    // Nothing to show is refused and shows nothing.
    EXPECT_FALSE(toast.SetupToast({}, {0.0f, 0.0f}, Toast_Position::LEFT));
    EXPECT_FALSE(toast.SetupToast({action("")}, {0.0f, 0.0f}, Toast_Position::LEFT));
    EXPECT_FALSE(toast.IsActive());
}

// A booster's marker explains it in the home's bubble, under the marker; without a marker nothing shows.
TEST_F(HomeScreenTest, ABoostersMarkerExplainsItInTheBubble) {
    NewHomeScreen& screen = ShowHome();
    ToastInfoView& toast = *screen.TopBar()->Toast();
    Engine::Object& marker = *screen.Owner().Find("content/home_tab/btns/season");
    auto& explain = marker.Add<ExplainItemGame>();
    explain.services = &services.ui;
    explain.ClickShowInfoExplainKey();
    EXPECT_FALSE(toast.IsActive()) << "no marker for the keys";
    explain.posKey = Engine::Ref<Engine::UiNode>(&marker.Require<Engine::UiNode>());
    explain.ClickShowInfoExplainKey();
    ASSERT_TRUE(toast.IsActive());
    EXPECT_EQ(toast.Text(), ExplainItemGame::keyStr);
}

// A feature's badge on a tab: made from its kind's template on the tab, showing its count, given back hidden and
// reused; a kind whose template is gone gives none.
TEST_F(HomeScreenTest, BadgesAreMadeOnATabFromTheirKindAndReused) {
    NewHomeScreen& screen = ShowHome();
    ASSERT_NE(screen.Badges(), nullptr);
    BadgeNotifySysManager& badges = *screen.Badges();
    Engine::Object& heroes = *screen.Owner().Find("tabBar/tabs/tabHeroes");
    BadgeNotifyItem* badge = badges.SpawnNotify(BadgeNotifyItemType::NEW_ITEM, heroes);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Owner().Parent(), &heroes);
    EXPECT_EQ(&heroes.Child(heroes.ChildCount() - 1), &badge->Owner()) << "in front of the tab's icon and name";
    EXPECT_TRUE(badge->Owner().ActiveInHierarchy());
    badge->UpdateTextUI("3");
    EXPECT_EQ(badge->Text(), "3");
    EXPECT_FALSE(badges.Owner().Find(BadgeNotifySysManager::TemplateName(BadgeNotifyItemType::NEW_ITEM))->ActiveSelf())
        << "the template itself never shows";

    badges.DespawnNotify(*badge);
    EXPECT_FALSE(badge->Owner().ActiveSelf());
    EXPECT_EQ(badges.PooledCount(), 1u);
    badges.DespawnNotify(*badge);
    EXPECT_EQ(badges.PooledCount(), 1u) << "given back once";
    Engine::Object& skills = *screen.Owner().Find("tabBar/tabs/tabSkills");
    EXPECT_EQ(badges.SpawnNotify(BadgeNotifyItemType::NEW_MODIFY_ITEM, skills)->itemType,
              BadgeNotifyItemType::NEW_MODIFY_ITEM);
    EXPECT_EQ(badges.SpawnNotify(BadgeNotifyItemType::NEW_ITEM, skills), badge) << "the kept badge is used again";
    EXPECT_EQ(badges.PooledCount(), 0u);

    scene.Destroy(*badges.Owner().Find(BadgeNotifySysManager::TemplateName(BadgeNotifyItemType::NEW_MODIFY_ITEM)));
    Play(0.05);
    EXPECT_EQ(badges.SpawnNotify(BadgeNotifyItemType::NEW_MODIFY_ITEM, heroes), nullptr);
}

// Season points of a battle fly first into the season button and reach the battle pass when they land; the battle
// keys wait in the queue behind them.
TEST_F(HomeScreenTest, SeasonPointsFlyBeforeTheBattleKeysAndReachTheBattlePass) {
    int32_t gained = 0;
    user->reports.seasonPointsGained = [&](int32_t points) { gained += points; };
    NewHomeScreen& screen = ShowHome();
    TabHome& tab = *screen.Home();
    user->AddSeasonPoint(12);
    user->AddBattleKey(5);
    screen.MoveToMenu();
    Play(TabHome::DELAY_FLY_BACK_FROM_NO_BATTLE + 0.05);
    EXPECT_EQ(tab.PlayingEffects(), 1);
    EXPECT_EQ(tab.PendingEffects(), 1u) << "the battle keys wait behind the season points";
    EXPECT_EQ(gained, 0) << "the points land once they have flown in";
    Play(4.0);
    EXPECT_EQ(gained, 12);
    EXPECT_EQ(user->seasonPointTemp, 0);
    EXPECT_EQ(user->GetMainPlayer().battleKey, 5);
    EXPECT_EQ(tab.PlayingEffects(), 0);
    // Nothing pending: showing the tab again pays nothing twice.
    screen.MoveToMenu();
    Play(2.0);
    EXPECT_EQ(gained, 12);
    EXPECT_EQ(user->GetMainPlayer().battleKey, 5);
}

// Without an account the mailbox and the daily quests are greyed, and a tap only tells at which battle they open;
// once the account is there they open.
TEST_F(HomeScreenTest, WithoutAnAccountLockedButtonsTellTheBattleTheyOpenAt) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    data.countBattleDataLocal = [] { return 5; };
    bool local = true;
    data.playingFakeOrLocal = [&] { return local; };
    ConfirmMgr* confirm = &Load("confirm", interfaceRoot).Require<ConfirmMgr>();
    NewHomeScreen& screen = ShowHome();
    for (const char* path : {"content/home_tab/btnMail", "content/home_tab/btns/dailyQuests"}) {
        Engine::Object& locked = *screen.Owner().Find(path);
        ASSERT_NE(locked.Get<Engine::UiGrey>(), nullptr) << path;
        EXPECT_GT(locked.Get<Engine::UiGrey>()->amount, 0.0f) << path;
        Tap(locked);
        Play(0.3);
        EXPECT_EQ(confirm->NotiText(), "Unlocked at battle 5") << path;
        EXPECT_EQ(screens->PopupCount(), 0u) << path << ": the button's own action is set aside";
    }
    local = false;
    Play(0.1);
    Engine::Object& mail = *screen.Owner().Find("content/home_tab/btnMail");
    EXPECT_EQ(mail.Get<Engine::UiGrey>()->amount, 0.0f);
    Tap(mail);
    Play(0.3);
    EXPECT_EQ(screens->PopupCount(), 1u) << "logged in, the mailbox opens";
}

// With an account the mailbox opens, and the daily quests tell their level, then that they are coming.
TEST_F(HomeScreenTest, TheDailyQuestsTellTheirLevelThenThatTheyAreComing) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    data.dailyQuestLevel = [] { return 4; };
    ConfirmMgr* confirm = &Load("confirm", interfaceRoot).Require<ConfirmMgr>();
    NewHomeScreen& screen = ShowHome();
    Engine::Object& quests = *screen.Owner().Find("content/home_tab/btns/dailyQuests");
    EXPECT_EQ(quests.Get<Engine::UiGrey>(), nullptr);
    EXPECT_EQ(screen.Home()->DailyQuestState(), "Unlocks at level 4");
    Tap(quests);
    Play(0.3);
    EXPECT_EQ(confirm->NotiText(), "Unlocks at level 4");
    user->GetMainPlayer().level = 4;
    screen.MoveToMenu();
    Play(0.3);
    EXPECT_EQ(screen.Home()->DailyQuestState(), "Coming soon!");
    Tap(quests);
    Play(0.3);
    EXPECT_EQ(confirm->NotiText(), "Coming soon!");
    Tap(*screen.Owner().Find("content/home_tab/btnMail"));
    Play(0.3);
    EXPECT_EQ(screens->PopupCount(), 1u) << "the mailbox opens";
}

// A streamer's link the game was opened with is claimed once, online, when no season's reward waits: the gift's
// popup shows what the server paid, coins and gems fly into the top bar and battle keys wait for the key bar. A
// refused claim shows why in the same popup.
TEST_F(HomeScreenTest, AStreamersGiftIsClaimedOnceAndShownInItsPopup) {
    static GameTest::EnglishTexts texts;
    services.texts = texts.Get();
    GameTest::HeldService service;
    Backend::ReplyScope owner;
    std::string link = "streamer1";
    actions.claimStreamerGift = [&](std::function<void(const StreamerGiftOutcome&, const std::string&)> done) {
        if (link.empty()) return false;
        const std::string streamer = std::exchange(link, std::string());
        ClaimStreamerGift(
            service, owner, *user, streamer,
            [done = std::move(done), streamer](const StreamerGiftOutcome& outcome) { done(outcome, streamer); });
        return true;
    };
    const auto text = [&](const char* path) {
        return screens->GetTopPopup()->Owner().Find(path)->Require<Engine::UiText>().text;
    };
    const auto shown = [&](const char* path) { return screens->GetTopPopup()->Owner().Find(path)->ActiveSelf(); };
    NewHomeScreen& screen = ShowHome();
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "ViewerClaimStreamerGift");
    ASSERT_NE(service.sent[0].Find("streamerId"), nullptr);
    EXPECT_EQ(std::get<std::string>(*service.sent[0].Find("streamerId")), "streamer1");
    service.AnswerNext(
        Backend::Reply::Success(Base::ParseJson(R"({"reward": {"coin": 200, "gem": 5, "bkBoost": 10}})")));
    EXPECT_EQ(user->GetMainPlayer().coin, 300);
    EXPECT_EQ(user->GetMainPlayer().gem, 12);
    EXPECT_EQ(user->battleKeyTemp, 10) << "the server paid the keys too";
    ASSERT_NE(dynamic_cast<PUReceiveStreamerGift*>(screens->GetTopPopup()), nullptr);
    EXPECT_EQ(text("panel/title"), "Gift claimed!");
    EXPECT_EQ(text("panel/rewards/coin/amount"), "+200");
    EXPECT_EQ(text("panel/rewards/battleKey/amount"), "+10");
    EXPECT_FALSE(shown("panel/error"));
    Play(0.5);
    Screenshot("streamer_gift.png");
    Play(3.5);
    EXPECT_EQ(screen.TopBar()->CurrentCoin(), 300) << "the gift flew into the bar";
    screens->GetTopPopup()->ClosePopup();
    Play(0.5);
    // Shown again, nothing is claimed twice.
    screen.MoveToMenu();
    Play(0.5);
    EXPECT_EQ(service.sent.size(), 1u);

    // A second link on a later visit: the server refuses, and the popup says why; nothing is paid.
    link = "streamer2";
    VisitAgain();
    ASSERT_EQ(service.sent.size(), 2u);
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"giftTaken": "taken already", "errorCode": -1})")));
    ASSERT_NE(dynamic_cast<PUReceiveStreamerGift*>(screens->GetTopPopup()), nullptr);
    EXPECT_EQ(text("panel/title"), "This gift can't be claimed");
    EXPECT_EQ(text("panel/error"), "You have claimed a streamer gift already");
    EXPECT_FALSE(shown("panel/rewards"));
    EXPECT_EQ(user->GetMainPlayer().coin, 300);
    Play(0.5);
    Screenshot("streamer_gift_refused.png");
}

// The one-off offers of the home's visits, online: one a visit, the first that applies, in the order rename,
// community, invitation rewards, shop promotion; none while a season's reward waits. Each stays offered until
// taken, and no offer comes twice.
TEST_F(HomeScreenTest, OneOffOffersComeOneAVisitInTheirOrderAndNeverTwice) {
    ASSERT_STREQ(TabHome::kRenamePopup, ChangeNameManager::kPopupName);
    screens->RegisterPopup(TabHome::kRenamePopup, [this](Engine::Object& parent) -> Engine::Object& {
        return Engine::LoadLayout(scene, &parent, Base::ParseJson(bundles.Read("ui/layouts/change_name.json")),
                                  homeTypes, env, "change_name");
    });
    user->dtPlayerItems.changeNameTicket = 1;
    user->GetMainPlayer().showCommunityInvite = 1;
    user->DTInviteReward.isShowPopup = 1;
    std::vector<std::string> opened;
    std::function<void(std::vector<std::string>)> answerCommunity;
    bool loaded = false, promotion = true;
    actions.communityLinks = [&](std::function<void(std::vector<std::string>)> done) {
        answerCommunity = std::move(done);
        return true;
    };
    actions.openCommunityInvite = [&](const std::vector<std::string>& pages) {
        opened.push_back("community " + std::to_string(pages.size()));
        return true;
    };
    data.loadedSceneData = [&] { return loaded; };
    actions.openInviteFriendRewards = [&] {
        opened.push_back("invitation rewards");
        return true;
    };
    data.shopPromotion = [&] { return promotion; };
    actions.openShopPromote = [&](ShopPackType pack) {
        opened.push_back(Base::EnumToString(pack));
        return true;
    };
    const auto visit = [&] { VisitAgain(); };

    user->seasonInfo.isRewardSeason = true;
    NewHomeScreen& screen = ShowHome();
    EXPECT_EQ(screens->PopupCount(), 0u) << "the season's reward comes first";
    EXPECT_FALSE(status->IsShowChangeName());
    user->seasonInfo.isRewardSeason = false;

    visit();
    ASSERT_EQ(screens->PopupCount(), 1u);
    EXPECT_NE(dynamic_cast<ChangeNameManager*>(screens->GetTopPopup()), nullptr) << "a rename card offers a rename";
    UserStatusDataManager saved(folder);
    saved.Start();
    EXPECT_TRUE(saved.IsShowChangeName()) << "offered once on the device, also after a restart";
    screen.MoveToMenu();
    Play(0.2);
    EXPECT_EQ(answerCommunity, nullptr) << "one offer a visit, however often the tab shows";

    visit();
    EXPECT_EQ(screens->PopupCount(), 0u) << "the rename is offered once";
    ASSERT_NE(answerCommunity, nullptr);
    EXPECT_EQ(user->GetMainPlayer().showCommunityInvite, 0);
    answerCommunity({});
    EXPECT_TRUE(opened.empty()) << "no pages, no popup";

    // The invitation rewards wait for the loaded scene's data.
    answerCommunity = nullptr;
    visit();
    EXPECT_EQ(answerCommunity, nullptr) << "the community is asked once";
    EXPECT_TRUE(opened.empty());
    loaded = true;
    Play(0.1);
    EXPECT_EQ(opened, (std::vector<std::string>{"invitation rewards"}));
    EXPECT_EQ(user->DTInviteReward.isShowPopup, 0);

    // With nothing running in the shop the promotion waits for a visit that has something.
    visit();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(Home().RunState().shownPromoteDialog);
    user->dtShops.monthPack.isActive = 1;
    user->dtShops.monthPack.arrayItem = {{.packId = 1, .numBuyLeft = 1, .isSoldOut = 0}};
    promotion = false;
    visit();
    EXPECT_EQ(opened.size(), 1u) << "the remote configuration can turn it off";
    promotion = true;
    visit();
    EXPECT_EQ(opened.back(), "MONTH_PACK");
    EXPECT_TRUE(Home().RunState().shownPromoteDialog);
    visit();
    EXPECT_EQ(opened.size(), 2u) << "promoted once a run";
    EXPECT_EQ(&VisitAgain(), &screen) << "every visit was the one home screen's";
}

// After a rejoin into a match the home does not promote the shop for the rest of the run, whatever runs there.
TEST_F(HomeScreenTest, ARejoinHoldsTheShopPromotionBack) {
    int promoted = 0;
    data.shopPromotion = [] { return true; };
    actions.openShopPromote = [&](ShopPackType) { return ++promoted > 0; };
    user->dtShops.monthPack.isActive = 1;
    user->dtShops.monthPack.arrayItem = {{.packId = 1, .numBuyLeft = 1, .isSoldOut = 0}};
    Home().HoldShopPromotion();
    ShowHome();
    Play(0.5);
    EXPECT_EQ(promoted, 0);
}

// Every feature a level can open has a name in the texts for the level-up gift to list.
TEST(LevelUpGift, EveryFeatureHasANameInTheTexts) {
    GameTest::EnglishTexts texts;
    for (const auto& entry : Base::EnumEntries<Rules::FeatureID>()) {
        const std::optional<std::string_view> key = FeatureNameKey(entry.value);
        if (entry.value == Rules::FeatureID::NONE) {
            EXPECT_FALSE(key);
            continue;
        }
        ASSERT_TRUE(key) << entry.name;
        EXPECT_TRUE(texts.Get()->Text(*key)) << entry.name << ": " << *key;
    }
}

// The shop's offers that can be promoted: only those running with something left to buy, in their order.
TEST(TabHomeOffers, OnlyRunningOffersWithSomethingLeftArePromoted) {
    DTShopModel shop;
    EXPECT_TRUE(TabHome::PromotableOffers(shop).empty());
    shop.boosterPack.isActive = 1;
    shop.boosterPack.arrayItem = {{.packId = 1, .numBuyLeft = 0, .isSoldOut = 1}};
    shop.monthPack.isActive = 1;
    shop.monthPack.arrayItem = {{.packId = 2, .numBuyLeft = 1, .isSoldOut = 0}};
    shop.specialEventPack.isActive = 1;
    shop.specialEventPack.arrayItem = {{.arrayItem = {DTDealItemModel{}}}};
    shop.pigGPack.isActive = 1;
    shop.pigGPack.arrayItem = {{.packId = 1, .numBuyLeft = 1, .isSoldOut = 0}};
    shop.arenaPack.isActive = 0;
    shop.arenaPack.arrayItem = {{.packId = 2, .numBuyLeft = 1, .isSoldOut = 0}};
    shop.skinPack.isActive = 1;
    EXPECT_EQ(TabHome::PromotableOffers(shop),
              (std::vector<ShopPackType>{ShopPackType::SPECIAL_EVENT_PACK, ShopPackType::SPECIAL_SKIN_PACK,
                                         ShopPackType::PIGG_PACK, ShopPackType::MONTH_PACK}))
        << "a sold-out booster pack and an arena pack not running are not promoted";
    shop.arenaPack.isActive = 1;
    shop.pigGPack.arrayItem[0].isSoldOut = 1;
    shop.skinPack.isActive = 0;
    shop.monthPack.isActive = 0;
    shop.specialEventPack.arrayItem.clear();
    EXPECT_EQ(TabHome::PromotableOffers(shop), (std::vector<ShopPackType>{ShopPackType::ARENA_PACK}));
    shop.arenaPack.isActive = 0;
    EXPECT_TRUE(TabHome::PromotableOffers(shop).empty());
}

// A battle pass on sale keeps every other offer from being promoted for the run.
TEST_F(HomeScreenTest, ABattlePassOnSaleHoldsTheOtherPromotionsBack) {
    int promoted = 0;
    data.shopPromotion = [] { return true; };
    actions.openShopPromote = [&](ShopPackType) { return ++promoted > 0; };
    user->dtShops.pigGPack.isActive = 1;
    user->dtShops.pigGPack.arrayItem = {{.packId = 1, .numBuyLeft = 1, .isSoldOut = 0}};
    user->dtShops.battlePassPack.percentOff = 30;
    ShowHome();
    Play(0.5);
    EXPECT_EQ(promoted, 0);
    EXPECT_TRUE(Home().RunState().shownPromoteDialog);
    user->dtShops.battlePassPack.percentOff = 0;
    VisitAgain();
    EXPECT_EQ(promoted, 0) << "held back for the rest of the run";
}

// A new language drops the screens and popups made so far: the home is made anew, in its texts, when shown again.
TEST_F(HomeScreenTest, DroppedScreensAreMadeAnewWhenShownAgain) {
    Engine::Ref<NewHomeScreen> first(&ShowHome());
    screens->ShowPopup(SettingManager::kPopupName);
    Play(0.2);
    ASSERT_EQ(screens->PopupCount(), 1u);
    screens->DropScreens();
    Play(0.1);
    EXPECT_EQ(screens->PopupCount(), 0u);
    EXPECT_EQ(screens->CurrentScreen(), nullptr);
    EXPECT_FALSE(first) << "the screen made in the old texts is gone";
    EXPECT_EQ(ShowHome().CurrentTabIndex(), NewHomeScreen::kHomeTab);
}

}  // namespace
}  // namespace Game
