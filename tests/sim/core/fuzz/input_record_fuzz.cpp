// Input records as they come off the wire: any bytes for either player of a
// team star match, then a few ticks of the match that has to live with
// whatever was accepted.
#include <cstddef>
#include <cstdint>

#include "tests/sim/core/fuzz/fuzz_match.h"

using namespace Lockstep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzMatch m(400);
    std::span<const uint8_t> bytes(data, size);
    if (bytes.empty()) return 0;
    const int player = bytes[0] % m.players;
    bytes = bytes.subspan(1);
    try {
        m.frame->ApplyInputRecord(player, bytes);
    } catch (const StreamError&) {
        // An undecodable record is refused; the frame keeps no input for it.
    }
    // The same bytes through the runner's path, so that the systems read them.
    TickInput input = m.Idle();
    input.Players[static_cast<size_t>(player)].Record.assign(bytes.begin(), bytes.end());
    for (int i = 0; i < 3; ++i) m.Tick(input);
    return 0;
}
