/*
 * Turns mono floats into the bytes of a 16-bit PCM WAV, and reads such bytes back from mono or
 * stereo clips. The encoder writes one fixed 44-byte header and then the samples. The decoder
 * walks the chunks in file order, needs the format before the data, and throws on anything it does
 * not accept. Both go through the small helpers that handle numbers low byte first, whatever the
 * machine's own order.
 */
#include "tools/content/sound/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

namespace Content {

namespace {

constexpr int kPcm = 1;
constexpr int kBits = 16;

void PutU16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// Goes through an unsigned byte because char may be signed, and a byte like 0xFF would then set
// all the higher bits. Bounds are the caller's duty.
std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8);
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

}  // namespace

std::string EncodeWav(const std::vector<float>& mono, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, kPcm);
    PutU16(out, 1);
    PutU32(out, static_cast<std::uint32_t>(rate));
    PutU32(out, static_cast<std::uint32_t>(rate) * 2);
    PutU16(out, 2);
    PutU16(out, kBits);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : mono) {
        // Clamping first keeps loud samples from wrapping around: 1.3 becomes 32767. The scale is
        // symmetric, so -1 becomes -32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

WavClip DecodeWav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw std::runtime_error("not a WAV file (no RIFF/WAVE header)");
    WavClip clip;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Every read inside a chunk relies on this check.
        if (body + size > bytes.size()) throw std::runtime_error(fmt::format("WAV chunk '{}' runs past the file", id));
        if (id == "fmt ") {
            if (size < 16) throw std::runtime_error("WAV format chunk is too short");
            const std::uint32_t format = U16(bytes, body);
            clip.channels = static_cast<int>(U16(bytes, body + 2));
            clip.rate = static_cast<int>(U32(bytes, body + 4));
            const std::uint32_t bits = U16(bytes, body + 14);
            if (format != kPcm || bits != kBits)
                throw std::runtime_error(
                    fmt::format("WAV must be 16-bit PCM; this one is format {} with {} bits", format, bits));
            if (clip.channels < 1 || clip.channels > 2)
                throw std::runtime_error(fmt::format("WAV must be mono or stereo, not {} channels", clip.channels));
            if (clip.rate != 44100 && clip.rate != 48000)
                throw std::runtime_error(fmt::format("WAV rate must be 44100 or 48000, not {}", clip.rate));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw std::runtime_error("WAV data comes before its format");
            // Rounds down, so an incomplete last frame is dropped: 7 bytes of stereo give one
            // frame.
            const std::size_t frames = size / (2u * static_cast<unsigned>(clip.channels));
            clip.mono.resize(frames);
            clip.samples.reserve(frames * static_cast<std::size_t>(clip.channels));
            for (std::size_t f = 0; f < frames; ++f) {
                double sum = 0;
                for (int c = 0; c < clip.channels; ++c) {
                    const auto v = static_cast<std::int16_t>(U16(bytes, body + (f * clip.channels + c) * 2));
                    clip.samples.push_back(static_cast<float>(v / 32768.0));
                    sum += v / 32768.0;
                }
                // The average, unlike the sum, keeps two full-scale channels within full scale.
                clip.mono[f] = static_cast<float>(sum / clip.channels);
            }
            return clip;
        }
        // Chunks start at even offsets, so a chunk of 5 bytes is followed by one byte of padding.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("WAV file has no data chunk");
}

}  // namespace Content
