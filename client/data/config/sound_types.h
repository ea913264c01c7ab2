// The sound tables of the game: every sound is chosen by a value of one of these enumerations, and its clip is
// the file of the content build named exactly as the value (content/sounds, content/music). Also the mixer's
// groups, its snapshots, whose sound a sound is (the local player's, an ally's, an enemy's), and the records that
// pair a value with its clip.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/engine/audio/sound_data.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Engine {
class Bundles;
class Sound;
}  // namespace Engine

namespace Game {

// The mixer's groups under "master", by these names.
enum class MixedGroup : uint8_t {
    INGAMEMUSIC = 0,
    ALLYSTRONGFX = 1,
    ENEMYSTRONGFX = 2,
    PLAYERSTRONGFX = 3,
    ALLYSOFTFX = 4,
    ENEMYSOFTFX = 5,
    PLAYERSOFTFX = 6,
    ANNOUCER = 7,
    VOICEOVER = 8,
    GENERAL = 9,
    AMBIENT = 10,
    MUSIC = 11,
    GUIMUSIC = 12,
    SOUNDEFFECT = 13,
    GUISFX = 14,
    STRONGFX = 15,
    SOFTFX = 16,
};
BOOST_DESCRIBE_ENUM(MixedGroup, INGAMEMUSIC, ALLYSTRONGFX, ENEMYSTRONGFX, PLAYERSTRONGFX, ALLYSOFTFX, ENEMYSOFTFX,
                    PLAYERSOFTFX, ANNOUCER, VOICEOVER, GENERAL, AMBIENT, MUSIC, GUIMUSIC, SOUNDEFFECT, GUISFX, STRONGFX,
                    SOFTFX)
// The group's name in the mixer; empty for a value outside the list.
std::string MixedGroupName(MixedGroup group);

enum class AudioSnapshot : uint8_t { NORMAL = 0, LOWPASS = 1, DUCKSOUND = 2 };
BOOST_DESCRIBE_ENUM(AudioSnapshot, NORMAL, LOWPASS, DUCKSOUND)

// Whose sound it is, seen from the local player: it chooses the mixer group (and the side's look of effects).
enum class BellongTo : uint8_t { PLAYER = 0, ENEMY = 1, ALLY = 2 };
BOOST_DESCRIBE_ENUM(BellongTo, PLAYER, ENEMY, ALLY)

// The group of an owner's strong (skills) or soft (weapon, bullets) sounds; nullopt for an unknown owner.
std::optional<MixedGroup> GetMixedGroup(BellongTo owner, bool isStrong);

enum class MenuMusicType : int8_t {
    none = -1,
    snd_music_gui_1 = 0,
    snd_music_gui_2 = 1,
    snd_music_openpygg = 2,
    snd_music_matching = 3,
    snd_music_shop = 4,
    snd_preparebattle_begin = 5,
    snd_preparebattle_loop = 6,
};
BOOST_DESCRIBE_ENUM(MenuMusicType, none, snd_music_gui_1, snd_music_gui_2, snd_music_openpygg, snd_music_matching,
                    snd_music_shop, snd_preparebattle_begin, snd_preparebattle_loop)

// The menu's effect sounds, valued by their place in this list.
// clang-format off
#define MENU_SFX_TYPES(X, XAt)                                                                                   \
    X(snd_gui_back) X(snd_gui_box_avaiable) X(snd_gui_claim) X(snd_gui_click_equip) X(snd_gui_click_small)       \
    X(snd_gui_coincount_long) X(snd_gui_coincount_medium) X(snd_gui_coincount_short)                             \
    X(snd_gui_custombattle_begin) X(snd_gui_expcount) X(snd_gui_gemcount_long) X(snd_gui_gemcount_medium)        \
    X(snd_gui_gemcount_short) X(snd_gui_item_lvup) X(snd_gui_maintab) X(snd_gui_medal_appear_up)                 \
    X(snd_gui_medal_appear_down) X(snd_gui_medal_appear_03) X(snd_gui_medal_appear_04)                           \
    X(snd_gui_medal_appear_05) X(snd_gui_medal_rankdown_01) X(snd_gui_medal_rankdown_02)                         \
    X(snd_gui_medal_rankdown_03) X(snd_gui_medal_rankup_01) X(snd_gui_medal_rankup_02)                           \
    X(snd_gui_medal_rankup_03) X(snd_gui_openbox) X(snd_gui_opencard_common) X(snd_gui_opencard_epic)            \
    X(snd_gui_opencard_legendary) X(snd_gui_opencard_finish) X(snd_gui_popup) X(snd_gui_pygg_appear)             \
    X(snd_gui_pygg_oink_01) X(snd_gui_pygg_oink_02) X(snd_gui_pygg_oink_03) X(snd_gui_pygg_smash)                \
    X(snd_gui_scroll_item) X(snd_gui_sell) X(snd_gui_statcount) X(snd_gui_subtab) X(snd_gui_tabmove)             \
    X(snd_gui_ticketcount) X(snd_gui_touch_battle) X(snd_gui_touch_normal) X(snd_gui_touch_setting)              \
    X(snd_gui_touch_toast) X(snd_gui_coin_solo) X(snd_gui_gem_solo) X(snd_gui_key_solo) X(snd_gui_ticket_solo)   \
    X(snd_gui_boost_solo) X(snd_gui_sspoint_solo) X(snd_gui_coin_explose) X(snd_gui_gem_explose)                 \
    X(snd_gui_key_explose) X(snd_gui_ticket_explose) X(snd_gui_boost_explose) X(snd_gui_sspoint_explose)         \
    X(snd_gui_sspoint_level_up) X(snd_vo_annoucer_preparebattle) X(snd_gui_worldleague_applause)                 \
    X(snd_gui_medalist) X(snd_vo_annoucer_getready) X(snd_gui_skillupgrade) X(snd_gui_readybtn_cancel)           \
    X(snd_gui_readybtn) X(snd_gui_purchase_success) X(snd_gui_playerjoin_01) X(snd_gui_playerjoin_02)            \
    X(snd_gui_outstock) X(snd_gui_minimap_neoncity) X(snd_gui_minimap_wildwest) X(snd_gui_minimap_mayan)         \
    X(snd_gui_minimap_underwater) X(snd_gui_minimap_plasticcity) X(snd_gui_minimap_gamecenter)                   \
    X(snd_gui_minimap_flowerland) X(snd_gui_minimap_castlemaze) X(snd_gui_minimap_astrospace)                    \
    X(snd_gui_losswifi) X(snd_gui_dailycardcast) X(snd_gui_changeskill) X(snd_gui_cardbycard)                    \
    X(snd_gui_beginreplay) X(snd_gui_battlepass_unlock) X(snd_gui_upgrade_more) X(snd_gui_battlepass)            \
    X(snd_gui_unableaction) X(snd_gui_touch_toast_close) X(snd_gui_touch_openshop) X(snd_gui_touch_openmission)  \
    X(snd_gui_touch_openlog) X(snd_gui_touch_openevent) X(snd_gui_touch_changeitem) X(snd_gui_touch_battle_01)   \
    X(snd_gui_touch_battle_02) X(snd_gui_oink_01) X(snd_gui_oink_02) X(snd_gui_exp_explose) X(snd_firework_loop) \
    X(snd_windy_loop) X(snd_winbattle_close) X(snd_winbattle_glory) X(snd_drawbattle) X(snd_losebattle)          \
    X(snd_gui_title_mega) X(snd_gui_title_triple) X(snd_gui_title_mvp)
// clang-format on
BASE_LISTED_ENUM(MenuSfxType, int32_t, MENU_SFX_TYPES)
#undef MENU_SFX_TYPES

// The announcer's lines, in the menus and in a match.
enum class AnnouncerType : uint8_t {
    NONE = 0,
    ATTACKER = 1,
    BATTLE_BEGIN = 2,
    CLOSE_CALL_VICTORY = 3,
    COUNTDOWN = 4,
    DEFEAT = 5,
    DEFENDER = 6,
    DOMINATING = 7,
    DOUBLE_KILL = 8,
    DRAW = 9,
    ENEMY_WIPE = 10,
    EVENT_BATTLE = 11,
    FIRST_STRIKE = 12,
    GET_READY = 13,
    GLORY_VICTORY = 14,
    GODLIKE = 15,
    HURRYUP = 16,
    KILLING_SPREE = 17,
    LEGENDARY = 18,
    MATCH_OVER = 19,
    MEGA_KILL = 20,
    OPERATION_FAIL = 21,
    OPERATION_SUCCESS = 22,
    OVER_TIME = 23,
    PREPARE_BATTLE = 24,
    RAMPAGE = 25,
    RANK_BATTLE = 26,
    REVENGE = 27,
    SAVE_THE_WORD = 28,
    SHUT_DOWN = 29,
    SUPER_STAR_FALL = 30,
    SUPPLY_REVEAL = 31,
    TEAM_KILL = 32,
    TOURNAMENT = 33,
    TRIPLE_KILL = 34,
    UNSTOPPABLE = 35,
    WALLSHIRNKING = 36,
    WELLCOME = 37,
};
BOOST_DESCRIBE_ENUM(AnnouncerType, NONE, ATTACKER, BATTLE_BEGIN, CLOSE_CALL_VICTORY, COUNTDOWN, DEFEAT, DEFENDER,
                    DOMINATING, DOUBLE_KILL, DRAW, ENEMY_WIPE, EVENT_BATTLE, FIRST_STRIKE, GET_READY, GLORY_VICTORY,
                    GODLIKE, HURRYUP, KILLING_SPREE, LEGENDARY, MATCH_OVER, MEGA_KILL, OPERATION_FAIL,
                    OPERATION_SUCCESS, OVER_TIME, PREPARE_BATTLE, RAMPAGE, RANK_BATTLE, REVENGE, SAVE_THE_WORD,
                    SHUT_DOWN, SUPER_STAR_FALL, SUPPLY_REVEAL, TEAM_KILL, TOURNAMENT, TRIPLE_KILL, UNSTOPPABLE,
                    WALLSHIRNKING, WELLCOME)

// The shop mascot's sounds.
enum class LamaSoundType : uint8_t {
    snd_gui_lama_homeappear = 0,
    snd_gui_lama_open_begin = 1,
    snd_gui_lama_open_idle_1 = 2,
    snd_gui_lama_open_idle_2 = 3,
    snd_gui_lama_open_idle_3 = 4,
    snd_gui_lama_open_smash = 5,
    snd_gui_lama_shopdialog_1 = 6,
    snd_gui_lama_shopdialog_2 = 7,
    snd_gui_lama_tap_1 = 8,
    snd_gui_lama_tap_2 = 9,
    snd_gui_lama_tap_3 = 10,
};
BOOST_DESCRIBE_ENUM(LamaSoundType, snd_gui_lama_homeappear, snd_gui_lama_open_begin, snd_gui_lama_open_idle_1,
                    snd_gui_lama_open_idle_2, snd_gui_lama_open_idle_3, snd_gui_lama_open_smash,
                    snd_gui_lama_shopdialog_1, snd_gui_lama_shopdialog_2, snd_gui_lama_tap_1, snd_gui_lama_tap_2,
                    snd_gui_lama_tap_3)

// A hero's call as it is chosen, one per hero in the order of Lockstep::HeroType, named by the hero's code.
enum class SFXHeroSelectedType : uint8_t {
    snd_vo_0a_heroselect = 0,
    snd_vo_0b_heroselect = 1,
    snd_vo_0c_heroselect = 2,
    snd_vo_0d_heroselect = 3,
    snd_vo_0e_heroselect = 4,
    snd_vo_0f_heroselect = 5,
    snd_vo_1a_heroselect = 6,
    snd_vo_1b_heroselect = 7,
    snd_vo_1c_heroselect = 8,
    snd_vo_2a_heroselect = 9,
    snd_vo_2b_heroselect = 10,
    snd_vo_2c_heroselect = 11,
    snd_vo_3a_heroselect = 12,
    snd_vo_3b_heroselect = 13,
    snd_vo_3c_heroselect = 14,
    snd_vo_4a_heroselect = 15,
    snd_vo_4b_heroselect = 16,
    snd_vo_4c_heroselect = 17,
    snd_vo_5a_heroselect = 18,
    snd_vo_5b_heroselect = 19,
};
BOOST_DESCRIBE_ENUM(SFXHeroSelectedType, snd_vo_0a_heroselect, snd_vo_0b_heroselect, snd_vo_0c_heroselect,
                    snd_vo_0d_heroselect, snd_vo_0e_heroselect, snd_vo_0f_heroselect, snd_vo_1a_heroselect,
                    snd_vo_1b_heroselect, snd_vo_1c_heroselect, snd_vo_2a_heroselect, snd_vo_2b_heroselect,
                    snd_vo_2c_heroselect, snd_vo_3a_heroselect, snd_vo_3b_heroselect, snd_vo_3c_heroselect,
                    snd_vo_4a_heroselect, snd_vo_4b_heroselect, snd_vo_4c_heroselect, snd_vo_5a_heroselect,
                    snd_vo_5b_heroselect)
// The call of a hero.
SFXHeroSelectedType HeroSelectedOf(Lockstep::HeroType hero);

enum class GeneralSoundType : uint8_t {
    NONE = 0,
    AUTO_HEAL = 1,
    CANT_SHOT = 2,
    CANT_USE = 3,
    COLLECT_HP = 4,
    COLLECT_NOMARD_STAR = 5,
    COLLECT_SUPPER_STAR = 6,
    EXPLOSE_BIG = 7,
    EXPLORE_HIT_GROUND = 8,
    FURY_READY = 9,
    HIT_TARGET = 10,
    KILL_TARGET = 11,
    LEVEL_UP = 12,
    PLYING_SHIP = 13,
    SUPPER_STAR_FALL_FIRST_TIME = 14,
    SUPPER_FALL = 15,
    UPGRADE_MORE = 16,
    COLLECT_EXP = 17,
};
BOOST_DESCRIBE_ENUM(GeneralSoundType, NONE, AUTO_HEAL, CANT_SHOT, CANT_USE, COLLECT_HP, COLLECT_NOMARD_STAR,
                    COLLECT_SUPPER_STAR, EXPLOSE_BIG, EXPLORE_HIT_GROUND, FURY_READY, HIT_TARGET, KILL_TARGET, LEVEL_UP,
                    PLYING_SHIP, SUPPER_STAR_FALL_FIRST_TIME, SUPPER_FALL, UPGRADE_MORE, COLLECT_EXP)

enum class BulletSoundType : uint8_t { NONE = 0, BULLET_BOUCING_1C = 1, BULLET_EXPLORE_1C = 2 };
BOOST_DESCRIBE_ENUM(BulletSoundType, NONE, BULLET_BOUCING_1C, BULLET_EXPLORE_1C)

enum class HeroAudioType : uint8_t { FIRE = 1, RELOAD_SOUND = 2 };
BOOST_DESCRIBE_ENUM(HeroAudioType, FIRE, RELOAD_SOUND)

enum class HeroVoiceType : uint8_t {
    START_VOICE = 1,
    DEF_VOICE = 2,
    ATK_VOICE = 3,
    MULTI_KILL_VOICE = 4,
    RESPAWN_VOICE = 5,
    FURY_VOICE = 6,
    TAUNT_VOICE = 7,
};
BOOST_DESCRIBE_ENUM(HeroVoiceType, START_VOICE, DEF_VOICE, ATK_VOICE, MULTI_KILL_VOICE, RESPAWN_VOICE, FURY_VOICE,
                    TAUNT_VOICE)

// The clip a sound value names: the value's own name; empty for NONE and none (no sound) and for a value its
// enumeration does not list.
template <class E>
std::string ClipName(E value) {
    const std::optional<std::string_view> name = Base::EnumName(value);
    return name && *name != "NONE" && *name != "none" ? std::string(*name) : std::string();
}

// A sound value with its clip, by the clip's name.
template <class E>
struct SoundByType {
    E type{};
    std::string audio;
};
using MenuSFX = SoundByType<MenuSfxType>;
using MenuMusic = SoundByType<MenuMusicType>;
using MenuAnnouncer = SoundByType<AnnouncerType>;
using IngameAnouVoice = SoundByType<AnnouncerType>;
using LamaSound = SoundByType<LamaSoundType>;
using IngameHeroVoice = SoundByType<HeroVoiceType>;
using HeroSound = SoundByType<HeroAudioType>;
using Sound_GeneralType = SoundByType<GeneralSoundType>;
using Sound_BulletType = SoundByType<BulletSoundType>;
using AudioHeroSelectedOnce = SoundByType<SFXHeroSelectedType>;
// One voice line of a hero.
struct HeroVoice {
    Lockstep::HeroType heroType{};
    std::string clip;
};

// Every value of an enumeration paired with the clip of its own name (the values without a clip left out).
template <class E>
std::vector<SoundByType<E>> SoundsByName() {
    std::vector<SoundByType<E>> list;
    for (const auto& entry : Base::EnumEntries<E>())
        if (std::string clip = ClipName(entry.value); !clip.empty()) list.push_back({entry.value, std::move(clip)});
    return list;
}

// Loads a clip by its name; nullopt when there is none.
using ClipLoader = std::function<std::optional<Engine::SoundData>(const std::string& name)>;
// Looks a name up in the built sounds and tunes of the bundles ("sounds/<folder>/<name>.wav",
// "music/<name>.wav"). A clip that is there but cannot be read is an Engine::AudioError naming it.
ClipLoader BundleClipLoader(const Engine::Bundles& bundles);

}  // namespace Game
