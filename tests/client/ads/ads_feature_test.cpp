/*
 * Runs AdsFeature inside a Features container, with real files in a temporary folder and a clock
 * the test sets. Features passes on the game's moments through MenuShown and MatchEnded; the
 * feature keeps its daily counters and writes events to analytics.jsonl, which CountLines reads
 * back. The forced ad is asked for separately through ShowForcedAdWhenDue, after a MatchEnded,
 * because one look uses up the pending match. Each test has its own folder, removed before and
 * after the run.
 */
#include "client/ads/ads.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "client/data/player/account/main_player.h"
#include "client/data/save/user_status.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// Counts matching lines, not occurrences, and accepts the word anywhere in a line. A file that
// cannot be opened yields no lines and so 0.
int CountLines(const fs::path& file, const std::string& word) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(word) != std::string::npos) ++count;
    return count;
}

// The home screen's first visit of a day is reported once, with the local battles of the remote configuration;
// each finished match counts in the ad day.
TEST(AdsFeature, TheFirstHomeOfADayIsReportedOnceAndEachMatchCounts) {
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("fracas-ads-feature-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int32_t now = 86400 * 100 + 600;
    {
        // Declared before features, so it is destroyed after them: the feature holds a plain
        // pointer to it. The enclosing block ends both before the folder is removed.
        UserStatusDataManager status(folder, [&now] { return now; });
        status.Start();
        Features features;
        AdsFeature& ads = features.Add<AdsFeature>(AdsNeeds{.dataFolder = folder,
                                                            .serverNow = [&now] { return now; },
                                                            .context = {},
                                                            .status = &status,
                                                            .remoteLocalBattleCount = [] { return 3; },
                                                            .screens = nullptr,
                                                            .loadPopup = {},
                                                            .loop = nullptr,
                                                            .tiers = {},
                                                            .deviceCountry = {},
                                                            .shopSpr = nullptr,
                                                            .claimVideoGift = {},
                                                            .showReward = {},
                                                            .notice = {}});
        features.MenuShown();
        features.MenuShown();
        // The file is read while the feature is still alive, so the event has to be on disk once
        // MenuShown returns, not only at shutdown.
        EXPECT_EQ(CountLines(folder / "analytics.jsonl", "OpenGame"), 1) << "once a day";
        EXPECT_EQ(status.DataModel().countBattleDataLocal, 3);
        // Both clocks capture now by reference, so one addition moves the status manager and the
        // feature to the next day together.
        now += 86400;
        features.MenuShown();
        EXPECT_EQ(CountLines(folder / "analytics.jsonl", "OpenGame"), 2) << "the next day";

        features.MatchEnded();
        features.MatchEnded();
        EXPECT_EQ(ads.Counters().DataModel().battlePlayedInDay, 2);
    }
    fs::remove_all(folder);
}

// After a match the home screen asks once: a non-spender past the threshold on the day's third match gets the
// forced interstitial, unless the country (the profile's, else the device's) is in tier 1; the next look
// waits for another match.
TEST(AdsFeature, TheForcedInterstitialComesOnceAMatchByCountryAndSegment) {
    const fs::path folder = fs::temp_directory_path() / ("fracas-ads-forced-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        AdsTierConfig tiers;
        tiers.TierConfig = {{1, {"US", "JP"}}};
        Features features;
        // This clock stands still, so the matches below add up within one ad day: 3 at the first
        // look, 5 at the second and 7 at the third.
        AdsFeature& ads = features.Add<AdsFeature>(AdsNeeds{.dataFolder = folder,
                                                            .serverNow = [] { return 86400 * 100; },
                                                            .context = {},
                                                            .status = nullptr,
                                                            .remoteLocalBattleCount = {},
                                                            .screens = nullptr,
                                                            .loadPopup = {},
                                                            .loop = nullptr,
                                                            .tiers = tiers,
                                                            .deviceCountry = "JP",
                                                            .shopSpr = nullptr,
                                                            .claimVideoGift = {},
                                                            .showReward = {},
                                                            .notice = {}});
        const RewardVideoSetting setting;
        MainPlayer player;
        player.segments = "NonSpender";
        player.playerMatch.battle = 7;
        for (int i = 0; i < 3; ++i) features.MatchEnded();
        EXPECT_FALSE(ads.ShowForcedAdWhenDue(setting, player, [] {})) << "the device's country is in tier 1";
        EXPECT_FALSE(ads.Counters().NeedToRandomRewardAfterBattle) << "the match was looked at";
        player.country = "FR";
        player.segments = "default";
        // Five matches is an odd count again and FR stands in no tier row, which leaves the
        // segment as the reason for the refusal.
        features.MatchEnded();
        features.MatchEnded();
        EXPECT_FALSE(ads.ShowForcedAdWhenDue(setting, player, [] {})) << "a spender";
        player.segments = "NonSpender";
        features.MatchEnded();
        features.MatchEnded();
        EXPECT_TRUE(ads.ShowForcedAdWhenDue(setting, player, [] {})) << "the seventh match of the day, from France";
        EXPECT_FALSE(ads.ShowForcedAdWhenDue(setting, player, [] {})) << "no match since";
        // The count covers the whole test, so it also shows that the three refused looks wrote no
        // INTER_FORCED line.
        EXPECT_EQ(CountLines(folder / "analytics.jsonl", "INTER_FORCED"), 2) << "its Ready and Trigger";
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Game
