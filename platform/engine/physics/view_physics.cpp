/*
 * Answers ray queries against boxes, capsules and prisms, and tells sphere triggers which
 * colliders they have begun to touch. A ray is normalised, then std::visit picks the Cast for the
 * shape, which returns a Candidate; RaycastAll filters by layer mask and sorts the results. Step
 * instead uses the Closest overloads and compares what each trigger touches now with its list from
 * the step before. Changes to colliders and triggers take effect for triggers at the next Step.
 * Shapes are checked before they are stored, and the geometry relies on that.
 */
#include "platform/engine/physics/view_physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/engine/scene/object.h"

namespace Engine {
namespace {

// Below this a direction or cross product counts as zero, which keeps the casts from dividing by
// it.
constexpr float kParallel = 1e-9f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The nearest hit offered so far. On a tie the first one offered stays; a default Candidate means
// a miss.
struct Candidate {
    float t = std::numeric_limits<float>::infinity();
    glm::vec3 point{0.0f}, normal{0.0f};
    bool found = false;
    void Offer(float at, glm::vec3 p, glm::vec3 n) {
        if (found && at >= t) return;
        t = at;
        point = p;
        normal = n;
        found = true;
    }
};

// About the vertical axis, clockwise seen from above: (0, 0, 1) turned 90 degrees is (1, 0, 0).
glm::vec3 Turn(glm::vec3 v, float degrees) {
    // Turning by the negated angle undoes a turn, which is how the box code goes into the box's
    // own frame and back.
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Zero when the two directions are parallel; the sign tells to which side b lies of a.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Even-odd test: counts the edges crossed by a line from p towards +x, so the winding does not
// matter. `j` starts at the last corner to include the closing edge.
bool InsidePolygon(const std::vector<glm::vec2>& outline, glm::vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 a = outline[i], b = outline[j];
        // An end at exactly p.y counts as not above, so a corner shared by two edges is not
        // counted twice. Level edges fail the first test, which also keeps the division from being
        // by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float SignedArea(const std::vector<glm::vec2>& outline) {
    float area = 0.0f;
    // The shoelace sum: corners (0,0), (1,0), (1,1), (0,1) give +1, and the same corners in
    // reverse give -1.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) area += Cross(outline[j], outline[i]);
    return area * 0.5f;
}

glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Both ends coincide, as on the axis of a capsule exactly twice its radius tall; dividing by
    // the length would fail.
    if (lengthSquared <= 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

glm::vec2 ClosestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Covers a prism outline that repeats a corner.
    if (lengthSquared <= 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// --- Ray casts: each gives the entering face nearest the origin, or nothing from inside. ---

Candidate Cast(const BoxShape& box, glm::vec3 origin, glm::vec3 direction, float length) {
    // Works in the box's own frame, where its faces line up with the axes. Turning keeps lengths,
    // so a distance found here holds for the world ray too.
    const glm::vec3 o = Turn(origin - box.centre, -box.yawDegrees);
    const glm::vec3 d = Turn(direction, -box.yawDegrees);
    const glm::vec3 half = box.size * 0.5f;
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSide = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < kParallel) {
            // A ray parallel to this pair of faces either misses the box altogether or gets no
            // limit from this axis.
            if (o[axis] < -half[axis] || o[axis] > half[axis]) return {};
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis], t1 = (half[axis] - o[axis]) / d[axis];
        float side = -1.0f;
        // Going towards the negative side, the ray meets the positive face first, so the distances
        // swap and the normal points to plus.
        if (t0 > t1) {
            std::swap(t0, t1);
            side = 1.0f;
        }
        // The ray is in the box once it has entered on all axes and until it leaves on one: latest
        // entry, earliest exit. For a box of size 2 at the origin and a ray from (-5, 0, 0) along
        // +x, the x axis gives entry 4, exit 6 and side -1.
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = axis;
            enterSide = side;
        }
        tExit = std::min(tExit, t1);
    }
    // From inside (or with the box behind) the entering distance is negative.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > tExit || tEnter > length) return {};
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = enterSide;
    Candidate hit;
    glm::vec3 point = origin + direction * tEnter;
    if (box.yawDegrees == 0.0f) {
        // Puts the point exactly on the face, free of the rounding in origin + direction * t.
        point[enterAxis] = box.centre[enterAxis] + enterSide * half[enterAxis];
    } else {
        glm::vec3 local = o + d * tEnter;
        local[enterAxis] = enterSide * half[enterAxis];
        point = box.centre + Turn(local, box.yawDegrees);
    }
    hit.Offer(tEnter, point, Turn(localNormal, box.yawDegrees));
    return hit;
}

Candidate Cast(const CapsuleShape& capsule, glm::vec3 origin, glm::vec3 direction, float length) {
    const float r = capsule.radius;
    // Half the straight part between the caps' centres: height 2 and radius 0.5 give 0.5.
    const float reach = capsule.height * 0.5f - r;
    const glm::vec3 low = capsule.centre - glm::vec3(0, reach, 0), high = capsule.centre + glm::vec3(0, reach, 0);
    const glm::vec3 nearest = ClosestOnSegment(low, high, origin);
    // An origin inside gives no hit; one exactly on the surface goes on to the tests below.
    if (glm::dot(origin - nearest, origin - nearest) < r * r) return {};
    Candidate hit;
    // The side: a vertical cylinder between the caps' centres.
    const glm::vec2 m(origin.x - capsule.centre.x, origin.z - capsule.centre.z), d(direction.x, direction.z);
    // The side is vertical, so its quadratic uses x and z alone. `d` is shorter than 1 for a
    // sloping ray, so `a` has to stay in the formula; `t` is still the distance along the full
    // ray. A nearly vertical ray skips the side.
    const float a = glm::dot(d, d);
    if (a > kParallel) {
        const float b = glm::dot(m, d), c = glm::dot(m, m) - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            // The smaller root is where the ray enters; the larger is where it leaves.
            const float t = (-b - std::sqrt(disc)) / a;
            const glm::vec3 p = origin + direction * t;
            if (t >= 0.0f && t <= length && p.y >= low.y && p.y <= high.y)
                hit.Offer(t, p, glm::normalize(glm::vec3(p.x - capsule.centre.x, 0, p.z - capsule.centre.z)));
        }
    }
    // The caps: half spheres beyond the side's ends.
    for (const glm::vec3 centre : {low, high}) {
        const glm::vec3 mc = origin - centre;
        // The same quadratic without `a`, which is 1 because callers pass a unit direction.
        const float b = glm::dot(mc, direction), c = glm::dot(mc, mc) - r * r;
        const float disc = b * b - c;
        if (disc < 0.0f) continue;
        const float t = -b - std::sqrt(disc);
        const glm::vec3 p = origin + direction * t;
        const bool onCap = centre == low ? p.y <= low.y : p.y >= high.y;
        if (t >= 0.0f && t <= length && onCap) hit.Offer(t, p, (p - centre) / r);
    }
    return hit;
}

Candidate Cast(const PrismShape& prism, glm::vec3 origin, glm::vec3 direction, float length) {
    const std::vector<glm::vec2>& outline = prism.outline;
    const glm::vec2 o(origin.x, origin.z), d(direction.x, direction.z);
    if (origin.y > prism.bottom && origin.y < prism.top && InsidePolygon(outline, o)) return {};
    Candidate hit;
    if (std::abs(direction.y) >= kParallel) {
        for (const auto& [plane, up] : {std::pair{prism.bottom, -1.0f}, std::pair{prism.top, 1.0f}}) {
            const float t = (plane - origin.y) / direction.y;
            // The last test skips a face the ray would leave through: a falling ray can enter by
            // the top only.
            if (t < 0.0f || t > length || direction.y * up > 0.0f) continue;
            glm::vec3 p = origin + direction * t;
            p.y = plane;
            if (InsidePolygon(outline, {p.x, p.z})) hit.Offer(t, p, {0, up, 0});
        }
    }
    // The outline may run either way round; this sign turns the edge normals outward in both
    // cases.
    const float outward = SignedArea(outline) > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 a = outline[j], b = outline[i], edge = b - a;
        const float denom = Cross(d, edge);
        // Skips a wall parallel to the ray, and also a zero-length edge, whose normal could not be
        // normalised below.
        if (std::abs(denom) < kParallel) continue;
        // Solves o + d * t = a + edge * s. `s` from 0 to 1 lies between the corners, and `t` is
        // the distance along the full ray because `d` was not normalised again.
        const float t = Cross(a - o, edge) / denom, s = Cross(a - o, d) / denom;
        if (t < 0.0f || t > length || s < 0.0f || s > 1.0f) continue;
        const glm::vec2 n2 = glm::normalize(glm::vec2(edge.y, -edge.x)) * outward;
        if (glm::dot(n2, d) >= 0.0f) continue;  // leaving through it
        glm::vec3 p = origin + direction * t;
        if (p.y < prism.bottom || p.y > prism.top) continue;
        // A wall along an axis gets its exact coordinate, as the flat faces do above.
        if (a.x == b.x) p.x = a.x;
        if (a.y == b.y) p.z = a.y;
        hit.Offer(t, p, {n2.x, 0, n2.y});
    }
    return hit;
}

