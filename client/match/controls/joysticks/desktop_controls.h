// Keys and the mouse as fingers on the match's on-screen controls, for playing at a desktop. Each acts on the
// very sticks a thumb would, so the input path is the touch one: WASD or the arrows hold the move stick;
// the left button aims the fire stick at the cursor while held and fires on release; Space taps the fire
// stick (auto-aim); Q, E and R aim skill 1, skill 2 and the fury at the cursor while held and cast on
// release; the right button takes the aim back as a thumb does, and only that (a skill's is let go over the
// cancel button, the fire stick's out and back at its centre); Shift with a skill's key chooses its upgrade. A press on
// an on-screen control is a finger there and is left to the interface. While the controls are away (before play, in the
// intro) the keys and the mouse press nothing.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/platform/device.h"
#include "platform/engine/scene/component.h"

namespace Engine {
class UiCanvas;
}

namespace Game {

class JoystickStaticBase;
class MyPlayerControl;
class NewGameController;
class WorldCamera;

class DesktopControls : public Engine::Component {
public:
    DesktopControls(MyPlayerControl& panel, NewGameController& controller, WorldCamera& camera,
                    Engine::UiCanvas& canvas)
        : panel_(panel), controller_(controller), camera_(camera), canvas_(canvas) {}
    DesktopControls(const DesktopControls&) = delete;

    void Handle(const Engine::InputEvent& event, glm::ivec2 screen);

    static constexpr const char* kHelp =
        "Keys: WASD or the arrows move; hold the left mouse button to aim at the cursor and let go to fire; "
        "Space fires at the nearest enemy; hold Q, E or R to aim skill 1, skill 2 or the fury at the cursor and "
        "let go to cast; the right button cancels an aim; Shift with Q, E or R upgrades that skill; Escape "
        "asks whether to leave.";

    // The pointer numbers these fingers use, apart from the mouse, real fingers and test scripts.
    static constexpr std::int64_t kMoveFinger = 3000;
    static constexpr std::int64_t kAimFinger = 3001;

protected:
    // Once a frame: the move stick from the held keys, and the aiming stick after the cursor.
    void OnUpdate() override;

private:
    // The aiming finger: on the fire stick (-1) or on skill button 0..2.
    struct Aim {
        int button = -2;  // -2: none
        bool Active() const { return button != -2; }
    };

    JoystickStaticBase* AimStick(int button) const;
    float AimRange(int button) const;
    void StartAim(int button);
    void FollowCursor();
    void EndAim();
    void CancelAim();
    void Steer();
    glm::vec3 CursorGround() const;

    MyPlayerControl& panel_;
    NewGameController& controller_;
    WorldCamera& camera_;
    Engine::UiCanvas& canvas_;
    std::set<std::string> held_;
    Aim aim_;
    bool aimByMouse_ = false;
    bool moving_ = false;
    glm::vec2 moveDirection_{0.0f};
    glm::vec2 cursor_{0.0f};
    glm::ivec2 screen_{1, 1};
};

}  // namespace Game
