#include "client/ads/ads.h"

#include <utility>

#include "client/data/save/user_status.h"

namespace Game {

AdsFeature::AdsFeature(AdsNeeds needs)
    : counters_(needs.dataFolder, std::move(needs.serverNow)),
      sink_(needs.dataFolder / "analytics.jsonl"),
      analytics_(sink_, std::move(needs.context)),
      playerValue_(sink_),
      status_(needs.status),
      remoteLocalBattleCount_(std::move(needs.remoteLocalBattleCount)) {}

void AdsFeature::Open() {
    counters_.Load();
    analytics_.Initialization();
    // The player's gains and spendings are kept in the same file; the file is ready at once.
    playerValue_.OnPlayerValueInitialized();
}

void AdsFeature::MenuShown() {
    if (!status_ || !status_->CheckDayReturn(remoteLocalBattleCount_ ? remoteLocalBattleCount_() : 0)) return;
    const DTUserStatusModel& days = status_->DataModel();
    analytics_.LogOpenGame(days.dayReturn, days.countBattleDataLocal, days.typeDynamicLink, days.valueDynamicLink);
}

}  // namespace Game
