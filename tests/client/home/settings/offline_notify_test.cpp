/*
 * Checks which local reminders are planned when the player leaves the game, when each is due and
 * what cancels them. The tests with notifiers build them over a Planner, whose service records the
 * plans and whose clock stands at Monday 4 January 2027, 20:00. Apart from the weekly messages
 * they go through a UserOfflineNotiManager: SetNewAllNotifycations plans,
 * ClearNewOfflineRewardNotify cancels, and the service's record is read after each. What the
 * notifiers ask about sits in test locals captured by reference, so a changed local takes effect
 * at the next planning.
 */
#include "client/home/settings/offline_notify.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "platform/services/local_notifications.h"

namespace Game {
namespace {

// Local wall-clock seconds of a date and time.
int64_t At(int year, int month, int day, int hour, int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // timegm reads the fields as UTC, so the machine's time zone and daylight saving cannot move
    // the expected times.
    return static_cast<int64_t>(timegm(&t));
}

TEST(OfflineNotify, ARemindersEndInTheNightMovesToEightInTheMorning) {
    const int64_t now = At(2027, 1, 4, 20);  // a Monday evening
    struct Case {
        int64_t ends, landsAt;
    };
    for (auto [ends, landsAt] :
         {Case{At(2027, 1, 4, 23, 30), At(2027, 1, 5, 8)}, Case{At(2027, 1, 5, 3), At(2027, 1, 5, 8)},
          Case{At(2027, 1, 5, 8), At(2027, 1, 5, 8)}, Case{At(2027, 1, 4, 22, 59), At(2027, 1, 4, 22, 59)},
          Case{At(2027, 1, 8, 1), At(2027, 1, 8, 8)}}) {
        // The result is the whole shifted delay, not just the time added: seen from 20:00, an end
        // at 23:30 is 12600 s away and has to come back as 43200 s, which is 08:00 the next day.
        EXPECT_EQ(now + BaseOffineNotify::BonousTimeWhenInMidnight(now, ends - now), landsAt) << ends;
    }
}

struct Planner {
    Services::LoggedNotifications service;
    int64_t now = At(2027, 1, 4, 20);
    OfflineNotifyNeeds Needs() {
        // The clock captures this, so the Planner has to stay in place and outlive the notifiers
        // built on it. The text lookup hands back the key itself, which lets a test compare a
        // title with its key.
        return {service, [this] { return now; }, [](const std::string& key) { return key; }};
    }
};

// Pausing plans the season's end and the shop's boxes, shifted out of the night; coming back cancels them all.
TEST(OfflineNotify, PausingPlansEachKindAndComingBackCancelsThem) {
    Planner p;
    int32_t seasonLeft = 3 * 3600;
    UserOfflineNotiManager manager;
    manager.Add(std::make_unique<OfflineSeasonEndNotify>(p.Needs(), [&] { return seasonLeft; }));
    manager.Add(std::make_unique<OfflineRewardNotify>(p.Needs(), [] { return false; }));
    manager.SetNewAllNotifycations();
    // A reference to the service's live record: the checks after the cancelling and the second
    // planning read it without fetching it again.
    const auto& planned = p.service.Planned();
    ASSERT_EQ(planned.size(), 5u) << "no silver box without the daily deal's free item";
    // 23:00 is night: the season's reminder comes at 08:00.
    EXPECT_EQ(p.now + planned.at(OfflineSeasonEndNotify::SeasonEndNotifyID).delay.count() / 1000, At(2027, 1, 5, 8));
    // A day and five minutes after Monday 20:00 is Tuesday 20:05, outside the night, so this delay
    // is not shifted.
    EXPECT_EQ(planned.at(OfflineRewardNotify::DailyShopBoxGoldID).delay.count() / 1000, 86400 + 300);
    EXPECT_EQ(planned.at(OfflineRewardNotify::DailyShopBoxGiantID).title, "NOTI_FREE_GIANT_BOX");
    // Counted: the season's and the gold box on the 5th, the platinum box on the 7th.
    EXPECT_EQ(manager.DicDayReceiveNotification().at(5), 1);
    // A day's entry is one less than its reminders: two on the 5th read 1, a single one on the 7th
    // reads 0. Since at() throws for a missing key, the 0 also shows that the day was entered.
    EXPECT_EQ(manager.DicDayReceiveNotification().at(7), 0);
    EXPECT_FALSE(manager.DicDayReceiveNotification().contains(11)) << "the diamond box is not counted";

    manager.ClearNewOfflineRewardNotify();
    EXPECT_TRUE(planned.empty());
    seasonLeft = 0;
    manager.SetNewAllNotifycations();
    EXPECT_FALSE(planned.contains(OfflineSeasonEndNotify::SeasonEndNotifyID)) << "a season without time left";
}

// A weekly message lands on its day and hour, or a week later when the day is full or it would come too soon.
TEST(OfflineNotify, WeeklyMessagesKeepOffFullDaysAndComeAfterTheTimeAway) {
    struct Case {
        int alreadyOnThursday;
        int hoursAway;
        bool thisWeek;
    };
    // Thursday 10:00 is 62 hours after Monday 20:00, so a message that wants 90 hours away waits
    // for the 14th. Two on the day's count still leave room on the 7th, three do not.
    for (auto [alreadyOnThursday, hoursAway, thisWeek] : {Case{2, 0, true}, Case{3, 0, false}, Case{0, 90, false}}) {
        Planner p;
        Protocol::RepeatLocalNotifcation config;
        config.IsUseRepeatLocalNotification = true;
        config.ListMessages = {{4, {{hoursAway, 10, "Your heroes are waiting"}}}};
        OfflineRepeatNotification weekly(p.Needs(), [&] { return config; });
        // Keyed by day of the month, here the 7th, whereas the 4 in the message list is the
        // weekday, Thursday.
        std::map<int, int> dayCount{{7, alreadyOnThursday}};
        weekly.SetNotifyOfflineWhenExit(dayCount);
        const int id = OfflineRepeatNotification::RepeatId(4, 10);
        ASSERT_TRUE(p.service.Planned().contains(id));
        const Services::LocalNotification& planned = p.service.Planned().at(id);
        EXPECT_EQ(p.now + planned.delay.count() / 1000, thisWeek ? At(2027, 1, 7, 10) : At(2027, 1, 14, 10))
            << alreadyOnThursday << " " << hoursAway;
        EXPECT_EQ(planned.body, "Your heroes are waiting");
    }
    struct Slot {
        int day, hour, id;
    };
    // An id is the weekday times 100 plus a slot of the day, not the hour itself: 9 gives 7, 12
    // and 18 both give 12, 20 gives 19. Day 0 counts as 7, hence 719. Two hours of one slot on the
    // same day therefore share an id.
    for (auto [day, hour, id] : {Slot{1, 9, 107}, Slot{3, 12, 312}, Slot{3, 18, 312}, Slot{0, 20, 719}})
        EXPECT_EQ(OfflineRepeatNotification::RepeatId(day, hour), id);
}

// The special event the player is in reminds of its end; events still to start remind of their start, at most three
// and none starting within seconds.
TEST(OfflineNotify, SpecialEventsRemindOfTheirEndAndOfTheNextOnesStart) {
    Planner p;
    const double serverNow = 1.8e9;
    bool inEvent = true;
    // C has the earliest end, 600 s away, but has not started yet; it is there to show that only
    // events already running compete, which leaves B's 3600 s.
    const std::vector<SpecialEventTimes> running = {{"A", serverNow - 60, serverNow + 7200},
                                                    {"B", serverNow - 60, serverNow + 3600},
                                                    {"C", serverNow + 100, serverNow + 600}};
    std::vector<SpecialEventTimes> coming;
    for (double in : {2.0, 600.0, 1200.0, 1800.0, 2400.0}) coming.push_back({"X", serverNow + in, serverNow + 9000});
    UserOfflineNotiManager manager;
    manager.Add(std::make_unique<OfflineSpecialEventNotify>(
        p.Needs(), [&] { return inEvent; }, [&] { return running; }, [&] { return serverNow; }));
    manager.Add(std::make_unique<OfflineNewSpecialNotify>(
        p.Needs(), [&] { return coming; }, [&] { return serverNow; }));
    manager.SetNewAllNotifycations();
    const auto& planned = p.service.Planned();
    ASSERT_TRUE(planned.contains(OfflineSpecialEventNotify::SpecialEventEndNotiyID));
    EXPECT_EQ(planned.at(OfflineSpecialEventNotify::SpecialEventEndNotiyID).delay.count() / 1000, 3600)
        << "the soonest end of the events running now";
    for (int n = 0; n < 3; ++n) {
        // Ids follow the order of the planned reminders, not the place in the list: the event 600
        // s away is second in the list and still gets the first id.
        const int id = OfflineNewSpecialNotify::NewSpecicalEventNotifyID + n;
        ASSERT_TRUE(planned.contains(id)) << n;
        EXPECT_EQ(planned.at(id).delay.count() / 1000, 600 * (n + 1)) << "the one starting in 2 s is skipped";
        EXPECT_EQ(planned.at(id).title, "New Event is available");
    }
    EXPECT_FALSE(planned.contains(OfflineNewSpecialNotify::NewSpecicalEventNotifyID + 3)) << "three at most";

    manager.ClearNewOfflineRewardNotify();
    inEvent = false;
    manager.SetNewAllNotifycations();
    EXPECT_FALSE(planned.contains(OfflineSpecialEventNotify::SpecialEventEndNotiyID)) << "not in an event";
}

}  // namespace
}  // namespace Game