// --- Closest points, for the triggers' spheres. ---

glm::vec3 Closest(const BoxShape& box, glm::vec3 p) {
    const glm::vec3 half = box.size * 0.5f;
    // Clamping in the box's frame leaves a point inside where it is, so a trigger centred in the
    // box finds a distance of about zero.
    const glm::vec3 local = glm::clamp(Turn(p - box.centre, -box.yawDegrees), -half, half);
    return box.centre + Turn(local, box.yawDegrees);
}

glm::vec3 Closest(const CapsuleShape& capsule, glm::vec3 p) {
    const float reach = capsule.height * 0.5f - capsule.radius;
    const glm::vec3 axis =
        ClosestOnSegment(capsule.centre - glm::vec3(0, reach, 0), capsule.centre + glm::vec3(0, reach, 0), p);
    const glm::vec3 away = p - axis;
    const float distance = glm::length(away);
    // Inside, the point is its own closest. Past this line distance is above the radius, hence not
    // zero, and can be divided by.
    if (distance <= capsule.radius) return p;
    return axis + away * (capsule.radius / distance);
}

glm::vec3 Closest(const PrismShape& prism, glm::vec3 p) {
    const glm::vec2 flat(p.x, p.z);
    glm::vec2 best = flat;
    // Height and outline are independent: the nearest outline point is sought only when p lies
    // outside it, and the height is clamped on its own.
    if (!InsidePolygon(prism.outline, flat)) {
        float bestDistance = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0, j = prism.outline.size() - 1; i < prism.outline.size(); j = i++) {
            const glm::vec2 q = ClosestOnSegment(prism.outline[j], prism.outline[i], flat);
            const float distance = glm::dot(q - flat, q - flat);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = q;
            }
        }
    }
    return {best.x, std::clamp(p.y, prism.bottom, prism.top), best.y};
}

