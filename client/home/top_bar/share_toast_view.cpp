/*
 * Fills and places one reusable column of tappable rows beside a point on screen. SetupToast
 * checks the actions, has Take make the rows that are lacking, fills them, sizes and positions the
 * bubble, then plays a short opening tween. The rows and the callbacks in runs_ are matched by
 * index, so a row's tap looks up its callback at that moment. A tap on an available row, the back
 * key and a new setup all end a running tween before the bubble's state changes.
 */
#include "client/home/top_bar/share_toast_view.h"

#include <algorithm>
#include <cstdio>

#include <glm/common.hpp>

#include "client/data/config/sound_types.h"
#include "client/home/top_bar/toast_info_view.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

// ---- ShareToastItemView

namespace {

// The room between a row's edges and what it holds.
constexpr float kRowInset = 24.0f;
// How far an arrow keeps from the ends of the bubble's side.
constexpr float kArrowRoom = 48.0f;

// Gives an empty Ref both when the child is missing and when it lacks the component, so callers
// test the Ref before using it.
template <class T>
Engine::Ref<T> Named(const Engine::Object& owner, std::string_view name) {
    Engine::Object* found = owner.Find(name);
    return Engine::Ref<T>(found ? found->Get<T>() : nullptr);
}

}  // namespace

void ShareToastItemView::OnCreated() {
    txtValue = Named<Engine::UiText>(Owner(), "text");
    imgIconMoney = Named<Engine::UiImage>(Owner(), "money");
    imgIcon = Named<Engine::UiImage>(Owner(), "icon");
    btnClick = Engine::Ref<Engine::UiButton>(Owner().Get<Engine::UiButton>());
    if (!Owner().Get<Engine::UiGrey>()) Owner().Add<Engine::UiGrey>().amount = 0.0f;
}

// Reads the action icon's active state, so that must be set before this call. With an icon at x 24
// and 48 wide, the money icon goes to 24 + 48 + 12 = 84. If it is 48 wide too, the text starts at
// 144, and a row 400 wide leaves it 400 - 144 - 24 = 232.
void ShareToastItemView::SetTextOnly(bool textOnly) {
    isTextOnly_ = textOnly;
    if (imgIconMoney) {
        imgIconMoney->Owner().SetActive(!textOnly);
        // Beside the action's icon when the row has one.
        const bool afterIcon = imgIcon && imgIcon->Owner().ActiveSelf();
        const auto* icon = afterIcon ? &imgIcon->Owner().Require<Engine::UiNode>() : nullptr;
        imgIconMoney->Owner().Require<Engine::UiNode>().position.x =
            icon ? icon->position.x + icon->size.x + kRowInset / 2.0f : kRowInset;
    }
    if (!txtValue) return;
    txtValue->align = textOnly ? Engine::TextAlign::Centre : Engine::TextAlign::Left;
    // The text keeps clear of the icons on the row's left: the action's, and the money's beside a number.
    auto& text = txtValue->Owner().Require<Engine::UiNode>();
    const auto& row = Owner().Require<Engine::UiNode>();
    float left = kRowInset;
    for (const Engine::Ref<Engine::UiImage>& image : {imgIcon, imgIconMoney}) {
        // Hidden icons reserve no room, so a text-only row without an action icon keeps just the
        // inset on both sides.
        if (!image || !image->Owner().ActiveSelf()) continue;
        const auto& node = image->Owner().Require<Engine::UiNode>();
        left = std::max(left, node.position.x + node.size.x + kRowInset / 2.0f);
    }
    text.size.x = std::max(0.0f, row.size.x - left - kRowInset);
}

// The flag is what stops the action: the tap handler made in Take checks it.
void ShareToastItemView::SetAvailable(bool available) {
    available_ = available;
    UIUtil::FormatSoldOut(btnClick.Get(), !available);
}

// ---- ShareToastView

void ShareToastView::OnCreated() {
    if (btnReference) btnReference->SetActive(false);
    // The layer that catches the closing tap takes taps without being drawn.
    if (objClose) {
        if (auto* layer = objClose->Get<Engine::UiGroup>()) {
            layer->SetAlpha(0.0f);
            layer->blocksTouches = true;
        }
    }
    SetActive(false);
}

void ShareToastView::OnDestroyed() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->Panels().PopUIPanel(*this);
}

void ShareToastView::SetActive(bool active) {
    isActive_ = active;
    SetBubbleShown(*this, *canvasGroup, objClose.Get(), services, active);
}

// The row for action `index`, made from the template the first time; its tap takes whatever action it holds now.
void ShareToastView::Take(std::size_t index) {
    // Makes every row up to `index`, so a row's place in listButton is also the index its handler
    // captured.
    while (listButton.size() <= index) {
        Engine::Object& made = GetScene().Instantiate(*btnReference, content.Get());
        made.SetName("row" + std::to_string(listButton.size()));
        // Awake, the row finds its own parts.
        made.SetActive(true);
        auto& row = made.Require<ShareToastItemView>();
        const std::size_t at = listButton.size();
        if (row.btnClick)
            row.btnClick->clicked.Connect(*this, [this, at] {
                // Rows kept from a longer use can lie past the end of runs_, which holds only the
                // current actions.
                if (at >= runs_.size() || at >= listButton.size() || !listButton[at]->IsAvailable()) return;
                // Copied because the action may open the bubble again, and SetupToast clears runs_
                // while the function would still be running. Hiding comes first so that a bubble
                // the action opens is not closed straight after.
                std::function<void()> run = runs_[at];
                HideToast();
                if (run) run();
            });
        listButton.emplace_back(&row);
    }
}

