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
    for (auto& rarity : file.rarities) {
        if (rarity.rows.empty()) {
            throw std::runtime_error("upgrade cost table: rarity " + std::to_string(rarity.rare) + " has no rows");
        }
        for (std::size_t i = 0; i < rarity.rows.size(); ++i) {
            const auto& row = rarity.rows[i];
            if (row.level != static_cast<int32_t>(i) + 1 || row.cards < 0 || row.coins < 0 || row.exp < 0) {
                throw std::runtime_error("upgrade cost table: rarity " + std::to_string(rarity.rare) + " row " +
                                         std::to_string(i) + " must be level " + std::to_string(i + 1) +
                                         " with costs of 0 or more");
            }
        }
        if (!costs.byRare_.emplace(rarity.rare, std::move(rarity.rows)).second) {
            throw std::runtime_error("upgrade cost table: rarity " + std::to_string(rarity.rare) + " twice");
        }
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
    auto it = byRare_.find(rare);
    return it == byRare_.end() ? 0 : it->second.back().level;
}

}  // namespace Rules
