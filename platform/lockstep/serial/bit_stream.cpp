#include "platform/lockstep/serial/bit_stream.h"

#include <string>

namespace Lockstep {

void BitStream::WriteBits(uint64_t value, int bits) {
    if (!writing_) throw StreamError("bit stream: write on a reading stream");
    // Whole bytes at the end of the stream, the common case of a frame's records, go in a byte at a time;
    // the bits land where the general loop below would put them.
    if (position_ % 8 == 0 && bits % 8 == 0 && position_ / 8 == buffer_.size()) {
        for (int i = 0; i < bits; i += 8) buffer_.push_back(static_cast<uint8_t>(value >> i));
        position_ += static_cast<size_t>(bits);
        return;
    }
    for (int i = 0; i < bits;) {
        const size_t byte = position_ / 8;
        const int offset = static_cast<int>(position_ % 8);
        if (byte == buffer_.size()) buffer_.push_back(0);
        const int take = std::min(8 - offset, bits - i);
        const auto chunk = static_cast<uint8_t>((value >> i) & ((1u << take) - 1));
        buffer_[byte] = static_cast<uint8_t>(buffer_[byte] | (chunk << offset));
        i += take;
        position_ += static_cast<size_t>(take);
    }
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
        for (uint8_t b : bytes) WriteBits(b, 8);
        return;
    }
    uint32_t length = 0;
    Serialize(length);
    if (length > maxLength || size_t{length} * 8 > BitsLeft()) {
        throw StreamError("bit stream: byte block of " + std::to_string(length) + " bytes exceeds what is left");
    }
    std::vector<uint8_t> out(length);
    for (auto& b : out) b = static_cast<uint8_t>(ReadBits(8));
    bytes = std::move(out);
}

}  // namespace Lockstep
