// Level matching of the game's sounds. Every clip is measured as it ships, channel by channel, for its peak,
// the longest run of samples held at full scale, and its loudness (the RMS of its loudest 300 ms, shorter
// clips counted as padded with silence, the way the ear sums a short blip); a clip is refused when it clips,
// is silent, or is louder or softer than its category's band.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/content/sound/sound_params.h"

namespace Content {

struct Levels {
    double peakDb = -200;          // dBFS of the largest sample of any channel
    double loudnessDb = -200;      // dBFS RMS of the loudest 300 ms (a full-scale sine reads -3)
    std::size_t fullScaleRun = 0;  // the most samples in a row of one channel at or past full scale
};

struct LoudnessBand {
    double low, high;  // dBFS
};

inline constexpr double kPeakLimitDb = -1.0;  // a peak at or above this is heard as clipping once mixed
inline constexpr double kSilenceDb = -40.0;   // a peak below this is lost under any match's other sounds
// Samples at full scale this many in a row are a flattened wave top: heard as clipping whatever the peak says.
inline constexpr std::size_t kClippedRun = 3;

// `samples` interleave `channels` (1 or 2); the loudness is that of the channels' mean power.
Levels Measure(const std::vector<float>& samples, int rate, int channels = 1);
LoudnessBand BandOf(SoundCategory category);

// The problems of a clip, as sentences; none when it is fine. Without a category only clipping and
// silence are checked.
std::vector<std::string> LevelProblems(const Levels& levels, std::optional<SoundCategory> category);

}  // namespace Content
