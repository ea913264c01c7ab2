// The runner of a match played on this device alone, with every player of its list played here: the tutorial
// battle's runner. It starts itself on its first frame, in local mode, from its own configuration and players
// (the scene's) while the early tutorial is played, else from the matchmaking manager's; the seed comes from
// the clock. Once the game has its configuration, the assets of every player's hero and skills are loaded.
// A runner of an earlier match that still exists, or a scene without its map, keeps it from starting.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Lockstep {
class MatchAssembly;
class SimLog;
}  // namespace Lockstep

namespace Game {

class LockstepRunnerLocalDebug : public Engine::Component, public Lockstep::RunnerCallbacks {
public:
    // What the runner works with; everything given outlives the component.
    struct Setup {
        // The scene's map and content: the match the runner plays. None: no start.
        Lockstep::MatchAssembly* match = nullptr;
        // Every local slot's input.
        Lockstep::InputProvider* input = nullptr;
        Lockstep::SimLog* log = nullptr;
        // The tutorial is being played, at step 4 or lower.
        std::function<bool()> playingEarlyTutorial;
        // The match matchmaking prepared, when there is one: its configuration and real players.
        const Lockstep::RuntimeConfig* matchmakingConfig = nullptr;
        const std::vector<Lockstep::RuntimePlayer>* matchmakingPlayers = nullptr;
        // A runner of another match is still there.
        std::function<bool()> runnerExists;
        // The local clock in ticks of 100 ns.
        std::function<int64_t()> clockTicks;
        // Loads a player's hero skin, bullets, fury and two skills for its side (true: blue).
        std::function<void(const Lockstep::RuntimePlayer& player, bool blueSide)> loadPlayerAssets;
        // The loaded bullet models go to the bullet spawner.
        std::function<void()> registerBullets;
        // Switches on the middle-star spawner, the effect controller and the match audio.
        std::function<void()> enableMatchViews;
    };

    LockstepRunnerLocalDebug() = default;
    LockstepRunnerLocalDebug(const LockstepRunnerLocalDebug&) = delete;  // one per scene; never pooled
    ~LockstepRunnerLocalDebug() override;

    // The configuration and players to start with; the scene's, replaced by matchmaking's outside the early
    // tutorial.
    Lockstep::RuntimeConfig Config;
    std::vector<Lockstep::RuntimePlayer> Players;
    // The scene's arena; nothing reads it.
    int32_t arenaType = 1;

    // The component's creation: the configuration's source is settled, the asset routine starts and the
    // match's views are switched on. The runner starts on the first frame after.
    void Prepare(Setup setup);

    Lockstep::Runner* GetRunner() { return runner_.get(); }
    // Set once the asset routine has loaded every player's assets.
    bool AssetsLoaded() const { return assetsLoaded_; }

    // Hands every player of the list to its local slot, in order.
    void OnGameStart(Lockstep::Runner& runner) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void StartRunner();
    Engine::Routine LoadAssets();

    Setup setup_;
    std::unique_ptr<Lockstep::Runner> runner_;
    bool assetsLoaded_ = false;
};

}  // namespace Game
