#include "client/app/game_app.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "client/accounts/accounts.h"
#include "client/ads/ads.h"
#include "client/app/contact_sheet.h"
#include "client/app/run_managers.h"
#include "client/app/screen_types.h"
#include "client/audio/audio_manager.h"
#include "client/audio/sfx_play_sound.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/requests/player/player_data_requests.h"
#include "client/backend/requests/player/status_request.h"
#include "client/backend/requests/rewards/daily_key_request.h"
#include "client/backend/requests/rewards/streamer_gift_request.h"
#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/hero_skin_loader.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "client/bundles/loaders/menu_model_loader.h"
#include "client/collection/collection.h"
#include "client/collection/cosmetics/preview_ship_panel.h"
#include "client/collection/skin_hero_controller.h"
#include "client/data/config/constant.h"
#include "client/data/config/param_mgr.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/config/resources.h"
#include "client/data/config/tables/remote_tables.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/localization/legacy_localization.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/hero_data_model.h"
#include "client/economy/economy.h"
#include "client/home/home.h"
#include "client/home/menu_scene.h"
#include "client/home/menu_update_timer.h"
#include "client/loading/loading_feature.h"
#include "client/loading/loading_scene.h"
#include "client/loading/loading_sequences.h"
#include "client/loading/lock_screen.h"
#include "client/loading/version_check.h"
#include "client/match/controls/joysticks/desktop_controls.h"
#include "client/match/controls/joysticks/joy_skill_manager.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/battle_end/go_item_player_result.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/hud/match_hud.h"
#include "client/match/hud/scores/game_score_board.h"
#include "client/match/match_feature.h"
#include "client/match/match_scene.h"
#include "client/match/room/realtime_manager.h"
#include "client/match/view/hero_animator.h"
#include "client/match/view/hero_models.h"
#include "client/party/party_feature.h"
#include "client/party/play_again_start.h"
#include "client/progression/progression.h"
#include "client/social/matchmaking/matching_time_left.h"
#include "client/social/social.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/layout_loader.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/set_screen_ui.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/script_run.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/core/report.h"
#include "platform/engine/device/app_notices.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/device/data_folder.h"
#include "platform/engine/device/device_info.h"
#include "platform/engine/device/preferences.h"
#include "platform/engine/device/quality.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/realtime/enet_link.h"
#include "protocol/records.h"
#include "rules/upgrade_costs.h"

