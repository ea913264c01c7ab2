// The synthesiser behind the sound and tune kinds: renders layers of voices into a mono mix of floats at
// full scale 1. The same table and seed give the same samples on every run and machine that rounds
// doubles alike, so built clips only change when their tables do.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/sound/sound_params.h"

namespace Content {

// How a layer is played: at its own pitch and for its own envelope (a sound), or as a note of a tune.
struct LayerPlay {
    double start = 0;      // seconds into the mix
    double frequency = 0;  // the note's; 0 plays the layer's own `pitch`
    double gate = -1;      // seconds the note is held before its release; negative: attack + decay + hold
    double level = 1;
    std::uint32_t seed = 1;
};

// Seconds from a layer's start until its last repeat has faded out.
double LayerSeconds(const Layer& layer, double gate = -1);

// Adds the layer into `mix`, growing it as needed.
void RenderLayer(const Layer& layer, const LayerPlay& play, int rate, std::vector<float>& mix);

// Seconds an echo needs to fade below -60 dB.
double EchoTail(const EchoParams& echo);
void ApplyEcho(const EchoParams& echo, int rate, std::vector<float>& mix);

// Brings a mix to `seconds`: a looped mix wraps what lies past the end into its start, so that the clip
// runs on seamlessly; another is cut with a short fade, or padded with silence.
void FitLength(std::vector<float>& mix, double seconds, int rate, bool loop);

void ApplyGain(std::vector<float>& mix, double decibels);

// Drops the inaudible end of a tail (below 16-bit resolution's last few steps), fading into the cut, so
// that long echoes do not ship seconds of nothing.
void TrimTail(std::vector<float>& mix, int rate);

// The longest clip the build makes: anything longer is a slip of a table, not a sound.
inline constexpr double kMaxClipSeconds = 120;

// Seconds a sound table lasts, before any tail is trimmed.
double SoundSeconds(const SoundFile& sound);

// The whole of a sound table.
std::vector<float> RenderSound(const SoundFile& sound);

}  // namespace Content
