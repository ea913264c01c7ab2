/*
 * Places an information bubble beside a world position, animates it open and closed, and keeps its
 * touch state and its place among the back-key panels in step. Setup runs through CommonSetup,
 * which measures the bubble at full size, moves it onto the screen, corrects the arrow and only
 * then shrinks it to start growing. Closing runs through HideToastExplain, from a tap or from the
 * back key seen in OnUpdate. Two flags carry the state: isActive stays true until the closing
 * animation has ended, and hiding_ marks that animation. Both animations belong to the component,
 * so each start kills the one before.
 */
#include "client/home/top_bar/toast_info_view.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "client/data/config/sound_types.h"
#include "client/data/localization/localization_mgr.h"
#include "client/home/top_bar/top_bar.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

namespace {

// How far an arrow keeps from the ends of its bubble's side.
constexpr float kArrowCornerRoom = 48.0f;

// Replaces each exact "<br>" by a line feed, so "a<br>b" becomes "a", a line feed and "b". Other
// tags, such as colours, pass through unchanged. The result is never longer than the input, so the
// reserve is enough.
std::string Lines(std::string_view text) {
    static constexpr std::string_view kBreak = "<br>";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = text.find(kBreak); at != std::string_view::npos; at = text.find(kBreak)) {
        out.append(text.substr(0, at));
        out.push_back('\n');
        text.remove_prefix(at + kBreak.size());
    }
    out.append(text);
    return out;
}

}  // namespace

glm::vec2 KeepOnScreen(Engine::UiNode& bubble, const Engine::UiNode& screen) {
    const Engine::Rect box = bubble.CanvasRect();
    const Engine::Rect room = screen.CanvasRect();
    // Works on one axis. In a room from 0 to 1000, a box of 200 at 900 ends 100 too far and moves
    // by -100; one at -30 moves by 30. A box as large as the room or larger is aligned with the
    // room's start, since both ends cannot fit.
    const auto shift = [](float start, float size, float roomStart, float roomSize) {
        if (size >= roomSize || start < roomStart) return roomStart - start;
        const float over = start + size - (roomStart + roomSize);
        return over > 0.0f ? -over : 0.0f;
    };
    const glm::vec2 by{shift(box.x, box.width, room.x, room.width), shift(box.y, box.height, room.y, room.height)};
    if (by == glm::vec2(0.0f)) return by;
    // Laid out again at once, so that what is read from the node next already includes the move.
    bubble.position += by;
    bubble.RelayoutNow();
    return by;
}

void ToastInfoView::OnCreated() {
    // The layer that catches the closing tap is seen through: it takes taps without being drawn.
    if (objClose) {
        if (auto* layer = objClose->Get<Engine::UiGroup>()) {
            layer->SetAlpha(0.0f);
            layer->blocksTouches = true;
            layer->interactable = true;
        }
    }
    // Hiding works through the group's alpha and touch flags; the bubble's own object is not
    // switched off.
    SetActive(false);
}

// A bubble destroyed while open must not stay behind on the panel stack.
void ToastInfoView::OnDestroyed() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->Panels().PopUIPanel(*this);
}

const std::string& ToastInfoView::Text() const { return txtInfo->text; }

// Alpha and touch flags change together, so an unseen bubble takes no taps. Without a screen
// manager the visible part still changes and only the panel stack is left out.
void SetBubbleShown(Engine::Component& bubble, Engine::UiGroup& group, Engine::Object* close,
                    const UiServices* services, bool shown) {
    group.SetAlpha(shown ? 1.0f : 0.0f);
    group.blocksTouches = shown;
    group.interactable = shown;
    if (close) close->SetActive(shown);
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (!screens) return;
    if (shown) {
        screens->Panels().PushUIPanel(bubble);
    } else {
        screens->Panels().PopUIPanel(bubble);
    }
}

void ToastInfoView::SetActive(bool active) {
    isActive = active;
    SetBubbleShown(*this, *canvasGroup, objClose.Get(), services, active);
}

void ToastInfoView::SetupToastInfo(glm::vec2 anchor, float pivotX, const std::string& text, ToastTypeInfo placement) {
    if (services) services->PlaySound(MenuSfxType::snd_gui_touch_toast);
    txtInfo->text = Lines(text);
    CommonSetup(anchor, pivotX, placement);
}

