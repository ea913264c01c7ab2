// The reveal of what a reward holds: its items one card at a time (the picture, the amount and the item's name,
// with how many cards are left), a tap going on to the next; after the last card a tap shows all of them
// together, and OK closes the popup. What the reward paid is credited by the claim that brought it, before the
// reveal starts: the reveal only shows it. The back key does not close it before the summary.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/player/records/event_records.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

struct ShopSpr;

// How an item is drawn: its picture and name (a hero card names and shows its hero).
struct RevealLook {
    const ShopSpr* sprites = nullptr;
    std::function<std::string(int32_t heroType)> heroPortrait;
    std::function<std::string(int32_t heroType)> heroName;
};

class POpenCard : public PopupBase {
public:
    static constexpr const char* kPopupName = "open_card";
    POpenCard() {
        isFullScreen = false;
        canClose = false;
    }

    RevealLook look;
    // Starts the reveal at the first item; an empty list shows the summary of nothing (logged).
    POpenCard& SetData(std::vector<CollectedItem> data);
    // A tap: the next card, or after the last one the summary; nothing more once the summary shows.
    void OnTouchHandle();
    void OnClickOk() { ClosePopup(); }

    int32_t CurrentCardOpen() const { return currentCardOpen; }
    bool IsDone() const { return isDone; }
    // The amount text and name of the card shown.
    const std::string& CardAmount() const { return txtAmount->text; }
    const std::string& CardName() const { return txtName->text; }
    const std::string& CardsLeft() const { return txtCardRemain->text; }
    std::size_t SummaryCount() const { return summary_.size(); }

private:
    void InitiateData(const CollectedItem& item);
    void ShowConfirm(bool show);
    void ShowConfirmData();
    void Draw(const CollectedItem& item, Engine::UiImage& icon, Engine::UiText& amount, Engine::UiText& name) const;
    std::string Word(const std::string& key) const;

    Engine::Ref<Engine::UiGroup> canvasMain, canvasConfirm;
    Engine::Ref<Engine::UiImage> imgIcon;
    Engine::Ref<Engine::UiText> txtAmount, txtName, txtCardRemain;
    // The summary's row and the cell it copies for each item.
    Engine::Ref<Engine::Object> transSummary, cellTemplate;
    ENGINE_FIELDS(POpenCard, canvasMain, canvasConfirm, imgIcon, txtAmount, txtName, txtCardRemain, transSummary,
                  cellTemplate)
    ENGINE_HANDLERS(POpenCard, OnTouchHandle, OnClickOk)

    std::vector<CollectedItem> arrayItemCollected;
    std::vector<Engine::Object*> summary_;
    int32_t currentCardOpen = 0;
    bool isDone = false;
};

}  // namespace Game
