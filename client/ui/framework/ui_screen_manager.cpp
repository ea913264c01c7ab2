/*
 * Opens popups through registered makers and keeps them on a stack whose last live, active entry
 * is the front one. ShowPopup and HidePopup change that stack and the back-key panels together,
 * then have the dimmer and the screen behind follow whatever popup is now in front. Popups can
 * also be destroyed or switched off elsewhere, so the stack is read through checks for that
 * instead of being taken as it stands. The same component turns the registered spinners once a
 * frame.
 */
#include "client/ui/framework/ui_screen_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"

namespace Game {

bool UIScreenManager::RegisterPopup(const std::string& name, PopupMaker make) {
    return dicPopup_.emplace(name, std::move(make)).second;
}

void UIScreenManager::DropGone() {
    std::erase_if(stackPopup_, [](const Engine::Ref<PopupBase>& p) { return !p || !p->Owner().ActiveSelf(); });
}

// Skips entries that are gone or switched off without erasing them, so the answer is right even
// before DropGone has run.
PopupBase* UIScreenManager::GetTopPopup() const {
    for (auto it = stackPopup_.rbegin(); it != stackPopup_.rend(); ++it) {
        if (PopupBase* popup = it->Get(); popup && popup->Owner().ActiveSelf()) return popup;
    }
    return nullptr;
}

std::size_t UIScreenManager::PopupCount() const {
    return static_cast<std::size_t>(std::count_if(stackPopup_.begin(), stackPopup_.end(),
                                                  [](const auto& p) { return p && p->Owner().ActiveSelf(); }));
}

PopupBase& UIScreenManager::ShowPopup(const std::string& name, std::function<void()> onClose) {
    auto found = dicPopup_.find(name);
    if (found == dicPopup_.end()) throw std::invalid_argument("no popup named '" + name + "'");
    Engine::Object& made = found->second(Owner());
    PopupBase* popup = made.Get<PopupBase>();
    if (!popup) {
        // What the maker built is already in the scene, so it is destroyed before the throw;
        // otherwise it would stay there with nothing to close it.
        GetScene().Destroy(made);
        throw std::invalid_argument("the popup '" + name + "' has no PopupBase");
    }
    popup->SetController(*this);
    if (onClose) popup->onCloseEvent = std::move(onClose);
    popup->OnShowPopup();
    DropGone();
    stackPopup_.emplace_back(popup);
    panels_.PushUIPanel(*popup);
    if (popup->IsFullScreen()) SetActiveCurrentScreen(false);
    PlaceDimmer();
    return *popup;
}

void UIScreenManager::PlaceDimmer() {
    PopupBase* top = GetTopPopup();
    if (!top) {
        SetBgPopup(false);
        return;
    }
    Engine::Object& dimmer = canvasBg->Owner();
    // Both moves go to the last place, and their order matters. With four children the dimmer goes
    // to 3, then the popup takes 3 and pushes the dimmer to 2, right behind it.
    const std::size_t last = Owner().ChildCount() - 1;
    if (dimmer.Parent() == &Owner()) dimmer.SetSiblingIndex(last);
    top->Owner().SetSiblingIndex(last);
    SetBgPopup(!top->IsFullScreen());
    // A windowed popup that cannot close still gets a dimmer that blocks touches, but one that
    // does not react to them.
    canvasBg->interactable = !top->IsFullScreen() && top->CanClose();
}

void UIScreenManager::HideAheadPopup(bool setActiveCurrentScreen) {
    if (PopupBase* top = GetTopPopup()) HidePopup(*top, setActiveCurrentScreen);
}

void UIScreenManager::HidePopup(PopupBase& popup, bool setActiveCurrentScreen) {
    DropGone();
    auto at = std::find_if(stackPopup_.begin(), stackPopup_.end(), [&](const auto& p) { return p.Get() == &popup; });
    if (at == stackPopup_.end()) return;
    // Taken off both stacks before OnHidePopup runs, so a second HidePopup for the same popup from
    // in there finds nothing and returns.
    stackPopup_.erase(at);
    panels_.PopUIPanel(popup);
    popup.OnHidePopup();
    // Off at once, so that it neither draws nor takes the back key again in this frame; gone at its end.
    popup.Owner().SetActive(false);
    GetScene().Destroy(popup.Owner());
    if (GetTopPopup()) {
        PlaceDimmer();
        return;
    }
    if (setActiveCurrentScreen) SetActiveCurrentScreen(true);
    SetBgPopup(false);
}

void UIScreenManager::HideAllPopups() {
    SetBgPopup(false);
    Base::Log::Debug("Stack popup count: {}", PopupCount());
    while (GetTopPopup()) HideAheadPopup(true);
}

// Works through the group's alpha and touch flags; the screen's object itself stays active.
void UIScreenManager::SetActiveCurrentScreen(bool active) {
    if (!currentScreen_) return;
    currentScreen_->SetAlpha(active ? 1.0f : 0.0f);
    currentScreen_->blocksTouches = active;
    currentScreen_->interactable = active;
}

void UIScreenManager::SetBgPopup(bool shown) {
    canvasBg->SetAlpha(shown ? 1.0f : 0.0f);
    canvasBg->blocksTouches = shown;
}

void UIScreenManager::OnUpdate() {
    std::erase_if(spinners_, [](const Engine::Ref<RotationObject>& spinner) { return !spinner; });
    const auto delta = static_cast<float>(GetTime().Delta());
    for (const Engine::Ref<RotationObject>& spinner : spinners_)
        if (spinner->IsLive()) spinner->DoUpdate(delta);
}

bool UIScreenManager::AddSpinner(RotationObject& spinner) {
    // Dead spinners are cleared first so that they do not count towards the limit: with 100 live
    // ones the next is refused.
    std::erase_if(spinners_, [](const Engine::Ref<RotationObject>& s) { return !s; });
    if (spinners_.size() >= kMaxSpinners) return false;
    spinners_.emplace_back(&spinner);
    return true;
}

void UIScreenManager::OnKeyDown(const std::string& key) {
    if (key == "Escape") panels_.BackKeyDown(GetTime().Frame());
}

}  // namespace Game
