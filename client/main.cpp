// The game's entry point: reads the command line, opens the window (or an offscreen
// surface) and runs the frame loop until the player quits.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "client/ads/analytic_manager.h"
#include "client/contact_sheet.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/config/remote_config.h"
#include "client/data/config/table_files.h"
#include "client/data/player/application_user.h"
#include "client/data/save/offline_player.h"
#include "client/data/save/user_status.h"
#include "client/loading/asset_bundle_manager.h"
#include "client/loading/loading_scene.h"
#include "client/loading/loading_sequences.h"
#include "client/loading/loading_tip_config.h"
#include "client/match/audio/audio_manager.h"
#include "client/match/audio/graphics_manager.h"
#include "client/match/audio/sfx_play_sound.h"
#include "client/match/controls/desktop_controls.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/hud/match_hud.h"
#include "client/match/match_scene.h"
#include "client/match/room/network_manager.h"
#include "client/ui/dialog/dialog_system.h"
#include "client/ui/gallery/gallery_screen.h"
#include "client/ui/gallery/gallery_world.h"
#include "client/ui/screen_types.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/core/report.h"
#include "platform/engine/device/app_notices.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/device/data_folder.h"
#include "platform/engine/device/device_info.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/script_driver.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_sprites.h"
#include "platform/services/analytics_sink.h"
#include "sim/core/frame/frame_hooks.h"
#include "sim/core/modes/mode_presets.h"

