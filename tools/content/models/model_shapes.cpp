/*
 * Builds triangle meshes from 2D profiles: Lathe turns one round the y axis, Extrude gives an
 * outline depth along z, and BevelledCylinder writes a profile and hands it to Lathe. Both
 * builders take their side normals from OutwardNormal and share one smoothing limit, doubling
 * vertices where a corner is sharper. Their triangles wind clockwise seen from outside. Bad input
 * throws std::invalid_argument with a message fit to show the author of a model.
 */
#include "tools/content/models/model_shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace Content {

namespace {

// Corners sharper than this keep a hard edge.
const float kSmoothCos = std::cos(glm::radians(40.0f));

// Turns the edge a quarter clockwise: going up (0, 1) gives (1, 0). That points outward for a
// lathe profile running from bottom to top and for a counter-clockwise outline. The two points
// must differ, or normalize divides by zero.
glm::vec2 OutwardNormal(glm::vec2 from, glm::vec2 to) {
    glm::vec2 t = to - from;
    return glm::normalize(glm::vec2(t.y, -t.x));
}

// Shoelace sum, positive for counter-clockwise: the unit square (0,0), (1,0), (1,1), (0,1) sums to
// 2 and gives 1.
float SignedArea(const std::vector<glm::vec2>& polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of the triangle, positive when c lies left of the line from a to b.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Triangles of a counter-clockwise simple polygon, by cutting off ears.
std::vector<std::uint32_t> Triangulate(const std::vector<glm::vec2>& polygon) {
    // Holds indices into polygon, not points, so the triangles can be used directly with the
    // caller's vertices. Each cut removes one corner, so n points end as n - 2 triangles.
    std::vector<std::uint32_t> left(polygon.size()), out;
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size() && !cut; ++i) {
            const std::uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i],
                                c = left[(i + 1) % left.size()];
            // Straight corners are passed over too, as their ear would have no area.
            if (Cross(polygon[a], polygon[b], polygon[c]) <= 1e-9f) continue;  // a reflex corner
            bool empty = true;
            for (std::uint32_t p : left) {
                if (p == a || p == b || p == c) continue;
                // A point on the ear's edge counts as inside, so the ear waits until other cuts
                // have changed its corners.
                if (Cross(polygon[a], polygon[b], polygon[p]) >= 0 && Cross(polygon[b], polygon[c], polygon[p]) >= 0 &&
                    Cross(polygon[c], polygon[a], polygon[p]) >= 0) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // A whole pass without an ear would repeat for ever, so it ends here.
        if (!cut) throw std::invalid_argument("the outline crosses itself");
    }
    out.insert(out.end(), left.begin(), left.end());
    return out;
}

}  // namespace

// The profile must run from bottom to top: both normals and winding follow its direction, and a
// reversed one faces inward. Ends off the axis stay open.
Engine::MeshData Lathe(const std::vector<std::array<float, 2>>& profile, int sides) {
    if (profile.size() < 2) throw std::invalid_argument("a lathe profile needs at least two points");
    if (sides < 3) throw std::invalid_argument("a lathe needs at least three sides");
    std::vector<glm::vec2> points;
    for (auto [r, y] : profile) {
        if (r < 0) throw std::invalid_argument("a lathe profile point lies left of the axis (negative distance)");
        // Neighbouring points that coincide have no direction to take a normal from. Only
        // neighbours are compared, so a profile may come back to an earlier point.
        if (!points.empty() && glm::length(glm::vec2(r, y) - points.back()) < 1e-6f)
            throw std::invalid_argument("a lathe profile repeats a point");
        points.emplace_back(r, y);
    }
    // The profile as (point, normal) entries: one at a smooth point, two at a hard corner.
    struct Entry {
        glm::vec2 point, normal;
        // False at the last point and at the first half of a hard corner, whose two entries share
        // one place and need no strip between them.
        bool joinsNext;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool first = i == 0, last = i + 1 == points.size();
        const glm::vec2 before = first ? glm::vec2(0) : OutwardNormal(points[i - 1], points[i]);
        const glm::vec2 after = last ? glm::vec2(0) : OutwardNormal(points[i], points[i + 1]);
        if (first || last) {
            // An end point has one edge only, so it takes that edge's normal.
            entries.push_back({points[i], first ? after : before, !last});
        } else if (glm::dot(before, after) >= kSmoothCos) {
            // The two normals are at most 40 degrees apart here, so their sum cannot be zero.
            entries.push_back({points[i], glm::normalize(before + after), true});
        } else {
            entries.push_back({points[i], before, false});
            entries.push_back({points[i], after, true});
        }
    }
    Engine::MeshData mesh;
    // One more column than sides: the last repeats the first's place, so that u can run to 1 at
    // the seam instead of jumping back to 0.
    const auto ring = static_cast<std::uint32_t>(sides + 1);
    for (const Entry& e : entries) {
        for (int s = 0; s <= sides; ++s) {
            const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
            const float c = std::cos(theta), sn = std::sin(theta);
            Engine::Vertex v;
            v.position = {e.point.x * c, e.point.y, e.point.x * sn};
            v.normal = glm::normalize(glm::vec3(e.normal.x * c, e.normal.y, e.normal.x * sn));
            v.uv = {static_cast<float>(s) / static_cast<float>(sides), e.point.y};
            mesh.vertices.push_back(v);
        }
    }
    for (std::size_t k = 0; k + 1 < entries.size(); ++k) {
        if (!entries[k].joinsNext) continue;
        const bool lowerPoint = entries[k].point.x < 1e-6f, upperPoint = entries[k + 1].point.x < 1e-6f;
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
            // b is on the lower ring and a straight above it. With 8 sides a ring has 9 vertices,
            // so strip 1 at side 2 has b = 11 and a = 20.
            const std::uint32_t b = static_cast<std::uint32_t>(k) * ring + s, a = b + ring;
            // Where a ring shrinks to a point on the axis, one triangle of each pair has no area.
            if (!upperPoint) mesh.indices.insert(mesh.indices.end(), {a, b, a + 1});
            if (!lowerPoint) mesh.indices.insert(mesh.indices.end(), {a + 1, b, b + 1});
        }
    }
    return mesh;
}