// Layers serve as shift counts and as indices into matrix_, so an unchecked one would reach
// outside both.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= kPhysicsLayers)
        throw std::invalid_argument(fmt::format("physics layer {} is outside 0 to {}", layer, kPhysicsLayers - 1));
}

void CheckShape(const ColliderShape& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        if (box->size.x < 0 || box->size.y < 0 || box->size.z < 0)
            throw std::invalid_argument("a box collider cannot have a negative size");
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        // Keeps `reach` in the capsule functions from going negative, which would swap the ends of
        // the axis.
        if (capsule->radius < 0 || capsule->height < 2 * capsule->radius)
            throw std::invalid_argument(fmt::format("a capsule collider of radius {} needs a height of at least {}",
                                                    capsule->radius, 2 * capsule->radius));
    } else if (const auto* prism = std::get_if<PrismShape>(&shape)) {
        if (prism->outline.size() < 3) throw std::invalid_argument("a prism collider needs at least three corners");
        if (prism->top < prism->bottom) throw std::invalid_argument("a prism collider's top is below its bottom");
    }
}

}  // namespace

void ViewPhysics::Check(const ColliderDesc& desc) {
    CheckLayer(desc.layer);
    CheckShape(desc.shape);
}

ColliderId ViewPhysics::Add(ColliderDesc desc) {
    // Checked before an id is taken, so a refused collider changes nothing.
    Check(desc);
    const ColliderId id = nextCollider_++;
    colliders_.emplace(id, Collider{std::move(desc)});
    return id;
}

