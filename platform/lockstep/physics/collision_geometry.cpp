/*
 * Turns local shapes into placed world shapes and answers contact, containment, nearest-point and
 * ray questions about them. WorldShape::Place comes first, since the tests read the vertices, edge
 * normals and bounds it fills in. FindContact rejects by bounds, then hands the pair to a circle
 * or a separating-axis routine according to the shape kinds. Distances are compared as squared raw
 * integers where that is enough, and Length takes a root only when a depth or a direction is
 * needed. No state survives between calls.
 */
#include "platform/lockstep/physics/collision_geometry.h"

#include "platform/lockstep/math/fp_math.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Lockstep {

namespace {

// Negation happens in unsigned arithmetic, so the lowest int64_t value yields 2^63 instead of a
// signed overflow.
uint64_t AbsRaw(FP v) {
    return v.RawValue < 0 ? 0 - static_cast<uint64_t>(v.RawValue) : static_cast<uint64_t>(v.RawValue);
}

// Squared length on raw values (units of 2^-32), exact for vectors below 2^31 raw.
uint64_t RawSquaredLength(FPVector2 v) {
    const uint64_t x = AbsRaw(v.X);
    const uint64_t y = AbsRaw(v.Y);
    constexpr uint64_t limit = uint64_t{1} << 31;
    // A component at or above the limit gives the largest value, which callers comparing against a
    // squared radius read as too far away. Below it each square is under 2^62, so the sum cannot
    // wrap.
    if (x >= limit || y >= limit) return std::numeric_limits<uint64_t>::max();
    return x * x + y * y;
}

// The bottom edge of a box runs along (1, 0) and gets the normal (0, -1), which points down and
// out.
FPVector2 Perp(FPVector2 v) { return {v.Y, -v.X}; }  // outward normal of a counter-clockwise edge

Aabb BoundsOf(const WorldShape& s) {
    if (s.IsCircle)
        return {{s.Center.X - s.Radius, s.Center.Y - s.Radius}, {s.Center.X + s.Radius, s.Center.Y + s.Radius}};
    // Starting from vertex 0 requires at least one vertex, which is why Place calls this for a
    // polygon only when its Count is above zero.
    Aabb b{s.Vertices[0], s.Vertices[0]};
    for (int i = 1; i < s.Count; ++i) {
        b.Min.X = std::min(b.Min.X, s.Vertices[i].X);
        b.Min.Y = std::min(b.Min.Y, s.Vertices[i].Y);
        b.Max.X = std::max(b.Max.X, s.Vertices[i].X);
        b.Max.Y = std::max(b.Max.Y, s.Vertices[i].Y);
    }
    return b;
}

FPVector2 ClosestOnSegment(FPVector2 a, FPVector2 b, FPVector2 p) {
    const FPVector2 ab = b - a;
    const FP len2 = FPVector2::Dot(ab, ab);
    // Two vertices that coincide, or lie so close that the product rounds to zero, would otherwise
    // cause a division by zero.
    if (len2 <= FP::_0) return a;
    FP t = FPVector2::Dot(p - a, ab) / len2;
    t = std::clamp(t, FP::_0, FP::_1);
    return a + ab * t;
}

bool CircleCircle(const WorldShape& a, const WorldShape& b, Contact& out) {
    const FPVector2 d = a.Center - b.Center;
    const FP reach = a.Radius + b.Radius;
    const uint64_t reachRaw = AbsRaw(reach);
    // Circles that only touch are not in contact. The comparison needs no root, so distant pairs
    // leave cheaply.
    if (RawSquaredLength(d) >= reachRaw * reachRaw) return false;
    const FP dist = Length(d);
    // With coinciding centres Direction returns its default, so the pair still separates along a
    // fixed axis by the whole reach. Otherwise radii 2 and 2 with centres 3 apart give a depth of
    // 1.
    out.Normal = Direction(d);
    out.Depth = reach - dist;
    out.Point = b.Center + out.Normal * b.Radius;
    return true;
}

// Pushes circle c out of polygon p.
bool CirclePolygon(const WorldShape& c, const WorldShape& p, Contact& out) {
    FP best = FP::MinValue;
    int edge = 0;
    for (int i = 0; i < p.Count; ++i) {
        // The signed distance of the centre from the line of edge i, positive outside. One edge
        // with the whole circle beyond it proves separation; otherwise the largest distance marks
        // the edge nearest to being crossed.
        const FP s = FPVector2::Dot(p.Normals[i], c.Center - p.Vertices[i]);
        if (s >= c.Radius) return false;
        if (s > best) {
            best = s;
            edge = i;
        }
    }
    // The centre lies inside, so the circle leaves through the nearest edge. As best is zero or
    // negative, subtracting it adds the way to the edge: radius 1 and best -0.5 give a depth of
    // 1.5.
    if (best <= FP::_0) {
        out.Normal = p.Normals[edge];
        out.Depth = c.Radius - best;
        out.Point = c.Center - out.Normal * best;
        return true;
    }
    const FPVector2 v1 = p.Vertices[edge];
    const FPVector2 v2 = p.Vertices[(edge + 1) % p.Count];
    FPVector2 q;
    // With the centre outside, the nearest feature is the start vertex, the end vertex or the edge
    // between them. The two dot products tell whether the centre projects before the start or past
    // the end.
    if (FPVector2::Dot(c.Center - v1, v2 - v1) <= FP::_0) {
        q = v1;
    } else if (FPVector2::Dot(c.Center - v2, v1 - v2) <= FP::_0) {
        q = v2;
    } else {
        q = c.Center - p.Normals[edge] * best;
    }
    const FPVector2 d = c.Center - q;
    const uint64_t r = AbsRaw(c.Radius);
    // Passing the edge tests does not prove contact near a corner. With a box corner at (1, 1) and
    // a circle of radius 1 at (1.8, 1.8), both edge distances are 0.8, but the corner is about
    // 1.13 away.
    if (RawSquaredLength(d) >= r * r) return false;
    // The edge normal stands in when the centre sits on q and d has no direction.
    out.Normal = Direction(d, p.Normals[edge]);
    out.Depth = c.Radius - Length(d);
    out.Point = q;
    return true;
}

// Least separation of polygon a from the edges of b; the most positive edge
// decides. Returns the edge index and the deepest vertex of a on it.
FP EdgeSeparation(const WorldShape& a, const WorldShape& b, int& edge, int& vertex) {
    FP best = FP::MinValue;
    for (int i = 0; i < b.Count; ++i) {
        FP deepest = FP::MaxValue;
        int deepestVertex = 0;
        for (int j = 0; j < a.Count; ++j) {
            const FP s = FPVector2::Dot(b.Normals[i], a.Vertices[j] - b.Vertices[i]);
            if (s < deepest) {
                deepest = s;
                deepestVertex = j;
            }
        }
        // The strict comparison keeps the lowest edge index among equals, so parallel edges
        // resolve the same way on every run.
        if (deepest > best) {
            best = deepest;
            edge = i;
            vertex = deepestVertex;
        }
    }
    return best;
}

bool PolygonPolygon(const WorldShape& a, const WorldShape& b, Contact& out) {
    int edgeB = 0, vertexA = 0, edgeA = 0, vertexB = 0;
    const FP sepB = EdgeSeparation(a, b, edgeB, vertexA);
    if (sepB >= FP::_0) return false;
    const FP sepA = EdgeSeparation(b, a, edgeA, vertexB);
    if (sepA >= FP::_0) return false;
    // Both separations are negative here, and the one nearer zero is the shorter way out: sepB
    // -0.2 against sepA -0.5 pushes by 0.2 along an edge normal of b. A tie goes to b.
    if (sepB >= sepA) {
        out.Normal = b.Normals[edgeB];
        out.Depth = -sepB;
        // Moving the deepest vertex of a out by the depth brings it onto the line of b's edge.
        out.Point = a.Vertices[vertexA] + out.Normal * out.Depth;
    } else {
        // The normal of a's edge points toward b, so it is negated to push a away. The contact
        // point is already a vertex of b and needs no shift.
        out.Normal = -a.Normals[edgeA];
        out.Depth = -sepA;
        out.Point = b.Vertices[vertexB];
    }
    return true;
}

}  // namespace

