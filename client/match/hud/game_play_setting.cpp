/*
 * Resets the match's timing for a scoreboard and feeds it; SetTimer() stores the raw seconds
 * before its early return, so Timer() stays current even while the board gets nothing.
 */
#include "client/match/hud/game_play_setting.h"

#include <cmath>

#include "client/match/hud/scores/game_score_board.h"

namespace Game {

void GamePlaySetting::Initiate(bool isTutorial, GameScoreBoard* scoreBoard) {
    game_ = scoreBoard;
    hasFisrtBlood = false;
    NeedUpdateTimer = !isTutorial;
}

void GamePlaySetting::SetTimer(float seconds, Lockstep::GameState state) {
    timer_ = seconds;
    if (!NeedUpdateTimer) return;
    passed_ = static_cast<int>(std::floor(seconds));
    if (game_) game_->UpdateTimer(passed_, state);
}

}  // namespace Game
