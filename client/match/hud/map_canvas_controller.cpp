/*
 * Moves and lights the markers of the minimap. MapCanvasController copies markers from templates
 * and supplies the scale and the mirror sign; RadarOffset() turns a ground position into panel
 * units. A PlayerMapMarker glides to the target it is given in Step(), which also runs its ping
 * and its ring's timer, while a NewMapMarker is placed directly from its stored map point. Showing
 * and hiding work through group alpha, with isActive_ kept alongside.
 */
#include "client/match/hud/map_canvas_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "client/match/hud/notices/notify_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {

// With radius 5 and 20 units per world unit, an offset of (6, 8) has length 10, is halved to (3,
// 4) and comes out as (60, -80). Mirroring is left to the caller, who multiplies x by the flip.
glm::vec2 RadarOffset(glm::vec2 target, glm::vec2 reference, float radius, float unitsPerWorldUnit) {
    glm::vec2 offset = target - reference;
    const float length = glm::length(offset);
    if (length > radius && length > 0.0f) offset *= radius / length;
    // North is up the panel, and the panel's y runs down.
    return {offset.x * unitsPerWorldUnit, -offset.y * unitsPerWorldUnit};
}

bool InDetectBox(glm::vec2 teammate, glm::vec2 enemy, float halfWidth, float halfHeight) {
    return std::abs(enemy.x - teammate.x) < halfWidth && std::abs(enemy.y - teammate.y) < halfHeight;
}

// A marker starts unseen, and the circle's laid-out size is kept here because each ping beat
// overwrites it and ActivePing() has to put it back.
void PlayerMapMarker::OnCreated() {
    SetEnableRadara(false, glm::vec4{1.0f});
    canvasGroup->SetAlpha(0.0f);
    pingCanvasGroup->SetAlpha(0.0f);
    if (auto* node = circle->Owner().Get<Engine::UiNode>()) circleSize_ = node->size;
}

void PlayerMapMarker::SetUpPlayerControl(bool isMain, bool isTeammate, glm::vec4 teamColour,
                                         Lockstep::InGameMode mode) {
    mode_ = mode;
    isMain_ = isMain;
    // The local hero counts as its own teammate, so the tests in Active() and Step() need no
    // separate case for it.
    isTeammate_ = isTeammate || isMain;
    ObjAvatar->SetActive(isMain);
    imgSuperStar->SetActive(false);
    for (const auto& image : allImageTeamColor) image->SetColor(teamColour);
}

// A zero forward has no direction, so the arrow keeps its last angle. Facing east, (1, 0), gives
// atan2(-1, 0), or -90 degrees, with a flip of 1 and +90 with a flip of -1.
void PlayerMapMarker::SetFacing(glm::vec2 forward, float flip) {
    if (!rectransDirection || glm::length(forward) == 0.0f) return;
    // The arrow points up the panel at 0 degrees (north) and turns counter-clockwise; east is to the right,
    // or to the left on a mirrored radar.
    rectransDirection->rotationDegrees = glm::degrees(std::atan2(-forward.x * flip, forward.y));
}

float PlayerMapMarker::FacingDegrees() const { return rectransDirection ? rectransDirection->rotationDegrees : 0.0f; }

void PlayerMapMarker::Show(bool shown) {
    isActive_ = shown;
    canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
}

void PlayerMapMarker::Active() {
    if (isTeammate_ || hasSuperStar_) Show(true);
}

void PlayerMapMarker::DeActive() {
    // Ending the ping can bring the dot back through Active(), so Show(false) has to come after
    // it.
    if (mode_ == Lockstep::InGameMode::TEAM_COLLECT_STAR && isPinging_) ActivePing(PingType::NONE, false);
    Show(false);
}

void PlayerMapMarker::OnPlayerDie() {
    // Set before DeActive() so that a ping ending now, or later by its own timer in the other
    // modes, does not bring back a dead hero's dot.
    dead_ = true;
    DeActive();
}

void PlayerMapMarker::OnRespawn() {
    dead_ = false;
    Active();
}

void PlayerMapMarker::ActivePing(PingType type, bool active) {
    if (!active) {
        isPinging_ = false;
        pingCanvasGroup->SetAlpha(0.0f);
        if (auto* node = circle->Owner().Get<Engine::UiNode>()) node->size = circleSize_;
        if (!dead_) Active();
        return;
    }
    // A ping that arrives during another restarts both the display time and the pulse.
    isPinging_ = true;
    curTime_ = pingTime;
    pulse_ = 0.0f;
    pingCanvasGroup->SetAlpha(1.0f);
    // The icon and colour of the type, by the order attack, defend, regroup.
    const int index = static_cast<int>(type) - static_cast<int>(PingType::ATK);
    std::vector<std::string> icons;
    // Cuts the list at its spaces and skips empty pieces. For "a b", the first cut ends at 1 and
    // the second at the string's size, 3, because min() replaces the npos of a failed search; the
    // next start, 4, ends the loop.
    for (size_t at = 0; at < pingIcons.size();) {
        const size_t end = std::min(pingIcons.find(' ', at), pingIcons.size());
        if (end > at) icons.push_back(pingIcons.substr(at, end - at));
        at = end + 1;
    }
    if (index >= 0 && index < static_cast<int>(icons.size())) {
        pingSprite_ = icons[static_cast<size_t>(index)];
        ping_Icon->SetSprite(pingSprite_);
    }
    const glm::vec4 colours[] = {attackColour, defendColour, regroupColour};
    if (index >= 0 && index < 3) circle->SetColor(colours[index]);
    // The ping stands in for the dot.
    Show(false);
}

