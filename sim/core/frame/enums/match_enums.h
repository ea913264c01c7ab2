// Enumerations of a match: states, teams, modes, heroes, bot levels, items and
// map objects. Their values travel in snapshots and configurations: never renumber.
#pragma once

#include "platform/base/enum_names.h"

#include <cstdint>

namespace Lockstep {

enum class GameState : int32_t { NONE = 0, LOADING = 1, START = 2, WAIT_TO_PLAYING = 3, PLAYING = 4, GameOver = 5 };
// The list is kept by hand and must sit in the enum's own namespace. An enumerator left out still
// compiles but is missing from whatever walks the description.
BOOST_DESCRIBE_ENUM(GameState, NONE, LOADING, START, WAIT_TO_PLAYING, PLAYING, GameOver)

enum class TeamId : uint8_t {
    // Zero means no team, so a zero-filled field starts without one. The last value, 12, is
    // repeated in kTeamIdMax below, and the two must move together.
    NONE = 0,
    BLUE = 1,
    RED = 2,
    YELLOW = 3,
    ORANGE = 4,
    GREEN = 5,
    VIOLET = 6,
    BLUE_GREEN = 7,
    YELLOW_GREEN = 8,
    YELLOW_ORANGE = 9,
    RED_ORANGE = 10,
    RED_VIOLET = 11,
    BLUE_VIOLET = 12,
};
BOOST_DESCRIBE_ENUM(TeamId, NONE, BLUE, RED, YELLOW, ORANGE, GREEN, VIOLET, BLUE_GREEN, YELLOW_GREEN, YELLOW_ORANGE,
                    RED_ORANGE, RED_VIOLET, BLUE_VIOLET)
inline constexpr int kTeamIdMax = 12;

// The value 4 has no name, so KING is 5, and a count of the modes isn't the highest value plus
// one.
enum class InGameMode : int32_t {
    TEAM_COLLECT_STAR = 0,
    SOLO_SURVIVAL = 1,
    DUAL_SURVIVAL = 2,
    SQUAD_SURVIVAL = 3,
    KING = 5
};
BOOST_DESCRIBE_ENUM(InGameMode, TEAM_COLLECT_STAR, SOLO_SURVIVAL, DUAL_SURVIVAL, SQUAD_SURVIVAL, KING)
// The three survival modes: last hero or team standing inside the shrinking zone.
inline constexpr bool IsSurvival(InGameMode mode) {
    // Compares the modes by name, so a new survival mode isn't recognised until it is added here.
    return mode == InGameMode::SOLO_SURVIVAL || mode == InGameMode::DUAL_SURVIVAL || mode == InGameMode::SQUAD_SURVIVAL;
}

// Levels rise with their number. kBotLevelMax below is the highest value, 10, not the number of
// levels, which is 11.
enum class BotLevel : uint8_t {
    TUTORIAL = 0,
    AFK = 1,
    RECRUIT = 2,
    PRIVATE = 3,
    BRONZE = 4,
    SILVER = 5,
    GOLD = 6,
    PLATINUM = 7,
    DIAMOND = 8,
    MASTER = 9,
    CHALLENGER = 10,
};
BOOST_DESCRIBE_ENUM(BotLevel, TUTORIAL, AFK, RECRUIT, PRIVATE, BRONZE, SILVER, GOLD, PLATINUM, DIAMOND, MASTER,
                    CHALLENGER)
inline constexpr int kBotLevelMax = 10;

// Values run from 0 to 19 without a gap, so kHeroTypeCount, 20, can size an array indexed by hero
// type. Unlike kBotLevelMax it is a count, one past the last value.
enum class HeroType : int32_t {
    REDEMPTION_0a = 0,
    VIPER_0b = 1,
    VAN_GUARD_0c = 2,
    THUNDER_0d = 3,
    MORTAR_0e = 4,
    IRON_SIGHT_0f = 5,
    PALE_DRIFTER_1a = 6,
    TORVEN_1b = 7,
    RUSTBOLT_1c = 8,
    RAMPART_2a = 9,
    NIGHTFALL_2b = 10,
    PIPPA_TUFT_2c = 11,
    YSOLDE_3a = 12,
    CINDER_3b = 13,
    ORIEL_3c = 14,
    OLD_BOOMER_4a = 15,
    DON_TORO_4b = 16,
    KESTREL_4c = 17,
    GALDRA_5a = 18,
    SABLE_5b = 19,
};
BOOST_DESCRIBE_ENUM(HeroType, REDEMPTION_0a, VIPER_0b, VAN_GUARD_0c, THUNDER_0d, MORTAR_0e, IRON_SIGHT_0f,
                    PALE_DRIFTER_1a, TORVEN_1b, RUSTBOLT_1c, RAMPART_2a, NIGHTFALL_2b, PIPPA_TUFT_2c, YSOLDE_3a,
                    CINDER_3b, ORIEL_3c, OLD_BOOMER_4a, DON_TORO_4b, KESTREL_4c, GALDRA_5a, SABLE_5b)
inline constexpr int kHeroTypeCount = 20;

// Starts at 1, so a zero-filled field matches no role.
enum class HeroRole : uint8_t { TANKER = 1, ASSASIN = 2, MARKSMAN = 3 };
BOOST_DESCRIBE_ENUM(HeroRole, TANKER, ASSASIN, MARKSMAN)
enum class HeroRange : int32_t { SHORT_RANGE = 0, MEDIUM_RANGE = 1, LONG_RANGE = 2 };
BOOST_DESCRIBE_ENUM(HeroRange, SHORT_RANGE, MEDIUM_RANGE, LONG_RANGE)

enum class RecordingFlags : int32_t { None = 0, Input = 1, Checksums = 2, Default = 3, All = 255 };
// The values act as bits: Default, 3, is Input, 1, combined with Checksums, 2, and All, 255, sets
// the low eight bits. A scoped enum has no built-in | or &, so combining or testing flags takes a
// cast.
BOOST_DESCRIBE_ENUM(RecordingFlags, None, Input, Checksums, Default, All)

enum class ItemType : int32_t {
    // Zero and the values 6 to 9 have no name, so a zero-filled item type is not a valid kind of
    // item.
    EXP = 1,
    NORMAL_STAR = 2,
    SUPER_STAR = 3,
    NORMAL_HP = 4,
    CROW = 5,
    INCREASE_MAX_HP_ITEM = 10,
    INCREASE_DMG_ITEM = 11,
    INCREASE_ATK_SPEED_ITEM = 12,
    BONUS_SKILL_UPGRADE = 13,
};
BOOST_DESCRIBE_ENUM(ItemType, EXP, NORMAL_STAR, SUPER_STAR, NORMAL_HP, CROW, INCREASE_MAX_HP_ITEM, INCREASE_DMG_ITEM,
                    INCREASE_ATK_SPEED_ITEM, BONUS_SKILL_UPGRADE)

enum class SpawnType : uint8_t {
    // Numbered apart from ItemType: EXP is 2 here and 1 there, and the super star is 5 here and 3
    // there, so a spawn point's type can't be cast to an item type.
    Player = 0,
    Enviroment = 1,
    EXP = 2,
    MINIHP = 3,
    NORMALSTAR = 4,
    SUPERSTAR = 5,
    BASEZONE = 6,
    SKILL_ITEM = 7,
    BOX_ITEM = 8,
    BIG_BOX_ITEM = 9,
    CROWN = 10,
};
BOOST_DESCRIBE_ENUM(SpawnType, Player, Enviroment, EXP, MINIHP, NORMALSTAR, SUPERSTAR, BASEZONE, SKILL_ITEM, BOX_ITEM,
                    BIG_BOX_ITEM, CROWN)

enum class EnvirType : uint8_t { Bush = 0, Stone = 1, Decorative = 30 };
// Decorative is 30, far from its neighbours, so these values shouldn't be used directly as array
// indexes.
BOOST_DESCRIBE_ENUM(EnvirType, Bush, Stone, Decorative)

enum class SurvivalUpdateSafezoneType : uint8_t { WAIT_TO_SHRINK = 0, SHRINKING = 1, FINISH_SHRINKING = 2 };
BOOST_DESCRIBE_ENUM(SurvivalUpdateSafezoneType, WAIT_TO_SHRINK, SHRINKING, FINISH_SHRINKING)

enum class BoomState : uint8_t { DELAY = 0, UPDATE_TARGET = 1, MOVING = 2, WAITING_TO_DESTROY = 3, DESTROY = 4 };
// Zero is DELAY, so a zero-filled entity is already in the first state.
BOOST_DESCRIBE_ENUM(BoomState, DELAY, UPDATE_TARGET, MOVING, WAITING_TO_DESTROY, DESTROY)

}  // namespace Lockstep
