// The one modal message box (layout dialog), a manager reached through Instance: the game loads its layout once
// and every dialog shows on it. A dialog is named by its EDialogType and its words come from the current
// language's dialog table, which the box takes from the texts once and again after a change of language. Callers
// attach their OK, Yes, No and close handlers after the show. It stands over everything, on a blurred picture
// of the screen taken as it shows, and on the back-key stack while it shows; the back key and the close button
// close it. It fades and pops in, and fades and shrinks away. It also holds the weak-connection icon.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/callback_scope.h"
#include "client/common/log_debug_type.h"
#include "client/common/mono_singleton.h"
#include "client/data/localization/dialog_data.h"
#include "client/ui_kit/ui_services.h"
#include "platform/base/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/ui/effects/ui_backdrop.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ApplicationUser;
class BackKeyPanels;

class DialogSystem : public Engine::Component, public MonoSingleton<DialogSystem> {
public:
    static constexpr const char* kSingletonName = "DialogSystem";
    static constexpr float kFadeSeconds = 0.2f;

    // Takes a language's dialog table and indexes it.
    void SetDataAsset(DialogEntity table);
    void SetPanels(BackKeyPanels* panels) { panels_ = panels; }

    // What the box reports to and asks of the rest of the game, set by the game once; any of them may be empty.
    struct Links {
        // A dialog that cannot show, as a debug record: its kind, function, class, feature and text.
        std::function<void(LogDebugType, const std::string&, const std::string&, const std::string&,
                           const std::string&)>
            logDebug;
        // A lost link, with where it was lost.
        std::function<void(const std::string& source)> logConnectionLost;
        // The backend: whether its full reset is under way, and dropping its login.
        std::function<bool()> isForcingDisconnect;
        std::function<void()> disconnect;
        // The program-wide dialogs' OK: the backend client's full reset, which the game runs between frames.
        std::function<void()> forceDisconnect;
        // The player's balances the shortfall dialogs read and the gem exchange changes.
        ApplicationUser* applicationUser = nullptr;
    };
    Links links;
    // The run's sound, texts, constants and screens; handed in as the box is made.
    const UiServices* services = nullptr;

    // Shows the dialog with "{i}" of its text filled from params. A dialog without a row is logged, reported
    // to analytics and stays hidden; every dialog before the table is set stays hidden, unlogged.
    DialogSystem& ShowDialog(EDialogType type, const std::vector<std::string>& params = {});
    DialogSystem& SetEvent(std::function<void()> ok);
    DialogSystem& SetEvent(std::function<void()> yes, std::function<void()> no);
    DialogSystem& SetCloseEvent(std::function<void()> close);
    // Shows a price by the price-string rules ('#' gems, '&' coins) with its currency icon above the OK
    // button, and makes `ok` what OK does. A show hides the price again.
    DialogSystem& SetCurrency(std::function<void()> ok, const std::string& price);
    void SetActiveButtonClose(bool active);

    void OnClickOk();
    void OnClickYes();
    void OnClickNo();
    // The close button and the back key: runs and drops the close handler, then hides.
    void CloseDialog();
    void JustHideDialog();
    void ForceHideDialog();

