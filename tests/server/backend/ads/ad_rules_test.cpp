/*
 * Tests the advert rules on plain values, with no server or store behind them. CountHomeVideo
 * takes the counters, a kind of video and the time in seconds; it returns nullopt after counting
 * the video, or a value when it refuses and leaves the counters alone. ShowAdCounters copies such
 * counters into the record a client reads, and AddBoostGift books a gift of boosted battles. Times
 * are passed in, so the tests can step to the exact second where a rule changes.
 */
#include "server/backend/ads/ad_rules.h"

#include <gtest/gtest.h>

#include "rules/video_gifts.h"

namespace Server {
namespace {

using Kind = Protocol::HomeAdGiftType;
// A time in seconds. The tests work with distances from it, so the hour it falls on does not
// matter.
constexpr int64_t kNoon = 1'700'000'000;

// What counts is the time elapsed since the last video, not the calendar date: 86,399 seconds are
// still the same day, 86,400 begin a new one. A last time of 0 stands for no video yet.
TEST(HomeVideoRules, ADayRestartsAWholeDayAfterItsLastVideo) {
    EXPECT_TRUE(IsNewAdDay(0, kNoon)) << "never watched";
    EXPECT_FALSE(IsNewAdDay(kNoon - 86'399, kNoon));
    EXPECT_TRUE(IsNewAdDay(kNoon - 86'400, kNoon));
}

// Each kind counts against its own day's limit; the day starting again restarts the count.
TEST(HomeVideoRules, EachKindOfHomeVideoCountsWithinItsDay) {
    struct Case {
        Kind kind;
        int32_t perDay;
        // Pointers to members let one loop read the count and the time that belong to each kind.
        int32_t AdCounters::*count;
        int64_t AdCounters::*last;
        int64_t spacing;  // the least time between two that the kind allows
    };
    const Case cases[] = {
        {Kind::NORMAL, 13, &AdCounters::homeVideos, &AdCounters::lastHomeVideo, 1},
        {Kind::INTER_FORCED, 7, &AdCounters::forcedVideos, &AdCounters::lastForcedVideo, 1},
        {Kind::PREMIUM, 2, &AdCounters::premiumVideos, &AdCounters::lastPremiumVideo, 18'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        AdCounters counters;
        int64_t now = kNoon;
        // The time also moves on after the last round, so the extra video below is far enough from
        // the one before it. For PREMIUM the two fall at 0 and 18,000 seconds and the third try at
        // 36,000, which leaves the day's limit as the reason for the refusal.
        for (int32_t i = 0; i < c.perDay; ++i, now += c.spacing) {
            EXPECT_EQ(CountHomeVideo(counters, c.kind, now), std::nullopt) << "video " << i + 1;
        }
        EXPECT_EQ(counters.*(c.count), c.perDay);
        const AdCounters full = counters;
        EXPECT_NE(CountHomeVideo(counters, c.kind, now), std::nullopt) << "one past the day's limit";
        EXPECT_EQ(counters.*(c.count), full.*(c.count)) << "a refusal counts nothing";
        EXPECT_EQ(counters.*(c.last), full.*(c.last));
        // A whole day after the last one the count begins again at this video.
        const int64_t nextDay = full.*(c.last) + 86'400;
        EXPECT_EQ(CountHomeVideo(counters, c.kind, nextDay), std::nullopt);
        EXPECT_EQ(counters.*(c.count), 1);
        EXPECT_EQ(counters.*(c.last), nextDay);
    }
    // The kinds keep apart: the forced advert's videos leave the normal count as it was.
    AdCounters counters;
    ASSERT_EQ(CountHomeVideo(counters, Kind::INTER_FORCED, kNoon), std::nullopt);
    EXPECT_EQ(counters.homeVideos, 0);
    // An unknown kind throws, unlike a reached limit, which is reported through the return value.
    EXPECT_THROW(CountHomeVideo(counters, static_cast<Kind>(3), kNoon), std::invalid_argument);
}

TEST(HomeVideoRules, PremiumVideosComeFiveHoursApartWhateverTheLimit) {
    AdLimits twoADay;
    // With two allowed and one watched, the refusal a second before five hours can come from the
    // spacing alone.
    twoADay.PremiumVideosPerDay = 2;
    AdCounters counters;
    ASSERT_EQ(CountHomeVideo(counters, Kind::PREMIUM, kNoon, twoADay), std::nullopt);
    EXPECT_NE(CountHomeVideo(counters, Kind::PREMIUM, kNoon + 17'999, twoADay), std::nullopt);
    EXPECT_EQ(counters.premiumVideos, 1);
    // The refused try must not have moved the time of the last video, or this one would be a mere
    // second after it.
    EXPECT_EQ(CountHomeVideo(counters, Kind::PREMIUM, kNoon + 18'000, twoADay), std::nullopt);
    EXPECT_EQ(counters.premiumVideos, 2);
}

TEST(HomeVideoRules, TheKeyRecordShowsTheCountersAsStored) {
    // Nearly all the values differ, so a counter copied into the wrong field would show.
    // Designated initialisers have to follow the order in which the struct declares its fields.
    const AdCounters counters{.homeVideos = 4,
                              .lastHomeVideo = kNoon,
                              .premiumVideos = 1,
                              .lastPremiumVideo = kNoon - 5,
                              .shopVideos = 2,
                              .boxesInDay = 3,
                              .lastBoxClaim = kNoon - 9};
    Protocol::DTKeyModel keys;
    ShowAdCounters(counters, keys);
    EXPECT_EQ(keys.curTimeWatchVideosInHome, 4);
    // The record holds this time as a double; whole seconds of this size fit exactly, so comparing
    // for equality is sound.
    EXPECT_EQ(keys.lastTimeGetRewardVideoInHome, static_cast<double>(kNoon));
    EXPECT_EQ(keys.curTimesGetPremiumRewardedVideoInHome, 1);
    EXPECT_EQ(keys.lastTimeGetPremiumRewardedVideoInHome, static_cast<double>(kNoon - 5));
    EXPECT_EQ(keys.timesWatchVideoInShop, 2);
    EXPECT_EQ(keys.curBoxClaimedInDay, 3);
    EXPECT_EQ(keys.lastDateClaimAdBox, kNoon - 9);
}

TEST(HomeVideoRules, ABoostGiftAddsBattlesToItsKindAlone) {
    using Item = Rules::VideoGiftItem;
    Protocol::BoostData boosts;
    EXPECT_TRUE(AddBoostGift(boosts, static_cast<int32_t>(Item::Battle_Key_Boost), 2));
    EXPECT_TRUE(AddBoostGift(boosts, static_cast<int32_t>(Item::Battle_EXP_Boost), 5));
    EXPECT_TRUE(AddBoostGift(boosts, static_cast<int32_t>(Item::Season_Point_Boost), 1));
    EXPECT_TRUE(AddBoostGift(boosts, static_cast<int32_t>(Item::Quest_Boost), 3));
    EXPECT_TRUE(AddBoostGift(boosts, static_cast<int32_t>(Item::Glory_Boost), 4));
    // Coins are no boost: the call returns false, and the sums below show that the 80 went
    // nowhere.
    EXPECT_FALSE(AddBoostGift(boosts, static_cast<int32_t>(Item::COIN), 80));
    EXPECT_EQ(boosts.boostBattleKey, 2);
    EXPECT_EQ(boosts.boostExp, 5);
    EXPECT_EQ(boosts.boostSeasonPoint, 1);
    // Quest_Boost lands in the field for clan quests, the one pair here whose names differ
    // noticeably.
    EXPECT_EQ(boosts.boostClanQuest, 3);
    EXPECT_EQ(boosts.boostGlory, 4);
}

}  // namespace
}  // namespace Server
