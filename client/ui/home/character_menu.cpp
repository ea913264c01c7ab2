/*
 * Places and drives a pooled model shown among the menus. The setters return the object itself, so
 * a caller can chain them after Initiate, and Despawn ends the use by giving the object back and
 * clearing what the next user must not inherit. While a target is set, the late update overwrites
 * the position every frame, so SetPosition lasts only without one.
 */
#include "client/ui/home/character_menu.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/pool/pools.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

CharacterMenu& CharacterMenu::Initiate(glm::vec3 localPos, Engine::Pools* pool) {
    Owner().SetLocalRotation(glm::quat(glm::radians(DEFAULT_ROTATION)));
    SetPosition(localPos);
    SetSize(1.0f);
    // A null pool keeps the one given earlier.
    if (pool) poolManager = pool;
    return *this;
}

CharacterMenu& CharacterMenu::SetPosition(glm::vec3 localPos) {
    Owner().SetLocalPosition(localPos);
    return *this;
}

CharacterMenu& CharacterMenu::SetSize(float scale) {
    Owner().SetLocalScale(glm::vec3(scale));
    return *this;
}

// Changes z at once and keeps x and y; the flag makes the late update choose the same depth. A
// later SetPosition replaces this z as well.
CharacterMenu& CharacterMenu::SetOverlayUI(bool isOverlay) {
    isOverlayUI = isOverlay;
    glm::vec3 p = Owner().LocalPosition();
    p.z = isOverlay ? OVERLAY_Z : 0.0f;
    Owner().SetLocalPosition(p);
    return *this;
}

CharacterMenu& CharacterMenu::FollowTarget(Engine::Object* target) {
    transTarget = Engine::Ref<Engine::Object>(target);
    return *this;
}

// The collider is made the first time rotation is switched on and only enabled or disabled after
// that; switching off before then does nothing.
CharacterMenu& CharacterMenu::ActiveRotation(bool on) {
    if (on) {
        if (!boxCollider) boxCollider.emplace();
        boxCollider->enabled = true;
    } else if (boxCollider) {
        boxCollider->enabled = false;
    }
    return *this;
}

CharacterMenu& CharacterMenu::DoHighLight() {
    if (anim) anim->SetTrigger("highlight");
    return *this;
}

CharacterMenu& CharacterMenu::PlayEffectAffear() {
    if (animEffect) animEffect->SetTrigger("appear");
    return *this;
}

CharacterMenu& CharacterMenu::SetActive(bool isActive) {
    Owner().SetActive(isActive);
    return *this;
}

// Returns the object only if the pool counts it as taken. The result is null so that a caller can
// clear its own pointer in the same statement.
CharacterMenu* CharacterMenu::Despawn() {
    if (poolManager && poolManager->IsTaken(Owner())) poolManager->Return(Owner());
    ActiveRotation(false);
    canRotation = false;
    isOverlayUI = false;
    transTarget = {};
    return nullptr;
}

// After the interface has moved this frame, so that the model keeps to where its point is drawn.
void CharacterMenu::OnLateUpdate() {
    if (!transTarget) return;
    const Engine::Object& target = *transTarget;
    glm::vec2 p;
    if (const Engine::UiNode* node = target.Get<Engine::UiNode>())
        p = node->WorldPosition();
    else
        p = glm::vec2(target.Position());
    Owner().SetLocalPosition({p.x, p.y, isOverlayUI ? OVERLAY_Z : 0.0f});
}

}  // namespace Game
