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

TEST(BitStream, RefusesReadsPastTheEnd) {
    Sample in{true, 1, 2, FP::_1, {}, {9, 9, 9, 9}};
    BitStream writer;
    in.Serialize(writer);
    auto bytes = writer.Bytes();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        BitStream reader(std::span(bytes.data(), cut));
        Sample out;
        EXPECT_THROW(out.Serialize(reader), StreamError) << "cut at " << cut;
    }
}

TEST(BitStream, RefusesAByteBlockLongerThanTheStream) {
    BitStream writer;
    uint32_t hugeLength = 1000;
    writer.Serialize(hugeLength);
    BitStream reader(writer.Bytes());
    std::vector<uint8_t> blob;
    EXPECT_THROW(reader.SerializeBytes(blob), StreamError);
}

}  // namespace
}  // namespace Lockstep
