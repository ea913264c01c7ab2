/*
 * Runs one confirmation overlay whose content is a view kept for each item kind or a temporary
 * clone of a given object, and a toast that ages on its own clock. Both SetData overloads open the
 * overlay and push it on the back-key stack when there is one; SetEvent supplies the price caption
 * and the handler. The confirm click and the back key both end in Close, which drops the handler,
 * resets the view and pops the stack. Item views animate in when given data and are reset on
 * close, ready for reuse.
 */
#include "client/ui_kit/popups/confirm_mgr.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "client/data/config/param_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_services.h"
#include "client/ui_kit/ui_util.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

// Open, the darkening fades in while the view and the button are there at once; closed, all of it goes at once.
void ConfirmMgr::ShowOverlay(bool shown) {
    // A fade in still running would go on raising the alpha after a close.
    darken_.Kill();
    if (shown) {
        darken_ = Engine::Fade(*uiBackgroundEf, overlayAlpha, kDarkenSeconds);
    } else {
        uiBackgroundEf->SetAlpha(0.0f);
    }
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
    // Taken before a toast has moved the node; each toast starts from here and rises relative to
    // it.
    notiHome_ = canvasNoti->Owner().Require<Engine::UiNode>().position;
}

void ConfirmMgr::Initialize() {
    // A stack set earlier is kept. With none at all the overlay still opens and closes, only
    // without the back key.
    if (!panels_)
        if (UIScreenManager* screens = ServicesOr(services).Screens()) panels_ = &screens->Panels();
}

void BaseItemConfirm::SetData(const IConfirmItem& item) {
    Fill(item);
    Engine::UiGroup& group = Owner().Require<Engine::UiGroup>();
    group.SetAlpha(0.0f);
    fade_.Kill();
    swell_.Kill();
    fade_ = Engine::Fade(group, 1.0f, kFadeSeconds);
    // The scale is not reset here: OnClose puts it back to 1, so a reused view swells from its own
    // size again.
    swell_ = UIUtil::ScaleTo(Owner().Require<Engine::UiNode>(), glm::vec2(kSwellScale), kSwellSeconds);
    swell_.SetEase(Engine::Ease::OutBack);
}

void BaseItemConfirm::OnClose() {
    fade_.Kill();
    swell_.Kill();
    Owner().Require<Engine::UiGroup>().SetAlpha(0.0f);
    Owner().Require<Engine::UiNode>().scale = glm::vec2(1.0f);
}

void ConfirmMgr::Open() {
    ShowOverlay(true);
    open_ = true;
    if (panels_) panels_->PushUIPanel(*this);
}

// The first maker listed for the kind wins. The result points into arrayPrefabs_, and is null for
// a kind without a maker.
const ConfirmMgr::ViewMaker* ConfirmMgr::GetPrefabs(ConfirmType type) const {
    for (const auto& [kind, make] : arrayPrefabs_)
        if (kind == type) return &make;
    return nullptr;
}

ConfirmMgr& ConfirmMgr::SetData(const IConfirmItem& item) {
    ShowOverlay(true);
    // A view that fails to build is reported and the overlay opens regardless, so it can still be
    // closed in the usual ways.
    try {
        SpawnItem(item);
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "ConfirmMgr::SetData");
    }
    open_ = true;
    if (panels_) panels_->PushUIPanel(*this);
    return *this;
}

// Each kind's view is made once, in the middle of the overlay, and given every later item of its kind.
void ConfirmMgr::SpawnItem(const IConfirmItem& item) {
    const ConfirmType type = item.GetConfirmType();
    // An entry whose reference is empty counts as not made, and the view is built again below.
    if (auto made = dicItems_.find(type); made != dicItems_.end() && made->second) {
        lastViewer_ = made->second;
        lastViewer_->SetData(item);
        return;
    }
    const ViewMaker* make = GetPrefabs(type);
    if (!make) return;
    Engine::Object& object = (*make)(viewSlot->Owner());
    BaseItemConfirm* view = object.Get<BaseItemConfirm>();
    if (!view) {
        // Destroyed before the throw, or the unusable object would stay in the slot.
        GetScene().Destroy(object);
        throw std::invalid_argument("the confirm view of " + Base::EnumToString(type) + " is no BaseItemConfirm");
    }
    object.Require<Engine::UiNode>().position = glm::vec2(0.0f);
    view->SetData(item);
    dicItems_[type] = Engine::Ref<BaseItemConfirm>(view);
    lastViewer_ = dicItems_[type];
}

ConfirmMgr& ConfirmMgr::SetData(const Engine::Object* view) {
    // At most one clone exists at a time. A null view removes the earlier one and opens the
    // overlay without a clone.
    if (transTempClone_) GetScene().Destroy(*transTempClone_);
    transTempClone_ = nullptr;
    if (view) transTempClone_ = Engine::Ref<Engine::Object>(GetScene().Instantiate(*view, &viewSlot->Owner()));
    Open();
    return *this;
}

