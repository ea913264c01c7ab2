/*
 * Places, turns and animates a hero's model in a menu, whether its object stands in the interface
 * or in the scene; most methods look for the interface parts first and fall back to the object's
 * own transform. The setters return the menu character so that calls can be chained. Once a target
 * is set, each late update moves the model to it, and Despawn undoes the per-use state before the
 * object is used again.
 */
#include "client/home/character_menu.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/pool/pools.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/ease.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

CharacterMenu& CharacterMenu::Initiate(glm::vec3 localPos, Engine::Pools* pool) {
    Owner().SetLocalRotation(glm::quat(glm::radians(DEFAULT_ROTATION)));
    if (auto* shown = Owner().Get<Engine::UiModel>()) {
        shown->pitchDegrees = DEFAULT_ROTATION.x;
        shown->turnDegrees = DEFAULT_ROTATION.y;
    }
    SetPosition(localPos);
    SetSize(1.0f);
    // Without a pool the one given earlier stays, so Despawn can still return the object to it.
    if (pool) poolManager = pool;
    return *this;
}

CharacterMenu& CharacterMenu::SetPosition(glm::vec3 localPos) {
    if (auto* node = Owner().Get<Engine::UiNode>()) {
        node->position = {localPos.x, localPos.y};
        // The node carries the place on the interface, and the object itself keeps only the depth.
        Owner().SetLocalPosition({0.0f, 0.0f, localPos.z});
    } else {
        Owner().SetLocalPosition(localPos);
    }
    return *this;
}

CharacterMenu& CharacterMenu::SetSize(float scale) {
    Owner().SetLocalScale(glm::vec3(scale));
    if (auto* node = Owner().Get<Engine::UiNode>()) node->scale = glm::vec2(scale);
    return *this;
}

CharacterMenu& CharacterMenu::SetOverlayUI(bool isOverlay) {
    // Remembered as well as applied, because OnLateUpdate sets the depth again from it whenever a
    // target is followed.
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

void CharacterMenu::OnStart() {
    if (!boxCollider) boxCollider = Engine::Ref<CharacterTouchBox>(Owner().Get<CharacterTouchBox>());
}

CharacterMenu& CharacterMenu::ActiveRotation(bool on) {
    if (on) {
        // Looked up here too, since this may be called before OnStart. Switching rotation off
        // never adds a box.
        if (!boxCollider) {
            CharacterTouchBox* box = Owner().Get<CharacterTouchBox>();
            if (!box) box = &Owner().Add<CharacterTouchBox>();
            boxCollider = Engine::Ref<CharacterTouchBox>(box);
        }
        boxCollider->touchable = true;
    } else if (boxCollider) {
        boxCollider->touchable = false;
    }
    return *this;
}

CharacterMenu& CharacterMenu::DoHighLight() {
    if (anim) anim->SetTrigger("highlight");
    return *this;
}

CharacterMenu& CharacterMenu::PlayEffectAffear() {
    if (animEffect) animEffect->SetTrigger("appear");
    // Must come before the height is read: a second call in mid-growth would otherwise take the
    // enlarged framing for the full one and leave the model small.
    StopAppear();
    if (auto* shown = Owner().Get<Engine::UiModel>()) {
        appearViewHeight_ = shown->viewHeight;
        appear_ = Start(Appear());
    }
    return *this;
}

// Grown through the widget's framing, so that the model rises from its feet whatever its size and place.
Engine::Routine CharacterMenu::Appear() {
    auto& shown = Owner().Require<Engine::UiModel>();
    const float seconds = kAppearSeconds;
    // Unscaled time keeps the growth running at its own pace when game time is slowed or paused.
    for (float t = 0.0f; t < seconds; t += static_cast<float>(GetTime().UnscaledDelta())) {
        const float u = std::clamp(t / seconds, 0.0f, 1.0f);
        const float grown = kAppearFrom + (1.0f - kAppearFrom) * Engine::Evaluate(Engine::Ease::OutBack, u);
        // A taller view shows the model smaller: with a full height of 4, grown at 0.5 gives 8 and
        // half the size. OutBack passes 1 before settling, so the model briefly overshoots.
        shown.viewHeight = appearViewHeight_ / grown;
        co_await Engine::NextFrame();
    }
    EndAppear();
}

void CharacterMenu::StopAppear() {
    appear_.Stop();
    EndAppear();
}

void CharacterMenu::EndAppear() {
    // Zero means that no appearance is under way, which makes a repeated call harmless.
    if (appearViewHeight_ <= 0.0f) return;
    if (auto* shown = Owner().Get<Engine::UiModel>()) shown->viewHeight = appearViewHeight_;
    appearViewHeight_ = 0.0f;
}

CharacterMenu& CharacterMenu::SetActive(bool isActive) {
    Owner().SetActive(isActive);
    return *this;
}

CharacterMenu* CharacterMenu::Despawn() {
    // The framing is restored before the object goes back, so its next user does not start from a
    // half-grown view.
    StopAppear();
    // The IsTaken test keeps a second Despawn from returning the object twice.
    if (poolManager && poolManager->IsTaken(Owner())) poolManager->Return(Owner());
    ActiveRotation(false);
    canRotation = false;
    isOverlayUI = false;
    transTarget = {};
    return nullptr;
}

// The box seen through the widget's framing: viewHeight model units fill the picture's height, the feet stand
// `footing` of it up from the bottom, and the model stands in the middle.
Engine::Rect CharacterTouchBox::TouchArea(const Engine::Rect& rect, const Engine::Theme&) const {
    const auto* shown = Owner().Get<Engine::UiModel>();
    if (!shown || shown->viewHeight <= 0.0f) return rect;
    // For a picture 400 high, a viewHeight of 4 and a footing of 0.1, a unit is 100 and the feet
    // are 360 down; a box 2 high centred at 1 then reaches from 160 to 360.
    const float unit = rect.height / shown->viewHeight;
    const float feet = rect.y + rect.height * (1.0f - shown->footing);
    const float middle = rect.x + rect.width * 0.5f + center.x * unit;
    const float top = feet - (center.y + size.y * 0.5f) * unit;
    return {middle - size.x * 0.5f * unit, top, size.x * unit, size.y * unit};
}

void CharacterTouchBox::OnDrag(const Engine::UiPointerEvent& e) {
    auto* shown = Owner().Get<Engine::UiModel>();
    if (!shown) return;
    // The remainder keeps the angle from growing without end: 350 plus 20 becomes 10.
    shown->turnDegrees = std::fmod(shown->turnDegrees + e.delta.x * kDegreesPerUnit, 360.0f);
}

// After the interface has moved this frame, so that the model keeps to where its point is drawn.
void CharacterMenu::OnLateUpdate() {
    // With no target the model stays where it was last put.
    if (!transTarget) return;
    const Engine::Object& target = *transTarget;
    glm::vec2 p;
    if (const Engine::UiNode* node = target.Get<Engine::UiNode>())
        p = node->WorldPosition();
    else
        p = glm::vec2(target.Position());
    const float depth = isOverlayUI ? OVERLAY_Z : 0.0f;
    if (auto* node = Owner().Get<Engine::UiNode>()) {
        node->SetWorldPosition(p);
        Owner().SetLocalPosition({0.0f, 0.0f, depth});
    } else {
        Owner().SetLocalPosition({p.x, p.y, depth});
    }
}

}  // namespace Game
