#include "rules/battle_keys.h"

#include <gtest/gtest.h>

namespace Rules {
namespace {

// A period refills once when it has run out, however long ago, and the next one starts then; up to its last
// second it adds nothing.
TEST(BattleKeys, APeriodThatRanOutAddsItsBonusOnceAndStartsAnother) {
    struct Case {
        int64_t now;
        int64_t left;
        int32_t cap;
        int64_t start;
    };
    const int64_t start = 1'000'000;
    for (const Case& c : {
             Case{start + 10, kBattleKeyPeriodSeconds - 10, 30, start},
             Case{start + kBattleKeyPeriodSeconds, 0, 30, start},
             Case{start + kBattleKeyPeriodSeconds + 1, -1, 50, start + kBattleKeyPeriodSeconds + 1},
             Case{start + 10 * kBattleKeyPeriodSeconds, -9 * kBattleKeyPeriodSeconds, 50,
                  start + 10 * kBattleKeyPeriodSeconds},
         }) {
        SCOPED_TRACE(c.now - start);
        BattleKeyCap keys{.cap = 30, .periodStart = start};
        EXPECT_EQ(RefillBattleKeys(keys, 20, c.now), c.left);
        EXPECT_EQ(keys.cap, c.cap);
        EXPECT_EQ(keys.periodStart, c.start);
        // Asked again at once, the new period has all its time left.
        if (c.left < 0) {
            EXPECT_EQ(RefillBattleKeys(keys, 20, c.now), kBattleKeyPeriodSeconds);
        }
        EXPECT_EQ(keys.cap, c.cap);
    }
}

}  // namespace
}  // namespace Rules
