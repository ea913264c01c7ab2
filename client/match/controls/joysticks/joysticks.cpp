/*
 * Turns pointer events into normalised stick input for two kinds of stick. The fixed stick
 * measures a drag from the pressed point, in a frame turned with its base, takes off the dead zone
 * and calls its owner's hooks, which read the result through GetDirection. The move stick shifts
 * its base under the finger, stores the input on each drag and passes it to the hero from
 * OnUpdate. In both, pointer_ holds the finger being followed, or -1 for none, and another
 * finger's events are dropped meanwhile.
 */
#include "client/match/controls/joysticks/joysticks.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// How the fixed sticks look pressed and at rest.
constexpr float kShownAlpha = 1.0f;
constexpr float kHiddenAlpha = 0.01f;

Engine::UiNode* ChildNode(Engine::Object& owner, const char* name) {
    Engine::Object* found = owner.Find(name);
    return found ? found->Get<Engine::UiNode>() : nullptr;
}

// A stick fades its look: the group named "look" (a fixed stick) or "base" (the move stick) below it.
Engine::UiGroup* LookOf(const Engine::Object& owner) {
    // A child of the right name but without a group does not end the search; the next name is
    // tried.
    for (const char* name : {"look", "base"})
        if (const Engine::Object* part = owner.Find(name))
            if (auto* group = part->Get<Engine::UiGroup>()) return group;
    return nullptr;
}

void SetAlpha(const Engine::Object& owner, float alpha) {
    if (Engine::UiGroup* group = LookOf(owner)) group->alpha = alpha;
}

glm::vec2 CentreOf(const Engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Canvas points run y down; stick points y up.
glm::vec2 Up(glm::vec2 canvasVector) { return {canvasVector.x, -canvasVector.y}; }

}  // namespace

