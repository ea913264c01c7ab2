// The component on every hero model the menus show (hero details, unlocks, skins, rewards, party slots, the
// game-over world). A feature takes a model from the menu world's pool, initialises it here, places and
// scales it, may have it follow a point of the interface and stand over the interface, plays its "highlight"
// animation and its appear effect, and hands it back with Despawn, which clears what it set. Setters return
// the component so that calls chain.
//
// A model standing among the widgets (an object with a UiNode and a UiModel) is placed through its node: its
// local x and y are the node's offset from its anchor (canvas units, y down), its size the node's scale, its
// turn the widget's pitch; the depth stays on the object. A target it follows is matched by world position.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {
class Animator;
class Object;
class Pools;
}  // namespace Engine

namespace Game {

// The area a finger turns a menu model by, in the model's own units from its feet. On a model among the widgets
// it takes the presses over that part of its picture, and a sideways drag turns the model about its upright.
class CharacterTouchBox : public Engine::UiPointerHandler {
public:
    // How far a drag across the screen turns the model, in degrees per canvas unit.
    static constexpr float kDegreesPerUnit = 0.5f;

    glm::vec3 size{3.0f, 4.0f, 3.0f};
    glm::vec3 center{0.0f, 2.0f, 0.0f};

    CharacterTouchBox() { touchable = false; }
    bool TakesDrags() const override { return true; }
    Engine::Rect TouchArea(const Engine::Rect& rect, const Engine::Theme& theme) const override;
    void OnDrag(const Engine::UiPointerEvent& e) override;

    ENGINE_FIELDS(CharacterTouchBox, size, center)
};

class CharacterMenu : public Engine::Component {
public:
    // The local depth at which a model stands over the interface.
    static constexpr float OVERLAY_Z = 15.0f;
    static constexpr glm::vec3 DEFAULT_ROTATION{10.0f, 0.0f, 0.0f};
    // The appear effect: the model springs up from its feet, from this fraction of its size.
    static constexpr float kAppearFrom = 0.55f;
    static constexpr float kAppearSeconds = 0.45f;

    // The hero's animator; it must outlive the component or be cleared.
    Engine::Animator* anim = nullptr;
    // The animator of the appear effect, when the model has one; the same holds for it.
    Engine::Animator* animEffect = nullptr;
    // The touch area: the object's own when it has one at start, otherwise made on the first enabling.
    Engine::Ref<CharacterTouchBox> boxCollider;
    Engine::Pools* poolManager = nullptr;
    // The interface point the model follows; an object with a UiNode is followed by its world position.
    Engine::Ref<Engine::Object> transTarget;
    bool canRotation = false;
    bool isOverlayUI = false;

    CharacterMenu& Initiate(glm::vec3 localPos, Engine::Pools* pool = nullptr);
    CharacterMenu& SetPosition(glm::vec3 localPos);
    CharacterMenu& SetSize(float scale);
    CharacterMenu& SetOverlayUI(bool isOverlay);
    CharacterMenu& FollowTarget(Engine::Object* target);
    CharacterMenu& SetRotation(bool rotatable) {
        canRotation = rotatable;
        return *this;
    }
    CharacterMenu& ActiveRotation(bool on);
    CharacterMenu& EnableRotate() { return canRotation ? ActiveRotation(true) : *this; }
    CharacterMenu& DisableRotate() { return canRotation ? ActiveRotation(false) : *this; }
    CharacterMenu& DoHighLight();
    // Fires the effect animator's "appear"; a model among the widgets also springs up through its framing.
    CharacterMenu& PlayEffectAffear();
    bool IsAppearing() const { return appear_.IsRunning(); }
    CharacterMenu& SetActive(bool isActive);
    // Back to its pool (when it is out of one) with rotation, overlay and target cleared; returns null so that
    // a caller clears its reference in the same statement: `model = model->Despawn();`.
    CharacterMenu* Despawn();

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Engine::Routine Appear();
    // Ends a running appear effect, leaving the model as it stands when the effect is over.
    void StopAppear();
    void EndAppear();

    Engine::RoutineHandle appear_;
    float appearViewHeight_ = 0.0f;  // the widget's framing the effect grows towards

    ENGINE_FIELDS(CharacterMenu, boxCollider)
};

}  // namespace Game