Rotation2D Rotation2D::FromAngle(FP radians) {
    // An unrotated shape gets the exact identity, free of any rounding in the trigonometric
    // functions.
    if (radians == FP::_0) return {};
    return {FPMath::Cos(radians), FPMath::Sin(radians)};
}

FP Length(FPVector2 v) {
    uint64_t x = AbsRaw(v.X);
    uint64_t y = AbsRaw(v.Y);
    int shift = 0;
    // Both components are halved together until their squares fit in 64 bits, and the root is
    // scaled back afterwards. Raw (3 * 2^31, 4 * 2^31) takes three halvings, gives the root 5 *
    // 2^28 and returns 5 * 2^31. Only long vectors lose low bits this way.
    while (x >= (uint64_t{1} << 31) || y >= (uint64_t{1} << 31)) {
        x >>= 1;
        y >>= 1;
        ++shift;
    }
    return FP::FromRaw(static_cast<int64_t>(FPMath::IntegerSqrt(x * x + y * y) << shift));
}

FPVector2 Direction(FPVector2 v, FPVector2 fallback) {
    const FP len = Length(v);
    // The fallback is returned as given, not normalized, so a caller that needs a unit result must
    // pass a unit vector.
    if (len.RawValue == 0) return fallback;
    return {v.X / len, v.Y / len};
}

