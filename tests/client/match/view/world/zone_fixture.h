#pragma once
// A survival zone in play and waiting to shrink: a radius of 20 about the map's centre, the next circle's
// 14, with `shrinkSteps` steps to go.

#include <glm/vec3.hpp>

#include "client/match/view/world/survival/safezone_view.h"

namespace Game {

inline SafezoneState WaitingZone(int shrinkSteps) {
    SafezoneState s;
    s.matchState = Lockstep::GameState::PLAYING;
    s.zonePosition = glm::vec3(0.0f);
    s.radius = 20.0f;
    s.nextRadius = 14.0f;
    s.shrinkSteps = shrinkSteps;
    return s;
}

}  // namespace Game
