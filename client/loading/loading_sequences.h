// The sequences the loading screen runs in local play: the start-up (the general bundles, then the player's
// own data) and the way into a match (the in-game bundles, then the match itself). What a step builds is the
// caller's; the sequences decide the order, the waits and when each step counts as done.
#pragma once

#include <functional>
#include <string>

#include "client/loading/asset_bundle_manager.h"
#include "client/loading/loading.h"

namespace Game {

class LoadingStart : public Loading {
public:
    // `loadPlayerData` reads the offline player and the other save files once the tables and texts are open.
    LoadingStart(LoadingScene& controller, AssetBundleManager& bundles, std::function<void()> loadPlayerData);
    std::string GetNameLoading() const override { return "LoadingStart"; }

    Engine::Routine Step1() override;
    Engine::Routine Step2() override;
    Engine::Routine Step3() override;
    Engine::Routine Step4() override;

private:
    AssetBundleManager* bundles_;
    std::function<void()> loadPlayerData_;
};

class LoadingMenuToGame : public Loading {
public:
    // `buildMatch` makes the match scene once every bundle it reads is open; the match ends the loading with
    // DoneLoading when its play begins.
    LoadingMenuToGame(LoadingScene& controller, AssetBundleManager& bundles, std::function<void()> buildMatch);
    std::string GetNameLoading() const override { return "LoadingMenuToGame"; }

    Engine::Routine Step1() override;
    Engine::Routine Step2() override;
    Engine::Routine Step3() override;
    Engine::Routine Step4() override;

private:
    AssetBundleManager* bundles_;
    std::function<void()> buildMatch_;
};

}  // namespace Game
