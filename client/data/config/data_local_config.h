// The tables of local-data play, where no server answers: the deals each day's shop is drawn from, the battle
// boxes that the battle-key button and the ad box open, and the box of the new-player gift. The content build
// refuses a table the shop could not sell from.
#pragma once

#include <string>
#include <vector>

#include "client/data/player/records/event_records.h"

namespace Game {

struct DataLocalConfig {
    DTBattleBoxModel rewardPassTutorial;
    std::vector<DTBattleBoxModel> listBoxs;
    std::vector<DTDailyDealModel> listDailyDeals;

    // Fills every deal item's type and item id from its key.
    void ExtractKeys();
    // A box that gives nothing, a deal without items, an item whose key is not "<item type>_<item id>" of a known
    // type, that gives nothing or whose price is neither empty (free) nor a currency and a whole amount, and a
    // free item with a price.
    std::vector<std::string> Check() const;
};
BOOST_DESCRIBE_STRUCT(DataLocalConfig, (), (rewardPassTutorial, listBoxs, listDailyDeals))

}  // namespace Game