ConfirmMgr& ConfirmMgr::SetEvent(const std::string& price, std::function<void()> onConfirm) {
    // A gem or coin price whose amount is no number buys nothing: the caption would not be the price paid.
    const bool currency = !price.empty() && (price[0] == '#' || price[0] == '&');
    try {
        // The amount is not used; the call is made for the exception it throws. Returning from the
        // catch leaves the caption, the breath and the handler as they were, so after a Close,
        // which clears the handler, a click still does nothing.
        if (currency) UIUtil::GetIntPriceFromStr(price);
    } catch (const std::invalid_argument& e) {
        Base::Log::Warn("confirm: {}", e.what());
        return *this;
    }
    // Rewound first: a breath begun at an earlier price starts again from the button's own size.
    if (tweenBtn) tweenBtn.Rewind();
    tweenBtn.Kill();
    tweenBtn = UIUtil::ScaleTo(btnConfirm->Owner().Require<Engine::UiNode>(), glm::vec2(kBreathScale), kBreathSeconds);
    // The breath has no end of its own; Close or the next SetEvent has to kill it.
    tweenBtn.SetEase(Engine::Ease::InOutSine).SetLoops(Engine::kEndless, Engine::LoopType::Yoyo);
    UIUtil::SetPrice(ServicesOr(services).Texts(), ServicesOr(services).Param(), ServicesOr(services).Sprites(),
                     txtButton.Get(), price);
    // The first character is read only for a currency price, so an empty price never gets that
    // far.
    btnConfirm->role = !currency         ? Engine::UiButtonRole::Confirm
                       : price[0] == '#' ? Engine::UiButtonRole::Gem
                                         : Engine::UiButtonRole::Action;
    eventHandle_ = std::move(onConfirm);
    return *this;
}

void ConfirmMgr::OnClick() {
    if (!eventHandle_) return;
    // Run once, taken before the close, which drops whatever handler is left.
    std::function<void()> handle = std::exchange(eventHandle_, nullptr);
    Close();
    // Runs after the close, so a handler may open the next confirmation without Close undoing it.
    handle();
}

void ConfirmMgr::Close() {
    eventHandle_ = nullptr;  // a closed confirmation confirms nothing
    // Rewinding brings the button back to its resting size; a kill alone would leave it at the
    // size of that moment.
    if (tweenBtn) tweenBtn.Rewind();
    tweenBtn.Kill();
    if (lastViewer_) lastViewer_->OnClose();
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
    // Zero starts the toast's clock and a negative age means no toast. A new text during an old
    // toast starts the whole course again.
    notiAge_ = 0.0;
}

void ConfirmMgr::OnUpdate() {
    if (open_ && panels_ && panels_->IsPressedBackButton(this, GetTime().Frame())) Close();
    if (notiAge_ < 0.0) return;
    // Unscaled time keeps the toast moving at its own pace when the game's time is slowed or
    // stopped.
    notiAge_ += GetTime().UnscaledDelta();
    // The interface's animation constants give the height the toast rises to and how long it takes.
    const ConstParam& param = ServicesOr(services).Param();
    // The rise is held at 1 once its time is over. If it took 0.5 seconds, an age of 0.25 would
    // put the toast at half its height.
    const double rise = std::min(notiAge_ / param.TM_DURATION, 1.0);
    Engine::UiNode& node = canvasNoti->Owner().Require<Engine::UiNode>();
    node.position = notiHome_ - glm::vec2(0.0f, notiWorldUnit * param.TM_MOVE_TO * static_cast<float>(rise));
    if (notiAge_ <= param.TM_DURATION) return;
    // The fade begins where the rise ends. With a rise of 0.5 seconds and a notiFade of 2, an age
    // of 1.5 gives a fade of 0.5 and so half the alpha.
    const double fade = (notiAge_ - param.TM_DURATION) / notiFade;
    canvasNoti->SetAlpha(static_cast<float>(std::max(0.0, 1.0 - fade)));
    if (fade >= 1.0) notiAge_ = -1.0;
}

void CommingSoon::OnUpdate() {
    const auto delta = static_cast<float>(GetTime().Delta());
    timeLeft -= delta;
    // In the last kFadeFrom seconds the alpha falls by speed per second and stops at 0. The close
    // below depends on the time alone, whatever alpha is left.
    if (timeLeft <= kFadeFrom) objCanvasGroup->SetAlpha(std::max(0.0f, objCanvasGroup->Alpha() - delta * speed));
    if (timeLeft <= 0.0f) CloseToast();
}

// Restores the full time and alpha while hiding, so the next activation starts afresh.
void CommingSoon::CloseToast() {
    Owner().SetActive(false);
    timeLeft = timer;
    objCanvasGroup->SetAlpha(1.0f);
}

}  // namespace Game
