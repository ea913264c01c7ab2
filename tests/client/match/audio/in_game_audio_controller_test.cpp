// The match's sound as heard through a loopback mixer: shots come from their side, the local hero's death
// muffles the mix, the sound setting off silences the whole match, and positioned sounds give their voice
// back when their clip is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/match/audio/in_game_audio_controller.h"
#include "tests/client/match/audio/audio_rig.h"

namespace Game {
namespace {

constexpr int kRate = 48000;

// A bright one-second clip, so that a low-pass is plainly heard; the star pick-up's variants are
// told apart by pitch.
Engine::SoundData Tone(float hz, float seconds) {
    Engine::SoundData data{.sampleRate = kRate, .channels = 1};
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        data.samples.push_back(static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * hz * i / kRate)));
    }
    return data;
}

std::vector<std::string> loaded;

std::optional<Engine::SoundData> Clips(const std::string& name) {
    loaded.push_back(name);
    if (name == "fire_rifle" || name == "HIT_TARGET") return Tone(6000, 1.0f);
    if (name == "COLLECT_HP") return Tone(3000, 1.2f);
    if (name.starts_with("COLLECT_NOMARD_STAR")) return Tone(2000, 0.2f);
    if (name == "team_star") return Tone(5000, 2.0f);
    return std::nullopt;
}

SkillSoundClip SkillClip(const std::string& name, float hz, float seconds) {
    return {name, std::make_shared<const Engine::SoundData>(Tone(hz, seconds))};
}

struct Loudness {
    double left = 0, right = 0;
    double Both() const { return left + right; }
};

Loudness Listen(Engine::Mixer& mixer, float seconds) {
    std::vector<float> mix = mixer.Render(static_cast<int>(seconds * kRate));
    Loudness l;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) l.left += mix[i] * mix[i], l.right += mix[i + 1] * mix[i + 1];
    const double frames = static_cast<double>(mix.size()) / 2;  // stereo: two samples a frame
    return {std::sqrt(l.left / frames), std::sqrt(l.right / frames)};
}

class InGameAudioTest : public ::testing::Test {
protected:
    // The match's sound at the audio manager's volumes.
    const AudioManager& Volumes(float fx, float music) {
        rig.manager.SetCurrentVolumeFx(fx);
        rig.manager.SetCurrentVolumeMusic(music);
        return rig.manager;
    }
    // As the skill sound loader fills them: a skill with one sound, and one with a start, a loop and an end.
    InGameAudioController& WithSkills(InGameAudioController& audio) {
        audio.UseSkillSounds(singles, multis);
        return audio;
    }
    GameTest::AudioRig rig{1, 1, 8, kRate};
    Engine::Mixer& mixer = rig.mixer;
    SkillSoundSingles singles{{Lockstep::SkillType::SHIELD, SkillClip("SHIELD", 800, 0.5f)}};
    SkillSoundMultis multis{
        {Lockstep::SkillType::LASER,
         {SkillClip("LASER_1", 1000, 0.2f), SkillClip("LASER_2", 1200, 0.5f), SkillClip("LASER_3", 1400, 0.3f)}}};
};

TEST_F(InGameAudioTest, ShotsAreHeardFromTheirSideOnTheirOwnersGroup) {
    InGameAudioController audio(Volumes(1, 1), Clips);
    audio.SetListener({0, 0, 0});
    struct Case {
        BellongTo owner;
        float x;
        const char* group;
    };
    for (auto [owner, x, group] : {Case{BellongTo::ENEMY, -4, "ENEMYSOFTFX"}, Case{BellongTo::ALLY, 4, "ALLYSOFTFX"},
                                   Case{BellongTo::PLAYER, 3, "PLAYERSOFTFX"}}) {
        Engine::Voice shot = audio.PlayWeaponAtPoint("fire_rifle", {x, 0, 0}, owner);
        ASSERT_TRUE(shot) << group;
        Loudness heard = Listen(mixer, 0.1f);
        if (x < 0)
            EXPECT_GT(heard.left, 2 * heard.right) << group;
        else
            EXPECT_GT(heard.right, 2 * heard.left) << group;
        // Silencing the owner's group silences the shot: it plays on that group and no other.
        mixer.SetGroup(group, {.gain = 0});
        Listen(mixer, 0.05f);
        EXPECT_LT(Listen(mixer, 0.1f).Both(), 1e-4) << group;
        mixer.SetGroup(group, {});
        mixer.Stop(shot);
        audio.Update(0.0f);  // the next frame
    }
    // A clip nobody made plays nothing and takes no voice.
    EXPECT_FALSE(audio.PlayWeaponAtPoint("fire_nothing", {1, 0, 0}, BellongTo::ENEMY));
    EXPECT_FALSE(audio.PlayWeaponAtPoint("fire_rifle", {1, 0, 0}, static_cast<BellongTo>(9)));
}

