/*
 * Holds the less frequent paths of the bit stream: writes the inline WriteBits turns away,
 * emptying the gathering word, reading, and byte blocks. Writes gather in a 64-bit word that Spill
 * moves to the buffer; reads take bits straight from the buffer at position_. Both orders are
 * least significant bit first, so they mirror each other.
 */
#include "platform/lockstep/serial/bit_stream.h"

#include <string>

namespace Lockstep {

// A write on a reading stream, a width outside 1..64, or the first write after
// Bytes() spilled a partial byte, which is taken back into the word first.
void BitStream::WriteBitsSlow(uint64_t value, int bits) {
    if (!writing_) throw StreamError("bit stream: write on a reading stream");
    if (bits <= 0) return;
    if (bits > 64) throw StreamError("bit stream: write of more than 64 bits");
    scratch_ = buffer_.back();
    scratchBits_ = tailBits_;
    buffer_.pop_back();
    // Cleared before the call below, which would otherwise come straight back here. position_
    // stays, as it already counts the bits taken back.
    tailBits_ = 0;
    WriteBits(value, bits);
}

void BitStream::Spill() const {
    // Returning here keeps tailBits_ from an earlier spill, so calling Bytes() twice is harmless.
    if (scratchBits_ == 0) return;
    for (int i = 0; i < scratchBits_; i += 8) buffer_.push_back(static_cast<uint8_t>(scratch_ >> i));
    // With 11 bits gathered, two bytes go out and the last has 3 bits in use.
    tailBits_ = scratchBits_ % 8;
    scratch_ = 0;
    scratchBits_ = 0;
}

uint64_t BitStream::ReadBits(int bits) {
    if (writing_) throw StreamError("bit stream: read on a writing stream");
    if (static_cast<size_t>(bits) > BitsLeft()) {
        throw StreamError("bit stream: read of " + std::to_string(bits) + " bits past the end at bit " +
                          std::to_string(position_));
    }
    uint64_t value = 0;
    for (int i = 0; i < bits;) {
        const size_t byte = position_ / 8;
        const int offset = static_cast<int>(position_ % 8);
        // Stops at the byte's end: 5 bits from position 6 are 2 from this byte, then 3 from the
        // next, placed at bit 2.
        const int take = std::min(8 - offset, bits - i);
        const uint64_t chunk = (buffer_[byte] >> offset) & ((1u << take) - 1);
        value |= chunk << i;
        i += take;
        position_ += static_cast<size_t>(take);
    }
    return value;
}

void BitStream::SerializeBytes(std::vector<uint8_t>& bytes, uint32_t maxLength) {
    if (writing_) {
        if (bytes.size() > maxLength) throw StreamError("bit stream: byte block too long to write");
        auto length = static_cast<uint32_t>(bytes.size());
        Serialize(length);
        // On a byte boundary the block is copied whole, giving the same bytes as the loop below;
        // position_ must then be advanced by hand.
        if (position_ % 8 == 0) {
            Spill();
            buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
            position_ += bytes.size() * 8;
        } else {
            for (uint8_t b : bytes) WriteBits(b, 8);
        }
        return;
    }
    uint32_t length = 0;
    Serialize(length);
    // Checked before allocating, so a damaged length can't request a huge buffer.
    if (length > maxLength || size_t{length} * 8 > BitsLeft()) {
        throw StreamError("bit stream: byte block of " + std::to_string(length) + " bytes exceeds what is left");
    }
    std::vector<uint8_t> out(length);
    for (auto& b : out) b = static_cast<uint8_t>(ReadBits(8));
    bytes = std::move(out);
}

}  // namespace Lockstep
