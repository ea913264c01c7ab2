/*
 * Gives menu objects their small behaviours: press feedback, click filters, on/off and selection
 * displays, pop-ins and spinners. The components work alone, reacting to signals, pointer events
 * or the frame update, and reach sound and the screen manager through the services handed to them.
 * Those that animate keep their tween in a field and kill it before starting another, so that a
 * quick repeat does not leave two tweens driving one property. Press feedback depends on order:
 * the click handler has to run before the update that notices the release.
 */
#include "client/ui_kit/widgets/small_widgets.h"

#include <exception>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/widgets/tab_bars.h"
#include "platform/base/log.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {
namespace {

// Adds a UiNode when the object has none, so callers can scale the result without a check.
Engine::UiNode& NodeOf(Engine::Object& object) {
    if (Engine::UiNode* node = object.Get<Engine::UiNode>()) return *node;
    return object.Add<Engine::UiNode>();
}

Engine::Tween ScaleNode(Engine::UiNode& node, float to, double seconds) {
    return UIUtil::ScaleTo(node, glm::vec2(to), seconds);
}

}  // namespace

// ---- EffectClickButton ----

Engine::UiButton* EffectClickButton::Usable() const {
    Engine::UiButton* button = Owner().Get<Engine::UiButton>();
    if (!button || !button->IsEnabled()) return nullptr;
    // Only a group on this same object is looked at, not one further up.
    if (const Engine::UiGroup* group = Owner().Get<Engine::UiGroup>(); group && !group->interactable) return nullptr;
    return button;
}

void EffectClickButton::OnStart() {
    if (Engine::UiButton* button = Owner().Get<Engine::UiButton>()) {
        // The release that clicks comes before this frame's update sees the button let go.
        button->clicked.Connect(*this, [this] {
            if (armed_ && isPlaySoundFX && Usable()) ServicesOr(services).PlaySound(audioType);
            armed_ = false;
        });
    }
}

void EffectClickButton::ScaleTo(float scale) {
    squash_.Kill();
    squash_ = ScaleNode(NodeOf(Owner()), scale, 0.1);
}

void EffectClickButton::OnUpdate() {
    // A button that is disabled or made deaf while held counts as let go, so it springs back and
    // loses its sound.
    Engine::UiButton* button = Usable();
    const bool pressed = button && button->Pressed();
    if (pressed && !held_) {
        ScaleTo(0.95f);
        armed_ = true;
    } else if (!pressed && held_) {
        // Let go, slid off or given up to a drag: back to rest, and no sound later.
        ScaleTo(1.0f);
        armed_ = false;
    }
    held_ = pressed;
}

void EffectClickButton::OnDisabled() {
    // No update follows to see the release, so the squash is undone here in one step. The resting
    // scale is taken to be 1, whatever the node was given.
    if (held_) {
        squash_.Kill();
        NodeOf(Owner()).scale = glm::vec2(1.0f);
    }
    held_ = armed_ = false;
}

// ---- NoDragButton, OnPointerDownCustoms ----

void NoDragButton::OnPointerUp(const Engine::UiPointerEvent& e) {
    // The straight-line distance counts: a slip of 0.3 on both axes is about 0.42 and clicks, one
    // of 0.4 on both is about 0.57 and does not.
    if (glm::distance(e.position, downPos) <= EPSILON) OnClick.Emit();
}

void OnPointerDownCustoms::OnPointerDown(const Engine::UiPointerEvent& e) {
    if (!canPointer) return;
    // Stored before the signal goes out, so listeners can read where the press landed.
    positionClick = glm::vec3(e.position, 0.0f);
    OnPointerDownClick.Emit();
    OnPointerClickCustom(e.position);
}

// ---- SliderCustom, SelectedUI ----

void SliderCustom::SetStatus(bool on) {
    isOn = on;
    // A missing object is logged, and the one that is there still switches.
    if (!onObj || !offObj) Base::Log::Error("the switch '{}' lacks its on or off object", Owner().Name());
    if (onObj) onObj->SetActive(on);
    if (offObj) offObj->SetActive(!on);
}

void SelectedUI::OnCreated() {
    if (animFx) return;
    if (const Engine::UiModel* model = Owner().GetInParents<Engine::UiModel>(true)) animFx = model->animator;
}

// Without a parent the marker stays where it hangs but is still centred and popped. A standard
// exception is logged and ends the remaining steps; the caller gets the marker back either way.
SelectedUI& SelectedUI::SetSelected(Engine::Object* parent) {
    try {
        if (parent) Owner().SetParent(parent, Engine::Keep::Local);
        Owner().SetLocalPosition(glm::vec3(0.0f));
        if (Engine::UiNode* node = Owner().Get<Engine::UiNode>()) node->position = glm::vec2(0.0f);
        if (objEffect) objEffect->SetActive(true);
        Appear();
    } catch (const std::exception& e) {
        UIUtil::LogException(e);
    }
    return *this;
}

void SelectedUI::Appear() {
    if (animFx) animFx->SetTrigger("appear");
    Engine::UiNode* node = Owner().Get<Engine::UiNode>();
    if (!node) return;
    // Popped back to the size it was made with, even when it moves on before an earlier pop is over.
    if (!restScale_) restScale_ = node->scale;
    appear_.Kill();
    // Scaled from the stored rest size, not the current one: a pop cut at its start would leave
    // 0.6, and the next would begin at 0.36.
    node->scale = *restScale_ * kAppearFrom;
    appear_ = UIUtil::ScaleTo(*node, *restScale_, kAppearSeconds);
    appear_.SetEase(Engine::Ease::OutBack);
}

