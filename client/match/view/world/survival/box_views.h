#pragma once
// The survival boxes: a light view per box entity that borrows a pooled crate model while near the camera.
// A big box first counts down behind a warning ring and cannot be hit or focused; once open it shows its
// lid and can be aimed at. Hits shake the crate; the break shows rubble until the entity goes. A box near
// the camera that can be hit carries a health bar: a small box from the start, a big box once it opens.

#include <optional>

#include <glm/vec3.hpp>

#include "client/match/view/world/envir_event_listener.h"
#include "client/match/view/world/survival/interactive_survival_entity.h"
#include "platform/engine/tween/tween.h"
#include "sim/core/frame/components/health.h"

namespace Game {

// What a box view reads of its entity.
struct BoxState {
    float currentTimeDelay = 0.0f;  // seconds until a big box opens
    Lockstep::EntityHealthComponent health;
};
std::optional<BoxState> ReadBoxState(Lockstep::Frame& frame, Lockstep::EntityRef ref);

class BoxModelIngame : public Engine::Component, public INonPlayerFocus {
public:
    EnvirEventListener* listener = nullptr;  // set in the template
    NewEffectType effectExplosion = NewEffectType::PAR_EFFECT_DESTROY_BOX;
    bool canFocus = false;
    bool isScallingEffect = false;
    glm::vec3 initPosition{0.0f};

    glm::vec3 GetFocusPosition() const override;
    bool CanFocus() const override { return canFocus; }
    Engine::MeshRenderer* GetSpriteFocus() override;

    virtual void InitWhenSpawnFromPool(const BoxState& box);
    virtual void ActiveWhenDoneDelay() {}
    void OnDestroyEnv();
    void OnCulling();
    void OnTakeDamage();

    Engine::MeshRenderer* Picture() const;
    Engine::MeshRenderer* Debris() const;

protected:
    void SetActiveParts(bool on);
    void LeaveFocus();
    Engine::Tween shake_;
};

class SmallBoxModelInGame : public BoxModelIngame {};

class BigBoxModelIngame : public BoxModelIngame {
public:
    bool isCountdown = false;
    void InitWhenSpawnFromPool(const BoxState& box) override;
    void ActiveWhenDoneDelay() override;
    Engine::Object* Warning() const;
};

class BoxCullableEntity : public InteractiveSurvivalEntity, public IEntityCullUpdate {
public:
    BoxCullableEntity() { type = InteractiveGUIType::SMALL_BOX; }  // or BIG_BOX, set in the template
    bool isCulled = false;
    glm::vec3 myPosition{0.0f};
    BoxModelIngame* curBoxItemEntity = nullptr;
    bool wasDestroy = false;
    bool wasInited = false;

    void ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) override;
    bool GetIsCulled() const override { return isCulled; }
    glm::vec3 GetPosition() const override { return myPosition; }
    void OnUpdateCulled(bool culled) override;
    void OnDestroyBox();
    void OnTakeDamage(Lockstep::EntityRef dealer, float damage) override;
    bool IsBig() const { return type == InteractiveGUIType::BIG_BOX; }

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    int PoolType() const { return IsBig() ? 1 : 0; }
    void TakeModel(const BoxState& box);
    void GiveModelBack();
};

}  // namespace Game
