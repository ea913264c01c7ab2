// Decoded sound in memory: 16-bit samples, interleaved when stereo. The content
// build writes WAV files; DecodeWav reads them and says plainly what is wrong with
// one it cannot use.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SoundData {
    int sampleRate = 48000;
    int channels = 1;
    std::vector<std::int16_t> samples{};

    double Seconds() const {
        return channels > 0 && sampleRate > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0;
    }
};

// PCM of 8, 16 or 24 bits or 32-bit float, mono or stereo.
SoundData DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& nameForErrors);
SoundData LoadWav(const std::string& path);

}  // namespace Engine
