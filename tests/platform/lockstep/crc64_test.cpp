#include "platform/lockstep/serial/crc64.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Lockstep {
namespace {

std::span<const uint8_t> AsBytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(Crc64, MatchesTheJonesCheckValueAndContinues) {
    EXPECT_EQ(Crc64(AsBytes("123456789")), 0xE9C6D914C4B8D9CAull);
    EXPECT_EQ(Crc64(AsBytes("6789"), Crc64(AsBytes("12345"))), Crc64(AsBytes("123456789")));
    EXPECT_EQ(Crc64({}), 0u);
}

}  // namespace
}  // namespace Lockstep
