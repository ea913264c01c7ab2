#include "client/data/shop/shop_spr.h"

#include <algorithm>

#include "platform/base/log.h"

namespace Game {

namespace {

constexpr Engine::ThemeColor kWhite{255, 255, 255, 255};
constexpr int32_t kCardColorOffset = 10;

}  // namespace

// By number, so that a rarity without a colour type of its own (Rare::NONE gives 13) reads white too.
Engine::ThemeColor ShopSpr::ColorOf(int32_t type) const {
    auto found = std::ranges::find_if(arrayColorConfig, [type](const ColorItemConfig& entry) {
        return static_cast<int32_t>(entry.colorType) == type;
    });
    return found == arrayColorConfig.end() ? kWhite : found->color;
}

std::string ShopSpr::GetSprite(TypeItemInGame type, int32_t quantity, bool isTrim) const {
    const int32_t kind = static_cast<int32_t>(type);
    // The largest pile the amount reaches, else the smallest; of two entries of one pile the first.
    const ItemSprConfig* smallest = nullptr;
    const ItemSprConfig* reached = nullptr;
    for (const ItemSprConfig& entry : arrayItemSpr) {
        if (entry.itemType != kind) continue;
        if (!smallest || entry.minQuantity < smallest->minQuantity) smallest = &entry;
        if (entry.minQuantity <= quantity && (!reached || entry.minQuantity > reached->minQuantity)) reached = &entry;
    }
    if (!smallest) {
        Base::Log::Debug("no picture of item kind {}", kind);
        return {};
    }
    const ItemSprConfig& shown = reached ? *reached : *smallest;
    return isTrim && !shown.sprTrim.empty() ? shown.sprTrim : shown.spr;
}

Engine::ThemeColor ShopSpr::GetColor(ColorType type) const { return ColorOf(static_cast<int32_t>(type)); }

Engine::ThemeColor ShopSpr::GetColor(Rare rare) const { return ColorOf(static_cast<int32_t>(rare) + kCardColorOffset); }

Engine::ThemeColor ShopSpr::GetColor(SkinRare skinRare) const { return ColorOf(static_cast<int32_t>(skinRare)); }

}  // namespace Game
