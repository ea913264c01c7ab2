// The phone's vibration service as the match's code calls it: a buzz of a default or given length, a
// pattern, and a stop. The engine's vibrator does the work (a logged no-op where there is none) and its
// setting decides whether anything buzzes.
#pragma once

#include <cstdint>
#include <vector>

namespace Game {

struct VibrationPhone {
    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator();
};

}  // namespace Game
