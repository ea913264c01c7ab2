// What one read of a control reports, and what a fire or skill read sends into the match. Every control's
// read reports each press and release once and then forgets it, so a press reaches exactly one tick.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/lockstep/math/fixed_point.h"
#include "platform/lockstep/math/fp_vector.h"

namespace Game {

struct UButtonInfo {
    bool isUp = false;               // released since the last read (aimed or tapped)
    bool isDown = false;             // pressed (or, for the fire stick, still held) since the last read
    bool isCancel = false;           // released as a cancel (the fire stick only)
    Lockstep::FPVector2 position{};  // aim point, world x and z
    Lockstep::FP angle{};
};

struct LockstepInputData {
    uint8_t buttonType = 0;
    Lockstep::FP positionFire{};
};

// A world float as the record's fixed point.
Lockstep::FP ToFixed(float value);
Lockstep::FPVector2 ToFixed(glm::vec2 groundPoint);

}  // namespace Game
