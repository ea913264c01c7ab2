// The client's side of a match's phases, one logic per match chosen by its mode: it follows the
// simulation's match-state changes, closes the loading screen once the local simulation has caught up,
// starts play once (either when the match leaves its waiting phase or at the first playing hook) and runs
// the playing hook every frame from 0.47 s after the wait began. The end goes to the controller's
// OnGameOverState before the mode's own end presentation.
#pragma once

#include <cstdint>

#include "sim/core/frame/frame.h"

namespace Game {

class NewGameController;

enum class GameControllerFlags : uint32_t {
    None = 0,
    FoundLocalPlayer = 1,
    TurnedOffLoading = 2,
    ShownAllStuff = 4,
    ShownGameOverStuff = 8,
};
// How the match on screen is being played: live by this device, or a recorded match watched again.
enum class GameplayType : uint8_t { REALTIME_PLAYING = 0, WATCHING_REPLAY = 1, WATCHING_LIVE = 2 };

namespace GameControllerFlagsExtension {
inline bool IsFlagSet(GameControllerFlags flags, GameControllerFlags flag) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}
inline GameControllerFlags SetFlag(GameControllerFlags flags, GameControllerFlags flag) {
    return static_cast<GameControllerFlags>(static_cast<uint32_t>(flags) | static_cast<uint32_t>(flag));
}
}  // namespace GameControllerFlagsExtension

class GameModeLogic {
public:
    explicit GameModeLogic(NewGameController& controller) : gameController(controller) {}
    virtual ~GameModeLogic() = default;
    GameModeLogic(const GameModeLogic&) = delete;
    GameModeLogic& operator=(const GameModeLogic&) = delete;

    // The simulation's match-state event, while the logic listens.
    void OnGameStateChange(Lockstep::GameState state);
    void OnChangeGameState(Lockstep::GameState state);
    // Each rendered frame with the runner's current frame.
    virtual void OnGameUpdate(Lockstep::Frame& frame, float deltaSeconds);
    // Stops the state changes from reaching this logic (the end of the match does this).
    void UnRegisterEvent() { listening_ = false; }
    bool Listening() const { return listening_; }
    // A client that joins late or starts again from frame 0 rebuilds its screen state.
    virtual void OnSyncStateWhenJoinGameLate(Lockstep::Frame& frame) = 0;

    Lockstep::GameState STATE_START_GAME = Lockstep::GameState::WAIT_TO_PLAYING;
    float timeUpdate = 0.47f;
    float timeCur = 0;
    bool OnCharLoadingOrder = false;

protected:
    virtual void OnGameStart() = 0;
    virtual void OnUpdateGameWhilePlayingLogic(Lockstep::Frame& frame) = 0;
    virtual void OnChangeToGameOver() = 0;
    virtual void OnChangeToPlayingState() {}
    virtual void OnChangeToWaitToPlayingState() {}

    NewGameController& gameController;

private:
    bool listening_ = true;
};

// Team star collecting, king and the first tutorial battle.
class TeamSuperStarGameLogic : public GameModeLogic {
public:
    using GameModeLogic::GameModeLogic;
    void OnSyncStateWhenJoinGameLate(Lockstep::Frame& frame) override;

protected:
    void OnGameStart() override {}
    void OnUpdateGameWhilePlayingLogic(Lockstep::Frame& frame) override;
    void OnChangeToGameOver() override;
    void OnChangeToWaitToPlayingState() override;
};

// Solo, duo and squad survival: play starts only once the match is past its waiting phase.
class SurvivalGameLogic : public GameModeLogic {
public:
    using GameModeLogic::GameModeLogic;
    void OnSyncStateWhenJoinGameLate(Lockstep::Frame& frame) override;

protected:
    void OnGameStart() override {}
    void OnUpdateGameWhilePlayingLogic(Lockstep::Frame& frame) override;
    void OnChangeToGameOver() override;
    void OnChangeToWaitToPlayingState() override;
};

}  // namespace Game
