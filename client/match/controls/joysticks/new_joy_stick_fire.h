// The fire button: pressing shows the weapon's range, dragging aims (and moves the auto-target to the enemy
// nearest the aim line), releasing fires at the aimed point; a tap fires at the auto-target, and dragging
// out and back to the centre cancels. Read once per tick by the controls panel. The aim line goes over
// stones for a weapon whose shots fly over them. A held button shrinks a little.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "client/match/controls/joysticks/button_info.h"
#include "client/match/controls/rank_skill_tank.h"
#include "platform/engine/tween/tween.h"

namespace Engine {
class Object;
class UiNode;
}  // namespace Engine

namespace Game {

class JoystickStaticBase;
class PlayerEntity;
class PlayerTargetSystemManager;
class RankSkillTank;

class NewJoyStickFire {
public:
    static constexpr float kPressScale = 0.95f;
    static constexpr double kPressSeconds = 0.1;

    void Bind(JoystickStaticBase& stick, RankSkillTank& range, PlayerTargetSystemManager& target);
    // `weaponRange` is the range of a tap shot; a position weapon aims at the marker itself.
    // `shape` is how the aim looks on the ground (a cone, a line or a marker).
    void Initiate(PlayerEntity* player, float weaponRange, bool positionFire, AimShape shape);
    UButtonInfo GetButtonInfo();
    // Forgets a press or release no read has taken yet; a stick still held reads as held again.
    void DropPresses() {
        isDown = isUp = false;
        inputDirection = glm::vec2(0.0f);
        inputFirePos = glm::vec3(0.0f);
    }

    JoystickStaticBase* Stick() const { return myJoystick; }
    float WeaponRange() const { return weaponRange; }
    const AimShape& Shape() const { return shape_; }
    float IconScale() const;

private:
    bool HandlePointerDownEvent();
    void HandleDragEvent();
    void HandlePoinerUpEvent();
    glm::vec3 HeroPosition() const;
    bool HeroDead() const;
    void ScaleIcon(float to);

    JoystickStaticBase* myJoystick = nullptr;
    Engine::Object* transIcon = nullptr;  // the button's face
    Engine::UiNode* iconNode_ = nullptr;
    Engine::Tween iconTween_;
    RankSkillTank* rankSkillTank = nullptr;
    PlayerTargetSystemManager* target_ = nullptr;
    PlayerEntity* mainPlayer = nullptr;
    float weaponRange = 0.0f;
    AimShape shape_;
    bool isPositionFire = false;
    bool isDown = false, isUp = false;
    glm::vec2 inputVector{0.0f};
    glm::vec2 inputDirection{0.0f};
    glm::vec3 inputFirePos{0.0f};
};

}  // namespace Game
