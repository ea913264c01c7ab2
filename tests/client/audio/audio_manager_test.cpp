// The run's audio manager, heard through a loopback mixer and driven by the frame loop: its volumes follow the
// player's settings, a new tune fades the old one out first, the battle preparation's intro turns into its loop,
// two effect channels take turns, a result's sting plays over a ducked mix that comes back once it is over, and
// nothing of the menus plays before the game's screens are up.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "client/audio/audio_manager.h"
#include "client/audio/sfx_play_sound.h"
#include "client/data/save/user_status.h"
#include "platform/base/log_listener.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/time/clock.h"
#include "tests/client/common/placed_manager.h"

namespace Game {
namespace {

constexpr int kRate = 48000;
// At kRate a frame is 800 samples, so the clock and the mixer move on by the same time in each
// step of Run.
constexpr double kFrame = 1.0 / 60.0;

// Clips of known lengths, each a tone of its own pitch.
std::optional<Engine::SoundData> Clips(const std::string& name) {
    struct Clip {
        const char* name;
        float seconds, hz;
    };
    // The lengths are chosen against the waits in the tests: a clip has to outlast the checks made
    // while it plays and end within the run that follows. Changing one means going over the Run
    // calls that depend on it.
    for (auto [clip, seconds, hz] :
         {Clip{"snd_music_gui_1", 2.0f, 440}, Clip{"snd_music_gui_2", 3.0f, 660}, Clip{"snd_gui_back", 0.5f, 880},
          Clip{"snd_gui_popup", 0.5f, 990}, Clip{"snd_gui_claim", 0.5f, 1100}, Clip{"snd_winbattle_glory", 1.0f, 520},
          Clip{"snd_winbattle_close", 0.5f, 580}, Clip{"snd_preparebattle_begin", 0.5f, 300},
          Clip{"snd_preparebattle_loop", 1.0f, 350}, Clip{"snd_gui_minimap_mayan", 0.3f, 1200},
          Clip{"snd_firework_loop", 1.0f, 700}, Clip{"snd_gui_touch_normal", 0.2f, 1500}}) {
        // The left side is a std::string, so this compares the text and not the pointers.
        if (name != clip) continue;
        Engine::SoundData data{.sampleRate = kRate, .channels = 1};
        // A clip of 0.5 s gets 24000 samples. The peak of 9000 stays well inside the 16-bit range,
        // so the cast cannot overflow.
        for (int i = 0; i < static_cast<int>(seconds * kRate); ++i)
            data.samples.push_back(static_cast<std::int16_t>(9000 * std::sin(2 * std::numbers::pi * hz * i / kRate)));
        return data;
    }
    // Names left out of the table stand for tunes and sounds without a clip; the tests use
    // snd_music_shop and snd_gui_sell that way.
    return std::nullopt;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // The fields are set in the callback because the manager is readied within PlaceManager:
    // without a mixer it has logged its error by the time that call returns. The preparation is
    // asked through a function, so a test may flip the flag after the manager is made.
    AudioManager& Make(UserStatusDataManager* status = nullptr, bool gameInit = true) {
        AudioManager& audio = GameTest::PlaceManager<AudioManager>(scene, [&](AudioManager& placed) {
            placed.mixer = &mixer;
            placed.clips = Clips;
            placed.userStatus = status;
            placed.isBattlePreparation = [this] { return preparing; };
        });
        audio.SetGameInit(gameInit);
        return audio;
    }
    void Run(double seconds) {
        // The sum of the frame times carries rounding errors; the small margin keeps them from
        // adding a frame. Run(0.5) is 30 frames, and a time between two frames is rounded up.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            clock.Advance(kFrame);
            loop.RunFrame();
            // The samples are dropped here. Rendering is done so that the clips play on in step
            // with the clock.
            mixer.Render(static_cast<int>(kFrame * kRate));
        }
    }
    // Root mean square of the next stretch of the mix. It uses up playing time, 4800 samples for
    // 0.1 s, but runs no frame of the loop, so fades and waits driven by the loop stand still
    // meanwhile. The time must be above zero, or the division has nothing to divide by.
    double Loudness(double seconds) {
        const std::vector<float> mix = mixer.Render(static_cast<int>(seconds * kRate));
        double sum = 0;
        for (float s : mix) sum += double(s) * s;
        return std::sqrt(sum / static_cast<double>(mix.size()));
    }
    static std::string Playing(const AudioChannel& channel) { return channel.clip ? channel.clip->name : ""; }

