/*
 * Places the map's colliders in the world and sorts them into a uniform grid, stored as one flat
 * item list with an offset per cell. The constructor validates and places the colliders, joins
 * their bounds, sizes the grid, then counts and fills the cells. CellX and CellY map coordinates
 * to cells for colliders and queries alike, so the two agree on which cells they share.
 */
#include "platform/lockstep/physics/static_collider_set.h"

#include <algorithm>
#include <stdexcept>

namespace Lockstep {

namespace {

constexpr int MaxGridSide = 256;

}  // namespace

StaticColliderSet::StaticColliderSet(std::vector<StaticColliderData> colliders, FP cellSize)
    : colliders_(std::move(colliders)) {
    if (colliders_.size() > MaxColliders) {
        throw std::invalid_argument("a map holds at most 1500 static colliders, got " +
                                    std::to_string(colliders_.size()));
    }
    if (cellSize <= FP::_0) throw std::invalid_argument("broad-phase cell size must be positive");
    shapes_.reserve(colliders_.size());
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const StaticColliderData& c = colliders_[i];
        const std::string which = "static collider " + std::to_string(i + 1) + " \"" + c.Name + "\"";
        if (!c.Shape.IsValid()) throw std::invalid_argument(which + " has an invalid shape");
        if (c.Layer < 0 || c.Layer >= 32) throw std::invalid_argument(which + " has layer " + std::to_string(c.Layer));
        // Pushed in input order, so id - 1 indexes both shapes_ and colliders_.
        shapes_.push_back(WorldShape::Place(c.Shape, c.Position, c.Rotation));
    }
    // Without colliders width_ and height_ stay 0, and CellX and CellY would clamp to an upper
    // bound of -1; ForEachCandidate returns early for the same reason.
    if (colliders_.empty()) return;

    Aabb all = shapes_[0].Bounds;
    for (const WorldShape& s : shapes_) {
        all.Min.X = std::min(all.Min.X, s.Bounds.Min.X);
        all.Min.Y = std::min(all.Min.Y, s.Bounds.Min.Y);
        all.Max.X = std::max(all.Max.X, s.Bounds.Max.X);
        all.Max.Y = std::max(all.Max.Y, s.Bounds.Max.Y);
    }
    origin_ = all.Min;
    cellSize_ = cellSize;
    // The longer side decides the cell size, which doubles until the grid fits: a side of 1000
    // with cells of 2 needs 501, with cells of 4 it needs 251.
    const FP side = std::max(all.Max.X - all.Min.X, all.Max.Y - all.Min.Y);
    while ((side / cellSize_).AsInt() + 1 > MaxGridSide) cellSize_ = cellSize_ * 2;
    width_ = static_cast<int>(((all.Max.X - all.Min.X) / cellSize_).AsInt()) + 1;
    height_ = static_cast<int>(((all.Max.Y - all.Min.Y) / cellSize_).AsInt()) + 1;

    ranges_.reserve(shapes_.size());
    for (const WorldShape& s : shapes_) ranges_.push_back(RangeOf(s.Bounds));
    // Counts go one slot to the right, so the running sum turns them into start offsets: counts 2,
    // 0, 3 become 0, 2, 2, 5.
    cellStart_.assign(static_cast<size_t>(width_ * height_ + 1), 0);
    for (const CellRange& r : ranges_) {
        for (int y = r.Y0; y <= r.Y1; ++y) {
            for (int x = r.X0; x <= r.X1; ++x) ++cellStart_[static_cast<size_t>(y * width_ + x + 1)];
        }
    }
    for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    cellItems_.resize(static_cast<size_t>(cellStart_.back()));
    // A copy serves as write cursors, because cellStart_ must keep the offsets.
    std::vector<int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < ranges_.size(); ++i) {
        const CellRange& r = ranges_[i];
        for (int y = r.Y0; y <= r.Y1; ++y) {
            for (int x = r.X0; x <= r.X1; ++x) {
                cellItems_[static_cast<size_t>(fill[static_cast<size_t>(y * width_ + x)]++)] = static_cast<int16_t>(i);
            }
        }
    }
}

int StaticColliderSet::CellX(FP x) const {
    // A position beyond the grid lands in the border cell, so overlapping ranges still share a
    // cell; the division result is clamped before it is narrowed to int.
    const int64_t c = ((x - origin_.X) / cellSize_).AsInt();
    return static_cast<int>(std::clamp<int64_t>(c, 0, width_ - 1));
}

int StaticColliderSet::CellY(FP y) const {
    const int64_t c = ((y - origin_.Y) / cellSize_).AsInt();
    return static_cast<int>(std::clamp<int64_t>(c, 0, height_ - 1));
}

}  // namespace Lockstep
