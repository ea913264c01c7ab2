/*
 * Loads and checks the upgrade costs, then looks them up by rarity and level. FromJson parses and
 * passes the result through FromFile, so a table built in code and one read from text meet the
 * same checks. GetUpgradeConfig picks the rarity and leaves the row to GetHeroUpgrade; the caps
 * are answered apart, by GetLevelMax.
 */
#include "rules/upgrade_costs.h"

#include <stdexcept>
#include <string>

#include "platform/base/json_mapping.h"

namespace Rules {

UpgradeItemConfig UpgradeItemConfig::FromJson(std::string_view text) {
    UpgradeItemConfig file;
    try {
        file = Base::ReadJson<UpgradeItemConfig>(text);
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(std::string("upgrade cost table: ") + e.what());
    }
    return FromFile(std::move(file));
}

UpgradeItemConfig UpgradeItemConfig::FromFile(UpgradeItemConfig file) {
    if (file.COMMON_MAX_LEVEL < 0 || file.EPIC_MAX_LEVEL < 0 || file.LENGENDARY_MAX_LEVEL < 0)
        throw std::runtime_error("upgrade cost table: a level cap is below 0");
    for (const UpgradeByRare& rarity : file.heroesUpgrade) {
        // An empty rarity is refused here because GetHeroUpgrade falls back on the last row.
        if (rarity.upgradeByLevel.empty()) {
            throw std::runtime_error("upgrade cost table: rarity " + std::to_string(rarity.rare) + " has no rows");
        }
        for (std::size_t i = 0; i < rarity.upgradeByLevel.size(); ++i) {
            const UpgradeByLevel& row = rarity.upgradeByLevel[i];
            if (row.cardNeed < 0 || row.coinNeed < 0 || row.xpGain < 0) {
                throw std::runtime_error("upgrade cost table: rarity " + std::to_string(rarity.rare) + " row " +
                                         std::to_string(i) + " has a cost below 0");
            }
        }
    }
    return file;
}

UpgradeByLevel UpgradeByRare::GetHeroUpgrade(int32_t level) const {
    // An entry that did not pass through FromFile can still be empty, and back() on an empty
    // vector is undefined.
    if (upgradeByLevel.empty()) {
        throw std::runtime_error("upgrade cost table: rarity " + std::to_string(rare) + " has no rows");
    }
    for (const UpgradeByLevel& row : upgradeByLevel) {
        if (row.level == level) return row;
    }
    // With rows 1 to 7, level 8 costs what row 7 does, and so does level 0: the cap is not applied
    // here.
    return upgradeByLevel.back();
}

UpgradeByLevel UpgradeItemConfig::GetUpgradeConfig(int32_t rare, int32_t level) const {
    // A second entry of a rarity is never read: the first one answers.
    for (const UpgradeByRare& rarity : heroesUpgrade) {
        if (rarity.rare == rare) return rarity.GetHeroUpgrade(level);
    }
    return {};
}

int32_t UpgradeItemConfig::GetLevelMax(int32_t rare) const {
    switch (rare) {
        case 0:
            return COMMON_MAX_LEVEL;
        case 1:
            return EPIC_MAX_LEVEL;
        case 2:
            return LENGENDARY_MAX_LEVEL;
        default:
            return 0;
    }
}

}  // namespace Rules