    // Members are destroyed in reverse order, so the mixer, declared before the scene, outlives
    // the manager placed there. The loop comes after the scene and the clock it is built from.
    Engine::Mixer mixer{{.loopback = true, .sampleRate = kRate, .voices = 8}};
    Engine::Scene scene;
    Engine::VirtualClock clock;
    Engine::FrameLoop loop{scene, clock};
    bool preparing = false;
};

TEST_F(AudioManagerTest, VolumesFollowThePlayersSettingsAndSilenceWhatPlays) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fracas_audio_manager_test";
    UserStatusDataManager status(folder);
    // Set before the manager is made, as the volumes are checked right after: off reads as 0, on
    // as 1.
    status.DataModel().isSound = false;
    status.DataModel().isMusic = true;
    AudioManager& audio = Make(&status);
    EXPECT_EQ(audio.CurrentVolumeFx(), 0.0f);
    EXPECT_EQ(audio.CurrentVolumeMusic(), 1.0f);

    // The sound off: a menu sound plays and is not heard; switched on, it is.
    EXPECT_GT(audio.PlayFX(MenuSfxType::snd_gui_back), 0.0f);
    EXPECT_LT(Loudness(0.1), 1e-5);
    audio.SetCurrentVolumeFx(1);
    EXPECT_GT(Loudness(0.1), 0.01);
    // SetCurrentVolumeFx takes the volume as it is, while SetVolumeSound takes a share and scales
    // it by MAX_VOLUME_PERCENT.
    audio.SetVolumeSound(1);
    EXPECT_FLOAT_EQ(audio.CurrentVolumeFx(), AudioManager::MAX_VOLUME_PERCENT);
    // The clip still has time left; stopped here, it cannot be taken for the music measured next.
    audio.StopPlayingFX();

    ASSERT_GT(audio.PlayMusic(MenuMusicType::snd_music_gui_1, false, true), 0.0f);
    EXPECT_GT(Loudness(0.1), 0.01);
    audio.SetCurrentVolumeMusic(0);
    Loudness(0.05);  // the mixer glides to a new gain
    EXPECT_LT(Loudness(0.1), 1e-5);
    // The settings' slider: its share of the loudest the music plays at, heard on the tune that plays.
    audio.SetVolumeMusic(0.5f);
    EXPECT_FLOAT_EQ(audio.CurrentVolumeMusic(), 0.5f * AudioManager::MAX_VOLUME_PERCENT);
    EXPECT_FLOAT_EQ(audio.MusicSource().volume, 0.5f * AudioManager::MAX_VOLUME_PERCENT);
    Loudness(0.05);
    EXPECT_GT(Loudness(0.1), 1e-4);
}

TEST_F(AudioManagerTest, ANewTuneFadesTheOldOneOutAndTheSameTuneChangesNothing) {
    AudioManager& audio = Make();
    EXPECT_FLOAT_EQ(audio.PlayMusic(MenuMusicType::snd_music_gui_1, false, true), 2.0f);
    // Asking for the tune that plays returns 0 and starts no fade, even with the fade requested by
    // the second argument.
    EXPECT_EQ(audio.PlayMusic(MenuMusicType::snd_music_gui_1, true, true), 0.0f);
    EXPECT_EQ(audio.PlayMusic(MenuMusicType::snd_music_shop, true, true), 0.0f) << "a tune without a clip";
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_music_gui_1);

    // The returned time counts the fade as well as the 3 s clip. The current type names the new
    // tune at once, while the source still holds the old one until the fade is over.
    EXPECT_FLOAT_EQ(audio.PlayMusic(MenuMusicType::snd_music_gui_2, true, true), 3.0f + AudioManager::kFadeSeconds);
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_music_gui_2);
    Run(0.5);
    EXPECT_EQ(Playing(audio.MusicSource()), "snd_music_gui_1") << "still fading out";
    EXPECT_LT(audio.MusicSource().volume, 0.7f);
    // 1.1 s after the request the new tune has to be on, at full volume with no fade in. A longer
    // kFadeSeconds would need longer runs here.
    Run(0.6);
    EXPECT_EQ(Playing(audio.MusicSource()), "snd_music_gui_2");
    EXPECT_EQ(audio.MusicSource().volume, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(audio.MusicSource()));
}

TEST_F(AudioManagerTest, TheBattlePreparationsIntroTurnsIntoItsLoop) {
    AudioManager& audio = Make();
    preparing = true;
    EXPECT_FLOAT_EQ(audio.PlayPartyMusic(), 0.5f);
    Run(0.4);
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_preparebattle_begin);
    // 0.6 s in all, past the intro's 0.5 s.
    Run(0.2);
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_preparebattle_loop);
    // The loop's clip lasts 1 s, so after another 1.5 s it can only be playing if it repeats.
    Run(1.5);
    EXPECT_TRUE(audio.IsPlaying(audio.MusicSource())) << "the loop loops";

    // Left the preparation before the intro ended: no loop follows.
    audio.PlayMusic(MenuMusicType::snd_music_gui_1, false, true);
    // The intro plays whatever the flag says; only the loop after it depends on the preparation.
    // The run of 1 s is twice the intro's length, time enough for a loop to show up.
    preparing = false;
    audio.PlayPartyMusic();
    Run(1.0);
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_preparebattle_begin);
}

