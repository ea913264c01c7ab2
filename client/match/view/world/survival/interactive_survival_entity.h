#pragma once
// What the survival modes' damageable objects (boxes and bombs) share: a health bar of the survival HUD
// bound to the view while the object can be hit, pinned at a point over it, and the damage the local hero
// deals to it flying off that bar.

#include <optional>

#include <glm/vec3.hpp>

#include "client/match/hud/scores/survival_gui.h"
#include "client/match/view/world/envir_event_listener.h"
#include "platform/engine/routine/routine.h"
#include "sim/core/frame/components/health.h"

namespace Game {

class InteractiveSurvivalEntity : public WorldViewRoot {
public:
    // Chooses the bar's look; set in the view template.
    InteractiveGUIType type = InteractiveGUIType::SMALL_BOMB;
    // The height of the bar's anchor above the ground.
    float YPos = 1.6f;

    // The point the bar follows.
    virtual glm::vec3 GetUIPosition() const;
    // A hit from `dealer`, already cut to whole units for a box.
    virtual void OnTakeDamage(Lockstep::EntityRef dealer, float damage) = 0;

    // Shows the bar with `health`; before the survival HUD is there, as soon as it is.
    void SpawnGUi(const Lockstep::EntityHealthComponent& health);
    void DespawnHpGUI();
    InteractiveHpGUI* HpGUI() const { return hpGUI.Get(); }

protected:
    // The dealer is a hero and the local player's.
    bool DealtByLocalHero(Lockstep::EntityRef dealer) const;
    Engine::Ref<InteractiveHpGUI> hpGUI;

private:
    void BindGui(SurvivalGUI& hud, const Lockstep::EntityHealthComponent& health);
    Engine::RoutineHandle waitingForHud_;
};

}  // namespace Game
