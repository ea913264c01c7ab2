// Where the runner gets the local player's input each tick: the move angle from the local hero view's move
// direction, one button code from the controls panel by a fixed precedence, and the packed fire point.
// Polling is off until play starts and again after the game is over; then every poll answers "not present"
// and the panel's pending presses are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/lockstep/runner/input_provider.h"
#include "sim/core/frame/globals/input.h"

namespace Game {

class MyPlayerControl;
class NewGameController;

class LocalInputSelfPlay : public Lockstep::InputProvider {
public:
    explicit LocalInputSelfPlay(NewGameController& controller) : controller_(controller) {}
    // The controls read for buttons; without them a poll sends the move angle alone.
    void SetPanel(MyPlayerControl* panel) { panel_ = panel; }

    Lockstep::PolledInput PollInput(int player) override;
    void StartGameplay() { isEnable = true; }
    void OnGameOver() { isEnable = false; }

    // The move direction's angle as the record carries it: -10 at rest, else whole degrees + 1 (1..361),
    // halves rounded to the even neighbour.
    static int16_t EncodeAngle(glm::vec2 direction);
    // To the nearest whole number, exact halves to the even neighbour (2.5 to 2, 3.5 to 4).
    static double RoundHalfEven(double value);

    // Told every record this provider sends for the local hero, in tick order.
    std::function<void(const Lockstep::Input&)> onSent;

    bool isEnable = false;
    glm::vec2 DirectMove{0.0f};
    Lockstep::Input input{};

private:
    // The button code of this tick, by the fixed precedence: fire and skills, upgrade, cancel, communication.
    void ReadButtons(MyPlayerControl& panel);

    NewGameController& controller_;
    MyPlayerControl* panel_ = nullptr;
};

}  // namespace Game
