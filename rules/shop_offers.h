// The pack offers the shop runs for every player, as the shop table writes them and the log-in's shop record
// tells them: for each kind whether it runs and its packs (booster and monthly packs by their ids in the shop
// table, pig packs by pig box id, arena packs by arena, skin packs by skin id); the battle pass's offer also
// carries its discount.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/fields.h"

namespace Rules {

struct ShopOffer {
    bool isActive = false;
    std::vector<int32_t> packs;
    int32_t percentOff = 0;  // the battle pass's discount, in percent
};
BOOST_DESCRIBE_STRUCT(ShopOffer, (), (isActive, packs, percentOff))

struct ShopOffers {
    ShopOffer boosterPack;
    ShopOffer monthPack;
    ShopOffer pigGPack;
    ShopOffer arenaPack;
    ShopOffer skinPack;
    ShopOffer battlePassPack;
};
BOOST_DESCRIBE_STRUCT(ShopOffers, (), (boosterPack, monthPack, pigGPack, arenaPack, skinPack, battlePassPack))

}  // namespace Rules