// Falls back to the key itself when there are no texts or the key has no entry, so the label is
// not left blank.
std::string ToastInfoView::Word(const std::string& key) const {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

// For a pivotX of 0.25 and a width of 400, the arrow starts at (0.25 - 0.5) * 400 = -100 from the
// bubble's middle.
void ToastInfoView::CommonSetup(glm::vec2 anchor, float pivotX, ToastTypeInfo placement) {
    const bool up = placement == ToastTypeInfo::UP;
    // The arrow stands over the anchor, at the pivot's place along the bubble.
    const float arrowX = (std::clamp(pivotX, 0.0f, 1.0f) - 0.5f) * rectPivot->size.x;
    for (const Engine::Ref<Engine::Object>& arrow : {posArrowUP, posArrowDown}) {
        if (!arrow) continue;
        // A bubble above its anchor needs the arrow that points down, and the other way round.
        arrow->SetActive(arrow == (up ? posArrowDown : posArrowUP));
        if (auto* at = arrow->Get<Engine::UiNode>()) at->position.x = arrowX;
    }
    // The bubble may be reopened while it is still closing; that animation would go on shrinking
    // it and hide it at its end.
    Engine::KillTweens(*this);
    hiding_ = false;
    SetActive(true);
    // The pivot on the side that faces the anchor (y runs down): the bubble's bottom when it stands above.
    Engine::UiNode& node = *rectPivot;
    node.pivot = glm::vec2(std::clamp(pivotX, 0.0f, 1.0f), up ? 1.0f : 0.0f);
    // A finished closing leaves the scale at 0, and the placement below has to measure the bubble
    // at full size.
    node.scale = glm::vec2(1.0f);
    // The world position is read from the layout, which must know the new pivot first.
    node.RelayoutNow();
    node.SetWorldPosition(anchor);
    node.RelayoutNow();
    const glm::vec2 moved = KeepOnScreen(node, canvasGroup->Owner().Require<Engine::UiNode>());
    // The arrow stays over the anchor, though never past the bubble's rounded corners.
    const float arrowRoom = std::max(0.0f, node.size.x * 0.5f - kArrowCornerRoom);
    // Takes back the bubble's own move. With a width of 400 the limit is 200 - 48 = 152: an arrow
    // at -100 in a bubble moved by 30 goes to -130, while one at -150 would reach -180 and stops
    // at -152. In a bubble narrower than 96 the limit is 0 and the arrow sits in the middle.
    for (const Engine::Ref<Engine::Object>& arrow : {posArrowUP, posArrowDown})
        if (auto* at = arrow ? arrow->Get<Engine::UiNode>() : nullptr)
            at->position.x = std::clamp(arrowX - moved.x, -arrowRoom, arrowRoom);
    // Only now, with the measuring done, is the bubble set to the animation's starting state;
    // SetActive above had made it fully visible.
    node.scale = glm::vec2(0.0f);
    canvasGroup->SetAlpha(0.0f);
    Engine::Value<float>(*this, 0.0f, 1.0f, scaleDuration,
                         [this](const float& t) {
                             rectPivot->scale = glm::vec2(t);
                             // OutBack runs past 1 before it settles, which gives the scale its
                             // small bounce; alpha is capped at 1.
                             canvasGroup->SetAlpha(std::min(1.0f, t));
                         })
        .SetEase(Engine::Ease::OutBack)
        .SetUnscaled();
    std::printf("home: info %s\n", txtInfo->text.c_str());
    std::fflush(stdout);
}

void ToastInfoView::HideToastExplain() {
    // A second tap during the closing neither restarts it nor repeats the sound.
    if (!isActive || hiding_) return;
    hiding_ = true;
    if (services) services->PlaySound(MenuSfxType::snd_gui_back);
    Engine::KillTweens(*this);
    // Off the back-key stack at once, so that the next press goes to what lies under it.
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->Panels().PopUIPanel(*this);
    Engine::Value<float>(*this, 1.0f, 0.0f, scaleDuration,
                         [this](const float& t) {
                             rectPivot->scale = glm::vec2(t);
                             canvasGroup->SetAlpha(t);
                         })
        .SetEase(Engine::Ease::InQuad)
        .SetUnscaled()
        .OnComplete([this] {
            // Only here do isActive and the touch flags fall, so until the shrinking ends the
            // bubble still counts as active and its layer still catches taps.
            hiding_ = false;
            SetActive(false);
            std::printf("home: info closed\n");
            std::fflush(stdout);
        });
}

// The back key is asked for only while the bubble is open and not already closing.
void ToastInfoView::OnUpdate() {
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (isActive && !hiding_ && screens && screens->Panels().IsPressedBackButton(this, GetTime().Frame()))
        HideToastExplain();
}

// ---- ExplainItemGame

void ExplainItemGame::Explain(const Engine::Ref<Engine::UiNode>& anchor, const char* text) {
    // The bar is looked up at each tap, so the bubble used is that of the screen showing at that
    // moment.
    TopBarManager* bar = TopBarOfCurrentScreen(services);
    ToastInfoView* toast = bar ? bar->Toast() : nullptr;
    if (!anchor || !toast) {
        Base::Log::Error("no booster explanation: {}", anchor ? "the screen has no information bubble" : "no marker");
        return;
    }
    toast->SetupToastInfo(anchor->WorldPosition(), 0.5f, text, ToastTypeInfo::DOWN);
}

}  // namespace Game
