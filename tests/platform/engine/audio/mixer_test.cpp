/*
 * Plays generated tones through a mixer and judges it by the loudness of what it renders as well
 * as by the state of its voices. The fixture uses loopback, where rendering moves the sounds
 * forward, while Update takes the seconds that drive group blends. A silent mixer renders nothing,
 * and there Update alone brings sounds to their end. The WAV tests build their files in memory, so
 * each header field can be set, including to unsupported values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/engine/audio/mixer.h"
#include "platform/engine/audio/sound_data.h"

namespace Engine {
namespace {

constexpr int kRate = 48000;

// Makes a mono tone whose peak is amplitude times 32767, so amplitude must stay within 1 to fit 16
// bits. The tones used here hold a whole number of cycles, for example 44 for 440 Hz over 0.1 s,
// so they loop without a click.
SoundData Sine(float hertz, float seconds, float amplitude = 0.5f) {
    SoundData sound{.sampleRate = kRate, .channels = 1};
    auto count = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < count; ++i)
        sound.samples.push_back(static_cast<std::int16_t>(
            amplitude * 32767 * std::sin(6.2831853 * hertz * static_cast<double>(i) / kRate)));
    return sound;
}

// Root mean square level of each channel. Both is the sum of the two, not their average.
struct Loudness {
    double left = 0, right = 0;
    double Both() const { return left + right; }
};

// Rendering consumes the audio, so consecutive calls hear consecutive stretches, and a call can
// also serve just to let time pass. The length must come to at least one frame, because the sums
// are divided by the frame count.
Loudness Listen(Mixer& mixer, float seconds) {
    std::vector<float> mix = mixer.Render(static_cast<int>(seconds * kRate));
    Loudness l;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) l.left += mix[i] * mix[i], l.right += mix[i + 1] * mix[i + 1];
    const double frames = static_cast<double>(mix.size()) / 2;  // stereo: two samples a frame
    return {std::sqrt(l.left / frames), std::sqrt(l.right / frames)};
}

class MixerTest : public ::testing::Test {
protected:
    // BusyVoicesGoToTheHigherPriority relies on there being exactly four voices.
    Mixer mixer{{.loopback = true, .sampleRate = kRate, .voices = 4}};
    // Declared after mixer because its initializer uses it, and members are initialized in order
    // of declaration.
    std::shared_ptr<Sound> tone = mixer.CreateSound(Sine(440, 1.0f));
};

TEST_F(MixerTest, VolumeZeroIsSilentWhereverItIsSet) {
    Voice voice = mixer.Play(tone, {.loop = true});
    // Proves that the tone is audible first, so that the silence measured below means something.
    EXPECT_GT(Listen(mixer, 0.1f).Both(), 0.1);
    struct Case {
        const char* where;
        float voiceGain, groupGain, masterGain;
    };
    // Each row mutes one stage and sets the other two back to 1, so every stage is tested alone.
    // The voice names no group, yet muting "sfx" silences it, so that is where it plays by
    // default.
    for (auto [where, voiceGain, groupGain, masterGain] :
         {Case{"voice", 0, 1, 1}, Case{"group", 1, 0, 1}, Case{"master", 1, 1, 0}}) {
        mixer.SetGain(voice, voiceGain);
        mixer.SetGroup("sfx", {.gain = groupGain});
        mixer.SetGroup("master", {.gain = masterGain});
        Listen(mixer, 0.05f);  // let the mixer's gain ramp settle
        EXPECT_LT(Listen(mixer, 0.1f).Both(), 1e-4) << where;
    }
}

TEST_F(MixerTest, PannedAndPositionedSoundsAreLouderOnTheirSide) {
    for (float pan : {-1.0f, 1.0f}) {
        Voice voice = mixer.Play(tone, {.pan = pan});
        Loudness l = Listen(mixer, 0.1f);
        if (pan < 0)
            EXPECT_GT(l.left, 4 * l.right);
        else
            EXPECT_GT(l.right, 4 * l.left);
        // The tone lasts a second and only a tenth has been heard, so without this it would leak
        // into the next measurement.
        mixer.Stop(voice);
    }
    // In the world: west of the listener is on the left, and nearer is louder.
    mixer.SetListener({10, 0, 10});
    Voice west = mixer.Play(tone, {.position = glm::vec3(4, 0, 10), .loop = true});
    Loudness nearL = Listen(mixer, 0.1f);
    EXPECT_GT(nearL.left, 2 * nearL.right);
    // The distance to the listener grows from 6 to 30 along x, which must at least halve the
    // loudness.
    mixer.SetPosition(west, {-20, 0, 10});
    Listen(mixer, 0.05f);
    EXPECT_LT(Listen(mixer, 0.1f).Both(), nearL.Both() * 0.5);
}

TEST_F(MixerTest, LowPassMufflesHighNotesMoreThanLowOnes) {
    auto high = mixer.CreateSound(Sine(9000, 1.0f));
    auto low = mixer.CreateSound(Sine(150, 1.0f));
    // The numbers are the share of loudness kept under the filter: at most 35 % for 9000 Hz and at
    // least 80 % for 150 Hz. The 1.01 leaves room for small measuring differences.
    for (auto [sound, keepsAtLeast, keepsAtMost] : {std::tuple{high, 0.0, 0.35}, {low, 0.8, 1.01}}) {
        // Back to the defaults, or the filter set in the previous pass would already dull the open
        // measurement.
        mixer.SetGroup("music", {});
        Voice voice = mixer.Play(sound, {.group = "music", .loop = true});
        double open = Listen(mixer, 0.1f).Both();
        mixer.SetGroup("music", {.lowpass = 0.05f});
        Listen(mixer, 0.05f);
        double muffled = Listen(mixer, 0.1f).Both();
        EXPECT_GE(muffled, open * keepsAtLeast);
        EXPECT_LE(muffled, open * keepsAtMost);
        mixer.Stop(voice);
    }
}

TEST_F(MixerTest, SnapshotsBlendGroupsOverTime) {
    mixer.SetGroup("music", {.gain = 1.0f});
    mixer.SetGroup("sfx", {.gain = 0.8f});
    // Half way through the second, gain has gone from 1 to 0.5, and lowpass from its default of 1
    // to 0.6 on its way to 0.2.
    mixer.BlendTo({{"music", {.gain = 0.0f, .lowpass = 0.2f}}}, 1.0f);
    mixer.Update(0.5f);
    EXPECT_NEAR(mixer.Group("music").gain, 0.5f, 1e-5);
    EXPECT_NEAR(mixer.Group("music").lowpass, 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(mixer.Group("sfx").gain, 0.8f);  // not in the snapshot
    // The total of 1.2 s overshoots the blend, which must stop at its target and not go below
    // zero.
    mixer.Update(0.7f);
    EXPECT_FLOAT_EQ(mixer.Group("music").gain, 0.0f);
    // Setting a group outright cancels its blend.
    mixer.BlendTo({{"music", {.gain = 1.0f}}}, 1.0f);
    mixer.SetGroup("music", {.gain = 0.3f});
    // A blend still running would have pulled the gain away from 0.3 by now.
    mixer.Update(0.5f);
    EXPECT_FLOAT_EQ(mixer.Group("music").gain, 0.3f);
}

TEST_F(MixerTest, OneShotsEndPausesHoldAndLoopsGoOn) {
    auto blip = mixer.CreateSound(Sine(440, 0.1f));
    Voice once = mixer.Play(blip);
    Voice fast = mixer.Play(blip, {.pitch = 2.0f});
    Voice looped = mixer.Play(blip, {.loop = true});
    Voice held = mixer.Play(blip);
    mixer.Pause(held);
    // After 0.07 s the normal blip has 0.03 s left, while the one at double pitch ended at 0.05 s.
    Listen(mixer, 0.07f);
    // Zero seconds, because Listen has already moved the sounds along.
    mixer.Update(0);
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_FALSE(mixer.IsPlaying(fast));  // twice the pitch, half the length
    Listen(mixer, 0.2f);
    mixer.Update(0);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    // A paused voice still counts as playing and keeps its place, which is why Resume works below.
    EXPECT_TRUE(mixer.IsPlaying(held));
    mixer.Stop(looped);
    EXPECT_LT(Listen(mixer, 0.1f).Both(), 1e-4);  // the paused one makes no sound
    mixer.Resume(held);
    EXPECT_GT(Listen(mixer, 0.05f).Both(), 0.05);
    mixer.Stop(held);
    mixer.Stop(held);  // a stale handle is harmless
}

TEST_F(MixerTest, BusyVoicesGoToTheHigherPriority) {
    Voice a = mixer.Play(tone, {.loop = true, .priority = 5});
    Voice b = mixer.Play(tone, {.loop = true, .priority = 1});
    Voice c = mixer.Play(tone, {.loop = true, .priority = 5});
    Voice d = mixer.Play(tone, {.loop = true, .priority = 5});
    // Having no voice to give is an ordinary outcome, so Play returns an empty handle and does not
    // throw.
    EXPECT_FALSE(mixer.Play(tone, {.priority = 0}));  // all four are worth more
    // Bad arguments must be refused before a voice is taken. Had one of these calls replaced b at
    // priority 9, the priority-3 sound below would find nothing lower to replace and would get no
    // voice.
    EXPECT_THROW(mixer.Play(tone, {.pitch = 0, .priority = 9}), AudioError);
    EXPECT_THROW(mixer.Play(tone, {.gain = -1, .priority = 9}), AudioError);
    EXPECT_THROW(mixer.Play(nullptr), AudioError);
    Voice e = mixer.Play(tone, {.priority = 3});  // takes the priority-1 voice
    ASSERT_TRUE(e);
    EXPECT_FALSE(mixer.IsPlaying(b));
    Voice f = mixer.Play(tone, {.priority = 5});  // the lowest goes first, however new
    ASSERT_TRUE(f);
    EXPECT_FALSE(mixer.IsPlaying(e));
    // All four voices now have priority 5, so an equal priority is enough to take one over, and a
    // has been playing longest.
    Voice g = mixer.Play(tone, {.priority = 5});  // among equals, the oldest
    ASSERT_TRUE(g);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(c) && mixer.IsPlaying(d) && mixer.IsPlaying(f) && mixer.IsPlaying(g));
}

TEST(Mixer, ASilentMixerUsesNoDeviceAndItsSoundsStillEnd) {
    Mixer mixer({.silent = true});
    EXPECT_TRUE(mixer.Silent());
    Voice voice = mixer.Play(mixer.CreateSound(Sine(440, 0.1f)));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Nothing is rendered here, so the 0.2 s passed in are what carries the sound past its 0.1 s.
    mixer.Update(0.2f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

// The sound library reads its drivers once a process, so the missing device is set up in a fresh one: the
// test binary started again for this test alone, whatever ran before it here.
TEST(Mixer, WithoutASoundDeviceItRunsSilentlyAndSoundsStillEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process that reports back only through its exit code, so all
    // the conditions are folded into 0 or 1.
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
            Mixer mixer;
            Voice voice = mixer.Play(mixer.CreateSound(Sine(440, 0.1f)));
            const bool playing = mixer.IsPlaying(voice);
            mixer.Update(0.2f);
            bool renderRefused = false;
            try {
                mixer.Render(10);
            } catch (const AudioError&) {
                renderRefused = true;
            }
            std::exit(mixer.Silent() && playing && !mixer.IsPlaying(voice) && renderRefused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Builds a minimal WAV file: a 44-byte header followed by data. The sample rate is fixed at 22050,
// while format, channels and bits are written as given, even when they make no sense together.
// Numbers are stored with the lowest byte first.
std::vector<std::uint8_t> Wav(int format, int channels, int bits, std::vector<std::uint8_t> data) {
    auto put32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    };
    auto put16 = [](std::vector<std::uint8_t>& v, std::uint16_t x) {
        v.push_back(static_cast<std::uint8_t>(x)), v.push_back(static_cast<std::uint8_t>(x >> 8));
    };
    std::vector<std::uint8_t> w = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36.
    put32(w, static_cast<std::uint32_t>(36 + data.size()));
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(w, 16);
    put16(w, static_cast<std::uint16_t>(format));
    put16(w, static_cast<std::uint16_t>(channels));
    put32(w, 22050);
    put32(w, static_cast<std::uint32_t>(22050 * channels * bits / 8));
    put16(w, static_cast<std::uint16_t>(channels * bits / 8));
    put16(w, static_cast<std::uint16_t>(bits));
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    put32(w, static_cast<std::uint32_t>(data.size()));
    w.insert(w.end(), data.begin(), data.end());
    return w;
}

TEST(SoundData, DecodesPcmWavesAndNamesWhatIsWrong) {
    // Read as little-endian pairs, 00 80 is -32768, FF 7F is 32767, 01 00 is 1 and FF FF is -1.
    SoundData stereo = DecodeWav(Wav(1, 2, 16, {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00, 0xFF, 0xFF}), "a.wav");
    EXPECT_EQ(stereo.sampleRate, 22050);
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{-32768, 32767, 1, -1}));
    // 8-bit samples are unsigned with silence at 128, so 255 becomes (255 - 128) * 256 = 32512.
    EXPECT_EQ(DecodeWav(Wav(1, 1, 8, {0, 128, 255}), "b.wav").samples, (std::vector<std::int16_t>{-32768, 0, 32512}));

    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    for (const auto& [bytes, says] :
         {Case{{'n', 'o', 'p', 'e'}, "not a RIFF WAVE"}, Case{Wav(2, 1, 4, {1, 2}), "not supported"},
          Case{Wav(1, 6, 16, {1, 2}), "6 channels"}}) {
        try {
            DecodeWav(bytes, "bad.wav");
            // Reached only if DecodeWav did not throw.
            ADD_FAILURE() << "accepted a file that should say " << says;
        } catch (const AudioError& e) {
            // The message has to name both the problem and the file, so that a bad asset can be
            // found from the error alone.
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.wav"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LoadWav("/no/such/sound.wav"), AudioError);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Calls on the two mixers alternate, so a sound or gain that went to whichever mixer was used last
// would make quiet audible or loud silent.
TEST(Mixer, TwoMixersKeepTheirSoundsApart) {
    Mixer quiet({.loopback = true, .sampleRate = kRate, .voices = 2});
    Mixer loud({.loopback = true, .sampleRate = kRate, .voices = 2});
    auto tone = loud.CreateSound(Sine(440, 1.0f));
    loud.Play(tone, {.loop = true});
    auto other = quiet.CreateSound(Sine(440, 1.0f));
    quiet.Play(other, {.gain = 0.0f, .loop = true});
    EXPECT_LT(Listen(quiet, 0.1f).Both(), 1e-4);
    EXPECT_GT(Listen(loud, 0.1f).Both(), 0.1);
}

}  // namespace
}  // namespace Engine
