/*
 * Checks the rules behind the ads without a screen or an ad service: when a forced interstitial
 * may show, which tier a country has, the daily caps and the gifts on offer. The limits run over
 * tables of cases placed around each step. The gift draws take their randomness as a callable, so
 * Rolls feeds them a scripted sequence and the result is exact. RandomGiftHomeReward yields an
 * index into a pool or -1, while DrawThreeGifts yields a whole offer. Check lists configuration
 * faults, and the tests compare how many it finds.
 */
#include "client/ads/ad_rules.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(AdRules, TheForcedInterstitialFollowsTheDaysOddMatchesAndTheVideosWatched) {
    struct Case {
        int32_t battles, watched;
        bool shown;
    };
    const ForceAdsSetting setting;  // from the day's third match on
    // The number of videos allowed grows with the matches: at 3 one watched video already blocks
    // the ad, at 5 one passes and two block it, at 11 three pass and four do not.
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
    // Elapsed time counts, not the calendar: 1000 + 86399 = 87399 already lies past midnight UTC
    // at 86400, yet a full 86400 seconds must go by.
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
    // Boxes step up at 150 and at 500 battles, hence the rows at 149, 150, 499 and 500. The other
    // two caps stay the same whatever the battles.
    for (const Case& c : {Case{3, true, 149, 2, 6, 1}, Case{3, true, 150, 3, 6, 1}, Case{3, true, 500, 4, 6, 1},
                          Case{1, false, 0, 2, 6, 1}, Case{1, false, 499, 3, 6, 1}, Case{2, false, 149, 4, 10, 2},
                          Case{5, false, 150, 5, 10, 2}, Case{5, false, 500, 6, 10, 2}}) {
        EXPECT_EQ(GetMaxBoxesGetInDay(c.tier, c.spender, c.battles), c.boxes) << c.tier << " " << c.battles;
        EXPECT_EQ(GetMaxTimesToGetRewardedVideoAfterBattle(c.tier, c.spender), c.afterBattle) << c.tier;
        EXPECT_EQ(GetMaxPremiumGiftsCanClaimInDay(c.tier, c.spender), c.premium) << c.tier;
    }
}

// Rolls handed out in order, the last one again once they run out.
RollPercent Rolls(std::vector<int32_t> rolls) {
    // The position lives on the heap so that copies of the returned callable advance one shared
    // sequence instead of each starting over.
    auto next = std::make_shared<std::size_t>(0);
    // The list must not be empty, since size() - 1 would wrap around and no longer bound the
    // index.
    return [rolls = std::move(rolls), next] { return rolls[std::min(rolls.size() - 1, (*next)++)]; };
}

// A roll takes the last entry whose percentDrop lies below it; an entry drawn already, or a roll below every
// entry, rolls again, ten times at most.
TEST(AdRules, AGiftIsDrawnByItsBandOfRolls) {
    // The bands by index are 1 to 30 for 0, 31 to 70 for 1 and 71 to 99 for 2.
    const std::vector<HomeRewardGiftConfig> pool = {
        {TypeItemInGame::COIN, 0, 0}, {TypeItemInGame::Battle_Key, 30, 0}, {TypeItemInGame::GEM, 70, 0}};
    EXPECT_EQ(RandomGiftHomeReward(pool, {}, Rolls({1})), 0);
    EXPECT_EQ(RandomGiftHomeReward(pool, {}, Rolls({30})), 0) << "a roll equal to percentDrop stays below it";
    EXPECT_EQ(RandomGiftHomeReward(pool, {}, Rolls({31})), 1);
    EXPECT_EQ(RandomGiftHomeReward(pool, {}, Rolls({99})), 2);
    EXPECT_EQ(RandomGiftHomeReward(pool, {}, Rolls({0, 50})), 1) << "no entry lies below 0";
    EXPECT_EQ(RandomGiftHomeReward(pool, {1}, Rolls({40, 45, 80})), 2) << "a gift drawn already";
    EXPECT_EQ(RandomGiftHomeReward(pool, {0, 1, 2}, Rolls({50})), -1);
    // The ten 80s all land on the drawn entry 2; the eleventh roll, 5, would give entry 0, so -1
    // proves it is not asked for.
    EXPECT_EQ(RandomGiftHomeReward(pool, {2}, Rolls({80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 5})), -1)
        << "ten rolls at most";
}

TEST(AdRules, ThreeGiftsOrTheWholeFallback) {
    const std::vector<HomeRewardGiftConfig> pool = {{TypeItemInGame::COIN, 0, 0},
                                                    {TypeItemInGame::Battle_Key, 30, 15},
                                                    {TypeItemInGame::GEM, 70, 2},
                                                    {TypeItemInGame::HERO_CARD, 90, 4}};
    const std::vector<HomeRewardGiftConfig> fallback = {
        {TypeItemInGame::COIN, 0, 80}, {TypeItemInGame::GEM, 40, 5}, {TypeItemInGame::Battle_Key, 80, 60}};
    EXPECT_EQ(DrawThreeGifts(pool, fallback, Rolls({95, 10, 50})),
              (std::vector<HomeRewardGift>{
                  {TypeItemInGame::HERO_CARD, 4}, {TypeItemInGame::COIN, 0}, {TypeItemInGame::Battle_Key, 15}}))
        << "in draw order";
    // The first draw takes HERO_CARD with 95, then 96 repeats and finds it again until the rolls
    // run out. The gift already drawn is dropped and the whole fallback is offered.
    EXPECT_EQ(DrawThreeGifts(pool, fallback, Rolls({95, 96})), ConvertConfigToModel(fallback))
        << "a draw that keeps finding the same gift";
    EXPECT_TRUE(DrawThreeGifts({pool[0], pool[1]}, fallback, Rolls({50})).empty()) << "two entries offer nothing";

    AdsTierConfig tiers;
    tiers.PoolGiftTypeForNormal = pool;
    EXPECT_TRUE(tiers.Check().empty());
    tiers.PoolGiftTypeForNormal[0].percentDrop = 100;
    tiers.PoolGiftTypeForNormal[1].itemType = TypeItemInGame::SKIN;
    tiers.DefaultNormalGiftPool = {fallback[0]};
    EXPECT_EQ(tiers.Check().size(), 3u) << "a roll past 99, a kind no video pays and a pool of one";
}

}  // namespace
}  // namespace Game
