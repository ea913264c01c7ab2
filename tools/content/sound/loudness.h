// Level matching of the game's sounds. Every clip is measured for its peak and its loudness (the RMS of
// its loudest 300 ms, shorter clips counted as padded with silence, the way the ear sums a short blip);
// a clip is refused when it clips, is silent, or is louder or softer than its category's band.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/content/sound/sound_params.h"

namespace Content {

struct Levels {
    double peakDb = -200;      // dBFS of the largest sample
    double loudnessDb = -200;  // dBFS RMS of the loudest 300 ms (a full-scale sine reads -3)
};

struct LoudnessBand {
    double low, high;  // dBFS
};

inline constexpr double kPeakLimitDb = -1.0;  // a peak at or above this is heard as clipping once mixed
inline constexpr double kSilenceDb = -60.0;   // a peak below this is nothing

Levels Measure(const std::vector<float>& mono, int rate);
LoudnessBand BandOf(SoundCategory category);

// The problems of a clip, as sentences; none when it is fine. Without a category only clipping and
// silence are checked.
std::vector<std::string> LevelProblems(const Levels& levels, std::optional<SoundCategory> category);

}  // namespace Content
