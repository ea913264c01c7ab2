#pragma once
// The middle of a star or crown map and the super star around its items: the countdown ring of the next
// middle item, the glow that rises where the super star will fall during its last seconds, the burst of its
// first landing, and the lock base that lights up at the local team's base while the local hero carries it.
// The item views themselves are in item_views.h; these follow the match's timers and the holder.

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"

namespace Game {

class EffectPainter;
class MapPointManager;
class PlayerEntity;

// A part of the match's controller; the world's views drive it from the match's timers.
class SpawnStarMid : public Engine::Component {
public:
    // The ring's full turn, in seconds; play starts it with the countdown it begins with.
    float TIME_COOLDOWN = 20.0f;
    bool isRuningTime = false;

    void DoStartRunTimeSpawn(float timeCoolDown);
    // The simulation's time to the next middle item; 0 or less stops the countdown and shows an empty ring.
    void UpdateTime(float currentTime);
    void SetActiveCooldown(bool on) { ringShown_ = on; }
    bool CooldownShown() const { return ringShown_; }
    float TimeCooldown() const { return timeCooldown_; }
    void SetTimeCooldown(float seconds);
    // The share of the ring still filled, 0..1.
    float Fill() const { return fill_; }
    // A middle item came: the countdown to the next one runs again.
    void DoSpawnMidleItem() { isRuningTime = true; }
    void OnGameOver();

    void Draw(const EffectPainter& painter, glm::vec3 centre, float timeSeconds) const;

private:
    bool ringShown_ = true;
    float timeCooldown_ = 0.0f;
    float fill_ = 0.0f;
};

class SpawnSuperStar {
public:
    static constexpr float TIME_DELAY_READY = 15.0f;
    static constexpr float kLandingSeconds = 2.0f;
    // The camera shakes this long after the super star shows.
    static constexpr float timeDelayShake = 0.2f;

    bool isAvailable = false;
    bool isShowReady = false;
    float timeCount = 0.0f;
    bool CanGetSuperStar = false;
    Engine::Ref<PlayerEntity> playerHolding;
    // The match's default camera shake, after a delay in seconds; none: nothing shakes.
    std::function<void(float delay)> shakeCamera;
    // The scoreboard's super-star icon, shown as the super star comes down; none without a board.
    std::function<void()> activeSuperStarIcon;

    // `middle` may be null (a controller without the middle's spawner): no ring to hide under the super star.
    SpawnSuperStar(SpawnStarMid* middle, MapPointManager& mapPoints) : middle_(middle), mapPoints_(mapPoints) {}

    // Play started: the countdown to the super star runs from `timeDelay` seconds.
    void StartRuntime(float timeDelay);
    // The simulation's time to the super star, on every update while playing.
    void LockstepUpdate(float currentTime);
    // The super star's item view was set up at `position`; its model shows after `delayStarTime` seconds.
    void DoSpawnSuperStar(glm::vec3 position, float delayStarTime);
    // `local` is the local player's hero view, when there is one.
    void DoTakeSuperStar(PlayerEntity& player, const PlayerEntity* local);
    void DoDropSuperStar(PlayerEntity& player, const PlayerEntity* local);
    void SyscnSuperStar(bool isTake, PlayerEntity& player, const PlayerEntity* local);
    void OnGameOver();

    // Where the super star will fall, for the ready glow.
    void SetSpawnPoint(glm::vec3 position) { spawnPoint_ = position; }
    bool ReadyShown() const { return readyOn_; }
    bool LandingShown() const { return landingAge_ >= 0.0f; }

    void Step(float deltaTime);
    void Draw(const EffectPainter& painter, float timeSeconds) const;

private:
    SpawnStarMid* middle_;
    MapPointManager& mapPoints_;
    glm::vec3 spawnPoint_{0.0f};
    bool readyOn_ = false;  // from the last seconds of the countdown until the super star is there
    std::optional<glm::vec3> landingAt_;
    bool landed_ = false;  // the landing burst is for the first super star of the match only
    float landingAge_ = -1.0f;
};

}  // namespace Game
