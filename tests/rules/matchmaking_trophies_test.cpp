#include "rules/matchmaking_trophies.h"

#include <gtest/gtest.h>

namespace {

// A count of 0 or more moves the value by one less than itself, a negative one by one more but at least one down,
// never past twelve either way; the hero and skill trophies add a whole twentieth of their sum to the count.
TEST(MatchmakingTrophies, MoveByTheMatchingCountAndTheCollectionWithinTwelve) {
    struct Case {
        int32_t streak, hero, s1, s2, shift;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},    {1, 0, 0, 0, 0},    {2, 0, 0, 0, 1},     {13, 0, 0, 0, 12},   {40, 0, 0, 0, 12},
        {-1, 0, 0, 0, -1},  {-2, 0, 0, 0, -1},  {-13, 0, 0, 0, -12}, {-40, 0, 0, 0, -12}, {0, 19, 0, 0, 0},
        {0, 20, 10, 10, 1}, {0, 13, 13, 13, 0}, {-3, 40, 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::MatchmakingTrophies(500, c.streak, c.hero, c.s1, c.s2), 500 + c.shift)
            << c.streak << " " << c.hero << " " << c.s1 << " " << c.s2;
}

}  // namespace