void ViewPhysics::Remove(ColliderId id) {
    colliders_.erase(id);
    // Erasing keeps the order of the rest, which Step's binary search needs. An unknown id is
    // ignored.
    for (auto& [_, trigger] : triggers_) std::erase(trigger.touching, id);
}

ViewPhysics::Collider& ViewPhysics::At(ColliderId id) {
    auto found = colliders_.find(id);
    if (found == colliders_.end()) throw std::out_of_range(fmt::format("no view collider {}", id));
    return found->second;
}

// Shares the lookup above, which itself changes nothing.
const ViewPhysics::Collider& ViewPhysics::At(ColliderId id) const { return const_cast<ViewPhysics*>(this)->At(id); }

// A disabled collider drops off the triggers' lists at the next Step; enabled again after that, it
// counts as entering anew.
void ViewPhysics::SetEnabled(ColliderId id, bool enabled) { At(id).enabled = enabled; }
bool ViewPhysics::Enabled(ColliderId id) const { return At(id).enabled; }

void ViewPhysics::SetShape(ColliderId id, ColliderShape shape) {
    CheckShape(shape);
    At(id).desc.shape = std::move(shape);
}

RayHit ViewPhysics::Describe(ColliderId id, const Collider& collider) const {
    // The tag is a pointer into the stored collider, so a RayHit's tag must not be used after that
    // collider is removed. Callers fill in point, normal and distance.
    return {
        .collider = id, .layer = collider.desc.layer, .tag = &collider.desc.tag, .object = collider.desc.object.Get()};
}

std::optional<float> RayDistance(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction, float length) {
    // Written as a negation so that a NaN length is refused too. A zero direction has no unit
    // vector.
    if (!(length >= 0.0f) || glm::dot(direction, direction) <= 0.0f) return std::nullopt;
    const glm::vec3 unit = glm::normalize(direction);
    const Candidate found = std::visit([&](const auto& s) { return Cast(s, origin, unit, length); }, shape);
    if (!found.found) return std::nullopt;
    return found.t;
}

std::optional<RayHit> RayEntry(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction, float length) {
    if (!(length >= 0.0f) || glm::dot(direction, direction) <= 0.0f) return std::nullopt;
    const glm::vec3 unit = glm::normalize(direction);
    const Candidate found = std::visit([&](const auto& s) { return Cast(s, origin, unit, length); }, shape);
    if (!found.found) return std::nullopt;
    // A bare shape has no collider behind it, so only the geometry is filled in.
    return RayHit{.point = found.point, .normal = found.normal, .distance = found.t};
}

