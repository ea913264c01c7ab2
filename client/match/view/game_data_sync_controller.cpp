/*
 * Runs the installed callbacks in a fixed order; an empty one is skipped, but without matchState a
 * frame ends before the hero steps.
 */
#include "client/match/view/game_data_sync_controller.h"

#include <exception>

namespace Game {

void GameDataSyncController::Update(float) {
    if (!isGameStarted) return;
    if (steps_.controls) steps_.controls();
    if (steps_.map) steps_.map();
    if (steps_.starSpawner) steps_.starSpawner();
    MatchState state = MatchState::None;
    if (!steps_.matchState || !steps_.matchState(state)) return;
    if (state != MatchState::WaitToPlaying && state != MatchState::Playing) return;
    if (steps_.heroStep)
        for (std::size_t i = 0; i < totalPlayerIngame; ++i) steps_.heroStep(i);
    if (!steps_.heroSync) return;
    try {
        // The callback's false ends the loop; a throw at slot 2 leaves slots 0 and 1 synced and
        // skips the rest.
        for (std::size_t slot = 0; steps_.heroSync(slot); ++slot) {
        }
    } catch (const std::exception& e) {
        if (steps_.log) steps_.log(e.what());
    }
}

void GameDataSyncController::LateUpdate() {
    if (!steps_.heroLateStep) return;
    for (std::size_t i = 0; i < totalPlayerIngame; ++i) steps_.heroLateStep(i);
}

}  // namespace Game
