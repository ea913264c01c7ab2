#include "client/ads/user_ad_manager.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "client/ads/desktop_mobile_ads.h"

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

// The ad counters over the desktop's back end, whose video screen the test plays by hand: `finish` ends the
// video the back end opened, watched to the end or skipped.
class RewardedVideos : public ::testing::Test {
protected:
    RewardedVideos() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        ads.Load();
        ads.StartAds(std::make_unique<DesktopMobileAds>(
            ads,
            [this](std::function<void(bool)> finished) {
                if (!screenOpens) return false;
                finish = std::move(finished);
                return true;
            },
            [this](std::function<void(bool)> finished) {
                if (!screenOpens) return false;
                finishInterstitial = std::move(finished);
                return true;
            }));
    }
    ~RewardedVideos() override { fs::remove_all(folder); }

    void Watch(bool toTheEnd) {
        ads.CurMobileAds()->UserOptToWatchAd();
        ASSERT_TRUE(finish) << "the video screen did not open";
        EXPECT_TRUE(ads.CurMobileAds()->IsWatchingRewardVideo());
        std::exchange(finish, nullptr)(toTheEnd);
    }

    fs::path folder = fs::temp_directory_path() / ("fracas-videos-" + std::to_string(::getpid()));
    UserAdManager ads{folder, [] { return 5000; }};
    std::function<void(bool)> finish;
    std::function<void(bool)> finishInterstitial;
    bool screenOpens = true;
};

TEST_F(RewardedVideos, AVideoWatchedToTheEndPaysOnceOnTheNextFrameAndTheNextIsReadyASecondAfterItsClose) {
    ASSERT_TRUE(ads.IsRewardVideoLoaded());
    int paid = 0;
    ads.OnSuccessWatchVideo = [&paid] { ++paid; };
    Watch(true);
    EXPECT_EQ(paid, 0) << "the report waits for the frame";
    EXPECT_FALSE(ads.IsRewardVideoLoaded());
    ads.Update(0.016);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ads.OnSuccessWatchVideo) << "the slot is one-shot";
    EXPECT_EQ(ads.DataModel().rewardedVideoWatchedInDay, 1);
    ads.Update(0.5);
    EXPECT_FALSE(ads.IsRewardVideoLoaded());
    ads.Update(0.6);
    ASSERT_TRUE(ads.IsRewardVideoLoaded()) << "a new video a second after the close";

    // A second reward with no screen waiting still counts, and runs nothing.
    Watch(true);
    ads.Update(0.016);
    EXPECT_EQ(paid, 1);
    UserAdManager reread(folder);
    reread.Load();
    EXPECT_EQ(reread.DataModel().rewardedVideoWatchedInDay, 2) << "each count is saved at once";
}

// A video skipped, or one that could not be shown, pays nothing, and its offer ends with it: the next video,
// watched for another offer, pays that one alone.
TEST_F(RewardedVideos, AVideoThatDidNotPayEndsItsOfferAndTheNextPaysOnlyItsOwn) {
    for (const bool skipped : {true, false}) {
        SCOPED_TRACE(skipped ? "skipped" : "not shown");
        ASSERT_TRUE(ads.IsRewardVideoLoaded());
        int first = 0, second = 0;
        ads.OnSuccessWatchVideo = [&first] { ++first; };
        if (skipped) {
            Watch(false);
        } else {
            screenOpens = false;
            ads.CurMobileAds()->UserOptToWatchAd();
            screenOpens = true;
        }
        ads.Update(0.016);
        EXPECT_FALSE(ads.OnSuccessWatchVideo) << "the offer ended with its video";
        ads.Update(skipped ? 1.0 : 5.0);
        ASSERT_TRUE(ads.IsRewardVideoLoaded()) << "the next video comes as after any close or failure";

        ads.OnSuccessWatchVideo = [&second] { ++second; };
        Watch(true);
        ads.Update(0.016);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        ads.Update(1.0);
    }
    EXPECT_EQ(ads.DataModel().rewardedVideoWatchedInDay, 2) << "only the watched videos count";
}

// A video that cannot be shown is a failed load: the screen waiting hears it once, and loading is tried again
// after 5 s a failure in a row, 15 at most.
TEST_F(RewardedVideos, FailedLoadsAreRetriedAfterGrowingDelays) {
    screenOpens = false;
    int failed = 0;
    ads.OnFailedWatchVideo = [&failed] { ++failed; };
    for (double wait : {5.0, 10.0, 15.0, 15.0}) {
        ads.CurMobileAds()->UserOptToWatchAd();
        EXPECT_FALSE(ads.IsRewardVideoLoaded());
        ads.Update(0.0);
        ads.Update(wait - 0.1);
        EXPECT_FALSE(ads.IsRewardVideoLoaded()) << "after " << wait - 0.1 << " s";
        ads.Update(0.1);
        EXPECT_TRUE(ads.IsRewardVideoLoaded()) << "after " << wait << " s";
    }
    EXPECT_EQ(failed, 1);
}

