/*
 * Works out when each reminder is due and hands it to the notification service, remembering its id
 * so that it can be cancelled. The manager clears one shared day count and runs its kinds in the
 * order they were added. Most kinds turn their source into a delay from now and pass it to Plan,
 * which moves it out of the night and may count it. The weekly messages read the counts without
 * adding to them, so they take account only of kinds added before them.
 */
#include "client/home/settings/offline_notify.h"

#include <ctime>

#include "platform/base/log.h"
#include "platform/services/local_notifications.h"

namespace Game {

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int kMorningHour = 8;
constexpr int kLateHour = 23;

// The seconds already hold local wall-clock time, so they are split as UTC; localtime_r would
// apply the zone's offset a second time.
std::tm Broken(int64_t localSeconds) {
    const auto t = static_cast<std::time_t>(localSeconds);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

int64_t StartOfDay(int64_t localSeconds) {
    // The remainder takes the sign of the dividend, so times before 1970 need the correction: -1
    // gives -1, turned into 86399, and the day starts at -86400.
    const int64_t r = localSeconds % kDay;
    return localSeconds - (r < 0 ? r + kDay : r);
}

}  // namespace

// The night runs from 23:00 to 08:00: a reminder ending in it ends at 08:00 instead, the next one after its end.
int64_t BaseOffineNotify::BonousTimeWhenInMidnight(int64_t localNow, int64_t delaySeconds) {
    // At 22:00 a delay of three hours ends at 01:00, and 08:00 of that same day makes it ten
    // hours, 36000 seconds.
    const int64_t target = localNow + delaySeconds;
    const int hour = Broken(target).tm_hour;
    if (hour >= kMorningHour && hour < kLateHour) return delaySeconds;
    int64_t morning = StartOfDay(target) + kMorningHour * kHour;
    // From 23:00 on, the target's own 08:00 is already past, so the next day's is taken. At 22:00
    // a delay of one hour ends at 23:00 and also becomes ten hours.
    if (hour >= kLateHour) morning += kDay;
    return morning - localNow;
}

void BaseOffineNotify::CountingNotificationInDay(std::map<int, int>& dayCount, int64_t localNow, int64_t delaySeconds) {
    const int day = Broken(localNow + delaySeconds).tm_mday;
    // try_emplace leaves an existing entry alone, so a day's first reminder stores 0 and the
    // second raises it to 1.
    auto [at, added] = dayCount.try_emplace(day, 0);
    if (!added) ++at->second;
}

void BaseOffineNotify::ScheduleNotification(int id, int64_t delayMs, const std::string& title, const std::string& body,
                                            int64_t repeatMs) {
    Services::LocalNotification notification;
    notification.id = id;
    notification.delay = std::chrono::milliseconds(delayMs);
    // With the default of 0 the repeat is left unset.
    if (repeatMs > 0) notification.repeat = std::chrono::milliseconds(repeatMs);
    notification.title = title;
    notification.body = body;
    needs_.service.Schedule(notification);
    planned_.push_back(id);
}

void BaseOffineNotify::Plan(std::map<int, int>& dayCount, int id, int64_t delaySeconds, const std::string& title,
                            const std::string& body, bool counted) {
    // The shift comes before the count, so that a reminder is counted on the day it fires: one due
    // at 23:30 on the 4th counts for the 5th.
    const int64_t shifted = BonousTimeWhenInMidnight(Now(), delaySeconds);
    if (counted) CountingNotificationInDay(dayCount, Now(), shifted);
    ScheduleNotification(id, shifted * 1000, title, body);
}

void BaseOffineNotify::CancelPlanned() {
    for (int id : planned_) needs_.service.Cancel(id);
    // Emptied so that a second cancel does nothing; until then each plan adds its ids to the list.
    planned_.clear();
}

void OfflineSeasonEndNotify::SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) {
    // Without a source the time left is 0 and nothing is planned.
    const int32_t left = secondsToSeasonEnd_ ? secondsToSeasonEnd_() : 0;
    if (left < 1) return;
    Plan(dayCount, SeasonEndNotifyID, left, Text("NOTI_SEASON_END"), "", true);
}

void OfflineRewardNotify::SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) {
    if (!CheckCanOfflineNotify()) return;
    const std::string body = Text("NOTI_OPEN_APP");
    // Three hours and two minutes, 10920 seconds, before any move out of the night.
    if (freeDailyDealWaits_ && freeDailyDealWaits_())
        Plan(dayCount, DailyShopBoxSilverID, 3 * kHour + 2 * 60, "You got a free Silver Box", body, true);
    // One day and five minutes, 86700 seconds. The four boxes below fall 1, 3, 7 and 20 days
    // ahead, each plus the five minutes; the last two are left out of the day count.
    const int64_t base = kDay + 5 * 60;
    Plan(dayCount, DailyShopBoxGoldID, base, Text("NOTI_FREE_GOLD_BOX"), body, true);
    Plan(dayCount, DailyShopBoxPlatID, base + 2 * kDay, Text("NOTI_FREE_PLAT_BOX"), body, true);
    Plan(dayCount, DailyShopBoxDiamondID, base + 6 * kDay, Text("NOTI_FREE_DIAMOND_BOX"), body, false);
    Plan(dayCount, DailyShopBoxGiantID, base + 19 * kDay, Text("NOTI_FREE_GIANT_BOX"), body, false);
}

