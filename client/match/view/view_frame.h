#pragma once
// What the match view reads of one simulated frame: every entity that names a view template, with its
// ground placement already in view coordinates. Filled once per rendered frame and reused, so nothing in
// the view keeps a pointer into a simulated frame across ticks.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {
class Frame;
}

namespace Game {

struct ViewPose {
    glm::vec3 position{0.0f};  // simulation (x, y) on the ground: (x, 0, y)
    float yawDegrees = 0.0f;   // simulation radians θ turned about the vertical axis: −θ·180/π
};

struct ViewEntity {
    Lockstep::EntityRef ref{};
    uint32_t templateId = 0;  // 0: the entity names no view template
    std::optional<ViewPose> pose;
};

struct ViewFrame {
    std::vector<ViewEntity> entities;  // in the simulation's pool order

    const ViewEntity* Find(Lockstep::EntityRef ref) const;
    // Refills from a simulated frame: its live entities that carry a template part.
    void ReadFrom(Lockstep::Frame& frame);
};

}  // namespace Game
