// The compact byte form of match inputs on the wire. An input is a header
// byte (its flags, and whether a record and data follow) with short lengths;
// in a run of ticks, a player's input equal to the tick before is one byte.
// Decoding is bounded and throws WireError on anything malformed.
#pragma once

#include <span>
#include <vector>

#include "platform/lockstep/runner/tick_input.h"
#include "platform/realtime/wire.h"

namespace Realtime {

Bytes EncodeInputs(std::span<const Lockstep::PlayerInput> inputs);
std::vector<Lockstep::PlayerInput> DecodeInputs(std::span<const uint8_t> bytes, size_t maxCount);
// The same into `out`, reusing its inputs' storage (a relay decodes every
// packet into one buffer); returns how many were decoded. On WireError the
// contents of `out` are unspecified.
size_t DecodeInputsInto(std::span<const uint8_t> bytes, size_t maxCount, std::vector<Lockstep::PlayerInput>& out);

// Consecutive ticks from ticks.front().Tick on.
Bytes EncodeTicks(std::span<const Lockstep::TickInput> ticks);
std::vector<Lockstep::TickInput> DecodeTicks(std::span<const uint8_t> bytes, size_t maxTicks);

}  // namespace Realtime
