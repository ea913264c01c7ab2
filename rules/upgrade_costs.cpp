#include "rules/upgrade_costs.h"

#include <stdexcept>
#include <string>

#include "platform/base/json_mapping.h"

namespace Rules {

UpgradeCosts UpgradeCosts::FromJson(std::string_view text) {
    UpgradeCostFile file;
    try {
        file = Base::ReadJson<UpgradeCostFile>(text);
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(std::string("upgrade cost table: ") + e.what());
    }
    return FromFile(std::move(file));
}

UpgradeCosts UpgradeCosts::FromFile(UpgradeCostFile file) {
    UpgradeCosts costs;
    if (file.COMMON_MAX_LEVEL < 0 || file.EPIC_MAX_LEVEL < 0 || file.LENGENDARY_MAX_LEVEL < 0)
        throw std::runtime_error("upgrade cost table: a level cap is below 0");
    costs.commonMax_ = file.COMMON_MAX_LEVEL;
    costs.epicMax_ = file.EPIC_MAX_LEVEL;
    costs.legendaryMax_ = file.LENGENDARY_MAX_LEVEL;
    for (auto& rarity : file.rarities) {
        if (rarity.rows.empty()) {
            throw std::runtime_error("upgrade cost table: rarity " + std::to_string(rarity.rare) + " has no rows");
        }
        for (std::size_t i = 0; i < rarity.rows.size(); ++i) {
            const auto& row = rarity.rows[i];
            if (row.cards < 0 || row.coins < 0 || row.exp < 0) {
                throw std::runtime_error("upgrade cost table: rarity " + std::to_string(rarity.rare) + " row " +
                                         std::to_string(i) + " has a cost below 0");
            }
        }
        // A second entry of a rarity is never read: the first one answers.
        costs.byRare_.emplace(rarity.rare, std::move(rarity.rows));
    }
    return costs;
}

UpgradeCostRow UpgradeCosts::Row(int32_t rare, int32_t level) const {
    auto it = byRare_.find(rare);
    if (it == byRare_.end()) return {};
    for (const auto& row : it->second) {
        if (row.level == level) return row;
    }
    return it->second.back();
}

int32_t UpgradeCosts::MaxLevel(int32_t rare) const {
    switch (rare) {
        case 0:
            return commonMax_;
        case 1:
            return epicMax_;
        case 2:
            return legendaryMax_;
        default:
            return 0;
    }
}

}  // namespace Rules
