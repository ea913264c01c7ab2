// The map's static colliders, placed once when the map loads and never changed
// during a match, with a uniform grid over them for the broad phase. A
// collider's id is 1 + its index in the map data (0 means none), so ids stay
// stable from the content build to the frame's tables.
#pragma once

#include "platform/lockstep/physics/collision_geometry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Lockstep {

// One static collider as the baked map data describes it.
struct StaticColliderData {
    std::string Name;
    std::string Tag;
    FPVector2 Position;
    FP Rotation;
    Shape2D Shape;
    int32_t Layer = 0;
    bool IsTrigger = false;
};

class StaticColliderSet {
public:
    static constexpr int MaxColliders = 1500;

    StaticColliderSet() = default;
    // Throws std::invalid_argument naming the collider on an invalid shape or
    // layer, and on more than MaxColliders colliders.
    explicit StaticColliderSet(std::vector<StaticColliderData> colliders, FP cellSize = FP::FromInt(2));

    int Count() const { return static_cast<int>(colliders_.size()); }
    bool IsValidId(int32_t id) const { return id >= 1 && id <= Count(); }
    const StaticColliderData& Data(int32_t id) const { return colliders_.at(static_cast<size_t>(id - 1)); }
    const WorldShape& Shape(int32_t id) const { return shapes_.at(static_cast<size_t>(id - 1)); }

    // Calls visit(id) once for every collider whose bounds may meet box, in grid
    // order (callers that report hits sort them).
    template <class Visit>
    void ForEachCandidate(const Aabb& box, Visit&& visit) const;

private:
    struct CellRange {
        int X0, Y0, X1, Y1;
    };

    int CellX(FP x) const;
    int CellY(FP y) const;
    CellRange RangeOf(const Aabb& box) const {
        return {CellX(box.Min.X), CellY(box.Min.Y), CellX(box.Max.X), CellY(box.Max.Y)};
    }

    std::vector<StaticColliderData> colliders_;
    std::vector<WorldShape> shapes_;
    std::vector<CellRange> ranges_;
    FPVector2 origin_;
    FP cellSize_ = FP::_1;
    int width_ = 0;
    int height_ = 0;
    std::vector<int32_t> cellStart_;  // width * height + 1 offsets into cellItems_
    std::vector<int16_t> cellItems_;  // collider indices, ascending within a cell
};

template <class Visit>
void StaticColliderSet::ForEachCandidate(const Aabb& box, Visit&& visit) const {
    if (colliders_.empty()) return;
    const CellRange q = RangeOf(box);
    for (int y = q.Y0; y <= q.Y1; ++y) {
        for (int x = q.X0; x <= q.X1; ++x) {
            const size_t cell = static_cast<size_t>(y * width_ + x);
            for (int32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const int index = cellItems_[static_cast<size_t>(k)];
                const CellRange& r = ranges_[static_cast<size_t>(index)];
                // A collider spanning several cells is visited only in the first
                // cell that both ranges share.
                if (std::max(r.X0, q.X0) != x || std::max(r.Y0, q.Y0) != y) continue;
                if (!shapes_[static_cast<size_t>(index)].Bounds.Overlaps(box)) continue;
                visit(static_cast<int32_t>(index + 1));
            }
        }
    }
}

}  // namespace Lockstep
