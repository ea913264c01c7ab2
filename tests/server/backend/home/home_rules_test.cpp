/*
 * Checks the home feature's rules as plain functions, with no store, clock or session: day numbers
 * and claim keys, mail flags and stamps, leaderboard pages, and the known boards and statuses.
 * Each test feeds in values on both sides of a boundary, so a moved limit shows up here first.
 */
#include "server/backend/home/home_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Server {
namespace {

TEST(HomeRules, DaysTurnAtUtcMidnightAlsoBeforeTheEpoch) {
    EXPECT_EQ(DayOf(0), 0);
    EXPECT_EQ(DayOf(86'399'999), 0);
    EXPECT_EQ(DayOf(86'400'000), 1);
    // Days are rounded down, not towards zero: plain integer division would put -1 ms into day 0
    // together with the first day after the epoch.
    EXPECT_EQ(DayOf(-1), -1);
    EXPECT_EQ(DayOf(-86'400'000), -1);
    EXPECT_EQ(DayOf(-86'400'001), -2);
    // The key must differ by kind and by day; otherwise one claim would block the other kind or
    // the next day.
    EXPECT_NE(DailyClaimKey("battle-key", 5), DailyClaimKey("pig-key", 5));
    EXPECT_NE(DailyClaimKey("battle-key", 5), DailyClaimKey("battle-key", 6));
}

TEST(HomeRules, AMailActionRaisesOnlyTheReadAndActionFlags) {
    Protocol::LogActionItem stored;
    stored.type = 4;
    stored.timeStamp = 1000;
    stored.playerName = "Guild";
    stored.idItem = 7;
    // Starts as a copy, so type and stamp still match the stored mail and only the fields changed
    // below differ.
    Protocol::LogActionItem sent = stored;
    sent.playerName = "Someone else";
    sent.idItem = 9999;
    sent.isApproved = true;
    sent.isRead = true;
    sent.doneAction = 2;
    auto taken = TakeMailFlags(stored, sent);
    EXPECT_TRUE(taken.isRead);
    EXPECT_EQ(taken.doneAction, 2);
    EXPECT_EQ(taken.playerName, "Guild");
    EXPECT_EQ(taken.idItem, 7);
    EXPECT_FALSE(taken.isApproved);
    // Read stays read, and a taken action is not changed or undone.
    Protocol::LogActionItem undo = taken;
    undo.isRead = false;
    // A lower action (1) and none at all (0) are both tried against the stored 2, and neither
    // replaces it.
    undo.doneAction = 1;
    EXPECT_TRUE(TakeMailFlags(taken, undo).isRead);
    EXPECT_EQ(TakeMailFlags(taken, undo).doneAction, 2);
    undo.doneAction = 0;
    EXPECT_EQ(TakeMailFlags(taken, undo).doneAction, 2);
}

TEST(HomeRules, MailStampsAreWholeMilliseconds) {
    struct Case {
        double stamp;
        bool valid;
    };
    // Zero is a valid stamp. 1e16 is a whole number but too large, and NaN and infinity have to be
    // refused before any conversion to an integer.
    const Case cases[] = {{0, true},
                          {1.7e12, true},
                          {1.5, false},
                          {-1, false},
                          {1e16, false},
                          {std::nan(""), false},
                          {std::numeric_limits<double>::infinity(), false}};
    for (const Case& c : cases) EXPECT_EQ(MailStampOf(c.stamp).has_value(), c.valid) << c.stamp;
    EXPECT_EQ(*MailStampOf(1'700'000'000'123.0), 1'700'000'000'123);
}

TEST(HomeRules, APageIsBoundedAndEmptyPastTheEnd) {
    // Small limits are set here so that the table does not depend on the defaults: 50 entries a
    // page and 120 places in all. At offset 100 a request for 50 therefore gets 120 - 100 = 20.
    HomeLimits limits;
    limits.MaxPageEntries = 50;
    limits.MaxBoardPlaces = 120;
    struct Case {
        int32_t offset, count;
        int64_t size, first, taken;
    };
    const Case cases[] = {
        {0, 5, 12, 0, 5},         // a first page
        {10, 5, 12, 10, 2},       // a short last page
        {12, 5, 12, 12, 0},       // exactly at the end
        {40, 5, 12, 40, 0},       // past the end
        {0, 500, 900, 0, 50},     // more than a page may hold
        {100, 50, 900, 100, 20},  // the last page the board shows
        {120, 50, 900, 120, 0},   // past the places shown, however big the board
        {2'000'000'000, 50, 900, 2'000'000'000, 0},
    };
    for (const Case& c : cases) {
        auto page = PageOf(c.offset, c.count, c.size, limits);
        EXPECT_EQ(page.First, c.first) << c.offset;
        EXPECT_EQ(page.Count, c.taken) << c.offset << " " << c.count;
    }
    // A negative offset or a count of zero is a caller's error and throws, unlike an offset past
    // the end, which gives a count of 0.
    EXPECT_THROW(PageOf(-1, 5, 12, limits), std::invalid_argument);
    EXPECT_THROW(PageOf(0, 0, 12, limits), std::invalid_argument);
}

TEST(HomeRules, BoardsModesAndStatusesTheServerKnows) {
    EXPECT_EQ(BoardOf("NEW_LB_TROPHIE.season.3"), BoardValue::Trophies);
    EXPECT_EQ(BoardOf("NEW_LB_WIN.season.3"), BoardValue::Wins);
    // This name begins like the trophy board's, so comparing only the beginning would wrongly
    // accept it.
    EXPECT_FALSE(BoardOf("NEW_LB_TROPHIE_TEAM.season.3"));
    EXPECT_FALSE(BoardOf(""));
    // The argument is the number of bonuses already taken: after 2 a third is left, after 3 none.
    EXPECT_TRUE(AdBonusLeft(2));
    EXPECT_FALSE(AdBonusLeft(3));
    EXPECT_TRUE(IsPlayingStatus(0));
    EXPECT_TRUE(IsPlayingStatus(6));
    EXPECT_FALSE(IsPlayingStatus(7));
    EXPECT_FALSE(IsPlayingStatus(-1));
}

}  // namespace
}  // namespace Server
