/*
 * Finds shop packs by id through two maps from pack id to list position, both built in Init.
 */
#include "client/economy/shop/shop_data_mgr.h"

#include <stdexcept>

#include "platform/base/log.h"

namespace Game {

namespace {

template <class Pack>
std::map<int32_t, std::size_t> IndexById(const std::vector<Pack>& packs) {
    std::map<int32_t, std::size_t> index;
    // emplace keeps the entry already there: ids 5, 7, 5 give 5 at place 0 and 7 at place 1.
    for (std::size_t i = 0; i < packs.size(); ++i) index.emplace(packs[i].packId, i);
    return index;
}

}  // namespace

void ShopDataMgr::Init(std::shared_ptr<const ShopConfig> shopConfig, const ShopSpr& shopSpr) {
    // Checked before anything is assigned, so a refused call leaves the former catalogue and index
    // in place.
    if (!shopConfig) throw std::invalid_argument("the shop's look-up needs a catalogue");
    shopConfig_ = std::move(shopConfig);
    shopSpr_ = shopSpr;
    dicBoosterPack_ = IndexById(shopConfig_->booterConfigs);
    dicMonthPack_ = IndexById(shopConfig_->monthlyPacks);
}

BooterItemConfig ShopDataMgr::GetBoosterPackConfig(int32_t packId) const {
    // The map gives only a position; the pack is copied from the catalogue at the time of the
    // call, so the caller holds its own copy.
    auto found = dicBoosterPack_.find(packId);
    if (found == dicBoosterPack_.end()) {
        Base::Log::Error("Booster Pack is null");
        return {};
    }
    return shopConfig_->booterConfigs[found->second];
}

MonthlyPackItemConfig ShopDataMgr::GetMonthlyItemConfig(int32_t packId) const {
    auto found = dicMonthPack_.find(packId);
    if (found == dicMonthPack_.end()) {
        Base::Log::Error("error, GetMonthlyItemConfig - {}", packId);
        return {};
    }
    return shopConfig_->monthlyPacks[found->second];
}

}  // namespace Game
