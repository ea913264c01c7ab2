/*
 * Picks the tip text for the loading screen in two draws: a weighted one for the kind of tip, then
 * one among the tips of that kind that fit the game mode. The battle count selects the column of
 * the weight table and guild membership and role select the table; for hero and skill tips the
 * battle count also limits the arena. The draw function must return 0 to n-1 for an argument n,
 * since its result is used as an index.
 */
#include "client/loading/loading_tip_config.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "client/data/localization/localization_mgr.h"
#include "platform/base/json_mapping.h"

namespace Game {

// Cells are running totals, not single weights: the row is the numeric LoadingTipType, the column
// the battle bracket. Column 1 reads 10, 40, 95, 100, so draws 0-9 give row 0, 10-39 row 1, 40-94
// row 2 and 95-99 row 3. A 0 can never exceed a draw and switches its row off.
const LoadingTipConfig::WeightTable LoadingTipConfig::USER_NOT_IN_GUILD = {{
    {5, 10, 15, 20, 25, 30},
    {30, 40, 50, 55, 60, 65},
    {100, 95, 90, 80, 80, 85},
    {0, 100, 100, 100, 100, 100},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
}};

// From column 1 on, row 4 is open too. Column 2 reads 15, 45, 75, 85, 100, which means shares of
// 15, 30, 30, 10 and 15 percent.
const LoadingTipConfig::WeightTable LoadingTipConfig::USER_IN_GUILD = {{
    {5, 10, 15, 20, 25, 30},
    {30, 40, 45, 50, 55, 60},
    {100, 90, 75, 65, 70, 75},
    {0, 95, 85, 75, 80, 85},
    {0, 100, 100, 100, 100, 100},
    {0, 0, 0, 0, 0, 0},
}};

// The only table that reaches row 5. Column 3 reads 20, 45, 65, 70, 75, 100: shares of 20, 25, 20,
// 5, 5 and 25 percent. When editing, keep a column rising until it reaches 100.
const LoadingTipConfig::WeightTable LoadingTipConfig::USER_IS_LEADER_OR_CO_LEADER = {{
    {5, 10, 15, 20, 25, 25},
    {30, 35, 40, 45, 50, 50},
    {100, 85, 70, 65, 70, 70},
    {0, 90, 75, 70, 75, 75},
    {0, 95, 80, 75, 80, 80},
    {0, 100, 100, 100, 100, 100},
}};

LoadingTipConfig::LoadingTipConfig(LoadingTipFile tips, TextOf textOf)
    : tips_(std::move(tips)), textOf_(std::move(textOf)) {
    // Tests the member, because the parameter has been moved from. Failing here keeps DrawOne free
    // to call textOf_ unchecked.
    if (!textOf_) throw std::invalid_argument("the loading tips need their texts");
}

LoadingTipConfig LoadingTipConfig::FromJson(const std::string& json, TextOf textOf) {
    return LoadingTipConfig(Base::ReadJson<LoadingTipFile>(json), std::move(textOf));
}

// Counts the bounds the battle count has reached, which needs BattleColumnValue in ascending
// order. A count equal to a bound already belongs to the next column.
int32_t LoadingTipConfig::GetColumnByBattle(int32_t battle) {
    int32_t column = 0;
    while (column < static_cast<int32_t>(BattleColumnValue.size()) && battle >= BattleColumnValue[column]) ++column;
    return column;
}

LoadingTipType LoadingTipConfig::GetRandomLoadingTipType(int32_t column, int32_t rndValue,
                                                         const WeightTable& tableToCheck) {
    if (column < 0 || column >= 6) return LoadingTipType::SKILL_AND_HERO;
    for (int32_t row = 0; row < 6; ++row) {
        // The first total above the draw wins. For a player without a guild in column 3, a draw of
        // 55 passes 20 and 55, as equal is not enough, and stops at 80, row 2.
        if (tableToCheck[row][column] > rndValue) return static_cast<LoadingTipType>(row);
    }
    // Reached only when no total in the column exceeds the draw, as with a draw of 100 or more.
    return LoadingTipType::SKILL_AND_HERO;
}

const LoadingTipConfig::WeightTable& LoadingTipConfig::TableFor(const TipPlayer& player) {
    // Membership is tested first, so a role set on a player without a guild has no effect.
    if (!player.isInGuild) return USER_NOT_IN_GUILD;
    if (player.guildRole == 0 || player.guildRole == 1) return USER_IS_LEADER_OR_CO_LEADER;
    return USER_IN_GUILD;
}

ArenaType LoadingTipConfig::ConvertBattleToArenaType(int32_t btleCount) {
    // Upper bounds are inclusive: 6 battles still give PRIVATE, 7 give BRONZE.
    if (btleCount < 1) return ArenaType::RECRUIT;
    if (btleCount <= 6) return ArenaType::PRIVATE;
    if (btleCount <= 25) return ArenaType::BRONZE;
    if (btleCount <= 100) return ArenaType::SILVER;
    if (btleCount <= 250) return ArenaType::GOLD;
    // The platinum arena is passed over: from 251 battles on a player is shown the diamond arena's tips.
    if (btleCount <= 450) return ArenaType::DIAMOND;
    if (btleCount <= 650) return ArenaType::MASTER;
    return ArenaType::CHAMPION;
}

std::string LoadingTipConfig::GetTipsToShowOnLoading(const TipPlayer& player, Lockstep::InGameMode mode,
                                                     const Draw& draw) const {
    const int32_t rndValue = draw(100);
    const LoadingTipType type =
        GetRandomLoadingTipType(GetColumnByBattle(player.battleCount), rndValue, TableFor(player));
    // If the drawn kind has no tip for this mode the result is empty; no other kind is tried.
    return GetRandomContentByTipType(type, player.battleCount, mode, draw);
}

std::string LoadingTipConfig::TestGetTipsToShowOnLoading(bool isFirst, int32_t bttle, bool isInGuid, bool isLeader,
                                                         Lockstep::InGameMode mode, const Draw& draw) const {
    if (!isFirst) {
        // Skips the weight tables: one of three consecutive types from REWARD on, drawn evenly if
        // draw is even. The battle and guild arguments are ignored on this path.
        const auto type = static_cast<LoadingTipType>(static_cast<int32_t>(LoadingTipType::REWARD) + draw(3));
        return GetRandomContentByTipType(type, 10, mode, draw);
    }
    return GetTipsToShowOnLoading({.battleCount = bttle, .isInGuild = isInGuid, .guildRole = isLeader ? 0 : -1}, mode,
                                  draw);
}

std::string LoadingTipConfig::GetRandomContentByTipType(LoadingTipType type, int32_t btleCount,
                                                        Lockstep::InGameMode mode, const Draw& draw) const {
    const std::vector<ELSorl>* list = nullptr;
    switch (type) {
        case LoadingTipType::SKILL_AND_HERO:
            return GetRandomContentForHeroAndSkill(btleCount, mode, draw);
        case LoadingTipType::REWARD:
            list = &tips_.listEnumRewardTips;
            break;
        case LoadingTipType::BASIC_BATTLE_TIP:
            list = &tips_.listEnumBasicBattleTips;
            break;
        case LoadingTipType::BATTLE_TIPS:
            list = &tips_.listEnumBattleTips;
            break;
        case LoadingTipType::GUILD_MEMBER:
            list = &tips_.listEnumGuildMemberTips;
            break;
        case LoadingTipType::GUILD_LEADER_CO_LEADER:
            list = &tips_.listEnumGuildLeaderTips;
            break;
    }
    // Still null only for a value outside the enum's handled cases, which yields an empty text.
    if (!list) return {};
    std::vector<ELSorl> candidates;
    // Filtering before the draw means a tip bound to another mode takes no share of the chance.
    std::copy_if(list->begin(), list->end(), std::back_inserter(candidates),
                 [&](ELSorl tip) { return FitsMode(tip, mode); });
    return DrawOne(candidates, draw);
}

std::string LoadingTipConfig::GetRandomContentForHeroAndSkill(int32_t btleCount, Lockstep::InGameMode mode,
                                                              const Draw& draw) const {
    const ArenaType arena = ConvertBattleToArenaType(btleCount);
    std::vector<ELSorl> candidates;
    for (const LoadingHerosSkillTips& tip : tips_.listHeroSkillTips) {
        // With 30 battles the arena is SILVER, and a tip stays if its ArenaToShow compares no
        // higher. CHAMPION lets every arena's tips through.
        if ((arena == ArenaType::CHAMPION || tip.ArenaToShow <= arena) && FitsMode(tip.enumLocalized, mode))
            candidates.push_back(tip.enumLocalized);
    }
    return DrawOne(candidates, draw);
}

bool LoadingTipConfig::FitsMode(ELSorl tip, Lockstep::InGameMode mode) const {
    const auto bound = std::find_if(tips_.listModeTips.begin(), tips_.listModeTips.end(),
                                    [tip](const LoadingModeTip& t) { return t.enumLocalized == tip; });
    // A tip without an entry fits every mode, while an entry with an empty mode list fits none. If
    // a tip is listed twice, only its first entry counts.
    return bound == tips_.listModeTips.end() ||
           std::find(bound->modes.begin(), bound->modes.end(), mode) != bound->modes.end();
}

std::string LoadingTipConfig::DrawOne(const std::vector<ELSorl>& candidates, const Draw& draw) const {
    // Returns before drawing, so draw is not called with 0.
    if (candidates.empty()) return {};
    return textOf_(candidates[static_cast<std::size_t>(draw(static_cast<int32_t>(candidates.size())))]);
}

}  // namespace Game
