// What a hero or skill level costs: per rarity, rows {level, cardNeed, coinNeed, xpGain} read from the content
// tables, and the level cap of each rarity. The level-1 row is the unlock cost. Rows and caps are authored apart:
// nothing ties a rarity's last row to its cap. Client and server read the same table, so a price shown is the
// price charged.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"

namespace Rules {

// The row that leads to `level`: the cards and coins spent to reach it and the profile experience it grants.
struct UpgradeByLevel {
    int32_t level = 0;
    int32_t cardNeed = 0;
    int32_t coinNeed = 0;
    int32_t xpGain = 0;
};
BOOST_DESCRIBE_STRUCT(UpgradeByLevel, (), (level, cardNeed, coinNeed, xpGain))

// The rows of one rarity, heroes' or skills'.
struct UpgradeByRare {
    int32_t rare = 0;
    std::vector<UpgradeByLevel> upgradeByLevel;

    // The first row of that level in file order; a level without a row gives the last row in file order.
    // Throws std::runtime_error for a rarity without rows (a loaded table has none such).
    UpgradeByLevel GetHeroUpgrade(int32_t level) const;
};
BOOST_DESCRIBE_STRUCT(UpgradeByRare, (), (rare, upgradeByLevel))

struct UpgradeItemConfig {
    // The caps of the common, epic and legendary rarities.
    int32_t COMMON_MAX_LEVEL = 11;
    int32_t EPIC_MAX_LEVEL = 9;
    int32_t LENGENDARY_MAX_LEVEL = 7;
    std::vector<UpgradeByRare> heroesUpgrade;

    // The table as given once it holds: every rarity has a row, costs and caps are 0 or more. Throws
    // std::runtime_error naming the fault.
    static UpgradeItemConfig FromFile(UpgradeItemConfig file);
    // Reads and checks a table file; throws std::runtime_error naming the fault.
    static UpgradeItemConfig FromJson(std::string_view text);

    // The row of the rarity's first entry for that level (see GetHeroUpgrade); all zeros for a rarity without
    // an entry.
    UpgradeByLevel GetUpgradeConfig(int32_t rare, int32_t level) const;
    // The rarity's authored cap; 0 for any rarity but common, epic and legendary.
    int32_t GetLevelMax(int32_t rare) const;
};
BOOST_DESCRIBE_STRUCT(UpgradeItemConfig, (), (COMMON_MAX_LEVEL, EPIC_MAX_LEVEL, LENGENDARY_MAX_LEVEL, heroesUpgrade))

}  // namespace Rules
