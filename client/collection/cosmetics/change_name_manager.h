// The rename popup: the new name typed in, the apply button lit while there is one, and a line under the field
// telling what went wrong (in red) or right (in green). The name goes to the server, which spends a rename card
// on it; without a card the player is offered one for gems (DIALOG_002) and presses apply again once it is
// bought. The popup closes once the server has answered the rename.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/collection/cosmetics/profile_links.h"
#include "client/common/callback_scope.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ChangeNameManager : public PopupBase {
public:
    static constexpr const char* kPopupName = "change_name";
    // The name rule's results, in the order they are tested.
    static constexpr int32_t kEmpty = -1, kSameName = -2, kTooShort = -4, kTooLong = -5;
    static constexpr float kFadeSeconds = 0.35f, kShownSeconds = 1.5f;

    ChangeNameManager() { isFullScreen = false; }

    // Called as the popup is shown: the name it replaces, an empty field, apply off and no feedback line.
    void Setup(const std::string& oldName);
    // 0 for a name of 3 to 20 UTF-16 units that differs from the old one; else the first rule it breaks.
    static int32_t CheckRule(std::string_view newName, std::string_view oldName);

    void OnValueChanged(const std::string& text);
    // The end of editing: apply lit for a name, and the surrounding blanks taken off.
    void OnEndEditHandle(const std::string& text);
    void OnClickApply();
    void OnClickClose() { ClosePopup(); }
    // DIALOG_002's OK: one rename card for the gems it says.
    void BuyCardChangeName(int32_t gem);
    // The line under the field: fades in, stays a moment and fades out.
    void EffectError(const std::string& text, bool isError);

    const std::string& OldName() const { return strOldName; }
    Engine::UiTextField& Input() const { return *input; }
    const Engine::UiText& Feedback() const { return *txtError; }
    bool ApplyLit() const;

    const ProfileLinks* links = nullptr;

    void OnShowPopup() override;

private:
    void SetApply(bool lit);
    void RenameRefused(int32_t errorCode);

    Engine::Ref<Engine::UiTextField> input;
    Engine::Ref<Engine::UiText> txtError;
    Engine::Ref<Engine::UiText> txtChangeNameTicket;
    Engine::Ref<Engine::UiButton> btnApply;
    ENGINE_FIELDS(ChangeNameManager, input, txtError, txtChangeNameTicket, btnApply)
    ENGINE_HANDLERS(ChangeNameManager, OnValueChanged, OnEndEditHandle, OnClickApply, OnClickClose)

    std::string strOldName;
    bool applyLit_ = false;
    CallbackScope bound_;
};

}  // namespace Game
