// The loading feature as the app runs it: the loading screen that stands between scenes, with the lock over it
// while the game waits and a tip drawn for the player and for the mode of the match it leads to. (The loading
// sequences themselves are loading.h's.) The rest of the game reaches the screen through the feature.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "client/backend/requests/remote_config_fetch.h"
#include "client/common/feature.h"
#include "client/loading/loading_scene.h"
#include "client/loading/loading_tip_config.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Engine {
class LayoutTypes;
class Object;
}  // namespace Engine

namespace Game {

struct ScreenServices;

class LoadingScene;
class LocalizationMgr;
class UserStatusDataManager;

struct LoadingNeeds {
    // Makes a layout of the bundles below `parent`.
    std::function<Engine::Object&(Engine::Object* parent, const std::string& path)> loadLayout;
    // The interface's root, which the screen and its lock stand on; it outlives the feature.
    Engine::Object& interfaceRoot;
    // The tips' table as shipped, and the texts they are shown in; the texts outlive the feature.
    std::string tipsJson;
    const LocalizationMgr* texts = nullptr;
    // The player's status file, whose battles and guild choose the tip; it outlives the feature.
    UserStatusDataManager& status;
    // The mode of the match the loading leads to.
    std::function<Lockstep::InGameMode()> nextMode;
    // What stands on the screen (the wait of a search), made as soon as the screen is.
    std::function<void(LoadingScene& screen)> onScreen;
    // What the start-up's fetch of the remote configuration reads and writes, and the backend it asks.
    RemoteConfigFetchNeeds remoteFetch;
};

class LoadingFeature final : public Feature {
public:
    explicit LoadingFeature(LoadingNeeds needs) : needs_(std::move(needs)) {}

    // Makes the screen and its lock, and the tip line it shows.
    void Open() override;

    LoadingScene& Screen() { return *screen_; }
    // The start-up's fetch of the remote configuration, which the start sequence waits for.
    RemoteConfigFetch& RemoteFetch() { return remoteFetch_; }
    // The menu is reached: the first time in the run, the start-up's length is logged.
    void MenuReached(bool localData, double seconds);

private:
    LoadingNeeds needs_;
    RemoteConfigFetch remoteFetch_{needs_.remoteFetch};
    bool startupLogged_ = false;
    std::optional<LoadingTipConfig> tips_;
    // The tip of each loading is drawn at random among those that fit.
    std::mt19937 tipDraws_{std::random_device{}()};
    LoadingScene* screen_ = nullptr;
};

// The loading feature's screen components, for the layouts: the loading screen and the lock screen.
void AddLoadingScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);

}  // namespace Game
