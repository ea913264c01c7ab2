// A navigation mesh: the walkable part of a map as axis-aligned rectangles of
// a fine grid, with the portals between touching rectangles. It is baked
// offline from the static colliders (see nav_mesh_baker.h), shipped as bytes
// and const during a match. Every lookup is exact integer arithmetic, so a
// point snaps to the same walkable point on every device.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lockstep {

class NavMeshFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Cells [X0, X1) x [Y0, Y1) of the grid.
struct NavRect {
    int16_t X0 = 0;
    int16_t Y0 = 0;
    int16_t X1 = 0;
    int16_t Y1 = 0;
    friend bool operator==(const NavRect&, const NavRect&) = default;
};

// The way from one rectangle into a neighbour: the shared edge, with its ends
// named as seen when walking through it.
struct NavPortal {
    int32_t To = -1;
    FPVector2 Left;
    FPVector2 Right;
};

class NavMesh {
public:
    static constexpr int MaxGridSide = 1024;

    NavMesh() = default;
    // Checks the layout and derives the cell table and portals; throws
    // NavMeshFormatError when rectangles leave the grid, are empty or overlap.
    NavMesh(std::string name, FPVector2 origin, FP cellSize, FP agentRadius, int32_t width, int32_t height,
            std::vector<NavRect> rects);

    const std::string& Name() const { return name_; }
    FPVector2 Origin() const { return origin_; }
    FP CellSize() const { return cellSize_; }
    FP AgentRadius() const { return agentRadius_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const std::vector<NavRect>& Rects() const { return rects_; }
    std::span<const NavPortal> Portals(int32_t rect) const;

    bool IsCellWalkable(int32_t x, int32_t y) const { return CellRect(x, y) >= 0; }
    int32_t CellRect(int32_t x, int32_t y) const;
    int32_t RectAt(FPVector2 point) const;  // -1 off the mesh
    // The point itself when it is walkable, else the nearest walkable point
    // (ties go to the lower rectangle). An empty mesh gives the point back.
    FPVector2 NearestWalkable(FPVector2 point) const;
    int32_t NearestRect(FPVector2 point) const;
    // True when the segment stays on walkable ground (sampled finer than a cell;
    // the boundary of the walkable area counts as walkable).
    bool SegmentWalkable(FPVector2 from, FPVector2 to) const;
    FPVector2 CellCorner(int32_t x, int32_t y) const { return {origin_.X + cellSize_ * x, origin_.Y + cellSize_ * y}; }

    std::vector<uint8_t> ToBytes() const;
    // Throws NavMeshFormatError on truncated, corrupted or inconsistent data.
    static NavMesh FromBytes(std::span<const uint8_t> bytes);

private:
    bool PointWalkable(FPVector2 p) const;
    // The cell of an offset from the origin along one axis (the floor), and whether it lies on a cell's edge.
    int64_t FloorCell(FP offset) const;
    bool ExactCell(FP offset) const;

    std::string name_;
    FPVector2 origin_;
    FP cellSize_ = FP::_1;
    // log2 of the cell size's raw value when that is a power of two (a shift in place of a division), else -1.
    int32_t cellShift_ = 16;
    FP agentRadius_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<NavRect> rects_;
    std::vector<int32_t> cellRect_;     // width * height, -1 where blocked
    std::vector<int32_t> portalStart_;  // rects + 1 offsets into portals_
    std::vector<NavPortal> portals_;
};

}  // namespace Lockstep
