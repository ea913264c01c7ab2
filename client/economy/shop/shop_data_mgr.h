// The shop's one look-up of the run: it keeps the catalogue and the shop's colours and pictures it was given,
// and finds booster and monthly packs by id, the first pack of an id winning. The packs are read from the
// catalogue itself, so a server overlay applied after Init shows in them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "client/data/shop/shop_config.h"
#include "client/data/shop/shop_spr.h"

namespace Game {

// The app holds the one of a run and hands it to whoever looks packs up.
class ShopDataMgr {
public:
    // Called once the configuration is loaded; a later call replaces the catalogue and its index. Throws
    // std::invalid_argument for no catalogue.
    void Init(std::shared_ptr<const ShopConfig> shopConfig, const ShopSpr& shopSpr);

    // None before Init.
    const ShopConfig* GetShopConfig() const { return shopConfig_.get(); }
    // The colours and item pictures the menus show; empty before Init.
    const ShopSpr& GetShopSpr() const { return shopSpr_; }
    // An all-zero pack without a name (logged) for an id the catalogue lacks.
    BooterItemConfig GetBoosterPackConfig(int32_t packId) const;
    MonthlyPackItemConfig GetMonthlyItemConfig(int32_t packId) const;

private:
    std::shared_ptr<const ShopConfig> shopConfig_;
    ShopSpr shopSpr_;
    // Pack id to its place in the catalogue's list; the overlay changes packs but never the lists.
    std::map<int32_t, std::size_t> dicBoosterPack_;
    std::map<int32_t, std::size_t> dicMonthPack_;
};

}  // namespace Game
