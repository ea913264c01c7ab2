// The shop of local-data play in "dataLocal.dat": today's daily deal, drawn once a UTC day from the configured
// deals, with its sold-out marks.
#pragma once

#include <functional>
#include <vector>

#include "client/data/save/local_rewards.h"
#include "client/data/save/save_file.h"

namespace Game {

struct DataLocalModel {
    int32_t dayCurrent = 0;
    DTDailyDealModel dTDailyDeal;

    void OnInit() {}
};
BOOST_DESCRIBE_STRUCT(DataLocalModel, (), (dayCurrent, dTDailyDeal))

class DataLocalManager : public SaveFile<DataLocalModel> {
public:
    // The deals are drawn from `rewards`, which outlives the manager.
    DataLocalManager(std::filesystem::path folder, const LocalRewards& rewards,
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

    const LocalRewards& rewards_;
    std::function<int32_t()> clock_;
};

}  // namespace Game
