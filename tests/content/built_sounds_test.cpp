// The game's built sounds: every name its sound tables and skills ask for has a clip the engine can read,
// and a few of them played together through the engine's own mixer are heard without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/audio/sound_data.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The mixer is created at this rate and Listen turns seconds into frames with it, so both must use
// the same value. At 48000, a stretch of 0.3 s is 14400 frames.
constexpr int kRate = 48000;
const fs::path kFiles = FRACAS_CONTENT_FILES;

// Loudness of one rendered stretch on the linear sample scale, where 1.0 is full scale. While
// Listen is summing, rms holds the sum of squares; it becomes the root of their mean at the end.
struct Heard {
    double rms = 0, peak = 0;
};

// Rendering moves the mixer's time on, so two calls in a row hear two consecutive stretches, not
// the same one twice. The stretch must hold at least one sample, since the mean divides by their
// number.
Heard Listen(Mixer& mixer, float seconds) {
    const std::vector<float> mix = mixer.Render(static_cast<int>(seconds * kRate));
    Heard heard;
    // The comma puts both updates into the one loop body. The magnitude is taken so that a
    // negative swing counts towards the peak: samples 0.5 and -0.5 sum to 0.5 squared, which gives
    // an rms of 0.5 and a peak of 0.5.
    for (float s : mix) heard.rms += static_cast<double>(s) * s, heard.peak = std::max(heard.peak, std::abs(double(s)));
    heard.rms = std::sqrt(heard.rms / static_cast<double>(mix.size()));
    return heard;
}