void PlayerMapMarker::StepPing(float dt) {
    if (!isPinging_) return;
    // The circle swells and fades with every beat.
    pulse_ += dt;
    // The beat runs from 0 up to 1 and starts over. At 0.75 s it is 0.25 / 0.5 = 0.5, which gives
    // 1.25 times the size and an alpha of 0.65.
    const float beat = std::fmod(pulse_, kPingPulseSeconds) / kPingPulseSeconds;
    if (auto* node = circle->Owner().Get<Engine::UiNode>()) node->size = circleSize_ * (1.0f + 0.5f * beat);
    circle->colour.a = 1.0f - 0.7f * beat;
    curTime_ -= dt;
    if (curTime_ <= 0.0f) ActivePing(PingType::NONE, false);
}

void PlayerMapMarker::OnTakeSuperStar(bool taken) {
    hasSuperStar_ = taken;
    imgSuperStar->SetActive(taken);
    Active();
}

void PlayerMapMarker::OnInvisible(bool invisible) {
    // The super star's holder stays on the radar even while invisible.
    if (hasSuperStar_) return;
    if (invisible) {
        DeActive();
    } else {
        Active();
    }
}

void PlayerMapMarker::SetEnableRadara(bool on, glm::vec4 colour) {
    for (const auto& ring : imagRadar) {
        ring->SetColor(colour);
        ring->SetEnabled(on);
    }
}

void PlayerMapMarker::AllyDealOrTakenDamage() {
    // Replaces a yellow "enemy near" ring at once, and each further blow starts the two seconds
    // again.
    SetEnableRadara(true, damageColour);
    curRadarState_ = RadarState::ALLY_DEAL_OR_TAKEN_DAMGE;
    timeUpdate_ = TIME_SHOW_IN_RADAR;
}

void PlayerMapMarker::OnEnemyDealOrTakenDamage(Lockstep::InGameMode mode) {
    if (mode != Lockstep::InGameMode::TEAM_COLLECT_STAR || hasSuperStar_) return;
    curRadarState_ = RadarState::ENEMY_TAKEN_DAMAGE;
    timeUpdate_ = TIME_SHOW_IN_RADAR;
    // Shown directly, since Active() would refuse an enemy without the super star; Step() hides it
    // again when the time runs out.
    Show(true);
}

glm::vec2 PlayerMapMarker::Position() const {
    const auto* node = Owner().Get<Engine::UiNode>();
    return node ? node->position : glm::vec2{0.0f};
}

void PlayerMapMarker::Step(glm::vec2 target, float dt, bool enemyNear) {
    // Comes before the early returns so that the local hero's ping also runs, although its marker
    // stays fixed at the centre.
    StepPing(dt);
    auto* node = Owner().Get<Engine::UiNode>();
    if (!node) return;
    if (isMain_) {
        node->position = {0.0f, 0.0f};
        return;
    }
    // A critically damped spring towards the target, so that markers glide rather than jump.
    const float omega = 2.0f / std::max(1.0e-4f, smoothTime);
    const float x = omega * dt;
    // The polynomial approximates e^x, which keeps the glide stable on long frames. With
    // smoothTime 0.15 and dt 0.015, x is 0.2 and decay about 0.819; a marker at rest 10 units away
    // is then about 9.83 away.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec2 change = node->position - target;
    const glm::vec2 temp = (velocity_ + omega * change) * dt;
    velocity_ = (velocity_ - omega * temp) * decay;
    node->position = target + (change + temp) * decay;

    timeUpdate_ -= dt;
    if (timeUpdate_ >= 0.0f) return;
    switch (curRadarState_) {
        case RadarState::NONE:
            // An idle ring looks for enemies every half second rather than every frame.
            timeUpdate_ = kEnemyCheckSeconds;
            if (isTeammate_ && enemyNear) {
                SetEnableRadara(true, foundEnemyColour);
                curRadarState_ = RadarState::FOUND_ENEMY;
                timeUpdate_ = TIME_SHOW_IN_RADAR;
            }
            break;
        case RadarState::FOUND_ENEMY:
        case RadarState::ALLY_DEAL_OR_TAKEN_DAMGE:
            SetEnableRadara(false, glm::vec4{1.0f});
            // timeUpdate_ stays below zero here, so the next frame runs the NONE case at once and
            // can light the ring again without a half-second gap.
            curRadarState_ = RadarState::NONE;
            break;
        case RadarState::ENEMY_TAKEN_DAMAGE:
            if (!hasSuperStar_) DeActive();
            curRadarState_ = RadarState::NONE;
            break;
    }
}

