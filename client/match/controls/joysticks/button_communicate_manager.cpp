/*
 * Holds a press record for each emote and ping button: the Release methods raise its up flag, and
 * GetInput or DropPresses lowers it, so a touch and its reading may happen at different times.
 * Bind must run before Init, since it sizes the vectors that are indexed alongside the widgets.
 * Every accepted release starts a cool-down, which DoUpdate counts off; until it ends, pings are
 * refused and the panel cannot open.
 */
#include "client/match/controls/joysticks/button_communicate_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "client/data/config/avatar_configs.h"
#include "platform/base/log.h"
#include "platform/engine/core/report.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

// Solves for the state at the end of the step, which keeps the spring stable on long frames. With
// h = 0.1, a value of 1.1 moving at 3 towards 1 becomes about 1.21 moving at about 1.10.
void ButtonCommunicateManager::SpringStep(float& value, float& velocity, float target, float h) {
    const float f = 1.0f + 2.0f * h * kDampingRatio * kOmega;
    const float a = h * kOmega * kOmega;
    const float b = h * a;
    const float d = 1.0f / (f + b);
    // The velocity below needs the value from before the step, which the next line overwrites.
    const float old = value;
    value = (f * value + h * velocity + b * target) * d;
    velocity = (velocity + a * (target - old)) * d;
}

void ButtonCommunicateManager::Bind(const Widgets& widgets, float seconds) {
    widgets_ = widgets;
    interval = tempInterval = seconds;
    x = kStartScale;
    v = kStartVelocity;
    // Fresh records are inactive, so ReleaseEmote ignores its buttons until Init has dealt the
    // deck.
    emotes_.assign(widgets.emotes.size(), {});
    scales_.assign(widgets.emotes.size(), glm::vec2(1.0f));
    press_.assign(widgets.emotes.size(), 1.0f);
    pings_.clear();
    const uint8_t pingIds[] = {kPingAttack, kPingDefend, kPingRegroup};
    for (size_t i = 0; i < widgets.pings.size(); ++i)
        pings_.push_back({.id = i < 3 ? pingIds[i] : uint8_t{0}, .active = true});
    DoEmojiPanel(false);
}

void ButtonCommunicateManager::Init(const std::vector<int32_t>& emotes, const EmoteAnimConfig& table) {
    // Filtering before dealing closes the gaps: ids 5, 0, 7 become the deck 5, 7, and the second
    // button sends 7.
    std::vector<int32_t> deck;
    for (int32_t id : emotes)
        if (id >= kFirstEmoteId && id <= kLastEmoteId) deck.push_back(id);
    for (size_t i = 0; i < emotes_.size(); ++i) {
        const bool owned = i < deck.size();
        emotes_[i] = {.id = owned ? static_cast<uint8_t>(deck[i] & 0xFF) : uint8_t{0}, .active = owned};
        Engine::UiButton* button = widgets_.emotes[i];
        if (!button) continue;
        // A slot past the deck stays in the row as it is laid out, a place that takes no touch; an icon laid
        // out without a picture would be a bare box, so the slot shows empty.
        button->Owner().SetActive(true);
        button->touchable = owned;
        if (owned) {
            ShowEmote(*button, deck[i], table);
        } else if (Engine::Object* icon = button->Owner().Find("icon")) {
            const auto* image = icon->Get<Engine::UiImage>();
            if (image && !image->texture) icon->SetActive(false);
        }
    }
    // The hint goes by the filtered deck, so a list holding only ids that cannot be sent shows it
    // too.
    if (widgets_.hint) widgets_.hint->Owner().SetActive(deck.empty());
}

void ButtonCommunicateManager::ShowEmote(Engine::UiButton& button, int32_t id, const EmoteAnimConfig& table) {
    Engine::Object* icon = button.Owner().Find("icon");
    Engine::UiImage* image = icon ? icon->Get<Engine::UiImage>() : nullptr;
    if (!image) return;
    const std::string* sprite = table.GetEmojSprite(id);
    // A deck may hold an emote the table no longer has: its button stays, without a picture.
    if (!sprite) Base::Log::Warn("the emote {} of the deck is not in the emote table", id);
    // A missing table entry and a picture that fails to load both hide the icon, but only the
    // second is reported as an error below.
    const bool shown = sprite && image->SetSprite(*sprite);
    icon->SetActive(shown);
    if (sprite && !shown)
        Engine::Guarded("ButtonCommunicateManager",
                        [&] { throw std::runtime_error("the emote picture " + *sprite + " is not in the bundles"); });
}