// A screen that takes over the sound cuts what is under way: the fade to another tune (the tune playing stays, back
// at the music volume, and may be asked for again), and the loop that waits on the preparation's intro.
TEST_F(AudioManagerTest, StoppingTheRoutinesCutsAFadeAndTheIntrosLoop) {
    AudioManager& audio = Make();
    audio.PlayMusic(MenuMusicType::snd_music_gui_1, false, true);
    audio.PlayMusic(MenuMusicType::snd_music_gui_2, true, true);
    Run(0.5);
    ASSERT_LT(audio.MusicSource().volume, 0.7f);
    // The type had already moved on to the second tune, so stopping has to set it back as well as
    // the volume.
    audio.StopAllRoutines();
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_music_gui_1);
    EXPECT_EQ(audio.MusicSource().volume, 1.0f);
    // With the 0.5 s before, this passes the point at which the fade would have ended, yet stays
    // within the 2 s of the first tune.
    Run(1.0);
    EXPECT_EQ(Playing(audio.MusicSource()), "snd_music_gui_1") << "the faded-to tune never starts";
    EXPECT_EQ(audio.MusicSource().volume, 1.0f);
    EXPECT_EQ(audio.PlayMusic(MenuMusicType::snd_music_gui_1, false, true), 0.0f) << "it plays already";
    // Had the type stayed on the second tune, this request would count as a repeat and return 0.
    EXPECT_FLOAT_EQ(audio.PlayMusic(MenuMusicType::snd_music_gui_2, false, true), 3.0f);
    EXPECT_EQ(Playing(audio.MusicSource()), "snd_music_gui_2");

    preparing = true;
    audio.PlayPartyMusic();
    Run(0.2);
    audio.StopAllRoutines();
    // 0.8 s since the intro began, past its end at 0.5 s.
    Run(0.6);
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_preparebattle_begin) << "no loop after the intro";

    // Nothing under way: nothing changes.
    audio.StopAllRoutines();
    EXPECT_EQ(audio.CurrentMusicType(), MenuMusicType::snd_preparebattle_begin);
}

TEST_F(AudioManagerTest, TwoEffectChannelsTakeTurnsAndMenuSoundsWaitForTheScreens) {
    AudioManager& early = Make(nullptr, false);
    EXPECT_EQ(early.PlayFX(MenuSfxType::snd_gui_back), 0.0f) << "before the game's screens are up";
    EXPECT_FALSE(early.IsPlayingFX());
    EXPECT_GT(early.PlayMusic(MenuMusicType::snd_music_gui_1, false, true), 0.0f) << "music does not wait";

    AudioManager& audio = early;
    audio.SetGameInit(true);
    EXPECT_FLOAT_EQ(audio.PlayFX(MenuSfxType::snd_gui_back), 0.5f);
    EXPECT_FLOAT_EQ(audio.PlayFX(MenuSfxType::snd_gui_popup), 0.5f);
    // Held by reference, so the checks further down see the channels as they are then.
    const std::vector<AudioChannel>& channels = audio.EffectChannels();
    ASSERT_EQ(channels.size(), static_cast<std::size_t>(AudioManager::MAX_SOURCE_FX));
    EXPECT_EQ(Playing(channels[0]), "snd_gui_back");
    EXPECT_EQ(Playing(channels[1]), "snd_gui_popup");
    // No frame has run since the first two, so both channels are still busy. The third sound goes
    // to channel 1 again, not round to channel 0.
    audio.PlayFX(MenuSfxType::snd_gui_claim);
    EXPECT_EQ(Playing(channels[0]), "snd_gui_back");
    EXPECT_EQ(Playing(channels[1]), "snd_gui_claim") << "the third cuts the second";
    EXPECT_EQ(audio.PlayFX(MenuSfxType::snd_gui_sell), 0.0f) << "a sound without a clip";

    audio.StopPlayingFX();
    // Arenas 0 and 10 have no sound of their own; arena 1 does.
    for (int arena : {0, 10}) audio.PlayChangeCustomArenaSound(arena);
    EXPECT_FALSE(audio.IsPlayingFX());
    audio.PlayChangeCustomArenaSound(1);
    EXPECT_EQ(Playing(channels[0]), "snd_gui_minimap_mayan");
}

