#pragma once
// The walking bomb of the survival modes: idle while it waits, focusable and walking once it moves, a last
// hop at its target when it is about to blow (unless heroes broke it first), and the matching explosion
// when its entity goes. Its health bar shows while it walks.

#include <optional>

#include <glm/vec3.hpp>

#include "client/match/view/world/envir_event_listener.h"
#include "client/match/view/world/survival/interactive_survival_entity.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

struct BoomViewState {
    Lockstep::BoomState currentState = Lockstep::BoomState::DELAY;
    bool WasKilledByDamaged = false;
    std::optional<glm::vec3> targetPosition;  // the target hero's view position, when it has one
    Lockstep::EntityHealthComponent health;
};
std::optional<BoomViewState> ReadBoomState(Lockstep::Frame& frame, Lockstep::EntityRef ref,
                                           const NewGameController* controller);

class BoomSurvivalEntity : public InteractiveSurvivalEntity, public INonPlayerFocus, public IEntityUpdate {
public:
    NewEffectType fxSelfDetruct = NewEffectType::EXPLOSION_BOOM_SELF_DETRUCT;
    NewEffectType fxDamagedDetruct = NewEffectType::EXPLOSION_BOOM_DETRUCT;
    uint8_t currentState = 0;  // 0 idle, 2 walking shown, 4 final moments shown
    glm::vec3 initLocalTransform{0.0f};
    bool wasKilledByDamaged = false;
    bool canFocus = false;
    int walkTriggers = 0, waitToDestroyTriggers = 0;  // animator triggers fired

    void ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) override;
    void DoDestroy() override;
    glm::vec3 GetFocusPosition() const override;
    bool CanFocus() const override { return canFocus; }
    Engine::MeshRenderer* GetSpriteFocus() override;
    void OnEntityUpdate() override;
    // Applies one read of the simulated bomb.
    void Follow(const BoomViewState& state);
    void OnTakeDamage(Lockstep::EntityRef dealer, float damage) override;
    // The bar follows the bomb's body as it walks and hops.
    glm::vec3 GetUIPosition() const override;
    Engine::Object* Body() const;
    // The blast its going shows: the damaged one when heroes broke it.
    NewEffectType ExplosionEffect() const { return wasKilledByDamaged ? fxDamagedDetruct : fxSelfDetruct; }

protected:
    void OnDisabled() override;
};

}  // namespace Game
