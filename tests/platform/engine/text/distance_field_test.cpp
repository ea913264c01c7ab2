#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/text/distance_field.h"

namespace Engine {
namespace {

// A 30 x 30 square, three source pixels to a field pixel, a spread of 4 field pixels:
// the field is 10 + 2 * 4 = 18 pixels a side with the square from 4 to 14.
TEST(DistanceField, FallsOffEvenlyFromTheEdge) {
    std::vector<std::uint8_t> square(30 * 30, 255);
    DistanceField field = MakeDistanceField(square.data(), 30, 30, 30, 3, 4);
    ASSERT_EQ(field.width, 18);
    ASSERT_EQ(field.height, 18);
    EXPECT_EQ(field.margin, 4);
    auto at = [&](int x, int y) { return field.values[static_cast<std::size_t>(y) * field.width + x] / 255.0f; };
    // Along the middle row: a field pixel's centre at x + 0.5, the edge at 4.
    struct Case {
        int x;
        float expected;
    };
    for (auto [x, expected] : {Case{0, 0.0625f}, {2, 0.3125f}, {3, 0.4375f}, {4, 0.5625f}, {6, 0.8125f}, {9, 1.0f}})
        EXPECT_NEAR(at(x, 9), expected, 0.03) << "x " << x;
    EXPECT_NEAR(at(9, 9), at(9, 8), 0.01);  // the middle is flat, full
    EXPECT_LT(at(0, 0), at(0, 9));          // corners are further than edges
}

}  // namespace
}  // namespace Engine
