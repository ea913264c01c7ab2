// The direction of the local hero's move as the input record carries it. A stick pushed into a wall gives a
// slide along the wall, toward the side nearer the stick, so the hero glides instead of sticking; in a
// corner the slide is zero. The walls come from a ray probe, by default over the map's walls, water and stones.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/physics/view_physics.h"

namespace Lockstep {
struct TextMap;
}

namespace Game {

// A ray's first wall, on the ground plane (x, z).
struct WallHit {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
};

// Casts a ray from `from` along the unit direction `direction`, at most `length` long.
using WallRay = std::function<std::optional<WallHit>(glm::vec2 from, glm::vec2 direction, float length)>;

// The layers of the map's colliders in the view's physics.
constexpr int kWallLayer = 0;      // the map's walls and water, and what lies beyond its edges
constexpr int kObstacleLayer = 1;  // stones

constexpr std::uint32_t kWallsAndStones = (1u << kWallLayer) | (1u << kObstacleLayer);

// The map's walls, water and stones as colliders of the view's physics, each run of one kind along a row one box,
// with walls all round beyond the edges. The stones here stand for good: a match whose stones break casts
// against the walls alone and asks the stones' own views for the rest.
class GridWalls {
public:
    explicit GridWalls(const Lockstep::TextMap& map);
    std::optional<WallHit> Cast(glm::vec2 from, glm::vec2 direction, float length,
                                std::uint32_t layers = kWallsAndStones) const;
    const Engine::ViewPhysics& Physics() const { return physics_; }

private:
    Engine::ViewPhysics physics_;
};

// (x, z) of `directMove` unless a wall is within `probeLength` ahead of `position`, then the slide
// direction along it (zero in a corner). `tempDir`, when given, keeps the last slide direction.
glm::vec2 MoveDirection(glm::vec3 directMove, glm::vec3 position, float probeLength, const WallRay& walls,
                        glm::vec2* tempDir = nullptr);

}  // namespace Game
