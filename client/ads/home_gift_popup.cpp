/*
 * Fills the gift slots, tracks which one is picked and turns a click on the watch button into one
 * run of the watch handler. InitAllGiftsContent has to succeed first: until then there is no slot
 * to pick and the watch button does nothing. A slot's click goes through OnChooseGift, which tells
 * the listener and moves the mark. Watching drops the close handler before hiding; a hide by any
 * other way runs it.
 */
#include "client/ads/home_gift_popup.h"

#include <cstdio>
#include <utility>

#include "client/data/localization/localization_mgr.h"
#include "client/data/shop/shop_spr.h"
#include "platform/base/log.h"
#include "platform/base/rounding.h"
#include "platform/engine/scene/object.h"

namespace Game {

int32_t ShownGiftValue(const HomeRewardGift& gift, int32_t playerLevel) {
    const bool byLevel = gift.type == TypeItemInGame::COIN || gift.type == TypeItemInGame::HERO_CARD ||
                         gift.type == TypeItemInGame::SKILL_CARD;
    if (!byLevel) return gift.value;
    const float value = static_cast<float>(gift.value);
    // The level is a percentage on top of the base: 200 at level 5 gives 10 + 200 = 210, and 50 at
    // level 1 gives 50.5, which rounds to the even 50.
    return static_cast<int32_t>(Base::RoundHalfEven(value * 0.01f * static_cast<float>(playerLevel) + value));
}

void GiftHomeRewardVideoContent::InitGift(const HomeRewardGift& gift, int32_t playerLevel, const ShopSpr* sprites,
                                          const std::string& title) {
    int32_t quantity = 0;
    if (gift.value <= 0) {
        txtValue_.text = "?";
        // With no amount to show, the quantity only chooses the picture: coins take the one for
        // 80, other kinds the one for 0.
        quantity = gift.type == TypeItemInGame::COIN ? 80 : 0;
    } else {
        quantity = ShownGiftValue(gift, playerLevel);
        txtValue_.text = "X" + std::to_string(quantity);
        if (gift.type == TypeItemInGame::COIN && quantity == 0) quantity = 80;
    }
    txtTitle_.text = title;
    if (sprites) {
        const std::string sprite = sprites->GetSprite(gift.type, quantity);
        if (!sprite.empty()) imgReward_.SetSprite(sprite);
    }
}

void PAdGiftHomeReward::OnCreated() {
    PopupBase::OnCreated();
    for (std::size_t i = 0; i < slotButtons.size(); ++i)
        slotButtons[i]->clicked.Connect(*this, [this, i] { OnChooseGift(static_cast<int32_t>(i)); });
}

void PAdGiftHomeReward::InitAllGiftsContent(const std::vector<HomeRewardGift>& gifts, int32_t playerLevel,
                                            std::function<void(int32_t)> changed, std::function<void()> watch) {
    onChangeGiftType = std::move(changed);
    onConfirmWatchRewardEvent = std::move(watch);
    rewardGifts.clear();
    // Reset before the counts are checked, so a refused fill leaves no mark and nothing to pick or
    // watch.
    indexGiftSelected = -1;
    const std::size_t slots = slotButtons.size();
    if (slotIcons.size() != slots || slotValues.size() != slots || slotTitles.size() != slots ||
        gifts.size() != slots) {
        Base::Log::Error("ads: {} gifts for a popup of {} gift slots", gifts.size(), slots);
        MarkSelected();
        return;
    }
    LocalizationMgr* texts = ServicesOr(services).Texts();
    for (std::size_t i = 0; i < slots; ++i) {
        rewardGifts.emplace_back(*slotIcons[i], *slotValues[i], *slotTitles[i]);
        const std::string key = "SH_ITEM_TYPE_" + std::to_string(static_cast<int32_t>(gifts[i].type));
        rewardGifts.back().InitGift(gifts[i], playerLevel, sprites, texts ? texts->Text(key).value_or(key) : key);
    }
    // This first pick does not go through onChangeGiftType, so the caller has to start from gift 0
    // itself.
    indexGiftSelected = 0;
    MarkSelected();
    std::printf("ads: gifts on offer: %s %s %s\n", rewardGifts[0].Value().c_str(), rewardGifts[1].Value().c_str(),
                rewardGifts[2].Value().c_str());
    std::fflush(stdout);
}

void PAdGiftHomeReward::OnChooseGift(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(rewardGifts.size())) return;
    // The listener runs before the index is stored: Selected() called from it still gives the
    // previous pick.
    if (onChangeGiftType) onChangeGiftType(index);
    indexGiftSelected = index;
    MarkSelected();
    std::printf("ads: gift %d picked\n", index);
    std::fflush(stdout);
}

void PAdGiftHomeReward::MarkSelected() {
    for (std::size_t i = 0; i < slotMarks.size(); ++i)
        slotMarks[i]->SetActive(static_cast<int32_t>(i) == indexGiftSelected);
}

void PAdGiftHomeReward::OnClickBtnWatch() {
    if (indexGiftSelected < 0) return;
    if (!videoReady || !videoReady()) {
        Base::Log::Info("ads: no video is ready; the gift popup stays");
        return;
    }
    // Taken out of the member before the close, so a second click finds no handler to run.
    auto watch = std::exchange(onConfirmWatchRewardEvent, nullptr);
    // One-shot: the watch takes the place of the close, so the hiding below must not also report a close.
    onCloseEvent = nullptr;
    ClosePopup();
    if (watch) watch();
}

void PAdGiftHomeReward::OnHidePopup() {
    PopupBase::OnHidePopup();
    // Emptied before the call, so a handler that hides the popup again is not run twice.
    if (auto closed = std::exchange(onCloseEvent, nullptr)) closed();
}

}  // namespace Game
