#pragma once
// The status and pick-up effects of one hero: a stun's stars, a slow's ring, a shield's shell, the burst of
// a level-up, the sparkle of a star picked up, the dust behind a running hero. Each hero view carries one
// controller, which copies the match's table of effect templates as it is made; every effect type has one
// instance on it, restarted by each request and never made again. Lasting effects run until the simulation
// ends them (or the hero dies); pick-ups and bursts end by themselves after their template's time. A type
// without a template shows nothing. An enemy's effects hide while it is invisible; a dead hero shows none.

#include <cstddef>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "client/bundles/loaders/robot_fx_loader.h"
#include "client/match/view/effects/effect_timer.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "platform/engine/scene/component.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

class EffectPainter;

class MyRobotFX {
public:
    Lockstep::MyRobotFxType type = Lockstep::MyRobotFxType::NONE;
    DestroyByTime timer;
    bool destroyBySelf = false;

    float Age() const { return timer.timeCurrent; }
};

class MyRobotFXController : public Engine::Component, public HeroEffects {
public:
    // The templates this hero's effects follow, copied so that they outlive the match's loader.
    void CopyLooks(const RobotFxTable& table);
    // Starts (or restarts) the effect of `type`; types without a template are ignored.
    void ActiveFxByType(Lockstep::MyRobotFxType type);
    void DeActiveFxByType(Lockstep::MyRobotFxType type);
    // The hero died: every effect ends, the run dust too.
    void DeActiveAllFx();
    // An enemy that turns invisible hides its effects until it shows again; a teammate's stay.
    void OnPlayerInvisible(bool isInvisible);

    // The hero view's requests: a type on or off (the run dust too), all off at death, hidden while an
    // enemy is invisible. A freeze also puts the frozen skin on the hero for as long as it lasts.
    void ActiveEffect(Lockstep::MyRobotFxType type, bool on) override;
    void TurnOffAll() override { DeActiveAllFx(); }
    void SetVisible(bool visible) override { hideForInvisible = !visible; }

    void Step(float deltaTime);
    // `dead` heroes show nothing.
    void Draw(const EffectPainter& painter, bool dead) const;

    bool IsActive(Lockstep::MyRobotFxType type) const;
    const std::vector<Lockstep::MyRobotFxType>& ActiveTypes() const { return _listActiveFXByType; }
    bool hideForInvisible = false;
    bool isTeamWithMain = false;
    bool running = false;  // the run dust shows while set (the animation driver's FX_RUN_DUST)

protected:
    void OnUpdate() override;

private:
    void DrawOne(const EffectPainter& painter, const MyRobotFX& fx, glm::vec3 feet) const;
    void RemoveFromActiveList(Lockstep::MyRobotFxType type);

    std::map<Lockstep::MyRobotFxType, RobotFxTemplate> looks_;
    std::map<Lockstep::MyRobotFxType, MyRobotFX> dicCurrentEffects_;
    std::vector<Lockstep::MyRobotFxType> _listActiveFXByType;
    float dustTime_ = 0.0f;
};

}  // namespace Game
