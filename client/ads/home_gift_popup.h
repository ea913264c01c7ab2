// The home video's gift popup: three gifts side by side, the one picked marked, and the watch button. Watching the
// video pays the gift picked (the server's claim, made by whoever filled the popup); closing the popup without
// watching runs its close handler, which for the offer made in place of a forced advert shows the advert.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/ads/ad_rules.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

struct ShopSpr;

// One gift slot: the gift's picture and amount, and its name.
class GiftHomeRewardVideoContent {
public:
    GiftHomeRewardVideoContent(Engine::UiImage& imgReward, Engine::UiText& txtValue, Engine::UiText& txtTitle)
        : imgReward_(imgReward), txtValue_(txtValue), txtTitle_(txtTitle) {}
    // "?" for a gift of no set amount; else "X" and the amount, coins and cards raised by the player's level.
    void InitGift(const HomeRewardGift& gift, int32_t playerLevel, const ShopSpr* sprites, const std::string& title);
    const std::string& Value() const { return txtValue_.text; }

private:
    Engine::UiImage& imgReward_;
    Engine::UiText& txtValue_;
    Engine::UiText& txtTitle_;
};

// The amount a slot shows for `value`: 1 % more a player level for coins and cards, to the nearest whole number
// (halves to even); other kinds as they are.
int32_t ShownGiftValue(const HomeRewardGift& gift, int32_t playerLevel);

class PAdGiftHomeReward : public PopupBase {
public:
    static constexpr const char* kPopupName = "ad_gift_home";
    PAdGiftHomeReward() { isFullScreen = false; }

    // The pictures of the item kinds; none leaves the slots without pictures.
    const ShopSpr* sprites = nullptr;

    // Fills the slots with the gifts and picks the first; `onChangeGiftType` hears each slot picked, and
    // `onClickConfirmWatchReward` runs once when the player chooses to watch. Gifts of another count than the
    // slots' fill nothing (logged).
    void InitAllGiftsContent(const std::vector<HomeRewardGift>& gifts, int32_t playerLevel,
                             std::function<void(int32_t)> onChangeGiftType,
                             std::function<void()> onClickConfirmWatchReward);
    void OnChooseGift(int32_t index);
    // Nothing without a picked slot, or while no video is ready (`videoReady`); else the watch handler runs, the
    // close handler is dropped, and the popup closes.
    void OnClickBtnWatch();
    void OnClickClose() { ClosePopup(); }
    // The base's hide, then the close handler once.
    void OnHidePopup() override;

    std::function<bool()> videoReady;
    int32_t Selected() const { return indexGiftSelected; }
    const std::vector<GiftHomeRewardVideoContent>& Slots() const { return rewardGifts; }

protected:
    void OnCreated() override;

private:
    std::vector<Engine::Ref<Engine::UiButton>> slotButtons;
    std::vector<Engine::Ref<Engine::UiImage>> slotIcons;
    std::vector<Engine::Ref<Engine::UiText>> slotValues, slotTitles;
    // The picked slot's mark, one a slot.
    std::vector<Engine::Ref<Engine::Object>> slotMarks;
    ENGINE_FIELDS(PAdGiftHomeReward, slotButtons, slotIcons, slotValues, slotTitles, slotMarks)
    ENGINE_HANDLERS(PAdGiftHomeReward, OnClickBtnWatch, OnClickClose)

    std::vector<GiftHomeRewardVideoContent> rewardGifts;
    std::function<void()> onConfirmWatchRewardEvent;
    std::function<void(int32_t)> onChangeGiftType;
    int32_t indexGiftSelected = -1;
    void MarkSelected();
};

}  // namespace Game
