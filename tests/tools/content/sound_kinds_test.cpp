/*
 * Turns sound and tune tables into WAV samples and judges them by measurement: sign changes for
 * pitch, peaks for silence and echoes, neighbouring differences for brightness. BuildTable picks
 * the kind from the path and builds in memory, and Built decodes the WAV or joins the error
 * messages. Some tests skip the tables and fill a SoundFile for RenderSound, or hand raw samples
 * to Measure. The ReadyMade fixture runs the whole content build in a temporary folder, to check
 * how finished WAV files are shipped, preferred to a table of the same name, or refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "tools/content/content_build.h"
#include "tools/content/sound/loudness.h"
#include "tools/content/sound/sound_kinds.h"
#include "tools/content/sound/synth.h"
#include "tools/content/sound/wav_file.h"

namespace {

namespace fs = std::filesystem;
using Content::ContentError;
using Content::Output;

// Builds one table through the kind its path names, as the content build would.
struct Built {
    std::vector<Output> outputs;
    std::vector<ContentError> errors;
    // at(0) throws when the build was refused, so a test that has not checked the errors fails
    // here instead of reading past the vector.
    std::vector<float> Samples() const { return Content::DecodeWav(outputs.at(0).bytes).mono; }
    std::string Messages() const {
        std::string all;
        for (const auto& e : errors) all += std::string(e.what()) + "\n";
        return all;
    }
};

// The path picks the kind, a sound or a tune, and also appears in the error positions. It must
// belong to a known kind, because the result of ByPath is used at once.
Built BuildTable(const std::string& path, const std::string& yaml) {
    static const Content::KindRegistry kinds = Content::StandardKinds();
    const YAML::Node document = YAML::Load(yaml);
    Content::Source source{path, path, yaml, &document};
    Built built;
    built.outputs = kinds.ByPath(path)->build(source, built.errors);
    return built;
}

// Zero crossings per second over [from, to) seconds: the pitch of a simple tone.
double Crossings(const std::vector<float>& s, double from, double to, int rate = 44100) {
    int count = 0;
    const auto a = static_cast<std::size_t>(from * rate), b = std::min(s.size(), static_cast<std::size_t>(to * rate));
    for (std::size_t i = a + 1; i < b; ++i) count += (s[i - 1] < 0) != (s[i] < 0);
    // A cycle crosses zero twice, hence the halving: 440 Hz over 0.07 s changes sign about 62
    // times, and 62 / 0.07 / 2 is about 443. The length asked for is the divisor, so a window
    // reaching past the end of the sound reads too low.
    return count / (to - from) / 2;
}

// Mean absolute difference of neighbouring samples over RMS: high for bright sounds, low for dull ones.
double Brightness(const std::vector<float>& s) {
    double diff = 0, energy = 0;
    for (std::size_t i = 1; i < s.size(); ++i) diff += std::abs(s[i] - s[i - 1]), energy += s[i] * s[i];
    // Dividing by the RMS takes the level out, so a quiet and a loud copy of a sound score the
    // same. The input must not be all zeros, which would give 0 / 0.
    return diff / static_cast<double>(s.size()) / std::sqrt(energy / static_cast<double>(s.size()));
}

const char* const kLaser = R"(category: shot
layers:
  - {wave: square, pitch: 1800, pitchEnd: 300, attack: 0.002, decay: 0.3, sustain: 0.5, hold: 0.2, level: 0.3}
)";

TEST(SoundKind, PitchSweepsAndFiltersShapeTheSound) {
    const Built built = BuildTable("sounds/laser.yaml", kLaser);
    ASSERT_EQ(built.outputs.size(), 1u) << built.Messages();
    const auto laser = built.Samples();
    ASSERT_GT(laser.size(), 44100u * 4 / 10);
    // The square falls from 1800 Hz to 300 Hz over the layer.
    EXPECT_NEAR(Crossings(laser, 0.0, 0.02), 1800, 200);
    EXPECT_LT(Crossings(laser, 0.5, 0.55), 400);

    // Renders one noise layer straight from a SoundFile, with the filter left unset when no type
    // is given. The three results differ in the filter alone, so their brightness can be compared.
    auto noise = [](std::optional<Content::FilterType> type, double cutoff) {
        Content::SoundFile sound;
        sound.layers.emplace_back().wave = Content::Wave::noise;
        sound.layers[0].decay = 0.3;
        if (type) {
            sound.layers[0].filter.emplace();
            sound.layers[0].filter->type = *type;
            sound.layers[0].filter->cutoff = cutoff;
        }
        return Content::RenderSound(sound);
    };
    const double white = Brightness(noise(std::nullopt, 0));
    const double low = Brightness(noise(Content::FilterType::lowpass, 500));
    const double high = Brightness(noise(Content::FilterType::highpass, 8000));
    EXPECT_LT(low, white / 4);
    EXPECT_GT(high, white);
}

// Peak of |s| within [from, to) seconds.
double PeakIn(const std::vector<float>& s, double from, double to, int rate = 44100) {
    double peak = 0;
    for (auto i = static_cast<std::size_t>(from * rate); i < std::min(s.size(), static_cast<std::size_t>(to * rate));
         ++i)
        peak = std::max(peak, static_cast<double>(std::abs(s[i])));
    return peak;
}

TEST(SoundKind, RepeatsStepInPitchAndTheEchoFadesByItsFeedback) {
    Content::SoundFile sound;
    // The reference stays good while no further layer is added, since growing the vector could
    // move its elements. Setting blip.repeat later on therefore changes the sound itself.
    Content::Layer& blip = sound.layers.emplace_back();
    blip.pitch = 440;
    blip.attack = 0.001;
    blip.decay = 0.02;
    blip.sustain = 1;
    blip.hold = 0.05;
    blip.release = 0.001;
    blip.repeat = 3;
    blip.every = 0.25;
    // Twelve semitones are an octave, so the repeats at 0, 0.25 and 0.5 s sound at 440, 880 and
    // 1760 Hz. One blip lasts 0.001 + 0.02 + 0.05 + 0.001 = 0.072 s, so a window of 0.07 s fits
    // inside it and the gap from 0.1 s on must be still.
    blip.repeatStep = 12;
    const auto steps = Content::RenderSound(sound);
    EXPECT_NEAR(Crossings(steps, 0.0, 0.07), 440, 30);
    EXPECT_NEAR(Crossings(steps, 0.25, 0.32), 880, 40);
    EXPECT_NEAR(Crossings(steps, 0.5, 0.57), 1760, 60);
    EXPECT_LT(PeakIn(steps, 0.1, 0.24), 1e-3);  // silence between the repeats

    blip.repeat = 1;
    sound.echo = Content::EchoParams{};
    sound.echo->delay = 0.2;
    sound.echo->feedback = 0.5;
    // With a mix of 1 the first echo, at 0.2 s, should be as loud as the dry sound, and the
    // second, at 0.4 s, half of that through the feedback of 0.5.
    sound.echo->mix = 1;
    const auto echoed = Content::RenderSound(sound);
    const double dry = PeakIn(echoed, 0, 0.1), first = PeakIn(echoed, 0.2, 0.3), second = PeakIn(echoed, 0.4, 0.5);
    EXPECT_NEAR(first / dry, 1.0, 0.05);
    EXPECT_NEAR(second / first, 0.5, 0.05);
    EXPECT_LT(PeakIn(echoed, 0.1, 0.19), 1e-3);
}

TEST(SoundKind, TheSameTableGivesTheSameBytesAndTheSeedChangesTheNoise) {
    const std::string table = "category: hit\ngain: -6\nlayers:\n  - {wave: noise, decay: 0.2}\n";
    const auto first = BuildTable("sounds/a.yaml", table), again = BuildTable("sounds/a.yaml", table);
    // The seed line is the one difference, so a change in the bytes has to come from the noise.
    const auto other = BuildTable("sounds/a.yaml", "seed: 2\n" + table);
    ASSERT_EQ(first.outputs.size(), 1u) << first.Messages();
    EXPECT_EQ(first.outputs[0].path, "sounds/a.wav");
    EXPECT_EQ(first.outputs[0].bytes, again.outputs[0].bytes);
    EXPECT_NE(first.outputs[0].bytes, other.outputs.at(0).bytes);
}

TEST(SoundKind, MistakesNameFileLineAndColumn) {
    struct Case {
        const char* yaml;
        const char* expected;
    };
    // A misspelt field is marked at its name, pich at column 18, a bad value at the value, and a
    // fault of the whole sound at 1:1. In the last case 64 repeats leave 63 gaps of 30 s, so the
    // final one starts at 1890 s.
    for (auto [yaml, expected] : {
             Case{"category: hit\nlayers:\n  - {wave: sine, pich: 300}\n",
                  "sounds/x.yaml:3:18: unknown field 'pich' in Layer"},
             Case{"category: hit\nlayers:\n  - wave: sine\n    sustain: 1.5\n",
                  "sounds/x.yaml:4:14: expected a number from 0 to 1, got '1.5'"},
             Case{"category: hit\nlayers:\n  - {wave: pulse}\n", "sounds/x.yaml:3:12: unknown Wave 'pulse'"},
             Case{"category: hit\nlayers:\n  - {repeat: 2.5}\n",
                  "sounds/x.yaml:3:14: expected a whole number from 1 to 64, got '2.5'"},
             Case{"layers:\n  - {wave: sine}\n", "sounds/x.yaml:1:1: give the sound a category"},
             Case{"category: hit\nlayers: []\n", "sounds/x.yaml:2:9: a sound needs at least one layer"},
             Case{"category: hit\nrate: 22050\nlayers: [{}]\n", "sounds/x.yaml:2:7: expected 44100 or 48000"},
             Case{"category: hit\nlayers: [{repeat: 64, every: 30}]\n",
                  "sounds/x.yaml:1:1: the sound would last 1890 s; a clip may last 120 s at most"},
         }) {
        const Built built = BuildTable("sounds/x.yaml", yaml);
        EXPECT_TRUE(built.outputs.empty());
        EXPECT_NE(built.Messages().find(expected), std::string::npos) << built.Messages();
    }
}

// The gain shifts peak and loudness by the same number of decibels. At 12 the peak would reach
// +1.5 dBFS and clip; at 4 it stays at -6.5, but the loudness rises to -10, too much for a shot;
// at -10 the loudness falls to -24, too little. At 0 the table passes, so each refusal is down to
// the gain.
TEST(SoundKind, LevelsOutsideTheBandsAreRefused) {
    struct Case {
        const char* gain;
        const char* expected;
    };
    // The table measures -14 dBFS of loudness with a peak near -10.5 dBFS.
    for (auto [gain, expected] :
         {Case{"12", "the sound clips: its peak is"}, Case{"-60", "the sound is silent"},
          Case{"-10", "too soft for its category, shot"}, Case{"4", "too loud for its category, shot"}}) {
        const Built built = BuildTable("sounds/x.yaml", std::string(kLaser) + "gain: " + gain + "\n");
        EXPECT_TRUE(built.outputs.empty()) << gain;
        EXPECT_NE(built.Messages().find(expected), std::string::npos) << gain << ": " << built.Messages();
        EXPECT_NE(built.Messages().find("sounds/x.yaml:4:7:"), std::string::npos) << "points at the gain";
    }
    EXPECT_EQ(BuildTable("sounds/x.yaml", std::string(kLaser) + "gain: 0\n").errors.size(), 0u);
}

TEST(Loudness, MeasuresPeakAndTheLoudestThreeHundredMilliseconds) {
    // A full-scale sine for 0.3 s after a second of quiet: peak 0 dB, loudness that of the sine (-3 dB).
    std::vector<float> s(44100, 0.001f);
    for (int i = 0; i < 13230; ++i) s.push_back(static_cast<float>(std::sin(i * 0.05)));
    const Content::Levels levels = Content::Measure(s, 44100);
    EXPECT_NEAR(levels.peakDb, 0, 0.01);
    EXPECT_NEAR(levels.loudnessDb, -3.01, 0.05);
    // A tenth of that length counts as padded with silence: 10 dB softer.
    s.resize(44100 + 1323);
    // Of the 13230 samples in the 0.3 s window 1323 now hold the sine, a tenth of the energy,
    // which takes -3 dB to -13 dB.
    EXPECT_NEAR(Content::Measure(s, 44100).loudnessDb, -13.0, 0.1);
    EXPECT_LT(Content::Measure(s, 44100).fullScaleRun, Content::kClippedRun)
        << "a sine touching full scale is no flat top";
    // A flattened top: the longest run at full scale, counted within one channel of an interleaved pair.
    const std::vector<float> pair = {0.2f, 1.0f, 0.3f, -1.0f, 1.0f, 1.0f, 0.1f, 0.5f, 1.0f, 0.5f};
    // As a pair, the second channel reads 1, -1, 1, 0.5, 0.5: a run of three in which the sign
    // does not matter. Read as one channel, the run is the -1, 1, 1 in the middle.
    EXPECT_EQ(Content::Measure(pair, 44100, 2).fullScaleRun, 3u);
    EXPECT_EQ(Content::Measure(pair, 44100, 1).fullScaleRun, 3u);
}

// At 120 bpm a beat is half a second. A token without a length lasts one beat, even after c5:1/2,
// while a letter without an octave keeps the last one, so e:2 is e5. That makes 1 + 1 + 1/2 + 1 +
// 2 = 5.5 beats, or 2.75 s, which is 121275 samples at 44100 Hz.
const char* const kTune = R"(category: music
gain: -12
tempo: 120
instruments:
  lead: [{wave: triangle, attack: 0.01, decay: 0.1, sustain: 0.7, release: 0.3}]
  kick: [{wave: sine, pitch: 150, pitchEnd: 40, decay: 0.2}]
tracks:
  - instrument: lead
    notes: ["a4 r c5:1/2 - e:2"]
  - instrument: kick
    notes: ["x"]
)";

TEST(TuneKind, NotesPlayAtTheirPitchAndTheLoopWrapsItsTail) {
    const Built built = BuildTable("music/t.yaml", kTune);
    ASSERT_TRUE(built.errors.empty()) << built.Messages();
    const auto s = built.Samples();
    // Five and a half beats at 120 bpm, exactly: the loop point is where the last note ends.
    EXPECT_EQ(s.size(), 121275u);
    // Each window lies inside one note: a4 is held from 0 to 0.5 s, c5 from 1 to 1.75 s and e5
    // from there to the end.
    EXPECT_NEAR(Crossings(s, 0.3, 0.45), 440, 15);   // a4 alone once the kick is gone
    EXPECT_NEAR(Crossings(s, 1.05, 1.45), 523, 15);  // c5, held for a beat by '-'
    EXPECT_NEAR(Crossings(s, 1.8, 2.45), 659, 15);   // e5
    // The last note's release runs past the end and wraps to the start, so the loop has no gap.
    double wrapped = 0;
    for (std::size_t i = 0; i < 2000; ++i) wrapped += std::abs(s[i]);
    EXPECT_GT(wrapped, 0.0);
}

TEST(TuneKind, NoteMistakesPointAtTheToken) {
    struct Case {
        std::string from, to, expected;
    };
    for (const auto& [from, to, expected] :
         {Case{"a4 r c5:1/2", "a4 r h5:1/2", "music/t.yaml:9:19: expected a note"},
          Case{"c5:1/2 - e:2", "c5:1/2 - e:0", "music/t.yaml:9:30: expected a length in beats"},
          Case{"a4 r c5:1/2 - e:2", "- a4", "music/t.yaml:9:14: '-' holds the note before it"},
          Case{"instrument: kick", "instrument: drum", "music/t.yaml:10:17: unknown instrument 'drum'"}}) {
        std::string yaml = kTune;
        // A piece that is not in kTune makes replace throw, so a case cannot pass on an unchanged
        // table.
        yaml.replace(yaml.find(from), from.size(), to);
        const Built built = BuildTable("music/t.yaml", yaml);
        EXPECT_TRUE(built.outputs.empty());
        EXPECT_NE(built.Messages().find(expected), std::string::npos) << built.Messages();
    }
}

// Each test gets its own folder, with content to read and out to write, deleted afterwards. Both
// stay in place between calls of Build within a test, so a later build meets the results of an
// earlier one.
class ReadyMade : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("sound-kinds-" + std::to_string(random()));
        fs::create_directories(root_ / "content/sounds");
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before Build looks for them. Binary mode keeps bytes that look like line breaks from
        // being translated.
        std::ofstream(root_ / "content" / path, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& path) {
        std::ifstream in(root_ / "out/files" / path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    Content::BuildReport Build() {
        return Content::BuildContent(Content::StandardKinds(),
                                     {.source = root_ / "content", .out = root_ / "out", .toolStamp = "t"});
    }
    fs::path root_;
};

TEST_F(ReadyMade, AWavBesideATableIsShippedInItsPlaceUntilItIsRemoved) {
    Write("sounds/hit.yaml", kLaser + std::string("gain: 0\n"));
    ASSERT_TRUE(Build().Ok());
    const std::string synthesised = Read("sounds/hit.wav");

    std::vector<float> tone;
    tone.reserve(22050);
    for (int i = 0; i < 22050; ++i) tone.push_back(0.3f * static_cast<float>(std::sin(i * 0.06)));
    const std::string artists = Content::EncodeWav(tone, 48000);
    Write("sounds/hit.wav", artists);
    Write("sounds/hit.yaml", "not: [a table");  // not read while the ready-made file is there
    Content::BuildReport report = Build();
    ASSERT_TRUE(report.Ok()) << report.errors.at(0).what();
    EXPECT_EQ(Read("sounds/hit.wav"), artists);

    Write("sounds/hit.yaml", kLaser + std::string("gain: 0\n"));
    fs::remove(root_ / "content/sounds/hit.wav");
    report = Build();
    ASSERT_TRUE(report.Ok());
    // Equal bytes can be asked for because the same table renders to the same bytes; they show
    // that nothing of the artists' file is left.
    EXPECT_EQ(Read("sounds/hit.wav"), synthesised);
}

// A 16-bit stereo file from its two channels.
std::string StereoWav(const std::vector<float>& left, const std::vector<float>& right) {
    auto u32 = [](std::string& out, uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    auto u16 = [](std::string& out, uint32_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    // A frame is two 16-bit samples, 4 bytes. The right channel is read by the left one's index,
    // so both need the same length.
    const auto bytes = static_cast<uint32_t>(left.size() * 4);
    std::string out = "RIFF";
    // The RIFF size counts what follows its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header, 36 in all, plus the samples.
    u32(out, 36 + bytes);
    out += "WAVEfmt ";
    u32(out, 16);
    u16(out, 1);
    u16(out, 2);
    u32(out, 44100);
    u32(out, 44100 * 4);
    u16(out, 4);
    u16(out, 16);
    out += "data";
    u32(out, bytes);
    // Samples alternate left and right. Values must lie within -1 to 1, as 32767 is the most a
    // 16-bit sample can hold and nothing clamps them.
    for (std::size_t i = 0; i < left.size(); ++i)
        for (float v : {left[i], right[i]})
            u16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
    return out;
}

TEST_F(ReadyMade, AClippingSilentOrUnreadableWavIsRefused) {
    std::vector<float> loud(4410, 1.0f);
    Write("sounds/loud.wav", Content::EncodeWav(loud, 44100));
    Write("sounds/broken.wav", "RIFF....WAVEfmt ");
    // One channel clipped flat, the other silent: their mean would peak at -6 dBFS and pass.
    std::vector<float> square, quiet(8820, 0.0f);
    // Blocks of 100 zeros and 100 ones alternate, which is where the message's 100 samples in a
    // row come from.
    for (int i = 0; i < 8820; ++i) square.push_back((i / 100) % 2 ? 1.0f : 0.0f);
    Write("sounds/lopsided.wav", StereoWav(square, quiet));
    // Channels in opposite phase are loud, though their mean is nothing.
    std::vector<float> tone, inverted;
    for (int i = 0; i < 8820; ++i) {
        tone.push_back(0.3f * static_cast<float>(std::sin(i * 0.06)));
        inverted.push_back(-tone.back());
    }
    Write("sounds/wide.wav", StereoWav(tone, inverted));
    // A level of 0.005 is 20 * log10(0.005), about -46 dBFS, the peak that the message quotes.
    Write("sounds/faint.wav", Content::EncodeWav(std::vector<float>(4410, 0.005f), 44100));
    const Content::BuildReport report = Build();
    std::string all;
    for (const auto& e : report.errors) all += std::string(e.what()) + "\n";
    // Four errors from five files: a bad file does not stop the build from checking the others.
    ASSERT_EQ(report.errors.size(), 4u) << all;
    EXPECT_NE(all.find("broken.wav: WAV file has no data chunk"), std::string::npos) << all;
    EXPECT_NE(all.find("faint.wav: the sound is silent (peak -46.0 dBFS)"), std::string::npos) << all;
    EXPECT_NE(all.find("lopsided.wav: the sound clips: its peak is -0.0 dBFS, it must stay below -1.0 dBFS, and 100 "
                       "samples in a row are held at full scale"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("loud.wav: the sound clips"), std::string::npos) << all;
    EXPECT_EQ(all.find("wide.wav"), std::string::npos) << all;
}

}  // namespace
