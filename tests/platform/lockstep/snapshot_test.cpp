/*
 * Checks the two byte formats behind snapshots: the encoded snapshot, which must come back equal
 * and reject damage, and the length-prefixed blocks that AppendBlock writes and SplitBlocks reads.
 * Bad input has to end in SnapshotError, not in a partial result.
 */
#include <gtest/gtest.h>

#include "platform/lockstep/runner/snapshot.h"

namespace Lockstep {
namespace {

TEST(Snapshot, RoundTripsAndRefusesEveryTruncationAndFlippedBit) {
    const Snapshot s{1234, 6, {1, 2, 3, 4, 5, 6, 7}};
    const auto bytes = EncodeSnapshot(s);
    const Snapshot back = DecodeSnapshot(bytes);
    EXPECT_EQ(back.Tick, 1234);
    EXPECT_EQ(back.PlayerCount, 6);
    EXPECT_EQ(back.FrameBytes, s.FrameBytes);
    // Starts at zero, so empty input is covered too.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_THROW(DecodeSnapshot(std::span(bytes).first(cut)), SnapshotError) << "cut at " << cut;
    }
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        auto flipped = bytes;
        // Bit 11, for example, is bit 3 of byte 1.
        flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_THROW(DecodeSnapshot(flipped), SnapshotError) << "bit " << bit;
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_THROW(DecodeSnapshot(longer), SnapshotError);
}

TEST(Snapshot, SplitsLengthPrefixedBlocksAndRefusesBadLengths) {
    std::vector<uint8_t> packed;
    AppendBlock(packed, std::vector<uint8_t>{1, 2});
    AppendBlock(packed, {});
    AppendBlock(packed, std::vector<uint8_t>{3});
    // Each block is its length in four bytes, lowest first, then its content; an empty block is
    // four zeros.
    EXPECT_EQ(packed, (std::vector<uint8_t>{2, 0, 0, 0, 1, 2, 0, 0, 0, 0, 1, 0, 0, 0, 3}));
    const auto blocks = SplitBlocks(packed, 3);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(blocks[0].begin(), blocks[0].end()), (std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(blocks[1].empty());
    EXPECT_EQ(blocks[2][0], 3);

    struct Case {
        std::vector<uint8_t> bytes;
        size_t count;
        const char* why;
    };
    // The caller gives the expected block count, so both leftover bytes and too few blocks are
    // errors. The huge length plus its four prefix bytes would wrap round to 3 in 32-bit
    // arithmetic.
    for (const auto& c : {Case{{2, 0, 0}, 1, "length cut"}, Case{{5, 0, 0, 0, 1}, 1, "block past the end"},
                          Case{{0xFF, 0xFF, 0xFF, 0xFF}, 1, "huge length"}, Case{{0, 0, 0, 0, 7}, 1, "trailing byte"},
                          Case{{0, 0, 0, 0}, 2, "second block missing"}}) {
        EXPECT_THROW(SplitBlocks(c.bytes, c.count), SnapshotError) << c.why;
    }
}

}  // namespace
}  // namespace Lockstep
