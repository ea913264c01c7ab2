// The ad counters that outlive a run, in "userAdvInformation.dat": the ad day, the matches and rewarded
// videos of that day, and the home and shop videos' own counts, which the ad rules read. The end of every
// match counts in here, so that the next ad day knows how much the player has played.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "client/data/save/save_file.h"
#include "platform/base/fields.h"

namespace Game {

struct DTUserAdModel {
    // Server seconds of the last video claimed at the shop's ad box; 0: none.
    int32_t lastTimeFinishWatchVideoAtDailyDeal = -1;
    int32_t currentRewardVideosAppearAfterInterval = 0;
    int32_t lastTimeRewardVideosAppearAfterInterval = 0;
    int32_t currentRewardVideosAppearAfterBattle = 0;
    bool isShowingRewardVideo = false;
    uint8_t lastRewardVideoAtHomeType = 0;
    int32_t timesSeenPopupWatchRewardVideoInHome = 0;
    int32_t timesSeenPopupWatchRewardVideoInShop = 0;
    // Server seconds at which the current ad day began; below 1: no ad day yet.
    int32_t lastTimeResetAdsInfo = 0;
    int32_t battlePlayedInDay = 0;
    int32_t rewardedVideoWatchedInDay = 0;

    void OnInit() { *this = DTUserAdModel{.lastTimeFinishWatchVideoAtDailyDeal = 0}; }
};
BOOST_DESCRIBE_STRUCT(DTUserAdModel, (),
                      (lastTimeFinishWatchVideoAtDailyDeal, currentRewardVideosAppearAfterInterval,
                       lastTimeRewardVideosAppearAfterInterval, currentRewardVideosAppearAfterBattle,
                       isShowingRewardVideo, lastRewardVideoAtHomeType, timesSeenPopupWatchRewardVideoInHome,
                       timesSeenPopupWatchRewardVideoInShop, lastTimeResetAdsInfo, battlePlayedInDay,
                       rewardedVideoWatchedInDay))

class UserAdManager : public SaveFile<DTUserAdModel> {
public:
    // `serverNow`: the server's time in whole seconds; none: this device's UTC clock.
    explicit UserAdManager(std::filesystem::path folder, std::function<int32_t()> serverNow = nullptr)
        : SaveFile(std::move(folder), "userAdvInformation.dat", "DTUserAdModel"), serverNow_(std::move(serverNow)) {}

    // A match is over: it counts in the ad day (which begins now when none has), and the home screen may offer
    // its after-battle video. Saved at once.
    void OnPlayerFinishBattle();

    // A match ended since the home screen last looked; the home screen clears it.
    bool NeedToRandomRewardAfterBattle = false;

private:
    std::function<int32_t()> serverNow_;
};

}  // namespace Game
