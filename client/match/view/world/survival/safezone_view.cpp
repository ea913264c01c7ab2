/*
 * Turns the simulation's zone state into two ground rings, a HUD phase with its countdown, and
 * radar values. Each update reads a SafezoneState, initialises from the first one that has a zone,
 * runs Step and then brings the HUD up to date; the late update places the radar marker around a
 * hero. Step writes only this view's own state and rings, and ShowOnHud compares that state with
 * what the HUD last got. isInited gates both, and isDoneShrink ends both until ActingWithEntity
 * starts the view again.
 */
#include "client/match/view/world/survival/safezone_view.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "client/match/hud/scores/survival_gui.h"
#include "client/match/view/hero/hero_view_context.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/render/line.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "sim/core/frame/frame.h"
#include "sim/core/modes/survival_game_data.h"

namespace Game {
namespace {

// Raw values carry 16 fractional bits: a raw 98304 becomes 1.5.
float ToFloat(Lockstep::FP v) { return static_cast<float>(static_cast<double>(v.RawValue) / 65536.0); }
// r - r·p in raw fixed point, as the simulation shrinks.
float Shrunk(Lockstep::FP r, Lockstep::FP base, Lockstep::FP p) {
    // Done in integers, with the division cutting towards zero. With r and base at 10 (raw 655360)
    // and p at 0.25 (raw 16384) the cut is 163840, which leaves raw 491520, or 7.5.
    const int64_t raw = r.RawValue - (base.RawValue * p.RawValue) / 65536;
    return static_cast<float>(static_cast<double>(raw) / 65536.0);
}

}  // namespace

// The result always holds a value. A zone that is not in the frame shows as an empty zonePosition
// with both radii at 0, and a missing survival mode leaves shrinkSteps and nextRadius at 0, so
// callers test zonePosition rather than the optional.
std::optional<SafezoneState> ReadSafezoneState(Lockstep::Frame& frame, Lockstep::EntityRef zoneRef) {
    SafezoneState s;
    const auto& g = frame.Global();
    s.matchState = g.gameController.State;
    const auto& survival = g.SurvivalGameController;
    s.phase = survival.UpdateSafezoneType;
    s.curTimeUpdateShrink = ToFloat(survival.curTimeUpdateShrink);
    s.shrunkTimes = survival.shrunkTimes;
    s.nextRandomPoint = {ToFloat(survival.nextRandomPoint.X), 0.0f, ToFloat(survival.nextRandomPoint.Y)};
    const auto* mode =
        dynamic_cast<const Lockstep::BasicSurvivalGameData*>(frame.FindAsset(g.gameController._gameData));
    // The type is tested first because the lookup itself gets only the index and version, which do
    // not tell one entity type from another.
    const Lockstep::BaseZone* zone = zoneRef.Type() == Lockstep::EntityTypes::BaseZone
                                         ? frame.GetBaseZone({zoneRef._index, zoneRef._version})
                                         : nullptr;
    if (mode) s.shrinkSteps = static_cast<int>(mode->ShrinkingInfo.size());
    if (zone) {
        s.zonePosition = glm::vec3(ToFloat(zone->Transform2D.Position.X), 0.0f, ToFloat(zone->Transform2D.Position.Y));
        s.radius = ToFloat(zone->Fields.radius);
        if (mode && !mode->ShrinkingInfo.empty()) {
            // Past the last entry the last one keeps applying: with 4 entries and shrunkTimes at
            // 6, step is 3.
            const std::size_t step =
                std::min<std::size_t>(static_cast<std::size_t>(s.shrunkTimes), mode->ShrinkingInfo.size() - 1);
            const Lockstep::FP p = mode->ShrinkingInfo[step].percentDistanceToShriking;
            // Before the first shrink the next zone comes off the current radius; later off the initial one.
            s.nextRadius = s.shrunkTimes == 0 ? Shrunk(zone->Fields.radius, zone->Fields.radius, p)
                                              : Shrunk(zone->Fields.radius, zone->Fields.initRadius, p);
        }
    }
    return s;
}

void SafezoneMarker::UpdateNextSafezoneRadius(float r) {
    nextSafezoneRadius = r;
    // A radius of 0 or less leaves the radar ring at its last size. A radius of 10 gives 10 * 150
    // / 20 = 75, the same 7.5 per world unit that positions use by default.
    if (r > 0.0f) nextRadiusOnRadar = r * 150.0f / radius_detect;
}

// Radar centres are offsets from the reference, scaled and then moved to centerPosition: a zone 4
// units further along x lands 30 further along x on the radar. The arrow shows only while the
// reference stands outside the next zone; inside it, arrowDegrees keeps its last value.
void SafezoneMarker::Follow(glm::vec2 reference) {
    curCentreOnRadar = centerPosition + GetClampPos(safeZonePos, reference);
    nextCentreOnRadar = centerPosition + GetClampPos(nextSafeZonePos, reference);
    const glm::vec2 d = nextSafeZonePos - reference;
    if (glm::dot(d, d) > nextSafezoneRadius * nextSafezoneRadius) {
        // Counted from world x towards world z, so an offset of (0, 5) gives 90.
        arrowDegrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        isSet = true;
    } else {
        isSet = false;
    }
}

// Resets what an earlier use may have left before the first read. If the zone is not in this frame
// yet, isInited stays false and OnUpdate tries again every frame.
void SafezoneEntity::ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) {
    BindTo(listener);
    typeUpdateSafezone = Lockstep::SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
    isDoneShrink = isShowingWarning = isInited = false;
    currentUpdateTime = 1.0f;
    hudCountdown.reset();
    hudShown_.reset();
    hudCountdownShown_.reset();
    hudFinished_ = false;
    if (std::optional<SafezoneState> s = ReadSafezoneState(frame, entityRef)) InitSafezone(*s);
}

