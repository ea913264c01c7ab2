/*
 * Measures the level of a clip and turns what is wrong with it into sentences an author can act
 * on. Measure takes the peak and the full-scale runs in one walk per channel and the loudness in a
 * second walk with a sliding window; LevelProblems compares these numbers with fixed limits and
 * with the band from BandOf. The two are separate, so a caller may combine the figures of two
 * measurements before they are judged.
 */
#include "tools/content/sound/loudness.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/base/enum_names.h"

namespace Content {

namespace {

constexpr double kWindowSeconds = 0.3;
// The largest 16-bit sample, as a fraction of full scale: anything here or beyond is held there.
constexpr double kFullScale = 32767.0 / 32768.0;

// An amplitude of 0.5 gives about -6.0 dB. Zero has no logarithm, so silence reads -200, the value
// Levels starts with.
double ToDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -200; }

}  // namespace

Levels Measure(const std::vector<float>& samples, int rate, int channels) {
    Levels levels;
    const auto step = static_cast<std::size_t>(std::max(1, channels));
    double peak = 0;
    // Each channel is walked on its own, because a run means neighbouring samples in time; in
    // interleaved stereo the next sample belongs to the other channel.
    for (std::size_t c = 0; c < step; ++c) {
        std::size_t run = 0;
        for (std::size_t i = c; i < samples.size(); i += step) {
            const double a = std::abs(static_cast<double>(samples[i]));
            peak = std::max(peak, a);
            run = a >= kFullScale ? run + 1 : 0;
            levels.fullScaleRun = std::max(levels.fullScaleRun, run);
        }
    }
    levels.peakDb = ToDb(peak);
    const std::size_t frames = samples.size() / step;
    // Counted in frames, not samples: 14400 at a rate of 48000, for mono and stereo alike.
    const auto window = static_cast<std::size_t>(kWindowSeconds * rate);
    auto power = [&](std::size_t frame) {
        double sum = 0;
        for (std::size_t c = 0; c < step; ++c)
            sum += static_cast<double>(samples[frame * step + c]) * samples[frame * step + c];
        return sum / static_cast<double>(step);
    };
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        sum += power(i);
        // The frame that leaves the window is taken off again, so the cost doesn't grow with the
        // window's length.
        if (i >= window) sum -= power(i - window);
        loudest = std::max(loudest, sum);
    }
    // The divisor is the whole window even for a shorter clip. A steady 0.3 for 0.1 s has a mean
    // power of 0.09 / 3 = 0.03 and reads about -15.2 dB, where a full window of it would read
    // -10.5.
    levels.loudnessDb = ToDb(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
    return levels;
}

LoudnessBand BandOf(SoundCategory category) {
    switch (category) {
        case SoundCategory::shot:
            return {-22, -12};
        case SoundCategory::hit:
            return {-26, -14};
        case SoundCategory::explosion:
            return {-18, -9};
        case SoundCategory::skill:
            return {-22, -11};
        case SoundCategory::pickup:
            return {-26, -14};
        case SoundCategory::ui:
            return {-32, -18};
        case SoundCategory::stinger:
            return {-22, -12};
        case SoundCategory::voice:
            return {-24, -13};
        case SoundCategory::ambient:
            return {-34, -20};
        case SoundCategory::music:
            return {-24, -14};
        case SoundCategory::none:
            break;
    }
    // Reached for `none`, which LevelProblems sorts out before it asks for a band.
    return {-200, 0};
}

std::vector<std::string> LevelProblems(const Levels& levels, std::optional<SoundCategory> category) {
    std::vector<std::string> problems;
    if (levels.peakDb < kSilenceDb) {
        problems.push_back(fmt::format("the sound is silent (peak {:.1f} dBFS)", levels.peakDb));
        // Returns at once, so that a silent clip isn't also reported as too soft.
        return problems;
    }
    // A run held at full scale is clipping whatever the peak reads; the peak gives the gain to lose.
    const bool flattened = levels.fullScaleRun >= kClippedRun;
    if (levels.peakDb >= kPeakLimitDb || flattened) {
        std::string problem = fmt::format("the sound clips: its peak is {:.1f} dBFS, it must stay below {:.1f} dBFS",
                                          levels.peakDb, kPeakLimitDb);
        if (flattened) problem += fmt::format(", and {} samples in a row are held at full scale", levels.fullScaleRun);
        // The extra 0.1 is there because the limit itself is already refused: a peak of -0.3 needs
        // -0.3 + 1.0 + 0.1 = 0.8 dB less.
        problem +=
            fmt::format("; lower its gain by at least {:.1f} dB", std::max(0.1, levels.peakDb - kPeakLimitDb + 0.1));
        problems.push_back(std::move(problem));
    }
    if (category && *category != SoundCategory::none) {
        const LoudnessBand band = BandOf(*category);
        const std::string name = Base::EnumToString(*category);
        // Both ends of the band are allowed. At -25 dB a shot, whose band starts at -22, is told
        // to gain 3.0 dB.
        if (levels.loudnessDb < band.low) {
            problems.push_back(
                fmt::format("the sound is too soft for its category, {}: loudness {:.1f} dBFS, the band is "
                            "{:.0f} to {:.0f}; raise its gain by {:.1f} dB",
                            name, levels.loudnessDb, band.low, band.high, band.low - levels.loudnessDb));
        } else if (levels.loudnessDb > band.high) {
            problems.push_back(
                fmt::format("the sound is too loud for its category, {}: loudness {:.1f} dBFS, the band is "
                            "{:.0f} to {:.0f}; lower its gain by {:.1f} dB",
                            name, levels.loudnessDb, band.low, band.high, levels.loudnessDb - band.high));
        }
    }
    return problems;
}

}  // namespace Content