// The forced interstitial holds the screen (no video meanwhile); its close, however it ended, runs the one-shot
// close slot on the next frame, and the next interstitial is ready a second later. One that cannot be shown
// closes nothing and is loaded again after its failure's wait.
TEST_F(RewardedVideos, TheInterstitialsCloseRunsItsSlotOnceAndTheNextLoadsASecondLater) {
    ASSERT_TRUE(ads.CurMobileAds()->IsInterstialLoaded());
    int closed = 0;
    ads.OnCloseForceInterstial = [&closed] { ++closed; };
    ads.CurMobileAds()->ForceShowInterstialAd();
    ASSERT_TRUE(finishInterstitial);
    EXPECT_TRUE(ads.CurMobileAds()->IsWatchingRewardVideo());
    EXPECT_FALSE(ads.IsRewardVideoLoaded()) << "no video over the interstitial";
    std::exchange(finishInterstitial, nullptr)(false);
    EXPECT_EQ(closed, 0) << "the report waits for the frame";
    ads.Update(0.016);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.OnCloseForceInterstial);
    EXPECT_TRUE(ads.IsRewardVideoLoaded());
    EXPECT_FALSE(ads.CurMobileAds()->IsInterstialLoaded());
    ads.Update(0.9);
    EXPECT_FALSE(ads.CurMobileAds()->IsInterstialLoaded());
    ads.Update(0.2);
    EXPECT_TRUE(ads.CurMobileAds()->IsInterstialLoaded());

    screenOpens = false;
    ads.OnCloseForceInterstial = [&closed] { ++closed; };
    ads.CurMobileAds()->ForceShowInterstialAd();
    ads.Update(0.016);
    ads.Update(5.9);
    EXPECT_FALSE(ads.CurMobileAds()->IsInterstialLoaded()) << "a failure waits 6 s";
    ads.Update(0.2);
    EXPECT_TRUE(ads.CurMobileAds()->IsInterstialLoaded());
    EXPECT_EQ(closed, 1) << "nothing showed, so nothing closed";
}

// A forced interstitial is due only for a non-spender outside tier 1, past the battle threshold, after a match,
// on a matching count of the day and with both ads ready; a day that has run out begins anew and owes nothing.
TEST_F(RewardedVideos, AForcedInterstitialIsDueOnlyWhenEveryRuleHolds) {
    RewardVideoSetting setting;
    AdsTierConfig tiers;
    tiers.TierConfig = {{1, {"US"}}};
    ads.CurMobileAds()->RequestInterstialAd();
    for (int i = 0; i < 3; ++i) ads.OnPlayerFinishBattle();
    EXPECT_TRUE(ads.CheckCanShowForceAds(setting, tiers, "NonSpender", "FR", 7));
    EXPECT_FALSE(ads.CheckCanShowForceAds(setting, tiers, "default", "FR", 7)) << "a spender";
    EXPECT_FALSE(ads.CheckCanShowForceAds(setting, tiers, "NonSpender", "US", 7)) << "tier 1";
    EXPECT_FALSE(ads.CheckCanShowForceAds(setting, tiers, "NonSpender", "FR", 6)) << "not past the threshold";
    RewardVideoSetting off;
    off.forceSetting.isUseForceAds = 0;
    EXPECT_FALSE(ads.CheckCanShowForceAds(off, tiers, "NonSpender", "FR", 7));
    ads.NeedToRandomRewardAfterBattle = false;
    EXPECT_FALSE(ads.CheckCanShowForceAds(setting, tiers, "NonSpender", "FR", 7)) << "no match since the last look";
    ads.OnPlayerFinishBattle();
    EXPECT_FALSE(ads.CheckCanShowForceAds(setting, tiers, "NonSpender", "FR", 7)) << "an even count of the day";
    ads.OnPlayerFinishBattle();
    EXPECT_TRUE(ads.CheckCanShowForceAds(setting, tiers, "NonSpender", "FR", 7));

    ads.DataModel().lastTimeResetAdsInfo = 5000 - 86400;
    EXPECT_FALSE(ads.CheckCanShowForceAds(setting, tiers, "NonSpender", "FR", 7));
    EXPECT_EQ(ads.DataModel().lastTimeResetAdsInfo, 5000) << "a new ad day began";
    EXPECT_EQ(ads.DataModel().battlePlayedInDay, 0);
}

}  // namespace
}  // namespace Game
