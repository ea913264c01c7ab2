// The settings' gift-code popup: the player types a code of 12 letters or digits and sends it; the server redeems
// it and the coins and gems fly into the top bar. Before anything is sent the popup refuses a code of the wrong
// form, the code it has just redeemed and the code it has just sent; after the third failure in quick succession
// (each within a minute of the one before) it makes the player wait five minutes from the last failure. Between
// sending and the answer the send button is off, so one code is in flight at most. What it remembers lasts the
// run (the home's run state), though the popup is made anew at each opening; an answer that comes after it closed
// is still counted.
#pragma once

#include <cstdint>
#include <string>

#include "client/backend/requests/rewards/gift_code_request.h"
#include "client/common/callback_scope.h"
#include "client/home/popups/home_links.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PUGiftCode : public PopupBase {
public:
    static constexpr const char* kPopupName = "gift_code";
    static constexpr int32_t CODE_LENGTH = 12;
    // Failures closer together than this count as consecutive.
    static constexpr double MIN_DELAY_BETWEEN_FAIL = 60;
    // The wait after the third consecutive failure, from the last one.
    static constexpr double CONSECUTIVE_FAILS_PENALTY_TIME = 300;

    PUGiftCode() { isFullScreen = false; }
    const HomeLinks* links = nullptr;

    static bool IsValidCodeFormat(const std::string& code);
    void OnClickSend();
    void OnClickClose() { ClosePopup(); }
    void OnShowPopup() override;

    Engine::UiTextField& InputField() const { return *inputField; }
    int32_t FailedAttempts() const { return Tries().failedAttempts; }

protected:
    void OnCreated() override;

private:
    void SendClaimGiftCodeRewards(const std::string& code);
    // What the answer changes of the run's memory; then, while the popup is up, what it shows.
    static void Count(HomeRunState::GiftCodeTries& tries, ApplicationUser* user, const std::string& code,
                      const GiftCodeOutcome& outcome);
    void OnClaimed(const GiftCodeOutcome& outcome);
    HomeRunState::GiftCodeTries& Tries() const;
    void Toast(const std::string& key) const;
    std::string Word(const std::string& key) const;

    Engine::Ref<Engine::UiTextField> inputField;
    Engine::Ref<Engine::UiText> txtInstruction;
    Engine::Ref<Engine::UiButton> btnSend;
    ENGINE_FIELDS(PUGiftCode, inputField, txtInstruction, btnSend)
    ENGINE_HANDLERS(PUGiftCode, OnClickSend, OnClickClose)

    std::string strInstruction_;
    // Kept here only when the popup is shown without the home feature.
    mutable HomeRunState::GiftCodeTries ownTries_;
    // An answer that comes after the popup has gone does nothing.
    CallbackScope answers_;
};

}  // namespace Game