WorldShape WorldShape::Place(const Shape2D& shape, FPVector2 position, Rotation2D rotation) {
    WorldShape s;
    s.Center = position;
    switch (shape.Type) {
        case ShapeType::Circle:
            s.IsCircle = true;
            s.Radius = shape.CircleRadius;
            s.InnerRadius = shape.CircleRadius;
            s.Bounds = BoundsOf(s);
            return s;
        case ShapeType::Box: {
            const FPVector2 e = shape.BoxExtents;
            // BoxExtents are half sizes, as the corners lie at plus and minus e. Corners and
            // normals must keep matching order: edge 0 runs along the bottom and normals[0] points
            // down.
            const FPVector2 local[4] = {{-e.X, -e.Y}, {e.X, -e.Y}, {e.X, e.Y}, {-e.X, e.Y}};
            const FPVector2 normals[4] = {{FP::_0, -FP::_1}, {FP::_1, FP::_0}, {FP::_0, FP::_1}, {-FP::_1, FP::_0}};
            s.Count = 4;
            for (int i = 0; i < 4; ++i) {
                s.Vertices[i] = position + rotation.Apply(local[i]);
                s.Normals[i] = rotation.Apply(normals[i]);
            }
            s.InnerRadius = std::min(e.X, e.Y);
            s.Bounds = BoundsOf(s);
            return s;
        }
        case ShapeType::Polygon: {
            s.Count = std::min<int>(shape.VertexCount, Shape2D::MaxVertices);
            FP area2;
            for (int i = 0; i < s.Count; ++i) {
                // Sums twice the signed area, whose sign tells the winding of the source vertices.
                area2 += FPVector2::Cross(shape.Vertices[i], shape.Vertices[(i + 1) % s.Count]);
            }
            FPVector2 sum;
            for (int i = 0; i < s.Count; ++i) {
                // Clockwise input is read backwards, so with four vertices i = 0 takes vertex 3.
                // Perp would otherwise yield inward normals and turn the tests inside out.
                const int from = area2 < FP::_0 ? s.Count - 1 - i : i;  // keep counter-clockwise
                s.Vertices[i] = position + rotation.Apply(shape.Vertices[from]);
                sum += s.Vertices[i];
            }
            // A polygon's Center is the average of its placed vertices, which can differ from
            // position.
            if (s.Count > 0) s.Center = {sum.X / s.Count, sum.Y / s.Count};
            s.InnerRadius = FP::MaxValue;
            for (int i = 0; i < s.Count; ++i) {
                // Normals need a second pass because edge i also reads vertex i + 1, which has to
                // be placed already.
                s.Normals[i] = Direction(Perp(s.Vertices[(i + 1) % s.Count] - s.Vertices[i]));
                s.InnerRadius = std::min(s.InnerRadius, FPVector2::Dot(s.Normals[i], s.Vertices[i] - s.Center));
            }
            if (s.Count == 0) s.InnerRadius = FP::_0;
            s.Bounds = s.Count > 0 ? BoundsOf(s) : Aabb{position, position};
            return s;
        }
        case ShapeType::None:
            break;
    }
    // A shape of no type keeps Count at zero and a box of a single point, so FindContact rejects
    // it.
    s.Bounds = {position, position};
    return s;
}

