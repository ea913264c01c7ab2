/*
 * Turns the gestures on the fire stick into one button reading at a time. The stick's hooks run as
 * events arrive: they show or hide the range, move the target lock and record the press or release
 * in isDown, isUp, inputDirection and inputFirePos. GetButtonInfo later turns that record into a
 * held button, a shot or a cancel, and clears it. Bind comes before Initiate, which passes the
 * weapon's range on to the range display only if there is one.
 */
#include "client/match/controls/joysticks/new_joy_stick_fire.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "client/match/controls/joysticks/joysticks.h"
#include "client/match/controls/player_target_system.h"
#include "client/match/controls/rank_skill_tank.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

// The raw value counts 1/65536ths, rounded to the nearest: 1.5 becomes 98304.
Lockstep::FP ToFixed(float value) {
    return Lockstep::FP::FromRaw(static_cast<int64_t>(std::llround(static_cast<double>(value) * 65536.0)));
}
Lockstep::FPVector2 ToFixed(glm::vec2 p) { return {ToFixed(p.x), ToFixed(p.y)}; }

void NewJoyStickFire::Bind(JoystickStaticBase& stick, RankSkillTank& range, PlayerTargetSystemManager& target) {
    myJoystick = &stick;
    rankSkillTank = &range;
    target_ = &target;
    // The hooks capture this, so the object must stay at its address for as long as the stick may
    // call them.
    stick.OnPointerDownEvent = [this](const Engine::UiPointerEvent&) { return HandlePointerDownEvent(); };
    stick.OnDragEvent = [this](const Engine::UiPointerEvent&) { HandleDragEvent(); };
    stick.OnPointerUpEvent = [this](const Engine::UiPointerEvent&) { HandlePoinerUpEvent(); };
    // The face beside the stick, under the button's object.
    Engine::Object* button = stick.Owner().Parent();
    transIcon = button ? button->Find("face") : nullptr;
    iconNode_ = transIcon ? transIcon->Get<Engine::UiNode>() : nullptr;
}

float NewJoyStickFire::IconScale() const { return iconNode_ ? iconNode_->scale.x : 1.0f; }

void NewJoyStickFire::ScaleIcon(float to) {
    if (!transIcon || !iconNode_) return;
    // Two tweens at once would both write the scale. The new one starts from the present scale, so
    // a quick release does not jump.
    if (iconTween_.IsActive()) iconTween_.Kill();
    const float from = IconScale();
    iconTween_ = Engine::Value<float>(*transIcon, from, to, kPressSeconds,
                                      [this](const float& s) { iconNode_->scale = glm::vec2(s); });
}

void NewJoyStickFire::Initiate(PlayerEntity* player, float range, bool positionFire, AimShape shape) {
    mainPlayer = player;
    weaponRange = range;
    shape_ = shape;
    // Replaces the range the shape came with, so the drawn aim and the target lock use the same
    // reach.
    shape_.range = range;
    isPositionFire = positionFire;
    if (rankSkillTank) rankSkillTank->SetRangeWeapon(range);
}

glm::vec3 NewJoyStickFire::HeroPosition() const {
    return mainPlayer ? PlayerTargetSystemManager::PositionOf(*mainPlayer) : glm::vec3(0.0f);
}

bool NewJoyStickFire::HeroDead() const { return mainPlayer && PlayerTargetSystemManager::IsDead(*mainPlayer); }

bool NewJoyStickFire::HandlePointerDownEvent() {
    // A knocked-out hero neither aims nor fires.
    if (!mainPlayer || !rankSkillTank || weaponRange <= 0.0f || HeroDead()) {
        // Returning false keeps the stick from starting a drag, so no release will follow; a
        // release still unread is dropped as well.
        isDown = isUp = false;
        return false;
    }
    // The last argument can be false because a dead hero was turned away above; the drag handler
    // has to ask again.
    rankSkillTank->ShowRange(shape_, true, shape_.throughStones, false);
    isDown = true;
    isUp = false;
    ScaleIcon(kPressScale);
    return true;
}

