// The local hero's auto-target: each frame it keeps a focus on the nearest enemy hero within the attack
// range, follows it while it moves, and drops it when it dies or stays out of range or out of sight for
// a second. A tap on the fire or a skill button aims at the focus point; dragging the fire stick moves the
// focus to the enemy nearest the aim line.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Game {

class PlayerEntity;

enum class NewplayerAiState { FIND_TARGET = 0, FOCUSING = 1, LOSING_TARGET = 2 };

class PlayerTargetSystemManager {
public:
    static constexpr float TIME_REMAIN_TARGET = 1.0f;

    void Initiate(PlayerEntity* mainPlayer) { mainPlayer_ = mainPlayer; }
    // The enemy hero views, in the order ties are settled (earlier wins).
    std::vector<PlayerEntity*> AllEnemy;

    // One frame: `range` is the range in use (the weapon's, or the aimed skill's).
    void UpdateGame(float deltaTime, float range);
    void OnPlayerDie() { ResetSystemFind(); }
    void ResetSystemFind();

    bool HasTarget() const { return hasTarget_; }
    NewplayerAiState State() const { return state_; }
    const PlayerEntity* Target() const { return target_; }
    glm::vec3 PositionFocusing() const { return focus_; }
    glm::vec3 GetTargetPosition() const { return hasTarget_ ? focus_ : glm::vec3(0.0f); }
    // The nearest focusable enemy within `range`, else zero.
    glm::vec3 GetPositionTarget(float range) const;
    // Moves the focus to the enemy within `virtualRange` nearest the aim line from `from` along `direction`
    // (x, z), among those less than 70 degrees off it. Without a focus nothing changes.
    void SetLockTarget(glm::vec3 from, glm::vec2 direction, float virtualRange);

    static bool CanFocus(const PlayerEntity& view);
    static glm::vec3 PositionOf(const PlayerEntity& view);

private:
    PlayerEntity* Nearest(float range) const;
    void SetFocusTarget(PlayerEntity& target);

    PlayerEntity* mainPlayer_ = nullptr;
    PlayerEntity* target_ = nullptr;
    NewplayerAiState state_ = NewplayerAiState::FIND_TARGET;
    bool hasTarget_ = false;
    float timeToLoseTarget_ = TIME_REMAIN_TARGET;
    glm::vec3 focus_{0.0f};
};

}  // namespace Game
