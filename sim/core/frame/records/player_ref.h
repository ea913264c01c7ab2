// The player slot that controls a hero. The zero value is None (a bot of the
// configuration), so a zero-filled record never names player 0 by accident.
#pragma once

#include <cstdint>

namespace Lockstep {

struct PlayerRef {
    int32_t _index = 0;  // player slot + 1; 0 = none

    static constexpr PlayerRef None() { return {}; }
    static constexpr PlayerRef FromSlot(int32_t slot) { return {slot + 1}; }

    constexpr bool IsNone() const { return _index == 0; }
    // The player slot 0..11, or -1 for none.
    constexpr int32_t Slot() const { return _index - 1; }

    friend constexpr bool operator==(const PlayerRef&, const PlayerRef&) = default;
    constexpr int32_t GetHashCode() const { return _index; }

    template <typename S>
    void Serialize(S& s) {
        s.Serialize(_index);
    }
};

}  // namespace Lockstep
