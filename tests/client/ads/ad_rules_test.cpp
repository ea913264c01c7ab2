#include "client/ads/ad_rules.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(AdRules, TheForcedInterstitialFollowsTheDaysOddMatchesAndTheVideosWatched) {
    struct Case {
        int32_t battles, watched;
        bool shown;
    };
    const ForceAdsSetting setting;  // from the day's third match on
    for (const Case& c : {Case{1, 0, false}, Case{2, 0, false}, Case{3, 0, true}, Case{3, 1, false}, Case{4, 0, false},
                          Case{5, 1, true}, Case{5, 2, false}, Case{9, 2, true}, Case{11, 3, true}, Case{11, 4, false},
                          Case{21, 5, true}, Case{27, 6, true}, Case{27, 7, false}})
        EXPECT_EQ(CanShowFroceInterAds(setting, c.battles, c.watched), c.shown) << c.battles << " " << c.watched;
    ForceAdsSetting early;
    early.threshholdBattlePerDayShowAds = 1;
    EXPECT_TRUE(CanShowFroceInterAds(early, 1, 1)) << "a first match of the day allows one video";
    EXPECT_FALSE(CanShowFroceInterAds(early, 1, 2));
}

TEST(AdRules, TiersSpendersAndTheAdDay) {
    AdsTierConfig tiers;
    tiers.TierConfig = {{1, {"US", "GB"}}, {3, {"VN"}}};
    EXPECT_EQ(tiers.TierOf("GB"), 1);
    EXPECT_EQ(tiers.TierOf("VN"), 3);
    EXPECT_EQ(tiers.TierOf("FR"), 5);
    EXPECT_TRUE(IsNonSpender("NonSpender"));
    EXPECT_FALSE(IsNonSpender(""));
    EXPECT_FALSE(IsNonSpender("default"));
    EXPECT_FALSE(IsNewDate(1000, 1000 + 86399));
    EXPECT_TRUE(IsNewDate(1000, 1000 + 86400));
}

}  // namespace
}  // namespace Game
