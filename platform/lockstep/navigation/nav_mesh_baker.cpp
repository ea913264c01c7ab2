/*
 * Turns colliders into a mesh in two passes: the grid is first sampled cell by cell into a
 * walkable map, then that map is covered with rectangles. The settings are checked before either
 * pass, because the sizes, indices and narrowing casts further down rely on them. The NavMesh
 * constructor derives the portals from the rectangles.
 */
#include "platform/lockstep/navigation/nav_mesh_baker.h"

#include <stdexcept>

namespace Lockstep {

namespace {

std::vector<uint8_t> WalkableCells(const StaticColliderSet& colliders, const NavMeshBakeSettings& s, int32_t width,
                                   int32_t height) {
    std::vector<uint8_t> walkable(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const FP half = s.CellSize / 2;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const FPVector2 c{s.BoundsMin.X + s.CellSize * x + half, s.BoundsMin.Y + s.CellSize * y + half};
            // The box encloses the agent's circle and merely gathers candidates; IsWithin makes
            // the decision.
            const Aabb reach{{c.X - s.AgentRadius, c.Y - s.AgentRadius}, {c.X + s.AgentRadius, c.Y + s.AgentRadius}};
            bool blocked = false;
            colliders.ForEachCandidate(reach, [&](int32_t id) {
                // The callback returns nothing that could end the enumeration, so after a hit the
                // remaining candidates are skipped here.
                if (blocked) return;
                const StaticColliderData& data = colliders.Data(id);
                // Triggers do not block. The mask is read as unsigned, so -1 selects every layer,
                // and & 31 keeps the shift within the 32 bits.
                if (data.IsTrigger || ((static_cast<uint32_t>(s.BlockingLayers) >> (data.Layer & 31)) & 1u) == 0)
                    return;
                if (IsWithin(colliders.Shape(id), c, s.AgentRadius)) blocked = true;
            });
            walkable[static_cast<size_t>(y * width + x)] = blocked ? 0 : 1;
        }
    }
    return walkable;
}

// Greedy cover of the walkable cells by rectangles, row by row: each grows
// along x first, then along y while the whole row beneath stays free.
std::vector<NavRect> MergeIntoRects(std::vector<uint8_t> free, int32_t width, int32_t height) {
    // On a 3 x 2 grid with cell (2, 1) blocked, the first rectangle grows to x1 = 3, stops at row
    // 1 because of the blocked cell, and becomes {0, 0, 3, 1}. The rest of row 1 gives {0, 1, 2,
    // 2}.
    std::vector<NavRect> rects;
    auto at = [&](int32_t x, int32_t y) -> uint8_t& { return free[static_cast<size_t>(y * width + x)]; };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!at(x, y)) continue;
            int32_t x1 = x + 1;
            while (x1 < width && at(x1, y)) ++x1;
            int32_t y1 = y + 1;
            for (; y1 < height; ++y1) {
                bool rowFree = true;
                for (int32_t k = x; k < x1 && rowFree; ++k) rowFree = at(k, y1) != 0;
                if (!rowFree) break;
            }
            // Covered cells are taken out of the map, so no later rectangle can claim them; the
            // NavMesh constructor throws on overlap.
            for (int32_t cy = y; cy < y1; ++cy) {
                for (int32_t cx = x; cx < x1; ++cx) at(cx, cy) = 0;
            }
            rects.push_back(
                {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x1), static_cast<int16_t>(y1)});
        }
    }
    return rects;
}

}  // namespace

NavMesh BakeNavMesh(const StaticColliderSet& colliders, const NavMeshBakeSettings& s) {
    if (s.CellSize <= FP::_0) throw std::invalid_argument("navigation cell size must be positive");
    if (s.AgentRadius < FP::_0) throw std::invalid_argument("navigation agent radius must not be negative");
    if (s.BoundsMax.X <= s.BoundsMin.X || s.BoundsMax.Y <= s.BoundsMin.Y) {
        throw std::invalid_argument("navigation bounds are empty");
    }
    // A strip narrower than a cell at the upper sides is left out: bounds 10.1 wide with cells of
    // 0.25 give 40 columns, which cover 10.
    const int64_t width = ((s.BoundsMax.X - s.BoundsMin.X) / s.CellSize).AsInt();
    const int64_t height = ((s.BoundsMax.Y - s.BoundsMin.Y) / s.CellSize).AsInt();
    // Checked in 64 bits before narrowing. The limit also keeps y * width + x within int32_t and
    // the rectangle sides within int16_t.
    if (width < 1 || height < 1 || width > NavMesh::MaxGridSide || height > NavMesh::MaxGridSide) {
        throw std::invalid_argument("navigation grid of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " cells; the limit is " + std::to_string(NavMesh::MaxGridSide) + " a side");
    }
    const auto w = static_cast<int32_t>(width);
    const auto h = static_cast<int32_t>(height);
    return NavMesh(s.Name, s.BoundsMin, s.CellSize, s.AgentRadius, w, h,
                   MergeIntoRects(WalkableCells(colliders, s, w, h), w, h));
}

}  // namespace Lockstep
