/*
 * Switches scenes for the loading screen, either at once or through a background load that waits
 * for ShowScene before it may activate. scenePathCurrent_ tracks the scene asked for, ao_ the
 * latest held load. The lock calls go on to the lock screen and do nothing when none is set.
 */
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "client/loading/loading_scene.h"
#include "client/loading/lock_screen.h"
#include "platform/base/log.h"
#include "platform/engine/scene/scene.h"

namespace Game {

// Once the menu is left, the tracked name is no longer the menu's, so asking for the menu from the
// menu loads it anew even without isForceReloadScene.
void LoadingScene::LeaveMenu() {
    if (scenePathCurrent_ != Constant::SCENE_NAME_MENU) return;
    UnloadSceneCurrent();
    scenePathCurrent_ = Constant::SCENE_NAME_PRELOADING;
}

void LoadingScene::LoadSceneAsyn(const std::string& scenePath) {
    LeaveMenu();
    if (scenePathCurrent_ == scenePath) return;
    Start(AsynchronousLoad(scenePath));
    // Tracked as soon as the load is asked for, so a second request for the same scene starts
    // nothing.
    scenePathCurrent_ = scenePath;
}

Engine::Routine LoadingScene::AsynchronousLoad(std::string scenePath) {
    if (sceneInAsyncLoad_ == scenePath) co_return;
    if (ao_ && !ao_->IsDone() && !ao_->ActivationAllowed()) co_await UnloadSceneAsyn(Constant::SCENE_NAME_MENU);
    ao_ = GetScene().LoadInBackground(scenePath, Engine::LoadMode::Single);
    sceneInAsyncLoad_ = scenePath;
    ao_->AllowActivation(false);
}

Engine::Routine LoadingScene::UnloadSceneAsyn(std::string sceneName) {
    co_await Engine::Until([this] { return IsLoadSceneGameSuccess(); });
    try {
        GetScene().Unload(sceneName);
    } catch (const std::exception& e) {
        // A scene that is not loaded has nothing to unload.
        Base::Log::Debug("unload {}: {}", sceneName, e.what());
    }
}

void LoadingScene::ShowScene() {
    if (ao_) ao_->AllowActivation(true);
}

// With no background load this is true, so a wait on it ends at once.
bool LoadingScene::IsLoadSceneGameSuccess() const { return !ao_ || ao_->Progress() == 0.9 || ao_->IsDone(); }

void LoadingScene::LoadSceneSync(const std::string& scenePath, bool isForceReloadScene) {
    LeaveMenu();
    if (scenePathCurrent_ != scenePath) {
        if (!scenePath.empty()) GetScene().Load(scenePath);
        // An empty path loads nothing but is still tracked as current.
        scenePathCurrent_ = scenePath;
    } else if (isForceReloadScene && !scenePath.empty()) {
        GetScene().Load(scenePath);
    }
    if (scenePath == Constant::SCENE_NAME_MENU && onMenuLoadedAtOnce) onMenuLoadedAtOnce();
}

void LoadingScene::LoadingAdditive(const std::string& sceneName) {
    GetScene().Load(sceneName, Engine::LoadMode::Additive);
}

Engine::Routine LoadingScene::LoadSceneSyncAdditive(std::string scenePath) {
    UnloadScene(Constant::SCENE_NAME_MENU);
    std::shared_ptr<Engine::SceneLoad> load = GetScene().LoadInBackground(scenePath, Engine::LoadMode::Additive);
    // The lambda holds its own share of the load, which is apart from ao_ and is not touched by
    // ShowScene.
    co_await Engine::Until([load] { return load->IsDone(); });
    GetScene().SetActiveScene(Constant::SCENE_NAME_GAME);
    // Unlike in LoadSceneAsyn, the new path is tracked only after the load is done.
    scenePathCurrent_ = std::move(scenePath);
}

void LoadingScene::UnloadScene(const std::string& sceneName) {
    try {
        GetScene().Unload(sceneName);
    } catch (const std::exception& e) {
        Base::Log::Debug("unload {}: {}", sceneName, e.what());
    }
}

void LoadingScene::UnloadSceneCurrent() {
    const std::string active = GetScene().ActiveSceneName();
    if (!active.empty()) UnloadScene(active);
}

// Neither leaves the menu nor changes scenePathCurrent_; the tracked scene stays what it was.
void LoadingScene::SynchronousLoad(const std::string& scenePath) {
    if (!scenePath.empty()) GetScene().Load(scenePath);
}

void LoadingScene::LockScreen() {
    if (lockScreen_) lockScreen_->Lock();
}

void LoadingScene::LockScreenNow() {
    if (lockScreen_) lockScreen_->LockNow();
}

void LoadingScene::UnlockScreen() {
    if (lockScreen_) lockScreen_->Unlock();
}

bool LoadingScene::IsLocked() const { return lockScreen_ && lockScreen_->IsLocked(); }

}  // namespace Game
