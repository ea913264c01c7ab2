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
    tiers.TierConfig = {{1, {"US", "GB"}}, {3, {"VN", "GB"}}};
    EXPECT_EQ(tiers.TierOf("US"), 1);
    EXPECT_EQ(tiers.TierOf("GB"), 3) << "a country listed twice takes its last entry's tier";
    EXPECT_EQ(tiers.TierOf("VN"), 3);
    EXPECT_EQ(tiers.TierOf("FR"), 5);
    EXPECT_EQ(tiers.TierOf(""), 5) << "a player whose country is unknown";
    EXPECT_TRUE(tiers.Check().empty());
    tiers.TierConfig.push_back({0, {"us", "FRA", "DE"}});
    EXPECT_EQ(tiers.Check().size(), 3u) << "tier 0, a small-letter code and a three-letter one";
    EXPECT_TRUE(IsNonSpender("NonSpender"));
    EXPECT_FALSE(IsNonSpender(""));
    EXPECT_FALSE(IsNonSpender("default"));
    EXPECT_FALSE(IsNewDate(1000, 1000 + 86399));
    EXPECT_TRUE(IsNewDate(1000, 1000 + 86400));
}

// Tier 1 and spenders get the lower daily caps; everyone's ad boxes grow with the battles played.
TEST(AdRules, DailyCapsByTierSpenderAndBattles) {
    struct Case {
        int32_t tier;
        bool spender;
        int32_t battles, boxes, afterBattle, premium;
    };
    for (const Case& c : {Case{3, true, 149, 2, 6, 1}, Case{3, true, 150, 3, 6, 1}, Case{3, true, 500, 4, 6, 1},
                          Case{1, false, 0, 2, 6, 1}, Case{1, false, 499, 3, 6, 1}, Case{2, false, 149, 4, 10, 2},
                          Case{5, false, 150, 5, 10, 2}, Case{5, false, 500, 6, 10, 2}}) {
        EXPECT_EQ(GetMaxBoxesGetInDay(c.tier, c.spender, c.battles), c.boxes) << c.tier << " " << c.battles;
        EXPECT_EQ(GetMaxTimesToGetRewardedVideoAfterBattle(c.tier, c.spender), c.afterBattle) << c.tier;
        EXPECT_EQ(GetMaxPremiumGiftsCanClaimInDay(c.tier, c.spender), c.premium) << c.tier;
    }
}

}  // namespace
}  // namespace Game
