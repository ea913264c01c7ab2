#include "client/loading/loading_sequences.h"

namespace Game {

LoadingStart::LoadingStart(LoadingScene& screen, AssetBundleManager& bundles, std::function<void()> loadPlayerData)
    : Loading(screen), bundles_(&bundles), loadPlayerData_(std::move(loadPlayerData)) {
    countStep = 6;
    maxProgress = 99;
}

Engine::Routine LoadingStart::Step1() {
    // The interface bundle first: the screen itself and its texts come from it.
    if (!bundles_->IsRequested(AssetBundleManager::GeneralBundles().front())) {
        bundles_->LoadAssetBundle(AssetBundleManager::GeneralBundles().front());
    }
    currentStep = 1;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingStart::Step2() {
    bundles_->LoadGeneralAssetBundle();
    currentStep = 2;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingStart::Step3() {
    if (loadPlayerData_) loadPlayerData_();
    currentStep = 3;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingStart::Step4() {
    // The menu's heroes are drawn from the models bundle; opening it here spares the first match the wait.
    bundles_->LoadInGameAssetBundle();
    currentStep = 4;
    co_await Engine::NextFrame();
}

LoadingMenuToGame::LoadingMenuToGame(LoadingScene& screen, AssetBundleManager& bundles,
                                     std::function<void()> buildMatch)
    : Loading(screen), bundles_(&bundles), buildMatch_(std::move(buildMatch)) {
    countStep = 4;
    maxProgress = 99;
}

Engine::Routine LoadingMenuToGame::Step1() {
    bundles_->LoadInGameAssetBundle();
    currentStep = 1;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingMenuToGame::Step2() {
    if (buildMatch_) buildMatch_();
    currentStep = 2;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingMenuToGame::Step3() { return DefaultStep(3); }
Engine::Routine LoadingMenuToGame::Step4() { return DefaultStep(4); }

}  // namespace Game
