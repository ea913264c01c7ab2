// The sound of a real match on the built content, heard through a loopback mixer: a hero's shot comes from
// its side of the listener on both sides of team star (the red side's picture, and so its mix, is mirrored),
// the local hero's death muffles the mix and respawning opens it again, the sound setting at 0 keeps a whole
// fight silent, and with it on a whole match is heard, to its result lines, without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "client/audio/audio_manager.h"
#include "client/data/config/tables/table_files.h"
#include "client/match/audio/match_audio.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/match_templates.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/layout/layout_values.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/frame.h"
#include "tests/client/match/audio/audio_rig.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

struct Heard {
    double left = 0, right = 0, peak = 0;
    double bright = 0;  // the loudness of the mix's changes from sample to sample: its high end
    double Both() const { return left + right; }
};

class MatchAudioTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    Heard Listen(double seconds) {
        const std::vector<float> mix = mixer.Render(static_cast<int>(seconds * kRate));
        Heard h;
        for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
            h.left += double(mix[i]) * mix[i], h.right += double(mix[i + 1]) * mix[i + 1];
            if (i >= 2)
                h.bright += std::pow(double(mix[i]) - mix[i - 2], 2) + std::pow(double(mix[i + 1]) - mix[i - 1], 2);
            h.peak = std::max({h.peak, double(std::abs(mix[i])), double(std::abs(mix[i + 1]))});
        }
        const double frames = static_cast<double>(mix.size()) / 2;  // stereo: two samples a frame
        h.left = std::sqrt(h.left / frames), h.right = std::sqrt(h.right / frames);
        h.bright = std::sqrt(h.bright / frames);
        return h;
    }
    // Frames of the game with the mix pulled as a device would; the loudest moment and the peak.
    Heard Run(double seconds) {
        Heard loudest;
        for (double t = 0; t < seconds; t += kFrame) {
            clock.Advance(kFrame);
            loop.RunFrame();
            const Heard h = Listen(kFrame);
            if (h.Both() > loudest.Both()) loudest.left = h.left, loudest.right = h.right;
            loudest.peak = std::max(loudest.peak, h.peak);
            if (match && match->Audio() && match->Audio()->Audio())
                mostAtPoints = std::max(mostAtPoints, match->Audio()->Audio()->PlayingAtPoint());
            if (match && match->Audio() && match->Audio()->Announcer() && match->Audio()->Announcer()->IsBusy())
                announced = true;
        }
        return loudest;
    }
    // Lets what plays end without running the game, so that nothing new starts meanwhile.
    void Drain() {
        for (int i = 0; i < 100 && Listen(0.1).Both() > 1e-4; ++i) {
        }
        ASSERT_LT(Listen(0.05).Both(), 1e-4) << "the mix never fell quiet";
    }
    void Fire(Lockstep::EntityRef hero) {
        Lockstep::EventHeroFire fire;
        fire.HeroRef = {hero._index, hero._version};
        fire.Raise(match->Manager().GetRunner()->Events());
    }
    // A match not yet heard, at the given volumes.
    void Make(Lockstep::TeamId side, float volumeFx, float volumeMusic, Lockstep::InGameMode mode) {
        MatchChoice choice;
        choice.side = side;
        choice.mode = mode;
        match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        if (!audio) {
            audio = &GameTest::AudioRig::Make(scene, mixer, volumeFx, volumeMusic, BundleClipLoader(bundles));
            audio->SetGameInit(true);
        }
        audio->SetCurrentVolumeFx(volumeFx);
        audio->SetCurrentVolumeMusic(volumeMusic);
    }
    // The match's HUD, with its intro, over an interface canvas.
    void AttachHud() {
        if (!canvas) {
            interfaceRoot.Add<Engine::UiNode>();
            canvas = &interfaceRoot.Add<Engine::UiCanvas>();
            env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
            auto texts = std::make_shared<const TextFile>(Base::ReadJson<TextFile>(bundles.Read("texts/en.json")));
            env.text = [texts](std::string_view key) { return FindText(*texts, key); };
            env.sprite = sprites.LayoutLookup();
            canvas->theme = env.theme;
            canvas->sprites = &sprites;
        }
        canvas->Layout(display.GetDevice().Size());
        match->AttachHud(interfaceRoot, env, bundles);
    }
    // Into the intro: every hero stands at its spawn and nobody fights yet.
    void Start(Lockstep::TeamId side, float volumeFx, float volumeMusic,
               Lockstep::InGameMode mode = Lockstep::InGameMode::TEAM_COLLECT_STAR) {
        Make(side, volumeFx, volumeMusic, mode);
        match->AttachAudio(bundles, *audio);
        for (int i = 0; i < 600 && match->Controller().MatchState() != Lockstep::GameState::START; ++i) Run(kFrame);
        ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::START);
        ASSERT_TRUE(match->Controller().localPlayer);
    }
    // The hero (not the local one) farthest to the left or right of the listener.
    Lockstep::EntityRef Aside() const {
        const float listener = match->Camera().camera.target.x;
        Lockstep::EntityRef best{};
        float far = 0;
        for (const auto& [ref, view] : match->Controller().characterViewDictionary) {
            if (!view || view->IsMainPlayer) continue;
            const float dx = std::abs(view->Owner().Position().x - listener);
            if (dx > far) far = dx, best = ref;
        }
        EXPECT_GT(far, 1.5f) << "no hero stands to one side of the local one";
        return best;
    }

    // Of the heroes to one side, the one whose shot has the most high end: what a muffling takes off. Each
    // fires its weapon's clips in turn, so that its next shot starts from the first clip again.
    Lockstep::EntityRef BrightestAside() {
        const float listener = match->Camera().camera.target.x;
        Lockstep::EntityRef best{};
        double brightest = 0;
        for (const auto& [ref, view] : match->Controller().characterViewDictionary) {
            if (!view || view->IsMainPlayer || std::abs(view->Owner().Position().x - listener) <= 1.5f) continue;
            Drain();
            Fire(ref);
            const double bright = Listen(0.12).bright;
            Drain();
            Fire(ref);
            if (bright > brightest) brightest = bright, best = ref;
            // A hero's shots are heard a moment apart, not all at once.
            Run(0.3);
        }
        Drain();
        EXPECT_GT(brightest, 0) << "no hero stands to one side of the local one";
        return best;
    }

    ~MatchAudioTest() override {
        match.reset();
        // The scene, and its audio manager, outlive the mixer.
        if (audio) audio->mixer = nullptr;
    }

    Engine::Mixer mixer{{.loopback = true, .sampleRate = kRate, .voices = 32}};
    Engine::LayoutEnv env;
    Engine::Object& interfaceRoot = scene.Create("interface");
    Engine::UiCanvas* canvas = nullptr;
    // The run's audio manager, placed in the scene by the first match made.
    Engine::Ref<AudioManager> audio;
    std::unique_ptr<MatchScene> match;
    std::size_t mostAtPoints = 0;  // positioned sounds playing at once, at most
    bool announced = false;        // the announcer had a line to say
};

