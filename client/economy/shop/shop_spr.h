// The shop's colours (content/tables/shop_colors.yaml): the lettering of skin and card rarities and the
// highlighted button. InitDic files them in one table for the whole run, where the first entry of a colour
// type wins and a later call only adds the types still missing; a type nobody authored reads white.
#pragma once

#include <cstdint>
#include <vector>

#include "client/economy/rarity.h"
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

struct ShopSpr {
    std::vector<ColorItemConfig> arrayColorConfig;

    void InitDic() const;

    static Engine::ThemeColor GetColor(ColorType type);
    static Engine::ThemeColor GetColor(Rare rare);
    static Engine::ThemeColor GetColor(SkinRare skinRare);
};
BOOST_DESCRIBE_STRUCT(ShopSpr, (), (arrayColorConfig))

}  // namespace Game
