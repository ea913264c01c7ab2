/*
 * Searches from rectangle to rectangle, then reduces the crossed portals to the corners where the
 * path bends. FindPath snaps both ends onto the mesh, runs the search, follows the parent links
 * back from the end and lays the portals out in walking order for Funnel. The member buffers carry
 * the data between these stages and are overwritten by the next search, so one finder serves one
 * search at a time.
 */
#include "platform/lockstep/navigation/nav_path_finder.h"

#include "platform/lockstep/physics/collision_geometry.h"

#include <algorithm>

namespace Lockstep {

namespace {

// Twice the signed area of (a, b, c), negated: positive when c lies clockwise
// of the line from a to b.
FP TriArea2(FPVector2 a, FPVector2 b, FPVector2 c) { return -FPVector2::Cross(b - a, c - a); }

// Min-heap order with the lower node first among equal costs.
bool HeapAfter(const std::pair<FP, int32_t>& a, const std::pair<FP, int32_t>& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second > b.second;
}

FPVector2 ClampToRect(const NavMesh& mesh, int32_t rect, FPVector2 p) {
    const NavRect& r = mesh.Rects()[static_cast<size_t>(rect)];
    const FPVector2 lo = mesh.CellCorner(r.X0, r.Y0);
    const FPVector2 hi = mesh.CellCorner(r.X1, r.Y1);
    // Rectangles are half open: a point at X1 or Y1 already belongs to the next cell. Staying one
    // raw unit below keeps the result inside this rectangle.
    const FP inside = FP::FromRaw(1);
    return {std::clamp(p.X, lo.X, hi.X - inside), std::clamp(p.Y, lo.Y, hi.Y - inside)};
}

// The point of the portal nearest to the straight way from `from` to `to`:
// where that way crosses the portal, else the end that makes the detour shorter.
FPVector2 ClosestOnPortal(const NavPortal& p, FPVector2 from, FPVector2 to) {
    const FPVector2 edge = p.Right - p.Left;
    const FPVector2 way = to - from;
    const FP den = FPVector2::Cross(way, edge);
    // Zero means the way runs along the portal or has no length, so there is no single crossing.
    // Otherwise, from (0, 0) to (4, 0) with Left (2, 1) and Right (2, -1), den is -8, t and u are
    // both 0.5, and the crossing is (2, 0).
    if (den != FP::_0) {
        // from + way * u == Left + edge * t
        const FP t = FPVector2::Cross(p.Left - from, way) / den;
        const FP u = FPVector2::Cross(p.Left - from, edge) / den;
        if (t >= FP::_0 && t <= FP::_1 && u >= FP::_0) return p.Left + edge * t;
    }
    // Compares the whole detour over either end, not just the leg to the portal; a tie goes to
    // Left.
    const FP viaLeft = Length(p.Left - from) + Length(to - p.Left);
    const FP viaRight = Length(p.Right - from) + Length(to - p.Right);
    return viaLeft <= viaRight ? p.Left : p.Right;
}

// Zero for a point within the rectangle or on its border. The squared value is enough because it
// is merely compared with others of its kind.
FP RectDistanceSquared(const NavMesh& mesh, int32_t rect, FPVector2 p) {
    const NavRect& r = mesh.Rects()[static_cast<size_t>(rect)];
    const FPVector2 lo = mesh.CellCorner(r.X0, r.Y0);
    const FPVector2 hi = mesh.CellCorner(r.X1, r.Y1);
    return FPVector2::DistanceSquared(p, {std::clamp(p.X, lo.X, hi.X), std::clamp(p.Y, lo.Y, hi.Y)});
}

}  // namespace

void NavPathFinder::Reserve(const NavMesh& mesh) {
    const size_t rects = mesh.Rects().size();
    size_t portals = 0;
    for (size_t i = 0; i < rects; ++i) portals += mesh.Portals(static_cast<int32_t>(i)).size();
    nodes_.resize(std::max(nodes_.size(), rects));
    open_.reserve(portals + 1);
    chain_.reserve(rects);
    // The two extra entries are the start and the target, which FindPath adds as portals of zero
    // width.
    portals_.reserve(rects + 2);
}

int NavPathFinder::FindPath(const NavMesh& mesh, FPVector2 start, FPVector2 target, std::span<FPVector2> corners) {
    const int32_t from = mesh.NearestRect(start);
    const int32_t goal = mesh.NearestRect(target);
    // NearestRect finds nothing on an empty mesh; the corners are then left untouched.
    if (from < 0 || goal < 0) return 0;
    start = ClampToRect(mesh, from, start);
    target = ClampToRect(mesh, goal, target);

    nodes_.resize(mesh.Rects().size());
    // Raising the generation makes all nodes of earlier searches stale without clearing them. When
    // the counter wraps to 0, old stamps could match again, so they are reset and counting
    // restarts at 1; 0 stays the mark of an unused node.
    if (++generation_ == 0) {
        for (Node& n : nodes_) n.Generation = 0;
        generation_ = 1;
    }
    open_.clear();
    auto touch = [&](int32_t i) -> Node& {
        Node& n = nodes_[static_cast<size_t>(i)];
        // First contact in this search: a stale node is reset, with G at the maximum so that the
        // first route found to it is accepted.
        if (n.Generation != generation_) n = Node{FP::MaxValue, FP::_0, {}, -1, -1, generation_, false};
        return n;
    };

    Node& first = touch(from);
    first.G = FP::_0;
    first.H = Length(target - start);
    first.Entry = start;
    open_.push_back({first.H, from});
    int32_t reached = -1;
    int32_t nearest = from;
    FP nearestDistance = FP::MaxValue;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), HeapAfter);
        const int32_t current = open_.back().second;
        open_.pop_back();
        Node& node = touch(current);
        // A cheaper route pushes the rectangle again and leaves the older entry in the heap, so
        // entries popped after the first are dropped here.
        if (node.Closed) continue;
        node.Closed = true;
        // Remembers the closed rectangle nearest to the target, the lower index winning ties, in
        // case the goal cannot be reached.
        const FP away = RectDistanceSquared(mesh, current, target);
        if (away < nearestDistance || (away == nearestDistance && current < nearest)) {
            nearest = current;
            nearestDistance = away;
        }
        if (current == goal) {
            reached = current;
            break;
        }
        const std::span<const NavPortal> portals = mesh.Portals(current);
        for (size_t k = 0; k < portals.size(); ++k) {
            const NavPortal& p = portals[k];
            Node& next = touch(p.To);
            if (next.Closed) continue;
            // Cross the portal where it is nearest to the way so far: much closer to
            // the pulled string than the portal's middle.
            const FPVector2 here = nodes_[static_cast<size_t>(current)].Entry;
            const FPVector2 entry = ClosestOnPortal(p, here, target);
            const FP g = nodes_[static_cast<size_t>(current)].G + Length(entry - here);
            if (g >= next.G) continue;
            next.G = g;
            next.H = Length(target - entry);
            next.Entry = entry;
            next.Parent = current;
            next.Via = static_cast<int32_t>(k);
            open_.push_back({g + next.H, p.To});
            std::push_heap(open_.begin(), open_.end(), HeapAfter);
        }
    }
    // The heap ran empty, so every reachable rectangle was closed and nearest is the best of them.
    // The target moves into it.
    if (reached < 0) {
        reached = nearest;
        target = ClampToRect(mesh, reached, target);
    }

    chain_.clear();
    // The start rectangle is closed first and so never receives a parent, which makes it a sure
    // end for this walk. The chain comes out last rectangle first, hence the reverse loop below.
    for (int32_t i = reached; i != from; i = nodes_[static_cast<size_t>(i)].Parent) chain_.push_back(i);
    portals_.clear();
    portals_.push_back({start, start});
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        const Node& n = nodes_[static_cast<size_t>(*it)];
        const NavPortal& p = mesh.Portals(n.Parent)[static_cast<size_t>(n.Via)];
        portals_.push_back({p.Left, p.Right});
    }
    portals_.push_back({target, target});
    return Funnel(corners);
}