bool ShareToastView::SetupToast(const std::vector<Action>& actions, glm::vec2 at, Toast_Position facing) {
    // All checks come before the first change, so a refused call leaves the rows and callbacks of
    // the last setup intact.
    if (actions.empty() || !btnReference || !content) {
        Base::Log::Error("the action bubble has nothing to show");
        return false;
    }
    for (const Action& action : actions) {
        // This holds for number rows too, though they show `value` and not the text.
        if (action.text.empty()) {
            Base::Log::Error("an action of the bubble has no text");
            return false;
        }
    }
    runs_.clear();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action& action = actions[i];
        Take(i);
        ShareToastItemView& row = *listButton[i];
        runs_.push_back(action.run);
        row.Owner().SetActive(true);
        if (row.txtValue)
            row.txtValue->SetText(
                action.textOnly ? action.text : Utils::FormatUnitInteger(ServicesOr(services).Texts(), action.value));
        if (row.imgIcon) {
            row.imgIcon->Owner().SetActive(!action.sprite.empty());
            if (!action.sprite.empty()) row.imgIcon->SetSprite(action.sprite);
        }
        // Must follow the icon's SetActive above, since the row's layout depends on which icons
        // show.
        row.SetTextOnly(action.textOnly);
        row.SetAvailable(action.available);
        auto& node = row.Owner().Require<Engine::UiNode>();
        // With the default sizes the third row starts at 24 + 2 * (96 + 12) = 240.
        node.position.y = padding + static_cast<float>(i) * (rowHeight + spacing);
    }
    for (std::size_t i = actions.size(); i < listButton.size(); ++i) listButton[i]->Owner().SetActive(false);
    const auto n = static_cast<float>(actions.size());
    // Three default rows give 48 + 288 + 24 = 360; spacing counts only between rows.
    rect->size.y = 2.0f * padding + n * rowHeight + (n - 1.0f) * spacing;

    // An opening tween still running would go on writing scale and alpha over the values set
    // below.
    Engine::KillTweens(*this);
    SetActive(true);
    SetPositionToast(facing);
    // Placement needs the full size, and an interrupted opening may have left a smaller scale.
    rect->scale = glm::vec2(1.0f);
    rect->RelayoutNow();
    rect->SetWorldPosition(at);
    rect->RelayoutNow();
    const glm::vec2 moved = KeepOnScreen(*rect, canvasGroup->Owner().Require<Engine::UiNode>());
    // The facing arrow points where the bubble was asked to stand.
    const glm::vec2 room = glm::max(glm::vec2(0.0f), rect->size * 0.5f - glm::vec2(kArrowRoom));
    // Each arrow shifts against the bubble's own correction. At height 360 the room is 180 - 48 =
    // 132, so a move of -50 puts the arrow at 50 and one of -200 stops it at 132. Room is never
    // negative, which keeps the clamp's bounds in order on a small bubble.
    for (const Engine::Ref<Engine::Object>* arrow : {&arrowLeft, &arrowRight})
        if (auto* node = *arrow ? (*arrow)->Get<Engine::UiNode>() : nullptr)
            node->position.y = std::clamp(-moved.y, -room.y, room.y);
    for (const Engine::Ref<Engine::Object>* arrow : {&arrowTop, &arrowDown})
        if (auto* node = *arrow ? (*arrow)->Get<Engine::UiNode>() : nullptr)
            node->position.x = std::clamp(-moved.x, -room.x, room.x);
    rect->scale = glm::vec2(0.0f);
    canvasGroup->SetAlpha(0.0f);
    // OutBack overshoots 1 before settling, which gives the scale its bounce, while alpha is
    // capped at 1. Unscaled time keeps the opening independent of the game's time scale.
    Engine::Value<float>(*this, 0.0f, 1.0f, scaleDuration,
                         [this](const float& t) {
                             rect->scale = glm::vec2(t);
                             canvasGroup->SetAlpha(std::min(1.0f, t));
                         })
        .SetEase(Engine::Ease::OutBack)
        .SetUnscaled();
    if (services) services->PlaySound(MenuSfxType::snd_gui_touch_toast);
    std::printf("home: actions %zu\n", actions.size());
    std::fflush(stdout);
    return true;
}

// The arrow of the facing side shows, and the bubble hangs from that side's middle (y runs down).
void ShareToastView::SetPositionToast(Toast_Position position) {
    positionToast_ = position;
    const Engine::Ref<Engine::Object>* arrows[] = {&arrowLeft, &arrowRight, &arrowTop, &arrowDown};
    // The array order must match the values of Toast_Position, as the index is compared with the
    // enum.
    for (int i = 0; i < 4; ++i)
        if (*arrows[i]) (*arrows[i])->SetActive(i == static_cast<int>(position));
    switch (position) {
        case Toast_Position::LEFT:
            // With the pivot on the left edge, the bubble extends to the right of the point it is
            // given.
            rect->pivot = {0.0f, 0.5f};
            break;
        case Toast_Position::RIGHT:
            rect->pivot = {1.0f, 0.5f};
            break;
        case Toast_Position::TOP:
            rect->pivot = {0.5f, 0.0f};
            break;
        case Toast_Position::DOWN:
            rect->pivot = {0.5f, 1.0f};
            break;
    }
}

void ShareToastView::HideToast() {
    // Repeated calls do nothing, so the closing sound plays once for each time the bubble is
    // shown.
    if (!isActive_) return;
    Engine::KillTweens(*this);
    SetActive(false);
    if (services) services->PlaySound(MenuSfxType::snd_gui_back);
    std::printf("home: actions closed\n");
    std::fflush(stdout);
}

void ShareToastView::OnUpdate() {
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (isActive_ && screens && screens->Panels().IsPressedBackButton(this, GetTime().Frame())) HideToast();
}

}  // namespace Game
