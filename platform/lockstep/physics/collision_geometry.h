// World-space convex shapes and the exact fixed-point tests between them: the
// narrow phase shared by the physics step, the queries and the navigation
// baker. Contacts give the normal that pushes the first shape out of the second.
#pragma once

#include "platform/lockstep/physics/shape.h"

namespace Lockstep {

struct Aabb {
    FPVector2 Min;
    FPVector2 Max;

    bool Overlaps(const Aabb& o) const {
        return Min.X <= o.Max.X && o.Min.X <= Max.X && Min.Y <= o.Max.Y && o.Min.Y <= Max.Y;
    }
};

// cos and sin of a rotation, taken once per shape placement.
struct Rotation2D {
    FP Cos = FP::_1;
    FP Sin;

    static Rotation2D FromAngle(FP radians);
    FPVector2 Apply(FPVector2 v) const { return {v.X * Cos - v.Y * Sin, v.X * Sin + v.Y * Cos}; }
};

// A shape placed in the world: a circle, or a counter-clockwise convex polygon
// with the outward unit normal of every edge (edge i runs from vertex i to i + 1).
struct WorldShape {
    bool IsCircle = false;
    FPVector2 Center;
    FP Radius;
    std::array<FPVector2, Shape2D::MaxVertices> Vertices;
    std::array<FPVector2, Shape2D::MaxVertices> Normals;
    int Count = 0;
    Aabb Bounds;
    FP InnerRadius;  // distance from the centre to the nearest edge: the step size that cannot tunnel

    static WorldShape Place(const Shape2D& shape, FPVector2 position, Rotation2D rotation);
    static WorldShape Place(const Shape2D& shape, FPVector2 position, FP rotation) {
        return Place(shape, position, shape.Type == ShapeType::Circle ? Rotation2D{} : Rotation2D::FromAngle(rotation));
    }
    void Translate(FPVector2 delta);
};

// A box that holds `shape` placed at `position` in any rotation, found without turning it: a query may pass
// over a body whose reach misses its bounds, as no contact can come of it. A placed circle's bounds are this
// box exactly.
Aabb ReachBounds(const Shape2D& shape, FPVector2 position);

struct Contact {
    FPVector2 Normal;  // unit, from the second shape toward the first
    FPVector2 Point;   // on the surface of the second shape
    FP Depth;          // how far the first shape must move along Normal to separate
};

// Length and direction with the root taken on raw values, so that short
// vectors keep their precision.
FP Length(FPVector2 v);
FPVector2 Direction(FPVector2 v, FPVector2 fallback = FPVector2::Up());

bool Overlap(const WorldShape& a, const WorldShape& b);
bool FindContact(const WorldShape& a, const WorldShape& b, Contact& out);
bool Contains(const WorldShape& s, FPVector2 point);
FPVector2 ClosestPoint(const WorldShape& s, FPVector2 point);  // the point itself when inside
// True when point lies inside s or nearer to it than distance.
bool IsWithin(const WorldShape& s, FPVector2 point, FP distance);

// First entry of a ray (unit direction, length) into s. A ray whose origin lies
// inside s finds nothing.
bool RayEntry(const WorldShape& s, FPVector2 origin, FPVector2 direction, FP length, FP& distance, FPVector2& normal);

}  // namespace Lockstep