void SafezoneEntity::InitSafezone(const SafezoneState& s) {
    if (!s.zonePosition) return;
    hudPhase = Lockstep::SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
    hudTextsShown = true;
    SetCurSafezonePositionAndRadius(*s.zonePosition, s.radius);
    // The next zone starts centred on the current one; nextRandomPoint comes into use at the first
    // change from shrinking back to waiting.
    SetNextSafezonePositionAndRadius(*s.zonePosition, s.nextRadius);
    showSafeZone = showNextSafeZone = true;
    isInited = true;
    PlaceRings();
}

void SafezoneEntity::SetCurSafezonePositionAndRadius(glm::vec3 position, float radius) {
    marker.safeZonePos = {position.x, position.z};
    marker.UpdateCurSafezoneRadius(radius);
    // The marker above has taken the new values by now, while the ring keeps its last centre and
    // radius once it is hidden.
    if (radius < 0.0f || isDoneShrink) {
        showSafeZone = false;
        return;
    }
    curRadius = radius;
    curCenter = position;
}

void SafezoneEntity::SetNextSafezonePositionAndRadius(glm::vec3 position, float radius) {
    marker.nextSafeZonePos = {position.x, position.z};
    marker.UpdateNextSafezoneRadius(radius);
    // Here a radius of exactly 0 hides the ring as well, unlike for the current zone. Within this
    // class only InitSafezone sets the flag again.
    if (radius <= 0.0f) {
        showNextSafeZone = false;
        return;
    }
    nextRadius = radius;
    nextCenter = position;
}

void SafezoneEntity::OnChangeToWaitToShirnking(const SafezoneState& s) {
    typeUpdateSafezone = Lockstep::SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
    hudPhase = Lockstep::SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
    // The texts stay while steps remain: with shrinkSteps at 4 they show for shrunkTimes 3 and go
    // at 4.
    hudTextsShown = s.shrunkTimes < s.shrinkSteps;
    if (!s.zonePosition) return;
    SetNextSafezonePositionAndRadius(s.nextRandomPoint, s.nextRadius);
    SetCurSafezonePositionAndRadius(*s.zonePosition, s.radius);
}

// Compares the simulation's phase with typeUpdateSafezone, the phase this view last acted on, so
// each change between waiting and shrinking is handled once. Nothing moves before the zone is
// initialised, after the finish, or while the match is not in PLAYING.
void SafezoneEntity::Step(const SafezoneState& s, float deltaTime) {
    using Lockstep::SurvivalUpdateSafezoneType;
    if (isDoneShrink || !isInited || s.matchState != Lockstep::GameState::PLAYING) return;
    switch (s.phase) {
        case SurvivalUpdateSafezoneType::FINISH_SHRINKING:
            // Returning from here skips PlaceRings, so the ring objects stay as the previous step
            // left them.
            isDoneShrink = true;
            hudTextsShown = false;
            return;
        case SurvivalUpdateSafezoneType::SHRINKING:
            if (!s.zonePosition) return;
            if (typeUpdateSafezone == SurvivalUpdateSafezoneType::WAIT_TO_SHRINK) {
                typeUpdateSafezone = SurvivalUpdateSafezoneType::SHRINKING;
                if (isShowingWarning) {
                    hudPhase = SurvivalUpdateSafezoneType::SHRINKING;
                    // Clearing the flag lets the next wait raise its own warning.
                    isShowingWarning = false;
                }
            }
            SetCurSafezonePositionAndRadius(*s.zonePosition, s.radius);
            break;
        case SurvivalUpdateSafezoneType::WAIT_TO_SHRINK:
            if (typeUpdateSafezone == SurvivalUpdateSafezoneType::SHRINKING) OnChangeToWaitToShirnking(s);
            // The HUD turns to the shrinking phase ahead of the simulation, once the counter is at
            // 5 or less: 5.0 triggers it, 5.1 does not. This must follow the change to waiting
            // above, which sets hudPhase back and would otherwise undo it.
            if (s.curTimeUpdateShrink <= 5.0f && !isShowingWarning) {
                hudPhase = SurvivalUpdateSafezoneType::SHRINKING;
                isShowingWarning = true;
            }
            break;
    }
    // The first reading shows with the title, so that it never stands a second without its number; from then
    // on the number is refreshed once a second.
    if (!hudCountdown) hudCountdown = static_cast<int>(std::floor(s.curTimeUpdateShrink));
    currentUpdateTime -= deltaTime;
    if (currentUpdateTime <= 0.0f) {
        currentUpdateTime = 1.0f;
        // Rounded down, so 4.9 shows as 4.
        hudCountdown = static_cast<int>(std::floor(s.curTimeUpdateShrink));
    }
    PlaceRings();
}