// The simple funnel: keep the apex and the two funnel sides; a portal end that
// would cross the other side turns that side's end into a corner.
int NavPathFinder::Funnel(std::span<FPVector2> corners) const {
    int count = 0;
    FPVector2 last = portals_[0].first;
    auto emit = [&](FPVector2 p) {
        // A point equal to the previous one is no bend. The count goes on past the end of the
        // span, which tells the caller that corners were left out.
        if (p == last) return;
        if (static_cast<size_t>(count) < corners.size()) corners[static_cast<size_t>(count)] = p;
        ++count;
        last = p;
    };
    FPVector2 apex = portals_[0].first;
    FPVector2 left = apex;
    FPVector2 right = apex;
    size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    for (size_t i = 1; i < portals_.size(); ++i) {
        const FPVector2 l = portals_[i].first;
        const FPVector2 r = portals_[i].second;
        // True when r does not widen the funnel. With the apex at (0, 0), left (2, 1) and right
        // (2, -1), a new r of (3, 2) passes this test but lies beyond the left side (the second
        // area is -1), so (2, 1) becomes a corner. After a restart apex equals right, and the next
        // portal is taken as it is.
        if (TriArea2(apex, right, r) <= FP::_0) {
            if (apex == right || TriArea2(apex, left, r) > FP::_0) {
                right = r;
                rightIndex = i;
            } else {
                emit(left);
                apex = left;
                apexIndex = leftIndex;
                right = left = apex;
                rightIndex = leftIndex = apexIndex;
                // The loop increment then resumes at the portal after the new apex, so portals
                // already passed are looked at again from there.
                i = apexIndex;
                continue;
            }
        }
        // The same test mirrored for the left end.
        if (TriArea2(apex, left, l) >= FP::_0) {
            if (apex == left || TriArea2(apex, right, l) < FP::_0) {
                left = l;
                leftIndex = i;
            } else {
                emit(right);
                apex = right;
                apexIndex = rightIndex;
                right = left = apex;
                rightIndex = leftIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    const FPVector2 end = portals_.back().first;
    // The last portal has both ends on the target, so the loop may already have emitted it. If
    // start equals target nothing was emitted, and the target is still given as the one corner.
    if (count == 0 || last != end) {
        if (static_cast<size_t>(count) < corners.size()) corners[static_cast<size_t>(count)] = end;
        ++count;
    }
    return count;
}

}  // namespace Lockstep
