// The match's timing as the HUD sees it: the remaining time of the current simulation state, passed to the
// scoreboard in whole seconds, the elapsed match time, and whether the first kill has been announced.
#pragma once

#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class GameScoreBoard;

class GamePlaySetting {
public:
    // At every entry into the start state; in the tutorial's first steps the board gets no timer values.
    void Initiate(bool isTutorial, GameScoreBoard* scoreBoard);
    // Seconds left of the current state; the board gets them rounded down.
    void SetTimer(float seconds, Lockstep::GameState state);
    float Timer() const { return timer_; }
    float GameTime() const { return timeMode - timer_; }
    // Whole seconds the board was last given, or -1.
    int LastPassed() const { return passed_; }

    float timeMode = 180.0f;
    bool hasFisrtBlood = false;
    bool isFlipCamera = false;
    bool NeedUpdateTimer = true;

private:
    float timer_ = 0.0f;
    int passed_ = -1;
    GameScoreBoard* game_ = nullptr;
};

}  // namespace Game