glm::vec2 TurnBy(glm::vec2 v, float degrees) {
    const float a = degrees * kRadiansPerDegree;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Fixed stick ------------------------------------------------------------------------------------------

void JoystickStaticBase::OnCreated() {
    knob_ = ChildNode(Owner(), "look/knob");
    SetAlpha(Owner(), kHiddenAlpha);
}

// The floor of 1 keeps LocalPoint from dividing by zero when the rectangle has no size.
glm::vec2 JoystickStaticBase::HalfSize() const {
    const Engine::Rect& r = Owner().Require<Engine::UiNode>().CanvasRect();
    return {std::max(r.width * 0.5f, 1.0f), std::max(r.height * 0.5f, 1.0f)};
}

glm::vec2 JoystickStaticBase::Centre() const { return CentreOf(Owner().Require<Engine::UiNode>().CanvasRect()); }

// With a square base of half-size 100 turned by 45 degrees, a finger 100 right of the centre is
// turned back to (70.7, -70.7) and comes out as (0.707, -0.707).
glm::vec2 JoystickStaticBase::LocalPoint(glm::vec2 canvasPoint) const {
    return TurnBy(Up(canvasPoint - Centre()), -baseTurnDegrees) / HalfSize();
}

void JoystickStaticBase::PlaceKnob() {
    if (!knob_) return;
    // The knob is placed in the unturned layout, so the base's turn is put back first. With a
    // half-size of 100 and a divisor of 2, full input moves it 50 units.
    const glm::vec2 travel = TurnBy(inputDirection, baseTurnDegrees) * (HalfSize() / joystickHandleDistance);
    knob_->position = {travel.x, -travel.y};
}

void JoystickStaticBase::OnPointerDown(const Engine::UiPointerEvent& e) {
    // One finger on a stick at a time: another finger leaves the held press as it was.
    if (pointer_ >= 0 && pointer_ != e.pointer) return;
    curentPointed = glm::vec2(0.0f);
    // Cleared before the owner's hook runs, so an earlier drag's cancel does not carry over, while
    // an ArmCancel made inside the hook stays.
    canCancelWhenDragBackToCenter = false;
    // When the owner refuses, an idle stick does not claim the finger, so its drags and release
    // are not reported either.
    if (OnPointerDownEvent && !OnPointerDownEvent(e)) return;
    pointer_ = e.pointer;
    // Drags count from where the finger landed, not from the base's centre, so an off-centre press
    // alone aims nowhere.
    curentPointed = LocalPoint(e.position);
    SetAlpha(Owner(), kShownAlpha);
    isDragging = true;
    isSafeDrag = false;
    isRelease = false;
}

void JoystickStaticBase::OnDrag(const Engine::UiPointerEvent& e) {
    if (!isDragging || e.pointer != pointer_) return;
    glm::vec2 input = LocalPoint(e.position) - curentPointed;
    glm::vec2 t{0.0f};
    if (glm::length(input) > 0.0f) {
        // Taking the dead zone off the length lets the input grow from zero at its rim: with 0.2,
        // a drag of 0.5 gives 0.3, and 1.2 or more ends at 1. A drag of 0.15 would give 0.05 the
        // opposite way, which the sign test turns into zero.
        t = input - offerMagnitude * glm::normalize(input);
        // Inside the dead zone the subtraction crosses over to the other side.
        if (t.x * input.x < 0.0f || t.y * input.y < 0.0f) t = glm::vec2(0.0f);
    }
    if (glm::length(t) > 1.0f) t = glm::normalize(t);
    inputDirection = t;
    PlaceKnob();
    if (t != glm::vec2(0.0f)) {
        canCancelWhenDragBackToCenter = true;
        // Set before the hook, because GetDirection answers zero while this is false.
        isSafeDrag = true;
        if (OnDragEvent) OnDragEvent(e);
    } else if (isSafeDrag) {
        // Back inside the dead zone the owner hears once, with GetDirection already zero; further
        // moves in there are silent.
        isSafeDrag = false;
        if (OnDragEvent) OnDragEvent(e);
    }
}

void JoystickStaticBase::OnPointerUp(const Engine::UiPointerEvent& e) {
    if (e.pointer != pointer_) return;
    // The hook runs first because it reads GetDirection, and the lines below wipe the input. The
    // cancel flag is left alone until the next press, so the owner can still ask for it after the
    // release.
    if (OnPointerUpEvent && isDragging) OnPointerUpEvent(e);
    inputDirection = glm::vec2(0.0f);
    PlaceKnob();
    SetAlpha(Owner(), kHiddenAlpha);
    isRelease = true;
    isDragging = false;
    isSafeDrag = false;
    pointer_ = -1;
}

glm::vec2 JoystickStaticBase::GetDirection() const {
    if (!isSafeDrag) return glm::vec2(0.0f);
    // For a finger pulled right, the input lies at -45 degrees; turned by 45 it reports (1, 0).
    // Mirrored and flipped, x changes sign first (225 degrees), then the turn of -45 gives (-1,
    // 0), while a pull upwards still reports (0, 1).
    return TurnBy({inputDirection.x * reverseCamera, inputDirection.y}, static_cast<float>(rotateJoyStickDir));
}

glm::vec2 JoystickStaticBase::PointFor(glm::vec2 direction) const {
    if (glm::length(direction) == 0.0f) return Centre();
    // Undoes GetDirection in reverse order: the turn first, then the mirror.
    glm::vec2 t = TurnBy(direction, -static_cast<float>(rotateJoyStickDir));
    t.x *= reverseCamera;
    // The dead zone is added back because OnDrag will take it off: a direction of length 0.5 needs
    // a drag of 0.7, which is 70 units on a half-size of 100.
    const glm::vec2 raw = glm::normalize(t) * (std::min(glm::length(t), 1.0f) + offerMagnitude);
    const glm::vec2 screen = TurnBy(raw, baseTurnDegrees) * HalfSize();
    return Centre() + glm::vec2(screen.x, -screen.y);
}

// Floating move stick ----------------------------------------------------------------------------------

void JoystickMove::OnCreated() {
    base_ = ChildNode(Owner(), "base");
    knob_ = base_ ? ChildNode(base_->Owner(), "knob") : nullptr;
    // Taken before a press can move the base; HomeCentre and Release both rely on it.
    if (base_) home_ = base_->position;
    group_ = Owner().Get<Engine::UiGroup>();
    if (!group_) group_ = &Owner().Add<Engine::UiGroup>();
    SetActive(false);
    // Hidden from the start, not faded out.
    SetAlpha(Owner(), 0.0f);
    // Marks the fade that SetActive began as finished, or OnUpdate would run it from the old
    // alpha.
    fadeTime_ = fadeSeconds_;
}

glm::vec2 JoystickMove::HomeCentre() const {
    if (!base_) return CentreOf(Owner().Require<Engine::UiNode>().CanvasRect());
    // The base's rectangle less the jump it made from home.
    return CentreOf(base_->CanvasRect()) - (base_->position - home_);
}

// Half the width is the unit for both axes; the height matters just for the clamping of a press.
float JoystickMove::HomeRadius() const { return base_ ? base_->CanvasRect().width * 0.5f : 1.0f; }

glm::vec2 JoystickMove::Local(glm::vec2 canvasPoint) const {
    return Up(canvasPoint - HomeCentre()) / std::max(HomeRadius(), 1.0f);
}

float JoystickMove::Alpha() const {
    const Engine::UiGroup* look = LookOf(Owner());
    return look ? look->alpha : 0.0f;
}

void JoystickMove::FadeTo(float alpha, float seconds) {
    // Starting from the alpha seen now, a fade that replaces an unfinished one does not jump.
    fadeFrom_ = Alpha();
    fadeTo_ = alpha;
    fadeSeconds_ = seconds;
    fadeTime_ = 0.0f;
}

void JoystickMove::SetActive(bool active) {
    // Set before Release, which chooses its fade by it.
    isActive = active;
    // Hidden under a held finger, the stick lets go: the hero stops rather than walking on unsteered.
    if (!active && pointer_ >= 0) Release();
    // Only a live stick's touch area stands in the way of touches.
    if (group_) group_->blocksTouches = active;
    FadeTo(active ? 1.0f : 0.0f, kFadeSeconds);
}

void JoystickMove::OnPointerDown(const Engine::UiPointerEvent& e) {
    if (!isActive || !base_) return;
    if (pointer_ >= 0 && pointer_ != e.pointer) return;
    pointer_ = e.pointer;
    // The base may jump only as far as stays inside the touch area.
    const Engine::Rect area = Owner().Require<Engine::UiNode>().CanvasRect();
    const Engine::Rect home = base_->CanvasRect();
    const glm::vec2 h{HomeRadius(), home.height * 0.5f};
    const glm::vec2 c = HomeCentre();
    const glm::vec2 finger = Up(e.position - c);
    // With the area from 0 to 400, the base's centre at 100 and its radius 60, x may move from -40
    // to 240. std::clamp needs its bounds in order, so the base must be no larger than the touch
    // area.
    const glm::vec2 clamped{std::clamp(finger.x, -(c.x - area.x - h.x), area.x + area.width - c.x - h.x),
                            std::clamp(finger.y, -(area.y + area.height - c.y - h.y), c.y - area.y - h.y)};
    // Kept in the units Local returns, as OnDrag subtracts one from the other.
    curentPointDown = clamped / h.x;
    base_->position = home_ + glm::vec2(clamped.x, -clamped.y);
    FadeTo(1.0f, kPressFadeSeconds);
    // A finger beyond the reach of the base is already a pull: at -100 with the base stopped at
    // -40 and a radius of 60, the input is -1 at once.
    if (clamped != finger) OnDrag(e);
}

void JoystickMove::OnDrag(const Engine::UiPointerEvent& e) {
    if (!isActive || e.pointer != pointer_) return;
    glm::vec2 input = Local(e.position) - curentPointDown;
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    inputVector = input;
    if (knob_) {
        const glm::vec2 travel = input * (HomeRadius() / joystickHandleDistance);
        knob_->position = {travel.x, -travel.y};
    }
    // Here the dead zone is a threshold and is not taken off: with 0.3, an input of 0.31 goes out
    // as 0.31.
    isDragging = glm::dot(input, input) > offerMagnitude * offerMagnitude;
}

void JoystickMove::OnPointerUp(const Engine::UiPointerEvent& e) {
    if (e.pointer == pointer_) Release();
}

void JoystickMove::Release() {
    pointer_ = -1;
    if (base_) base_->position = home_;
    if (knob_) knob_->position = glm::vec2(0.0f);
    inputVector = glm::vec2(0.0f);
    isDragging = false;
    FadeTo(isActive ? kRestAlpha : 0.0f, kFadeSeconds);
    // OnUpdate steers only while isDragging is set, so the stop has to be sent from here.
    Steer(glm::vec2(0.0f));
}

void JoystickMove::Steer(glm::vec2 input) {
    // The hero's view takes the direction on the ground; a mirrored picture turns x about.
    if (player) player->directMove = {input.x * reverseCamera, 0.0f, input.y};
}

void JoystickMove::OnUpdate() {
    // Comes before the return below, so steering goes on after the fade has ended.
    if (isDragging) Steer(inputVector);
    if (fadeTime_ >= fadeSeconds_) return;
    fadeTime_ += static_cast<float>(GetTime().Delta());
    // Capped at 1, so a long frame ends exactly on the target alpha.
    const float t = fadeSeconds_ > 0.0f ? std::min(1.0f, fadeTime_ / fadeSeconds_) : 1.0f;
    SetAlpha(Owner(), fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
}

}  // namespace Game
