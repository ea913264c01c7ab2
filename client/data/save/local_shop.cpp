#include "client/data/save/local_shop.h"

#include <charconv>

#include "platform/base/log.h"

namespace Game {

DTDailyDealModel DataLocalConfig::GetRandomeDailyDeal() const {
    if (listDailyDeals.empty() || !draw) return {};
    std::size_t pick = draw(listDailyDeals.size());
    return pick < listDailyDeals.size() ? listDailyDeals[pick] : DTDailyDealModel{};
}

DataLocalManager::DataLocalManager(std::filesystem::path folder, DataLocalConfig config, std::function<int32_t()> clock)
    : SaveFile(std::move(folder), "dataLocal.dat", "DataLocalModel"),
      config_(std::move(config)),
      clock_(std::move(clock)) {}

void DataLocalManager::FillDefaults(DataLocalModel& record) {
    record.dTDailyDeal = config_.GetRandomeDailyDeal();
    record.dayCurrent = DayNumber(clock_());
}

DTShopModel DataLocalManager::GetDTShopModel() {
    DTShopModel shop;
    int32_t today = DayNumber(clock_());
    if (dataModel_.dayCurrent < today) {
        dataModel_.dTDailyDeal = config_.GetRandomeDailyDeal();
        dataModel_.dayCurrent = today;
    }
    shop.dailyDeal = dataModel_.dTDailyDeal;
    Save();
    return shop;
}

namespace {
// The amount of a price text after its currency mark, blanks around it allowed.
bool PriceAmount(std::string_view text, int32_t& amount) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
    return ec == std::errc() && end == text.data() + text.size() && amount >= 0;
}
}  // namespace

int32_t DataLocalManager::BuyDailyDeal(const DTDealItemModel& item, int32_t gems, int32_t coins) {
    int32_t result = 1;
    if (!item.price.empty()) {
        int32_t amount = 0;
        char currency = item.price.front();
        if (!PriceAmount(std::string_view(item.price).substr(1), amount)) {
            Base::Log::Error("the daily deal {} has a bad price '{}'", item.key, item.price);
            result = -1;
        } else if (currency == '#') {
            result = gems >= amount ? 1 : -1;
        } else if (currency == '&') {
            result = coins >= amount ? 1 : -1;
        } else {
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
