#include "client/ads/user_ad_manager.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace Game {
namespace {

namespace fs = std::filesystem;

TEST(UserAdManager, EveryFinishedMatchCountsInTheAdDayWhichBeginsWithTheFirstAndIsKept) {
    const fs::path folder = fs::temp_directory_path() / ("fracas-ads-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int32_t now = 5000;
    {
        UserAdManager ads(folder, [&now] { return now; });
        ads.Load();
        EXPECT_EQ(ads.DataModel().lastTimeFinishWatchVideoAtDailyDeal, 0) << "a new file starts at zero";
        EXPECT_FALSE(ads.NeedToRandomRewardAfterBattle);
        ads.OnPlayerFinishBattle();
        now = 5600;
        ads.OnPlayerFinishBattle();
        EXPECT_TRUE(ads.NeedToRandomRewardAfterBattle);
    }
    UserAdManager reread(folder);
    reread.Load();
    EXPECT_TRUE(reread.isHaveData);
    EXPECT_EQ(reread.DataModel().battlePlayedInDay, 2);
    EXPECT_EQ(reread.DataModel().lastTimeResetAdsInfo, 5000) << "the ad day began with the first match";
    EXPECT_FALSE(reread.NeedToRandomRewardAfterBattle) << "the home screen's flag is not saved";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Game
