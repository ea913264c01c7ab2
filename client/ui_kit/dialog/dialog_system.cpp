/*
 * Shows one dialog box that is reused for every message. ShowDialog looks up the row named after
 * the dialog type, fills in the words, drops the previous button actions and brings the box up;
 * SetEvent and SetCurrency must therefore come after it in a chain. A button press hides the box
 * and then runs its action, while the close action runs as part of the hiding. The fade, the pop
 * and the place on the back-key stack are all handled in SetActive. The coin, gem, disconnect and
 * ban dialogs are built from these same steps.
 */
#include "client/ui_kit/dialog/dialog_system.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "client/common/helper.h"
#include "client/data/config/param_mgr.h"
#include "client/data/config/sound_types.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_services.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"

namespace Game {

// Hidden through ShowGroup and not SetActive, so the box starts out of sight with no fade and
// without touching the back-key stack.
void DialogSystem::OnCreated() {
    Register(*this);
    ShowGroup(*canvasGroup, false);
    objWarningIcon->Owner().SetActive(false);
}

void DialogSystem::Initialize() {
    if (!panels_)
        if (UIScreenManager* screens = ServicesOr(services).Screens()) panels_ = &screens->Panels();
    LocalizationMgr* texts = ServicesOr(services).Texts();
    if (!texts) return;
    // Loaded here once, because the connection below only brings later changes of language.
    TakeTableOfLanguage();
    languageChanged_ = texts->OnChangeLanguageSuccess.Connect([this] { TakeTableOfLanguage(); });
}

// If the texts hold no table, the error is logged and a table taken earlier stays in use.
void DialogSystem::TakeTableOfLanguage() {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    if (const DialogEntity* table = texts ? texts->DialogSystemInit() : nullptr) {
        SetDataAsset(*table);
    } else {
        Base::Log::Error("load dialog data object has not success with path - the texts hold no dialog table");
    }
}

void DialogSystem::SetDataAsset(DialogEntity table) {
    dialogDataAsset_ = std::move(table);
    // Done before hasTable_ is set, since ShowDialog starts looking up rows as soon as that flag
    // is true.
    dialogDataAsset_.InitDic();
    hasTable_ = true;
}

void DialogSystem::ShowGroup(Engine::UiGroup& group, bool shown) {
    group.SetAlpha(shown ? 1.0f : 0.0f);
    group.interactable = shown;
    group.blocksTouches = shown;
}

// One caption shows the OK button; two or more show Yes and No with the first two, and further
// ones are ignored. Without a table or a row the box is not brought up, yet the object is still
// returned so that a chain of calls goes on.
DialogSystem& DialogSystem::ShowDialog(EDialogType type, const std::vector<std::string>& params) {
    const std::string name = Base::EnumToString(type);
    Base::Log::Debug("Show Dialog - {}", name);
    if (!hasTable_) return *this;
    // The enumerator's own name is the key, so renaming one means renaming its row in the table.
    const DialogDataModel row = dialogDataAsset_.GetData(name);
    const std::vector<std::string> captions = row.GetButtons();
    // A dialog without a row has no buttons to show: it stays hidden, reported.
    if (captions.empty()) {
        if (links.logDebug)
            links.logDebug(LogDebugType::EXCEPTION, "ShowDialog", "DialogSystem", "Dialog" + name,
                           "No This dialog data with id " + name);
        return *this;
    }
    okEvent_ = yesEvent_ = noEvent_ = nullptr;  // a dialog shown drops the actions of the one before
    txtTitle->text = row.title;
    txtContent->text = FillParameters(row.content, params);
    const bool two = captions.size() >= 2;
    ShowGroup(*canvasOkButton, !two);
    ShowGroup(*canvasYesNoButtons, two);
    if (two) {
        txtYes->text = captions[0];
        txtNo->text = captions[1];
    } else {
        txtOk->text = captions.empty() ? std::string() : captions[0];
    }
    // The price and the close button go back to their defaults with each dialog. SetCurrency and
    // SetActiveButtonClose(false) have to follow ShowDialog or they are undone here.
    txtCurrency->Owner().SetActive(false);
    SetActiveButtonClose(true);
    // Last among its siblings: in front of whatever opened since the box was loaded.
    Owner().SetSiblingIndex(std::numeric_limits<std::size_t>::max());
    shownType_ = type;
    SetActive(true);
    return *this;
}

// Only the OK button runs this action. A dialog whose row has two captions needs the overload with
// yes and no.
DialogSystem& DialogSystem::SetEvent(std::function<void()> ok) {
    okEvent_ = std::move(ok);
    return *this;
}

DialogSystem& DialogSystem::SetEvent(std::function<void()> yes, std::function<void()> no) {
    yesEvent_ = std::move(yes);
    noEvent_ = std::move(no);
    return *this;
}

DialogSystem& DialogSystem::SetCloseEvent(std::function<void()> close) {
    closeEvent_ = std::move(close);
    return *this;
}

DialogSystem& DialogSystem::SetCurrency(std::function<void()> ok, const std::string& price) {
    txtCurrency->Owner().SetActive(true);
    objGem->Owner().SetActive(true);
    UIUtil::SetPrice(ServicesOr(services).Texts(), ServicesOr(services).Param(), ServicesOr(services).Sprites(),
                     txtCurrency.Get(), price);
    return SetEvent(std::move(ok));
}

void DialogSystem::ShowNotEnoughGemDialog() {
    ShowDialog(EDialogType::DIALOG_813);
    SetEvent([this] { GoToShop(1); });
}

void DialogSystem::ShowNotEnoughCoinDialog() {
    ShowDialog(EDialogType::DIALOG_812);
    SetEvent([this] { GoToShop(0); });
}

void DialogSystem::GoToShop(int position) {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->GoToShop(position);
}

void DialogSystem::ShowNotEnoughCoinDialog(int32_t coin, std::function<void()> exchangeSuccess) {
    if (!links.applicationUser) {
        Base::Log::Error("the coin shortfall dialog has no player data to read");
        return;
    }
    const MainPlayer& player = links.applicationUser->GetMainPlayer();
    // With 320 coins held and 500 needed, 180 are exchanged for. If the coins held already cover
    // the amount, the whole amount is converted to gems.
    const int32_t shortfall = player.coin < coin ? coin - player.coin : coin;
    const int32_t gems = Utils::ToGemChange(shortfall);
    if (player.gem < gems) {
        ShowNotEnoughGemDialog();
        return;
    }
    ShowDialog(EDialogType::DIALOG_011, {std::to_string(gems)});
    // No gets no action of its own, so pressing it only hides the box.
    SetEvent([this, gems, done = std::move(exchangeSuccess)] { ExchangeGemsForCoins(gems, done); }, nullptr);
}

// The coins are credited only once the gems are taken.
void DialogSystem::ExchangeGemsForCoins(int32_t gems, const std::function<void()>& exchangeSuccess) {
    links.applicationUser->RequestGemToCoin(gems, bound_.Bind([this, gems, exchangeSuccess](GemToCoinResult result,
                                                                                            int32_t coins) {
        switch (result) {
            case GemToCoinResult::NOT_ENOUGH_GEMS:
                ShowNotEnoughGemDialog();
                break;
            case GemToCoinResult::REFUSED:
                ShowDialog(EDialogType::DIALOG_818);
                break;
            case GemToCoinResult::DONE: {
                ApplicationUser& user = *links.applicationUser;
                // The amount credited is the one the answer brought, not one worked out here. For
                // 20 gems and 200 coins the report reads GEM -20 and COIN 200.
                user.CreditCoin(coins, true, [&user, coins] {
                    Base::Log::Debug("gem to coin for upgrade: {} coins", coins);
                    if (user.reports.currencyChanged)
                        user.reports.currencyChanged(false, coins, "Change_Gem_Skill_Info_View");
                });
                if (user.reports.resourcesChanged)
                    user.reports.resourcesChanged("Change_gem_to_coin_for_upgrade", {{"GEM", -gems}, {"COIN", coins}});
                if (exchangeSuccess) exchangeSuccess();
                break;
            }
        }
    }));
}

void DialogSystem::OkIsReset() {
    SetEvent([this] { ForceReset(); });
}

void DialogSystem::ForceReset() {
    if (links.forceDisconnect) links.forceDisconnect();
}

// False means that nothing was done: no table yet, or a forced disconnect already under way. True
// is returned even when the box was already up.
bool DialogSystem::DisconnectDialog(std::string_view source) {
    if (!hasTable_) return false;
    if (links.isForcingDisconnect && links.isForcingDisconnect()) {
        AdminLog::Log("Is forcing so not show Disconnect error");
        return false;
    }
    Base::Log::Error("FixMe:CONNECTION ERROR - {}", source);
    if (links.logConnectionLost) links.logConnectionLost(std::string(source));
    if (links.disconnect) links.disconnect();
    ShowConnectionWarningIcon(false);
    // The loss is logged and the connection dropped on every call; only the box is not shown a
    // second time.
    if (isShowDisconnectDialog) return true;
    isShowDisconnectDialog = true;
    ShowDialog(EDialogType::DIALOG_831);
    OkIsReset();
    // This also stops the back key, because CloseDialog does nothing while the close button is
    // inactive. OK is then the way out.
    SetActiveButtonClose(false);
    return true;
}

void DialogSystem::DialogErrorOccured() {
    ShowDialog(EDialogType::DIALOG_819);
    OkIsReset();
}

void DialogSystem::BannedBattleDialog() {
    if (unloadAllAssetBundle) unloadAllAssetBundle();
    ForceHideDialog();
    if (showLoading) showLoading();
    // The dialog is passed as a parameter and not captured: the lambda object is gone once this
    // statement ends, while a coroutine keeps its parameters until it finishes.
    Start([](DialogSystem& self) -> Engine::Routine {
        co_await Engine::RealSeconds(1.0);
        self.ShowBannedBattle();
    }(*this));
}

void DialogSystem::ShowBannedBattle() {
    try {
        // Set first, so that a connection lost from now on does not put its own dialog over this
        // one.
        isShowDisconnectDialog = true;
        if (!timeRemainBattle) throw std::logic_error("the rejoin window of the saved match cannot be read");
        // A window that has run out shows as 0: -3 becomes "0", 45 stays "45".
        ShowDialog(EDialogType::DIALOG_010, {std::to_string(std::max(0, timeRemainBattle()))});
        OkIsReset();
        SetActiveButtonClose(false);
    } catch (const std::exception& e) {
        Base::Log::Error("Show banned battle error - {}", e.what());
        // With no dialog to confirm, the reset that OK would have started is run directly.
        ForceReset();
        if (links.logDebug)
            links.logDebug(LogDebugType::EXCEPTION, "ShowBannedBattle", "DialogSystem", "BannedBattle", e.what());
    }
}

void DialogSystem::SetActiveButtonClose(bool active) { btnClose->Owner().SetActive(active); }

// Hides before acting, so an action that opens another dialog does not have it hidden again. The
// order is close action, hide, then this action.
void DialogSystem::OnClickOk() {
    JustHideDialog();
    if (okEvent_) okEvent_();
}

void DialogSystem::OnClickYes() {
    JustHideDialog();
    if (yesEvent_) yesEvent_();
}

void DialogSystem::OnClickNo() {
    JustHideDialog();
    if (noEvent_) noEvent_();
}

void DialogSystem::CloseDialog() {
    if (!btnClose->Owner().ActiveInHierarchy()) return;
    JustHideDialog();
}

// The close action is taken out of its field before it is called, so hiding again from inside it
// does not run it twice.
void DialogSystem::JustHideDialog() {
    // The close action runs once.
    if (std::function<void()> close = std::exchange(closeEvent_, nullptr)) close();
    SetActive(false);
}

void DialogSystem::ForceHideDialog() {
    closeEvent_ = nullptr;  // a forced hide runs no close action
    SetActive(false);
}

void DialogSystem::ShowConnectionWarningIcon(bool show) {
    Engine::Object& icon = objWarningIcon->Owner();
    // The sound plays only when the icon goes from hidden to shown; repeated calls with true stay
    // silent.
    if (show && !icon.ActiveSelf()) ServicesOr(services).PlaySound(MenuSfxType::snd_gui_losswifi);
    icon.SetActive(show);
}

// In: the picture behind is taken, the box fades up and its panel pops to full size with an overshoot. Out: it
// lets taps through at once, fades and shrinks back.
void DialogSystem::SetActive(bool shown) {
    shown_ = shown;
    // Tweens still running from the last change are stopped, or a fade out would pull against the
    // new fade in.
    fade_.Kill();
    pop_.Kill();
    canvasGroup->interactable = shown;
    canvasGroup->blocksTouches = shown;
    if (shown && background) {
        // The picture behind is darkened, blurred and greyed by the interface constants, as under popups.
        const ConstParam& param = ServicesOr(services).Param();
        background->SetLook({param.BG_COLOR_FACTOR_, param.BG_BLUR_FACTOR_, param.BG_EFFECT_FACTOR_});
        background->Recapture();
    }
    if (shown) canvasGroup->SetAlpha(0.0f);
    fade_ = Engine::Fade(*canvasGroup, shown ? 1.0f : 0.0f, kFadeSeconds);
    if (transContent) {
        if (shown) transContent->scale = glm::vec2(UIUtil::Scale_In());
        pop_ = UIUtil::ScaleTo(*transContent, shown ? glm::vec2(1.0f) : glm::vec2(UIUtil::Scale_In()), kFadeSeconds);
        pop_.SetEase(shown ? Engine::Ease::OutBack : Engine::Ease::InBack);
    }
    if (!panels_) return;
    // On the back-key stack once, and only this dialog comes off when it hides.
    if (shown) {
        panels_->PushUIPanel(*this);
    } else {
        panels_->PopUIPanel(*this);
    }
}

// With five children and the box at index 2, 3 is less than 5 and it moves to the end; at index 4
// it is left alone.
void DialogSystem::OnUpdate() {
    if (!shown_) return;
    // A dialog waits for its answer in front of whatever opened after it, the match's results included.
    if (const Engine::Object* parent = Owner().Parent(); parent && Owner().SiblingIndex() + 1 < parent->ChildCount())
        Owner().SetSiblingIndex(std::numeric_limits<std::size_t>::max());
    if (panels_ && panels_->IsPressedBackButton(this, GetTime().Frame())) CloseDialog();
}

// Three texts for a dialog with OK, four for one with Yes and No. The pointers belong to the
// dialog's own widgets.
std::vector<const Engine::UiText*> DialogSystem::ShownTexts() const {
    std::vector<const Engine::UiText*> texts = {txtTitle.Get(), txtContent.Get()};
    if (IsTwoButtons()) {
        texts.push_back(txtYes.Get());
        texts.push_back(txtNo.Get());
    } else {
        texts.push_back(txtOk.Get());
    }
    return texts;
}

}  // namespace Game
