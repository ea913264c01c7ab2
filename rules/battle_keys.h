// The refill of a mode's battle-key cap: the most keys the player's battles of that mode can still pay, which
// grows by the mode's bonus (game_modes' bonusKeysPerPeriod) once its two-hour period has run out. The game
// refills the caps it shows and the server the caps it pays from, both by this rule, so that a refill lands once
// and on both sides alike.
//
//   Rules::BattleKeyCap keys{.cap = 30, .periodStart = start};
//   const int64_t left = Rules::RefillBattleKeys(keys, 20, now);   // below 0: the cap just grew by 20
#pragma once

#include <cstdint>

namespace Rules {

inline constexpr int64_t kBattleKeyPeriodSeconds = 7200;

// A mode's cap and the start of its refill period, in UTC seconds (0: none began yet).
struct BattleKeyCap {
    int32_t cap = 0;
    int64_t periodStart = 0;
};

// At `now` (UTC seconds): when the period has run out (its start plus the period is before now), the cap grows by
// `bonusPerPeriod` once, however long ago that was, and a new period starts now. Gives the seconds the period had
// left, below 0 when it ran out.
int64_t RefillBattleKeys(BattleKeyCap& keys, int32_t bonusPerPeriod, int64_t now);

}  // namespace Rules