// A weapon with two sounds has two levels; a charge past its last level keeps the last sound, and a weapon with
// one sound has it at every level.
TEST(FireClips, LevelsPastTheLastClipKeepTheLast) {
    using Lockstep::HeroType;
    EXPECT_EQ(FireClipCount(HeroType::RAMPART_2a), 2);
    EXPECT_EQ(FireClip(HeroType::RAMPART_2a, 0), "fire_pistol_0");
    EXPECT_EQ(FireClip(HeroType::RAMPART_2a, 1), "fire_pistol_1");
    EXPECT_EQ(FireClip(HeroType::RAMPART_2a, 3), "fire_pistol_1");
    EXPECT_EQ(FireClipCount(HeroType::VIPER_0b), 1);
    EXPECT_EQ(FireClip(HeroType::VIPER_0b, 2), FireClip(HeroType::VIPER_0b, 0));
}

TEST_F(MatchAudioTest, EveryClipTheMatchAsksForIsInTheBundles) {
    ClipLoader clips = BundleClipLoader(bundles);
    std::vector<std::string> names;
    for (int type = 1; type <= static_cast<int>(GeneralSoundType::COLLECT_EXP); ++type)
        names.push_back(ClipName(static_cast<GeneralSoundType>(type)));
    for (int type = 1; type <= static_cast<int>(AnnouncerType::WELLCOME); ++type)
        names.push_back(ClipName(static_cast<AnnouncerType>(type)));
    for (int type = 1; type <= static_cast<int>(HeroVoiceType::TAUNT_VOICE); ++type)
        names.push_back(ClipName(static_cast<HeroVoiceType>(type)));
    for (int hero = 0; hero < Lockstep::kHeroTypeCount; ++hero)
        for (int step : {0, 1}) names.push_back(FireClip(static_cast<Lockstep::HeroType>(hero), step));
    for (int type = 1; type <= static_cast<int>(BulletSoundType::BULLET_EXPLORE_1C); ++type)
        names.push_back(ClipName(static_cast<BulletSoundType>(type)));
    for (const char* other : {"COLLECT_NOMARD_STAR_2", "COLLECT_NOMARD_STAR_3", "RELOAD_SOUND",
                              WeaponAudio::kChargeStart, WeaponAudio::kChargeDone, WeaponAudio::kChargeLoop,
                              WeaponAudio::kChargeRelease, "team_star", "king", "survival"})
        names.push_back(other);
    // The menus' tables, every value of which has its clip.
    const AudioConfig menus = AudioConfig::ByName();
    const auto add = [&names](const auto& list) {
        for (const auto& entry : list) names.push_back(entry.audio);
    };
    add(menus.audioConfig), add(menus.musicConfig), add(menus.heroesSelected), add(menus.listMenuAnnounVoice),
        add(menus.listLamaSounds);
    for (const HeroVoice& voice : menus.heroVoiceConfig) names.push_back(voice.clip);
    EXPECT_EQ(menus.audioConfig.size(), 109u);
    EXPECT_EQ(menus.musicConfig.size(), 7u);
    EXPECT_EQ(menus.heroesSelected.size(), 20u);
    EXPECT_EQ(menus.listLamaSounds.size(), 11u);
    for (const std::string& name : names) {
        ASSERT_FALSE(name.empty());
        const std::optional<Engine::SoundData> clip = clips(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Seconds(), 0.02) << name;
    }
}

