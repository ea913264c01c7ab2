// The parameter tables of synthesised sounds and tunes, as content files write them. A sound is layers of
// voices mixed into one mono clip; a tune plays notes of named instruments (each a list of layers) on
// tracks. Every field has a default, and every number a range (see bounded.h), so a table says only
// what makes its sound its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "tools/content/sound/bounded.h"

namespace Content {

enum class Wave { sine, square, saw, triangle, noise };
BOOST_DESCRIBE_ENUM(Wave, sine, square, saw, triangle, noise)

enum class FilterType { lowpass, highpass, bandpass };
BOOST_DESCRIBE_ENUM(FilterType, lowpass, highpass, bandpass)

// What a sound is for; each category has its own loudness band, so that sounds of a kind sit together in
// the mix. `none` is only the default, so that a table without a category is a mistake.
enum class SoundCategory { none, shot, hit, explosion, skill, pickup, ui, stinger, voice, ambient, music };
BOOST_DESCRIBE_ENUM(SoundCategory, none, shot, hit, explosion, skill, pickup, ui, stinger, voice, ambient, music)

// A filter whose cutoff moves from `cutoff` to `cutoffEnd` over `time` seconds (the whole layer when 0).
struct FilterParams {
    FilterType type = FilterType::lowpass;
    Hertz cutoff = 2000;
    std::optional<Hertz> cutoffEnd;
    Seconds time = 0;
    CONTENT_BOUNDED(0.5, 20.0) resonance = 0.707;
};
BOOST_DESCRIBE_STRUCT(FilterParams, (), (type, cutoff, cutoffEnd, time, resonance))

// Frequency modulation by a sine at `ratio` times the pitch; `depth` is the modulation index, moving to
// `depthEnd` over `time` seconds (the whole layer when 0).
struct FmParams {
    CONTENT_BOUNDED(0.01, 32.0) ratio = 2;
    CONTENT_BOUNDED(0.0, 50.0) depth = 1;
    std::optional<CONTENT_BOUNDED(0.0, 50.0)> depthEnd;
    Seconds time = 0;
};
BOOST_DESCRIBE_STRUCT(FmParams, (), (ratio, depth, depthEnd, time))

struct VibratoParams {
    CONTENT_BOUNDED(0.1, 40.0) rate = 6;
    CONTENT_BOUNDED(0.0, 12.0) depth = 0.3;  // semitones
};
BOOST_DESCRIBE_STRUCT(VibratoParams, (), (rate, depth))

// A feedback delay over the whole mix.
struct EchoParams {
    CONTENT_BOUNDED(0.01, 2.0) delay = 0.15;
    CONTENT_BOUNDED(0.0, 0.95) feedback = 0.35;
    Fraction mix = 0.3;
};
BOOST_DESCRIBE_STRUCT(EchoParams, (), (delay, feedback, mix))

// One voice: an oscillator with a pitch sweep, an ADSR amplitude envelope (attack, decay to `sustain`,
// `hold` at it, release), and optional FM, filter and drive; `repeat` plays it again every `every`
// seconds, `repeatStep` semitones higher each time.
struct Layer {
    Wave wave = Wave::sine;
    Seconds start = 0;
    Level level = 1;
    Hertz pitch = 440;
    std::optional<Hertz> pitchEnd;
    Seconds pitchTime = 0;  // the whole layer when 0
    CONTENT_BOUNDED(-48.0, 48.0) detune = 0;
    CONTENT_BOUNDED(0.01, 0.99) duty = 0.5;
    Seconds attack = 0.005;
    Seconds decay = 0.1;
    Fraction sustain = 0;
    Seconds hold = 0;
    Seconds release = 0.05;
    std::optional<VibratoParams> vibrato;
    std::optional<FmParams> fm;
    std::optional<FilterParams> filter;
    CONTENT_BOUNDED(0.0, 20.0) drive = 0;
    Whole<1, 64> repeat = 1;
    Seconds every = 0.1;
    CONTENT_BOUNDED(-24.0, 24.0) repeatStep = 0;
};
BOOST_DESCRIBE_STRUCT(Layer, (),
                      (wave, start, level, pitch, pitchEnd, pitchTime, detune, duty, attack, decay, sustain, hold,
                       release, vibrato, fm, filter, drive, repeat, every, repeatStep))

// The sample rates a clip may have.
struct SampleRate {
    int value = 44100;
    static inline const std::string kTextForm = "44100 or 48000";
    static std::optional<SampleRate> FromText(std::string_view text) {
        if (text == "44100") return SampleRate{44100};
        if (text == "48000") return SampleRate{48000};
        return std::nullopt;
    }
};

struct SoundFile {
    SoundCategory category = SoundCategory::none;
    SampleRate rate;
    std::uint32_t seed = 1;                 // of the noise, so that a build gives the same bytes every time
    CONTENT_BOUNDED(-60.0, 24.0) gain = 0;  // dB over the whole mix
    std::optional<Seconds> length;          // cut (or, looped, wrapped) to this; else until the last layer ends
    bool loop = false;                      // the tail past `length` wraps to the start, so the clip loops seamlessly
    std::optional<EchoParams> echo;
    std::vector<Layer> layers;
};
BOOST_DESCRIBE_STRUCT(SoundFile, (), (category, rate, seed, gain, length, loop, echo, layers))

// A line of notes for one instrument. `notes` holds one text per bar (or any grouping), tokens split by
// spaces: a pitch like `c4`, `f#` or `eb5` (the octave stays until changed), `r` a rest, `x` the
// instrument's own pitch (drums), `-` holds the note before, `c+e+g` a chord; `:2` or `:1/2` after a token
// gives its length in beats, else it lasts `step` beats. A track shorter than the tune plays again.
struct Track {
    std::string instrument;
    Level level = 1;
    CONTENT_BOUNDED(0.0625, 16.0) step = 1;
    Whole<0, 8> octave = 4;
    std::vector<std::string> notes;
};
BOOST_DESCRIBE_STRUCT(Track, (), (instrument, level, step, octave, notes))

struct TuneFile {
    SoundCategory category = SoundCategory::music;
    SampleRate rate;
    std::uint32_t seed = 1;
    CONTENT_BOUNDED(-60.0, 24.0) gain = 0;
    CONTENT_BOUNDED(30.0, 300.0) tempo = 120;           // beats per minute
    std::optional<CONTENT_BOUNDED(1.0, 1024.0)> beats;  // the tune's length; else its longest track's
    bool loop = true;
    std::optional<EchoParams> echo;
    std::map<std::string, std::vector<Layer>> instruments;
    std::vector<Track> tracks;
};
BOOST_DESCRIBE_STRUCT(TuneFile, (), (category, rate, seed, gain, tempo, beats, loop, echo, instruments, tracks))

}  // namespace Content
