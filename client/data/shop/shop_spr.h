// The shop's colours and item pictures (content/tables/shop_colors.yaml): the lettering of skin and card
// rarities and the highlighted button, and the picture of each item kind, coins and gems by the pile an amount
// makes. The look-ups read the table they are asked of, so whoever shows one is handed the run's table; the
// first entry of a colour type (of an item kind's pile) wins, a colour type nobody authored reads white and an
// item kind nobody drew shows no picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/data/shop/item_type.h"
#include "client/data/shop/rarity.h"
#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "platform/engine/ui/theme.h"

namespace Game {

// The skin colours share their numbers with SkinRare, the card colours are Rare + 10.
enum class ColorType : int32_t {
    SKIN_DEFAULT = 0,
    SKIN_COMMON = 1,
    SKIN_EPIC = 2,
    SKIN_LEGENDARY = 3,
    SKIN_EVENT = 4,
    COMMON_COLOR = 10,
    EPIC_COLOR = 11,
    LEGENDARY_COLOR = 12,
    COLOR_HIGHLIGHT_BUTTON = 20
};
BOOST_DESCRIBE_ENUM(ColorType, SKIN_DEFAULT, SKIN_COMMON, SKIN_EPIC, SKIN_LEGENDARY, SKIN_EVENT, COMMON_COLOR,
                    EPIC_COLOR, LEGENDARY_COLOR, COLOR_HIGHLIGHT_BUTTON)

struct ColorItemConfig {
    ColorType colorType = ColorType::SKIN_DEFAULT;
    Engine::ThemeColor color;
};
BOOST_DESCRIBE_STRUCT(ColorItemConfig, (), (colorType, color))

// The picture of an item kind (a TypeItemInGame number); coins and gems have one a pile, shown from its
// `minQuantity` up to the next pile's.
struct ItemSprConfig {
    int32_t itemType = 0;
    int32_t minQuantity = 0;
    std::string spr;
    std::string sprTrim;  // cut to what it shows; none shows `spr` trimmed or not
};
BOOST_DESCRIBE_STRUCT(ItemSprConfig, (), (itemType, minQuantity, spr, sprTrim))

struct ShopSpr {
    std::vector<ColorItemConfig> arrayColorConfig;
    std::vector<ItemSprConfig> arrayItemSpr;

    // The picture of an item kind: the pile `quantity` makes (an amount below the smallest pile shows that
    // one); none, logged, for a kind without one.
    std::string GetSprite(TypeItemInGame type, int32_t quantity, bool isTrim = false) const;

    Engine::ThemeColor GetColor(ColorType type) const;
    Engine::ThemeColor GetColor(Rare rare) const;
    Engine::ThemeColor GetColor(SkinRare skinRare) const;

private:
    Engine::ThemeColor ColorOf(int32_t type) const;
};
BOOST_DESCRIBE_STRUCT(ShopSpr, (), (arrayColorConfig, arrayItemSpr))

}  // namespace Game
