// The kind of a debug analytics record: what the backend, the dialogs and the analytics agree on, so that a
// part reporting one needs no analytics of its own.
#pragma once

#include <cstdint>

namespace Game {

enum class LogDebugType : int32_t { LOG = 1, ERROR = 2, EXCEPTION = 4 };

}  // namespace Game
