/*
 * Advances the caller's cap record in place; a remainder of exactly 0 still counts as unexpired.
 */
#include "rules/battle_keys.h"

namespace Rules {

int64_t RefillBattleKeys(BattleKeyCap& keys, int32_t bonusPerPeriod, int64_t now) {
    const int64_t left = keys.periodStart + kBattleKeyPeriodSeconds - now;
    if (left < 0) {
        keys.periodStart = now;
        keys.cap += bonusPerPeriod;
    }
    return left;
}

}  // namespace Rules
