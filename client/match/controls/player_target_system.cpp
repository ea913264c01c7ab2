#include "client/match/controls/player_target_system.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"

namespace Game {
namespace {
constexpr float kLockConeDegrees = 70.0f;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

float SquaredGround(glm::vec3 a, glm::vec3 b) {
    const glm::vec2 d{a.x - b.x, a.z - b.z};
    return glm::dot(d, d);
}
}  // namespace

bool PlayerTargetSystemManager::CanFocus(const PlayerEntity& view) { return view.Owner().ActiveInHierarchy(); }
glm::vec3 PlayerTargetSystemManager::PositionOf(const PlayerEntity& view) { return view.Owner().Position(); }

PlayerEntity* PlayerTargetSystemManager::Nearest(float range) const {
    if (!mainPlayer_) return nullptr;
    const glm::vec3 me = PositionOf(*mainPlayer_);
    PlayerEntity* best = nullptr;
    float bestDistance = range * range;
    for (PlayerEntity* enemy : AllEnemy) {
        if (!enemy || !CanFocus(*enemy)) continue;
        const float d = SquaredGround(PositionOf(*enemy), me);
        if (d > range * range) continue;
        if (!best || d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

glm::vec3 PlayerTargetSystemManager::GetPositionTarget(float range) const {
    const PlayerEntity* found = Nearest(range);
    return found ? PositionOf(*found) : glm::vec3(0.0f);
}

void PlayerTargetSystemManager::SetFocusTarget(PlayerEntity& target) {
    target_ = &target;
    hasTarget_ = true;
    // The point comes with the focus, so that a tap in this very frame aims at the target.
    focus_ = PositionOf(target);
    timeToLoseTarget_ = TIME_REMAIN_TARGET;
    state_ = NewplayerAiState::FOCUSING;
}

void PlayerTargetSystemManager::ResetSystemFind() {
    if (!hasTarget_) return;
    target_ = nullptr;
    hasTarget_ = false;
    state_ = NewplayerAiState::FIND_TARGET;
    focus_ = glm::vec3(0.0f);
}

void PlayerTargetSystemManager::UpdateGame(float deltaTime, float range) {
    if (!mainPlayer_ || !CanFocus(*mainPlayer_)) return;
    const glm::vec3 me = PositionOf(*mainPlayer_);
    switch (state_) {
        case NewplayerAiState::FIND_TARGET:
            if (PlayerEntity* found = Nearest(range)) SetFocusTarget(*found);
            break;
        case NewplayerAiState::FOCUSING:
            if (!target_ || !CanFocus(*target_)) {
                ResetSystemFind();
            } else {
                focus_ = PositionOf(*target_);
                if (SquaredGround(focus_, me) > range * range) state_ = NewplayerAiState::LOSING_TARGET;
            }
            break;
        case NewplayerAiState::LOSING_TARGET:
            if (!target_ || !CanFocus(*target_)) {
                ResetSystemFind();
                break;
            }
            timeToLoseTarget_ -= deltaTime;
            if (Nearest(range) == target_) {
                SetFocusTarget(*target_);
            } else if (timeToLoseTarget_ <= 0.0f) {
                timeToLoseTarget_ = TIME_REMAIN_TARGET;
                ResetSystemFind();
            }
            break;
    }
}

void PlayerTargetSystemManager::SetLockTarget(glm::vec3 from, glm::vec2 direction, float virtualRange) {
    if (!hasTarget_ || !target_ || glm::length(direction) == 0.0f) return;
    const glm::vec2 aim = glm::normalize(direction);
    PlayerEntity* best = nullptr;
    float bestOff = std::numeric_limits<float>::max();
    for (PlayerEntity* enemy : AllEnemy) {
        if (!enemy) continue;
        const glm::vec3 p = PositionOf(*enemy);
        if (SquaredGround(p, from) > virtualRange * virtualRange) continue;
        const glm::vec2 to{p.x - from.x, p.z - from.z};
        const float distance = glm::length(to);
        if (distance == 0.0f) continue;
        const float cosine = glm::dot(to / distance, aim);
        const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine)));
        if (angle >= kLockConeDegrees * kRadiansPerDegree) continue;
        const float off = std::fabs(distance * std::sin(angle));
        if (off < bestOff) {
            bestOff = off;
            best = enemy;
        }
    }
    if (best && best != target_) SetFocusTarget(*best);
}

}  // namespace Game