// The values of the sound tables the game plays by name, each of which must have its clip: the match's, the
// menu's with its shop mascot and hero-selected voices, and the tunes of the menu screens and the maps.
struct Table {
    // Folder below sounds/ where the clips of this table lie.
    const char* folder;
    // Names separated by any white space, so a list may run over several lines and be indented.
    const char* names;
};
// A name is looked up exactly as spelled here, so changing one means renaming its clip too. Where
// a list is made of adjacent literals, the blank before a closing quote keeps the last name of one
// line from joining the first of the next.
const Table kTables[] = {
    {"general",
     "AUTO_HEAL CANT_SHOT CANT_USE COLLECT_HP COLLECT_NOMARD_STAR COLLECT_SUPPER_STAR EXPLOSE_BIG EXPLORE_HIT_GROUND "
     "FURY_READY HIT_TARGET KILL_TARGET LEVEL_UP PLYING_SHIP SUPPER_STAR_FALL_FIRST_TIME SUPPER_FALL UPGRADE_MORE "
     "COLLECT_EXP COLLECT_NOMARD_STAR_2 COLLECT_NOMARD_STAR_3"},
    {"bullet", "BULLET_BOUCING_1C BULLET_EXPLORE_1C"},
    {"weapon", "RELOAD_SOUND"},
    {"voice", "START_VOICE DEF_VOICE ATK_VOICE MULTI_KILL_VOICE RESPAWN_VOICE FURY_VOICE TAUNT_VOICE"},
    {"announcer",
     "ATTACKER BATTLE_BEGIN CLOSE_CALL_VICTORY COUNTDOWN DEFEAT DEFENDER DOMINATING DOUBLE_KILL DRAW ENEMY_WIPE "
     "EVENT_BATTLE FIRST_STRIKE GET_READY GLORY_VICTORY GODLIKE HURRYUP KILLING_SPREE LEGENDARY MATCH_OVER MEGA_KILL "
     "OPERATION_FAIL OPERATION_SUCCESS OVER_TIME PREPARE_BATTLE RAMPAGE RANK_BATTLE REVENGE SAVE_THE_WORD SHUT_DOWN "
     "SUPER_STAR_FALL SUPPLY_REVEAL TEAM_KILL TOURNAMENT TRIPLE_KILL UNSTOPPABLE WALLSHIRNKING WELLCOME"},
    {"menu", R"(
    snd_gui_back snd_gui_box_avaiable snd_gui_claim snd_gui_click_equip snd_gui_click_small
    snd_gui_coincount_long snd_gui_coincount_medium snd_gui_coincount_short snd_gui_custombattle_begin
    snd_gui_expcount snd_gui_gemcount_long snd_gui_gemcount_medium snd_gui_gemcount_short snd_gui_item_lvup
    snd_gui_maintab snd_gui_medal_appear_up snd_gui_medal_appear_down snd_gui_medal_appear_03
    snd_gui_medal_appear_04 snd_gui_medal_appear_05 snd_gui_medal_rankdown_01 snd_gui_medal_rankdown_02
    snd_gui_medal_rankdown_03 snd_gui_medal_rankup_01 snd_gui_medal_rankup_02 snd_gui_medal_rankup_03
    snd_gui_openbox snd_gui_opencard_common snd_gui_opencard_epic snd_gui_opencard_legendary
    snd_gui_opencard_finish snd_gui_popup snd_gui_pygg_appear snd_gui_pygg_oink_01 snd_gui_pygg_oink_02
    snd_gui_pygg_oink_03 snd_gui_pygg_smash snd_gui_scroll_item snd_gui_sell snd_gui_statcount snd_gui_subtab
    snd_gui_tabmove snd_gui_ticketcount snd_gui_touch_battle snd_gui_touch_normal snd_gui_touch_setting
    snd_gui_touch_toast snd_gui_coin_solo snd_gui_gem_solo snd_gui_key_solo snd_gui_ticket_solo
    snd_gui_boost_solo snd_gui_sspoint_solo snd_gui_coin_explose snd_gui_gem_explose snd_gui_key_explose
    snd_gui_ticket_explose snd_gui_boost_explose snd_gui_sspoint_explose snd_gui_sspoint_level_up
    snd_vo_annoucer_preparebattle snd_gui_worldleague_applause snd_gui_medalist snd_vo_annoucer_getready
    snd_gui_skillupgrade snd_gui_readybtn_cancel snd_gui_readybtn snd_gui_purchase_success
    snd_gui_playerjoin_01 snd_gui_playerjoin_02 snd_gui_outstock snd_gui_minimap_neoncity
    snd_gui_minimap_wildwest snd_gui_minimap_mayan snd_gui_minimap_underwater snd_gui_minimap_plasticcity
    snd_gui_minimap_gamecenter snd_gui_minimap_flowerland snd_gui_minimap_castlemaze snd_gui_minimap_astrospace
    snd_gui_losswifi snd_gui_dailycardcast snd_gui_changeskill snd_gui_cardbycard snd_gui_beginreplay
    snd_gui_battlepass_unlock snd_gui_upgrade_more snd_gui_battlepass snd_gui_unableaction
    snd_gui_touch_toast_close snd_gui_touch_openshop snd_gui_touch_openmission snd_gui_touch_openlog
    snd_gui_touch_openevent snd_gui_touch_changeitem snd_gui_touch_battle_01 snd_gui_touch_battle_02
    snd_gui_oink_01 snd_gui_oink_02 snd_gui_exp_explose snd_firework_loop snd_windy_loop snd_winbattle_close
    snd_winbattle_glory snd_drawbattle snd_losebattle snd_gui_title_mega snd_gui_title_triple snd_gui_title_mvp
    snd_gui_lama_homeappear snd_gui_lama_open_begin snd_gui_lama_open_idle_1 snd_gui_lama_open_idle_2
    snd_gui_lama_open_idle_3 snd_gui_lama_open_smash snd_gui_lama_shopdialog_1 snd_gui_lama_shopdialog_2
    snd_gui_lama_tap_1 snd_gui_lama_tap_2 snd_gui_lama_tap_3
    snd_vo_0a_heroselect snd_vo_0b_heroselect snd_vo_0c_heroselect snd_vo_0d_heroselect snd_vo_0e_heroselect
    snd_vo_0f_heroselect snd_vo_1a_heroselect snd_vo_1b_heroselect snd_vo_1c_heroselect snd_vo_2a_heroselect
    snd_vo_2b_heroselect snd_vo_2c_heroselect snd_vo_3a_heroselect snd_vo_3b_heroselect snd_vo_3c_heroselect
    snd_vo_4a_heroselect snd_vo_4b_heroselect snd_vo_4c_heroselect snd_vo_5a_heroselect snd_vo_5b_heroselect
)"},
};