// ---- UISortButton ----

void UISortButton::OnStart() {
    min = 0;
    // Taken from the names present at start, so a later change to arrayName does not move it. An
    // empty list gives -1, which hides both arrows at index 0.
    max = static_cast<int>(arrayName.size()) - 1;
    if (btnNext) btnNext->clicked.Connect(*this, [this] { SetCurrentIndex(currentIndex + 1); });
    if (btnPrev) btnPrev->clicked.Connect(*this, [this] { SetCurrentIndex(currentIndex - 1); });
}

void UISortButton::SetCurrentIndex(int index) {
    // The index is not clamped; hiding the arrows is what keeps clicks in range. With three names,
    // index 2 hides next (2 < 2 fails) and shows previous.
    currentIndex = index;
    if (btnNext) btnNext->Owner().SetActive(currentIndex < max);
    if (btnPrev) btnPrev->Owner().SetActive(min < currentIndex);
    if (index >= 0 && index < static_cast<int>(arrayName.size()) && txtName) {
        Engine::UiText* label = &*txtName;
        // A copy, because the text is set only after the fade-out, when the list may have changed.
        const std::string name = arrayName[static_cast<std::size_t>(index)];
        fade_.Kill();
        fade_ = Engine::Fade(*label, 0.0f, 0.1).OnComplete([this, label, name] {
            label->SetText(name);
            // Kept in the same handle, so a further step can also cut the fade-in.
            fade_ = Engine::Fade(*label, 1.0f, 0.1);
        });
    }
    // Told at once, before the label has changed, and also for an index that has no name.
    if (OnSelectedEvent) OnSelectedEvent(index);
}

// ---- DropDownButton, EffectShowUp ----

void DropDownButton::OnCreated() {
    if (tabManager)
        tabManager->OnTabChoiseEvent = [this](int index) {
            // Looked up at the moment of the choice, so OnChoiseEvent may be set after the button
            // is created.
            if (OnChoiseEvent) OnChoiseEvent(index);
        };
}

void EffectShowUp::RunShowUpEffect(float delaySeconds) {
    Owner().SetActive(true);
    // Outside scale mode the delay plays no part: the object just shows at once.
    if (isScaleMode) RunScaleTween(delaySeconds);
}

void EffectShowUp::RunScaleTween(float delaySeconds) {
    Engine::UiNode& node = NodeOf(Owner());
    grow_.Kill();
    settle_.Kill();
    // Set before the delay runs, so the object waits at its start size. With the defaults and a
    // delay of 0.5 s it reaches 1.1 at 0.65 s and settles at 1 at 0.75 s.
    node.scale = glm::vec2(startScaleValue);
    Engine::UiNode* n = &node;
    grow_ = ScaleNode(node, maxScaleValue, timeScaleMax).SetDelay(delaySeconds).OnComplete([this, n] {
        settle_ = ScaleNode(*n, endScaleValue, timeScaleEnd);
    });
}

// ---- RotationObject, AutoRotate ----

void RotationObject::OnStart() {
    // Starts from the angles the object was placed with, so the first turn does not snap it
    // elsewhere.
    newRotation = glm::degrees(glm::eulerAngles(Owner().LocalRotation()));
    // In the menus the screen manager turns them; a spinner of the match, or one without a screen manager (or
    // none to spare), turns itself.
    if (!IngameObject)
        if (UIScreenManager* screens = ServicesOr(services).Screens()) driven_ = screens->AddRotateObject(*this);
}

void RotationObject::OnUpdate() {
    // A driven spinner is skipped here, or it would turn twice a frame.
    if (!driven_) DoUpdate(static_cast<float>(GetTime().Delta()));
}

void RotationObject::DoUpdate(float deltaSeconds) {
    if (!isSpinning) return;
    if (Direct == 1) {
        newRotation.y += deltaSeconds * speed;
        if (newRotation.y > 360.0f) newRotation.y = 0.0f;
    } else {
        // The sign of Direct sets the way round and its size multiplies the speed; 0 leaves the
        // angle still.
        newRotation.z += deltaSeconds * speed * static_cast<float>(Direct);
        if (newRotation.z > 360.0f) newRotation.z = 0.0f;
    }
    Owner().SetLocalRotation(glm::quat(glm::radians(newRotation)));
    if (Direct != 1) {
        // The node carries a flat angle of its own, which is kept in step with the Z turn.
        if (Engine::UiNode* node = Owner().Get<Engine::UiNode>()) node->rotationDegrees = newRotation.z;
    }
}

void UISpacingLine::OnStart() {
    if (Engine::UiText* text = Owner().Get<Engine::UiText>()) text->lineSpacingOffset = kLineSpacing;
}

void AutoRotate::OnUpdate() {
    const float turn = static_cast<float>(GetTime().Delta()) * m_Speed;
    // Multiplied on the right, so the turn is about the object's own axes as they stand. At 30
    // degrees a second, a 0.02 s frame adds 0.6 degrees on both.
    Owner().SetLocalRotation(Owner().LocalRotation() * glm::quat(glm::radians(glm::vec3(turn, turn, 0.0f))));
}

void MenuInputKey::OnUpdate() {
    if (!pressed_) return;
    // Cleared before the handler runs, so a key press reported from inside it is kept for the next
    // update. Several presses between two updates run the handler once.
    pressed_ = false;
    if (onClickReturnEvent) onClickReturnEvent();
}

}  // namespace Game
