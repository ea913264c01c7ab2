// WAV files of the content build: clips are written as 16-bit PCM mono; a ready-made file is read back
// (16-bit PCM, mono or stereo) so that the build can measure it before shipping it as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Content {

struct WavClip {
    int rate = 44100;
    int channels = 1;
    std::vector<float> mono;     // channels averaged, full scale 1
    std::vector<float> samples;  // as stored: `channels` interleaved, full scale 1
};

// Samples are rounded to 16 bits; anything beyond full scale is held at it (the level check refuses such
// clips before they get here).
std::string EncodeWav(const std::vector<float>& mono, int rate);

// Throws std::runtime_error saying what is wrong with a file it cannot read.
WavClip DecodeWav(std::string_view bytes);

}  // namespace Content
