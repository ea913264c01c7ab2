/*
 * Ties a view to at most one health bar on the survival HUD. SpawnGUi binds the bar at once when
 * the HUD exists and otherwise starts a routine that waits for it; both paths end in BindGui.
 * DespawnHpGUI undoes either state, a bound bar or a wait still running.
 */
#include "client/match/view/world/survival/interactive_survival_entity.h"

#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"

namespace Game {

glm::vec3 InteractiveSurvivalEntity::GetUIPosition() const {
    const glm::vec3 at = Owner().Position();
    return {at.x, YPos, at.z};
}

void InteractiveSurvivalEntity::SpawnGUi(const Lockstep::EntityHealthComponent& health) {
    if (!listener_) return;
    if (listener_->survivalGui) {
        BindGui(*listener_->survivalGui, health);
        return;
    }
    // A wait already held is kept, so the health given by the first call is what the bar starts
    // with.
    if (waitingForHud_ || !CanHostRoutines()) return;
    listener_->Log("Dont have gui yet");
    waitingForHud_ =
        Start([](InteractiveSurvivalEntity& self, Lockstep::EntityHealthComponent record) -> Engine::Routine {
            // Losing the listener ends the wait too, so the pointer is tested again before the HUD
            // is read through it.
            co_await Engine::Until([&self] { return !self.listener_ || self.listener_->survivalGui; });
            if (self.listener_) self.BindGui(*self.listener_->survivalGui, record);
        }(*this, health));
}

void InteractiveSurvivalEntity::BindGui(SurvivalGUI& hud, const Lockstep::EntityHealthComponent& health) {
    // A bar already bound stays as it is; a second call does not write new health to it.
    if (hpGUI) return;
    InteractiveHpGUI* bar = hud.SpawnHpGUI(type);
    if (!bar) return;
    bar->Init(*this, health);
    hud.AddInteractiveGui(*bar);
    bar->Owner().SetActive(true);
    hpGUI = Engine::Ref<InteractiveHpGUI>(*bar);
}

void InteractiveSurvivalEntity::DespawnHpGUI() {
    waitingForHud_.Stop();
    if (!hpGUI) return;
    InteractiveHpGUI& bar = *hpGUI;
    // Cleared before the HUD takes the bar down, so HpGUI() already returns null during those
    // calls.
    hpGUI = {};
    bar.Owner().SetActive(false);
    if (SurvivalGUI* hud = listener_ ? listener_->survivalGui : nullptr) {
        hud->RemoveInteractiveGui(bar);
        hud->DespawnInteractiveGUI(bar);
    }
}

bool InteractiveSurvivalEntity::DealtByLocalHero(Lockstep::EntityRef dealer) const {
    if (!listener_ || !listener_->controller || dealer.Type() != Lockstep::EntityTypes::Hero) return false;
    const auto& views = listener_->controller->characterViewDictionary;
    auto it = views.find(dealer);
    return it != views.end() && it->second && it->second->IsMainPlayer;
}

}  // namespace Game
