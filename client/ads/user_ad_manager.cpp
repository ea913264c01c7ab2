#include "client/ads/user_ad_manager.h"

namespace Game {

void UserAdManager::OnPlayerFinishBattle() {
    DTUserAdModel& ads = DataModel();
    if (ads.lastTimeResetAdsInfo < 1) ads.lastTimeResetAdsInfo = serverNow_ ? serverNow_() : NowUtcSeconds();
    NeedToRandomRewardAfterBattle = true;
    ++ads.battlePlayedInDay;
    Save();
}

}  // namespace Game