std::vector<RayHit> ViewPhysics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float length,
                                            std::uint32_t mask) const {
    std::vector<RayHit> hits;
    if (!(length >= 0.0f) || glm::dot(direction, direction) <= 0.0f) return hits;
    const glm::vec3 unit = glm::normalize(direction);
    for (const auto& [id, collider] : colliders_) {
        // Each layer is one bit of the mask: 5 lets layers 0 and 2 through.
        if (!collider.enabled || !(mask & (1u << collider.desc.layer))) continue;
        const Candidate found =
            std::visit([&](const auto& shape) { return Cast(shape, origin, unit, length); }, collider.desc.shape);
        if (!found.found) continue;
        RayHit hit = Describe(id, collider);
        hit.point = found.point;
        hit.normal = found.normal;
        hit.distance = found.t;
        hits.push_back(hit);
    }
    // A stable sort keeps hits at equal distance in the order the colliders were walked, which
    // also settles which one Raycast returns.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RayHit> ViewPhysics::Raycast(glm::vec3 origin, glm::vec3 direction, float length,
                                           std::uint32_t mask) const {
    std::vector<RayHit> hits = RaycastAll(origin, direction, length, mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void ViewPhysics::SetLayersCollide(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    if (collide) {
        // Both rows are written, so LayersCollide gives the same answer whichever layer is named
        // first.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool ViewPhysics::LayersCollide(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (matrix_[a] >> b) & 1u;
}

TriggerId ViewPhysics::AddTrigger(glm::vec3 centre, float radius, int layer, TriggerHandler onEnter) {
    CheckLayer(layer);
    // The negated form refuses NaN as well.
    if (!(radius >= 0.0f)) throw std::invalid_argument("a trigger's radius cannot be negative");
    const TriggerId id = nextTrigger_++;
    // The list of touched colliders starts empty, so those already within reach are reported at
    // the first Step.
    triggers_.emplace(id, Trigger{centre, radius, layer, std::move(onEnter), {}});
    return id;
}

void ViewPhysics::RemoveTrigger(TriggerId id) { triggers_.erase(id); }

void ViewPhysics::MoveTrigger(TriggerId id, glm::vec3 centre) {
    auto found = triggers_.find(id);
    if (found == triggers_.end()) throw std::out_of_range(fmt::format("no view trigger {}", id));
    found->second.centre = centre;
}

void ViewPhysics::Step() {
    // Handlers may add or remove triggers, so the walk goes over a copy of the ids. One removed
    // meanwhile is skipped, and one added waits for the next Step.
    std::vector<TriggerId> order;
    order.reserve(triggers_.size());
    for (const auto& [id, _] : triggers_) order.push_back(id);
    for (const TriggerId triggerId : order) {
        auto trigger = triggers_.find(triggerId);
        if (trigger == triggers_.end()) continue;
        std::vector<ColliderId> now;
        std::vector<std::pair<ColliderId, glm::vec3>> entered;
        for (const auto& [id, collider] : colliders_) {
            if (!collider.enabled || !LayersCollide(trigger->second.layer, collider.desc.layer)) continue;
            const glm::vec3 centre = trigger->second.centre;
            const glm::vec3 closest =
                std::visit([&](const auto& shape) { return Closest(shape, centre); }, collider.desc.shape);
            const float radius = trigger->second.radius;
            // Squares are compared to save the root; a collider exactly at the radius counts as
            // touching.
            if (glm::dot(closest - centre, closest - centre) > radius * radius) continue;
            now.push_back(id);
            // Relies on `touching` being in ascending id order, which it takes from the walk over
            // the colliders.
            if (!std::binary_search(trigger->second.touching.begin(), trigger->second.touching.end(), id))
                entered.emplace_back(id, closest);
        }
        // Stored before the handlers run: one that removes a collider then edits the new list, and
        // one that throws is not called again for the same entry.
        trigger->second.touching = std::move(now);
        for (const auto& [colliderId, point] : entered) {
            // Looked up afresh each time, since the previous handler may have removed the trigger
            // or the collider.
            trigger = triggers_.find(triggerId);
            if (trigger == triggers_.end()) break;
            auto collider = colliders_.find(colliderId);
            if (collider == colliders_.end() || !collider->second.enabled) continue;
            RayHit touched = Describe(colliderId, collider->second);
            touched.point = point;
            const glm::vec3 away = trigger->second.centre - point;
            // When the centre lies inside the collider both points can coincide; the normal then
            // keeps its default and the distance is 0.
            if (glm::dot(away, away) > 0.0f) touched.normal = glm::normalize(away);
            touched.distance = glm::length(away);
            // A copy: the handler may remove its own trigger.
            const TriggerHandler handler = trigger->second.onEnter;
            if (!handler) continue;
            // An exception is reported and the remaining entries and triggers still get their
            // turn.
            try {
                handler(touched);
            } catch (const std::exception& e) {
                Base::ReportCaught(e, "a view trigger's handler");
            } catch (...) {
                Base::ReportCaughtUnknown("a view trigger's handler");
            }
        }
    }
}

}  // namespace Engine
