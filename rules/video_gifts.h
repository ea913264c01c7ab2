// The gift a watched home video pays, by the item kind the player picked from the offered gifts: a premium
// video's is fixed, a normal one's drawn from its range, and coins and cards grow with the player's level. The
// game pays a local-data player's gift by it, and the server the gift of a player online, so both pay alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Rules {

// The item kinds a video pays (the game's item numbers).
enum class VideoGiftItem : int32_t {
    COIN = 0,
    GEM = 1,
    TICKET = 2,
    HERO_CARD = 3,
    SKILL_CARD = 4,
    Battle_Key_Boost = 9,
    Season_Point_Boost = 10,
    Battle_EXP_Boost = 11,
    Battle_Key = 15,
    Quest_Boost = 500,
    Glory_Boost = 501,
};

// A whole number from lo to hi, both included.
using DrawBetween = std::function<int32_t(int32_t lo, int32_t hi)>;

// amount + 1 % of it per player level, to the nearest whole number.
int32_t QuantityByLevel(int32_t amount, int32_t level);

// The amount of a video's gift of item kind `item` for a player of `level`; none for a kind no video pays.
std::optional<int32_t> HomeVideoGiftAmount(int32_t item, bool premium, int32_t level, const DrawBetween& draw);

}  // namespace Rules
