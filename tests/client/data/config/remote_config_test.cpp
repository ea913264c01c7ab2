/*
 * Drives RemoteConfigManager through OnFetchCompleted with hand-written key and value texts, then
 * reads the results back through its getters. No service is involved: a manager starts with its
 * defaults, and the fetch status decides both whether fetched values replace them and whether the
 * fetch counts as done. Each scenario builds its own manager, because values and the done flag
 * stay in it after a call.
 */
#include <gtest/gtest.h>

#include "client/data/config/remote/remote_config.h"
#include "platform/base/json_mapping.h"

using namespace Game;

TEST(RemoteConfig, DefaultsHoldWithoutAService) {
    RemoteConfigManager remote;
    EXPECT_FALSE(remote.IsDoneFetch());
    EXPECT_EQ(remote.PingAccept(), 170);
    EXPECT_EQ(remote.CountBattleDataLocal(), 3);
    EXPECT_EQ(remote.RandomHeroesPool(), (std::vector<int32_t>{0, 4, 8, 12}));
    EXPECT_TRUE(remote.IsShowingDailyDealPopUp());
    const auto& battles = remote.GetGameDataRemoteConfig().battles;
    // Stops the test here if the count is wrong, as the checks below index the fourth battle.
    ASSERT_EQ(battles.size(), 4u);
    EXPECT_EQ(battles[3].battleLengths, 180);
    EXPECT_EQ(battles[3].timeSpawnSuperStars, 120);
    EXPECT_EQ(remote.DefaultConfig().at("randomHeroesPool"), "0,4,8,12");
    EXPECT_EQ(remote.NewPlayerProgress(), 0);
    EXPECT_EQ(remote.RewardVideoSetting().forceSetting.isUseForceAds, 1);
    EXPECT_EQ(remote.RewardVideoSetting().forceSetting.threshholdBattlePerDayShowAds, 3);
    // The reminders are installed as the service reads them back: off, without messages.
    const auto reminders =
        Base::ReadJson<RepeatLocalNotifcation>(remote.DefaultConfig().at("repeat_daily_notification"));
    EXPECT_FALSE(reminders.IsUseRepeatLocalNotification);
    EXPECT_TRUE(reminders.ListMessages.empty());
}

TEST(RemoteConfig, TheNewPlayersProgressStageIsReadAsFetched) {
    struct Case {
        FetchStatus status;
        std::string fetched;
        int32_t expected;
    };
    // "two" is no number and reads as 0, while the last case carries a readable "2" that is
    // ignored because the fetch failed.
    for (const auto& c : {Case{FetchStatus::SUCCESS, "2", 2}, Case{FetchStatus::SUCCESS, "two", 0},
                          Case{FetchStatus::FAILURE, "2", 0}}) {
        RemoteConfigManager remote;
        remote.OnFetchCompleted(c.status, {{"newPlayerProgress", c.fetched}});
        EXPECT_EQ(remote.NewPlayerProgress(), c.expected) << c.fetched;
    }
}

TEST(RemoteConfig, FetchedValuesWin) {
    struct Case {
        std::string pool;
        std::vector<int32_t> expected;
    };
    // An entry that does not parse becomes 0 in its place instead of being dropped: "1,x,3" gives
    // 1, 0, 3, so later entries keep their positions.
    for (const auto& c : {Case{"1,x,3", {1, 0, 3}}, Case{"", {0}}, Case{"7", {7}}}) {
        RemoteConfigManager remote;
        remote.OnFetchCompleted(
            FetchStatus::SUCCESS,
            {{"randomHeroesPool", c.pool},
             {"isShowPopUpDailyDealOfferPopUp", "0"},
             {"pingAccept", "90"},
             {"forceRewardedVideoSetting", R"({"isUseForceAds":1,"coinEarnFromForce":25})"},
             {"battlesTutorialGameData", R"({"battles":[{"battleLengths":60}],"remoteConfigType":2})"}});
        EXPECT_TRUE(remote.IsDoneFetch());
        EXPECT_EQ(remote.RandomHeroesPool(), c.expected) << c.pool;
        EXPECT_FALSE(remote.IsShowingDailyDealPopUp());
        EXPECT_EQ(remote.PingAccept(), 90);
        EXPECT_EQ(remote.RewardVideoSetting().forceSetting.isUseForceAds, 1);
        EXPECT_EQ(remote.RewardVideoSetting().forceSetting.coinEarnFromForce, 25);
        // The fetched tutorial battles, one here, are held apart from the general battle list,
        // which keeps its four defaults.
        EXPECT_EQ(remote.BattlesGameData()->battles.size(), 1u);
        EXPECT_EQ(remote.GetGameDataRemoteConfig().battles.size(), 4u);
    }
}

TEST(RemoteConfig, BadValueStopsTheReadingAndCancelledFetchNeverFinishes) {
    RemoteConfigManager remote;
    // The pop-up flag is taken although it is listed after the unreadable ping, so values are not
    // read in the order listed here. The battle count keeps its default of 3, and under SUCCESS
    // the bad value also leaves the fetch not done.
    remote.OnFetchCompleted(
        FetchStatus::SUCCESS,
        {{"pingAccept", "fast"}, {"isShowPopUpDailyDealOfferPopUp", "0"}, {"countBattleByTier", "9"}});
    EXPECT_FALSE(remote.IsDoneFetch());
    EXPECT_FALSE(remote.IsShowingDailyDealPopUp());
    EXPECT_EQ(remote.CountBattleDataLocal(), 3);

    RemoteConfigManager cancelled;
    cancelled.OnFetchCompleted(FetchStatus::CANCELLED, {{"pingAccept", "1"}});
    EXPECT_FALSE(cancelled.IsDoneFetch());
    EXPECT_EQ(cancelled.PingAccept(), 170);

    // A failed fetch ignores its values just as a cancelled one does, yet it counts as done; only
    // the flag tells the two apart.
    RemoteConfigManager failed;
    failed.OnFetchCompleted(FetchStatus::FAILURE, {{"pingAccept", "1"}});
    EXPECT_TRUE(failed.IsDoneFetch());
    EXPECT_EQ(failed.PingAccept(), 170);

    // A pending fetch finishes whether or not its values read; those before a bad one are taken.
    for (const char* ping : {"fast", "90"}) {
        // With "fast" the fetch still ends as done, unlike the same bad value under SUCCESS above.
        RemoteConfigManager pending;
        pending.OnFetchCompleted(FetchStatus::PENDING, {{"pingAccept", ping}, {"isShowPopUpDailyDealOfferPopUp", "0"}});
        EXPECT_TRUE(pending.IsDoneFetch()) << ping;
        EXPECT_FALSE(pending.IsShowingDailyDealPopUp()) << ping;
    }
}
