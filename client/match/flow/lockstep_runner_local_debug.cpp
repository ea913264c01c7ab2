/*
 * Plays a local match out of the pointers and callbacks in its Setup. Prepare settles the
 * configuration and starts the asset routine before any runner exists; OnStart then builds the
 * runner, OnUpdate advances it, and its start callback hands over the players. The routine waits
 * for the runner's verified state before it loads anything. When StartRunner gives up, the runner
 * stays null, so updates do nothing and the routine goes on waiting.
 */
#include "client/match/flow/lockstep_runner_local_debug.h"

#include <algorithm>
#include <exception>

#include "client/data/config/lockstep_runtime_config.h"
#include "platform/base/log.h"
#include "platform/engine/time/time.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/match/match_assembly.h"

namespace Game {

LockstepRunnerLocalDebug::~LockstepRunnerLocalDebug() = default;

void LockstepRunnerLocalDebug::Prepare(Setup setup) {
    setup_ = std::move(setup);
    const bool earlyTutorial = setup_.playingEarlyTutorial && setup_.playingEarlyTutorial();
    // Configuration and players are replaced together or not at all: if either pointer is null,
    // both stay the scene's. Without a playingEarlyTutorial callback the tutorial counts as not
    // being played.
    if (!earlyTutorial && setup_.matchmakingConfig && setup_.matchmakingPlayers) {
        Config = *setup_.matchmakingConfig;
        Players = *setup_.matchmakingPlayers;
    }
    Start(LoadAssets());
    if (setup_.enableMatchViews) setup_.enableMatchViews();
}

void LockstepRunnerLocalDebug::OnStart() { StartRunner(); }

void LockstepRunnerLocalDebug::StartRunner() {
    if (runner_ || (setup_.runnerExists && setup_.runnerExists())) {
        Base::Log::Error("a runner exists already; the local match is not started");
        return;
    }
    if (!setup_.match || !setup_.log) {
        Base::Log::Error("the scene has no map data; the local match is not started");
        return;
    }
    Lockstep::MatchAssembly& match = *setup_.match;
    // The map is looked up before the match's own configuration is touched, so a failed lookup
    // leaves that configuration as it was.
    const auto* map = match.Assets().FindByGuid<Lockstep::MapAsset>(Config.Map.Guid);
    if (!map) {
        Base::Log::Error("the map \"{}\" is not among the match's assets; the local match is not started",
                         Config.Map.Guid);
        return;
    }
    Config.Map.Guid = map->Guid();
    // The clock's low 32 bits: every local match of the tutorial plays out differently.
    Config.Seed = SeedFromTicks(setup_.clockTicks ? setup_.clockTicks() : 0);
    // The scene gives the line-up; the content gives the links the scene leaves out.
    Lockstep::RuntimeConfig& config = match.Config();
    // These four are overwritten even when empty, while the three links below replace the match's
    // values only when they hold something. All of it has to be in place before match.Start, which
    // follows.
    config.players = Config.players;
    config.bots = Config.bots;
    config.Seed = Config.Seed;
    config.Map = Config.Map;
    if (!Config.gameConfig.Guid.empty()) config.gameConfig = Config.gameConfig;
    if (!Config.heroConfigs.empty()) config.heroConfigs = Config.heroConfigs;
    if (!Config.skillConfigs.empty()) config.skillConfigs = Config.skillConfigs;
    // An exception from the match's start or the runner's construction ends in the log. The runner
    // is assigned only once it is fully built, so it is still null after a failure.
    try {
        match.Start(*setup_.log);
        // Copied back so that Config also shows the links the scene left empty and the match
        // supplied.
        Config = config;
        Lockstep::RunnerSettings settings;
        settings.Mode = Lockstep::RunnerMode::Local;
        // Three players give three slots; an empty list still gives one.
        settings.PlayerCount = std::max<int32_t>(1, static_cast<int32_t>(Players.size()));
        settings.RuntimeConfig = Lockstep::RuntimeConfig::ToByteArray(config);
        settings.CreateFrame = match.Factory();
        settings.Input = setup_.input;
        settings.Assets = &match.Assets();
        runner_ = std::make_unique<Lockstep::Runner>(std::move(settings));
    } catch (const std::exception& e) {
        Base::Log::Error("the local match does not start: {}", e.what());
        return;
    }
    runner_->AddCallbacks(*this);
}

void LockstepRunnerLocalDebug::OnGameStart(Lockstep::Runner& runner) {
    // The position in the list is the slot: Players[0] goes to slot 0. The slot count was taken
    // from this list in StartRunner, so its size and order must not change in between.
    for (size_t i = 0; i < Players.size(); ++i) runner.SetPlayerData(static_cast<int>(i), Players[i].ToByteArray());
}

Engine::Routine LockstepRunnerLocalDebug::LoadAssets() {
    // The runner is tested for null first because this routine is started before StartRunner has
    // created it.
    co_await Engine::Until([this] { return runner_ && runner_->Verified(); });
    for (const Lockstep::RuntimePlayer& player : Players)
        if (setup_.loadPlayerAssets) setup_.loadPlayerAssets(player, player.teamId == Lockstep::TeamId::BLUE);
    // Comes after the loop because the bullets to register are among the assets loaded there.
    if (setup_.registerBullets) setup_.registerBullets();
    assetsLoaded_ = true;
}

void LockstepRunnerLocalDebug::OnUpdate() {
    if (runner_ && runner_->IsRunning()) runner_->Update(GetTime().Delta());
}

void LockstepRunnerLocalDebug::OnDestroyed() {
    if (runner_) runner_->Shutdown();
}

}  // namespace Game
