/*
 * Formats countdowns, runs delayed calls and drives groups of toggles. A press reaches
 * ToggleBase::SelectedToggle, which calls the handler that ToggleSwap put there; the group then
 * moves its current toggle and its target in Select and tells its own listener. The marker follows
 * transTarget, either a little each frame or, in ToggleSwapStatic, by becoming its child.
 * ToggleItemBase stands apart from these groups: it wraps an engine toggle and locks it while it
 * is on.
 */
#include "client/ui_kit/widgets/toggles.h"

#include <stdexcept>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "client/data/config/sound_types.h"
#include "client/ui_kit/ui_util.h"
#include "platform/base/log.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

// The limits are passed by a single second, not reached: 90000 seconds is exactly 25 hours and
// still reads as 25 hours 0 minutes, while 90001 reads as 1 day 1 hour. Likewise 3900 seconds
// gives 65 minutes 0 seconds and 3901 gives 1 hour 5 minutes. What is left below the smaller unit
// is cut off, not rounded.
std::string TimeCountDown::GetTimeShow(int64_t seconds, float& timeDelayInSecond, const Units& units,
                                       bool isNeedLongDelay) {
    const int64_t minutes = seconds / 60;
    const int64_t hours = seconds / 3600;
    if (hours > 25 || (hours == 25 && seconds % 3600 > 0)) {
        timeDelayInSecond = isNeedLongDelay ? 3600.0f : 1.0f;
        return fmt::format("{}{} {}{}", hours / 24, units.day, hours % 24, units.hour);
    }
    if (minutes > 65 || (minutes == 65 && seconds % 60 > 0)) {
        timeDelayInSecond = isNeedLongDelay ? 60.0f : 1.0f;
        return fmt::format("{}{} {}{}", hours, units.hour, minutes % 60, units.minute);
    }
    timeDelayInSecond = 1.0f;
    return fmt::format("{}{} {}{}", minutes, units.minute, seconds % 60, units.second);
}

void TimerExtensions::DelayedCall(float delaySeconds, std::function<void()> action, Engine::Component& host) {
    if (!host.Owner().ActiveInHierarchy() || !host.CanHostRoutines()) return;
    // The delay and the action are parameters, not captures: a coroutine keeps its parameters in
    // its own frame, while captures would stay in this temporary lambda and be gone when the wait
    // ends.
    host.Start([](float delay, std::function<void()> run) -> Engine::Routine {
        co_await Engine::Seconds(delay);
        if (run) run();
    }(delaySeconds, std::move(action)));
}

void ToggleBase::OnStart() {
    if (Engine::UiButton* button = Owner().Get<Engine::UiButton>()) {
        button->clicked.Connect(*this, [this] { SelectedToggle(); });
    }
}

glm::vec3 ToggleBase::GetPosition() const { return Owner().Position(); }

// In a ToggleSwap the handler already calls OnSelected on a newly chosen toggle, and the call here
// makes it a second time, so an override must bear being repeated.
void ToggleBase::SelectedToggle() {
    if (OnSelectedEvent) OnSelectedEvent(index);
    OnSelected();
}

void ToggleBaseSelected::OnSelected() {
    if (objSelected) objSelected->SetActive(true);
}

void ToggleBaseSelected::OnDeselected() {
    if (objSelected) objSelected->SetActive(false);
}

void ToggleInHome::OnSelected() {
    Engine::Object& self = Owner();
    if (self.ChildCount() > 1) {
        txtName = Engine::Ref<Engine::Object>(&self.Child(1));
        txtName->SetActive(true);
    }
    if (!imgIcon && self.ChildCount() > 0) {
        transIcon = Engine::Ref<Engine::Object>(&self.Child(0));
        imgIcon = Engine::Ref<Engine::UiImage>(transIcon->Get<Engine::UiImage>());
    }
    if (!imgIcon) return;
    // Remembered once, at the first selection that finds a texture, so that OnDeselected can put
    // it back even if the icon's picture was changed in between.
    if (!sprDefaultIcon) sprDefaultIcon = imgIcon->texture;
    Engine::UiNode* icon = imgIcon->Owner().Get<Engine::UiNode>();
    if (!icon) return;
    // Either tween may still be driving the scale from an earlier selection, so both are stopped
    // before a new pop begins.
    pop_.Kill();
    settle_.Kill();
    pop_ = UIUtil::ScaleTo(*icon, glm::vec2(effectScale), 0.1).OnComplete([this, icon] {
        settle_ = UIUtil::ScaleTo(*icon, glm::vec2(highlightScale), 0.1);
    });
}

void ToggleInHome::OnDeselected() {
    if (Owner().ChildCount() > 1) Owner().Child(1).SetActive(false);
    if (!imgIcon) return;
    pop_.Kill();
    settle_.Kill();
    // Only a picture it remembered: one never selected keeps the icon it was given.
    if (sprDefaultIcon) imgIcon->texture = sprDefaultIcon;
    if (Engine::UiNode* icon = imgIcon->Owner().Get<Engine::UiNode>()) icon->scale = glm::vec2(1.0f);
}

void ToggleSwap::OnCreated() {
    for (auto& toggle : arrayToggleItem) {
        // This takes the toggle's only OnSelectedEvent slot, so a later SetEvent on a toggle in
        // the group would cut the group off from its presses.
        if (toggle) toggle->OnSelectedEvent = [this](int i) { OnSelectedHandle(i); };
    }
}

void ToggleSwap::GetItem() {
    arrayToggleItem.clear();
    int next = 0;
    for (ToggleBase* toggle : Owner().GetAllInChildren<ToggleBase>(true)) {
        toggle->index = next++;
        arrayToggleItem.emplace_back(toggle);
    }
}