// Both remembered values are empty until the first write, so a HUD that appears late still gets
// the current phase and number. After the finish the HUD gets one last call, and hudFinished_ then
// closes the method until the next ActingWithEntity.
void SafezoneEntity::ShowOnHud(SurvivalGUI& gui) {
    if (!isInited || hudFinished_) return;
    if (isDoneShrink) {
        gui.OnFinishShirnking();
        hudFinished_ = true;
        return;
    }
    if (!hudShown_ || hudShown_->phase != hudPhase || hudShown_->texts != hudTextsShown) {
        gui.EnableTimerShrinking(hudPhase, hudTextsShown);
        hudShown_ = HudShown{hudPhase, hudTextsShown};
    }
    if (hudCountdown && hudCountdown != hudCountdownShown_) {
        gui.UpdateTimerSafezone(*hudCountdown);
        hudCountdownShown_ = hudCountdown;
    }
}

void SafezoneEntity::PlaceRings() {
    // The rings lie in the world, not on the zone's view, so that the next zone can stand apart from it.
    if (Engine::Object* ring = Owner().Find("Zone")) {
        ring->SetActive(showSafeZone);
        ring->SetPosition(curCenter + glm::vec3(0.0f, 0.04f, 0.0f));
        // The scale is the radius itself, which suits a ring mesh of outer radius 1 such as
        // GroundRing builds. The floor of 0.001 keeps the scale from reaching zero.
        ring->SetLocalScale(glm::vec3(std::max(curRadius, 0.001f), 1.0f, std::max(curRadius, 0.001f)));
    }
    if (Engine::Object* ring = Owner().Find("NextZone")) {
        ring->SetActive(showNextSafeZone && typeUpdateSafezone == Lockstep::SurvivalUpdateSafezoneType::WAIT_TO_SHRINK);
        // Lies 0.01 above the current zone's ring, so the two do not share a plane where they
        // cross.
        ring->SetPosition(nextCenter + glm::vec3(0.0f, 0.05f, 0.0f));
        ring->SetLocalScale(glm::vec3(std::max(nextRadius, 0.001f), 1.0f, std::max(nextRadius, 0.001f)));
    }
}

std::vector<glm::vec3> SafezoneEntity::OutsideBand(glm::vec3 center, float radius, float width) {
    constexpr int kSegments = 96;
    std::vector<glm::vec3> points;
    // A ribbon spreads half its width to each side of its line: radius 10 and width 40 put the
    // line at 30, and the tint covers 10 to 50.
    const float middle = radius + width * 0.5f;
    // The loop includes kSegments itself, so the last of the 97 points falls on the first and
    // closes the circle.
    for (int k = 0; k <= kSegments; ++k) {
        const float a = static_cast<float>(k) / kSegments * 2.0f * std::numbers::pi_v<float>;
        points.push_back(center + glm::vec3(std::sin(a) * middle, 0.0f, std::cos(a) * middle));
    }
    return points;
}

void SafezoneEntity::DrawOutside(Engine::Renderer& renderer) const {
    if (!showSafeZone || curRadius <= 0.0f) return;
    // The danger colour, light enough that the ground and whoever stands there still show.
    renderer.DrawLine({.points = OutsideBand(curCenter + glm::vec3(0.0f, 0.03f, 0.0f), curRadius, kOutsideWidth),
                       .width = kOutsideWidth,
                       .colour = {1.0f, 0.302f, 0.369f, 0.24f},
                       .uvPerUnit = 0.0f});
}

void SafezoneEntity::OnUpdate() {
    if (!listener_) return;
    Lockstep::Frame* frame = listener_->CurrentFrame();
    if (!frame) return;
    if (std::optional<SafezoneState> s = ReadSafezoneState(*frame, entityRef)) {
        // This may still find no zone; Step then stops at its isInited test.
        if (!isInited) InitSafezone(*s);
        Step(*s, static_cast<float>(GetTime().Delta()));
    }
    if (listener_->survivalGui) ShowOnHud(*listener_->survivalGui);
}

void SafezoneEntity::OnLateUpdate() {
    if (!listener_ || !listener_->controller || !listener_->controller->localPlayer) return;
    // A fallen player watches the zone around the hero the camera follows.
    const NewGameController& controller = *listener_->controller;
    const PlayerEntity* reference = &*controller.localPlayer;
    // The local player's own position stays the reference when no camera callback is set or it
    // returns no hero.
    if (reference->heroViewStats.IsDie && controller.heroContext && controller.heroContext->cameraFollows)
        if (const PlayerEntity* followed = controller.heroContext->cameraFollows()) reference = followed;
    const glm::vec3 p = reference->Owner().Position();
    marker.Follow({p.x, p.z});
}

}  // namespace Game
