// libFuzzer target over everything a room server or client decodes from the
// network: any bytes must decode or be refused with WireError, and whatever
// decodes must encode again into bytes that decode.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/realtime/input_codec.h"
#include "platform/realtime/messages.h"

using namespace Realtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    try {
        ClientMessage m = DecodeClient(bytes);
        DecodeClient(Encode(m));
    } catch (const WireError&) {
    }
    try {
        ServerMessage m = DecodeServer(bytes);
        DecodeServer(Encode(m));
    } catch (const WireError&) {
    }
    try {
        auto ticks = DecodeTicks(bytes, 256);
        if (DecodeTicks(EncodeTicks(ticks), 256) != ticks) std::abort();
    } catch (const WireError&) {
    }
    try {
        auto inputs = DecodeInputs(bytes, 64);
        if (DecodeInputs(EncodeInputs(inputs), 64) != inputs) std::abort();
        // Into a buffer that held other inputs, as the relay decodes: the same inputs, nothing left over.
        std::vector<Lockstep::PlayerInput> reused(3,
                                                  Lockstep::PlayerInput{{1, 2, 3}, Lockstep::InputFlags::Command, {4}});
        const size_t n = DecodeInputsInto(bytes, 64, reused);
        if (n != inputs.size() || !std::equal(inputs.begin(), inputs.end(), reused.begin())) std::abort();
    } catch (const WireError&) {
    }
    return 0;
}
