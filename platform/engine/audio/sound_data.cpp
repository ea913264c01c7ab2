/*
 * Turns the bytes of a WAV file into 16-bit samples. DecodeWav walks the chunks after the 12-byte
 * header, noting the format and where the sample data lies, and converts only once the walk is
 * done, so the two chunks may come in either order. LoadWav reads a whole file into memory and
 * hands it on with its path as the name used in errors.
 */
#include "platform/engine/audio/sound_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

// The top byte is widened to unsigned first: shifted by 24 as an int, a value of 128 or more would
// reach the sign bit.
std::uint32_t Read32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

SoundData DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw AudioError(name + ": not a RIFF WAVE file");
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = Read32(&bytes[at + 4]);
        const std::uint8_t* body = &bytes[at + 8];
        std::size_t room = bytes.size() - (at + 8);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            if (size < 16 || room < 16) throw AudioError(name + ": the format chunk is cut short");
            format = Read16(body);
            channels = Read16(body + 2);
            rate = Read32(body + 4);
            bits = Read16(body + 14);
            // The real format code is the two bytes at offset 24, so 26 bytes must be both
            // declared and present.
            if (format == 0xFFFE && size >= 26 && room >= 26) format = Read16(body + 24);  // extensible
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = body;
            dataSize = std::min<std::size_t>(size, room);  // a writer that died early leaves a short chunk
        }
        // An odd-sized chunk is followed by a pad byte: a size of 5 moves on by 14.
        at += 8 + size + (size & 1);
    }
    if (!format) throw AudioError(name + ": no format chunk");
    if (!data) throw AudioError(name + ": no sample data");
    if (channels != 1 && channels != 2)
        throw AudioError(name + ": " + std::to_string(channels) + " channels; only mono and stereo are played");
    if (rate < 8000 || rate > 192000)
        throw AudioError(name + ": sample rate " + std::to_string(rate) + " is not usable");
    // Only these pairs pass, so the sample width below is 1 to 4 bytes and never a zero divisor.
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24);
    bool real = format == 3 && bits == 32;
    if (!pcm && !real)
        throw AudioError(name + ": sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                         " bits is not supported (use 16-bit PCM)");
    SoundData sound;
    sound.sampleRate = static_cast<int>(rate);
    sound.channels = channels;
    std::size_t width = static_cast<std::size_t>(bits / 8);
    std::size_t count = dataSize / width;
    // Drops a last frame that lacks a channel: 7 bytes of 16-bit stereo hold 3 whole samples, of
    // which 2 are kept.
    count -= count % static_cast<std::size_t>(channels);
    sound.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * width;
        std::int32_t value = 0;
        if (real) {
            float f;
            std::memcpy(&f, p, 4);
            // Clamping first keeps louder input from overflowing 16 bits; 1.0 gives 32767 and -1.0
            // gives -32767.
            value = static_cast<std::int32_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        } else if (bits == 8) {
            // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512.
            value = (p[0] - 128) << 8;
        } else if (bits == 16) {
            value = static_cast<std::int16_t>(Read16(p));
        } else {
            // The three bytes fill the top of the word so that their sign lands in bit 31; the
            // shift back keeps the sign and drops the lowest byte. Bytes 00 00 80 give -32768.
            value = static_cast<std::int32_t>((std::uint32_t(p[0]) << 8) | (std::uint32_t(p[1]) << 16) |
                                              (std::uint32_t(p[2]) << 24)) >>
                    16;
        }
        sound.samples[i] = static_cast<std::int16_t>(value);
    }
    return sound;
}

SoundData LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioError(path + ": cannot open the file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeWav(bytes, path);
}

}  // namespace Engine