Aabb ReachBounds(const Shape2D& shape, FPVector2 position) {
    const auto abs = [](FP v) { return v < FP::_0 ? -v : v; };
    FP reach;
    switch (shape.Type) {
        case ShapeType::Circle:
            reach = shape.CircleRadius;
            break;
        case ShapeType::Box:
            // Half extents 2 and 1 give a reach of 3 before the margin, while the farthest corner
            // is only about 2.24 away.
            reach = abs(shape.BoxExtents.X) + abs(shape.BoxExtents.Y);
            break;
        case ShapeType::Polygon:
            for (int i = 0; i < std::min<int>(shape.VertexCount, Shape2D::MaxVertices); ++i)
                reach = std::max(reach, abs(shape.Vertices[i].X) + abs(shape.Vertices[i].Y));
            break;
        case ShapeType::None:
            break;
    }
    // A turned corner is never farther out along an axis than |x| + |y|; the fixed-point products of a
    // rotation round by a few raw units, which the margin covers many times over.
    if (shape.Type != ShapeType::Circle) reach += FP::FromRaw(reach.RawValue / 64 + 64);
    return {{position.X - reach, position.Y - reach}, {position.X + reach, position.Y + reach}};
}

void WorldShape::Translate(FPVector2 delta) {
    // Normals and radii do not depend on position, so moving needs no new placement and no
    // trigonometry.
    Center += delta;
    for (int i = 0; i < Count; ++i) Vertices[i] += delta;
    Bounds.Min += delta;
    Bounds.Max += delta;
}

bool FindContact(const WorldShape& a, const WorldShape& b, Contact& out) {
    // Fewer than three vertices enclose no area. Whenever the result is false, out is left
    // unwritten.
    if ((!a.IsCircle && a.Count < 3) || (!b.IsCircle && b.Count < 3)) return false;
    if (!a.Bounds.Overlaps(b.Bounds)) return false;
    if (a.IsCircle && b.IsCircle) return CircleCircle(a, b, out);
    if (a.IsCircle) return CirclePolygon(a, b, out);
    if (b.IsCircle) {
        Contact flipped;
        if (!CirclePolygon(b, a, flipped)) return false;
        // CirclePolygon pushed b out of a, so the normal is reversed to push a out of b. The point
        // is then taken on the rim of b, the second shape, as Contact requires.
        out.Normal = -flipped.Normal;
        out.Depth = flipped.Depth;
        out.Point = b.Center + out.Normal * b.Radius;
        return true;
    }
    return PolygonPolygon(a, b, out);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    Contact ignored;
    return FindContact(a, b, ignored);
}

