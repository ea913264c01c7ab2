// Double-precision reference geometry for the physics and navigation tests:
// an independent answer to compare the fixed-point code with, plus seeded
// random scenes. Cases closer than Margin to a boundary are "either way".
#pragma once

#include "platform/lockstep/physics/static_collider_set.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace Lockstep::TestReference {

inline constexpr double Margin = 0.01;

inline double D(FP v) { return v.AsDouble(); }
inline FP F(double v) { return FP::FromRaw(static_cast<int64_t>(std::llround(v * 65536.0))); }
inline FPVector2 V(double x, double y) { return {F(x), F(y)}; }

struct P {
    double x, y;
};

// A collider in doubles: a circle, or a convex polygon counter-clockwise.
struct RefShape {
    bool circle = false;
    P c{};
    double r = 0;
    std::vector<P> v;
};

inline RefShape Reference(const StaticColliderData& s) {
    RefShape out;
    out.c = {D(s.Position.X), D(s.Position.Y)};
    const double a = D(s.Rotation);
    const double cs = std::cos(a), sn = std::sin(a);
    auto place = [&](double x, double y) { return P{out.c.x + x * cs - y * sn, out.c.y + x * sn + y * cs}; };
    if (s.Shape.Type == ShapeType::Circle) {
        out.circle = true;
        out.r = D(s.Shape.CircleRadius);
    } else if (s.Shape.Type == ShapeType::Box) {
        const double ex = D(s.Shape.BoxExtents.X), ey = D(s.Shape.BoxExtents.Y);
        out.v = {place(-ex, -ey), place(ex, -ey), place(ex, ey), place(-ex, ey)};
    } else {
        for (int i = 0; i < s.Shape.VertexCount; ++i)
            out.v.push_back(place(D(s.Shape.Vertices[i].X), D(s.Shape.Vertices[i].Y)));
        double area = 0;
        for (size_t i = 0; i < out.v.size(); ++i) {
            const P& p = out.v[i];
            const P& q = out.v[(i + 1) % out.v.size()];
            area += p.x * q.y - p.y * q.x;
        }
        if (area < 0) std::reverse(out.v.begin(), out.v.end());
    }
    return out;
}

// Signed distance from p to the shape: negative inside.
inline double SignedDistance(const RefShape& s, P p) {
    if (s.circle) return std::hypot(p.x - s.c.x, p.y - s.c.y) - s.r;
    double maxSep = -1e300;
    bool in = true;
    double best = 1e300;
    for (size_t i = 0; i < s.v.size(); ++i) {
        const P a = s.v[i], b = s.v[(i + 1) % s.v.size()];
        const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
        const double sep = ((p.x - a.x) * ey - (p.y - a.y) * ex) / len;
        maxSep = std::max(maxSep, sep);
        if (sep > 0) in = false;
        double t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / (len * len);
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (a.x + ex * t), p.y - (a.y + ey * t)));
    }
    return in ? maxSep : best;
}

// Entry distance of a ray from outside into the shape grown by `grow`
// (negative shrinks); nothing when the ray misses within length.
inline std::optional<double> RayEntry(const RefShape& s, P o, P u, double length, double grow) {
    if (s.circle) {
        const double r = s.r + grow;
        const double mx = o.x - s.c.x, my = o.y - s.c.y;
        const double b = mx * u.x + my * u.y, c = mx * mx + my * my - r * r;
        const double disc = b * b - c;
        if (disc < 0) return std::nullopt;
        const double t = -b - std::sqrt(disc);
        if (t < 0 || t > length) return std::nullopt;
        return t;
    }
    // The grown polygon is rounded at the corners; planes moved out are a close
    // enough bound for the margin used here.
    double enter = 0, exit = length;
    for (size_t i = 0; i < s.v.size(); ++i) {
        const P a = s.v[i], b = s.v[(i + 1) % s.v.size()];
        const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
        const double nx = ey / len, ny = -ex / len;
        const double num = nx * (a.x - o.x) + ny * (a.y - o.y) + grow;
        const double den = nx * u.x + ny * u.y;
        if (den == 0) {
            if (num < 0) return std::nullopt;
            continue;
        }
        const double t = num / den;
        if (den < 0)
            enter = std::max(enter, t);
        else
            exit = std::min(exit, t);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

// Two draws in one call would come in an order each compiler picks: draw
// them one statement at a time.
template <class Dist>
FPVector2 Draw2(std::mt19937& rng, Dist& first, Dist& second) {
    const double x = first(rng);
    const double y = second(rng);
    return V(x, y);
}

// A seeded scene of circles, rotated boxes and convex polygons in a square.
inline std::vector<StaticColliderData> RandomColliders(std::mt19937& rng, int count, double half, int layers) {
    std::uniform_real_distribution<double> pos(-half, half), size(0.2, 1.5), angle(-3.1, 3.1);
    std::uniform_int_distribution<int> kind(0, 2), layer(0, layers - 1), corners(3, 8);
    std::vector<StaticColliderData> out;
    for (int i = 0; i < count; ++i) {
        StaticColliderData c;
        c.Name = "c" + std::to_string(i);
        c.Position = Draw2(rng, pos, pos);
        c.Rotation = F(angle(rng));
        c.Layer = layer(rng);
        switch (kind(rng)) {
            case 0:
                c.Shape = Shape2D::Circle(F(size(rng)));
                break;
            case 1:
                c.Shape = Shape2D::Box(Draw2(rng, size, size));
                break;
            default: {
                const int n = corners(rng);
                const double r = size(rng);
                std::vector<FPVector2> v;
                for (int k = 0; k < n; ++k) {
                    const double a = 2 * M_PI * k / n;
                    v.push_back(V(r * std::cos(a), r * 0.7 * std::sin(a)));
                }
                c.Shape = Shape2D::Polygon(v);
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace Lockstep::TestReference
