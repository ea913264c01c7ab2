/*
 * Checks that a bit stream gives back what was written, packs bits in a fixed layout and throws
 * StreamError when data runs out. One Serialize routine serves both directions: a default-built
 * stream writes, and a stream built over bytes reads.
 */
#include "platform/lockstep/serial/bit_stream.h"

#include <gtest/gtest.h>

namespace Lockstep {
namespace {

struct Sample {
    bool flag = false;
    uint8_t button = 0;
    int16_t angle = 0;
    FP speed;
    FPVector2 position;
    std::vector<uint8_t> blob;

    // The order of these calls is the wire format. Reading has no field names to go by, so both
    // directions must go through this same sequence.
    void Serialize(BitStream& s) {
        s.Serialize(flag);
        s.Serialize(button);
        s.Serialize(angle);
        s.Serialize(speed);
        s.Serialize(position);
        s.SerializeBytes(blob);
    }
};

TEST(BitStream, OneRoutineWritesAndReadsARecord) {
    // 200 does not fit a signed byte and the angle is negative, so a slip in sign handling would
    // show; 1.5 and 0.25 are exact in binary.
    Sample in{true, 200, -1234, 1.5_fp, {FP::FromInt(-3), 0.25_fp}, {1, 2, 3}};
    BitStream writer;
    in.Serialize(writer);

    BitStream reader(writer.Bytes());
    Sample out;
    out.Serialize(reader);
    EXPECT_EQ(out.flag, in.flag);
    EXPECT_EQ(out.button, in.button);
    EXPECT_EQ(out.angle, in.angle);
    EXPECT_EQ(out.speed, in.speed);
    EXPECT_EQ(out.position, in.position);
    EXPECT_EQ(out.blob, in.blob);
}

// Every width at every bit offset lands where a one-bit-at-a-time writer puts
// it (the layout frames and their checksums are made of), and reads back.
TEST(BitStream, PacksEveryWidthAtEveryOffsetLeastSignificantBitFirst) {
    uint64_t pattern = 0x9E3779B97F4A7C15ull;
    for (int lead = 0; lead < 8; ++lead) {
        for (int bits : {1, 3, 7, 8, 9, 16, 17, 31, 32, 33, 63, 64}) {
            BitStream writer;
            // Total bits rounded up to whole bytes: lead 3 and width 9 give 3 + 18 + 2 = 23 bits,
            // so 3 bytes.
            std::vector<uint8_t> expected((static_cast<size_t>(lead + 2 * bits + 2) + 7) / 8);
            size_t at = 0;
            auto put = [&](uint64_t value, int width) {
                writer.WriteBits(value, width);
                for (int i = 0; i < width; ++i, ++at) {
                    if ((value >> i) & 1) expected[at / 8] = static_cast<uint8_t>(expected[at / 8] | (1u << (at % 8)));
                }
            };
            // b is the complement of a, so every bit position is tried as both one and zero.
            const uint64_t a = pattern, b = ~pattern;
            pattern = pattern * 6364136223846793005ull + 1442695040888963407ull;
            put(0x5A, lead);
            put(a, bits);
            put(b, bits);  // bits above the width are not written
            // Two closing ones show that the position after b is right and that its surplus bits
            // did not spill over.
            put(3, 2);
            ASSERT_EQ(writer.Bytes(), expected) << "lead " << lead << ", width " << bits;

            BitStream reader(writer.Bytes());
            // Shifting a 64-bit value by 64 is undefined, so the full width gets its own mask.
            const uint64_t mask = bits == 64 ? ~0ull : (1ull << bits) - 1;
            EXPECT_EQ(reader.ReadBits(lead), 0x5Aull & ((1ull << lead) - 1));
            EXPECT_EQ(reader.ReadBits(bits), a & mask);
            EXPECT_EQ(reader.ReadBits(bits), b & mask);
            EXPECT_EQ(reader.ReadBits(2), 3u);
        }
    }
}

TEST(BitStream, RefusesReadsPastTheEnd) {
    Sample in{true, 1, 2, FP::_1, {}, {9, 9, 9, 9}};
    BitStream writer;
    in.Serialize(writer);
    auto bytes = writer.Bytes();
    // Even the longest cut loses the last byte, which holds the end of the blob.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        BitStream reader(std::span(bytes.data(), cut));
        Sample out;
        EXPECT_THROW(out.Serialize(reader), StreamError) << "cut at " << cut;
    }
}

TEST(BitStream, RefusesAByteBlockLongerThanTheStream) {
    BitStream writer;
    uint32_t hugeLength = 1000;
    // Stands in for a block's length with no content after it: the reader must refuse 1000 bytes
    // that the stream does not have.
    writer.Serialize(hugeLength);
    BitStream reader(writer.Bytes());
    std::vector<uint8_t> blob;
    EXPECT_THROW(reader.SerializeBytes(blob), StreamError);
}

}  // namespace
}  // namespace Lockstep