bool Contains(const WorldShape& s, FPVector2 point) {
    if (s.IsCircle) {
        const uint64_t r = AbsRaw(s.Radius);
        return RawSquaredLength(point - s.Center) < r * r;
    }
    if (s.Count < 3) return false;
    for (int i = 0; i < s.Count; ++i) {
        // A point exactly on an edge counts as inside, unlike one on the rim of a circle.
        if (FPVector2::Dot(s.Normals[i], point - s.Vertices[i]) > FP::_0) return false;
    }
    return true;
}

FPVector2 ClosestPoint(const WorldShape& s, FPVector2 point) {
    if (Contains(s, point)) return point;
    if (s.IsCircle) return s.Center + Direction(point - s.Center) * s.Radius;
    if (s.Count == 0) return s.Center;
    FPVector2 best = s.Vertices[0];
    uint64_t bestDistance = std::numeric_limits<uint64_t>::max();
    for (int i = 0; i < s.Count; ++i) {
        const FPVector2 q = ClosestOnSegment(s.Vertices[i], s.Vertices[(i + 1) % s.Count], point);
        const uint64_t d = RawSquaredLength(point - q);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

bool IsWithin(const WorldShape& s, FPVector2 point, FP distance) {
    const uint64_t r = AbsRaw(distance);
    // The Contains test matters when distance is zero: an inside point is its own closest point,
    // and 0 < 0 would reject it.
    return RawSquaredLength(point - ClosestPoint(s, point)) < r * r || Contains(s, point);
}

bool RayEntry(const WorldShape& s, FPVector2 origin, FPVector2 direction, FP length, FP& distance, FPVector2& normal) {
    if (length <= FP::_0) return false;
    if (s.IsCircle) {
        if (Contains(s, origin)) return false;
        const FPVector2 m = origin - s.Center;
        const FP b = FPVector2::Dot(m, direction);
        const FP c = FPVector2::Dot(m, m) - s.Radius * s.Radius;
        if (b > FP::_0 && c > FP::_0) return false;
        // With a unit direction the hit solves t * t + 2 * b * t + c = 0. An origin 5 before the
        // centre of a circle of radius 2 gives b = -5, c = 21, disc = 4 and t = 3.
        const FP disc = b * b - c;
        if (disc < FP::_0) return false;
        FP t = -b - FPMath::Sqrt(disc);
        if (t < FP::_0) t = FP::_0;
        if (t > length) return false;
        distance = t;
        normal = Direction(origin + direction * t - s.Center, -direction);
        return true;
    }
    if (s.Count < 3) return false;
    FP enter = FP::_0;
    FP exit = length;
    int enterEdge = -1;
    bool inside = true;
    for (int i = 0; i < s.Count; ++i) {
        // Clips the ray against each edge line. num is negative when the origin is outside the
        // edge, and den is negative when the ray heads inward. For a box from -1 to 1 and a ray
        // from (-3, 0) along (1, 0), the left edge gives -2 / -1 = 2 as entry and the right edge 4
        // / 1 = 4 as exit.
        const FP num = FPVector2::Dot(s.Normals[i], s.Vertices[i] - origin);
        const FP den = FPVector2::Dot(s.Normals[i], direction);
        if (num < FP::_0) inside = false;
        if (den == FP::_0) {
            // A ray parallel to an edge and outside it can never get in.
            if (num < FP::_0) return false;
            continue;
        }
        const FP t = num / den;
        if (den < FP::_0) {
            if (enterEdge < 0 || t > enter) {
                // The latest entry counts, since the ray is inside only after crossing every
                // inward-facing line.
                enter = std::max(t, FP::_0);
                enterEdge = i;
            }
        } else if (t < exit) {
            exit = t;
        }
        if (enterEdge >= 0 && enter > exit) return false;
    }
    if (inside || enterEdge < 0 || enter > exit) return false;
    distance = enter;
    normal = s.Normals[enterEdge];
    return true;
}

}  // namespace Lockstep
