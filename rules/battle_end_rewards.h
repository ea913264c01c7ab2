// What a battle end pays, by result and by final place: the base amounts of a win, a draw and a loss, and the
// place tables of solo survival and king mode (with the king's bonus for holding the crown at the end). The
// place tables are content (mode_rewards.json): the server pays by them and hands them to the game as the
// survival and king properties, whose records these are, so that the trophies the result screen shows are the
// ones the server pays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"

namespace Rules {

namespace BattleEndConst {
inline constexpr int32_t BATTLE_KEY_WIN = 20, BATTLE_KEY_DRAW = 10, BATTLE_KEY_LOSE = 6;
inline constexpr int32_t TROPHIE_KEY_WIN = 30, TROPHIE_KEY_DRAW = 0, TROPHIE_KEY_LOSE = -30;
inline constexpr int32_t EXP_WIN = 10, EXP_DRAW = 5, EXP_LOSE = 2;
}  // namespace BattleEndConst

// The reward of one final place (or of the king's crown).
struct BattleEndRewards {
    int32_t trophie = 0;
    int32_t exp = 0;
    int32_t key = 0;
};
BOOST_DESCRIBE_STRUCT(BattleEndRewards, (), (trophie, exp, key))

// Entry i of a place list holds the rewards of final place i + 1.
struct GameModeFinalRankConfig {
    BattleEndRewards battleEndRewards;
};
BOOST_DESCRIBE_STRUCT(GameModeFinalRankConfig, (), (battleEndRewards))

struct SoloSurvivalRewardsConfig {
    std::vector<GameModeFinalRankConfig> rankConfigs;
};
BOOST_DESCRIBE_STRUCT(SoloSurvivalRewardsConfig, (), (rankConfigs))

struct SurvialModeRewardsConfig {
    std::string version;
    SoloSurvivalRewardsConfig soloModeConfigs;
};
BOOST_DESCRIBE_STRUCT(SurvialModeRewardsConfig, (), (version, soloModeConfigs))

struct KingModeRewardsConfig {
    std::string version;
    std::vector<GameModeFinalRankConfig> rankConfigs;
    BattleEndRewards kingBonusRewards;
};
BOOST_DESCRIBE_STRUCT(KingModeRewardsConfig, (), (version, rankConfigs, kingBonusRewards))

// Both place tables, as the content file holds them (without versions).
struct ModeRewardTables {
    SurvialModeRewardsConfig survivalConfig;
    KingModeRewardsConfig kingModeConfig;

    // Reads the content file and gives each table the version of its own rows, so that a changed row changes
    // its table's version and nothing else does. Throws std::runtime_error naming the fault: each table needs
    // its places, at most twelve.
    static ModeRewardTables FromJson(std::string_view text);
    static ModeRewardTables FromFile(ModeRewardTables file);
};
BOOST_DESCRIBE_STRUCT(ModeRewardTables, (), (survivalConfig, kingModeConfig))

// The place's row of a table, or none (a zero reward) for a place outside it.
BattleEndRewards PlaceRewardOf(const std::vector<GameModeFinalRankConfig>& places, int32_t place);

}  // namespace Rules