// Every hero's skills have their sounds taken while the match loads, before anyone casts.
TEST_F(MatchAudioTest, TheSkillSoundsOfEveryHeroAreTakenBeforeThePlayBegins) {
    Start(Lockstep::TeamId::BLUE, 1.0f, 1.0f);
    const InGameAudioController* audio = match->Audio()->Audio();
    ASSERT_TRUE(audio);
    const SkillSoundAssetBundleLoader& sounds = match->Templates().SkillSounds();
    const Lockstep::MatchAssembly& assembly = *match->Manager().Match();
    std::size_t heroes = 0, heard = 0;
    for (const auto* list : {&assembly.Config().players, &assembly.Config().bots}) {
        for (const Lockstep::RuntimePlayer& p : *list) {
            std::vector<Lockstep::SkillType> skills = {p.skillType1, p.skillType2};
            for (const Lockstep::HeroConfig* hero : assembly.Assets().AllOf<Lockstep::HeroConfig>())
                if (hero->heroType == p.heroType) skills.push_back(hero->furyInfo.skillType);
            ASSERT_EQ(skills.size(), 3u) << "a hero with its fury";
            for (Lockstep::SkillType skill : skills) {
                EXPECT_TRUE(sounds.IsLoaded(skill)) << Base::EnumToString(skill);
                heard += audio->GetSkillSingleAudioClip(skill) || audio->GetSkillMultiAudioClip(skill) ? 1 : 0;
            }
            ++heroes;
        }
    }
    EXPECT_GT(heroes, 1u);
    EXPECT_GT(heard, heroes) << "the match's sound plays the clips the loader took";
}

