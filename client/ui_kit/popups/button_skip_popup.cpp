/*
 * Moves between counting (switch_) and waiting for a tap (isCanClick_). TurnOn starts the count,
 * OnUpdate runs it down and then either hides the guide text or opens the tap, and DoClickContinue
 * ends the wait.
 */
#include "client/ui_kit/popups/button_skip_popup.h"

#include <cmath>
#include <string>

#include "client/data/localization/localization_mgr.h"
#include "platform/engine/time/time.h"

namespace Game {

void ButtonSkipPopUp::OnStart() {
    timeCount_ = _TimeCurent;
    if (txtTexTime) txtTexTime->Owner().SetActive(true);
}

void ButtonSkipPopUp::TurnOn(bool autoHide) {
    if (autoHide) autoHide_ = true;
    if (dialogTextHelper && !dialogTextHelper->ActiveSelf()) dialogTextHelper->SetActive(true);
    timeCount_ = _TimeCurent;
    switch_ = true;
}

void ButtonSkipPopUp::DoClickContinue() {
    if (!isCanClick_) return;
    isCanClick_ = false;
    switch_ = false;
    if (dialogTextHelper) dialogTextHelper->SetActive(false);
}

void ButtonSkipPopUp::TimeRemain(Engine::UiText& text) const {
    // The last step may land below zero, where floor would give -1, so the text then keeps its
    // last number; 2.2 seconds show as "2".
    if (timeCount_ >= 0.0f) text.text = std::to_string(static_cast<int>(std::floor(timeCount_)));
}

void ButtonSkipPopUp::OnUpdate() {
    if (!switch_) return;
    if (timeCount_ > 0.0f) {
        timeCount_ -= static_cast<float>(GetTime().Delta());
        if (txtTexTime) TimeRemain(*txtTexTime);
        // The frame that uses up the time also leaves here; the ending runs on the next update.
        return;
    }
    switch_ = false;
    timeCount_ = _TimeCurent;
    if (autoHide_) {
        autoHide_ = false;
        if (dialogTextHelper) dialogTextHelper->SetActive(false);
        return;
    }
    isCanClick_ = true;
    if (txtTexTime) txtTexTime->text = LocalizeOruMgr::GetWork(ServicesOr(services).Texts(), ELOru::TAP_TO_CONTINUE);
}

}  // namespace Game
