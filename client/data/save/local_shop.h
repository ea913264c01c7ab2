// The shop of local-data play in "dataLocal.dat": today's daily deal, drawn once a UTC day from the configured
// deals, with its sold-out marks.
#pragma once

#include <functional>
#include <vector>

#include "client/data/player/reply_records.h"
#include "client/data/save/save_file.h"

namespace Game {

// The deals of local-data play, with the draw that picks one.
struct DataLocalConfig {
    std::vector<DTDailyDealModel> listDailyDeals;
    // A position in [0, count).
    std::function<std::size_t(std::size_t count)> draw;

    // A copy of a configured deal chosen at random; an empty deal when none is configured.
    DTDailyDealModel GetRandomeDailyDeal() const;
};

struct DataLocalModel {
    int32_t dayCurrent = 0;
    DTDailyDealModel dTDailyDeal;

    void OnInit() {}
};
BOOST_DESCRIBE_STRUCT(DataLocalModel, (), (dayCurrent, dTDailyDeal))

class DataLocalManager : public SaveFile<DataLocalModel> {
public:
    DataLocalManager(std::filesystem::path folder, DataLocalConfig config,
                     std::function<int32_t()> clock = NowUtcSeconds);

    void Start() {
        isHaveData = false;
        Load();
    }
    // The shop with today's deal; a new deal is drawn on a new day. Saves.
    DTShopModel GetDTShopModel();
    // 1 when the player can pay the price (free items always), marking the item sold out; -1 otherwise. The
    // caller debits the price.
    int32_t BuyDailyDeal(const DTDealItemModel& item, int32_t gems, int32_t coins);

private:
    void FillDefaults(DataLocalModel& record) override;

    DataLocalConfig config_;
    std::function<int32_t()> clock_;
};

}  // namespace Game
