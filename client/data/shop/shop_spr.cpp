#include "client/data/shop/shop_spr.h"

#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include "platform/base/log.h"

namespace Game {

namespace {

constexpr Engine::ThemeColor kWhite{255, 255, 255, 255};
constexpr int32_t kCardColorOffset = 10;

std::map<int32_t, Engine::ThemeColor>& DicColor() {
    static std::map<int32_t, Engine::ThemeColor> colors;
    return colors;
}

// By item kind, then by the least amount of the pile.
std::map<std::pair<int32_t, int32_t>, ItemSprConfig>& DicItemSpr() {
    static std::map<std::pair<int32_t, int32_t>, ItemSprConfig> sprites;
    return sprites;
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
    for (const ItemSprConfig& entry : arrayItemSpr)
        DicItemSpr().emplace(std::pair{entry.itemType, entry.minQuantity}, entry);
}

void ShopSpr::ClearDic() {
    DicColor().clear();
    DicItemSpr().clear();
}

std::string ShopSpr::GetSprite(TypeItemInGame type, int32_t quantity, bool isTrim) {
    const auto& sprites = DicItemSpr();
    const int32_t kind = static_cast<int32_t>(type);
    auto first = sprites.lower_bound({kind, std::numeric_limits<int32_t>::min()});
    if (first == sprites.end() || first->first.first != kind) {
        Base::Log::Debug("no picture of item kind {}", kind);
        return {};
    }
    // The largest pile the amount reaches, else the smallest.
    auto pile = sprites.upper_bound({kind, quantity});
    const ItemSprConfig& shown = pile == first ? first->second : std::prev(pile)->second;
    return isTrim && !shown.sprTrim.empty() ? shown.sprTrim : shown.spr;
}

Engine::ThemeColor ShopSpr::GetColor(ColorType type) { return ColorOf(static_cast<int32_t>(type)); }

Engine::ThemeColor ShopSpr::GetColor(Rare rare) { return ColorOf(static_cast<int32_t>(rare) + kCardColorOffset); }

Engine::ThemeColor ShopSpr::GetColor(SkinRare skinRare) { return ColorOf(static_cast<int32_t>(skinRare)); }

}  // namespace Game
