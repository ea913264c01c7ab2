/*
 * Runs a popup from opening to closing. Showing it fades the group in, scales the panel and
 * muffles the mix; hiding it disables the group at once while the mix returns over kMuffleSeconds.
 * ClosePopup goes through the controller set by SetController; with none set it only runs the
 * close handler.
 */
#include "client/ui_kit/popups/popup_base.h"

#include <utility>

#include "client/data/config/sound_types.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_util.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {

void PopupBase::SetController(UIScreenManager& manager) {
    // The first manager stays, and so do services handed in earlier.
    if (!controller) controller = &manager;
    if (!services) services = manager.services;
}

void PopupBase::OnUpdate() {
    // Asking about the press also uses it up, so canClose and the controller are tested first: a
    // popup that may not close leaves the press untaken.
    if (canClose && controller && controller->Panels().IsPressedBackButton(this, GetTime().Frame())) ClosePopup();
}

Engine::UiGroup& PopupBase::AddCanvasGroup() {
    if (!canvasGroup) {
        Engine::UiGroup* own = Owner().Get<Engine::UiGroup>();
        canvasGroup = Engine::Ref<Engine::UiGroup>(own ? own : &Owner().Add<Engine::UiGroup>());
    }
    return *canvasGroup;
}

// The mix is muffled under a popup and opens again as it goes.
void PopupBase::OnShowPopup() {
    ShowEffectAppear(true);
    ServicesOr(services).TransitSnapshot(AudioSnapshot::LOWPASS, 0, kMuffleSeconds);
}

void PopupBase::OnHidePopup() {
    ShowEffectAppear(false);
    ServicesOr(services).TransitSnapshot(AudioSnapshot::NORMAL, 0, kMuffleSeconds);
}

void PopupBase::ShowEffectAppear(bool isAppear, std::function<void()> onComplete) {
    Engine::UiGroup& group = AddCanvasGroup();
    if (!isAppear) {
        UIUtil::SetDisable(&group, true);
        if (onComplete) onComplete();
        return;
    }
    if (!transContent)
        if (Engine::UiNode* own = Owner().Get<Engine::UiNode>()) transContent = Engine::Ref<Engine::UiNode>(own);
    if (transContent) UIUtil::ScaleOut(*transContent);
    UIUtil::Show(group, TIME_SCALE, 0.0f, std::move(onComplete));
}

void PopupBase::ClosePopup() {
    // The handler is taken first, to run once: closing may destroy this popup.
    const std::function<void()> onClose = std::exchange(onCloseEvent, {});
    if (controller) controller->HidePopup(*this, activateCurrentScreenAfterClose);
    // Only the local may be touched from here on, no member.
    if (onClose) onClose();
}

}  // namespace Game
