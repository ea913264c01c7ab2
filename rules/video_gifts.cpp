/*
 * Works out a video gift's amount by item kind: a fixed or drawn base, which for coins and cards
 * is then raised by level.
 */
#include "rules/video_gifts.h"

#include "platform/base/rounding.h"

namespace Rules {

// The 0.01 makes the sum a double, so the fraction lasts until the rounding: 80 at level 10 gives
// 88.
int32_t QuantityByLevel(int32_t amount, int32_t level) { return Base::RoundToInt(amount + amount * 0.01 * level); }

std::optional<int32_t> HomeVideoGiftAmount(int32_t item, bool premium, int32_t level, const DrawBetween& draw) {
    // A premium video never calls draw, so it uses up no random number.
    const auto pick = [&](int32_t fixed, int32_t lo, int32_t hi) { return premium ? fixed : draw(lo, hi); };
    switch (static_cast<VideoGiftItem>(item)) {
        case VideoGiftItem::COIN:
            return QuantityByLevel(pick(80, 20, 40), level);
        case VideoGiftItem::GEM:
            return pick(5, 2, 3);
        case VideoGiftItem::TICKET:
            return pick(5, 2, 5);
        case VideoGiftItem::HERO_CARD:
        case VideoGiftItem::SKILL_CARD:
            return QuantityByLevel(pick(8, 3, 5), level);
        case VideoGiftItem::Battle_Key_Boost:
        case VideoGiftItem::Season_Point_Boost:
        case VideoGiftItem::Battle_EXP_Boost:
        case VideoGiftItem::Quest_Boost:
        case VideoGiftItem::Glory_Boost:
            return pick(5, 1, 2);
        case VideoGiftItem::Battle_Key:
            return pick(60, 10, 19);
    }
    // An item number outside the cases lands here without a draw.
    return std::nullopt;
}

}  // namespace Rules
