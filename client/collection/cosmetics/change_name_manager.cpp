/*
 * Takes a typed name through a local check, a server request and, when a card is lacking, the
 * offer of a purchase. OnClickApply trims the field, tests it with CheckRule and sends it through
 * links; the reply either closes the popup or goes to RenameRefused, which may open the dialog
 * that leads to BuyCardChangeName. A purchase doesn't resend the name. Feedback goes through
 * EffectError, and the callbacks given to links and the dialog are bound through bound_.
 */
#include "client/collection/cosmetics/change_name_manager.h"

#include <string>

#include "client/backend/requests/player/player_data_requests.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/engine/tween/tweens.h"
#include "protocol/player_requests.h"
#include "rules/profile_items.h"

namespace Game {

namespace {

constexpr glm::vec4 kErrorColour{0.95f, 0.30f, 0.28f, 1.0f};
constexpr glm::vec4 kSuccessColour{0.35f, 0.85f, 0.40f, 1.0f};

}  // namespace

void ChangeNameManager::OnShowPopup() {
    PopupBase::OnShowPopup();
    // Whoever opens it renames the player as the data holds it now.
    ApplicationUser* user = links && links->user ? links->user() : nullptr;
    // With no user the old name is empty, so the same-name test can't match a typed one.
    Setup(user ? user->GetMainPlayer().playerName : std::string());
    // The line that the change is free shows while the player holds a rename card.
    if (txtChangeNameTicket) txtChangeNameTicket->Owner().SetActive(user && user->dtPlayerItems.changeNameTicket > 0);
}

void ChangeNameManager::Setup(const std::string& oldName) {
    strOldName = oldName;
    // Set silently, so OnValueChanged doesn't run; apply is turned off by hand below.
    input->SetTextWithoutNotify("");
    SetApply(false);
    // A fade left from the last showing would go on changing the alpha cleared here.
    Engine::KillTweens(*txtError);
    glm::vec4 colour = txtError->Color();
    colour.a = 0.0f;
    txtError->SetColor(colour);
}

int32_t ChangeNameManager::CheckRule(std::string_view newName, std::string_view oldName) {
    // The first broken rule wins: with the old name "Al", typing "Al" again gives kSameName
    // although it is also too short.
    if (newName.empty()) return kEmpty;
    if (newName == oldName) return kSameName;
    // Length is counted in UTF-16 units, not bytes: "Zoë" is 4 bytes in UTF-8 but 3 units and
    // passes, while a character outside the basic plane counts as 2.
    const int32_t units = Rules::Utf16Units(newName);
    if (units < Rules::kDisplayNameMinUnits) return kTooShort;
    if (units > Rules::kDisplayNameMaxUnits) return kTooLong;
    return 0;
}

bool ChangeNameManager::ApplyLit() const { return applyLit_; }

void ChangeNameManager::SetApply(bool lit) {
    applyLit_ = lit;
    Utils::Disable(&*btnApply, !lit, ServicesOr(services).Sprites());
}

// Any text lights apply; length and sameness are tested on the tap.
void ChangeNameManager::OnValueChanged(const std::string& text) { SetApply(!text.empty()); }

void ChangeNameManager::OnEndEditHandle(const std::string& text) {
    SetApply(!text.empty());
    const std::string trimmed(Rules::TrimmedDisplayName(text));
    if (trimmed != text) input->SetTextWithoutNotify(trimmed);
}

void ChangeNameManager::OnClickApply() {
    // A tap on apply ends the editing as leaving the field does.
    OnEndEditHandle(input->Text());
    // Read again, since the call above may have trimmed the field.
    const std::string name = input->Text();
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    switch (CheckRule(name, strOldName)) {
        case 0:
            break;
        case kSameName:
            EffectError(LocalizeRudMgr::GetWork(texts, ELRud::PP_UDN_CONTENT_3), true);
            return;
        default:
            // Empty, too short or too long: the one text that says so.
            EffectError(LocalizeSorlMgr::GetWork(texts, ELSorl::CN_ERROR_01), true);
            return;
    }
    // Apply stays off while the server answers.
    SetApply(false);
    const bool sent = links && links->rename &&
                      links->rename(name, bound_.Bind([this, name](bool taken) {
                          // The name and tickets are the reply's already; a reply that took no name closes the popup
                          // too.
                          Base::Log::Info("rename to '{}' {}", name, taken ? "taken" : "not taken");
                          ClosePopup();
                      }),
                                    bound_.Bind([this](int32_t errorCode) {
                                        // The field may have changed during the wait, so its
                                        // present text decides whether apply lights up.
                                        SetApply(!input->Text().empty());
                                        RenameRefused(errorCode);
                                    }));
    if (!sent) {
        Base::Log::Warn("rename: no server to ask");
        // Relit without a test, as the name has just passed CheckRule and so isn't empty.
        SetApply(true);
        EffectError(LocalizeSorlMgr::GetWork(texts, ELSorl::CN_FAILED), true);
    }
}

void ChangeNameManager::RenameRefused(int32_t errorCode) {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    // The server's refusal shows the same text as an unchanged name.
    if (errorCode == Protocol::RenameCodes::kRefused) {
        EffectError(LocalizeRudMgr::GetWork(texts, ELRud::PP_UDN_CONTENT_3), true);
        return;
    }
    if (errorCode != Protocol::RenameCodes::kNoTicket) return;
    ApplicationUser* user = links && links->user ? links->user() : nullptr;
    DialogSystem* dialog = ServicesOr(services).Dialog();
    if (!user || !dialog) return;
    const int32_t amount = user->dtPlayerItems.changeNameAmount;
    // The price follows from changeNameAmount and is fixed here, so the dialog's label and the
    // callback carry the same figure.
    const int32_t gem = Rules::RenameCardPrice(amount);
    auto buy = bound_.Bind([this, gem] { BuyCardChangeName(gem); });
    // The dialog asks with two buttons: its yes buys, as OK would with one.
    dialog->ShowDialog(EDialogType::DIALOG_002, {std::to_string(amount)})
        .SetCurrency(buy, "#" + std::to_string(gem))
        .SetEvent(buy, {});
}

// The gem figure is used for the log line; buyNameCard is given just the callback.
void ChangeNameManager::BuyCardChangeName(int32_t gem) {
    auto answered = bound_.Bind([this, gem](int32_t codeResult) {
        const LocalizationMgr* texts = ServicesOr(services).Texts();
        if (codeResult == -1 || codeResult == kRenameCardUnread) {
            EffectError(LocalizeSorlMgr::GetWork(texts, ELSorl::CN_FAILED), true);
        } else if (codeResult == 0) {
            Base::Log::Info("rename card bought for {} gems", gem);
            EffectError(LocalizeSorlMgr::GetWork(texts, ELSorl::CN_SUCCESS), false);
        }
    });
    if (!links || !links->buyNameCard || !links->buyNameCard(std::move(answered))) {
        Base::Log::Warn("rename card: no server to ask");
        EffectError(LocalizeSorlMgr::GetWork(ServicesOr(services).Texts(), ELSorl::CN_FAILED), true);
    }
}

void ChangeNameManager::EffectError(const std::string& text, bool isError) {
    if (!txtError) return;
    // Ends the fade of an earlier message, so the two don't both drive the alpha.
    Engine::KillTweens(*txtError);
    glm::vec4 colour = isError ? kErrorColour : kSuccessColour;
    colour.a = 0.0f;
    txtError->SetColor(colour);
    txtError->SetText(text);
    Engine::UiText* label = &*txtError;
    // The fade out is started by the end of the fade in: 0.35 s in, 1.5 s shown and 0.35 s out
    // make 2.2 s.
    Engine::Fade(*label, 1.0f, kFadeSeconds).OnComplete([label] {
        Engine::Fade(*label, 0.0f, kFadeSeconds).SetDelay(kShownSeconds);
    });
}

}  // namespace Game
