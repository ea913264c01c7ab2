// The local hero's aim indicator: while the fire stick or a skill button is held, the ground around the hero
// shows the range in use as a circle and, by the aim's shape, a filled cone whose far edge is cut where walls
// and stones stand, or a straight line stopped at the first of them, or a marker where a thrown skill lands.
// It greys while the weapon cannot fire. The auto-target reads its range; the sticks show, steer and hide it.
// Its field of view builds the cut shapes from a wall query the owner gives, so that the indicator only reads.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/match/view/effects/skills/field_of_view.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Engine {
class Renderer;
}

namespace Lockstep {
class SkillData;
}

namespace Game {

enum class RankColorConfig { DISABLE = 1, ENABLE = 2 };

// What an aim looks like: its shape and sizes in world units, the cone's angle in degrees, and whether the
// shot flies over stones (walls still stop it).
struct AimShape {
    Lockstep::RangeType rangeType = Lockstep::RangeType::CUSTOM_ANGLE;
    float range = 0.0f;
    float radius = 0.0f;
    float angle = 0.0f;
    bool throughStones = false;
    static AimShape Of(const Lockstep::SkillData& skill);
};

class RankSkillTank {
public:
    static constexpr float kSmoothStartSpeed = 20.0f;  // per second, towards the stick's point
    static constexpr float kFadeSpeed = 1.0f;          // alpha per second

    // How far a shot goes from `from` along the unit `direction` before a wall (or, unless `throughStones`,
    // a stone or box) stops it, at most `length`.
    using WallQuery = std::function<float(glm::vec2 from, glm::vec2 direction, float length, bool throughStones)>;

    void Initiate(glm::vec4 enableColour, glm::vec4 disableColour, WallQuery walls);
    void SetRangeWeapon(float range) { CurentRangeUsing = weaponRange = range; }
    // The reach of a weapon while it charges; hiding the aim brings back the weapon's own.
    void SetCurrentRange(float range) { CurentRangeUsing = range; }
    // Shows an aim; false, changing nothing, while one shows already or the hero is dead.
    bool ShowRange(const AimShape& shape, bool isWeapon, bool throughStones, bool heroDead);
    // The stick's direction (length up to 1); the marker heads for it times the range in use.
    void SetNewJoyAnchorPos(glm::vec2 direction);
    void HideRange();
    // Once a frame after the frame's updates: smoothing, fades, the wall cut and the grey lock.
    void Update(float deltaTime, glm::vec3 hero);
    void Draw(Engine::Renderer& renderer, glm::vec3 hero) const;

    // The ground point the stick asks for (the drawn marker glides after it); the hero's own point when
    // nothing is aimed. A release fires here, so that a quick flick or click lands where it pointed.
    glm::vec3 GetStickPosition(glm::vec3 hero) const { return hero + glm::vec3(newAchorPos.x, 0.0f, newAchorPos.y); }
    // The range the circle shows: the aimed skill's while one shows, else the weapon's (or a charge's).
    float CurrentRange() const { return CurentRangeUsing; }
    // The range the auto-target uses: the aimed skill's while one shows, else the weapon's own, so that a
    // charge's growing reach widens only the circle.
    float TargetRange() const { return !isSkillRange && weaponRange > 0.0f ? weaponRange : CurentRangeUsing; }
    bool IsShowing() const { return isShowingRange; }
    bool IsSkillRange() const { return isSkillRange; }
    Lockstep::RangeType CurrentRangeType() const { return currentRangeType; }
    // Whether the aim shown flies over stones, so that only walls cut it.
    bool ThroughStones() const { return FireThrowStone; }
    float CircleDiameter() const { return circleSize_; }
    float MarkerDiameter() const { return markerSize_; }
    glm::vec2 Direction() const { return curentDirection; }
    // Alphas of the shapes as they fade in and out.
    float LineAlpha() const { return lineAlpha_; }
    float ConeAlpha() const { return coneAlpha_; }
    float MarkerAlpha() const { return markerAlpha_; }
    // The straight line's length, stopped just short of the first blocker.
    float LineLength() const { return lineLength_; }
    // The cone as its field of view cut it: outline in world points, fan relative to the hero.
    const FieldOfView& Field() const { return fieldOfView_; }

    // Grey while a shot is not ready: after each shot for its trigger time, and while reloading.
    void SetTriggerTime(float seconds) { triggerTime = seconds; }
    float TriggerTime() const { return triggerTime; }
    void SetReloading(bool reloading) { IsReloading = reloading; }
    bool IsLocked() const { return isLock; }
    bool IsEnabledColour() const { return isEnableColor; }
    glm::vec4 Colour() const { return color; }
    void RangeEnableColor();
    void RangeDisableColor();
    void RangeEnableColorForWeapon();

private:
    void ChangeColor(glm::vec4 c);

    std::map<RankColorConfig, glm::vec4> RangeColor;
    WallQuery walls_;
    bool isShowingRange = false;
    Lockstep::RangeType currentRangeType = Lockstep::RangeType::NONE;
    float CurentRangeUsing = 0.0f;
    float weaponRange = 0.0f;
    float circleSize_ = 0.0f;
    float cachedCircleRange_ = 0.0f;
    float markerSize_ = 1.2f;
    float angleSkill = 0.0f;
    bool FireThrowStone = false;
    bool isSkillRange = false;
    glm::vec2 newAchorPos{0.0f};
    glm::vec2 curentDirection{0.0f};
    float triggerTime = 0.0f;
    bool isLock = false;
    bool IsReloading = false;
    glm::vec4 color{1.0f};
    bool isEnableColor = false;
    float alpha_ = 0.0f;
    float lineAlpha_ = 0.0f, coneAlpha_ = 0.0f, markerAlpha_ = 0.0f;
    float lineLength_ = 0.0f;
    FieldOfView fieldOfView_;
    // The fan in world points, refilled each draw.
    mutable std::vector<glm::vec3> fanPoints_;
};

}  // namespace Game
