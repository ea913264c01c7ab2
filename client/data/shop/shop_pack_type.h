// The kinds of the shop's pack offers, by the number the shop's sections and its promotion know them by.
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"

namespace Game {

enum class ShopPackType : int32_t {
    BATTLE_PASS_PACK = 3,
    BOOSTER_PACK = 4,
    MONTH_PACK = 5,
    LUCKY_PACK = 6,
    SPECIAL_EVENT_PACK = 7,
    PIGG_PACK = 8,
    ARENA_PACK = 9,
    SPECIAL_SKIN_PACK = 10,
};
BOOST_DESCRIBE_ENUM(ShopPackType, BATTLE_PASS_PACK, BOOSTER_PACK, MONTH_PACK, LUCKY_PACK, SPECIAL_EVENT_PACK, PIGG_PACK,
                    ARENA_PACK, SPECIAL_SKIN_PACK)

}  // namespace Game
