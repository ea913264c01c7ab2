// The game's built sounds, heard through the engine's own mixer: what the content build writes is what
// the engine can read, and a few of them played together are heard without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/audio/mixer.h"
#include "platform/engine/audio/sound_data.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
const fs::path kFiles = FRACAS_CONTENT_FILES;

struct Heard {
    double rms = 0, peak = 0;
};

Heard Listen(Mixer& mixer, float seconds) {
    const std::vector<float> mix = mixer.Render(static_cast<int>(seconds * kRate));
    Heard heard;
    for (float s : mix) heard.rms += static_cast<double>(s) * s, heard.peak = std::max(heard.peak, std::abs(double(s)));
    heard.rms = std::sqrt(heard.rms / static_cast<double>(mix.size()));
    return heard;
}

TEST(BuiltSounds, EveryClipIsOneTheEngineReads) {
    int clips = 0;
    for (const char* folder : {"sounds", "music"}) {
        ASSERT_TRUE(fs::is_directory(kFiles / folder)) << kFiles / folder;
        for (const auto& entry : fs::recursive_directory_iterator(kFiles / folder)) {
            if (entry.path().extension() != ".wav") continue;
            const SoundData data = LoadWav(entry.path().string());
            EXPECT_EQ(data.channels, 1) << entry.path();
            EXPECT_TRUE(data.sampleRate == 44100 || data.sampleRate == 48000) << entry.path();
            EXPECT_GT(data.Seconds(), 0.02) << entry.path();
            ++clips;
        }
    }
    EXPECT_GT(clips, 200);
}

TEST(BuiltSounds, AreHeardThroughTheMixerWithoutClippingAndNotAtVolumeZero) {
    Mixer mixer({.loopback = true, .sampleRate = kRate, .voices = 12});
    std::vector<std::shared_ptr<Sound>> sounds;
    for (const char* name : {"sounds/weapon/fire_shotgun.wav", "sounds/general/COLLECT_NOMARD_STAR.wav",
                             "sounds/menu/snd_gui_touch_normal.wav", "sounds/announcer/BATTLE_BEGIN.wav"})
        sounds.push_back(mixer.CreateSound(LoadWav((kFiles / name).string())));
    const auto music = mixer.CreateSound(LoadWav((kFiles / "music/team_star.wav").string()));

    // One at a time: each is heard.
    for (const auto& sound : sounds) {
        Voice voice = mixer.Play(sound);
        const Heard heard = Listen(mixer, 0.3f);
        EXPECT_GT(heard.rms, 0.01);
        EXPECT_LT(heard.peak, 1.0);
        mixer.Stop(voice);
        Listen(mixer, 0.05f);
    }
    // All at once over the music, as in a busy moment of a match: still no clipping.
    Voice tune = mixer.Play(music, {.group = "music", .loop = true, .priority = 1});
    for (const auto& sound : sounds) mixer.Play(sound);
    Heard busy = Listen(mixer, 0.3f);
    EXPECT_GT(busy.rms, 0.02);
    EXPECT_LT(busy.peak, 1.0);

    // The settings' volume 0 (effects and music groups) silences everything.
    mixer.SetGroup("sfx", {.gain = 0});
    mixer.SetGroup("music", {.gain = 0});
    for (const auto& sound : sounds) mixer.Play(sound);
    Listen(mixer, 0.05f);  // let the mixer's gain ramp settle
    EXPECT_LT(Listen(mixer, 0.3f).rms, 1e-5);
    EXPECT_TRUE(mixer.IsPlaying(tune));
}

}  // namespace
}  // namespace Engine
