// The input record of one player for one tick: move direction, button code and
// a packed fire point. 88 bits on the wire (16 + 8 + 64).
#pragma once

#include "sim/core/frame/globals/button_code.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct Input {
    static constexpr int MAX_COUNT = 12;

    int16_t angleToMove{};  // whole degrees + 1 (1..361); 0 or less is no move
    uint8_t buttonType{};   // 0 = no button
    FP positionFire{};      // packed point; negative means none

    friend constexpr bool operator==(const Input&, const Input&) = default;

    constexpr ButtonCode Button() const { return static_cast<ButtonCode>(buttonType); }

    LOCKSTEP_HASHED_RECORD(Input, 313, angleToMove, buttonType, positionFire)

    // The fire point travels as two 32-bit words, low word first.
    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, angleToMove, buttonType);
        auto raw = static_cast<uint64_t>(positionFire.RawValue);
        auto low = static_cast<uint32_t>(raw);
        auto high = static_cast<uint32_t>(raw >> 32);
        SerializeFields(s, low, high);
        if (s.Reading()) positionFire = FP::FromRaw(static_cast<int64_t>((uint64_t{high} << 32) | low));
    }

    static Input Read(BitStream& s) {
        Input input{};
        input.Serialize(s);
        return input;
    }
    static void Write(BitStream& s, Input input) { input.Serialize(s); }
};

}  // namespace Lockstep
