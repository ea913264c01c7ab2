#include "client/match/view/effects/skills/field_of_view.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Game {
namespace {

// A straight-line image stops a little short of the blocker, in interface units.
constexpr float kLineMargin = 5.0f;

// Two hit points on the same axis-aligned face share x or z.
bool SameFace(glm::vec3 p, glm::vec3 q) { return p.x == q.x || p.z == q.z; }

}  // namespace

glm::vec3 FieldOfView::DirFromAngle(float degrees) {
    const float a = glm::radians(degrees);
    return {std::sin(a), 0.0f, std::cos(a)};
}

glm::vec3 FieldOfView::GetHitPoint(bool& flag, glm::vec3 position, float offset, float base, float range) {
    const glm::vec3 d = DirFromAngle(base + offset);
    ++rays_;
    // The cast's own answer decides: a blocker at the world's origin is a blocker like any other.
    const std::optional<glm::vec3> hit = rayCast ? rayCast(position, d, range, layer_) : std::nullopt;
    flag = hit.has_value();
    return hit ? *hit : position + d * range;
}

void FieldOfView::MakingField(glm::vec3 position, float facing, float angle, float range, bool passesStones) {
    layer_ = passesStones ? kLayerWall : kLayerWall | kLayerObstacle;
    listPointWillDraw3D.clear();
    rays_ = 0;
    float oldAngle = 0.0f;
    const float base = facing - angle * 0.5f;
    auto atFullReach = [&](glm::vec3 q) {
        const glm::vec3 d = q - position;
        return glm::length(d) > 0 ? position + glm::normalize(d) * range : q;
    };
    bool newHit = false;
    // From the right edge (offset = angle) down to the left one, a ray every smoothAngle degrees.
    for (float s = angle; s >= 0.0f; s -= smoothAngle) {
        std::optional<glm::vec3> edgePoint;
        const float newAngle = s;
        float tempNew = s;
        const glm::vec3 newHitPoint = GetHitPoint(newHit, position, s, base, range);
        float tempOld = oldAngle;
        // This ray and the last disagree about hitting: bisect towards the blocker's edge.
        if (oldAngle != 0.0f && newHit != oldHit) {
            if (newHit) edgePoint = newHitPoint;
            for (int i = 0; i < smoothStep; ++i) {
                const float mid = (tempOld + tempNew) * 0.5f;
                bool midHit = false;
                const glm::vec3 p = GetHitPoint(midHit, position, mid, base, range);
                if (midHit != newHit)
                    tempOld = mid;
                else
                    tempNew = mid;
                if (midHit) edgePoint = p;
            }
        }
        if (edgePoint) {
            if (newHit) {
                // The sweep moved onto a blocker: the full reach just beside it, then its edge.
                listPointWillDraw3D.push_back(atFullReach(*edgePoint));
                listPointWillDraw3D.push_back(*edgePoint);
                oldHit = true;
                oldAngle = tempNew;
                oldHitPoint = *edgePoint;
            } else {
                if (oldHit && oldHitPoint.x != edgePoint->x && oldHitPoint.z != edgePoint->z)
                    SmoothEgde(position, oldHitPoint, *edgePoint, base, oldAngle, tempOld, range);
                listPointWillDraw3D.push_back(*edgePoint);
                listPointWillDraw3D.push_back(atFullReach(*edgePoint));
            }
        }
        // Two hitting rays on different faces: find the corner between them.
        if (newHit && oldHit && oldAngle != 0.0f && oldHitPoint.x != newHitPoint.x && oldHitPoint.z != newHitPoint.z)
            SmoothEgde(position, oldHitPoint, newHitPoint, base, oldAngle, newAngle, range);
        oldHit = newHit;
        oldAngle = newAngle;
        listPointWillDraw3D.push_back(newHitPoint);
        if (newHit) oldHitPoint = newHitPoint;
    }
    listPointWillDraw3D.push_back(GetHitPoint(newHit, position, 0.0f, base, range));
    rightEdge_ = glm::length(listPointWillDraw3D.front() - position);
    leftEdge_ = glm::length(listPointWillDraw3D.back() - position);
    DrawFieldOfViewMesh(position);
}

void FieldOfView::SmoothEgde(glm::vec3 position, glm::vec3 point1, glm::vec3 point2, float base, float angle1,
                             float angle2, float range) {
    for (int i = 0; i < smoothStep; ++i) {
        const float mid = (angle2 + angle1) * 0.5f;
        bool hit = false;
        const glm::vec3 p = GetHitPoint(hit, position, mid, base, range);
        if (SameFace(p, point2)) {
            angle2 = mid;
            point2 = p;
        } else if (SameFace(p, point1)) {
            angle1 = mid;
            point1 = p;
        }
    }
    listPointWillDraw3D.push_back(point1);
    listPointWillDraw3D.push_back(point2);
}

void FieldOfView::DrawFieldOfViewMesh(glm::vec3 origin) {
    vertices.clear();
    triangles.clear();
    vertices.push_back(glm::vec3(0.0f));
    const auto count = static_cast<uint32_t>(listPointWillDraw3D.size());
    for (uint32_t i = 0; i < count; ++i) {
        vertices.push_back(listPointWillDraw3D[i] - origin);
        if (i + 1 < count) {
            triangles.push_back(0);
            triangles.push_back(i + 1);
            triangles.push_back(i + 2);
        }
    }
}

float FieldOfView::GetRangeSimpleDirect(glm::vec3 position, float facing, float range, bool passesStones) {
    layer_ = passesStones ? kLayerWall : kLayerWall | kLayerObstacle;
    bool hit = false;
    const glm::vec3 e = GetHitPoint(hit, position, 0.0f, facing, range);
    return glm::length(e - position) * kGuiUnitsPerWorld - kLineMargin;
}

void FieldOfView::HideRange() {
    listPointWillDraw3D.clear();
    vertices.clear();
    triangles.clear();
}

}  // namespace Game
