/*
 * Steers the match controller through loading, play and game over, with hooks that differ between
 * two modes. A state change is stored in the controller and then dispatched to a hook, while frame
 * updates wait for the local player, lift the loading screen and let a delay run out before
 * calling the playing hook. Both paths share the controller's flags: whichever first gets
 * StartPlayGame to succeed sets ShownAllStuff, and the other then leaves it alone.
 */
#include "client/match/flow/game_mode_logic.h"

#include "client/match/flow/new_game_controller.h"

namespace Game {

using Lockstep::GameState;
using namespace GameControllerFlagsExtension;

void GameModeLogic::OnGameStateChange(GameState state) {
    if (listening_) OnChangeGameState(state);
}

void GameModeLogic::OnChangeGameState(GameState state) {
    // Stored before any hook runs, so code called from the hooks already sees the new state.
    gameController.gameState = state;
    // The latch makes the start effect a one-time order, given on the first state up to PLAYING. A
    // match first seen at game over does not trigger it.
    if (state <= GameState::PLAYING && !OnCharLoadingOrder) {
        OnCharLoadingOrder = true;
        gameController.OnOrderToStartGameEffect();
    }
    switch (state) {
        case GameState::START:
            OnGameStart();
            break;
        case GameState::WAIT_TO_PLAYING:
            OnChangeToWaitToPlayingState();
            break;
        case GameState::PLAYING:
            OnChangeToPlayingState();
            break;
        case GameState::GameOver:
            // The controller's own game-over handling runs before the mode's hook.
            gameController.OnGameOverState();
            OnChangeToGameOver();
            break;
        case GameState::NONE:
        case GameState::LOADING:
            break;
    }
}

void GameModeLogic::OnGameUpdate(Lockstep::Frame& frame, float deltaSeconds) {
    // Read from the frame, not from the controller's stored copy, which changes only when a state
    // change or a late-join sync writes it.
    const GameState state = frame.Global().gameController.State;
    const GameControllerFlags flags = gameController.gameCtrllerFlags;
    // Until the local player is found, neither the loading screen nor the delay below makes
    // progress.
    if (!IsFlagSet(flags, GameControllerFlags::FoundLocalPlayer)) return;
    if (state > GameState::LOADING && !IsFlagSet(flags, GameControllerFlags::TurnedOffLoading)) {
        // The loading screen stays while the local simulation still owes more than a tick.
        if (gameController.CheckIsCatchingUpSimulation()) return;
        gameController.TurnOffLoading();
    }
    if (state < STATE_START_GAME) return;
    // The update that fills the timer still returns. From 0, with a limit of 1 and steps of 0.5,
    // two updates fill it and the third runs the hook; after that the hook runs on every update
    // that gets this far.
    if (timeCur < timeUpdate) {
        timeCur += deltaSeconds;
        return;
    }
    timeCur = timeUpdate;
    OnUpdateGameWhilePlayingLogic(frame);
}

void TeamSuperStarGameLogic::OnUpdateGameWhilePlayingLogic(Lockstep::Frame&) {
    // StartPlayGame is tried only while the flag is clear. When it returns false the flag stays
    // clear, so the next update tries again.
    if (!IsFlagSet(gameController.gameCtrllerFlags, GameControllerFlags::ShownAllStuff) &&
        gameController.StartPlayGame())
        gameController.gameCtrllerFlags = SetFlag(gameController.gameCtrllerFlags, GameControllerFlags::ShownAllStuff);
}

void TeamSuperStarGameLogic::OnChangeToWaitToPlayingState() {
    const GameControllerFlags flags = gameController.gameCtrllerFlags;
    // Reached behind the loading screen, play waits for the playing hook, which runs once the loading is over.
    if (IsFlagSet(flags, GameControllerFlags::FoundLocalPlayer) &&
        !IsFlagSet(flags, GameControllerFlags::ShownAllStuff) && gameController.StartPlayGame())
        gameController.gameCtrllerFlags = SetFlag(flags, GameControllerFlags::ShownAllStuff);
}

void TeamSuperStarGameLogic::OnChangeToGameOver() { gameController.ShowEffectEndGame(); }

// Copies the state directly instead of going through OnChangeGameState, so a late join does not
// run the state hooks or order the start effect from here.
void TeamSuperStarGameLogic::OnSyncStateWhenJoinGameLate(Lockstep::Frame& frame) {
    gameController.gameState = frame.Global().gameController.State;
    gameController.SyncLocalHeroWhenJoinLate(frame);
}

void SurvivalGameLogic::OnUpdateGameWhilePlayingLogic(Lockstep::Frame& frame) {
    // Survival shows its panels only once the match is past its waiting phase.
    if (!IsFlagSet(gameController.gameCtrllerFlags, GameControllerFlags::ShownAllStuff) &&
        frame.Global().gameController.State > GameState::WAIT_TO_PLAYING && gameController.StartPlayGame())
        gameController.gameCtrllerFlags = SetFlag(gameController.gameCtrllerFlags, GameControllerFlags::ShownAllStuff);
}

void SurvivalGameLogic::OnChangeToWaitToPlayingState() {
    const GameControllerFlags flags = gameController.gameCtrllerFlags;
    // Unlike the team mode, this also requires a current frame before play is started. If any
    // condition fails, the per-frame hook can still start play later.
    if (IsFlagSet(flags, GameControllerFlags::FoundLocalPlayer) &&
        !IsFlagSet(flags, GameControllerFlags::ShownAllStuff) && gameController.CurrentFrame() &&
        gameController.StartPlayGame())
        gameController.gameCtrllerFlags = SetFlag(flags, GameControllerFlags::ShownAllStuff);
}

void SurvivalGameLogic::OnChangeToGameOver() {
    // The flag is set before the effect is shown, so a repeated game-over change shows the ending
    // only once.
    if (IsFlagSet(gameController.gameCtrllerFlags, GameControllerFlags::ShownGameOverStuff)) return;
    gameController.gameCtrllerFlags = SetFlag(gameController.gameCtrllerFlags, GameControllerFlags::ShownGameOverStuff);
    gameController.ShowEffectEndGame();
}

void SurvivalGameLogic::OnSyncStateWhenJoinGameLate(Lockstep::Frame& frame) {
    gameController.gameState = frame.Global().gameController.State;
    gameController.SyncLocalHeroWhenJoinLate(frame);
    // Knocked out before the rejoin: no death event comes again, so the death panel, the idle controls and
    // the watching camera are set up here.
    gameController.SyncLocalOutWhenJoinLate(frame);
}

}  // namespace Game
