#include "client/economy/shop/shop_spr.h"

#include <map>

namespace Game {

namespace {

constexpr Engine::ThemeColor kWhite{255, 255, 255, 255};
constexpr int32_t kCardColorOffset = 10;

std::map<int32_t, Engine::ThemeColor>& DicColor() {
    static std::map<int32_t, Engine::ThemeColor> colors;
    return colors;
}

// By number, so that a rarity without a colour type of its own (Rare::NONE gives 13) reads white too.
Engine::ThemeColor ColorOf(int32_t type) {
    const auto& colors = DicColor();
    auto found = colors.find(type);
    return found == colors.end() ? kWhite : found->second;
}

}  // namespace

void ShopSpr::InitDic() const {
    for (const ColorItemConfig& entry : arrayColorConfig)
        DicColor().emplace(static_cast<int32_t>(entry.colorType), entry.color);
}

Engine::ThemeColor ShopSpr::GetColor(ColorType type) { return ColorOf(static_cast<int32_t>(type)); }

Engine::ThemeColor ShopSpr::GetColor(Rare rare) { return ColorOf(static_cast<int32_t>(rare) + kCardColorOffset); }

Engine::ThemeColor ShopSpr::GetColor(SkinRare skinRare) { return ColorOf(static_cast<int32_t>(skinRare)); }

}  // namespace Game