ToggleBase& ToggleSwap::GetToggle(int index) const {
    for (const auto& toggle : arrayToggleItem) {
        if (toggle && toggle->index == index) return *toggle;
    }
    throw std::out_of_range("toggle index is not available !");
}

void ToggleSwap::Select(int index) {
    // Looked up first: an index no toggle has leaves the selection as it was.
    ToggleBase& toggle = GetToggle(index);
    if (currentToggleSelected) currentToggleSelected->Deselected();
    currentToggleSelected = Engine::Ref<ToggleBase>(&toggle);
    transTarget = Engine::Ref<Engine::Object>(&toggle.Owner());
}

ToggleSwap& ToggleSwap::SetDefault(int index, bool hasCallback) {
    Select(index);
    SetDefaultSelected(index);
    if (hasCallback) {
        // Handled as a fresh selection, not as a second press of the toggle it just made current.
        currentToggleSelected = {};
        // With no current toggle, OnSelectedHandle passes its second-press test and goes on to
        // OnSelected and the listener.
        OnSelectedHandle(index);
        if (OnSelectedEvent) OnSelectedEvent(index);
    }
    return *this;
}

ToggleSwap& ToggleSwap::SetIndex(int index, bool hasCallback) {
    // The range comes from the count, but Select searches by each toggle's own index. With three
    // toggles 0 to 2 pass, and GetToggle still throws if none of them carries that number, as may
    // happen when GetItem has not numbered them.
    if (index < 0 || index >= static_cast<int>(arrayToggleItem.size())) return *this;
    Select(index);
    currentToggleSelected->OnSelected();
    UpdateStateSeleted();
    if (hasCallback && OnSelectedEvent) OnSelectedEvent(index);
    return *this;
}

void ToggleSwap::OnSelectedHandle(int index) {
    if (currentToggleSelected && currentToggleSelected->index == index) {
        if (currentToggleSelected->onSecondClickEvent) currentToggleSelected->onSecondClickEvent();
        return;
    }
    Select(index);
    currentToggleSelected->OnSelected();
    if (OnSelectedEvent) OnSelectedEvent(index);
    // Comes after the listener and reads the current toggle afresh, so if the listener selected
    // another one, the marker goes to that.
    UpdateStateSeleted();
}

void ToggleSwap::SetDefaultSelected(int) {
    if (transDirect && transTarget) transDirect->SetPosition(transTarget->Position());
}

void ToggleSwap::UpdateStateSeleted() {
    if (currentToggleSelected) transTarget = Engine::Ref<Engine::Object>(&currentToggleSelected->Owner());
}

void ToggleSwap::OnUpdate() {
    if (!transDirect || !transTarget) return;
    // The share of the remaining distance covered this frame: at speed 10 a frame of 0.02 seconds
    // covers a fifth of it. A frame of 0.25 seconds would give 2.5, which the clamp cuts to 1 so
    // the marker lands on the target and does not overshoot.
    const float t = glm::clamp(static_cast<float>(GetTime().Delta()) * speed, 0.0f, 1.0f);
    transDirect->SetPosition(glm::mix(transDirect->Position(), transTarget->Position(), t));
}

void ToggleSwapStatic::AttachMarker() {
    if (!transDirect || !transTarget) return;
    transDirect->SetParent(&*transTarget, Engine::Keep::Local);
    transDirect->SetSiblingIndex(0);
    transDirect->SetLocalPosition(glm::vec3(0.0f));
}

void ToggleSwapStatic::SetDefaultSelected(int index) {
    Base::Log::Debug("SetDefaultSelected -ToggleSwapStatic - {}", index);
    AttachMarker();
}

void ToggleSwapStatic::UpdateStateSeleted() {
    // The base call comes first because it refreshes transTarget, which AttachMarker reads.
    ToggleSwap::UpdateStateSeleted();
    AttachMarker();
}

void ToggleItemBase::OnCreated() {
    if (!toggle) toggle = Engine::Ref<Engine::UiToggle>(Owner().Get<Engine::UiToggle>());
    if (toggle) toggle->valueChanged.Connect(*this, [this](bool isOn) { OnValueChange(isOn); });
}

void ToggleItemBase::ShowState(bool isOn) {
    if (imgToggle) imgToggle->SetSprite(isOn ? sprActive : sprDeactive);
    if (!toggle) return;
    Engine::Object& object = toggle->Owner();
    Engine::UiGroup* group = object.Get<Engine::UiGroup>();
    if (!group) group = &object.Add<Engine::UiGroup>();
    group->interactable = !isOn;
}

// The listener gets the index for a switch to off as well as to on, so it has to look at the
// toggle itself to tell them apart.
void ToggleItemBase::OnValueChange(bool isOn) {
    ShowState(isOn);
    if (onToggleChange) onToggleChange(index);
}

void ToggleItemBase::SetToggle(bool isOn) {
    if (toggle) toggle->SetOn(isOn);
    // Repeated here so that the picture and the lock are right even when the toggle already had
    // this value or there is no toggle at all.
    ShowState(isOn);
    if (!isOn) return;
    ServicesOr(services).PlaySound(MenuSfxType::snd_gui_subtab);
}

void ToggleItemBase::GetComponent() {
    imgToggle = Engine::Ref<Engine::UiImage>(Owner().Get<Engine::UiImage>());
    toggle = Engine::Ref<Engine::UiToggle>(Owner().Get<Engine::UiToggle>());
}

void ToggleItemBase::GetComponentChild0() {
    imgToggle =
        Engine::Ref<Engine::UiImage>(Owner().ChildCount() > 0 ? Owner().Child(0).Get<Engine::UiImage>() : nullptr);
    toggle = Engine::Ref<Engine::UiToggle>(Owner().Get<Engine::UiToggle>());
}

}  // namespace Game
