/*
 * Checks the HUD's rules on plain objects, with no scene, layout or bundle loaded: which tint
 * wins, how the ranking orders heroes, which words and counters a kill gets, how notices move
 * through their slots, and where the radar puts a target. Each test builds its own state, feeds it
 * by hand and reads it back, so the tests share nothing at run time. Time is handed in as steps
 * through Step and DoUpdate, and the order of steps and kills or notices decides the result. The
 * notice tests use the Column helper, which records what the system shows and in which item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/notices/notify_system.h"
#include "client/match/hud/notices/screen_tint.h"
#include "client/match/hud/scores/king_ranking.h"
#include "client/match/hud/scores/my_streak_score.h"

namespace Game {
namespace {

// Show and Hide return whether the type on screen changed, not whether the request was accepted. A
// caller can therefore recolour on true alone, including when Hide leaves nothing to show.
TEST(HudScreenTint, TheLargestRequestedTypeIsOnScreenAndReleasingGivesTheNextBack) {
    ScreenTint tint;
    EXPECT_TRUE(tint.Show(ColorSreenType::DANGER));
    EXPECT_FALSE(tint.Show(ColorSreenType::DANGER)) << "a second request of a listed type changes nothing";
    EXPECT_TRUE(tint.Show(ColorSreenType::KING)) << "the crown outranks danger at once";
    EXPECT_EQ(tint.Shown(), ColorSreenType::KING);
    EXPECT_TRUE(tint.Hide(ColorSreenType::KING));
    EXPECT_EQ(tint.Shown(), ColorSreenType::DANGER);
    EXPECT_TRUE(tint.Hide(ColorSreenType::DANGER));
    EXPECT_FALSE(tint.IsShowing());

    // Danger asked while only the crown shows goes after it and leaves the colour alone.
    ScreenTint crown;
    crown.Show(ColorSreenType::KING);
    // False here does not mean refused: DANGER is listed behind KING, which is why hiding KING
    // below brings it up without a new request.
    EXPECT_FALSE(crown.Show(ColorSreenType::DANGER));
    EXPECT_EQ(crown.Requested(), (std::vector{ColorSreenType::KING, ColorSreenType::DANGER}));
    crown.Hide(ColorSreenType::KING);
    EXPECT_EQ(crown.Shown(), ColorSreenType::DANGER);
}

TEST(HudKingRanking, HeroesClimbPastFewerStarsButNeverPastEqualsOrTheCrown) {
    std::map<uint8_t, KingRanking::Standing> stars{{1, {5, false}}, {2, {3, false}}, {3, {3, false}}};
    // The lookup reads the map by reference, so each edit of stars below is seen by the next
    // UpdateScore. The ranking itself learns of a change only through that call.
    auto lookup = [&](uint8_t id) { return stars[id]; };
    KingRanking ranking;
    for (uint8_t id : {1, 2, 3}) ranking.AddPlayer(id);

    // With 4 stars, 3 passes 2 (3 stars) and stops under 1 (5 stars), which gives 1, 3, 2.
    stars[3].stars = 4;
    ranking.UpdateScore(3, lookup);
    EXPECT_EQ(ranking.Order(), (std::vector<uint8_t>{1, 3, 2})) << "C passes B and stops below A";
    stars[1].stars = 0;
    ranking.UpdateScore(1, lookup);
    EXPECT_EQ(ranking.Order(), (std::vector<uint8_t>{3, 2, 1})) << "a death sends A to the last place";

    // Hero 3 already leads, so taking the crown needs no UpdateScore of its own. Hero 2 then has 9
    // stars against 4 and still stays second, because the crown is weighed before the stars.
    stars[3] = {4, true};
    stars[2].stars = 9;
    ranking.UpdateScore(2, lookup);
    EXPECT_EQ(ranking.Order(), (std::vector<uint8_t>{3, 2, 1})) << "more stars than the crown holder is not enough";
    // Ranks count from 1, which leaves 0 free to mean a hero that was never added.
    EXPECT_EQ(ranking.RankOf(1), 3);
    EXPECT_EQ(ranking.RankOf(7), 0);
}

TEST(HudKillStreaks, QuickKillsAndLongStreaksPickTheirWords) {
    MyStreakScore streak;
    EXPECT_EQ(KillNoticeKey(streak.AddStreak()), "KILL_TEXT");
    // Three seconds is inside the window of 6 s, so the next kill continues the quick count. The
    // 70 steps of 0.1 s further down make 7 s and let it lapse, while the streak itself goes on to
    // 3.
    streak.Step(3.0f);
    EXPECT_EQ(KillNoticeKey(streak.AddStreak()), "DOUBLE_KILL") << "a second kill within 6 s";

    // Seven seconds later the quick count is over, and the third kill of the streak is a spree.
    for (int i = 0; i < 70; ++i) streak.Step(0.1f);
    EXPECT_EQ(KillNoticeKey(streak.AddStreak()), "KILLING_SPRREE");

    // The streak stops at 8; the quick count keeps growing and keeps saying four.
    MyStreakScore long_;
    for (int i = 0; i < 12; ++i) long_.AddStreak();
    EXPECT_EQ(long_.StreakCount(), MyStreakScore::MAX_STREAK_COUNT);
    // This is the thirteenth kill with no time between them. The quick count takes precedence over
    // the capped streak when the words are picked, and the same kill makes the 13 expected at the
    // end.
    EXPECT_EQ(KillNoticeKey(long_.AddStreak()), "QUADRA_KILL");
    MyStreakScore slow;
    // Each kill comes 7 s after the previous one, so none is quick and only the streak grows. Nine
    // kills also go one past the cap of 8.
    for (int i = 0; i < 9; ++i) {
        for (int t = 0; t < 70; ++t) slow.Step(0.1f);
        slow.AddStreak();
    }
    // With consecutive false the id is read as a streak length, so 8 gives the last streak word
    // and 0 gives an empty key, meaning no notice.
    EXPECT_EQ(KillNoticeKey({.id = slow.StreakCount(), .consecutive = false}), "LEGENDARY");
    EXPECT_EQ(KillNoticeKey({.id = 0, .consecutive = false}), "");

    slow.ResetConsecutiveKill();
    EXPECT_EQ(slow.StreakCount(), 0) << "a death ends the streak";
    EXPECT_EQ(slow.MaxStreakCount(), MyStreakScore::MAX_STREAK_COUNT) << "the longest streak outlives its end";
    EXPECT_EQ(long_.MaxConsecutiveKill(), 13) << "the quick count is kept uncapped";
}

TEST(HudKillStreaks, EachStreakWordCountsItsQuestCounterAndPicksItsLine) {
    PlayerQuestData quest;
    EXPECT_EQ(CountKill(quest, "FIRST_BLOOD"), AnnouncerType::FIRST_STRIKE);
    EXPECT_TRUE(quest.fisrtBlood);
    // A plain kill and an empty key are both valid input: they return NONE, so the announcer stays
    // silent.
    EXPECT_EQ(CountKill(quest, "KILL_TEXT"), AnnouncerType::NONE);
    EXPECT_EQ(CountKill(quest, ""), AnnouncerType::NONE);
    EXPECT_EQ(CountKill(quest, "QUADRA_KILL"), AnnouncerType::MEGA_KILL);
    EXPECT_EQ(CountKill(quest, "UNSTOPPABLE"), AnnouncerType::UNSTOPPABLE);
    CountKill(quest, "GODLIKE");
    CountKill(quest, "LEGENDARY");
    CountKill(quest, "DOUBLE_KILL");
    CountKill(quest, "DOUBLE_KILL");
    EXPECT_EQ(quest.quadtraKillCount, 1);
    EXPECT_EQ(quest.godlike, 2) << "a legendary streak counts as godlike";
    EXPECT_EQ(quest.doubleKillCount, 2);
    // The sum checks that no word above spilled over into a neighbouring counter.
    EXPECT_EQ(quest.tripperKillCount + quest.killingspreeKillCount + quest.rampageKillCount, 0);
}

TEST(HudKillStreaks, KillsGoToTheColumnOfTheSideTheyAreGoodFor) {
    using M = Lockstep::InGameMode;
    struct Case {
        M mode;
        bool killerMate, victimMate, good;
    };
    // Only the first entry spells out Case, since the list's element type is deduced from it. The
    // rows show that the mode matters as much as the sides: with neither hero a mate, the kill is
    // good news in KING and SOLO_SURVIVAL but not in TEAM_COLLECT_STAR or SQUAD_SURVIVAL.
    for (auto [mode, killerMate, victimMate, good] : {Case{M::TEAM_COLLECT_STAR, true, false, true},
                                                      {M::TEAM_COLLECT_STAR, false, true, false},
                                                      {M::TEAM_COLLECT_STAR, false, false, false},
                                                      {M::KING, false, false, true},
                                                      {M::KING, false, true, false},
                                                      {M::SOLO_SURVIVAL, false, false, true},
                                                      {M::SQUAD_SURVIVAL, false, false, false}})
        EXPECT_EQ(KillIsGoodNews(mode, killerMate, victimMate), good) << static_cast<int>(mode) << killerMate;
    EXPECT_FALSE(SuicideIsGoodNews(M::TEAM_COLLECT_STAR, false)) << "a fall in the star mode is always bad news";
    // The flag tells whether the fallen hero is a mate: in this mode a stranger's fall is good
    // news and a mate's is bad.
    EXPECT_TRUE(SuicideIsGoodNews(M::DUAL_SURVIVAL, false));
    EXPECT_FALSE(SuicideIsGoodNews(M::DUAL_SURVIVAL, true));
}

// A column of three items stacked 84 units apart from the top slot down, stepped at 60 frames a second.
struct Column {
    // The system works on the items through their addresses and the callback captures this, so a
    // Column must stay where it was built and not be copied or moved. Slots lie at y 0, 84 and
    // 168, with y growing downwards.
    Column() {
        for (int i = 0; i < 3; ++i) items[i].anchoredPosition = {0.0f, 84.0f * static_cast<float>(i)};
        system.Setup({&items[0], &items[1], &items[2]}, [this](size_t i, const NotifyInfo& n) {
            shown.push_back({i, n.strContent});
        });
    }
    void Add(const std::string& words, bool priority = false) {
        NotifyInfo notice;
        notice.strContent = words;
        system.AddNotiItem(notice, priority);
    }
    // Time passes in whole frames, so a run covers its seconds rounded up to the next frame.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) system.DoUpdate(1.0f / 60.0f);
    }
    NotiItemMotion items[3];
    NotifySystem system;
    // Pairs the index of the item that took a notice with its words, in the order shown.
    std::vector<std::pair<size_t, std::string>> shown;
};

TEST(HudNotifySystem, NoticesFillTheSlotsOneAFrameAndAFourthWaitsForTheTopToLeave) {
    Column column;
    for (const char* words : {"a", "b", "c", "d"}) column.Add(words);
    column.system.DoUpdate(1.0f / 60.0f);
    column.system.DoUpdate(1.0f / 60.0f);
    column.system.DoUpdate(1.0f / 60.0f);
    ASSERT_EQ(column.shown.size(), 3u) << "one notice a column step";
    EXPECT_EQ(column.shown[0].first, 0u);
    EXPECT_EQ(column.shown[2].first, 2u);
    column.Run(1.5f);
    EXPECT_EQ(column.shown.size(), 3u) << "the fourth waits while all items are busy";
    // The wait is capped at 120 frames, two seconds of steps, so a column that never slides fails
    // the assertion below instead of hanging the test.
    int frames = 0;
    while (!column.items[2].isMoving && frames++ < 120) column.system.DoUpdate(1.0f / 60.0f);
    ASSERT_TRUE(column.items[2].isMoving) << "once the top has left, the others slide up one slot";
    EXPECT_EQ(column.system.IndexOnTop(), 1u);
    EXPECT_FLOAT_EQ(column.items[0].anchoredPosition.y, 168.0f) << "the top item waits in the bottom slot";
    EXPECT_EQ(column.shown.size(), 3u) << "and takes no notice while the one above slides out of that slot";
    frames = 0;
    while (column.shown.size() < 4 && frames++ < 120) column.system.DoUpdate(1.0f / 60.0f);
    ASSERT_EQ(column.shown.size(), 4u);
    EXPECT_EQ(column.shown[3], (std::pair<size_t, std::string>{0, "d"})) << "the top item comes back at the bottom";
    for (int i = 1; i < 3; ++i) {
        const NotiItemMotion& other = column.items[i];
        EXPECT_FALSE(other.isMoving);
        // An item that has already left may rest anywhere, so only showing ones are measured. At
        // least 84 from y 168 means a whole slot away from the item that now holds "d".
        if (other.IsShowing) {
            EXPECT_GE(std::abs(other.anchoredPosition.y - 168.0f), 84.0f) << "item " << i << " covers the bottom slot";
        }
    }

    // The two below waited past their time, so each leaves as soon as it reaches the top.
    column.Run(1.3f);
    EXPECT_EQ(column.system.IndexOnTop(), 0u);
    EXPECT_TRUE(column.items[0].IsShowing);
    EXPECT_FALSE(column.items[1].IsShowing);
    EXPECT_FALSE(column.items[2].IsShowing);
}

TEST(HudNotifySystem, APriorityNoticeCutsTheTopItemShort) {
    Column column;
    for (const char* words : {"a", "b", "c"}) column.Add(words);
    // Half a second is about 30 frames, enough for all three notices to be up, so "ping" finds no
    // free item.
    column.Run(0.5f);
    column.Add("ping", true);
    // Only about 1.2 s have passed in all. In the test above an ordinary fourth notice was still
    // waiting after 1.5 s, so it is the priority that makes the difference.
    column.Run(0.7f);
    ASSERT_EQ(column.shown.size(), 4u) << "well before the top's two seconds are up";
    EXPECT_EQ(column.shown.back().second, "ping");
}

TEST(HudRadar, OffsetsAreClampedToTheRadiusAndScaledToThePanel) {
    // Ten units east with a radius of 5 on a panel 264 high: at the rim, 132 to the right.
    EXPECT_EQ(RadarOffset({10, 0}, {0, 0}, 5.0f, 132.0f / 5.0f), glm::vec2(132.0f, 0.0f));
    // The offset is the first point minus the second: (0, 2) lies within the radius, is scaled by
    // 10 to 20, and its y is negated because the panel's y grows downwards.
    EXPECT_EQ(RadarOffset({1, 2}, {1, 0}, 5.0f, 10.0f), glm::vec2(0.0f, -20.0f)) << "north is up the panel";
    struct Case {
        glm::vec2 enemy;
        bool inside;
    };
    // The area is a box of half sizes 6 and 3.5, not a circle: (5.9, 3.4) is about 6.8 away and
    // still inside. The edges themselves count as outside.
    for (auto [enemy, inside] : {Case{{5.9f, 3.4f}, true},
                                 {{-5.9f, -3.4f}, true},
                                 {{6.0f, 0.0f}, false},
                                 {{0.0f, 3.5f}, false},
                                 {{0.0f, -3.5f}, false}})
        EXPECT_EQ(InDetectBox({0, 0}, enemy, 6.0f, 3.5f), inside) << enemy.x << "," << enemy.y;
}

}  // namespace
}  // namespace Game
