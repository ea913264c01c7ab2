// The economy feature as the app runs it: the shop's pack look-up over the catalogue, and the player's boost
// counters, which a doubled battle-end reward uses up. The rest of the game reaches them through the feature.
#pragma once

#include <memory>
#include <utility>

#include "client/common/feature.h"
#include "client/economy/boost_manager.h"
#include "client/economy/shop/shop_data_mgr.h"

namespace Game {

struct EconomyNeeds {
    // The static configuration's catalogue and its pictures.
    std::shared_ptr<const ShopConfig> shopConfig;
    ShopSpr shopSpr;
};

class EconomyFeature final : public Feature {
public:
    explicit EconomyFeature(EconomyNeeds needs) : needs_(std::move(needs)) {}

    // Indexes the catalogue; throws std::invalid_argument for none.
    void Open() override { shop_.Init(needs_.shopConfig, needs_.shopSpr); }

    ShopDataMgr& Shop() { return shop_; }
    BoostManager& Boosts() { return boosts_; }

private:
    EconomyNeeds needs_;
    ShopDataMgr shop_;
    BoostManager boosts_;
};

}  // namespace Game
