#include "platform/lockstep/math/rng_session.h"

#include "platform/lockstep/serial/bit_stream.h"

#include <utility>

namespace Lockstep {

namespace {

constexpr uint32_t kMultiplier = 747796405u;
constexpr uint32_t kIncrement = 2891336453u;
constexpr int32_t kHashSeed = 487;

// floor(r * span / 2^32) for a span of up to 64 bits, without a wider type:
// the draw scales the span, so every outcome stays within it.
uint64_t Scale(uint32_t r, uint64_t span) {
    const uint64_t high = (span >> 32) * r;
    const uint64_t low = ((span & 0xFFFFFFFFu) * r) >> 32;
    return high + low;
}

}  // namespace

RNGSession::RNGSession(uint32_t seed) {
    // Two steps around the seed keep nearby seeds from starting on nearby
    // states.
    State = 0;
    NextUInt32();
    State += seed;
    NextUInt32();
}

uint32_t RNGSession::NextUInt32() {
    const uint32_t old = State;
    State = old * kMultiplier + kIncrement;
    const uint32_t word = ((old >> ((old >> 28) + 4u)) ^ old) * 277803737u;
    return (word >> 22) ^ word;
}

int32_t RNGSession::Next(int32_t min, int32_t max) {
    if (min == max) return min;
    if (max < min) std::swap(min, max);
    const auto span = static_cast<uint64_t>(int64_t{max} - int64_t{min});
    return static_cast<int32_t>(int64_t{min} + static_cast<int64_t>(Scale(NextUInt32(), span)));
}

FP RNGSession::Next(FP min, FP max) {
    if (min == max) return min;
    if (max < min) std::swap(min, max);
    const uint64_t span = static_cast<uint64_t>(max.RawValue) - static_cast<uint64_t>(min.RawValue);
    return FP::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(min.RawValue) + Scale(NextUInt32(), span)));
}

void RNGSession::Serialize(BitStream& stream) { stream.Serialize(State); }

int32_t RNGSession::GetHashCode() const { return static_cast<int32_t>(static_cast<uint32_t>(kHashSeed) * 31u + State); }

}  // namespace Lockstep
