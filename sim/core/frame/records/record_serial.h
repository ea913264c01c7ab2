// Helpers for the one Serialize routine of a frame record. A record writes
//
//   template <typename S> void Serialize(S& s) { SerializeFields(s, health, position); }
//
// so that the same routine runs on a plain BitStream and on the validating
// reader that loads a peer's snapshot. Fields are visited left to right; a field
// whose stream width differs from its memory width goes through SerializeAs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/lockstep/serial/bit_stream.h"

namespace Lockstep {

template <typename S, typename... Fields>
void SerializeFields(S& s, Fields&... fields) {
    (s.Serialize(fields), ...);
}

// Writes `value` as a `Wide` (for example a byte enumeration as a 32-bit
// integer) and narrows it back when reading.
template <typename Wide, typename S, typename T>
void SerializeAs(S& s, T& value) {
    auto wide = static_cast<Wide>(value);
    s.Serialize(wide);
    if (s.Reading()) value = static_cast<T>(wide);
}

// A text as length-prefixed UTF-8 bytes; a read refuses more than maxLength.
inline void SerializeString(BitStream& s, std::string& text, uint32_t maxLength = 1024) {
    std::vector<uint8_t> bytes;
    if (s.Writing()) bytes.assign(text.begin(), text.end());
    s.SerializeBytes(bytes, maxLength);
    if (s.Reading()) text.assign(bytes.begin(), bytes.end());
}

}  // namespace Lockstep