void NewJoyStickFire::HandleDragEvent() {
    inputVector = myJoystick->GetDirection();
    if (inputVector != glm::vec2(0.0f)) {
        rankSkillTank->ShowRange(shape_, true, shape_.throughStones, HeroDead());
        target_->SetLockTarget(HeroPosition(), inputVector, weaponRange);
    } else if (myJoystick->CanCancelAtack()) {
        // Reached when the finger comes back to the dead zone after a drag; dragging out again
        // shows the range once more.
        rankSkillTank->HideRange();
    }
    rankSkillTank->SetNewJoyAnchorPos(inputVector);
}

void NewJoyStickFire::HandlePoinerUpEvent() {
    // Copied now, since the stick clears its input as soon as this hook returns.
    inputDirection = myJoystick->GetDirection();
    isDown = false;
    // Knocked out while the button was held: letting go fires nothing.
    isUp = !HeroDead();
    inputFirePos = rankSkillTank->GetStickPosition(HeroPosition());
    if (!isPositionFire && inputDirection != glm::vec2(0.0f)) {
        const glm::vec2 unit = glm::normalize(inputDirection);
        // Moves the point one unit further along the aim, however long the drag: a direction of
        // (0.3, 0.4) adds 0.6 to x and 0.8 to z.
        inputFirePos += glm::vec3(unit.x, 0.0f, unit.y);
    }
    rankSkillTank->HideRange();
    ScaleIcon(1.0f);
}

UButtonInfo NewJoyStickFire::GetButtonInfo() {
    UButtonInfo info;
    if (myJoystick && myJoystick->IsStay()) {
        // Each read clears isDown, so a stick still held has to set it again here.
        isDown = true;
        isUp = false;
    }
    if (isUp) {
        if (inputDirection != glm::vec2(0.0f)) {
            info.isUp = true;
            // The simulation's plane is x and z, so the height is dropped.
            info.position = ToFixed(glm::vec2(inputFirePos.x, inputFirePos.z));
        } else if (myJoystick && myJoystick->CanCancelAtack()) {
            // A cancel leaves isUp false, so the reading carries no shot.
            info.isCancel = true;
        } else {
            // A tap: the focus, pulled in to the weapon's reach; else the nearest enemy within the focus
            // range; else ahead.
            const glm::vec3 hero = HeroPosition();
            glm::vec3 aim;
            // isUp is set only by the release hook that Bind installs, so target_ is known to be
            // there.
            if (target_->HasTarget()) {
                aim = target_->PositionFocusing();
                const glm::vec3 to = aim - hero;
                const float distance = glm::length(glm::vec2(to.x, to.z));
                // Distance is measured on the ground: a focus at (6, 8) from the hero is 10 away,
                // and a reach of 5 brings it to (3, 4).
                if (distance > weaponRange && distance > 0.0f) aim = hero + to * (weaponRange / distance);
            } else if (const glm::vec3 near = target_->GetTargetOutRange(); near != glm::vec3(0.0f)) {
                // A zero vector is taken to mean that no enemy was found.
                aim = near;
            } else {
                // One unit along the hero's own forward axis, +z turned by its rotation.
                aim = hero + (mainPlayer ? mainPlayer->Owner().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f)
                                         : glm::vec3(0.0f, 0.0f, 1.0f));
            }
            info.isUp = true;
            info.position = ToFixed(glm::vec2(aim.x, aim.z));
        }
        // Cleared once reported, so one release gives one shot or one cancel.
        inputFirePos = glm::vec3(0.0f);
        inputDirection = glm::vec2(0.0f);
        info.isDown = false;
    } else {
        info.isDown = isDown;
    }
    isDown = isUp = false;
    return info;
}

}  // namespace Game
