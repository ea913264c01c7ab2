#include "sim/core/frame/frame_checksum.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lockstep/serial/bit_stream.h"
#include "platform/lockstep/serial/crc64.h"
#include "sim/core/frame/entities/entity_record.h"
#include "sim/core/frame/globals/globals.h"

namespace Lockstep {
namespace {

// A record's field bytes, found by its own Serialize: a record of zeros is written, and read back over a
// record of 0xFF bytes. Every byte a field holds is then zero; what no field holds keeps its 0xFF.
template <typename R>
std::vector<uint8_t> MakeFieldMask() {
    auto zeros = std::make_unique<R>();
    std::memset(static_cast<void*>(zeros.get()), 0, sizeof(R));
    BitStream out;
    zeros->Serialize(out);
    auto marked = std::make_unique<R>();
    std::memset(static_cast<void*>(marked.get()), 0xFF, sizeof(R));
    BitStream in(out.TakeBytes());
    marked->Serialize(in);
    std::vector<uint8_t> mask(sizeof(R));
    const auto* bytes = reinterpret_cast<const uint8_t*>(marked.get());
    for (size_t i = 0; i < sizeof(R); ++i) mask[i] = bytes[i] == 0xFF ? 0 : 0xFF;
    return mask;
}

template <typename R>
std::span<const uint8_t> MaskOf() {
    static const std::vector<uint8_t> mask = MakeFieldMask<R>();
    return mask;
}

// Gathers canonical bytes in a buffer of its own and feeds them to the CRC a buffer at a time: one that stays
// in the first-level cache, in few enough pieces that the CRC's set-up and joining per piece stay small.
class CanonicalWriter {
public:
    explicit CanonicalWriter(uint64_t seed) : crc_(seed) {}

    // The record's bytes with the bytes of no field as zero.
    void Masked(const void* record, std::span<const uint8_t> mask) {
        const auto* bytes = static_cast<const uint8_t*>(record);
        size_t at = 0;
        while (at < mask.size()) {
            if (used_ == buffer_.size()) Flush();
            const size_t n = std::min(mask.size() - at, buffer_.size() - used_);
            uint8_t* to = buffer_.data() + used_;
            size_t i = 0;
            for (; i + 8 <= n; i += 8) {
                uint64_t word = 0, keep = 0;
                std::memcpy(&word, bytes + at + i, 8);
                std::memcpy(&keep, mask.data() + at + i, 8);
                word &= keep;
                std::memcpy(to + i, &word, 8);
            }
            for (; i < n; ++i) to[i] = static_cast<uint8_t>(bytes[at + i] & mask[at + i]);
            used_ += n;
            at += n;
        }
    }

    uint64_t Finish() {
        Flush();
        return crc_;
    }

private:
    void Flush() {
        crc_ = Crc64(std::span<const uint8_t>(buffer_.data(), used_), crc_);
        used_ = 0;
    }

    std::array<uint8_t, 16384> buffer_;
    size_t used_ = 0;
    uint64_t crc_;
};

template <typename T>
void WritePool(CanonicalWriter& out, const T (&pool)[T::MAX_COUNT]) {
    const std::span<const uint8_t> slotMask = MaskOf<T>();
    const std::span<const uint8_t> headerMask = MaskOf<Entity>();
    for (const T& slot : pool) out.Masked(&slot, slot._entity.IsFree() ? headerMask : slotMask);
}

}  // namespace

uint64_t CanonicalFrameChecksum(const _globals_& globals, const _entities_& entities, uint64_t seed) {
    CanonicalWriter out(seed);
    out.Masked(&globals, MaskOf<_globals_>());
#define LOCKSTEP_CANONICAL_POOL(T) WritePool(out, entities.T##_);
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_CANONICAL_POOL)
#undef LOCKSTEP_CANONICAL_POOL
    return out.Finish();
}

std::span<const uint8_t> GlobalsFieldMask() { return MaskOf<_globals_>(); }

std::span<const uint8_t> EntityFieldMask(int entityType) {
    switch (static_cast<EntityTypes>(entityType)) {
#define LOCKSTEP_MASK_OF(T) \
    case EntityTypes::T:    \
        return MaskOf<T>();
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_MASK_OF)
#undef LOCKSTEP_MASK_OF
        case EntityTypes::None:
            break;
    }
    throw std::out_of_range("no entity type " + std::to_string(entityType));
}

}  // namespace Lockstep