void ButtonCommunicateManager::StartCoolDown() {
    ready = false;
    tempInterval = interval;
}

void ButtonCommunicateManager::ReleaseEmote(int index) {
    if (index < 0 || index >= static_cast<int>(emotes_.size()) || !emotes_[static_cast<size_t>(index)].active) return;
    // The press is only marked here; its id goes out when GetInput reaches it.
    emotes_[static_cast<size_t>(index)].up = true;
    // The cool-down does not stop the panel from closing, because OnShow tests ready only on its
    // way to opening.
    StartCoolDown();
    // Choosing an emote closes the panel.
    if (isShowing) OnShow();
}

void ButtonCommunicateManager::ReleasePing(int index) {
    if (index < 0 || index >= static_cast<int>(pings_.size()) || !ready) return;
    pings_[static_cast<size_t>(index)].up = true;
    StartCoolDown();
}

// Takes one press a call and leaves the others: with an emote and the attack ping both up, the
// first call returns the emote's id and the next 201. Two releases of one button before a read
// count as one.
uint8_t ButtonCommunicateManager::GetInput() {
    for (auto* list : {&emotes_, &pings_})
        for (Press& press : *list)
            if (press.up) {
                press.up = false;
                return press.id;
            }
    return 0;
}

void ButtonCommunicateManager::DropPresses() {
    for (auto* list : {&emotes_, &pings_})
        for (Press& press : *list) press.up = false;
}

void ButtonCommunicateManager::DoUpdate(float deltaTime) {
    // The swell and the spring are stepped before ApplyScale, which multiplies them together for
    // this frame.
    StepPress(deltaTime);
    if (!ready) {
        tempInterval -= deltaTime;
        if (tempInterval <= 0.0f) {
            ready = true;
            tempInterval = interval;
        }
    } else if (x != kTargetScale) {
        // Runs only while ready, so a cool-down freezes the spring where it stands. OnShow sets it
        // going again by resetting x.
        SpringStep(x, v, kTargetScale, deltaTime);
    }
    ApplyScale();
}

void ButtonCommunicateManager::StepPress(float deltaTime) {
    // Bind gave press_ the length of widgets_.emotes, so one index serves both. The swell grows by
    // 0.1 in 0.1 seconds, so a frame of 0.02 adds 0.02 and the fifth reaches the cap.
    for (size_t i = 0; i < press_.size(); ++i) {
        const Engine::UiButton* button = widgets_.emotes[i];
        if (button && button->Pressed())
            press_[i] = std::min(kPressScale, press_[i] + (kPressScale - 1.0f) * deltaTime / kPressSeconds);
        else
            press_[i] = 1.0f;
    }
}

// The buttons settle with the spring about their own centres, as wide as they are short of their height
// and the other way about, so that they squash and stretch.
void ButtonCommunicateManager::ApplyScale() {
    // The two axes always add up to twice the target: 1.1 across goes with 0.9 down.
    const glm::vec2 spring(x, 2.0f * kTargetScale - x);
    for (size_t i = 0; i < scales_.size(); ++i) {
        scales_[i] = spring * press_[i];
        if (Engine::UiButton* button = widgets_.emotes[i])
            if (auto* node = button->Owner().Get<Engine::UiNode>()) node->scale = scales_[i];
    }
}

void ButtonCommunicateManager::DoEmojiPanel(bool shown) {
    if (Engine::UiGroup* group = widgets_.emojiGroup) {
        // Alpha and the two touch flags change together, so that a panel nobody can see does not
        // take touches.
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->interactable = shown;
        group->blocksTouches = shown;
    }
    if (Engine::UiButton* catcher = widgets_.catcher) {
        catcher->Owner().SetActive(shown);
    }
}

void ButtonCommunicateManager::OnShow() {
    Engine::UiGroup* pingsGroup = widgets_.communicateGroup;
    if (isShowing) {
        DoEmojiPanel(false);
        isShowing = false;
        if (pingsGroup) {
            // Undoes the dimming and locking done on opening, without which the pings would stay
            // out of reach.
            pingsGroup->interactable = pingsGroup->blocksTouches = true;
            pingsGroup->SetAlpha(1.0f);
        }
        return;
    }
    if (!ready) return;
    // Each opening pops afresh from the start values, wherever the last one left the spring.
    x = kStartScale;
    v = kStartVelocity;
    if (pingsGroup) {
        pingsGroup->SetAlpha(0.5f);
        pingsGroup->interactable = pingsGroup->blocksTouches = false;
    }
    isShowing = true;
    DoEmojiPanel(true);
}

}  // namespace Game
