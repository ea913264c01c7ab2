// What a hero or skill level costs: one table of rows {level, cards, coins, exp} per rarity, read from the
// content tables. The level-1 row is the unlock cost; the last row of a rarity is its cap. Client and server read
// the same table, so a price shown is the price charged.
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
    std::vector<UpgradeCostRarity> rarities;
};
BOOST_DESCRIBE_STRUCT(UpgradeCostFile, (), (rarities))

class UpgradeCosts {
public:
    // Throws std::runtime_error naming the fault: rows must run 1, 2, 3 ... with costs of 0 or more.
    static UpgradeCosts FromFile(UpgradeCostFile file);
    // Rows by rarity number; throws std::runtime_error naming the fault for a malformed or unordered table.
    static UpgradeCosts FromJson(std::string_view text);

    // The row of that level; a level past the table gives the rarity's last row, an unknown rarity all zeros.
    UpgradeCostRow Row(int32_t rare, int32_t level) const;
    // The highest level of the rarity's table, 0 for an unknown rarity.
    int32_t MaxLevel(int32_t rare) const;

private:
    std::map<int32_t, std::vector<UpgradeCostRow>> byRare_;
};

}  // namespace Rules
