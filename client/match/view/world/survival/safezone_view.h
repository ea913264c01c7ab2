#pragma once
// The shrinking safe zone of the survival modes: two rings on the ground (the zone now, and the next one
// while heroes wait), the phase the survival HUD shows with its countdown, and the radar marker's view of
// both zones around the local hero with the arrow towards the next one.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "client/match/view/world/envir_event_listener.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Engine {
class Renderer;
}

namespace Game {
class SurvivalGUI;
}

namespace Game {

// What the zone view reads each frame.
struct SafezoneState {
    Lockstep::GameState matchState = Lockstep::GameState::NONE;
    Lockstep::SurvivalUpdateSafezoneType phase = Lockstep::SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
    float curTimeUpdateShrink = 0.0f;
    int shrunkTimes = 0;
    int shrinkSteps = 0;
    std::optional<glm::vec3> zonePosition;  // the zone entity, when it is in the frame
    float radius = 0.0f;
    glm::vec3 nextRandomPoint{0.0f};
    // The next zone's radius for the current step, worked out in fixed point as the simulation does.
    float nextRadius = 0.0f;
};
std::optional<SafezoneState> ReadSafezoneState(Lockstep::Frame& frame, Lockstep::EntityRef zone);

// The radar's view of the zones: centres relative to the reference hero, and the arrow.
class SafezoneMarker {
public:
    glm::vec2 centerPosition{-767.0f, 376.0f};
    float radius_detect = 20.0f;               // radar radius in world units
    float percent_distance_and_radius = 7.5f;  // world to radar units
    glm::vec2 safeZonePos{0.0f}, nextSafeZonePos{0.0f};
    float nextSafezoneRadius = 0.0f;
    float curRadiusOnRadar = 0.0f, nextRadiusOnRadar = 0.0f;
    glm::vec2 curCentreOnRadar{0.0f}, nextCentreOnRadar{0.0f};
    bool isSet = true;  // the arrow is shown
    float arrowDegrees = 0.0f;

    void UpdateCurSafezoneRadius(float r) { curRadiusOnRadar = r * 150.0f / radius_detect; }
    void UpdateNextSafezoneRadius(float r);
    glm::vec2 GetClampPos(glm::vec2 p, glm::vec2 reference) const {
        return (p - reference) * percent_distance_and_radius;
    }
    // After each frame's updates, around the reference hero's ground position.
    void Follow(glm::vec2 reference);
};

class SafezoneEntity : public WorldViewRoot {
public:
    static constexpr float percentRadius = 0.104761906f;
    Lockstep::SurvivalUpdateSafezoneType typeUpdateSafezone = Lockstep::SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
    bool isDoneShrink = false;
    bool isShowingWarning = false;
    float currentUpdateTime = 1.0f;
    bool isInited = false;
    SafezoneMarker marker;

    // What the ground rings and the HUD show. The countdown is first written a second into the zone's life.
    glm::vec3 curCenter{0.0f}, nextCenter{0.0f};
    float curRadius = 0.0f, nextRadius = 0.0f;
    bool showSafeZone = true, showNextSafeZone = true;
    Lockstep::SurvivalUpdateSafezoneType hudPhase = Lockstep::SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
    bool hudTextsShown = false;
    std::optional<int> hudCountdown;

    void ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) override;
    // The ground outside the zone under a danger tint, so that where not to stand reads at a glance.
    void DrawOutside(Engine::Renderer& renderer) const;
    // The tint's band: its middle line, for a ribbon of `width` from the zone's edge outwards.
    static std::vector<glm::vec3> OutsideBand(glm::vec3 center, float radius, float width);
    static constexpr float kOutsideWidth = 40.0f;
    void InitSafezone(const SafezoneState& s);
    void Step(const SafezoneState& s, float deltaTime);
    void SetCurSafezonePositionAndRadius(glm::vec3 position, float radius);
    void SetNextSafezonePositionAndRadius(glm::vec3 position, float radius);
    // Brings the survival HUD's zone title and countdown to what this view shows, writing only what changed.
    void ShowOnHud(SurvivalGUI& gui);

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisabled() override { Release(); }

private:
    void OnChangeToWaitToShirnking(const SafezoneState& s);
    void PlaceRings();

    // What the HUD was last given, so that a second match on a pooled view starts from nothing.
    struct HudShown {
        Lockstep::SurvivalUpdateSafezoneType phase;
        bool texts;
    };
    std::optional<HudShown> hudShown_;
    std::optional<int> hudCountdownShown_;
    bool hudFinished_ = false;
};

}  // namespace Game
