/*
 * Builds, checks and streams collider shapes that carry a kind tag plus the sizes for that kind.
 * The factories either return a finished shape or throw, while a default-constructed or streamed
 * shape has to be asked through IsValid. Polygon runs that same check on the vertices it has
 * copied. Serialize passes the tag first, because the tag selects which fields follow.
 */
#include "platform/lockstep/physics/shape.h"

#include "platform/lockstep/serial/bit_stream.h"

#include <stdexcept>
#include <string>

namespace Lockstep {

Shape2D Shape2D::Circle(FP radius) {
    if (radius <= FP::_0) throw std::invalid_argument("circle radius must be positive");
    Shape2D s;
    s.Type = ShapeType::Circle;
    s.CircleRadius = radius;
    return s;
}

Shape2D Shape2D::Box(FPVector2 halfExtents) {
    if (halfExtents.X <= FP::_0 || halfExtents.Y <= FP::_0) throw std::invalid_argument("box extents must be positive");
    Shape2D s;
    s.Type = ShapeType::Box;
    s.BoxExtents = halfExtents;
    return s;
}

Shape2D Shape2D::Polygon(std::span<const FPVector2> vertices) {
    // Checked before the copy, since Vertices has 8 slots.
    if (vertices.size() < 3 || vertices.size() > MaxVertices) {
        throw std::invalid_argument("a polygon needs 3 to " + std::to_string(MaxVertices) + " vertices, got " +
                                    std::to_string(vertices.size()));
    }
    Shape2D s;
    s.Type = ShapeType::Polygon;
    s.VertexCount = static_cast<uint8_t>(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) s.Vertices[i] = vertices[i];
    if (!s.IsValid()) throw std::invalid_argument("polygon vertices must form a convex outline with area");
    return s;
}

bool Shape2D::IsValid() const {
    switch (Type) {
        case ShapeType::None:
            return false;
        case ShapeType::Circle:
            return CircleRadius > FP::_0;
        case ShapeType::Box:
            return BoxExtents.X > FP::_0 && BoxExtents.Y > FP::_0;
        case ShapeType::Polygon: {
            if (VertexCount < 3 || VertexCount > MaxVertices) return false;
            // Every turn must go the same way and none may be straight back.
            int sign = 0;
            for (int i = 0; i < VertexCount; ++i) {
                const FPVector2 a = Vertices[i];
                // The indices wrap so that the corners at the seam are tested too: with 4
                // vertices, i = 3 looks at vertices 3, 0 and 1.
                const FPVector2 b = Vertices[(i + 1) % VertexCount];
                const FPVector2 c = Vertices[(i + 2) % VertexCount];
                const FP turn = FPVector2::Cross(b - a, c - b);
                if (turn == FP::_0) return false;
                const int s = turn > FP::_0 ? 1 : -1;
                // The first turn sets the winding, so both directions are accepted, and later
                // turns must match it.
                if (sign != 0 && s != sign) return false;
                sign = s;
            }
            return true;
        }
    }
    // Reached only when Type holds a number that is no enumerator.
    return false;
}

// Fields of the other kinds are not streamed and keep what the object held, yet the defaulted
// operator== compares them as well.
void Shape2D::Serialize(BitStream& stream) {
    stream.Serialize(Type);
    switch (Type) {
        case ShapeType::Circle:
            stream.Serialize(CircleRadius);
            break;
        case ShapeType::Box:
            stream.Serialize(BoxExtents);
            break;
        case ShapeType::Polygon:
            stream.Serialize(VertexCount);
            // Must precede the loop, which would index past the array for a count of 9 or more.
            if (VertexCount > MaxVertices)
                throw StreamError("polygon with " + std::to_string(VertexCount) + " vertices");
            for (int i = 0; i < VertexCount; ++i) stream.Serialize(Vertices[i]);
            break;
        case ShapeType::None:
            break;
        default:
            throw StreamError("unknown shape type " + std::to_string(static_cast<int>(Type)));
    }
}

void Transform2D::Serialize(BitStream& stream) {
    stream.Serialize(Position);
    stream.Serialize(Rotation);
}

}  // namespace Lockstep
