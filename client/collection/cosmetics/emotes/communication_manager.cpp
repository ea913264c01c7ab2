/*
 * Fills an emoji list and the slots of emoji in use, and steers the highlight of a tapped emoji.
 * Setup must come before the start, which builds both from the given table and values. A tap locks
 * the scroll and shows the highlight; OnItemUse then swaps the list for swaying slots, and
 * OnRemoveHighlight brings the list back. The flag itemIsUsing marks that middle stage and
 * switches the sway in OnUpdate.
 */
#include "client/collection/cosmetics/emotes/communication_manager.h"

#include <stdexcept>

#include "client/collection/cosmetics/emotes/emoji_item.h"
#include "client/collection/cosmetics/emotes/emoji_item_highlight.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"

namespace Game {

// Keeps addresses, not copies: both arguments must live until the start, and the table for as long
// as emoji are shown, since ShowEmoji reads it.
void CommunicationManager::Setup(const AvatarConfigs& table, const std::vector<EmojiValue>& emoji) {
    table_ = &table;
    emoji_ = &emoji;
}

void CommunicationManager::OnCreated() {
    // SetSlotRotations indexes this many slots without a check of its own.
    if (arrSelectedItem.size() < kSwayingSlots)
        throw std::logic_error("the emoji popup wants six slots of the chosen emoji");
    itemTemplate->SetActive(false);
    hightLight_ = &hightLight->Add<EmojiItemHighight>();
    hightLight_->Bind(*this, *highlightPicture, *highlightBack, *middlePos, timeMoveToMid);
    for (size_t i = 0; i < toggleSwap.size(); ++i)
        toggleSwap[i]->valueChanged.Connect(*this, [this, i](bool on) {
            if (on) SelectTab(static_cast<int>(i));
        });
}

// An index past the last page hides the old page and shows none.
void CommunicationManager::SelectTab(int index) {
    if (currentIndex >= 0 && currentIndex < static_cast<int>(arrayContentManager.size()))
        arrayContentManager[static_cast<size_t>(currentIndex)]->SetActive(false);
    currentIndex = index;
    if (index < static_cast<int>(arrayContentManager.size()))
        arrayContentManager[static_cast<size_t>(index)]->SetActive(true);
}

void CommunicationManager::OnStart() {
    if (!table_) throw std::logic_error("the emoji popup started before it was set up");
    for (const EmojiValue& value : *emoji_) {
        // Emoji that are used up or already in a slot get no list entry.
        if (value.remain <= 0 || value.isUse) continue;
        Engine::Object& made = GetScene().Instantiate(*itemTemplate, &*listContent);
        made.SetActive(true);
        EmojiItem& item = made.Add<EmojiItem>();
        item.Init(*this, value.id);
        if (auto* button = made.Get<Engine::UiButton>()) button->clicked.Connect(item, [&item] { item.OnClicked(); });
        if (Engine::Object* icon = made.Find("icon"))
            if (auto* image = icon->Get<Engine::UiImage>()) ShowEmoji(*image, value.id);
        items_.push_back(&item);
    }
    // The slots show the emoji in use, each at its place; the others are empty.
    std::vector<int32_t> inUse(arrSelectedItem.size(), 0);
    // A useIndex beyond the slots is skipped; if two emoji name one slot, the later stays.
    for (const EmojiValue& value : *emoji_)
        if (value.isUse && value.useIndex < inUse.size()) inUse[value.useIndex] = value.id;
    for (size_t i = 0; i < arrSelectedItem.size(); ++i)
        if (Engine::Object* icon = arrSelectedItem[i]->Owner().Find("icon"))
            if (auto* image = icon->Get<Engine::UiImage>()) ShowEmoji(*image, inUse[i]);
}

void CommunicationManager::ShowEmoji(Engine::UiImage& image, int32_t id) const {
    const std::string* sprite = table_->emoteAnimConfig.GetEmojSprite(id);
    // An id without a sprite, or a sprite the image doesn't take, turns the image off.
    image.SetEnabled(sprite && image.SetSprite(*sprite));
}

void CommunicationManager::OnShowPopup() {
    PopupBase::OnShowPopup();
    // A tap may have left scrolling locked when the popup was last open.
    scrollRect->horizontal = true;
    if (!toggleSwap.empty()) toggleSwap[0]->SetOnWithoutNotify(true);
    SelectTab(0);
}

void CommunicationManager::OnItemClicked(EmojiItem& item) {
    scrollRect->horizontal = false;
    ShowEmoji(*highlightEmoji, item.ID());
    hightLight_->OnShow(item.Owner().Require<Engine::UiNode>().WorldPosition());
}

void CommunicationManager::OnHighlightButton() { hightLight_->OnClick(); }

void CommunicationManager::OnItemClickedAgain() {
    scrollRect->horizontal = true;
    itemIsUsing = false;
}

void CommunicationManager::OnItemUse() {
    itemIsUsing = true;
    scrollRect->Owner().SetActive(false);
    hightLight_->MoveToMid();
    // Two fades at once would both write the alpha.
    if (fade_) fade_.Stop();
    fade_ = Start(FadeList(0.0f));
}

void CommunicationManager::OnRemoveHighlight() {
    // Undoes OnItemUse if it ran; a highlight that was merely opened needs no more than the two
    // lines at the end.
    if (itemIsUsing) {
        itemIsUsing = false;
        SetSlotRotations(0.0f);
        tempShake = 0.0f;
        scrollRect->Owner().SetActive(true);
        if (fade_) fade_.Stop();
        fade_ = Start(FadeList(1.0f));
    }
    scrollRect->horizontal = true;
    hightLight_->OnHide();
}

Engine::Routine CommunicationManager::FadeList(float to) {
    // Starts from the present alpha, so a fade stopped at 0.4 is carried on without a jump.
    const float from = scrollRectCanvasGroup->Alpha();
    for (float t = 0.0f; t < fadeTime; t += static_cast<float>(GetTime().Delta())) {
        scrollRectCanvasGroup->SetAlpha(from + (to - from) * (t / fadeTime));
        co_await Engine::NextFrame();
    }
    // The loop ends short of the target; this sets it exactly, also when fadeTime is 0 and the
    // loop is skipped.
    scrollRectCanvasGroup->SetAlpha(to);
}

void CommunicationManager::SetSlotRotations(float degrees) {
    for (int i = 0; i < kSwayingSlots; ++i) arrSelectedItem[static_cast<size_t>(i)]->rotationDegrees = degrees;
}

void CommunicationManager::OnUpdate() {
    PopupBase::OnUpdate();
    if (!itemIsUsing) return;
    // A triangle wave between -ShakePower and +ShakePower.
    const float step = speedShake * static_cast<float>(GetTime().Delta());
    tempShake += negative ? step : -step;
    // The turn comes after the limit is passed: with ShakePower 10 and steps of 4, the angle goes
    // 8, 12, 8. While negative is set the angle rises.
    if (tempShake > ShakePower) negative = false;
    if (tempShake < -ShakePower) negative = true;
    SetSlotRotations(tempShake);
}

}  // namespace Game
