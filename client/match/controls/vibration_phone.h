// The phone's vibration service as the match's code calls it: a buzz of a default or given length, a
// pattern, and a stop. The vibrator it is handed (the run's, made by the engine) does the work (a logged no-op
// where there is none) and its setting decides whether anything buzzes.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {
class Vibrator;
}

namespace Game {

class VibrationPhone {
public:
    // The vibrator outlives the service.
    explicit VibrationPhone(Engine::Vibrator& vibrator) : vibrator_(vibrator) {}

    void Vibrate();
    void Vibrate(std::int64_t milliseconds);
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    void Cancel();
    bool HasVibrator() const;

private:
    Engine::Vibrator& vibrator_;
};

}  // namespace Game