void NewMapMarker::Setup(glm::vec2 mapPoint, float radius, float unitsPerWorldUnit) {
    fixedPos_ = mapPoint;
    radius_detect_ = radius;
    percent_distance_and_radius_ = unitsPerWorldUnit;
    Active();
}

void NewMapMarker::Active() {
    isActive_ = true;
    canvasGroup->SetAlpha(1.0f);
}

void NewMapMarker::DeActive() {
    isActive_ = false;
    canvasGroup->SetAlpha(0.0f);
}

bool NewMapMarker::IsSeen() const { return isActive_ && canvasGroup->Alpha() > 0.0f; }

glm::vec2 NewMapMarker::Position() const {
    const auto* node = Owner().Get<Engine::UiNode>();
    return node ? node->position : glm::vec2{0.0f};
}

void NewMapMarker::ClampFixedPosInRadarPos(glm::vec2 reference, float flip) {
    if (!isActive_) return;
    glm::vec2 at = RadarOffset(fixedPos_, reference, radius_detect_, percent_distance_and_radius_);
    at.x *= flip;
    if (auto* node = Owner().Get<Engine::UiNode>()) node->position = at;
}

NewMapMarker& MapCanvasController::SpawnFixedMarker(const Engine::Object& markerTemplate, glm::vec2 mapPoint) {
    Engine::Object& made = GetScene().Instantiate(markerTemplate, &markers->Owner());
    // Templates are kept switched off, so a copy has to be switched on.
    made.SetActive(true);
    NewMapMarker* marker = made.Get<NewMapMarker>();
    if (!marker) throw std::logic_error("the fixed minimap marker layout has no NewMapMarker");
    marker->Setup(mapPoint, radius_Detect, PercentMap());
    return *marker;
}

void MapCanvasController::OnCreated() {
    // The radar stays unseen until ActiveOnStart(), and both zone marks stay off until a zone is
    // given.
    canvasGroup->SetAlpha(0.0f);
    ShowZone(nullptr, {});
}

void MapCanvasController::ShowZone(const SafezoneMarker* zone, glm::vec2 reference) {
    if (zoneCentre) zoneCentre->Owner().SetActive(zone != nullptr);
    if (!zone) {
        if (zoneGuide) zoneGuide->Owner().SetActive(false);
        return;
    }
    if (zoneCentre) {
        zoneCentre->position = RadarOffset(zone->nextSafeZonePos, reference, radius_Detect, PercentMap());
        zoneCentre->position.x *= flip_;
    }
    if (!zoneGuide) return;
    // The zone's own reckoning of whether the reference is outside the next zone, and which way it lies.
    SafezoneMarker seen = *zone;
    // Works on a copy, because the caller's zone is read-only here and the reference is the
    // radar's own.
    seen.Follow(reference);
    zoneGuide->Owner().SetActive(seen.isSet);
    // Degrees from east, counter-clockwise on the ground; the arrow points north at 0 and a mirrored radar
    // turns east about.
    const float bearing = flip_ < 0.0f ? 180.0f - seen.arrowDegrees : seen.arrowDegrees;
    // East is 0, so the arrow turns by -90 and points right; mirrored, 0 becomes 180, the turn is
    // 90 and it points left.
    zoneGuide->rotationDegrees = bearing - 90.0f;
}

// A panel 200 units high with a radius of 5 gives 100 / 5 = 20. A radius of zero gives 0, which
// puts every offset at the centre instead of dividing by zero.
float MapCanvasController::PercentMap() const {
    const float halfHeight = rectTransform->size.y * 0.5f;
    return radius_Detect > 0.0f ? halfHeight / radius_Detect : 0.0f;
}

PlayerMapMarker& MapCanvasController::SpawnMarker(const Engine::Object& markerTemplate) {
    Engine::Object& made = GetScene().Instantiate(markerTemplate, &markers->Owner());
    made.SetActive(true);
    PlayerMapMarker* marker = made.Get<PlayerMapMarker>();
    if (!marker) throw std::logic_error("the minimap marker layout has no PlayerMapMarker");
    return *marker;
}

void MapCanvasController::AddHealthMarker(NewMapMarker& marker) {
    // Compares by address, so adding the same marker twice leaves one entry.
    for (const Engine::Ref<NewMapMarker>& known : listMarker_)
        if (known && &*known == &marker) return;
    listMarker_.emplace_back(marker);
}

void MapCanvasController::ActiveOnStart() {
    canvasGroup->SetAlpha(1.0f);
    for (const Engine::Ref<NewMapMarker>& marker : listMarker_)
        if (marker && marker->IsShown()) marker->Active();
}

}  // namespace Game
