// The announcer holds one line at a time and drops what comes while it is busy; the local hero's voice
// lines wait for no line, and a line still cuts in on a voice.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "client/match/audio/announcer_controller.h"
#include "tests/client/match/audio/audio_rig.h"

namespace Game {
namespace {

constexpr int kRate = 48000;

std::optional<Engine::SoundData> Clips(const std::string& name) {
    if (name != "GET_READY" && name != "HURRYUP" && name != "COUNTDOWN" && name != "START_VOICE") return std::nullopt;
    Engine::SoundData data{.sampleRate = kRate, .channels = 1};
    data.samples.assign(kRate, 0);  // one second
    for (std::size_t i = 0; i < data.samples.size(); ++i)
        data.samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)));
    return data;
}

class AnnouncerTest : public ::testing::Test {
protected:
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) announcer.Update(0.1f);
    }
    GameTest::AudioRig rig;
    InGameAudioController audio{rig.manager, Clips};
    AnnouncerController announcer{audio};
};

TEST_F(AnnouncerTest, OneLineAtATimeAndWhatComesMeanwhileIsDropped) {
    EXPECT_TRUE(announcer.PlayAudioByType(AnnouncerType::GET_READY, 0.5f));
    // Same frame, then while it waits, then while it plays: dropped, not queued behind it.
    EXPECT_FALSE(announcer.PlayAudioByType(AnnouncerType::COUNTDOWN, 0.0f));
    Step(0.3f);
    EXPECT_FALSE(announcer.PlayAudioByType(AnnouncerType::HURRYUP, 0.0f));
    Step(0.5f);
    EXPECT_TRUE(announcer.IsBusy());
    EXPECT_FALSE(announcer.PlayAudioByType(AnnouncerType::HURRYUP, 0.0f));
    // Its second of clip over, the next request is taken.
    Step(1.0f);
    EXPECT_FALSE(announcer.IsBusy());
    EXPECT_TRUE(announcer.PlayAudioByType(AnnouncerType::HURRYUP, 0.0f));
    // A line nobody recorded is as good as dropped and leaves the announcer free.
    announcer.TurnOffSound();
    announcer.TurnOnSound();
    EXPECT_FALSE(announcer.PlayAudioByType(AnnouncerType::RAMPAGE, 0.0f));
    EXPECT_FALSE(announcer.IsBusy());
}

TEST_F(AnnouncerTest, AVoiceWaitsForNoLineButALineCutsInOnAVoice) {
    ASSERT_TRUE(announcer.PlayAudioByType(AnnouncerType::GET_READY, 0.0f));
    EXPECT_FALSE(announcer.PlayVoiceForMainHero(HeroVoiceType::START_VOICE, 0.0f));
    Step(1.2f);
    EXPECT_TRUE(announcer.PlayVoiceForMainHero(HeroVoiceType::START_VOICE, 0.0f));
    EXPECT_FALSE(announcer.PlayVoiceForMainHero(HeroVoiceType::START_VOICE, 0.0f)) << "one voice line at a time";
    EXPECT_TRUE(announcer.PlayAudioByType(AnnouncerType::HURRYUP, 0.0f));
}

TEST(Announcer, StaysOffForAMatchThatStartedWithTheSoundOff) {
    GameTest::AudioRig rig(0, 1, 2);
    InGameAudioController audio{rig.manager, Clips};
    AnnouncerController announcer{audio};
    EXPECT_FALSE(announcer.IsOn());
    EXPECT_FALSE(announcer.PlayAudioByType(AnnouncerType::GET_READY, 0.0f));
    EXPECT_FALSE(announcer.PlayVoiceForMainHero(HeroVoiceType::START_VOICE, 0.0f));
    // The idle warning closing gives back only what was on.
    announcer.TurnOffSound();
    announcer.TurnOnSound();
    EXPECT_FALSE(announcer.PlayAudioByType(AnnouncerType::GET_READY, 0.0f));
}

}  // namespace
}  // namespace Game