bool OfflineSpecialEventNotify::CheckCanOfflineNotify() const {
    return inSpecialEvent_ && inSpecialEvent_() && events_ && serverNow_ && !events_().empty();
}

void OfflineSpecialEventNotify::SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) {
    if (!CheckCanOfflineNotify()) return;
    const double now = serverNow_();
    double left = 0;
    for (const SpecialEventTimes& event : events_()) {
        // An event starting exactly now is running, and one expiring exactly now is over, so each
        // difference taken below is above zero.
        if (event.startTime > now || event.expireTime <= now) continue;
        // Zero stands for "none found yet". With ends 500 and 200 seconds away, left goes to 500
        // and then 200.
        if (left <= 0 || event.expireTime - now < left) left = event.expireTime - now;
    }
    // The fraction is dropped, so an end less than a second away plans nothing.
    const auto seconds = static_cast<int64_t>(left);
    if (seconds < 1) return;
    Plan(dayCount, SpecialEventEndNotiyID, seconds, Text("NOTI_SEPCIIAL_END"), "", true);
}

void OfflineNewSpecialNotify::SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) {
    if (!events_ || !serverNow_) return;
    const double now = serverNow_();
    int planned = 0;
    for (const SpecialEventTimes& event : events_()) {
        // Events are taken in list order, not by the soonest start.
        if (planned >= Max_Notify_New_Special_Event_Count) break;
        // An event that has already started gives a negative difference and is skipped here too.
        if (event.startTime - now < MinTimeToShowNotify) continue;
        // The event types have no shown names in this build's tables.
        Plan(dayCount, NewSpecicalEventNotifyID + planned, static_cast<int64_t>(event.startTime - now),
             "New Event is available", "", false);
        // Counts only reminders planned, so the ids run 20, 21, 22 without gaps when events are
        // skipped.
        ++planned;
    }
}

int OfflineRepeatNotification::RepeatId(int day, int hour) {
    // The hour picks one of three slots: before 12, 12 to 18, and 19 on. Day 3 at 9 gives 307, and
    // Sunday at 20 gives 719 whether written 0 or 7. Messages of one day in the same slot share an
    // id.
    const int slot = hour < 12 ? 7 : hour <= 18 ? 12 : 19;
    return (day == 0 ? 700 : day * 100) + slot;
}

void OfflineRepeatNotification::SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) {
    const Protocol::RepeatLocalNotifcation config = config_ ? config_() : Protocol::RepeatLocalNotifcation{};
    if (!config.IsUseRepeatLocalNotification || config.ListMessages.empty()) {
        Base::Log::Info("no weekly reminders: the remote configuration uses none");
        return;
    }
    const int weekday = Broken(Now()).tm_wday;
    // tm_wday gives Sunday as 0; as 7 it closes a week that begins on Monday.
    const int today = weekday == 0 ? 7 : weekday;
    for (const Protocol::RepeatLocalMessageInDay& entry : config.ListMessages) {
        const int day = entry.DayOfWeek == 0 ? 7 : entry.DayOfWeek;
        for (const Protocol::RepeatLocalMessage& message : entry.messagesShow)
            PlanMessage(dayCount, day < today ? entry.DayOfWeek : day, message);
    }
}

// A weekly message lands on its day at its hour this week, or a week later when that is past, too soon after
// the game was left, or on a day with three reminders already.
void OfflineRepeatNotification::PlanMessage(const std::map<int, int>& dayCount, int day,
                                            const Protocol::RepeatLocalMessage& message) {
    const int64_t now = Now();
    const int weekday = Broken(now).tm_wday;
    // The expression gives the days since Monday: 0 for Monday (1), 2 for Wednesday (3), 6 for
    // Sunday (0).
    const int64_t monday = StartOfDay(now) - static_cast<int64_t>((weekday + 6) % 7) * kDay;
    // On Wednesday at 10:00, a Friday message for 19 lands four days and 19 hours after Monday's
    // start, 57 hours from now. A Tuesday one for 19 is 15 hours past, so the week added below
    // makes it 153 hours ahead.
    int64_t target = monday + (day == 0 ? 7 : day - 1) * kDay + message.TimeShowNotify * kHour;
    const auto found = dayCount.find(Broken(target).tm_mday);
    const int count = found == dayCount.end() ? 0 : found->second;
    int64_t delay = target - now;
    if (delay < 0 || count > 2 || delay < static_cast<int64_t>(message.TimeOfflineToShowNotify) * kHour) {
        target += 7 * kDay;
        delay = target - now;
    }
    // Goes round Plan, so the message keeps its configured hour even at night and is not counted.
    ScheduleNotification(RepeatId(day, message.TimeShowNotify), delay * 1000, "", message.Message);
}

void UserOfflineNotiManager::SetNewAllNotifycations() {
    // Counts left from an earlier pause would otherwise weigh on this one.
    dayCount_.clear();
    for (const auto& kind : allOfflineNotify_) kind->SetNotifyOfflineWhenExit(dayCount_);
}

void UserOfflineNotiManager::ClearNewOfflineRewardNotify() {
    // The day count stays as it was until the next planning.
    for (const auto& kind : allOfflineNotify_) kind->CancleNotification();
}

}  // namespace Game
