// What a hero or skill level costs: one table of rows {level, cards, coins, exp} per rarity, read from the
// content tables, and the level cap of each rarity. The level-1 row is the unlock cost. Rows and caps are
// authored apart: nothing ties a rarity's last row to its cap. Client and server read the same table, so a price
// shown is the price charged.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"

namespace Rules {

struct UpgradeCostRow {
    int32_t level = 0;
    int32_t cards = 0;
    int32_t coins = 0;
    int32_t exp = 0;
};

BOOST_DESCRIBE_STRUCT(UpgradeCostRow, (), (level, cards, coins, exp))

// The table as its file holds it.
struct UpgradeCostRarity {
    int32_t rare = 0;
    std::vector<UpgradeCostRow> rows;
};
BOOST_DESCRIBE_STRUCT(UpgradeCostRarity, (), (rare, rows))

struct UpgradeCostFile {
    // The caps of the common, epic and legendary rarities.
    int32_t COMMON_MAX_LEVEL = 11;
    int32_t EPIC_MAX_LEVEL = 9;
    int32_t LENGENDARY_MAX_LEVEL = 7;
    std::vector<UpgradeCostRarity> rarities;
};
BOOST_DESCRIBE_STRUCT(UpgradeCostFile, (), (COMMON_MAX_LEVEL, EPIC_MAX_LEVEL, LENGENDARY_MAX_LEVEL, rarities))

class UpgradeCosts {
public:
    // Throws std::runtime_error naming the fault: every rarity needs a row, costs and caps are 0 or more.
    static UpgradeCosts FromFile(UpgradeCostFile file);
    // Rows by rarity number; throws std::runtime_error naming the fault for a malformed table.
    static UpgradeCosts FromJson(std::string_view text);

    // The first row of that level in the rarity's first entry; a level it has no row of gives the entry's last
    // row in file order, an unknown rarity all zeros.
    UpgradeCostRow Row(int32_t rare, int32_t level) const;
    // The rarity's authored cap; 0 for any rarity but common, epic and legendary.
    int32_t MaxLevel(int32_t rare) const;

private:
    std::map<int32_t, std::vector<UpgradeCostRow>> byRare_;
    int32_t commonMax_ = 0, epicMax_ = 0, legendaryMax_ = 0;
};

}  // namespace Rules
