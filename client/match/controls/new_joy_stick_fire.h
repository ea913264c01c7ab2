// The fire button: pressing shows the weapon's range, dragging aims (and moves the auto-target to the enemy
// nearest the aim line), releasing fires at the aimed point; a tap fires at the auto-target, and dragging
// out and back to the centre cancels. Read once per tick by the controls panel.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "client/match/controls/button_info.h"
#include "client/match/controls/rank_skill_tank.h"

namespace Game {

class JoystickStaticBase;
class PlayerEntity;
class PlayerTargetSystemManager;
class RankSkillTank;

class NewJoyStickFire {
public:
    void Bind(JoystickStaticBase& stick, RankSkillTank& range, PlayerTargetSystemManager& target);
    // `weaponRange` is the range of a tap shot; a position weapon aims at the marker itself.
    // `shape` is how the aim looks on the ground (a cone, a line or a marker).
    void Initiate(PlayerEntity* player, float weaponRange, bool positionFire, AimShape shape);
    UButtonInfo GetButtonInfo();

    JoystickStaticBase* Stick() const { return myJoystick; }
    float WeaponRange() const { return weaponRange; }

private:
    bool HandlePointerDownEvent();
    void HandleDragEvent();
    void HandlePoinerUpEvent();
    glm::vec3 HeroPosition() const;

    JoystickStaticBase* myJoystick = nullptr;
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
