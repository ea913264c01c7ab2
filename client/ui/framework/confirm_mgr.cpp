/*
 * Runs the purchase confirmation overlay and a toast that work independently of each other.
 * SetData opens the overlay and SetEvent gives it a price and a handler; both return the manager
 * so calls can be chained. OnClick or Close ends it, while OnUpdate polls the back key and moves
 * the toast.
 */
#include "client/ui/framework/confirm_mgr.h"

#include <limits>
#include <stdexcept>

#include "client/ui/framework/ui_screen_manager.h"
#include "client/ui/framework/ui_util.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"

namespace Game {

void ConfirmMgr::ShowOverlay(bool shown) {
    uiBackgroundEf->SetAlpha(shown ? overlayAlpha : 0.0f);
    // The touch flags change together with the alpha, so the hidden overlay does not go on
    // blocking touches.
    uiBackgroundEf->blocksTouches = shown;
    uiBackgroundEf->interactable = shown;
    canvasContent->SetAlpha(shown ? 1.0f : 0.0f);
    canvasContent->blocksTouches = shown;
    canvasContent->interactable = shown;
}

void ConfirmMgr::OnCreated() {
    Register(*this);
    ShowOverlay(false);
    canvasNoti->SetAlpha(0.0f);
    // Every toast starts from this position, and the rise is measured from it, so it is read
    // before any toast has moved the node.
    notiHome_ = canvasNoti->Owner().Require<Engine::UiNode>().position;
}

void ConfirmMgr::Initialize() {
    // Panels already given through SetPanels are kept.
    if (!panels_)
        if (UIScreenManager* screens = UIScreenManager::Existing()) panels_ = &screens->Panels();
}

ConfirmMgr& ConfirmMgr::SetData(const Engine::Object* view) {
    ShowOverlay(true);
    // A second SetData without a Close in between replaces the earlier copy instead of stacking
    // another on it.
    if (transTempClone_) GetScene().Destroy(*transTempClone_);
    transTempClone_ = nullptr;
    if (view) transTempClone_ = Engine::Ref<Engine::Object>(GetScene().Instantiate(*view, &viewSlot->Owner()));
    open_ = true;
    if (panels_) panels_->PushUIPanel(*this);
    return *this;
}

ConfirmMgr& ConfirmMgr::SetEvent(const std::string& price, std::function<void()> onConfirm) {
    // A gem or coin price whose amount is no number buys nothing: the caption would not be the price paid.
    const bool currency = !price.empty() && (price[0] == '#' || price[0] == '&');
    try {
        // Called only for its exception; the amount is discarded. It runs before any change, so a
        // refused price leaves caption, role and handler as they were.
        if (currency) UIUtil::GetIntPriceFromStr(price);
    } catch (const std::invalid_argument& e) {
        Base::Log::Warn("confirm: {}", e.what());
        return *this;
    }
    UIUtil::SetPrice(txtButton.Get(), price);
    // "#120" gives the Gem role, "&500" gives Action, and any other text, an empty one included,
    // gives Confirm.
    btnConfirm->role = !currency         ? Engine::UiButtonRole::Confirm
                       : price[0] == '#' ? Engine::UiButtonRole::Gem
                                         : Engine::UiButtonRole::Action;
    eventHandle_ = std::move(onConfirm);
    return *this;
}

void ConfirmMgr::OnClick() {
    // Without a stored handler the press does nothing and the overlay stays open.
    if (!eventHandle_) return;
    // Taken before the close, which drops whatever handler is left.
    std::function<void()> handle = std::move(eventHandle_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    eventHandle_ = nullptr;
    Close();
    // Runs last, so a handler that opens the overlay again is not undone by the close.
    handle();
}

void ConfirmMgr::Close() {
    eventHandle_ = nullptr;
    if (transTempClone_) GetScene().Destroy(*transTempClone_);
    transTempClone_ = nullptr;
    ShowOverlay(false);
    open_ = false;
    if (panels_) panels_->PopUIPanel(*this);
}

void ConfirmMgr::PushNoti(const std::string& text) {
    // Last among its siblings: over whatever opened since the overlay was loaded.
    Owner().SetSiblingIndex(std::numeric_limits<std::size_t>::max());
    txtNoti->text = text;
    canvasNoti->SetAlpha(1.0f);
    canvasNoti->Owner().Require<Engine::UiNode>().position = notiHome_;
    notiAge_ = 0.0;
}

void ConfirmMgr::OnUpdate() {
    // Stands before the idle return below, or the back key would work only during a toast.
    if (open_ && panels_ && panels_->IsPressedBackButton(this, GetTime().Frame())) Close();
    if (notiAge_ < 0.0) return;
    notiAge_ += GetTime().UnscaledDelta();
    // The interface's animation constants give the height the toast rises to and how long it takes.
    const ConstParam& param = UIUtil::Param();
    // Grows linearly from 0 to 1, then holds at 1 while the toast fades.
    const double rise = std::min(notiAge_ / param.TM_DURATION, 1.0);
    Engine::UiNode& node = canvasNoti->Owner().Require<Engine::UiNode>();
    node.position = notiHome_ - glm::vec2(0.0f, notiWorldUnit * param.TM_MOVE_TO * static_cast<float>(rise));
    if (notiAge_ <= param.TM_DURATION) return;
    // With notiFade at 0.25, 0.1 seconds past the rise gives 0.4, hence an alpha of 0.6.
    const double fade = (notiAge_ - param.TM_DURATION) / notiFade;
    canvasNoti->SetAlpha(static_cast<float>(std::max(0.0, 1.0 - fade)));
    // A negative age makes later updates return early until PushNoti sets it to 0.
    if (fade >= 1.0) notiAge_ = -1.0;
}

}  // namespace Game
