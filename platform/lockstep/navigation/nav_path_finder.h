// Shortest paths on a navigation mesh: A* over its rectangles, then the funnel
// pulls the string tight through the portals, so paths bend only at the
// corners of obstacles. The finder keeps its search memory between calls (it
// is not match state: every search starts afresh), so searching allocates
// nothing once it has seen the mesh.
#pragma once

#include "platform/lockstep/navigation/nav_mesh.h"

#include <span>
#include <utility>
#include <vector>

namespace Lockstep {

class NavPathFinder {
public:
    // Corners of the path from start to target, the last being the target
    // snapped onto the mesh. A start or target off the mesh snaps to the nearest
    // walkable point; an unreachable target gives the path to the reachable
    // point nearest to it. Writes up to corners.size() corners and returns how
    // many the whole path has (0 only for an empty mesh).
    int FindPath(const NavMesh& mesh, FPVector2 start, FPVector2 target, std::span<FPVector2> corners);
    // Makes room for the longest search on the mesh, so that even the first
    // search allocates nothing: each rectangle is closed once and pushes each
    // of its portals at most once.
    void Reserve(const NavMesh& mesh);

private:
    struct Node {
        FP G;
        FP H;
        FPVector2 Entry;
        int32_t Parent = -1;
        int32_t Via = -1;  // portal index within the parent's portals
        uint32_t Generation = 0;
        bool Closed = false;
    };

    int Funnel(std::span<FPVector2> corners) const;

    std::vector<Node> nodes_;
    std::vector<std::pair<FP, int32_t>> open_;
    std::vector<std::pair<FPVector2, FPVector2>> portals_;  // left, right along the found way
    std::vector<int32_t> chain_;
    uint32_t generation_ = 0;
};

}  // namespace Lockstep
