/*
 * Prepares and checks the tables of local play. ExtractKeys fills the item fields in place, while
 * Check reads the keys for itself on copies, so the two can run in either order and Check leaves
 * the config as it was. Problems are gathered with the path of the entry at fault, and none stops
 * the search.
 */
#include "client/data/config/data_local_config.h"

#include <fmt/format.h>

namespace Game {

void DataLocalConfig::ExtractKeys() {
    for (DTDailyDealModel& deal : listDailyDeals) {
        for (DTDealItemModel& item : deal.arrayItem) item.Extract();
        deal.freeItem.Extract();
    }
}

namespace {
void CheckItem(const DTDealItemModel& item, const std::string& where, std::vector<std::string>& problems) {
    // Extract writes into the item, so the check works on a copy of this const one.
    DTDealItemModel read = item;
    // The type is meaningful only after Extract has succeeded, so the order of the two tests
    // matters.
    if (!read.Extract() || !IsItemType(read.type)) {
        problems.push_back(
            fmt::format("{}: key '{}' is not '<item type>_<item id>' of a known item type", where, item.key));
    }
    if (item.quantity < 1)
        problems.push_back(fmt::format("{}: '{}' gives nothing (quantity {})", where, item.key, item.quantity));
    if (!item.price.empty() && !ReadPrice(item.price)) {
        problems.push_back(fmt::format("{}: price '{}' is not '#' or '&' and a whole amount", where, item.price));
    }
}

void CheckBox(const DTBattleBoxModel& box, const std::string& where, std::vector<std::string>& problems) {
    if (box.GetListItem().empty()) problems.push_back(where + ": the box gives nothing");
}
}  // namespace

std::vector<std::string> DataLocalConfig::Check() const {
    std::vector<std::string> problems;
    CheckBox(rewardPassTutorial, "rewardPassTutorial", problems);
    for (std::size_t i = 0; i < listBoxs.size(); ++i) CheckBox(listBoxs[i], fmt::format("listBoxs[{}]", i), problems);
    for (std::size_t i = 0; i < listDailyDeals.size(); ++i) {
        const DTDailyDealModel& deal = listDailyDeals[i];
        const std::string where = fmt::format("listDailyDeals[{}]", i);
        if (deal.arrayItem.empty()) problems.push_back(where + ": the deal sells nothing");
        for (std::size_t j = 0; j < deal.arrayItem.size(); ++j)
            CheckItem(deal.arrayItem[j], fmt::format("{}.arrayItem[{}]", where, j), problems);
        // An inactive free item is skipped, whatever its key says.
        if (deal.freeItem.IsActive()) {
            CheckItem(deal.freeItem, where + ".freeItem", problems);
            // CheckItem accepts a well-formed price, so a free item needs this extra test.
            if (!deal.freeItem.price.empty()) problems.push_back(where + ".freeItem: a free item has no price");
        }
    }
    return problems;
}

}  // namespace Game
