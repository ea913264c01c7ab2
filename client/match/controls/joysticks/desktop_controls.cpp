#include "client/match/controls/joysticks/desktop_controls.h"

#include <optional>

#include <glm/geometric.hpp>

#include "client/match/controls/camera/world_camera.h"
#include "client/match/controls/joysticks/joysticks.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_canvas.h"

namespace Game {
namespace {

// Keys hold the move stick this far out, as a share of its radius: past the dead zone, short of the rim.
constexpr float kKeyStickReach = 0.9f;
constexpr int kFireButton = -1;

// The skill button a key aims: Q skill 1, E skill 2, R the fury.
int SkillOfKey(const std::string& key) {
    if (key == "Q") return 1;
    if (key == "E") return 2;
    if (key == "R") return 0;
    return -2;
}

bool ShiftHeld(const std::set<std::string>& held) {
    return held.contains("Shift") || held.contains("Left Shift") || held.contains("Right Shift");
}

Engine::UiPointerEvent At(std::int64_t pointer, glm::vec2 point) {
    Engine::UiPointerEvent e;
    e.pointer = pointer;
    e.position = e.pressPosition = point;
    e.inside = true;
    return e;
}

}  // namespace

JoystickStaticBase* DesktopControls::AimStick(int button) const {
    if (button == kFireButton) return panel_.FireButton().Stick();
    return panel_.SkillStick(button);
}

float DesktopControls::AimRange(int button) const {
    return button == kFireButton ? panel_.FireButton().WeaponRange() : panel_.SkillButton(button).Range();
}

glm::vec3 DesktopControls::CursorGround() const { return camera_.camera.ScreenToGround(cursor_, screen_); }

void DesktopControls::StartAim(int button) {
    if (aim_.Active() || !panel_.IsInitiated() || !panel_.IsShown()) return;
    JoystickStaticBase* stick = AimStick(button);
    if (!stick) return;
    aim_.button = button;
    stick->OnPointerDown(At(kAimFinger, stick->Centre()));
    FollowCursor();
}

void DesktopControls::FollowCursor() {
    if (!aim_.Active() || !controller_.localPlayer) return;
    JoystickStaticBase* stick = AimStick(aim_.button);
    const float range = AimRange(aim_.button);
    if (!stick || range <= 0.0f) return;
    // The stick's reading that puts the aim marker on the cursor (the rim when the cursor lies beyond reach).
    const glm::vec3 from = controller_.localPlayer->Owner().Position();
    const glm::vec3 to = CursorGround();
    stick->OnDrag(At(kAimFinger, stick->PointFor(glm::vec2(to.x - from.x, to.z - from.z) / range)));
}

void DesktopControls::EndAim() {
    if (!aim_.Active()) return;
    FollowCursor();
    if (JoystickStaticBase* stick = AimStick(aim_.button)) stick->OnPointerUp(At(kAimFinger, stick->Centre()));
    aim_ = {};
    aimByMouse_ = false;
}

void DesktopControls::CancelAim() {
    if (!aim_.Active()) return;
    // As a thumb cancels, and nothing else: a skill's aim is let go over the cancel button, which casts nothing
    // even for a skill that goes off where it is; the fire stick's is brought back to its centre and let go,
    // a cancel even when it never left the dead zone, and the auto-target keeps its focus.
    if (JoystickStaticBase* stick = AimStick(aim_.button)) {
        if (aim_.button == kFireButton) {
            stick->ArmCancel();
            stick->OnDrag(At(kAimFinger, stick->Centre()));
            stick->OnPointerUp(At(kAimFinger, stick->Centre()));
        } else if (const std::optional<glm::vec2> cancel = panel_.CancelPoint()) {
            stick->OnDrag(At(kAimFinger, *cancel));
            stick->OnPointerUp(At(kAimFinger, *cancel));
        } else {
            // A skill in use shows no cancel button: the finger is lifted and its release forgotten, so
            // that it neither casts nor calls a ghost back.
            stick->OnPointerUp(At(kAimFinger, stick->Centre()));
            panel_.SkillButton(aim_.button).DropPresses();
        }
    }
    aim_ = {};
    aimByMouse_ = false;
}

void DesktopControls::Steer() {
    JoystickMove* stick = panel_.MoveStick();
    if (!stick) return;
    if (!stick->IsActive()) {
        // A hidden stick has let go of the keys' finger: held keys press it again once it shows.
        moving_ = false;
        moveDirection_ = glm::vec2(0.0f);
        return;
    }
    glm::vec2 d{0.0f};
    auto held = [&](const char* a, const char* b) { return held_.contains(a) || held_.contains(b); };
    if (held("W", "Up")) d.y += 1;
    if (held("S", "Down")) d.y -= 1;
    if (held("D", "Right")) d.x += 1;
    if (held("A", "Left")) d.x -= 1;
    if (d != glm::vec2(0.0f)) d = glm::normalize(d);
    if (d == moveDirection_ && moving_ == (d != glm::vec2(0.0f))) return;
    moveDirection_ = d;
    const glm::vec2 home = stick->HomeCentre();
    if (d == glm::vec2(0.0f)) {
        if (moving_) stick->OnPointerUp(At(kMoveFinger, home));
        moving_ = false;
        return;
    }
    if (!moving_) {
        stick->OnPointerDown(At(kMoveFinger, home));
        moving_ = true;
    }
    const glm::vec2 reach = d * stick->HomeRadius() * kKeyStickReach;
    stick->OnDrag(At(kMoveFinger, home + glm::vec2(reach.x, -reach.y)));
}

void DesktopControls::Handle(const Engine::InputEvent& event, glm::ivec2 screen) {
    screen_ = screen;
    const bool mouse = event.pointer == 0;
    switch (event.kind) {
        case Engine::InputKind::PointerMove:
            if (mouse) cursor_ = event.position;
            break;
        case Engine::InputKind::PointerDown:
            if (!mouse) break;
            cursor_ = event.position;
            if (event.secondary) {
                CancelAim();
            } else if (!canvas_.HitTest(canvas_.ToCanvas(event.position)).handler) {
                // Over the world, not over a control: the mouse aims the fire stick, unless a key's skill
                // aims already, whose own key lets it go.
                if (!aim_.Active()) {
                    StartAim(kFireButton);
                    aimByMouse_ = aim_.Active();
                }
            }
            break;
        case Engine::InputKind::PointerUp:
            if (!mouse || event.secondary) break;
            cursor_ = event.position;
            if (aimByMouse_) EndAim();
            break;
        case Engine::InputKind::KeyDown: {
            if (event.repeat) break;
            held_.insert(event.key);
            const int skill = SkillOfKey(event.key);
            if (!panel_.IsShown()) {
                // Before play and while the controls are away, keys press nothing.
            } else if (event.key == "Space") {
                if (JoystickStaticBase* fire = panel_.FireButton().Stick(); fire && !aim_.Active()) {
                    fire->OnPointerDown(At(kAimFinger, fire->Centre()));
                    fire->OnPointerUp(At(kAimFinger, fire->Centre()));
                }
            } else if (skill != -2 && ShiftHeld(held_)) {
                panel_.ChooseUpgrade(skill);
            } else if (skill != -2) {
                StartAim(skill);
            }
            Steer();
            break;
        }
        case Engine::InputKind::KeyUp:
            held_.erase(event.key);
            if (const int skill = SkillOfKey(event.key); skill != -2 && aim_.button == skill) EndAim();
            Steer();
            break;
        default:
            break;
    }
}

void DesktopControls::OnUpdate() {
    Steer();
    FollowCursor();
}

}  // namespace Game
