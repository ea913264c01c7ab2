/*
 * Keeps one daily deal in the save file, replacing it when a later day begins and marking its
 * items as they are bought. The deal and its marks live in dataModel_, and both public methods
 * save what they change before returning.
 */
#include "client/data/save/local_shop.h"

#include "platform/base/log.h"

namespace Game {

DataLocalManager::DataLocalManager(std::filesystem::path folder, const LocalRewards& rewards,
                                   std::function<int32_t()> clock)
    : SaveFile(std::move(folder), "dataLocal.dat", "DataLocalModel"), rewards_(rewards), clock_(std::move(clock)) {}

void DataLocalManager::FillDefaults(DataLocalModel& record) {
    record.dTDailyDeal = rewards_.GetRandomeDailyDeal();
    record.dayCurrent = DayNumber(clock_());
}

DTShopModel DataLocalManager::GetDTShopModel() {
    DTShopModel shop;
    int32_t today = DayNumber(clock_());
    // Only a later day replaces the deal: if the clock goes back from day 101 to 100, the stored
    // deal and its sold-out marks stay.
    if (dataModel_.dayCurrent < today) {
        dataModel_.dTDailyDeal = rewards_.GetRandomeDailyDeal();
        dataModel_.dayCurrent = today;
    }
    shop.dailyDeal = dataModel_.dTDailyDeal;
    Save();
    return shop;
}

int32_t DataLocalManager::BuyDailyDeal(const DTDealItemModel& item, int32_t gems, int32_t coins) {
    int32_t result = 1;
    if (!item.price.empty()) {
        if (const std::optional<Price> price = ReadPrice(item.price)) {
            // The price itself names the purse, and having exactly the amount is enough: 50 gems
            // buy an item of 50.
            result = (price->isGem ? gems : coins) >= price->amount ? 1 : -1;
        } else {
            Base::Log::Error("the daily deal {} has a bad price '{}'", item.key, item.price);
            result = -1;
        }
    }
    Base::Log::Debug("Buy daily deal - {}", result);
    if (result == 1) {
        dataModel_.dTDailyDeal.DoSoldOut(item.key);
        Save();
    }
    return result;
}

}  // namespace Game