// A file that cannot be opened gives an empty text and no error. For the skill table this shows up
// later, as a skill count of 0.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The checks are expectations and not assertions, so one run lists all the missing clips instead
// of stopping at the first.
TEST(BuiltSounds, EveryNameOfTheSoundTablesAndEverySkillHasItsClip) {
    for (const auto& [folder, names] : kTables) {
        std::istringstream list(names);
        // Extraction skips blanks and line breaks and ends the loop after the last name. The
        // weapon table, for example, gives the single path sounds/weapon/RELOAD_SOUND.wav.
        for (std::string name; list >> name;)
            EXPECT_TRUE(fs::is_regular_file(kFiles / "sounds" / folder / (name + ".wav"))) << folder << "/" << name;
    }
    // A skill of the skill table is cast with the sound named as its type, or, for one heard while it lasts,
    // with the sequence of that name's _1, _2 and _3.
    const std::string skills = ReadText(kFiles / "tables/skill_stats.json");
    // The table is searched as text and not parsed, so the pattern depends on how the JSON is
    // written: one blank after the colon and a number without quotes. Entries written otherwise
    // are passed over, which lowers the count checked below.
    const std::regex skillType(R"re("skillType": (\d+))re");
    int count = 0;
    // The iterator refers to both the text and the pattern, so the two must outlive the loop; a
    // default-constructed iterator marks the end.
    for (auto it = std::sregex_iterator(skills.begin(), skills.end(), skillType); it != std::sregex_iterator(); ++it) {
        const auto type = static_cast<Lockstep::SkillType>(std::stoi((*it)[1]));
        // The enumerator's name is the stem of the clip's file name, so renaming a skill type also
        // changes the file this test looks for.
        const std::string name(Base::EnumToString(type));
        const fs::path folder = kFiles / "sounds/skill";
        // The _1 clip alone decides which form is expected. With it, _2 and _3 must be there too;
        // without it, the plain name is required, even if _2 and _3 exist.
        const bool sequence = fs::is_regular_file(folder / (name + "_1.wav"));
        EXPECT_TRUE(sequence ? fs::is_regular_file(folder / (name + "_2.wav")) &&
                                   fs::is_regular_file(folder / (name + "_3.wav"))
                             : fs::is_regular_file(folder / (name + ".wav")))
            << name;
        // Counts table entries, not distinct types: two entries of the same type add two.
        ++count;
    }
    // Without this lower bound an unreadable table, or one the pattern no longer fits, would pass
    // with nothing checked.
    EXPECT_GE(count, 34);
    // Tunes lie directly in music/, outside the folders of the sound tables.
    for (const char* tune :
         {"snd_music_gui_1", "snd_music_gui_2", "snd_music_openpygg", "snd_music_matching", "snd_music_shop",
          "snd_preparebattle_begin", "snd_preparebattle_loop", "team_star", "king", "survival"})
        EXPECT_TRUE(fs::is_regular_file(kFiles / "music" / (std::string(tune) + ".wav"))) << tune;
}

// Goes by the files present and not by the names asked for, so a clip that no table mentions is
// checked as well.
TEST(BuiltSounds, EveryClipIsOneTheEngineReads) {
    int clips = 0;
    for (const char* folder : {"sounds", "music"}) {
        // The directory iterator below throws on a folder that does not exist; the assertion ends
        // the test first and tells which one.
        ASSERT_TRUE(fs::is_directory(kFiles / folder)) << kFiles / folder;
        for (const auto& entry : fs::recursive_directory_iterator(kFiles / folder)) {
            // The comparison is exact, so a file ending in .WAV is passed over and not counted.
            if (entry.path().extension() != ".wav") continue;
            const SoundData data = LoadWav(entry.path().string());
            EXPECT_EQ(data.channels, 1) << entry.path();
            EXPECT_TRUE(data.sampleRate == 44100 || data.sampleRate == 48000) << entry.path();
            // At 44100 Hz the limit is 882 frames and at 48000 Hz it is 960; a clip must be longer
            // than that.
            EXPECT_GT(data.Seconds(), 0.02) << entry.path();
            ++clips;
        }
    }
    // Counted over both folders together, so a nearly empty content folder fails even when each
    // clip in it reads well.
    EXPECT_GT(clips, 200);
}

// The stages share one mixer and build on each other: the tune started for the second goes on
// looping through the third, where it must be silent but still playing.
TEST(BuiltSounds, AreHeardThroughTheMixerWithoutClippingAndNotAtVolumeZero) {
    // Loopback lets the test take the mix from Render. Twelve voices leave room for the most that
    // can sound at once here: the tune and two rounds of the four sounds, nine in all.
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
        // An rms of 0.01 is 40 dB below full scale, and a peak under 1.0 means that no sample
        // reached full scale.
        EXPECT_GT(heard.rms, 0.01);
        EXPECT_LT(heard.peak, 1.0);
        // The 0.05 s rendered after the stop are thrown away, so that what is left of this sound
        // does not count towards the next one's loudness.
        mixer.Stop(voice);
        Listen(mixer, 0.05f);
    }
    // All at once over the music, as in a busy moment of a match: still no clipping.
    Voice tune = mixer.Play(music, {.group = "music", .loop = true, .priority = 1});
    // Nothing is rendered between these calls, so the four sounds start together at the beginning
    // of the stretch measured next.
    for (const auto& sound : sounds) mixer.Play(sound);
    Heard busy = Listen(mixer, 0.3f);
    EXPECT_GT(busy.rms, 0.02);
    EXPECT_LT(busy.peak, 1.0);

    // The settings' volume 0 (effects and music groups) silences everything.
    mixer.SetGroup("sfx", {.gain = 0});
    mixer.SetGroup("music", {.gain = 0});
    // Started after the groups were turned down, so the gain of 0 has to hold for new voices as
    // well as for those already playing.
    for (const auto& sound : sounds) mixer.Play(sound);
    Listen(mixer, 0.05f);  // let the mixer's gain ramp settle
    EXPECT_LT(Listen(mixer, 0.3f).rms, 1e-5);
    // Volume 0 silences a voice without ending it. The tune loops, so it cannot have run out by
    // itself either.
    EXPECT_TRUE(mixer.IsPlaying(tune));
}

}  // namespace
}  // namespace Engine