namespace Game {
namespace {

constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestRealtimeFrame = 0.25;
// A headless run with neither a script nor a screenshot plays this long and ends.
constexpr double kHeadlessRunSeconds = 1.0;

constexpr const char* kPopupsLayout = "ui/layouts/popups.json";
constexpr const char* kMenuSprites = "ui/sprites.json";
constexpr const char* kEnglishTexts = "texts/en.json";
constexpr const char* kEnglishDialogs = "texts/dialogs/en.json";
// The languages the game ships, each complete: its texts and its dialogs. English is every other's fallback; the
// house font has every letter they use, so none needs a font of its own.
struct ShippedLanguage {
    Language language;
    const char* texts;
    const char* dialogs;
};
constexpr ShippedLanguage kShippedLanguages[] = {
    {Language::English, kEnglishTexts, kEnglishDialogs},
    {Language::French, "texts/fr.json", "texts/dialogs/fr.json"},
};
constexpr const char* kDialogLayout = "dialog";
constexpr const char* kConfirmLayout = "confirm";
// The player's language among the engine's preferences, by the platform's language number.
constexpr const char* kLanguageKey = "language";

}  // namespace

void GameApp::SimLogToStderr::Error(std::string_view message) {
    std::fprintf(stderr, "fracas: match: %.*s\n", static_cast<int>(message.size()), message.data());
    app_.FailStrict("match: " + std::string(message));
}

void GameApp::FailStrict(std::string message) {
    if (!options_.strict) return;
    failed_ = true;
    if (strictFailure_.empty()) strictFailure_ = std::move(message);
}

std::string GameApp::EndingFailure() const {
    if (!bundles_.Damage().empty()) return bundles_.Damage();
    if (!strictFailure_.empty() || !missingTexts_) return strictFailure_;
    return missingTexts_->First();
}

bool GameApp::Failed() const { return failed_ || (missingTexts_ && !missingTexts_->First().empty()); }

void GameApp::TellFailure(const std::string& message) {
    std::fprintf(stderr, "fracas: %s\n", message.c_str());
    std::fflush(stderr);
    if (options_.script.empty()) display_.GetDevice().ShowError("Fracas", message);
}

GameApp::ReleaseMixer::~ReleaseMixer() {
    if (AudioManager* audio = ExistingRunManager<AudioManager>()) audio->mixer = nullptr;
}

// Headless, or under a script, time is virtual: it steps a frame at a time as fast as the machine allows,
// unless --realtime holds it to the wall clock. The interface, tables and texts open at once; what a match
// reads opens on the way into the first one.
GameApp::GameApp(const GameOptions& options)
    : options_(options),
      loop_(scene_, options.headless || !options.script.empty() ? static_cast<Engine::Clock&>(virtualClock_)
                                                                : static_cast<Engine::Clock&>(systemClock_)),
      bundleManager_(bundles_, options.content),
      display_(loop_, {.width = options.width, .height = options.height, .headless = options.headless}),
      sprites_(bundles_),
      simLog_(*this),
      backendService_(options.backend) {
    WireServices();
    Engine::SetCaughtHandler([this](std::string_view where, std::string_view what) {
        std::fprintf(stderr, "fracas: %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                     static_cast<int>(what.size()), what.data());
        FailStrict(std::string(where) + ": " + std::string(what));
    });
    if (options.strict) missingTexts_.emplace();
    bundleManager_.LoadGeneralAssetBundle();
    resourceBundles_ = &bundles_;
    if (options.gallery || !options.contactSheet.empty()) bundleManager_.OpenInGameBundles();
    OpenTexts();
    env_.theme = Engine::ReadBundleRecord<Engine::Theme>(bundles_, "ui/theme.json");
    env_.text = [this](std::string_view key) { return texts_->Text(key); };
    // The interface's pictures are uploaded as screens ask for them, on the display's context.
    env_.sprite = sprites_.LayoutLookup();
}

// The match, and a road still walking into one, end first, while the run's bot profiles they took from and
// everything else they were given are still there.
GameApp::~GameApp() {
    if (auto* matches = features_.Find<MatchFeature>()) matches->Matches().Unload();
    // The features close while everything they were handed is still here: the members declared after the list
    // go before it.
    features_.Close();
    // The player's models go before the scene: a menu scene still up then has none left to let go of.
    if (auto* menu = scene_.Find<MenuScene>(true)) menu->applicationUser = nullptr;
    spritesInUse_ = nullptr;
    resourceBundles_ = nullptr;
    textsInUse_ = nullptr;
}

// The run-wide managers are found when asked, so a part sees the one of the moment and none once it has gone.
void GameApp::WireServices() {
    uiServices_ = {.audio = [] { return ExistingRunManager<AudioManager>(); },
                   .playSound =
                       [](MenuSfxType sound) {
                           if (AudioManager* audio = ExistingRunManager<AudioManager>()) audio->PlayFX(sound);
                       },
                   .transitSnapshot =
                       [](AudioSnapshot snapshot, float delay, float transitionTime) {
                           if (AudioManager* audio = ExistingRunManager<AudioManager>())
                               audio->TransitAudioSnapshot(snapshot, delay, transitionTime);
                       },
                   .texts = [this] { return textsInUse_; },
                   .param = [this]() -> const ConstParam& { return Params().param; },
                   .screens = [] { return ExistingRunManager<UIScreenManager>(); },
                   .dialog = [] { return ExistingRunManager<DialogSystem>(); },
                   .confirm = [] { return ExistingRunManager<ConfirmMgr>(); },
                   .menuKeys = [] { return ExistingRunManager<MenuInputKey>(); },
                   .sprites = [this] { return spritesInUse_; }};
    screenServices_ = {.ui = &uiServices_, .earlierTexts = [this]() -> LocalizationManager* {
                           // Made on first use, with the language preference and the device's language.
                           if (!ExistingRunManager<LocalizationManager>() &&
                               scene_.FindAll<LocalizationManager>(true).empty() && !Engine::App().IsQuitting())
                               scene_.KeepAcrossLoads(
                                   scene_.Create(LocalizationManager::kSingletonName, nullptr, [](Engine::Object& o) {
                                       LocalizationManager& made = o.Add<LocalizationManager>();
                                       made.preference = {
                                           .read = []() -> std::optional<int32_t> {
                                               if (!Engine::Prefs().Has(LocalizationManager::preferenceKeyGet))
                                                   return std::nullopt;
                                               return Engine::Prefs().GetInt(LocalizationManager::preferenceKeyGet);
                                           },
                                           .write =
                                               [](int32_t language) {
                                                   Engine::Prefs().SetInt(LocalizationManager::preferenceKeyGet,
                                                                          language);
                                               }};
                                       made.systemLanguage = [] { return Engine::SystemLanguage(); };
                                   }));
                           LocalizationManager* earlier = RunManagerOrNone<LocalizationManager>(scene_);
                           if (earlier && !earlier->texts) earlier->texts = uiServices_.texts;
                           return earlier;
                       }};
}

// Made on first use, once the resources' bundles are open; a damaged resource throws, and the next use tries
// again.
ParamMgr& GameApp::Params() {
    if (!params_) params_.emplace(resources_);
    return *params_;
}

// The texts load once the general bundles are held and before anything is shown or the account manager exists,
// so that no lookup comes before them: the built texts of the shipped languages, in the language the player
// chose, else the device's, and English when a language has none.
void GameApp::OpenTexts() {
    std::map<Language, TextSource> sources;
    std::map<Language, DialogSource> dialogs;
    std::vector<FontParam> fonts;
    for (const ShippedLanguage& shipped : kShippedLanguages) {
        sources.emplace(shipped.language,
                        [this, file = shipped.texts] { return ParseTextTables(bundles_.Read(file), file); });
        dialogs.emplace(shipped.language, [this, file = shipped.dialogs] {
            return Engine::ReadBundleRecord<DialogEntity>(bundles_, file);
        });
        fonts.push_back({.language = shipped.language, .fontAsset = kBlackFont, .uiFontAsset = kBlackFont});
    }
    LanguagePreference preference{.read = []() -> std::optional<int32_t> {
                                      if (!Engine::Prefs().Has(kLanguageKey)) return std::nullopt;
                                      return Engine::Prefs().GetInt(kLanguageKey);
                                  },
                                  // Written at once: the choice resets the game, and must outlive a run that
                                  // ends without a quit notice (killed, or a script's end).
                                  .write =
                                      [](int32_t language) {
                                          Engine::Prefs().SetInt(kLanguageKey, language);
                                          Engine::Prefs().Save();
                                      }};
    texts_.emplace(std::move(sources), std::move(preference), Engine::SystemLanguage());
    texts_->SetDialogSources(std::move(dialogs));
    texts_->SetFonts(std::move(fonts), kBlackFont, kBlackFont);
    texts_->LoadData();
    if (!texts_->HasTexts())
        throw Engine::BundleError(std::string("the content bundles hold no readable ") + kEnglishTexts +
                                  "; build them again with ./play --build-only");
    textsInUse_ = &*texts_;
}

int GameApp::Run() {
    if (!options_.contactSheet.empty())
        return DrawContactSheets(display_, loop_, FRACAS_BUILT_MODELS "/heroes", FRACAS_SOURCE_MAPS,
                                 FRACAS_SOURCE_ICONS, sprites_, options_.contactSheet, bundles_.Read("sim/assets.json"),
                                 *texts_);
    Open();
    if (!options_.script.empty())
        return RunScript(options_.script, {.canvas = *canvas_,
                                           .router = *router_,
                                           .display = display_,
                                           .clockSeconds = [this] { return virtualClock_.Seconds(); },
                                           .step = [this](double seconds) { Step(seconds); },
                                           .frameSeconds = kFrameSeconds,
                                           .longestFrame = kLongestRealtimeFrame,
                                           .realtime = options_.realtime,
                                           .endingFailure = [this] { return EndingFailure(); },
                                           .closing = [this] { return closing_; },
                                           .failed = [this] { return Failed(); },
                                           .tellFailure = [this](const std::string& message) { TellFailure(message); },
                                           .screens = [this] { return screens_ ? &*screens_ : nullptr; }});
    if (!options_.screenshot.empty()) {
        display_.RequestScreenshot(options_.screenshot);
        loop_.RunFrame();
        if (const std::string failure = EndingFailure(); !failure.empty()) {
            TellFailure(failure);
            return 1;
        }
        if (display_.ScreenshotsSaved() == 0) failed_ = true;
        return failed_ ? 1 : 0;
    }
    return RunUntilQuit();
}

// What the layouts' components are handed of the features that have their screens.
void GameApp::WireScreenServices() {
    auto* home = features_.Find<HomeFeature>();
    auto* collection = features_.Find<CollectionFeature>();
    auto* accounts = features_.Find<AccountsFeature>();
    screenServices_.home = home ? home->LinksForScreens() : nullptr;
    screenServices_.profile = collection ? collection->LinksForScreens() : nullptr;
    screenServices_.accounts = accounts ? &accounts->ScreenLinks() : nullptr;
}

// A new match is made between frames, never inside the handler of the old one's button; so is the full reset of
// the client, which goes before anything else. The account manager's start-up check runs the start sequence,
// which ends in the menu; the menu starts the first match.
void GameApp::OpenMatchSteps() {
    nextMatchHook_ = loop_.On(Engine::Phase::EndOfFrame, [this] {
        if (PartyController* party = features_.Get<SocialFeature>().Parties().GetCurrentPartyController())
            party->UpdatePlayAgain(static_cast<float>(scene_.GetTime().Delta()));
        if (wantsForceDisconnect_) {
            wantsForceDisconnect_ = false;
            backend_->ForceDisconnect();
            return;
        }
        Matches().Step();
    });
}

void GameApp::Step(double seconds) {
    virtualClock_.Advance(seconds);
    loop_.RunFrame();
}

// The interface tree, drawn over the world and driven by pointers (and by test scripts).
void GameApp::OpenInterface() {
    menuSprites_ = SpriteConfigs::FromFile(Engine::ReadBundleRecord<SpriteConfigFile>(bundles_, kMenuSprites));
    spritesInUse_ = &menuSprites_;
    interfaceRoot_ = &scene_.Create("interface");
    interfaceRoot_->Add<Engine::UiNode>();
    layouts_.emplace(
        LayoutLoaderNeeds{.scene = scene_,
                          .bundles = bundles_,
                          .interfaceRoot = *interfaceRoot_,
                          .env = env_,
                          .types = [this] { return ScreenTypes(screenServices_); },
                          .dress = [this](Engine::Object& made) { AddButtonSounds(made, uiServices_.audio); }});
    canvas_ = &interfaceRoot_->Add<Engine::UiCanvas>();
    canvas_->theme = env_.theme;
    canvas_->sprites = &sprites_;
    canvas_->keyboard = Engine::KeyboardOf(display_.GetDevice());
    canvas_->textStyle.font = &display_.Text().LoadFont(texts_->GetFontAsset());
    fontOfLanguage_ = texts_->OnChangeLanguageSuccess.Connect(
        [this] { canvas_->textStyle.font = &display_.Text().LoadFont(texts_->GetFontAsset()); });
    display_.Text().SetFallback(kEmojiFont);
    canvas_->Layout(display_.GetDevice().Size());
    router_ = std::make_unique<Engine::PointerRouter>(*canvas_);
    // Fitted to the device once: the side the canvas keeps, the camera of its models and the drag threshold.
    SetScreenUI& fit = interfaceRoot_->Add<SetScreenUI>();
    fit.canvasUi = canvas_;
    fit.dragHold = router_.get();
    fit.scaleModel = canvas_;
    fit.SetCanvasScaler(display_.GetDevice().Size());
    fit.SetDragThrHold(display_.GetDevice().Dpi());
    // The screens and popups of the menus, and the back-key stack every dialog stands on, from the start.
    Engine::Object& popups = layouts_->Load(interfaceRoot_, kPopupsLayout);
    screens_ = Engine::Ref<UIScreenManager>(&popups.Require<UIScreenManager>());
    // The quit question's Yes asks the system to end the game: the quit notice still lets everyone save.
    screens_->quitGame = [] { Engine::App().RequestQuit(); };
    // A new language is laid out as the screens are made again, which the reset that follows it shows.
    screensOfLanguage_ = texts_->OnChangeLanguageSuccess.Connect([this] {
        if (screens_) screens_->DropScreens();
    });
}

// The one dialog box, which every dialog of the run shows on, and the confirmation overlay with the toast.
void GameApp::OpenDialogs() {
    layouts_->LoadScreen(kDialogLayout);
    RunManager<DialogSystem>(scene_);
    layouts_->LoadScreen(kConfirmLayout);
    RunManager<ConfirmMgr>(scene_);
}

// Offline progress lives in the offline player's file of the data folder: every finished match counts, is
// logged and rewarded there, and the reward screen's buttons start the next match.
void GameApp::OpenSaveFiles() {
    offline_.emplace(Engine::DataFolder(),
                     OfflineStart::ForDevice(Engine::DeviceId(), LocalizeOruMgr::GetWork(&*texts_, ELOru::PLAYER)));
    offline_->Start();
    status_.emplace(Engine::DataFolder());
    status_->Start();
    pauseHook_ = Engine::App().paused.Connect([this](bool pause) {
        if (auto* matches = features_.Find<MatchFeature>()) matches->ApplicationPaused(pause);
    });
    quitHook_ = Engine::App().quitting.Connect([this] { status_->OnApplicationQuit(); });
    // The other save files of the run, each with its record from the start: the per-hero choices, the modes'
    // reward tables and the replay history (which drops the replays of another version); the local-data shop
    // follows the tables it draws from.
    heroChoices_.emplace(Engine::DataFolder());
    heroChoices_->Start();
    gameModes_.emplace(Engine::DataFolder());
    gameModes_->Start();
    replays_.emplace(Engine::DataFolder(), FRACAS_APP_VERSION);
}

// The device's graphics and sound, and the tables the run is configured with.
void GameApp::OpenDeviceAndTables() {
    // The graphics level: the player's, or on the first run the device memory's. It is the engine's quality
    // level (its particles' density) and decides how each match is drawn; frames of the window are held to the
    // engine's target frame rate.
    graphics_.emplace(*status_, GraphicsManager::Engine{
                                    .systemMemoryMB = [] { return static_cast<int>(Engine::MemoryMegabytes()); },
                                    .qualityLevel = [] { return Engine::Quality().Level(); },
                                    .setQualityLevel = [](int level, bool) { Engine::Quality().SetLevel(level); },
                                    .setTargetFrameRate = [](int fps) { Engine::Quality().SetTargetFrameRate(fps); }});
    graphics_->ParseSettingGraphic();
    mixer_.emplace(Engine::MixerOptions{.silent = options_.headless});
    // The run's one audio manager, with the sound and music settings. Its clips are read at the first access,
    // once the way into the first match has opened the sound bundles.
    scene_.KeepAcrossLoads(scene_.Create(AudioManager::kSingletonName, nullptr, [this](Engine::Object& o) {
        AudioManager& audio = o.Add<AudioManager>();
        audio.mixer = &*mixer_;
        audio.clips = BundleClipLoader(bundles_);
        audio.userStatus = &*status_;
    }));
    // The static configuration is read before the player's data, whose hero and skill models it makes: the
    // shipped tables, with those the backend's remote configuration replaced at the last fetch. Replaced tables
    // that do not load give way to the shipped ones whole, so that a bad row on the server never stops a start.
    remoteCache_.emplace(Engine::DataFolder());
    remoteCache_->Start();
    gameData_.emplace(
        LoadGameData(*remoteCache_, [this](const std::string& file) { return bundles_.Read("tables/" + file); }));
}

// The player's data, over the tables and the local-data shop.
void GameApp::OpenPlayer() {
    // The simulation's content is the player data's too: the match's links and the skills' shown rows read it.
    if (!bundleManager_.IsHeld("sim")) bundleManager_.LoadAssetBundle("sim");
    gameData_->LoadSimContent(bundles_.Read("sim/assets.json"), "sim/assets.json");
    // The shop, boxes and video gifts of local-data play draw from its tables.
    localRewards_.emplace(gameData_->dataLocalConfig,
                          [draws = std::make_shared<std::mt19937>(std::random_device{}())](int32_t lo, int32_t hi) {
                              return std::uniform_int_distribution<int32_t>(lo, hi)(*draws);
                          });
    localShop_.emplace(Engine::DataFolder(), *localRewards_);
    localShop_->Start();
    user_.emplace([this] { return loop_.GetClock().Seconds(); }, gameData_->profileLevels);
    user_->SetConfig(&*gameData_);
    user_->SetUserStatus(&*status_);
    user_->SetSkins(&gameData_->skinConfig);
    user_->SetTexts(&*texts_);
    user_->SetDeviceId(Engine::DeviceId());
    user_->SetServerTime(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    user_->ParseDataApplication(*offline_, PlayMode::DATA_LOCAL, &*localShop_);
}

// What the player's data reports and the dialogs show of it, and the atlases the device draws.
void GameApp::OpenPlayerServices() {
    // What the player's data reports: quest progress to the daily quests, currencies and upgrades to analytics.
    user_->reports = PlayerDataReports{
        .doQuest =
            [this](QuestGroup group, QuestSubGroup subGroup, int32_t amount, GameMode mode) {
                features_.Get<ProgressionFeature>().DailyQuests().DoQuest(group, subGroup, amount, mode);
            },
        .currencyChanged =
            [this](bool isGem, int32_t amount, const std::string& source) {
                features_.Get<AdsFeature>().Analytics().LogChangeValue(isGem ? LogCurrency::GEM : LogCurrency::COIN,
                                                                       amount, source);
            },
        .unlockOrUpgrade =
            [this](int32_t kind, const std::string& item, int32_t coins, int32_t cards, int32_t level,
                   int32_t cardsLeft) {
                features_.Get<AdsFeature>().Analytics().LogUnlockOrUpgrade(kind, item, coins, cards, level, cardsLeft);
            },
        .resourcesChanged =
            [this](const std::string& source, const std::vector<std::pair<std::string, int32_t>>& changes) {
                features_.Get<AdsFeature>().PlayerValue().SendPlayerMultiResourceChange(source, changes);
            },
        .resourceChanged =
            [this](bool isAcquire, const std::string& resource, int32_t amount, const std::string& other,
                   int32_t otherAmount, const std::string& place) {
                features_.Get<AdsFeature>().PlayerValue().SendPlayerResourcesChange(isAcquire, resource, amount, other,
                                                                                    otherAmount, place);
            },
        // Season points have no battle pass to land in before the backend's season exists.
        .seasonPointsGained = {}};
    // The shortfall dialogs read the balances and exchange gems for coins on them; a dialog that cannot show
    // is reported, and the program-wide dialogs' OK is the full reset.
    if (DialogSystem* dialog = ExistingRunManager<DialogSystem>()) {
        dialog->links = {.logDebug =
                             [this](LogDebugType type, const std::string& function, const std::string& className,
                                    const std::string& feature, const std::string& text) {
                                 features_.Get<AdsFeature>().Analytics().LogDebugAnalytic(type, function, className,
                                                                                          feature, text);
                             },
                         .logConnectionLost =
                             [this](const std::string& source) {
                                 features_.Get<AdsFeature>().Analytics().LogConnectionLost(
                                     features_.Get<AdsFeature>().Analytics().GetPlayerStatus(), false, source, 1);
                             },
                         .isForcingDisconnect = [this] { return backend_ && backend_->IsForcingDisconnect(); },
                         .disconnect =
                             [this] {
                                 if (backend_) backend_->DisConnect(true);
                             },
                         .forceDisconnect = [this] { wantsForceDisconnect_ = true; },
                         .applicationUser = &*user_};
    }
    // A small device draws the sprite atlases from their small copies.
    bundleManager_.varianIsUse =
        AssetBundleManager::IsUseVariant(display_.GetDevice().Size().y, Engine::SystemMemoryMegabytes());
}

// What the matches are drawn with: the skins the tables offer, the result screen's heroes and the menu's models.
void GameApp::OpenMatchContent() {
    const auto skins = Engine::ReadBundleRecord<SkinFile>(bundles_, "tables/skins.json");
    // The heroes of the result screen's details stand in the skins the menu models hold.
    RunManager<WorldGameOver>(scene_).Prepare(std::make_unique<HeroModels>(bundleManager_.HeroAndSkin()));
    bundleManager_.loadHeroDictionary = [this](const MenuModelAssetBundleLoader&) {
        RunManager<WorldGameOver>(scene_).LoadHeroDictionary([this](Lockstep::HeroType hero, int32_t skin) {
            return bundleManager_.GetHeroModel(hero, skin).has_value();
        });
    };
    RunManager<WorldGameOver>(scene_).PrepareMedals(bundles_);
    bundleManager_.HeroAndSkin().listPathType = HeroAndSkinAssetBundleLoader::PathsOf(skins);
    for (const SkinHeroPath& record : bundleManager_.HeroAndSkin().listPathType)
        bundleManager_.Bullets().heroes.push_back(record.heroType);
    // The menu's hero models: the heroes the game data holds, every skin the tables offer.
    bundleManager_.MakeMenuModels().ListHeroes(gameData_->heroDataConfig, skins);
}

// The loading screen the loading feature made, on which the run's start goes on.
void GameApp::OpenLoadingScreen() {
    status_->changeMainPlayerStatus = [this](PlayerStatus status) { user_->ChangeStatus(status, false); };
    LoadingScreen().SetLoadingSceneLoaded();
}

// The run's backend client, over the service the options name; it lives for the run.
void GameApp::OpenBackend() {
    Engine::Object& backend = scene_.Create(BackendManager::kSingletonName, nullptr, [this](Engine::Object& o) {
        BackendManager& manager = o.Add<BackendManager>();
        manager.gsEventConfig = Engine::ReadBundleRecord<GSEventConfig>(bundles_, "tables/gs_event_keys.json");
        manager.gsEventMgr.LoadFile(bundles_.Read(GsEventMgr::path));
        manager.SetService(backendService_);
    });
    scene_.KeepAcrossLoads(backend);
    backend_ = Engine::Ref<BackendManager>(&backend.Require<BackendManager>());
    backendMessages_ = backend_->messageArrived.Connect(
        [this](const Backend::ScriptMessage& message) { features_.BackendMessage(message); });
    features_.Get<ProgressionFeature>().ConnectBackend(backendService_, backend_->gsEventConfig, backend_->gsEventMgr);
}

// The player's requests to the backend, the loading screen's hooks, and the account manager, which lives for the
// run. Until accounts exist the start-up check chooses local-data play and runs the start sequence.
void GameApp::OpenAccountManager() {
    user_->links = {.tellStatus =
                        [this](PlayerStatus status, std::function<void(std::optional<std::string>)> answer) {
                            RequestChangeStatus(backend_->gsEventConfig, backendService_, userReplies_, status,
                                                std::move(answer));
                        },
                    .exchangeGems = GemExchange(backend_->gsEventConfig, backendService_, userReplies_),
                    .upgradeHeroOnServer = HeroUpgrade(backend_->gsEventConfig, backendService_, userReplies_),
                    // The name of the local player in the rooms to come: the login's, then each granted rename's.
                    .setNickname = [this](const std::string& name) { Matches().SetNickname(name); },
                    .showSeasonReward =
                        [this](std::function<void()> onClaimed) {
                            return features_.Get<HomeFeature>().ShowSeasonReward(std::move(onClaimed));
                        }};
    backend_->loginHooks.setNickname = user_->links.setNickname;
    LoadingScreen().seasonRewardConfigs = &features_.Get<ProgressionFeature>().SeasonRewards();
    WireLoadingScreen();
    // The menu scene replaces whatever was loaded before it; the interface (the loading screen on it) stays.
    scene_.KeepAcrossLoads(*interfaceRoot_);
    Engine::SceneDefinition menu;
    menu.build = [this](Engine::Scene&) { OpenMenu(); };
    scene_.Define(Constant::SCENE_NAME_MENU, std::move(menu));
    AccountManager* accounts = bundleManager_.CreateAccountManager(scene_, [this](AccountManager& manager) {
        manager.backend = &*backend_;
        manager.offlinePlayer = &*offline_;
        manager.localShop = &*localShop_;
        manager.applicationUser = &*user_;
        manager.loadingStart = [this] { LoadingScreen().LoadingStart(); };
        manager.unlockScreen = [this] {
            if (auto* loading = features_.Find<LoadingFeature>()) loading->Screen().UnlockScreen();
        };
        manager.deviceId = [] { return Engine::DeviceId(); };
        manager.initListBot = [this] { features_.Get<SocialFeature>().Bots().InitListBot(); };
        // Taking the device's old account leaves the tutorial's match and loads; its dialog is the accounts'.
        manager.logPassTutorial = [this] { features_.Get<AdsFeature>().Analytics().LogPassTutorial(); };
        manager.unloadAllAssetBundle = [this] { bundleManager_.UnloadAllAssetBundle(); };
        manager.shutDownRunners = [this] { Matches().ShutDown(); };
        manager.loadingLogin = [this] { LoadingScreen().LoadingLogin(); };
        // Before an account is made, the game-over world lets its pooled objects go and the link of the match
        // being prepared leaves its offline mode.
        manager.leaveOfflineWorld = [this] {
            RunManager<WorldGameOver>(scene_).DespawnAll();
            if (RealtimeManager* link = Matches().Link()) link->ResetOfflineMode();
        };
    });
    if (!accounts) throw Engine::BundleError("the loading screen's bundle is not open; build the game again");
    accounts_ = Engine::Ref<AccountManager>(accounts);
    Matches().MapLoader().accounts = &*accounts_;
    // The backend client's player, accounts and tables, now all made; the failures it meets go to analytics as
    // debug records.
    backend_->links = {.applicationUser = &*user_,
                       .accounts = &*accounts_,
                       .league = &gameData_->leagueSystemConfig,
                       .gameModes = &*gameModes_,
                       .logAnalytics = [this](LogDebugType type, std::string_view function, std::string_view className,
                                              std::string_view feature, const std::string& text) {
                           features_.Get<AdsFeature>().Analytics().LogDebugAnalytic(
                               type, std::string(function), std::string(className), std::string(feature), text);
                       }};
    // The tutorial battle's end loads the game afresh; the tutorial's end moves play onto the local data.
    offline_->tutorialHooks = {
        .finishTutorialGame =
            [this] {
                accounts_->IsPlayingTutorial = false;
                bundleManager_.UnloadAllAssetBundle();
                LoadingScreen().LoadingStart();
            },
        .finishTutorial =
            [this] {
                accounts_->IsPlayWithFakeData = false;
                accounts_->IsPlayingDataLocal = true;
            },
        .logDoneTutorial = [this](int32_t step) { features_.Get<AdsFeature>().Analytics().LogDoneTutorial(step); }};
    WireLoadingSequences();
}

void GameApp::OnMenuShown() {
    Matches().MenuReached();
    features_.MenuShown();
}

void GameApp::OpenMenu() {
    if (auto* home = features_.Find<HomeFeature>()) home->NewMenuVisit();
    // Built with the menu scene, it goes with it and takes the menus' listeners of the player's models along.
    scene_.Create(MenuScene::kObjectName, nullptr,
                  [this](Engine::Object& o) { o.Add<MenuScene>().applicationUser = &*user_; });
    screens_->profileConfig = &user_->ProfileConfig();
    screens_->isPlayWithFakeData = [this] { return accounts_ && accounts_->IsPlayWithFakeData; };
    features_.Get<CollectionFeature>().MenuOpened();
    // Once the home screen is up (or, playing straight on, in its place) the loading ends (see MatchRunner::Step),
    // the network monitor checks the connection again, and the first visit of a day is reported with the days
    // the player has come back on.
    screens_->homeInMenuScene = [this] { OnMenuShown(); };
    // No special event is played on local data: the player has joined none.
    ShowStartScreen(RunManager<UIScreenManager>(scene_),
                    {.party = features_.Get<SocialFeature>().Parties().GetCurrentPartyController(),
                     .backend = backend_->Service(),
                     .events = {},
                     .showDialog = [this](EDialogType type) { RunManager<DialogSystem>(scene_).ShowDialog(type); },
                     .regrouped =
                         [this] {
                             if (auto* party = features_.Find<PartyFeature>()) party->ShowRegrouped();
                         }});
    features_.Get<LoadingFeature>().MenuReached(accounts_->IsPlayingDataLocal, scene_.GetTime().RealTime());
}

// Asked before the match feature is there too: the tips of the first loading and the regions' first pings.
Realtime::RegionCode GameApp::LinkRegion() const {
    const auto* matches = features_.Find<MatchFeature>();
    return matches ? matches->Matches().LinkRegion() : Realtime::RegionCode::none;
}

Lockstep::InGameMode GameApp::NextMode() const {
    auto* matches = features_.Find<MatchFeature>();
    return matches ? matches->Matches().Choice().mode : options_.match.mode;
}

MatchRunner& GameApp::Matches() { return features_.Get<MatchFeature>().Matches(); }

LoadingScene& GameApp::LoadingScreen() const { return features_.Get<LoadingFeature>().Screen(); }

MatchScene* GameApp::Match() const {
    const auto* matches = features_.Find<MatchFeature>();
    return matches ? matches->Matches().Match() : nullptr;
}

// The first match's choice: the command line's, with the run's tables, bots, parties and save files it is
// played, kept and reported by.
MatchChoice GameApp::FirstChoice() {
    MatchChoice first = options_.match;
    // Every match's room is kept from its start until its end, so that a match left before it ends can be
    // rejoined.
    first.records.saveRoomStatus = [this](const std::string& roomName, int32_t timeStart, bool isJustJoined,
                                          int32_t region) {
        status_->SaveRoomStatus(roomName, timeStart, isJustJoined, -1, region);
    };
    // A match's start is the backend's to know; a cleared room only the device's.
    first.records.changePlayerStatus = [this](PlayerStatus status) { user_->ChangeStatus(status, true); };
    first.records.savePartyStatus = [this](const PartyStatus& party) {
        status_->SavePartyStatus(party.playingMode, party.inGameMode, party.partyId, party.eventId, party.eventType);
    };
    first.run.matchingWait = features_.Get<SocialFeature>().MatchingWait();
    first.content.runtimeConfig = &gameData_->runtimeConfig;
    first.content.tables = &gameData_->matchTables;
    first.content.skillTable = &gameData_->skillConfig;
    first.run.bots = &features_.Get<SocialFeature>().Bots();
    first.run.parties = &features_.Get<SocialFeature>().Parties();
    first.run.pauseNotice = &Engine::App().paused;
    first.run.analytics = &features_.Get<AdsFeature>().Analytics();
    first.run.assets = &bundleManager_;
    return first;
}

void GameApp::ListenToInput() {
    display_.input.Connect(*canvas_, [this](const Engine::InputEvent& e) {
        // Escape is the back key: the panel on top of the back-key stack takes it, and with none open the
        // menus ask whether to leave. Without a dialog box to ask with, it leaves.
        if (e.kind == Engine::InputKind::KeyDown && e.key == "Escape" && !e.repeat && !screens_->OnKeyDown(e.key))
            closing_ = true;
        router_->Handle(e);
    });
    display_.drawInterface.Connect(*canvas_, [this](Engine::UiPainter& painter) {
        canvas_->Layout(display_.GetDevice().Size());
        canvas_->Draw(painter, &display_.Text());
    });
}

int GameApp::RunUntilQuit() {
    const auto start = std::chrono::steady_clock::now();
    while (!display_.QuitRequested() && !closing_ && !failed_) {
        if (options_.headless) {
            virtualClock_.Advance(kFrameSeconds);
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (options_.realtime && virtualClock_.Seconds() > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(virtualClock_.Seconds() - now));
            if (virtualClock_.Seconds() >= kHeadlessRunSeconds) break;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        loop_.RunFrame();
        if (const std::string failure = EndingFailure(); !failure.empty()) {
            TellFailure(failure);
            return 1;
        }
        const double frameSeconds = Engine::Quality().FrameSeconds();
        if (!options_.headless && frameSeconds > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(frameSeconds)));
    }
    return failed_ ? 1 : 0;
}

}  // namespace Game
