// The local hero's auto-target: each frame it keeps a focus on the nearest enemy hero within the attack
// range or, with no enemy hero in range, on the nearest box or bomb that can be hit. It lights the focus ring
// under a focused hero (or the object's own focus sprite), follows the target while it moves, and drops it
// when it dies or stays out of range or out of sight for a second; an invisible target is aimed at where
// its movement takes it. In the king mode the crown holder in range takes the focus from anyone nearer.
// A tap on the fire or a skill button aims at the focus point; dragging the fire stick moves the focus to
// the enemy nearest the aim line.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/ref.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class PlayerEntity;
class INonPlayerFocus;

enum class NewplayerAiState { FIND_TARGET = 0, FOCUSING = 1, LOSING_TARGET = 2 };
enum class ObjectFocusType { NONE = 0, PLAYER = 1, NON_PLAYER = 2 };

class PlayerTargetSystemManager {
public:
    static constexpr float TIME_REMAIN_TARGET = 1.0f;
    // How far ahead an unseen moving target is aimed at, in seconds of its movement.
    static constexpr float TIME_TARGET_PREDICT = 0.5f;
    // An object's focus sprite pops in from this many times its size.
    static constexpr float kSpritePopScale = 1.8f;
    static constexpr float kSpriteShowSeconds = 0.25f;
    static constexpr float kSpriteHideSeconds = 0.1f;

    void Initiate(PlayerEntity* mainPlayer, Lockstep::InGameMode mode = Lockstep::InGameMode::TEAM_COLLECT_STAR) {
        mainPlayer_ = mainPlayer;
        mode_ = mode;
    }
    // The enemy hero views, in the order ties are settled (earlier wins).
    std::vector<PlayerEntity*> AllEnemy;
    // The boxes and bombs now on the map that the aim may lock on to (the world views' list); may be null.
    const std::vector<INonPlayerFocus*>* NonPlayers = nullptr;
    // The ground velocity (x, 0, z) of a hero's simulated body in units a second; none: standing still.
    std::function<glm::vec3(const PlayerEntity&)> velocityOf;

    // One frame: `range` is the range in use (the weapon's, or the aimed skill's).
    void UpdateGame(float deltaTime, float range);
    void OnPlayerDie() { ResetSystemFind(); }
    void ResetSystemFind();

    bool HasTarget() const { return hasTarget_; }
    NewplayerAiState State() const { return state_; }
    ObjectFocusType FocusType() const { return hasTarget_ ? focusType_ : ObjectFocusType::NONE; }
    const PlayerEntity* Target() const { return target_; }
    const INonPlayerFocus* NonPlayerTarget() const { return nonPlayerTarget_; }
    glm::vec3 PositionFocusing() const { return focus_; }
    glm::vec3 GetTargetPosition() const { return hasTarget_ ? focus_ : glm::vec3(0.0f); }
    // The nearest focusable enemy within `range`, else zero.
    glm::vec3 GetPositionTarget(float range) const;
    // The reach a tap with nothing in focus still finds an enemy in: the weapon's focus range, set with the
    // weapon; 0 is no limit.
    void SetRangeFocusVirtual(float range) { rangeFocusVirtual_ = range; }
    float Get_SQR_RangeFocusVirutal() const;
    // The nearest focusable enemy within the focus range, else zero.
    glm::vec3 GetTargetOutRange() const;
    // Moves the focus to the enemy within `virtualRange` nearest the aim line from `from` along `direction`
    // (x, z), among those less than 70 degrees off it. Without a hero focus nothing changes.
    void SetLockTarget(glm::vec3 from, glm::vec2 direction, float virtualRange);

    // Alive and seen: a hero the aim may lock on to.
    static bool CanFocus(const PlayerEntity& view);
    static bool IsDead(const PlayerEntity& view);
    static glm::vec3 PositionOf(const PlayerEntity& view);

private:
    PlayerEntity* Nearest(float range) const { return NearestWithin(range * range); }
    PlayerEntity* NearestWithin(float sqrRange) const;
    INonPlayerFocus* NearestNonPlayer(float range) const;
    PlayerEntity* CrownHolderInRange(float range) const;
    bool StillOnMap(const INonPlayerFocus* object) const;
    glm::vec3 PredictedPosition(const PlayerEntity& target) const;
    void SetFocusTarget(PlayerEntity& target);
    void SetFocusTarget(INonPlayerFocus& object);
    void SetRing(PlayerEntity* hero, bool on);
    void UpdateFindTarget(float range);
    void UpdateFocusing(glm::vec3 me, float range);
    void UpdateLosingTarget(float deltaTime, float range);
    void ShowSprite(INonPlayerFocus& object);
    void HideSprite();
    void StepSprites(float deltaTime);

    PlayerEntity* mainPlayer_ = nullptr;
    Lockstep::InGameMode mode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    PlayerEntity* target_ = nullptr;
    INonPlayerFocus* nonPlayerTarget_ = nullptr;
    ObjectFocusType focusType_ = ObjectFocusType::NONE;
    NewplayerAiState state_ = NewplayerAiState::FIND_TARGET;
    bool hasTarget_ = false;
    float timeToLoseTarget_ = TIME_REMAIN_TARGET;
    glm::vec3 focus_{0.0f};
    float rangeFocusVirtual_ = 0.0f;

    // The focus sprite of the object in focus pops in; the last one's fades out on its own.
    struct Sprite {
        Engine::Ref<Engine::MeshRenderer> renderer;
        glm::vec3 scale{1.0f};
        float time = 0.0f;
    };
    Sprite shown_;
    std::vector<Sprite> hiding_;
};

}  // namespace Game