TEST_F(MatchAudioTest, AShotIsHeardFromItsSideOnBothSidesOfTeamStar) {
    for (Lockstep::TeamId side : {Lockstep::TeamId::BLUE, Lockstep::TeamId::RED}) {
        SCOPED_TRACE(side == Lockstep::TeamId::BLUE ? "blue" : "red");
        Start(side, 1, 0);
        const Lockstep::EntityRef hero = Aside();
        const PlayerEntity& view = *match->Controller().characterViewDictionary.at(hero);
        // On screen, and so in the ears, the red side sees x the other way round.
        const float onScreen =
            (view.Owner().Position().x - match->Camera().camera.target.x) * match->Camera().reverseCamera;
        Drain();
        Fire(hero);
        const Heard shot = Listen(0.12);
        ASSERT_GT(shot.Both(), 0.01) << "the shot of " << FireClip(view.heroType, 0) << " is not heard";
        if (onScreen < 0)
            EXPECT_GT(shot.left, 1.5 * shot.right);
        else
            EXPECT_GT(shot.right, 1.5 * shot.left);
        match.reset();
        Run(kFrame);
    }
    EXPECT_EQ(log.errors, 0);
}

// A pick-up chimes for the local hero's own catch only; a star another hero takes is seen, not heard.
TEST_F(MatchAudioTest, OnlyTheLocalHerosPickUpsAreHeard) {
    Start(Lockstep::TeamId::BLUE, 1, 0);
    auto collect = [this](Lockstep::EntityRef hero) {
        Lockstep::EventOnCollectItem e;
        e.HeroRef = {hero._index, hero._version};
        e.itemType = static_cast<uint8_t>(Lockstep::ItemType::NORMAL_STAR);
        e.Raise(match->Manager().GetRunner()->Events());
        return Listen(0.12);
    };
    Drain();
    EXPECT_LT(collect(Aside()).Both(), 1e-4) << "another hero's star";
    Drain();
    EXPECT_GT(collect(match->Controller().localPlayer->entityRef).Both(), 0.01) << "the local hero's star";
}

TEST_F(MatchAudioTest, TheLocalHerosDeathMufflesTheMixAndRespawningOpensIt) {
    Start(Lockstep::TeamId::BLUE, 1, 0);
    // Hero views follow deaths and respawns once the match waits to play; in play the camera stands still.
    for (int i = 0; i < 1200 && match->Controller().MatchState() != Lockstep::GameState::PLAYING; ++i) Run(kFrame);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    const Lockstep::EntityRef hero = BrightestAside();
    Drain();
    // The same clip each time: weapons with two alternate clips take them in turn.
    Fire(hero);
    const Heard open = Listen(0.12);
    ASSERT_GT(open.Both(), 0.01);
    Drain();
    Fire(hero);
    Drain();

    Lockstep::EventOnHeroDeath death;
    const Lockstep::EntityRef local = match->Controller().localPlayer->entityRef;
    death.HeroRef = {local._index, local._version};
    death.KillerRef = {hero._index, hero._version};
    death.Raise(match->Manager().GetRunner()->Events());
    Run(0.6);
    Drain();
    Fire(hero);
    const Heard dead = Listen(0.12);
    EXPECT_LT(dead.bright, open.bright * 0.3) << "death must take the high end off the shot";
    EXPECT_LT(dead.Both(), open.Both() * 0.9);
    EXPECT_GT(dead.Both(), open.Both() * 0.1) << "muffled, not cut";
    EXPECT_EQ(mixer.Group("ANNOUCER").lowpass, 1.0f) << "the announcer is still understood";
    Drain();
    Fire(hero);
    Drain();

    Lockstep::EventOnHeroRespawn respawn;
    respawn.HeroRef = death.HeroRef;
    respawn.Raise(match->Manager().GetRunner()->Events());
    // Standing again, the camera comes back from the killer it watched before the shot is heard.
    Run(1.0);
    Drain();
    Fire(hero);
    const Heard again = Listen(0.12);
    EXPECT_NEAR(again.Both(), open.Both(), open.Both() * 0.1);
    EXPECT_NEAR(again.bright, open.bright, open.bright * 0.1);
}

