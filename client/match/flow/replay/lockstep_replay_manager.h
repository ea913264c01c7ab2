// The replay scene's runner: on its first frame it plays the chosen replay again, in the runner's replay
// mode, on the match the replay's loading built, and tells when every recorded tick has been played. The
// replay's players are named from the history entry, as the hero views show them while a replay is watched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/data/save/replay_history.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Lockstep {
class MatchAssembly;
class SimLog;
}  // namespace Lockstep

namespace Game {

class NewGameController;
class ReplayController;
class ReplayMatchManager;

class LockstepReplayManager : public Engine::Component, public Lockstep::RunnerCallbacks {
public:
    // What the playback works with; everything given outlives the component.
    struct Setup {
        ReplayMatchManager* matches = nullptr;
        Lockstep::SimLog* log = nullptr;
        // The replay scene's match controller and replay controls, when it has them.
        NewGameController* controller = nullptr;
        ReplayController* replayController = nullptr;
        // A runner of another match is still there.
        std::function<bool()> runnerExists;
        // Seconds on any steady clock, for the log of how long the start took.
        std::function<double()> now;
    };

    LockstepReplayManager() = default;
    LockstepReplayManager(const LockstepReplayManager&) = delete;  // one per replay scene; never pooled
    ~LockstepReplayManager() override;

    void Prepare(Setup setup);

    // Raised once, when every recorded tick has been played.
    Engine::Signal<> OnFinishWatchReplay{"replay finished"};
    bool isFinished = false;
    std::optional<MatchReplayInfo> curMatchReplay;
    Lockstep::RuntimeConfig matchRuntimeConfig;
    double timeStart = 0;

    // The name the history kept for a player index; "??????" for one it does not know.
    std::string GetPlayerNameByIndex(int32_t index) const;
    // The configuration's record of a player index, players before bots; null when none has it.
    const Lockstep::RuntimePlayer* GetRuntimPlayerByIndex(int32_t index) const;
    int32_t GetPlayerLength() const;

    Lockstep::Runner* GetRunner() { return runner_.get(); }
    Lockstep::MatchAssembly* Match() { return match_.get(); }

    void OnGameStart(Lockstep::Runner& runner) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void StartReplay();
    void OnFinishReplay();
    double Now() const { return setup_.now ? setup_.now() : 0.0; }

    Setup setup_;
    std::unique_ptr<Lockstep::MatchAssembly> match_;
    std::unique_ptr<Lockstep::Runner> runner_;
};

}  // namespace Game
