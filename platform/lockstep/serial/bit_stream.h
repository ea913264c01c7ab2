// A bit stream that one routine uses both to write and to read a record:
//
//   void Serialize(BitStream& s) { s.Serialize(health); s.Serialize(position); }
//
// Values are packed least significant bit first; bools take one bit, other
// integers their full width. Every read is bounds-checked: reading past the end
// throws StreamError and leaves the target untouched, so a decoder that catches
// it can refuse truncated or corrupted bytes as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/lockstep/math/fp_vector.h"

namespace Lockstep {

class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BitStream {
public:
    // A stream for writing, empty.
    BitStream() = default;
    // A stream for reading the given bytes (copied).
    explicit BitStream(std::span<const uint8_t> bytes) : buffer_(bytes.begin(), bytes.end()), writing_(false) {}

    bool Writing() const { return writing_; }
    bool Reading() const { return !writing_; }

    // Bits written so far, or read so far.
    size_t BitPosition() const { return position_; }
    size_t BitsLeft() const { return writing_ ? 0 : buffer_.size() * 8 - position_; }
    bool AtEnd() const { return writing_ || BitsLeft() < 8; }

    const std::vector<uint8_t>& Bytes() const {
        Spill();
        return buffer_;
    }
    std::vector<uint8_t> TakeBytes() {
        Spill();
        tailBits_ = 0;
        return std::move(buffer_);
    }
    // Room for this many bytes of writing without growing.
    void Reserve(size_t bytes) { buffer_.reserve(bytes); }

    // Inline: a frame's checksum writes every field of every record.
    void WriteBits(uint64_t value, int bits) {
        if (!writing_ || tailBits_ != 0 || bits <= 0 || bits > 64) {
            WriteBitsSlow(value, bits);
            return;
        }
        if (bits < 64) value &= (uint64_t{1} << bits) - 1;
        position_ += static_cast<size_t>(bits);
        const int room = 64 - scratchBits_;
        scratch_ |= value << scratchBits_;
        if (bits < room) {
            scratchBits_ += bits;
            return;
        }
        // The word is full: out it goes, least significant byte first; the rest of the value starts the next.
        const uint8_t word[8] = {static_cast<uint8_t>(scratch_),       static_cast<uint8_t>(scratch_ >> 8),
                                 static_cast<uint8_t>(scratch_ >> 16), static_cast<uint8_t>(scratch_ >> 24),
                                 static_cast<uint8_t>(scratch_ >> 32), static_cast<uint8_t>(scratch_ >> 40),
                                 static_cast<uint8_t>(scratch_ >> 48), static_cast<uint8_t>(scratch_ >> 56)};
        buffer_.insert(buffer_.end(), word, word + 8);
        scratch_ = room < 64 ? value >> room : 0;
        scratchBits_ = bits - room;
    }
    uint64_t ReadBits(int bits);

    void Serialize(bool& v) {
        if (writing_) {
            WriteBits(v ? 1 : 0, 1);
        } else {
            v = ReadBits(1) != 0;
        }
    }

    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void Serialize(T& v) {
        constexpr int bits = static_cast<int>(sizeof(T) * 8);
        if (writing_) {
            WriteBits(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v)), bits);
        } else {
            v = static_cast<T>(static_cast<std::make_unsigned_t<T>>(ReadBits(bits)));
        }
    }

    template <typename E>
    requires std::is_enum_v<E>
    void Serialize(E& v) {
        auto raw = static_cast<std::underlying_type_t<E>>(v);
        Serialize(raw);
        if (!writing_) v = static_cast<E>(raw);
    }

    void Serialize(FP& v) { Serialize(v.RawValue); }
    void Serialize(FPVector2& v) {
        Serialize(v.X);
        Serialize(v.Y);
    }
    void Serialize(FPVector3& v) {
        Serialize(v.X);
        Serialize(v.Y);
        Serialize(v.Z);
    }

    // A 32-bit length and the bytes. A read refuses a length larger than what
    // is left in the stream or than maxLength.
    void SerializeBytes(std::vector<uint8_t>& bytes, uint32_t maxLength = 1u << 24);

    // Any record with a Serialize(BitStream&) member.
    template <typename R>
    requires requires(R& r, BitStream& s) { r.Serialize(s); }
    void Serialize(R& record) { record.Serialize(*this); }

    // A fixed array: every element in order.
    template <typename T, size_t N>
    void Serialize(T (&items)[N]) {
        for (auto& item : items) Serialize(item);
    }

private:
    void WriteBitsSlow(uint64_t value, int bits);
    // Moves the bits gathered in the word being filled into the bytes.
    void Spill() const;

    // Writing gathers bits in a 64-bit word and appends it whole; Bytes() spills
    // what is gathered, and the next write takes the last, partial byte back.
    mutable std::vector<uint8_t> buffer_;
    mutable uint64_t scratch_ = 0;
    mutable int scratchBits_ = 0;  // 0..63 bits of scratch_ in use
    mutable int tailBits_ = 0;     // after a spill: bits in use of the last byte
    size_t position_ = 0;
    bool writing_ = true;
};

}  // namespace Lockstep