TEST_F(MatchAudioTest, AFightIsSilentAtVolumeZeroAndAWholeMatchIsHeardWithoutClippingOtherwise) {
    Start(Lockstep::TeamId::BLUE, 0, 0);
    const Heard off = Run(25.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    EXPECT_LT(off.Both(), 1e-5);
    EXPECT_EQ(mostAtPoints, 0u);
    EXPECT_FALSE(announced);
    match.reset();
    Run(kFrame);

    // The whole match, to its result lines.
    Start(Lockstep::TeamId::BLUE, 1, 1);
    Heard on;
    for (int second = 0; second < 300 && match->Controller().MatchState() != Lockstep::GameState::GameOver; ++second) {
        const Heard h = Run(1.0);
        if (h.Both() > on.Both()) on.left = h.left, on.right = h.right;
        on.peak = std::max(on.peak, h.peak);
    }
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::GameOver);
    // The map's tune fades from the end: a frame's time every tenth of a second, so some six seconds long.
    const InGameAudioController* audio = match->Audio()->Audio();
    ASSERT_NE(audio, nullptr);
    const float fading = audio->MusicGain();
    EXPECT_GT(fading, 0.7f);
    EXPECT_LT(fading, 1.0f) << "the fade starts with the end";
    on.peak = std::max(on.peak, Run(6.0).peak);
    EXPECT_LT(audio->MusicGain(), fading - 0.8f);
    EXPECT_GT(on.Both(), 0.02) << "the tune and the fight are heard";
    EXPECT_GE(mostAtPoints, 2u) << "the bots' shots and skills are heard where they happen";
    EXPECT_TRUE(announced) << "the intro and the start of play are announced";
    EXPECT_LT(on.peak, 1.0) << "the busiest moment clips";
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// The last seconds are called out where the clock ends the match, and not in survival, which the last hero
// standing ends.
TEST_F(MatchAudioTest, HurryUpIsCalledOutWhereTheClockEndsTheMatchOnly) {
    for (const Lockstep::InGameMode mode :
         {Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::KING, Lockstep::InGameMode::SOLO_SURVIVAL,
          Lockstep::InGameMode::SQUAD_SURVIVAL}) {
        SCOPED_TRACE(static_cast<int>(mode));
        match.reset();
        Start(Lockstep::TeamId::BLUE, 1, 0, mode);
        for (int i = 0; i < 1200 && match->Controller().MatchState() != Lockstep::GameState::PLAYING; ++i) Run(kFrame);
        ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
        const AnnouncerController& announcer = *match->Audio()->Announcer();
        for (int i = 0; i < 600 && announcer.IsBusy(); ++i) Run(kFrame);
        ASSERT_FALSE(announcer.IsBusy()) << "the start's lines are over";
        const bool survival = Lockstep::IsSurvival(mode);
        for (const auto& [seconds, line] : {std::pair{29, AnnouncerType::HURRYUP}, {4, AnnouncerType::COUNTDOWN}}) {
            match->Controller().CurrentFrame()->Global().gameController.currentTimeStartGame =
                Lockstep::FP::FromInt(seconds);
            Run(kFrame);
            EXPECT_EQ(announcer.LineClip(), survival ? "" : ClipName(line)) << seconds;
            for (int i = 0; i < 600 && announcer.IsBusy(); ++i) Run(kFrame);
        }
    }
}

// "Get ready" is asked for by the intro's first pass, when more than 1.5 s are left before the countdown to
// play: a match joined later in its start states, or once that countdown runs, has none, and nor has a match
// heard without its intro.
TEST_F(MatchAudioTest, GetReadyIsCalledOnTheIntrosFirstPassOnly) {
    struct Case {
        Lockstep::GameState heardFrom;
        float leftAtMost;  // seconds of the state left when the match is first heard
        bool intro;
        bool said;
    };
    for (const Case& c :
         {Case{Lockstep::GameState::NONE, 99.0f, true, true}, Case{Lockstep::GameState::START, 2.0f, true, true},
          Case{Lockstep::GameState::START, 1.4f, true, false},
          Case{Lockstep::GameState::WAIT_TO_PLAYING, 99.0f, true, false},
          Case{Lockstep::GameState::NONE, 99.0f, false, false}}) {
        SCOPED_TRACE(fmt::format("state {} left {} intro {}", static_cast<int>(c.heardFrom), c.leftAtMost, c.intro));
        match.reset();
        Make(Lockstep::TeamId::BLUE, 1, 0, Lockstep::InGameMode::TEAM_COLLECT_STAR);
        auto left = [&] {
            const Lockstep::Frame* frame = match->Controller().CurrentFrame();
            return frame ? static_cast<float>(frame->Global().gameController.currentTimeStartGame.AsDouble()) : 99.0f;
        };
        for (int i = 0; i < 1200 && (match->Controller().MatchState() != c.heardFrom || left() > c.leftAtMost); ++i)
            Run(kFrame);
        ASSERT_EQ(match->Controller().MatchState(), c.heardFrom);
        if (c.intro) AttachHud();
        match->AttachAudio(bundles, *audio);
        Run(3 * kFrame);
        EXPECT_EQ(match->Audio()->Announcer()->LineClip(), c.said ? ClipName(AnnouncerType::GET_READY) : "");
    }
}

TEST_F(MatchAudioTest, TheIdleWarningSilencesTheFightAndGivesItBack) {
    Start(Lockstep::TeamId::BLUE, 1, 0);
    const Lockstep::EntityRef hero = Aside();
    Drain();
    match->Audio()->TurnSound(false);
    Fire(hero);
    EXPECT_LT(Listen(0.12).Both(), 1e-4);
    EXPECT_FALSE(match->Audio()->Announcer()->PlayAudioByType(AnnouncerType::HURRYUP, 0.0f));
    Drain();
    Fire(hero);
    Drain();
    match->Audio()->TurnSound(true);
    Run(kFrame);
    Fire(hero);
    EXPECT_GT(Listen(0.12).Both(), 0.01);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// In a paid live match the result's line and sting wait for the server's verdict and tell it where it differs
// from what this device saw; a verdict that never comes lets the device's own result be told after the wait.
TEST_F(MatchAudioTest, TheResultLineFollowsTheServersVerdictAndWaitsForItNoLongerThanItsBound) {
    for (const bool verdictComes : {true, false}) {
        SCOPED_TRACE(verdictComes ? "the verdict comes" : "no verdict");
        match.reset();
        Start(Lockstep::TeamId::BLUE, 1, 0);
        for (int i = 0; i < 1200 && match->Controller().MatchState() != Lockstep::GameState::PLAYING; ++i) Run(kFrame);
        ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
        MatchAudio& audio = *match->Audio();
        bool pending = true;
        audio.verdictPending = [&pending] { return pending; };
        // The clock runs out at once.
        match->Controller().CurrentFrame()->Global().gameController.currentTimeStartGame = Lockstep::FP::FromInt(1);
        for (int i = 0; i < 600 && match->Controller().MatchState() != Lockstep::GameState::GameOver; ++i) Run(kFrame);
        ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::GameOver);
        ASSERT_TRUE(audio.ToldResult());
        const BattleEndResult seen = *audio.ToldResult();
        const AnnouncerController& announcer = *audio.Announcer();
        // The match-over line plays out; the result waits.
        Run(4.0);
        const std::vector<std::string> resultLines = {ClipName(AnnouncerType::GLORY_VICTORY),
                                                      ClipName(AnnouncerType::CLOSE_CALL_VICTORY),
                                                      ClipName(AnnouncerType::DRAW), ClipName(AnnouncerType::DEFEAT)};
        const auto toldAResult = [&] {
            return std::find(resultLines.begin(), resultLines.end(), announcer.LineClip()) != resultLines.end();
        };
        EXPECT_FALSE(toldAResult()) << "told before the server settled: " << announcer.LineClip();
        if (verdictComes) {
            const BattleEndResult verified =
                seen == BattleEndResult::LOSE ? BattleEndResult::WIN : BattleEndResult::LOSE;
            audio.SettleResult(verified);
            pending = false;
            Run(kFrame);
            EXPECT_EQ(audio.ToldResult(), verified);
            EXPECT_EQ(
                announcer.LineClip(),
                ClipName(verified == BattleEndResult::WIN ? AnnouncerType::CLOSE_CALL_VICTORY : AnnouncerType::DEFEAT));
            // A later word changes nothing once told.
            audio.SettleResult(seen);
            EXPECT_EQ(audio.ToldResult(), verified);
        } else {
            double waited = 0;
            for (; waited < MatchAudio::kVerdictWaitSeconds + 1.0 && !toldAResult(); waited += kFrame) Run(kFrame);
            EXPECT_TRUE(toldAResult()) << "the wait is bounded";
            EXPECT_GT(waited, MatchAudio::kVerdictWaitSeconds - 4.5) << "told without waiting for the verdict";
            EXPECT_EQ(audio.ToldResult(), seen);
        }
    }
}

}  // namespace
}  // namespace Game
