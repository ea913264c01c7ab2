// The record-hash rule every frame record follows: start from the record
// type's own prime seed, then h = h * 31 + hash(field) for each field in
// declared order, wrapping in 32 bits. Field hashes: integers and enumerations
// hash to themselves, a signed 16-bit value v to (v & 0xFFFF) | (v << 16), a
// fixed-point value to the low 32 bits of its raw value XOR the high 32 bits,
// vectors by the same rule with seed 17, records by their own GetHashCode, and
// a fixed array element by element as if each were its own field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/lockstep/math/fp_vector.h"

namespace Lockstep {

struct RecordHash {
    uint32_t h;

    explicit constexpr RecordHash(uint32_t seed) : h(seed) {}

    constexpr RecordHash& Add(int32_t v) { return Fold(static_cast<uint32_t>(v)); }
    constexpr RecordHash& Add(uint32_t v) { return Fold(v); }
    constexpr RecordHash& Add(int16_t v) {
        const auto bits = static_cast<uint32_t>(static_cast<uint16_t>(v));
        return Fold(bits | static_cast<uint32_t>(static_cast<int32_t>(v) * 65536));
    }
    constexpr RecordHash& Add(uint16_t v) { return Fold(v); }
    constexpr RecordHash& Add(uint8_t v) { return Fold(v); }
    constexpr RecordHash& Add(bool v) { return Fold(v ? 1u : 0u); }
    constexpr RecordHash& Add(FP v) { return Fold(HashOf(v)); }
    constexpr RecordHash& Add(FPVector2 v) { return Fold(HashOf(v)); }
    constexpr RecordHash& Add(FPVector3 v) {
        return Fold(static_cast<uint32_t>(RecordHash(17).Add(v.X).Add(v.Y).Add(v.Z).Value()));
    }

    template <typename E>
    requires std::is_enum_v<E>
    constexpr RecordHash& Add(E v) { return Add(static_cast<std::underlying_type_t<E>>(v)); }

    template <typename R>
    requires requires(const R& r) { r.GetHashCode(); }
    constexpr RecordHash& Add(const R& record) { return Fold(static_cast<uint32_t>(record.GetHashCode())); }

    template <typename T, size_t N>
    constexpr RecordHash& Add(const T (&items)[N]) {
        for (const auto& item : items) Add(item);
        return *this;
    }

    constexpr int32_t Value() const { return static_cast<int32_t>(h); }

    static constexpr uint32_t HashOf(FP v) {
        const auto raw = static_cast<uint64_t>(v.RawValue);
        return static_cast<uint32_t>(raw) ^ static_cast<uint32_t>(raw >> 32);
    }
    static constexpr uint32_t HashOf(FPVector2 v) {
        return static_cast<uint32_t>(RecordHash(17).Add(v.X).Add(v.Y).Value());
    }

private:
    constexpr RecordHash& Fold(uint32_t fieldHash) {
        h = h * 31u + fieldHash;
        return *this;
    }
};

// GetHashCode of a record whose fields are hashed in the order given.
template <typename... Fields>
constexpr int32_t HashFields(uint32_t seed, const Fields&... fields) {
    RecordHash hash(seed);
    (hash.Add(fields), ...);
    return hash.Value();
}

}  // namespace Lockstep
