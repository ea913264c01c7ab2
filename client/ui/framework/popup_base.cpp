#include "client/ui/framework/popup_base.h"

#include "client/match/audio/audio_manager.h"
#include "client/ui/framework/ui_screen_manager.h"
#include "platform/engine/time/time.h"

namespace Game {

void PopupBase::SetController(UIScreenManager& manager) {
    if (!controller) controller = &manager;
}

void PopupBase::OnUpdate() {
    if (canClose && controller && controller->Panels().IsPressedBackButton(this, GetTime().Frame())) ClosePopup();
}

// The mix is muffled under a popup and opens again as it goes.
void PopupBase::OnShowPopup() {
    if (AudioManager* audio = AudioManager::Existing())
        audio->TransitAudioSnapshot(AudioSnapshot::LOWPASS, 0, kMuffleSeconds);
}

void PopupBase::OnHidePopup() {
    if (AudioManager* audio = AudioManager::Existing())
        audio->TransitAudioSnapshot(AudioSnapshot::NORMAL, 0, kMuffleSeconds);
}

void PopupBase::ClosePopup() {
    // The handler is taken first: closing may destroy this popup.
    std::function<void()> onClose = std::move(onCloseEvent);
    onCloseEvent = nullptr;
    if (controller) controller->HidePopup(*this, activateCurrentScreenAfterClose);
    if (onClose) onClose();
}

}  // namespace Game
