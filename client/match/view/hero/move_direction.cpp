/*
 * Answers ray casts against the map's cells and uses such casts to turn a stick pushed into a wall
 * into a slide along it. The constructor flattens the map into a row-by-row table of blocked
 * cells, which Cast tests as unit squares, keeping the nearest hit. MoveDirection knows walls only
 * through the probe it is given: one cast finds the wall, a second one from that point tells a
 * free wall from a corner.
 */
#include "client/match/view/hero/move_direction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "sim/core/map/editor/text_map.h"

namespace Game {
namespace {

// The second probe starts this far off the wall, so that it does not find the wall it starts on.
constexpr float kOffWall = 0.01f;

}  // namespace

GridWalls::GridWalls(const Lockstep::TextMap& map)
    : width_(map.Width()), height_(map.Height()), halfWidth_(map.halfWidth), halfHeight_(map.halfHeight) {
    blocked_.resize(static_cast<size_t>(width_ * height_));
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col) {
            const char c = map.At(col, row);
            blocked_[static_cast<size_t>(row * width_ + col)] = c == '#' || c == 'o';
        }
}

bool GridWalls::Blocked(int col, int row) const {
    // Everything outside the map is blocked, so its edges stop a ray like walls, and the table is
    // never read out of range.
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return true;
    return blocked_[static_cast<size_t>(row * width_ + col)];
}

std::optional<WallHit> GridWalls::Cast(glm::vec2 from, glm::vec2 direction, float length) const {
    const glm::vec2 to = from + direction * length;
    // Cells are one unit, centred on whole numbers; the ground's z is the map's y.
    const int colMin = static_cast<int>(std::floor(std::min(from.x, to.x) + 0.5f)) + halfWidth_;
    const int colMax = static_cast<int>(std::floor(std::max(from.x, to.x) + 0.5f)) + halfWidth_;
    // Rows count downwards as z grows, so the largest z gives the first row. With halfHeight_ 10,
    // z 2.6 rounds to 3 and lands in row 7, whose centre is 10 - 7 = 3.
    const int rowMin = halfHeight_ - static_cast<int>(std::floor(std::max(from.y, to.y) + 0.5f));
    const int rowMax = halfHeight_ - static_cast<int>(std::floor(std::min(from.y, to.y) + 0.5f));
    std::optional<WallHit> best;
    float bestT = length;
    for (int row = rowMin; row <= rowMax; ++row)
        for (int col = colMin; col <= colMax; ++col) {
            if (!Blocked(col, row)) continue;
            const glm::vec2 centre(static_cast<float>(col - halfWidth_), static_cast<float>(halfHeight_ - row));
            const glm::vec2 lo = centre - 0.5f, hi = centre + 0.5f;
            // The ray is inside the square where its spans on both axes overlap: from the later
            // entry to the earlier exit.
            float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
            glm::vec2 normal(0.0f);
            bool misses = false;
            for (int axis = 0; axis < 2 && !misses; ++axis) {
                // A ray parallel to this axis would divide by almost nothing. It can only miss or
                // stay between the two faces, and running exactly along a face is a miss.
                if (std::abs(direction[axis]) < 1e-6f) {
                    misses = from[axis] <= lo[axis] || from[axis] >= hi[axis];
                    continue;
                }
                // From x 0 heading +x, the cell centred on 2 spans 1.5 to 2.5, entered through its
                // low face with normal -1. Heading the other way the two distances swap and the
                // high face is hit.
                float t0 = (lo[axis] - from[axis]) / direction[axis];
                float t1 = (hi[axis] - from[axis]) / direction[axis];
                glm::vec2 n(0.0f);
                n[axis] = -1.0f;
                if (t0 > t1) {
                    std::swap(t0, t1);
                    n[axis] = 1.0f;
                }
                // The axis entered last is the face really struck, so it gives the normal.
                if (t0 > tEnter) {
                    tEnter = t0;
                    normal = n;
                }
                tExit = std::min(tExit, t1);
            }
            // A ray that starts inside a box does not see it, as a ray cast never sees the collider it starts in.
            if (misses || tEnter > tExit || tEnter < 0.0f || tEnter > bestT) continue;
            // Lowering the limit makes farther cells drop out, whatever order they are visited in.
            bestT = tEnter;
            best = WallHit{from + direction * tEnter, normal};
        }
    return best;
}

glm::vec2 MoveDirection(glm::vec3 directMove, glm::vec3 position, float probeLength, const WallRay& walls,
                        glm::vec2* tempDir) {
    const glm::vec2 stick(directMove.x, directMove.z);
    // A zero stick must leave here, as it cannot be normalized.
    if (stick == glm::vec2(0.0f) || !walls) return stick;
    const glm::vec2 ahead = glm::normalize(stick);
    const std::optional<WallHit> hit = walls({position.x, position.z}, ahead, probeLength);
    if (!hit) return stick;
    glm::vec2 side(-ahead.y, ahead.x);
    // Of the two directions across the stick, the second probe takes the one leading away from the
    // wall.
    if (glm::dot(side, hit->normal) <= 0.0f) side = -side;
    glm::vec2 slide(0.0f);
    // If that probe hits too, the hero is in a corner and the slide stays zero.
    if (!walls(hit->point + hit->normal * kOffWall, side, probeLength)) slide = {-hit->normal.y, hit->normal.x};
    // Stick (1, 0.5) against normal (-1, 0) first gives slide (0, -1). Its dot product with the
    // stick is -0.5, so it flips to (0, 1).
    if (glm::dot(stick, slide) < 0.0f) slide = -slide;
    if (tempDir) *tempDir = slide;
    return slide;
}

}  // namespace Game
