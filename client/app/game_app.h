// The game as one object: it opens the bundles, the display and the interface, then runs the gallery or the
// match road (offline, or online with a party) frame by frame until the player quits. main() only reads the
// command line into GameOptions; the bench drives the same object a frame at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/bundles/asset_bundle_manager.h"
#include "client/common/feature.h"
#include "client/data/config/graphics/graphics_manager.h"
#include "client/data/config/param_mgr.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/config/remote/remote_config_cache.h"
#include "client/data/config/resources.h"
#include "client/data/localization/dialog_data.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/hero_choices.h"
#include "client/data/save/local_shop.h"
#include "client/data/save/offline_player.h"
#include "client/data/save/replay_history.h"
#include "client/data/save/user_status.h"
#include "client/match/flow/match_choice.h"
#include "client/ui_kit/layout_loader.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_services.h"
#include "platform/backend/websocket_service_client.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_sprites.h"
#include "platform/services/local_identity.h"
#include "sim/core/frame/frame_hooks.h"

namespace Engine {
class PointerRouter;
class UiCanvas;
}  // namespace Engine

namespace Game {

class AccountManager;
class BackendManager;
class LoadingScene;
class MatchRunner;
class MatchScene;
class UIScreenManager;
struct VersionCheckActions;

struct GameOptions {
    bool headless = false;
    bool gallery = false;
    std::string content;  // the folder of content bundles
    bool realtime = false;
    bool strict = false;
    int width = 1280;
    int height = 720;
    std::string screenshot;
    std::string script;
    std::string contactSheet;
    MatchChoice match;
    // The match of `match` starts as soon as the menu is reached (and again after each one) instead of the menu
    // staying on the home screen, whose battle button starts one: a match named on the command line.
    bool straightToMatch = false;
    // Where the backend service is, found when the game first connects to it; none plays without one.
    Backend::WebSocketServiceClient::AddressFinder backend;
    // Deep links the game is opened with.
    std::vector<std::string> openLinks;
    // The outside accounts signed in at the backend's local identity provider; none: neither service exists.
    std::optional<Services::LocalIdentities> identities;
};

class GameApp {
public:
    // Opens the bundles and the display; throws Engine::BundleError (or the display's error) with a plain message
    // when either cannot be had.
    explicit GameApp(const GameOptions& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Plays what the options ask for (the contact sheets, a script, one screenshot, or the game until it is
    // quit) and answers the process's exit code.
    int Run();

    // For a caller that drives the frames itself: opens the interface and the gallery or the first match,
    // as Run() does before its first frame.
    void Open();
    // One frame, `seconds` after the last on the virtual clock (headless runs only).
    void Step(double seconds);

    Engine::Display& GetDisplay() { return display_; }
    Engine::Scene& GetScene() { return scene_; }
    // The match being played; null between matches and on the gallery.
    MatchScene* Match() const;
    // A caught exception, a missing asset, a missing text or a simulation error in a strict run.
    bool Failed() const;

private:
    class SimLogToStderr final : public Lockstep::SimLog {
    public:
        explicit SimLogToStderr(GameApp& app) : app_(app) {}
        void Error(std::string_view message) override;

    private:
        GameApp& app_;
    };

    void WireServices();
    ParamMgr& Params();
    void OpenTexts();
    // The run's services, each step opening what the features after it are handed (see Open).
    void OpenInterface();
    void OpenDialogs();
    void OpenSaveFiles();
    void OpenDeviceAndTables();
    void OpenPlayer();
    void OpenPlayerServices();
    void OpenMatchContent();
    void OpenLoadingScreen();
    void OpenMatchSteps();
    void OpenBackend();
    void OpenAccountManager();
    void WireScreenServices();
    // What each feature is handed: one specialisation a needs struct, in the feature's wiring folder
    // (client/<feature>/wiring/); GameApp::Open (game_app_needs.cpp) is the list that uses them.
    template <class Needs>
    Needs NeedsOf();
    MatchChoice FirstChoice();
    MatchRunner& Matches();
    // The loading feature's screen, once the feature is open.
    LoadingScene& LoadingScreen() const;
    // The region of the live match's link, and the mode of the next match.
    Realtime::RegionCode LinkRegion() const;
    Lockstep::InGameMode NextMode() const;
    // The loading screen's hooks, the game's version on it, the backend client's reset steps and the game
    // scene of a rejoin; these three are the loading feature's wiring (client/loading/wiring/).
    void WireLoadingScreen();
    VersionCheckActions VersionActions();
    // What the loading screen's sequences work with, once the account manager is there.
    void WireLoadingSequences();
    // The menu scene: the screen manager shows its first screen, which ends the loading.
    void OpenMenu();
    // The home screen is up, or its place is reached.
    void OnMenuShown();
    void ListenToInput();

    // Tells the player the text of a key as a notice.
    void Notice(const std::string& key);

    int RunUntilQuit();
    // A strict run's first failure, and a damaged bundle in any run, end the run with this message; empty
    // while the run may go on.
    std::string EndingFailure() const;
    // Says why the run ends, on standard error and, in a window, on screen.
    void TellFailure(const std::string& message);
    void FailStrict(std::string message);

    GameOptions options_;
    // The resources are read from the general bundles once they are open, and from none as the run ends. The
    // interface's constants they hold outlast the scene, whose parts may ask them to the end.
    const Engine::Bundles* resourceBundles_ = nullptr;
    Resources resources_{[this](const std::string& file) -> std::optional<std::string> {
        if (!resourceBundles_ || !resourceBundles_->Has(file)) return std::nullopt;
        return resourceBundles_->Read(file);
    }};
    std::optional<ParamMgr> params_;
    Engine::VirtualClock virtualClock_;
    Engine::SystemClock systemClock_;
    Engine::Scene scene_;
    Engine::FrameLoop loop_;
    bool failed_ = false;
    std::string strictFailure_;
    // A strict run's watch on the texts: a text missing in the player's language, logged on whichever thread,
    // ends the run at the next frame, naming its key.
    std::optional<MissingTextWatch> missingTexts_;
    // Escape with nothing behind it, or the window closed: the run ends as a quit does.
    bool closing_ = false;

    Engine::Bundles bundles_;
    AssetBundleManager bundleManager_;
    // The run's texts, which the key managers and the layouts both ask; textsInUse_ once they are loaded.
    std::optional<LocalizationMgr> texts_;
    LocalizationMgr* textsInUse_ = nullptr;
    // What the interface's parts are handed: the run's sound, texts, constants and run-wide screens, each as
    // it is when asked; the registry of the game's layouts hands them on.
    UiServices uiServices_;
    ScreenServices screenServices_;
    // The interface is set in the font of the language in use.
    Base::Subscription fontOfLanguage_;
    Base::Subscription screensOfLanguage_;
    Engine::LayoutEnv env_;
    Engine::Display display_;
    Engine::UiSprites sprites_;
    // The menu's sprites by kind, which prices and progress bars show; the animation constants keep their
    // defaults, as no asset of this build sets others.
    SpriteConfigs menuSprites_;
    const SpriteConfigs* spritesInUse_ = nullptr;
    Engine::UiCanvas* canvas_ = nullptr;
    Engine::Object* interfaceRoot_ = nullptr;
    // The layouts of the bundles made into the interface, against the registry of the moment; once the root is.
    std::optional<LayoutLoader> layouts_;
    std::unique_ptr<Engine::PointerRouter> router_;

    SimLogToStderr simLog_;
    // The app's one sound device; headless runs mix in silence. Declared before the match, which plays on it.
    std::optional<Engine::Mixer> mixer_;
    // The audio manager lives in the scene, which outlives the mixer: it lets go of the mixer first.
    struct ReleaseMixer {
        ~ReleaseMixer();
    } releaseMixer_;
    std::optional<UserStatusDataManager> status_;
    std::optional<GraphicsManager> graphics_;
    std::optional<UserDataFakeManager> offline_;
    std::optional<UserInGameHeroInfoManager> heroChoices_;
    std::optional<GameModeDataManager> gameModes_;
    std::optional<LocalRewards> localRewards_;
    std::optional<DataLocalManager> localShop_;
    std::optional<UserReplaysDataManager> replays_;
    // The features in the order the run opens them; each is told the run's moments and closed, the last
    // first, as the run ends.
    Features features_;
    Base::Subscription backendMessages_;
    std::optional<GameDataConfig> gameData_;
    std::optional<ApplicationUser> user_;
    // The full reset of the client is asked for, and made between frames.
    bool wantsForceDisconnect_ = false;
    // The remote configuration's values: the defaults, then the ones last kept, then those the start-up's fetch
    // brings from the backend.
    RemoteConfigManager remoteConfig_;
    // The last remote configuration the backend answered; the start-up's fetch of the next is the loading
    // feature's.
    std::optional<RemoteConfigCache> remoteCache_;
    // The end-of-frame step of the next match's start and the forced disconnect, ended with the app.
    Engine::ScopedConnection nextMatchHook_;
    // The system's pause and quit notices.
    Engine::ScopedConnection pauseHook_, quitHook_;
    // The backend service's client; without an address it reports itself unavailable.
    Backend::WebSocketServiceClient backendService_;
    Engine::Ref<BackendManager> backend_;
    Engine::Ref<AccountManager> accounts_;
    Engine::Ref<UIScreenManager> screens_;
    // The replies to the requests of the player's own record (its status, gem exchanges and hero upgrades), which
    // lives as long as the run; the screens' requests are their features'.
    Backend::ReplyScope userReplies_;
};

}  // namespace Game