namespace Game {
namespace {

constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestRealtimeFrame = 0.25;

constexpr const char* kGalleryLayout = "ui/layouts/gallery.json";
constexpr const char* kControlsLayout = "ui/layouts/controls.json";

struct Options {
    bool headless = false;
    bool gallery = false;
    std::string content;  // the folder of content bundles
    bool realtime = false;
    bool strict = false;
    int width = 1280;
    int height = 720;
    std::string dataDir;
    std::string screenshot;
    std::string script;
    std::string contactSheet;
    MatchChoice match;
};

// The simulation's log in the game: errors go to standard error, and a strict run fails on them.
class GameSimLog final : public Lockstep::SimLog {
public:
    explicit GameSimLog(bool& failed, bool strict) : failed_(failed), strict_(strict) {}
    void Error(std::string_view message) override {
        std::fprintf(stderr, "fracas: match: %.*s\n", static_cast<int>(message.size()), message.data());
        if (strict_) failed_ = true;
    }

private:
    bool& failed_;
    bool strict_;
};

// The back key with nothing to go back to, or the window closed: the run ends as a quit does.
struct Closing {};

// Plays a test script on the virtual clock. A failing line is reported, leaves a screenshot beside the script
// (or in the current folder for standard input) and fails the run. With --realtime the clock keeps to the wall
// clock, so that a person (or a test sending real window events) can act while the script waits.
int RunScript(const Options& options, Engine::FrameLoop& loop, Engine::VirtualClock& clock, Engine::Display& display,
              Engine::UiCanvas& canvas, Engine::PointerRouter& router, const bool& closing, bool& failed) {
    const bool fromInput = options.script == "-";
    std::ifstream file;
    if (!fromInput) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "fracas: cannot read the script \"%s\"\n", options.script.c_str());
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    // On the wall clock a frame is never shorter than a sixtieth of a second, and one that comes late covers the
    // time it took, so that a script's seconds are a watch's seconds however slow the drawing.
    auto frame = [&] {
        double step = kFrameSeconds;
        if (options.realtime) {
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (clock.Seconds() + step > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(clock.Seconds() + step - now));
            else
                step = std::min(now - clock.Seconds(), kLongestRealtimeFrame);
        }
        clock.Advance(step);
        loop.RunFrame();
        if (closing || display.QuitRequested()) throw Closing{};
    };
    auto screenshot = [&](const std::string& path) {
        display.RequestScreenshot(path);
        const int before = display.ScreenshotsSaved();
        frame();
        if (display.ScreenshotsSaved() == before) throw Engine::ScriptError("could not save '" + path + "'");
    };
    Engine::ScriptDriver driver({.canvas = canvas,
                                 .router = router,
                                 .advance =
                                     [&](double seconds) {
                                         const double until = clock.Seconds() + seconds - 1e-9;
                                         while (clock.Seconds() < until) frame();
                                     },
                                 .screenshot = screenshot,
                                 .frameSeconds = kFrameSeconds,
                                 .send = [&](const Engine::InputEvent& e) { display.input.Emit(e); },
                                 .out = &std::cout});
    try {
        frame();  // the first frame lays the interface out
        driver.Run(fromInput ? std::cin : file, fromInput ? "standard input" : options.script);
    } catch (const Closing&) {
        return failed ? 1 : 0;
    } catch (const Engine::ScriptError& e) {
        std::fprintf(stderr, "fracas: %s\n", e.what());
        const std::string shot = (fromInput ? std::string("script") : options.script) + ".failed.png";
        display.RequestScreenshot(shot);
        loop.RunFrame();
        std::fprintf(stderr, "fracas: the screen at the failure is in %s\n", shot.c_str());
        return 1;
    }
    return failed ? 1 : 0;
}

// A record from the bundles; a file that does not read as one is a damaged bundle, said plainly.
template <class T>
T ReadRecord(const Engine::Bundles& bundles, const std::string& path) {
    try {
        return Base::ReadJson<T>(bundles.Read(path));
    } catch (const Base::JsonError& e) {
        throw Engine::BundleError("the content bundles hold a damaged " + path + " (" + e.what() +
                                  "); build them again with ./play --build-only");
    }
}

Base::JsonValue ReadLayout(const Engine::Bundles& bundles, const char* path) {
    try {
        return Base::ParseJson(bundles.Read(path));
    } catch (const Base::JsonError& e) {
        throw Engine::BundleError(std::string("the content bundles hold a damaged ") + path + " (" + e.what() + ")");
    }
}

// What the gallery's layout reads: the theme and the English texts.
Engine::LayoutEnv GalleryEnv(const Engine::Bundles& bundles, std::shared_ptr<const Game::TextFile> texts) {
    Engine::LayoutEnv env;
    env.theme = ReadRecord<Engine::Theme>(bundles, "ui/theme.json");
    env.text = [texts](std::string_view key) { return FindText(*texts, key); };
    return env;
}

int Run(const Options& options) {
    // Headless, time is virtual: it steps a frame at a time as fast as the machine
    // allows, unless --realtime holds it to the wall clock.
    Engine::VirtualClock virtualClock;
    Engine::SystemClock systemClock;
    Engine::Clock& clock =
        options.headless || !options.script.empty() ? static_cast<Engine::Clock&>(virtualClock) : systemClock;
    Engine::Scene scene;
    Engine::FrameLoop loop(scene, clock);

    bool failed = false;
    Engine::SetCaughtHandler([&](std::string_view where, std::string_view what) {
        std::fprintf(stderr, "fracas: %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                     static_cast<int>(what.size()), what.data());
        if (options.strict) failed = true;
    });

    Engine::Bundles bundles;
    // The interface, tables and texts open at once; what a match reads opens on the way into the first one.
    Game::AssetBundleManager bundleManager(bundles, options.content);
    bundleManager.LoadGeneralAssetBundle();
    if (options.gallery || !options.contactSheet.empty()) bundleManager.LoadInGameAssetBundle();
    auto texts = std::make_shared<const Game::TextFile>(ReadRecord<Game::TextFile>(bundles, "texts/en.json"));
    Engine::LayoutEnv env = GalleryEnv(bundles, texts);

    Engine::Display display(loop, {.width = options.width, .height = options.height, .headless = options.headless});
    // The interface's pictures, uploaded as screens ask for them; after the display, so its context is there.
    Engine::UiSprites sprites(bundles);
    env.sprite = sprites.LayoutLookup();
    if (!options.contactSheet.empty())
        return DrawContactSheets(display, loop, FRACAS_BUILT_MODELS "/heroes", FRACAS_SOURCE_MAPS, FRACAS_SOURCE_ICONS,
                                 sprites, options.contactSheet, bundles.Read("sim/assets.json"), *texts);
    // The interface tree, drawn over the world and driven by pointers (and by test scripts).
    Engine::Object& interfaceRoot = scene.Create("interface");
    interfaceRoot.Add<Engine::UiNode>();
    Engine::UiCanvas& canvas = interfaceRoot.Add<Engine::UiCanvas>();
    canvas.theme = env.theme;
    canvas.sprites = &sprites;
    canvas.textStyle.font = &display.Text().LoadFont(kBlackFont);
    display.Text().SetFallback(kEmojiFont);
    canvas.Layout(display.GetDevice().Size());

    std::optional<GalleryWorld> demo;
    Engine::Ref<Game::GalleryScreen> gallery;
    GameSimLog simLog(failed, options.strict);
    // The app's one sound device; headless runs mix in silence. Declared before the match, which plays on it.
    std::optional<Engine::Mixer> mixer;
    // The audio manager lives in the scene, which outlives the mixer: it lets go of the mixer first.
    struct ReleaseMixer {
        ~ReleaseMixer() {
            if (AudioManager* audio = AudioManager::Existing()) audio->mixer = nullptr;
        }
    } releaseMixer;
    std::optional<UserStatusDataManager> status;
    std::optional<GraphicsManager> graphics;
    // Frames of the window are held to the graphics level's frame rate.
    double frameSeconds = 0.0;
    std::unique_ptr<MatchScene> match;
    std::optional<UserDataFakeManager> offline;
    std::optional<Services::JsonLinesAnalyticsSink> analyticsSink;
    std::optional<AnalyticManager> analytics;
    std::optional<ApplicationUser> user;
    std::optional<Rules::League> league;
    std::optional<LocalBattleEnd> battleEnd;
    MatchChoice nextChoice = options.match;
    bool wantsNextMatch = false;
    bool wantsRejoin = false;
    std::unique_ptr<MatchPreparation> pending;
    std::optional<RegionManager> regions;
    std::optional<NetworkManager> network;
    Engine::Connection networkHook;
    std::function<void()> startMatch;
    std::function<void()> buildMatch;
    std::function<void(const std::exception&)> playLocally;
    std::function<void()> loadMatch;
    std::optional<LoadingTipConfig> tips;
    std::optional<AvatarConfigs> cosmetics;
    std::mt19937 tipDraws{std::random_device{}()};
    Engine::Ref<LoadingScene> loading;
    Engine::Connection nextMatchHook;
    if (options.gallery) {
        const Base::JsonValue galleryLayout = ReadLayout(bundles, kGalleryLayout);
        Engine::LayoutTypes types;
        Game::AddScreenTypes(types);
        demo.emplace(display, scene.GetTime());
        demo->SetPalette(env.theme.palette);
        Engine::Object& galleryRoot =
            Engine::LoadLayout(scene, &interfaceRoot, galleryLayout, types, env, kGalleryLayout);
        gallery = Engine::Ref<Game::GalleryScreen>(galleryRoot.Get<Game::GalleryScreen>());
    } else {
        // Offline progress lives in the offline player's file of the data folder: every finished match counts,
        // is logged and rewarded there, and the reward screen's buttons start the next match.
        std::random_device device;
        offline.emplace(Engine::DataFolder(),
                        OfflineStart{.deviceId = "", .playerName = options.match.playerName, .randomNumber = [&device] {
                                         return static_cast<int32_t>(device() % 1000000);
                                     }});
        offline->Start();
        status.emplace(Engine::DataFolder());
        status->Start();
        // What players do is kept in the data folder, an event a line; nothing is sent anywhere.
        analyticsSink.emplace(Engine::DataFolder() / "analytics.jsonl");
        {
            AnalyticsContext context;
            context.playerStatus = [&] { return status->GetPlayerStatus(); };
            context.stage = [&] {
                const int32_t battles = status->DataModel().BattleCount;
                return battles > 0 ? std::to_string(battles) : "T" + std::to_string(offline->TutorialCurrentStep());
            };
            context.gameTime = [&] { return static_cast<float>(scene.GetTime().GameTime()); };
            context.partyMode = [&] { return static_cast<int32_t>(nextChoice.mode); };
            analytics.emplace(*analyticsSink, std::move(context));
            analytics->Initialization();
        }
        // The graphics level: the player's, or on the first run the device memory's. It decides how each match
        // is drawn; the engine has no quality settings of its own.
        graphics.emplace(*status, GraphicsManager::Engine{
                                      .systemMemoryMB = [] { return static_cast<int>(Engine::MemoryMegabytes()); },
                                      .qualityLevel = {},
                                      .setQualityLevel = {},
                                      .setTargetFrameRate = [&](int fps) { frameSeconds = 1.0 / fps; }});
        graphics->ParseSettingGraphic();
        mixer.emplace(Engine::MixerOptions{.silent = options.headless});
        // The run's one audio manager, with the sound and music settings. Its clips are read at the first access,
        // once the way into the first match has opened the sound bundles.
        scene.KeepAcrossLoads(scene.Create(AudioManager::kSingletonName, nullptr, [&](Engine::Object& o) {
            AudioManager& audio = o.Add<AudioManager>();
            audio.mixer = &*mixer;
            audio.clips = BundleClipLoader(bundles);
            audio.userStatus = &*status;
        }));
        user.emplace([&clock] { return clock.Seconds(); },
                     Rules::ProfileLevels::FromJson(bundles.Read("tables/profile_levels.json")));
        user->SetServerTime(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
        user->LoadOfflinePlayer(*offline);
        league.emplace(Rules::League::FromJson(bundles.Read("tables/arenas.json")));
        cosmetics.emplace(AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json")));
        // The loading screen stands between matches, a tip on it drawn for the player the status file knows.
        tips.emplace(LoadingTipConfig::FromJson(bundles.Read("tables/loading_tips.json"), [texts](ELSorl key) {
            auto found = texts->ELSorl.find(std::string(Base::EnumToString(key)));
            return found == texts->ELSorl.end() ? std::string() : found->second;
        }));
        {
            Engine::LayoutTypes types;
            Game::AddScreenTypes(types);
            const char* path = "ui/layouts/loading.json";
            loading = Engine::Ref<LoadingScene>(
                Engine::LoadLayout(scene, &interfaceRoot, ReadLayout(bundles, path), types, env, path)
                    .Require<LoadingScene>());
        }
        loading->nextTip = [&] {
            const DTUserStatusModel& s = status->DataModel();
            return tips->GetTipsToShowOnLoading(
                {.battleCount = s.BattleCount, .isInGuild = s.IsInGuild, .guildRole = s.GuildRole},
                [&tipDraws](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(tipDraws); });
        };
        battleEnd.emplace(*user, *offline, &*league);
        // The regions' pings and the connection monitor. The stand-in party's server is the one region there is;
        // in a live match the monitor reads the match's ping and marks a weak connection on its readout.
        {
            std::vector<ServiceRegion> served;
            if (options.match.online) served.push_back({Realtime::RegionCode::none, options.match.online->server});
            const auto steady = [] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
            };
            const auto linkRegion = [&] {
                const Realtime::RoomClient* room = match ? match->OnlineRoom() : nullptr;
                return room ? room->CurrentRegion() : Realtime::RegionCode::none;
            };
            regions.emplace(Engine::DataFolder(),
                            RegionServices{.availableRegions = [served] { return served; },
                                           .currentRegion = linkRegion,
                                           .preferredRegion = [] { return Realtime::RegionCode::none; },
                                           .pingAccept = [] { return RemoteConfigManager().PingAccept(); },
                                           .sendEvent = nullptr});
            regions->Start();
            regions->InitListRegion();
            network.emplace(
                *regions,
                NetworkServices{
                    .now = steady,
                    .makePinger = MakeServerPinger,
                    .tutorialOrFakeData = [] { return false; },
                    .inRunningMatch = [&] { return match && match->LinkPingMs().has_value(); },
                    .matchPing = [&] { return match ? match->LinkPingMs().value_or(0) : 0; },
                    // Offline progress is local data: there is no backend to lose.
                    .backendReachable = [] { return true; },
                    .playerStatus = [&] { return match || pending ? PlayerStatus::IN_BATTLE : PlayerStatus::ONLINE; },
                    .currentRegion = linkRegion,
                    .showWarningIcon =
                        [&](bool weak) {
                            if (match && match->Hud()) match->Hud()->NetworkStats().ShowWeakConnection(weak);
                        },
                    .showDisconnectDialog = [] { return false; }});
            network->isCanCheckNetwork = true;
            networkHook = loop.On(Engine::Phase::EndOfFrame, [&, last = steady(), steady]() mutable {
                const double now = steady();
                network->Update(now - last);
                last = now;
            });
        }
        // The match is built once its road is walked; the road of an online party takes its frames.
        startMatch = [&] {
            match.reset();
            nextChoice.graphics = graphics->MatchLevel(false);
            pending = std::make_unique<MatchPreparation>(bundles, nextChoice);
        };
        buildMatch = [&] {
            match = std::make_unique<MatchScene>(scene, display, bundles, std::move(pending), simLog);
            match->AttachHud(interfaceRoot, env, bundles);
            match->AttachAudio(bundles);
            // There is no menu scene yet: the game's own screens (the result, the rewards) are up from the first
            // match on, and their sounds may play.
            AudioManager::Instance(scene).SetGameInit(true);
            Engine::LayoutTypes controlTypes;
            Game::AddScreenTypes(controlTypes);
            match->AttachControls(canvas, ReadLayout(bundles, kControlsLayout), controlTypes, env)
                .InitEmotes(user->GetMainPlayer().emotes, cosmetics->emoteAnimConfig);
            GameOverManager& over = match->Root().Add<GameOverManager>();
            const bool rejoined = nextChoice.rejoin;
            match->Controller().OnGameOver.Connect(over,
                                                   [&analytics, rejoined] { analytics->LogEndGame(rejoined, 0); });
            over.Prepare({.controller = &match->Controller(),
                          .manager = &match->Manager(),
                          .camera = &match->Camera(),
                          .battleEnd = &*battleEnd,
                          .loadScreen = [&](const std::string& name) -> Engine::Object& {
                              const std::string path = "ui/layouts/" + name + ".json";
                              Engine::LayoutTypes types;
                              Game::AddScreenTypes(types);
                              Engine::Object& screen = Engine::LoadLayout(
                                  scene, &interfaceRoot, Base::ParseJson(bundles.Read(path)), types, env, path);
                              AddButtonSounds(screen);
                              return screen;
                          },
                          .nextMatch = [&] { wantsNextMatch = true; },
                          .room = match->OnlineRoom()});
            // A live match that loses its link asks the player to go back in; the answer comes between frames.
            match->onLinkLost = [&] {
                const std::string path = "ui/layouts/dialog.json";
                Engine::LayoutTypes types;
                Game::AddScreenTypes(types);
                Engine::Object& dialogRoot =
                    Engine::LoadLayout(scene, &interfaceRoot, Base::ParseJson(bundles.Read(path)), types, env, path);
                AddButtonSounds(dialogRoot);
                auto& dialog = dialogRoot.Require<Game::DialogSystem>();
                dialog.SetDataAsset(ReadRecord<Game::DialogEntity>(bundles, "texts/dialogs/en.json"));
                // The match cannot go on without an answer: OK is the only way out.
                dialog.ShowDialog(Game::EDialogType::DIALOG_825).SetEvent([&] { wantsRejoin = true; });
                dialog.SetActiveButtonClose(false);
            };
            match->onClosing = [&over] { over.ForgetRoom(); };
            match->Controller().OnLoadingDone.Connect(over, [&] {
                if (loading) loading->DoneLoading(0.15);
            });
            if (network && network->IsWarningIconShown()) match->Hud()->NetworkStats().ShowWeakConnection(true);
            match->gameOverResult = [&over]() -> std::optional<int> {
                if (!over.Data()) return std::nullopt;
                return static_cast<int>(over.Data()->result);
            };
        };
        // An online road that cannot be walked (its room is gone, or its server is) ends on local data.
        playLocally = [&](const std::exception& e) {
            if (!nextChoice.online) throw;
            std::printf("online: the match could not be %s (%s); playing on local data\n",
                        nextChoice.rejoin ? "rejoined" : "started", e.what());
            std::fflush(stdout);
            pending.reset();
            nextChoice.online.reset();
            nextChoice.rejoin = false;
            startMatch();
        };
        // A new match is made between frames, never inside the handler of the old one's button; its road is
        // walked there too, a step a frame.
        nextMatchHook = loop.On(Engine::Phase::EndOfFrame, [&] {
            if (pending) {
                try {
                    if (!pending->Step()) return;
                    buildMatch();
                } catch (const std::exception& e) {
                    playLocally(e);
                    if (pending && pending->Step()) buildMatch();
                }
                nextChoice.rejoin = false;
                return;
            }
            if (wantsRejoin) {
                wantsRejoin = false;
                // The start-up road again, into the stored room.
                nextChoice.rejoin = true;
                loadMatch();
                return;
            }
            if (!wantsNextMatch) return;
            wantsNextMatch = false;
            ++nextChoice.seed;
            loadMatch();
        });
        loadMatch = [&] {
            loading->Run(std::make_shared<LoadingMenuToGame>(*loading, bundleManager,
                                                             [&] {
                                                                 try {
                                                                     startMatch();
                                                                 } catch (const std::exception& e) {
                                                                     playLocally(e);
                                                                 }
                                                             }),
                         true);
        };
        loadMatch();
        std::printf("%s\n", DesktopControls::kHelp);
        std::fflush(stdout);
    }

    Engine::PointerRouter router(canvas);
    bool closing = false;
    display.input.Connect(canvas, [&](const Engine::InputEvent& e) {
        // Escape is the back key; neither the gallery nor the match has anything behind it yet, so it leaves.
        if (e.kind == Engine::InputKind::KeyDown && e.key == "Escape") closing = true;
        router.Handle(e);
    });
    display.drawInterface.Connect(canvas, [&](Engine::UiPainter& painter) {
        // The world of this very frame is drawn by now.
        if (gallery && demo) gallery->ShowCost(demo->WorldCost().drawCalls, demo->WorldCost().triangles);
        canvas.Layout(display.GetDevice().Size());
        canvas.Draw(painter, &display.Text());
    });
    if (!options.script.empty())
        return RunScript(options, loop, virtualClock, display, canvas, router, closing, failed);
    if (!options.screenshot.empty()) {
        display.RequestScreenshot(options.screenshot);
        loop.RunFrame();
        if (display.ScreenshotsSaved() == 0) failed = true;
        return failed ? 1 : 0;
    }
    constexpr double kHeadlessRunSeconds = 1.0;
    auto start = std::chrono::steady_clock::now();
    while (!display.QuitRequested() && !closing && !failed) {
        if (options.headless) {
            virtualClock.Advance(kFrameSeconds);
            double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (options.realtime && virtualClock.Seconds() > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(virtualClock.Seconds() - now));
            if (virtualClock.Seconds() >= kHeadlessRunSeconds) break;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        loop.RunFrame();
        if (!options.headless && frameSeconds > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(frameSeconds)));
    }
    return failed ? 1 : 0;
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace
}  // namespace Game

int main(int argc, char** argv) {
    Game::Options options;
    std::string size;
    CLI::App app{"Fracas: a hero battle game."};
    std::string mode = "team-star", hero, skills, side = "blue";
    std::string server, ticket, partyName;
    int32_t partySize = 1;
    app.add_flag("--gallery", options.gallery, "Open on the theme gallery (a development screen)");
    app.add_option("--match", mode,
                   "Play an offline match of this mode: team-star, king, solo, duo or squad (default)");
    app.add_option("--hero", hero, "The hero to play, by name (e.g. VIPER_0b or viper); default: the first");
    app.add_option("--skin", options.match.skin, "The hero's skin number");
    app.add_option("--skills", skills, "The two skills, as A,B by name or number; default: drawn");
    app.add_option("--side", side, "blue or red (team modes), or a team number");
    app.add_option("--seed", options.match.seed, "Seed of the line-up and of the match");
    app.add_option("--server", server, "Play online: the room server, as HOST:PORT (with --ticket and --party)");
    app.add_option("--ticket", ticket, "The player's ticket for the room server (fracas-server ticket USER)");
    app.add_option("--party", partyName, "The party's name, which its room takes on the room server");
    app.add_option("--party-size", partySize, "How many players the party waits for (at most a team)");
    app.add_option("--content", options.content, "Folder of the content bundles (default: build/content/bundles)");
    app.add_flag("--headless", options.headless, "No window; a virtual clock; drawing only for screenshots");
    app.add_flag("--realtime", options.realtime, "Headless, keep to the wall clock instead of running flat out");
    app.add_option("--size", size, "Window size in pixels, as WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--strict", options.strict, "End with an error on any caught exception or missing asset");
    app.add_option("--data-dir", options.dataDir, "Folder for what the game saves: settings, progress");
    app.add_option("--screenshot", options.screenshot, "Draw one frame, save it as this PNG file and quit");
    app.add_option("--contact-sheet", options.contactSheet,
                   "Development: draw sheets of every built hero into this folder as PNGs, then quit");
    app.add_option("--script", options.script, "Play the line commands of this file (- for standard input), then quit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "fracas: %s (see --help)\n", e.what());
        return 2;
    }
    if (!options.contactSheet.empty()) options.headless = true;
    if (std::string problem = Game::ReadMatchChoice(mode, hero, skills, side, options.match); !problem.empty()) {
        std::fprintf(stderr, "fracas: %s (see --help)\n", problem.c_str());
        return 2;
    }
    if (!server.empty() || !ticket.empty() || !partyName.empty()) {
        if (server.empty() || ticket.empty() || partyName.empty()) {
            std::fprintf(stderr, "fracas: --server, --ticket and --party go together (see --help)\n");
            return 2;
        }
        Game::StandInParty party;
        if (std::string problem = Game::StandIn::Read(server, ticket, partyName, partySize, options.match.mode,
                                                      Lockstep::LineUpOf(options.match.mode).teamSize, party);
            !problem.empty()) {
            std::fprintf(stderr, "fracas: %s (see --help)\n", problem.c_str());
            return 2;
        }
        options.match.online = std::move(party);
    }
    if (!size.empty()) {
        auto parsed = Game::ParseSize(size);
        if (!parsed) {
            std::fprintf(stderr, "fracas: --size wants WIDTHxHEIGHT between 64 and 8192, got \"%s\"\n", size.c_str());
            return 2;
        }
        options.width = parsed->first;
        options.height = parsed->second;
    }
    if (options.content.empty()) {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        options.content = (self.parent_path() / ".." / "content" / "bundles").lexically_normal().string();
    }
    if (!options.dataDir.empty()) {
        // A folder that is not there yet is made on the first save; a file in its place is a mistake.
        if (std::filesystem::exists(options.dataDir) && !std::filesystem::is_directory(options.dataDir)) {
            std::fprintf(stderr, "fracas: --data-dir \"%s\" is a file, not a folder\n", options.dataDir.c_str());
            return 2;
        }
        Engine::SetDataFolder(options.dataDir);
    }
    try {
        return Game::Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fracas: %s\n", e.what());
        return 1;
    }
}
