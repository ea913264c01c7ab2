// What a new player's battles before any account can have earned at most: the bounds the server puts on the
// offline record uploaded at the first log-in. A local battle pays at most a win's keys, trophies and experience,
// doubled; the coins and gems come from the gift box, the battle boxes and the watched videos of local play.
#pragma once

#include <cstdint>

namespace Rules {

struct OfflineLimits {
    // The tutorial's two battles and the local battles before the first log-in, with room for a few more
    // played while the first log-in failed.
    int32_t MaxBattles = 12;
    int32_t KeysPerBattle = 40;
    int32_t StartKeys = 80;
    int32_t TrophiesPerBattle = 30;
    int32_t ExpPerBattle = 20;
    int32_t CoinsPerBattle = 400;
    int32_t StartCoins = 1000;
    int32_t GemsPerBattle = 10;
    int32_t StartGems = 50;
    int32_t MaxBattleKeys = 240;
    // Offline players stay in the first two arenas and below this level.
    int32_t MaxArena = 2;
    int32_t MaxLevel = 5;
    int32_t MaxHeroes = 64;
};

}  // namespace Rules
