// Turns a prepared match into a running deterministic simulation: it owns the match's assembly (rules,
// content, map) and the runner, starts the runner once, and hands the local player's record to the game
// when the runner reports the start. The runner advances by the frame's time in this component's update,
// which comes before every other match component's, so the views read this frame's ticks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/data/config/remote/remote_config.h"
#include "platform/engine/scene/component.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/match/match_assembly.h"

namespace Game {

// A new player's first local battles: the b-th, while b is below the number of `battles`, plays on the template
// game data `templateGuid` with that entry's battle length (and, in team star, super star time) in place of the
// template's own, as long as the template is of the match's mode; any other match keeps its mode's own data.
// Lengths that are not above 0 leave the template's. True when the template is used. Call before the match
// starts.
bool UseFirstBattlesTemplate(Lockstep::MatchAssembly& match, const std::string& templateGuid,
                             const BattlesGameDataConfig& battles, int32_t battlesPlayed);

class LockstepGameManager : public Engine::Component, public Lockstep::RunnerCallbacks {
public:
    LockstepGameManager() = default;
    LockstepGameManager(const LockstepGameManager&) = delete;  // one per match scene; never pooled
    ~LockstepGameManager() override;

    // The match to run and the provider of the local player's input; both outlive this component.
    void Prepare(std::unique_ptr<Lockstep::MatchAssembly> match, Lockstep::InputProvider& input,
                 Lockstep::RuntimePlayer localPlayer);
    // The template of a new player's first local battles, by its GUID in the content.
    static constexpr const char* kTempGameData = "mode-first-battles";

    // The local start: one player, this device's, against the configuration's bots; a new player's first
    // battles play on `tempGameData` (UseFirstBattlesTemplate). Returns false (and starts nothing) when the
    // match was not prepared or has started already.
    bool StartTutorialGame(Lockstep::SimLog& log);
    // The online start: this device's slot of the relay's match, over `link`, with the configuration the
    // relay imposed; inputs are recorded. `service` runs each frame before the runner, so the runner reads
    // what the room link brought this frame. Returns false when the match was not prepared or has started.
    // A rejoin starts from `snapshot` when it is not empty.
    bool StartGameMulti(Lockstep::SimLog& log, Lockstep::Transport& link, int32_t slot, int32_t playerCount,
                        std::vector<uint8_t> runtimeConfig, std::function<void()> service,
                        std::vector<uint8_t> snapshot = {});

    std::string tempGameData = kTempGameData;
    // The remote configuration's first battles, and the battles the player has played before this one.
    BattlesGameDataConfig firstBattles;
    int32_t battlesPlayed = 0;

    // The room link is going away: the frames no longer service it.
    void ForgetLink() { service_ = nullptr; }
    Lockstep::Runner* GetRunner() { return runner_.get(); }
    Lockstep::MatchAssembly* Match() { return match_.get(); }
    const Lockstep::RuntimePlayer& masterPlayer() const { return masterPlayer_; }
    // Why the local player's record could not be handed to the game, with the dialog it shows; else empty.
    const std::string& HandOverFailure() const { return handOverFailure_; }
    // Called once when the match gives this device no player to hand its record to: the match cannot be
    // played here, and the game shows DIALOG_819.
    std::function<void()> onHandOverFailed;

    void OnGameStart(Lockstep::Runner& runner) override;
    void OnGameStartFromSnapshot(Lockstep::Runner& runner, int32_t tick) override;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<Lockstep::MatchAssembly> match_;
    std::unique_ptr<Lockstep::Runner> runner_;
    Lockstep::InputProvider* input_ = nullptr;
    std::function<void()> service_;
    Lockstep::RuntimePlayer masterPlayer_;
    bool started_ = false;
    std::string handOverFailure_;
};

}  // namespace Game
