// The checksum peers compare each verified tick, the same on every compiler and processor, and cheap enough
// to take every tick: the CRC-64 of the frame's state as canonical bytes, with no packing on the way. The
// bytes are the participants' data in its snapshot form, the globals record, then every entity slot in pool
// order: a slot in use as its bytes in memory, a free slot as its header alone (freeing a slot clears the
// rest of it). In both records every byte that belongs to no field (padding, which a compiler may fill as
// it likes when it copies a part of a record) counts as zero.
//
// The records hold fixed-width integers only, laid out alike by the 64-bit little-endian targets the game
// is built for (the golden checksums run on each of them); a record whose layout differed would fail them.
#pragma once

#include <cstdint>
#include <span>

namespace Lockstep {

struct _globals_;
struct _entities_;

// The canonical bytes' CRC-64, continuing `seed` (the participants' data).
uint64_t CanonicalFrameChecksum(const _globals_& globals, const _entities_& entities, uint64_t seed);

// The bytes of a record of this type that belong to one of its fields (0xFF) or to none (0): a field is
// what the record's Serialize writes. Made once a type, from the record's own Serialize.
std::span<const uint8_t> GlobalsFieldMask();
std::span<const uint8_t> EntityFieldMask(int entityType);

}  // namespace Lockstep
