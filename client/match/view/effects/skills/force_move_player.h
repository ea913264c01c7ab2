#pragma once
// What a forced move does to a hero's body on screen: a knock-up throws the model up and lets it fall back
// (timed to the simulation's own length when it gives one), a hold only marks the hero as held. The
// simulation moves the hero on the ground; this gives the height of its model over the ground, which the
// hero view adds when it places the model, and it is frozen while the hero leaps with a meteor slam.

#include <cstdint>

#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/view_motion_path.h"
#include "platform/engine/scene/component.h"

namespace Game {

class ForceMovePlayer : public Engine::Component, public HeroForceMove {
public:
    static constexpr float kThrowSpeed = 5.0f;  // upward speed of a knock-up, units a second
    static constexpr const char* kHoldStatus = "HOLDING";

    bool isForcing = false;
    bool isHeld = false;

    // The simulation's forced-move event: type 1 knocks up, type 0 holds; others are not shown.
    void OnForce(uint8_t forceType, bool isForce) override;
    // A knock-up that lands after `time` seconds (exactly -1, or 0: the path's own half second).
    void OnForceUpMove(uint8_t forceType, bool isForce, float time) override;
    // Advances a knock-up; frozen while `frozen` (a meteor slam of the same hero is in use).
    void DoUpdate(float deltaTime, bool frozen = false);
    void OnReSpawn() { RestPosition(); }
    // The hero view's frame step (it skips it while the hero leaps) and its respawn.
    void OnForceUpdate() override;
    void OnRespawn() override { RestPosition(); }
    void RestPosition();

    float ModelLift() const override { return lift_; }

private:
    void Throw(float time);

    SkewerPath movePath;
    float lift_ = 0.0f;
    bool thrown_ = false;
};

}  // namespace Game
