/*
 * Plays the reveal of a reward as a small state machine over one list of items. SetData resets the
 * state and draws the first item, each tap draws the next through InitiateData, and the tap after
 * the last builds the summary in ShowConfirmData. Draw fills both the single card and the summary
 * cells, so an item looks the same in both places.
 */
#include "client/economy/shop/open_card_popup.h"

#include <cstdio>
#include <utility>

#include "client/audio/audio_manager.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/shop/shop_spr.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {

std::string POpenCard::Word(const std::string& key) const {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

POpenCard& POpenCard::SetData(std::vector<CollectedItem> data) {
    // Everything an earlier reveal left behind is reset before the first card is drawn, so the
    // popup can be used again.
    arrayItemCollected = std::move(data);
    currentCardOpen = 0;
    isDone = false;
    canClose = false;
    ShowConfirm(false);
    // With no card to tap through, the summary comes at once; it also sets canClose, so the player
    // is not held in an empty reveal.
    if (arrayItemCollected.empty()) {
        Base::Log::Error("reveal: a reward of no items");
        ShowConfirmData();
        return *this;
    }
    InitiateData(arrayItemCollected.front());
    return *this;
}

void POpenCard::Draw(const CollectedItem& item, Engine::UiImage& icon, Engine::UiText& amount,
                     Engine::UiText& name) const {
    amount.text = "x" + Utils::FormatUnitInteger(ServicesOr(services).Texts(), item.quantity);
    std::string sprite;
    // A hero card tries its portrait first and falls back to the sprite for its type and quantity.
    // If both are empty, the icon keeps the picture it has.
    if (item.type == TypeItemInGame::HERO_CARD && look.heroPortrait) sprite = look.heroPortrait(item.itemId);
    if (sprite.empty() && look.sprites) sprite = look.sprites->GetSprite(item.type, item.quantity);
    if (!sprite.empty()) icon.SetSprite(sprite);
    const std::string kind = Word("SH_ITEM_TYPE_" + std::to_string(static_cast<int32_t>(item.type)));
    const std::string hero =
        item.type == TypeItemInGame::HERO_CARD && look.heroName ? look.heroName(item.itemId) : std::string();
    name.text = hero.empty() ? kind : hero + " - " + kind;
}

void POpenCard::InitiateData(const CollectedItem& item) {
    Draw(item, *imgIcon, *txtAmount, *txtName);
    // The counter is the number of cards shown and so also the index of the next one. With 3
    // items, SetData draws index 0 and leaves 2; two taps draw indexes 1 and 2, and the third tap
    // finds 3 equal to the size and opens the summary.
    ++currentCardOpen;
    const int32_t left = static_cast<int32_t>(arrayItemCollected.size()) - currentCardOpen;
    txtCardRemain->text = Base::FormatText(Word("REVEAL_CARDS_LEFT"), left);
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->PlayFX(MenuSfxType::snd_gui_opencard_common);
    std::printf("reveal: card %d of %zu: %s %s\n", currentCardOpen, arrayItemCollected.size(), txtName->text.c_str(),
                txtAmount->text.c_str());
    std::fflush(stdout);
}

void POpenCard::OnTouchHandle() {
    if (isDone) return;
    if (currentCardOpen < static_cast<int32_t>(arrayItemCollected.size())) {
        InitiateData(arrayItemCollected[static_cast<std::size_t>(currentCardOpen)]);
        return;
    }
    ShowConfirmData();
}

void POpenCard::ShowConfirm(bool show) {
    // The two canvases are switched as a pair, so the card and the summary are not enabled
    // together.
    UIUtil::SetDisable(canvasConfirm.Get(), !show);
    UIUtil::SetDisable(canvasMain.Get(), show);
}

// One cell an item, in reveal order; nothing is merged.
void POpenCard::ShowConfirmData() {
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->PlayFX(MenuSfxType::snd_gui_opencard_finish);
    for (Engine::Object* cell : summary_) {
        // Cells of an earlier summary are hidden before they are destroyed, so they do not show
        // beside the new ones even if the removal comes later.
        cell->SetActive(false);
        GetScene().Destroy(*cell);
    }
    summary_.clear();
    for (const CollectedItem& item : arrayItemCollected) {
        Engine::Object& cell = GetScene().Instantiate(*cellTemplate, transSummary.Get());
        cell.SetActive(true);
        auto* icon = cell.Find("icon") ? cell.Find("icon")->Get<Engine::UiImage>() : nullptr;
        auto* amount = cell.Find("amount") ? cell.Find("amount")->Get<Engine::UiText>() : nullptr;
        auto* name = cell.Find("name") ? cell.Find("name")->Get<Engine::UiText>() : nullptr;
        // A cell that lacks one of the three parts stays as the template has it, but still counts
        // in the summary.
        if (icon && amount && name) Draw(item, *icon, *amount, *name);
        summary_.push_back(&cell);
    }
    ShowConfirm(true);
    isDone = true;
    canClose = true;
    std::printf("reveal: summary of %zu items\n", summary_.size());
    std::fflush(stdout);
}

}  // namespace Game