    // The program-wide dialogs. Their OK is the backend client's full reset (links.forceDisconnect).
    // The lost link: reports it to analytics, drops the login and shows DIALOG_831 once until the flag is cleared.
    // False when there is no table or a reset is under way.
    bool DisconnectDialog(std::string_view source);
    // DIALOG_819, whose OK is the full reset.
    void DialogErrorOccured();
    // A match left too late to go back into: the match's loads are let go, the box hidden, the loading screen
    // shown and, a second later, the banned dialog.
    void BannedBattleDialog();
    // DIALOG_010 with the seconds the player still waits (none below 0); its OK is the full reset and it has
    // no close button. When it cannot show, the failure is logged and reported and the reset runs at once.
    void ShowBannedBattle();
    // Set by the game for the banned dialog: the letting go of the match's loads, the loading screen, and the
    // seconds left of the saved match's rejoin window.
    std::function<void()> unloadAllAssetBundle;
    std::function<void()> showLoading;
    std::function<int32_t()> timeRemainBattle;
    // The weak-connection icon in the corner of the screen: shown with the lost-signal sound, or hidden.
    void ShowConnectionWarningIcon(bool show);
    bool IsConnectionWarningShown() const { return objWarningIcon->Owner().ActiveSelf(); }
    // DIALOG_813 and DIALOG_812, whose OK goes to the gem (1) or coin (0) offers of the shop.
    void ShowNotEnoughGemDialog();
    void ShowNotEnoughCoinDialog();
    // A price of `coin` coins the player cannot pay: DIALOG_011 offers the coins still missing (all of them
    // when the player holds enough, as a purchase that pays the whole price in gems) for the gems they cost,
    // or the not-enough-gems dialog when the gems fall short too. Yes exchanges; once the coins are credited,
    // `exchangeSuccess` runs.
    void ShowNotEnoughCoinDialog(int32_t coin, std::function<void()> exchangeSuccess);
    bool IsShowDisconnectDialog() const { return isShowDisconnectDialog; }
    void SetShowDisconnectDialog(bool shown) { isShowDisconnectDialog = shown; }

    bool IsShown() const { return shown_; }
    // The dialog that shows now, when one does.
    std::optional<EDialogType> ShownDialog() const { return shown_ ? shownType_ : std::nullopt; }
    float Alpha() const { return canvasGroup->Alpha(); }
    bool IsTwoButtons() const { return canvasYesNoButtons->Alpha() > 0.0f; }
    bool IsPriceShown() const { return txtCurrency->Owner().ActiveSelf(); }
    // The texts a player sees now: title, text and the captions of the buttons that show.
    std::vector<const Engine::UiText*> ShownTexts() const;

protected:
    // Takes the screen manager's back-key stack and the current dialog table, and follows language changes.
    void Initialize() override;

private:
    void OnCreated() override;
    void OnUpdate() override;
    void TakeTableOfLanguage();
    void SetActive(bool shown);
    void OkIsReset();
    void ForceReset();
    void ExchangeGemsForCoins(int32_t gems, const std::function<void()>& exchangeSuccess);
    void GoToShop(int position);
    static void ShowGroup(Engine::UiGroup& group, bool shown);

    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::UiText> txtContent;
    Engine::Ref<Engine::UiText> txtOk;
    Engine::Ref<Engine::UiText> txtYes;
    Engine::Ref<Engine::UiText> txtNo;
    Engine::Ref<Engine::UiText> txtCurrency;
    Engine::Ref<Engine::UiImage> objGem;
    Engine::Ref<Engine::UiGroup> canvasOkButton;
    Engine::Ref<Engine::UiGroup> canvasYesNoButtons;
    Engine::Ref<Engine::UiNode> transContent;
    Engine::Ref<Engine::UiBackdrop> background;
    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiButton> btnClose;
    Engine::Ref<Engine::UiImage> objWarningIcon;
    ENGINE_FIELDS(DialogSystem, txtTitle, txtContent, txtOk, txtYes, txtNo, txtCurrency, objGem, canvasOkButton,
                  canvasYesNoButtons, transContent, background, canvasGroup, btnClose, objWarningIcon)
    ENGINE_HANDLERS(DialogSystem, OnClickOk, OnClickYes, OnClickNo, CloseDialog)

    DialogEntity dialogDataAsset_;
    bool hasTable_ = false;
    BackKeyPanels* panels_ = nullptr;
    std::function<void()> okEvent_, yesEvent_, noEvent_, closeEvent_;
    bool shown_ = false;
    std::optional<EDialogType> shownType_;
    Engine::Tween fade_, pop_;
    bool isShowDisconnectDialog = false;
    Base::Subscription languageChanged_;
    CallbackScope bound_;
};

}  // namespace Game
