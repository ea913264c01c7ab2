// Collider shapes of the 2D physics: a circle, a box given by its half extents,
// or a convex polygon of up to eight vertices, all in the body's own frame.
// A shape is plain data that lives in frame records and in map data; the
// factories refuse degenerate or concave input with std::invalid_argument.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

#include <array>
#include <cstdint>
#include <span>

namespace Lockstep {

class BitStream;

// The numbers are the shape kinds of the baked map data.
enum class ShapeType : uint8_t { None = 0, Circle = 1, Polygon = 2, Box = 3 };

struct Shape2D {
    static constexpr int MaxVertices = 8;

    ShapeType Type = ShapeType::None;
    FP CircleRadius;                              // circle
    FPVector2 BoxExtents;                         // box: half size along its own x and y
    std::array<FPVector2, MaxVertices> Vertices;  // polygon, convex, either winding
    uint8_t VertexCount = 0;

    static Shape2D Circle(FP radius);
    static Shape2D Box(FPVector2 halfExtents);
    static Shape2D Polygon(std::span<const FPVector2> vertices);

    bool IsValid() const;
    void Serialize(BitStream& stream);
    friend bool operator==(const Shape2D&, const Shape2D&) = default;
};

// The name the game's data uses for a collider shape.
using DynamicShapeConfig = Shape2D;

// Position and facing of an entity on the ground plane; rotation r turns the
// body's own y axis onto (sin(-r), cos(-r)).
struct Transform2D {
    FPVector2 Position;
    FP Rotation;

    void Serialize(BitStream& stream);
    friend bool operator==(const Transform2D&, const Transform2D&) = default;
};

}  // namespace Lockstep