TEST_F(InGameAudioTest, DeathMufflesTheMixAndRespawnOpensIt) {
    InGameAudioController audio(Volumes(1, 1), Clips);
    audio.PlayAudioAtPoint("fire_rifle", {0, 0, -2}, MixedGroup::ENEMYSTRONGFX);
    const double open = Listen(mixer, 0.1f).Both();
    ASSERT_GT(open, 0.05);
    audio.ChangeToDeadMixer();
    mixer.Update(0.25f);
    const double halfway = Listen(mixer, 0.05f).Both();
    mixer.Update(0.3f);
    Listen(mixer, 0.05f);
    const double dead = Listen(mixer, 0.1f).Both();
    EXPECT_LT(dead, open * 0.5) << "a 6 kHz shot must be muffled while the hero is dead";
    EXPECT_GT(dead, 0.0) << "muffled, not cut";
    EXPECT_LT(halfway, open);
    EXPECT_GT(halfway, dead);
    EXPECT_LT(mixer.Group("ENEMYSTRONGFX").lowpass, 0.5f);
    EXPECT_EQ(mixer.Group("ANNOUCER").lowpass, 1.0f);

    audio.ChangeToNormalMixer();
    mixer.Update(0.6f);
    Listen(mixer, 0.05f);
    EXPECT_NEAR(Listen(mixer, 0.1f).Both(), open, open * 0.1);
}

TEST_F(InGameAudioTest, SoundSettingOffSilencesTheWholeMatch) {
    InGameAudioController audio(Volumes(0, 1), Clips);
    EXPECT_FALSE(audio.IsOn());
    EXPECT_FALSE(audio.PlayWeaponAtPoint("fire_rifle", {1, 0, 0}, BellongTo::ENEMY));
    EXPECT_FALSE(audio.PlayGeneralSound(GeneralSoundType::HIT_TARGET));
    EXPECT_FALSE(audio.PlayAudioAtPointBySoundType(GeneralSoundType::COLLECT_HP, {0, 0, 0}));
    // The idle warning closing does not switch on a match that started silent.
    audio.TurnOffSound();
    audio.TurnOnSound();
    EXPECT_FALSE(audio.IsOn());
    EXPECT_FALSE(audio.PlayGeneralSound(GeneralSoundType::HIT_TARGET));
    // The music has its own setting.
    EXPECT_TRUE(audio.PlayMusic("team_star"));
    Listen(mixer, 0.02f);
    EXPECT_GT(Listen(mixer, 0.1f).Both(), 0.05);
    audio.StopMusic();
    Listen(mixer, 0.02f);
    EXPECT_LT(Listen(mixer, 0.1f).Both(), 1e-4);

    InGameAudioController noMusic(Volumes(1, 0), Clips);
    EXPECT_FALSE(noMusic.PlayMusic("team_star"));
    EXPECT_LT(Listen(mixer, 0.1f).Both(), 1e-4);
}

TEST_F(InGameAudioTest, IdleWarningSilencesAndGivesTheSoundBack) {
    InGameAudioController audio(Volumes(1, 1), Clips);
    Engine::Voice hp = audio.PlayAudioAtPointBySoundType(GeneralSoundType::COLLECT_HP, {0, 0, 0});
    ASSERT_TRUE(hp);
    audio.TurnOffSound();
    EXPECT_FALSE(mixer.IsPlaying(hp));
    EXPECT_EQ(audio.PlayingAtPoint(), 0u);
    EXPECT_FALSE(audio.PlayGeneralSound(GeneralSoundType::HIT_TARGET));
    audio.TurnOnSound();
    EXPECT_TRUE(audio.PlayGeneralSound(GeneralSoundType::HIT_TARGET));
}

TEST_F(InGameAudioTest, APositionedSoundGivesItsVoiceBackWhenItsClipIsOver) {
    InGameAudioController audio(Volumes(1, 1), Clips);
    Engine::Voice hp = audio.PlayAudioAtPointBySoundType(GeneralSoundType::COLLECT_HP, {0, 0, 0});  // 1.2 s
    ASSERT_TRUE(hp);
    for (int i = 0; i < 11; ++i) audio.Update(0.1f);
    EXPECT_EQ(audio.PlayingAtPoint(), 1u);
    audio.Update(0.1f);
    EXPECT_EQ(audio.PlayingAtPoint(), 0u);
}

TEST_F(InGameAudioTest, StarPickUpVariesAndClipsAreLoadedOnce) {
    loaded.clear();
    InGameAudioController audio(Volumes(1, 1), Clips);
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(audio.PlayAudioAtPointBySoundType(GeneralSoundType::COLLECT_NOMARD_STAR, {0, 0, 0}));
        audio.Update(1.0f);
    }
    std::set<std::string> names(loaded.begin(), loaded.end());
    EXPECT_EQ(names, (std::set<std::string>{"COLLECT_NOMARD_STAR", "COLLECT_NOMARD_STAR_2", "COLLECT_NOMARD_STAR_3"}));
    EXPECT_EQ(loaded.size(), names.size());
    EXPECT_EQ(ClipName(GeneralSoundType::NONE), "");
    EXPECT_FALSE(audio.PlayGeneralSound(GeneralSoundType::NONE));
}

