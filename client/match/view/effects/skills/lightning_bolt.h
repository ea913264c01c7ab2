// The shape of a chain-lightning bolt: how many points a bolt between two points gets, and the jittered line
// through them. The first point is the source and the last the target; the ones between lie on the straight
// line, each nudged by up to kBoltJitter on every axis, so every strike looks different.
#pragma once

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Game {

inline constexpr float kBoltJitter = 0.12f;

// Only the x and y distance counts; a short bolt still gets four points.
inline int BoltSegments(glm::vec3 start, glm::vec3 end, float segmentLength) {
    float distance = glm::distance(glm::vec2(start.x, start.y), glm::vec2(end.x, end.y));
    if (segmentLength <= 0.0f || distance <= segmentLength) return 4;
    return static_cast<int>(std::floor(distance / segmentLength)) + 2;
}

template <class Random>
std::vector<glm::vec3> JaggedBolt(glm::vec3 source, glm::vec3 target, int segments, Random& random) {
    std::vector<glm::vec3> points(static_cast<std::size_t>(segments < 2 ? 2 : segments));
    std::uniform_real_distribution<float> jitter(-kBoltJitter, kBoltJitter);
    points.front() = source;
    points.back() = target;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        glm::vec3 point = source + (target - source) * (static_cast<float>(i) / static_cast<float>(segments));
        point.x += jitter(random);
        point.y += jitter(random);
        point.z += jitter(random);
        points[i] = point;
    }
    return points;
}

}  // namespace Game
