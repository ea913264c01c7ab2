/*
 * Pins down the small filter language for lobby lists: which texts parse, and which property
 * tables a parsed range then matches.
 */
#include <gtest/gtest.h>

#include "platform/realtime/lobby_filter.h"

namespace Realtime {
namespace {

TEST(LobbyFilter, AcceptsOnlyAnIntegerRangeOverOneKey) {
    struct Case {
        const char* text;
        bool valid;
        bool filters;
    };
    // Validity and the presence of a filter are separate answers: blank text is valid yet yields
    // no filter, while a malformed text yields neither. 99999999999 is refused because it does not
    // fit in 32 bits.
    const Case cases[] = {
        {"C0 BETWEEN 0 AND 70", true, true},
        {"  C0   between -5   and 70 ", true, true},
        {"", true, false},
        {"   ", true, false},
        {"C0 BETWEEN 0 AND 70; DROP TABLE rooms", false, false},
        {"C0 BETWEEN 0 AND 70 OR 1=1", false, false},
        {"C0 = 5", false, false},
        {"C0 BETWEEN 0.5 AND 70", false, false},
        {"C0 BETWEEN 0 AND 99999999999", false, false},
        {"'C0' BETWEEN 0 AND 70", false, false},
        {"C0 BETWEEN AND 70", false, false},
    };
    for (const auto& c : cases) {
        bool valid = false;
        auto f = LobbyFilter::Parse(c.text, valid);
        EXPECT_EQ(valid, c.valid) << c.text;
        EXPECT_EQ(f.has_value(), c.filters) << c.text;
    }
}

TEST(LobbyFilter, BoundsAreInclusiveAndOnlyIntsMatch) {
    bool valid = false;
    auto f = *LobbyFilter::Parse("C0 BETWEEN 0 AND 70", valid);
    EXPECT_TRUE(f.Matches({{"C0", Value(int32_t{0})}}));
    EXPECT_TRUE(f.Matches({{"C0", Value(int32_t{70})}}));
    EXPECT_FALSE(f.Matches({{"C0", Value(int32_t{71})}}));
    // 5 lies inside the range, so this fails on the type alone; the next case has a fitting value
    // under another key.
    EXPECT_FALSE(f.Matches({{"C0", Value(5.0f)}}));
    EXPECT_FALSE(f.Matches({{"C1", Value(int32_t{5})}}));
}

}  // namespace
}  // namespace Realtime