// A skill's sounds come from the loader's tables, kept rather than copied: one clip, or numbered clips played
// in turn, the middle one held while the skill lasts. No skill clip is read through the clip loader.
TEST_F(InGameAudioTest, SkillSoundsComeFromTheirMapsAndASequenceHoldsItsLoopWhileTheSkillLasts) {
    loaded.clear();
    InGameAudioController audio(Volumes(1, 1), Clips);
    EXPECT_FALSE(audio.PlaySkillSound(
        Lockstep::SkillType::SHIELD, [] { return glm::vec3(0.0f); }, BellongTo::ENEMY, 2.0f))
        << "without the tables no skill is heard";
    WithSkills(audio);
    ASSERT_NE(audio.GetSkillSingleAudioClip(Lockstep::SkillType::SHIELD), nullptr);
    EXPECT_EQ(audio.GetSkillSingleAudioClip(Lockstep::SkillType::SHIELD)->name, "SHIELD");
    EXPECT_EQ(audio.GetSkillMultiAudioClip(Lockstep::SkillType::SHIELD), nullptr);
    ASSERT_NE(audio.GetSkillMultiAudioClip(Lockstep::SkillType::LASER), nullptr);
    EXPECT_EQ(audio.GetSkillMultiAudioClip(Lockstep::SkillType::LASER)->size(), 3u);
    EXPECT_FALSE(audio.PlaySkillSound(
        Lockstep::SkillType::INVISIBLE, [] { return glm::vec3(0.0f); }, BellongTo::ENEMY, 2.0f))
        << "a skill without sounds plays none";
    singles[Lockstep::SkillType::INVISIBLE] = SkillClip("INVISIBLE", 900, 0.2f);
    EXPECT_NE(audio.GetSkillSingleAudioClip(Lockstep::SkillType::INVISIBLE), nullptr)
        << "a skill taken after the match began is found in the same table";
    singles[Lockstep::SkillType::GHOST_FADE] = {"GHOST_FADE", nullptr};
    EXPECT_FALSE(audio.PlaySkillSound(
        Lockstep::SkillType::GHOST_FADE, [] { return glm::vec3(0.0f); }, BellongTo::ENEMY, 2.0f))
        << "a clip the bundle lacked plays nothing";

    ASSERT_TRUE(audio.PlaySkillSound(
        Lockstep::SkillType::SHIELD, [] { return glm::vec3(0.0f); }, BellongTo::ENEMY, 2.0f));
    EXPECT_EQ(audio.SkillSoundsInTurn(), 0u) << "one clip is just played";
    for (int i = 0; i < 10; ++i) audio.Update(0.1f), Listen(mixer, 0.1f);

    // The laser lasts 2 s: 0.2 s of start, then the loop until 0.3 s before the end, then the end.
    ASSERT_TRUE(audio.PlaySkillSound(
        Lockstep::SkillType::LASER, [] { return glm::vec3(0.0f); }, BellongTo::ENEMY, 2.0f));
    std::vector<double> heard;
    for (int i = 0; i < 25; ++i) {
        heard.push_back(Listen(mixer, 0.1f).Both());
        audio.Update(0.1f);
        if (i == 18) {
            EXPECT_EQ(audio.SkillSoundsInTurn(), 1u) << "still going at 1.9 s";
        }
    }
    EXPECT_EQ(audio.SkillSoundsInTurn(), 0u);
    for (int i : {4, 8, 12, 16}) EXPECT_GT(heard[static_cast<size_t>(i)], 0.01) << "the loop holds at " << i;
    EXPECT_LT(heard.back(), 1e-4) << "and it stops with the end";
    EXPECT_TRUE(loaded.empty()) << "no skill clip is read mid-fight";
}

// A beam cut short (its caster died, its skill ended early) stops its loop with it and plays no end; one
// whose view never came keeps to its time.
TEST_F(InGameAudioTest, ASkillSequenceEndsWithItsSkillInUse) {
    InGameAudioController audio(Volumes(1, 1), Clips);
    WithSkills(audio);
    bool inUse = false;
    ASSERT_TRUE(audio.PlaySkillSound(
        Lockstep::SkillType::LASER, [] { return glm::vec3(0.0f); }, BellongTo::ENEMY, 2.0f, [&] { return inUse; }));
    audio.Update(0.1f), Listen(mixer, 0.1f);
    EXPECT_EQ(audio.SkillSoundsInTurn(), 1u) << "not yet in use is not over";
    inUse = true;
    for (int i = 0; i < 5; ++i) audio.Update(0.1f), Listen(mixer, 0.1f);
    EXPECT_GT(Listen(mixer, 0.1f).Both(), 0.01) << "the loop holds";
    inUse = false;
    audio.Update(0.1f);
    EXPECT_EQ(audio.SkillSoundsInTurn(), 0u);
    Listen(mixer, 0.1f);
    EXPECT_LT(Listen(mixer, 0.1f).Both(), 1e-4) << "silent at once, with no end clip";
}

}  // namespace
}  // namespace Game
