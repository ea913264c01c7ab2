#pragma once
// The aim shape of a cone skill on the ground: a fan from the hero whose far edge is cut where walls and
// obstacles block the way, with the lengths of its two edge lines, and the length of a straight-line aim up
// to the first blocker. Built afresh on every call from ray casts (sweeping the cone in fixed steps and
// bisecting towards every edge and corner it meets) into a triangle fan; the buffers are reused. It draws
// nothing itself and decides nothing about who is seen: the aim indicator shows what it builds.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace Game {

// Layers a ray may stop at: the map's walls always; obstacles (stones) unless the shot passes through them.
enum FieldOfViewLayer : uint32_t { kLayerWall = 1u, kLayerObstacle = 2u };

class FieldOfView {
public:
    // The first blocker of `mask` on the ray from `origin` along the unit `direction` within `range`, or none.
    // A ray that starts inside a collider does not stop at that collider.
    using RayCast =
        std::function<std::optional<glm::vec3>(glm::vec3 origin, glm::vec3 direction, float range, uint32_t mask)>;

    // A straight-line aim image is this many interface units to a world unit.
    static constexpr float kGuiUnitsPerWorld = 100.0f;

    float smoothAngle = 5.0f;  // degrees between sweep rays
    int smoothStep = 10;       // bisection steps of each edge or corner refinement
    RayCast rayCast;

    // The cone of a hero at `position` facing `facing` degrees, `angle` wide and `range` long.
    void MakingField(glm::vec3 position, float facing, float angle, float range, bool passesStones);
    // The length a straight-line aim image gets, in interface units: up to the first blocker, less a margin.
    float GetRangeSimpleDirect(glm::vec3 position, float facing, float range, bool passesStones);
    void HideRange();

    // The outline in sweep order, from the right edge to the left, in world points.
    const std::vector<glm::vec3>& Outline() const { return listPointWillDraw3D; }
    // The fan: vertex 0 is the hero, the others the outline relative to it; triangles (0, i+1, i+2).
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Triangles() const { return triangles; }
    float RightEdgeLength() const { return rightEdge_; }
    float LeftEdgeLength() const { return leftEdge_; }
    int RaysCast() const { return rays_; }

    static glm::vec3 DirFromAngle(float degrees);

private:
    glm::vec3 GetHitPoint(bool& flag, glm::vec3 position, float offset, float base, float range);
    void SmoothEgde(glm::vec3 position, glm::vec3 point1, glm::vec3 point2, float base, float angle1, float angle2,
                    float range);
    void DrawFieldOfViewMesh(glm::vec3 origin);

    uint32_t layer_ = kLayerWall | kLayerObstacle;
    std::vector<glm::vec3> listPointWillDraw3D;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    bool oldHit = false;
    glm::vec3 oldHitPoint{0.0f};
    float rightEdge_ = 0.0f, leftEdge_ = 0.0f;
    int rays_ = 0;
};

}  // namespace Game