Engine::MeshData BevelledCylinder(float radius, float height, float bevel, int sides) {
    if (radius <= 0 || height <= 0) throw std::invalid_argument("a cylinder needs a positive size");
    // Stops just short of the limit so that the two rim arcs never meet. At radius 0.5 and height
    // 1 the bevel ends at 0.4995, leaving a side 0.001 tall; a full 0.5 would repeat a point and
    // Lathe would throw.
    bevel = std::clamp(bevel, 0.0f, std::min(radius, height * 0.5f) * 0.999f);
    const float half = height * 0.5f;
    // Starting and ending on the axis closes both caps.
    std::vector<std::array<float, 2>> profile{{0, -half}};
    if (bevel <= 0) {
        profile.insert(profile.end(), {{radius, -half}, {radius, half}});
    } else {
        constexpr int kSteps = 2;
        // The lower rim, from -90 to 0 degrees. Radius 0.5, height 1 and bevel 0.1 give (0.4,
        // -0.5), about (0.471, -0.471), then (0.5, -0.4). The upper rim goes on from 0 to 90,
        // keeping the profile running upward.
        for (int k = 0; k <= kSteps; ++k) {
            const float a = glm::half_pi<float>() * (static_cast<float>(k) / kSteps - 1.0f);
            profile.push_back({radius - bevel + bevel * std::cos(a), -half + bevel + bevel * std::sin(a)});
        }
        for (int k = 0; k <= kSteps; ++k) {
            const float a = glm::half_pi<float>() * static_cast<float>(k) / kSteps;
            profile.push_back({radius - bevel + bevel * std::cos(a), half - bevel + bevel * std::sin(a)});
        }
    }
    profile.push_back({0, half});
    return Lathe(profile, sides);
}

Engine::MeshData Extrude(const std::vector<std::array<float, 2>>& outline, float depth) {
    if (outline.size() < 3) throw std::invalid_argument("an outline needs at least three points");
    if (depth <= 0) throw std::invalid_argument("an extrusion needs a positive depth");
    std::vector<glm::vec2> polygon;
    polygon.reserve(outline.size());
    for (auto [x, y] : outline) polygon.emplace_back(x, y);
    const float area = SignedArea(polygon);
    if (std::abs(area) < 1e-8f) throw std::invalid_argument("the outline encloses no area");
    // Triangulate and the outward normals both need counter-clockwise order, so an outline may be
    // given either way round.
    if (area < 0) std::reverse(polygon.begin(), polygon.end());
    const std::vector<std::uint32_t> cap = Triangulate(polygon);
    const float half = depth * 0.5f;
    Engine::MeshData mesh;
    // The caps have vertices of their own, apart from the sides', which keeps the edge between
    // them hard.
    for (float side : {1.0f, -1.0f}) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (glm::vec2 p : polygon) {
            Engine::Vertex v;
            v.position = {p.x, p.y, side * half};
            v.normal = {0, 0, side};
            v.uv = p;
            mesh.vertices.push_back(v);
        }
        for (std::size_t i = 0; i + 2 < cap.size(); i += 3) {
            // The cap's triangles are counter-clockwise seen from +z, which is already clockwise
            // from behind. The front cap swaps two corners to match.
            if (side < 0)
                mesh.indices.insert(mesh.indices.end(), {base + cap[i], base + cap[i + 1], base + cap[i + 2]});
            else
                mesh.indices.insert(mesh.indices.end(), {base + cap[i], base + cap[i + 2], base + cap[i + 1]});
        }
    }
    const std::size_t n = polygon.size();
    auto edgeNormal = [&](std::size_t i) { return OutwardNormal(polygon[i], polygon[(i + 1) % n]); };
    // A rim point's normal, on edge `edge`: shared with the neighbouring edge where the corner is gentle.
    auto pointNormal = [&](std::size_t edge, std::size_t other) {
        const glm::vec2 mine = edgeNormal(edge), theirs = edgeNormal(other);
        return glm::dot(mine, theirs) >= kSmoothCos ? glm::normalize(mine + theirs) : mine;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        // The start of the edge is compared with the edge before and its end with the one after.
        // Adding n - 1 before the modulo wraps edge 0 to the last without going below zero.
        const glm::vec2 n0 = pointNormal(i, (i + n - 1) % n), n1 = pointNormal(i, next);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const glm::vec2 p0 = polygon[i], p1 = polygon[next];
        using Corner = std::tuple<glm::vec2, glm::vec2, float>;
        // Four new vertices for each edge, so a sharp corner keeps a separate normal on either
        // side.
        for (auto [p, normal, z] :
             {Corner{p0, n0, half}, Corner{p1, n1, half}, Corner{p1, n1, -half}, Corner{p0, n0, -half}}) {
            Engine::Vertex v;
            v.position = {p.x, p.y, z};
            v.normal = {normal.x, normal.y, 0};
            mesh.vertices.push_back(v);
        }
        // A B C D going round the side, each triangle wound as the engine's shapes are.
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

}  // namespace Content
