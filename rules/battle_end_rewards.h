// What a battle end pays, by result and by final place: the base amounts of a win, a draw and a loss, and the
// place tables of solo survival and king mode (with the king's bonus for holding the crown at the end). Client
// and server read the same numbers, so the trophies the result screen shows are the ones the server pays.
#pragma once

#include <array>
#include <cstdint>

namespace Rules {

namespace BattleEndConst {
inline constexpr int32_t BATTLE_KEY_WIN = 20, BATTLE_KEY_DRAW = 10, BATTLE_KEY_LOSE = 6;
inline constexpr int32_t TROPHIE_KEY_WIN = 30, TROPHIE_KEY_DRAW = 0, TROPHIE_KEY_LOSE = -30;
inline constexpr int32_t EXP_WIN = 10, EXP_DRAW = 5, EXP_LOSE = 2;
}  // namespace BattleEndConst

// The reward of one final place (or of the king's crown).
struct PlaceReward {
    int32_t trophie = 0;
    int32_t exp = 0;
    int32_t key = 0;
};

// Twelve heroes, one a team: the upper half gains.
inline constexpr std::array<PlaceReward, 12> kSoloSurvivalPlaces{{{10, 10, 20},
                                                                  {8, 9, 18},
                                                                  {6, 8, 16},
                                                                  {4, 7, 14},
                                                                  {2, 6, 12},
                                                                  {1, 5, 10},
                                                                  {-1, 4, 9},
                                                                  {-2, 3, 8},
                                                                  {-4, 3, 7},
                                                                  {-6, 2, 6},
                                                                  {-8, 2, 6},
                                                                  {-10, 2, 6}}};
// Eight heroes, one a team.
inline constexpr std::array<PlaceReward, 8> kKingPlaces{
    {{8, 10, 20}, {5, 8, 16}, {3, 6, 12}, {1, 5, 10}, {-1, 4, 8}, {-3, 3, 7}, {-5, 2, 6}, {-8, 2, 6}}};
inline constexpr PlaceReward kKingBonus{3, 2, 4};

// The place's row of a table, or none (a zero reward) for a place outside it.
template <size_t N>
constexpr PlaceReward PlaceRewardOf(const std::array<PlaceReward, N>& table, int32_t place) {
    if (place < 1 || place > static_cast<int32_t>(N)) return {};
    return table[static_cast<size_t>(place - 1)];
}

}  // namespace Rules
