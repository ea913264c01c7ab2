#include "client/match/view/hero/local_player/move_direction.h"

#include <glm/geometric.hpp>

#include "sim/core/map/editor/text_map.h"

namespace Game {
namespace {

// The second probe starts this far off the wall, so that it does not find the wall it starts on.
constexpr float kOffWall = 0.01f;
// The probe runs at a hero's knee height, well inside the walls' height.
constexpr float kProbeHeight = 0.5f;

}  // namespace

GridWalls::GridWalls(const Lockstep::TextMap& map) {
    const int width = map.Width(), height = map.Height();
    // Cells are one unit, centred on whole numbers; the ground's z is the map's y. Walls stand 2 high.
    const auto box = [&](float left, float right, float bottom, float top, int layer) {
        physics_.Add({.shape = Engine::BoxShape{.centre = {(left + right) * 0.5f, 1.0f, (bottom + top) * 0.5f},
                                                .size = {right - left, 2.0f, top - bottom}},
                      .layer = layer});
    };
    for (int row = 0; row < height; ++row) {
        const float z = static_cast<float>(map.halfHeight - row);
        for (int col = 0; col < width;) {
            const char c = map.At(col, row);
            // Water stops a hero as a wall does (the simulation's movement and paths take it as static).
            if (c != '#' && c != 'o' && c != '~') {
                ++col;
                continue;
            }
            int end = col + 1;
            while (end < width && map.At(end, row) == c) ++end;
            box(static_cast<float>(col - map.halfWidth) - 0.5f, static_cast<float>(end - 1 - map.halfWidth) + 0.5f,
                z - 0.5f, z + 0.5f, c == 'o' ? kObstacleLayer : kWallLayer);
            col = end;
        }
    }
    // Beyond the edges: a thick wall along each side.
    const float west = -static_cast<float>(map.halfWidth) - 0.5f, east = west + static_cast<float>(width);
    const float north = static_cast<float>(map.halfHeight) + 0.5f, south = north - static_cast<float>(height);
    constexpr float kBeyond = 100.0f;
    box(west - kBeyond, west, south - kBeyond, north + kBeyond, kWallLayer);
    box(east, east + kBeyond, south - kBeyond, north + kBeyond, kWallLayer);
    box(west, east, north, north + kBeyond, kWallLayer);
    box(west, east, south - kBeyond, south, kWallLayer);
}

std::optional<WallHit> GridWalls::Cast(glm::vec2 from, glm::vec2 direction, float length, std::uint32_t layers) const {
    const std::optional<Engine::RayHit> hit =
        physics_.Raycast({from.x, kProbeHeight, from.y}, {direction.x, 0.0f, direction.y}, length, layers);
    if (!hit) return std::nullopt;
    return WallHit{{hit->point.x, hit->point.z}, {hit->normal.x, hit->normal.z}};
}

glm::vec2 MoveDirection(glm::vec3 directMove, glm::vec3 position, float probeLength, const WallRay& walls,
                        glm::vec2* tempDir) {
    const glm::vec2 stick(directMove.x, directMove.z);
    if (stick == glm::vec2(0.0f) || !walls) return stick;
    const glm::vec2 ahead = glm::normalize(stick);
    const std::optional<WallHit> hit = walls({position.x, position.z}, ahead, probeLength);
    if (!hit) return stick;
    glm::vec2 side(-ahead.y, ahead.x);
    if (glm::dot(side, hit->normal) <= 0.0f) side = -side;
    glm::vec2 slide(0.0f);
    if (!walls(hit->point + hit->normal * kOffWall, side, probeLength)) slide = {-hit->normal.y, hit->normal.x};
    if (glm::dot(stick, slide) < 0.0f) slide = -slide;
    if (tempDir) *tempDir = slide;
    return slide;
}

}  // namespace Game