TEST_F(AudioManagerTest, AResultsStingPlaysOverADuckedMixThatComesBackAfterIt) {
    AudioManager& audio = Make();
    // Read before anything is ducked, as the measure for both the drop and the return.
    const float open = mixer.Group("GUIMUSIC").gain;
    struct Case {
        int margin;
        const char* sting;
        double seconds;
    };
    // The margins 6 and 5 lie on either side of the point where the sting changes.
    for (auto [margin, sting, seconds] : {Case{6, "snd_winbattle_glory", 1.0}, Case{5, "snd_winbattle_close", 0.5}}) {
        SCOPED_TRACE(sting);
        audio.PlayBattleEndOpening(1, margin);
        EXPECT_EQ(Playing(audio.EffectChannels()[0]), sting);
        // The duck is gradual; 0.35 s gives the gain time to fall below half and is still within
        // the shorter sting.
        Run(0.35);
        EXPECT_LT(mixer.Group("GUIMUSIC").gain, open * 0.5f) << "ducked under the sting";
        EXPECT_LT(mixer.Group("INGAMEMUSIC").gain, open * 0.5f) << "the map's tune too";
        // Stops 0.05 s before the sting ends, at 0.95 s for the 1 s one, when the return to the
        // normal mix must still be waiting.
        Run(seconds - 0.35 - 0.05);
        EXPECT_EQ(audio.PendingSnapshot(), AudioSnapshot::NORMAL);
        // 0.1 s carries the run past the sting's end, and 0.35 s lets the gain climb back.
        Run(0.1 + 0.35);
        EXPECT_FALSE(audio.PendingSnapshot());
        EXPECT_FLOAT_EQ(mixer.Group("GUIMUSIC").gain, open) << "back once the sting is over";
        // Frees the channels, so the next case finds its sting on channel 0 again.
        audio.StopPlayingFX();
    }
    // The loop under the result screen, until it is stopped.
    EXPECT_FLOAT_EQ(audio.PlayBattleEndLoopSFX(MenuSfxType::snd_firework_loop), 1.0f);
    // Longer than the clip's 1 s, so what is heard next must be a repeat.
    Run(1.5);
    EXPECT_GT(Loudness(0.1), 0.01);
    audio.StopBattleEndLoopSFX();
    EXPECT_LT(Loudness(0.1), 1e-5);
}

TEST(AudioManagerAlone, AManagerWithoutTheGamesMixerSaysSoAndPlaysNothing) {
    Engine::Scene scene;
    // Has to exist before the manager is placed, since the error is logged during the placing.
    Base::LogCapture log(Base::LogLevel::Error);
    AudioManager& audio = GameTest::PlaceManager<AudioManager>(scene);
    EXPECT_TRUE(log.Contains("mixer"));
    EXPECT_TRUE(audio.IsInitialized());
    const std::size_t said = log.Count(Base::LogLevel::Error);
    audio.InitializeOnce();
    EXPECT_EQ(log.Count(Base::LogLevel::Error), said) << "initialised once, however often it is readied";
    audio.SetGameInit(true);
    EXPECT_EQ(audio.PlayFX(MenuSfxType::snd_gui_back), 0.0f);
    EXPECT_EQ(audio.PlayMusic(MenuMusicType::snd_music_gui_1, false, true), 0.0f);
    EXPECT_EQ(audio.CurrentVolumeFx(), 1.0f) << "the settings hold without a status file";
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST_F(AudioManagerTest, AButtonPlaysItsSoundWhenClicked) {
    AudioManager& audio = Make();
    Engine::Object& screen = scene.Create("screen");
    Engine::Object& ok = scene.Create("ok", &screen, [](Engine::Object& o) { o.Add<Engine::UiButton>(); });
    const std::function<AudioManager*()> sound = [&audio] { return &audio; };
    Engine::Object& back = scene.Create("back", &screen, [&sound](Engine::Object& o) {
        o.Add<Engine::UiButton>();
        SFXPlaySound& own = o.Add<SFXPlaySound>();
        own.audioType = MenuSfxType::snd_gui_back;
        own.audio = sound;
    });
    // Called once both buttons are there: it gives a sound to the button without one and leaves
    // the other its own.
    AddButtonSounds(screen, sound);
    Run(kFrame);
    back.Require<Engine::UiButton>().clicked.Emit();
    EXPECT_EQ(Playing(audio.EffectChannels()[0]), "snd_gui_back") << "a button keeps the sound it has";
    // With the first sound stopped, only the second button's click can make an effect play.
    audio.StopPlayingFX();
    ok.Require<Engine::UiButton>().clicked.Emit();
    EXPECT_TRUE(audio.IsPlayingFX()) << "the plain touch";
}

}  // namespace
}  // namespace Game
