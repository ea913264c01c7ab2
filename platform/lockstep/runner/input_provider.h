// Where the runner gets the local players' input: asked once for each new tick
// and each local player slot, never again when a tick is simulated anew.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/lockstep/runner/tick_input.h"

namespace Lockstep {

struct PolledInput {
    std::vector<uint8_t> Record;  // the game's encoded input record
    InputFlags Flags = InputFlags::Repeatable;
};

class InputProvider {
public:
    virtual ~InputProvider() = default;
    virtual PolledInput PollInput(int player) = 0;
};

}  // namespace Lockstep
