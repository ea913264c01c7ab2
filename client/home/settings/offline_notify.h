// The reminders the game leaves behind when it goes to the background, and takes back when it returns. Each kind
// plans its own when the game is paused (the season's end, the shop's free boxes, the end of the special event the
// player is in and the special events still to start, the weekly messages of the remote configuration) and
// cancels them when it comes back. Reminders that would land in the night (23:00 to
// 08:00, local time) move to 08:00; a per-day count keeps the weekly messages off days that hold three or more.
// Times are local wall-clock seconds (the Unix seconds of the local date and time, as if it were UTC).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/remote_config_records.h"

namespace Services {
class LocalNotifications;
}

namespace Game {

// What the reminders are planned from: the service they go to, the local clock and the words they use.
struct OfflineNotifyNeeds {
    Services::LocalNotifications& service;
    std::function<int64_t()> localNow;
    std::function<std::string(const std::string& key)> text;
};

class BaseOffineNotify {
public:
    virtual ~BaseOffineNotify() = default;
    // Plans this kind's reminders; `dayCount` is the count of reminders planned on each day of the month, less one.
    virtual void SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) = 0;
    virtual void CancleNotification() = 0;
    virtual bool CheckCanOfflineNotify() const { return true; }

    // A delay whose end falls in the night, moved to end at 08:00 (whole seconds).
    static int64_t BonousTimeWhenInMidnight(int64_t localNow, int64_t delaySeconds);
    // Counts a reminder on the day (of the month) its delay ends on.
    static void CountingNotificationInDay(std::map<int, int>& dayCount, int64_t localNow, int64_t delaySeconds);

protected:
    explicit BaseOffineNotify(OfflineNotifyNeeds needs) : needs_(std::move(needs)) {}
    // Hands the reminder to the service and remembers its id for the cancel.
    void ScheduleNotification(int id, int64_t delayMs, const std::string& title, const std::string& body,
                              int64_t repeatMs = 0);
    // Shifted out of the night, counted when asked, then scheduled.
    void Plan(std::map<int, int>& dayCount, int id, int64_t delaySeconds, const std::string& title,
              const std::string& body, bool counted);
    void CancelPlanned();
    std::string Text(const std::string& key) const { return needs_.text ? needs_.text(key) : key; }
    int64_t Now() const { return needs_.localNow(); }

private:
    OfflineNotifyNeeds needs_;
    std::vector<int> planned_;
};

// The end of the season, when it is a second or more away.
class OfflineSeasonEndNotify final : public BaseOffineNotify {
public:
    static constexpr int SeasonEndNotifyID = 13;
    OfflineSeasonEndNotify(OfflineNotifyNeeds needs, std::function<int32_t()> secondsToSeasonEnd)
        : BaseOffineNotify(std::move(needs)), secondsToSeasonEnd_(std::move(secondsToSeasonEnd)) {}
    void SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) override;
    void CancleNotification() override { CancelPlanned(); }

private:
    std::function<int32_t()> secondsToSeasonEnd_;
};

// The shop's free boxes: the daily deal's free silver box while it waits, then gold, platinum, diamond and giant.
class OfflineRewardNotify final : public BaseOffineNotify {
public:
    static constexpr int DailyShopBoxSilverID = 1, DailyShopBoxGoldID = 2, DailyShopBoxPlatID = 3,
                         DailyShopBoxDiamondID = 4, DailyShopBoxGiantID = 5;
    OfflineRewardNotify(OfflineNotifyNeeds needs, std::function<bool()> freeDailyDealWaits)
        : BaseOffineNotify(std::move(needs)), freeDailyDealWaits_(std::move(freeDailyDealWaits)) {}
    void SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) override;
    void CancleNotification() override { CancelPlanned(); }

private:
    std::function<bool()> freeDailyDealWaits_;
};

// The events of the special-event list as the reminders read them: type, start and end in server seconds.
struct SpecialEventTimes {
    std::string eventType;
    double startTime = 0, expireTime = 0;
};

// The end of the special event the player takes part in: the soonest end of the events running now.
class OfflineSpecialEventNotify final : public BaseOffineNotify {
public:
    static constexpr int SpecialEventEndNotiyID = 12;
    OfflineSpecialEventNotify(OfflineNotifyNeeds needs, std::function<bool()> inSpecialEvent,
                              std::function<std::vector<SpecialEventTimes>()> events, std::function<double()> serverNow)
        : BaseOffineNotify(std::move(needs)),
          inSpecialEvent_(std::move(inSpecialEvent)),
          events_(std::move(events)),
          serverNow_(std::move(serverNow)) {}
    bool CheckCanOfflineNotify() const override;
    void SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) override;
    void CancleNotification() override { CancelPlanned(); }

private:
    std::function<bool()> inSpecialEvent_;
    std::function<std::vector<SpecialEventTimes>()> events_;
    std::function<double()> serverNow_;
};

// Special events that start later: up to three, each when it starts (not counted on its day).
class OfflineNewSpecialNotify final : public BaseOffineNotify {
public:
    static constexpr int NewSpecicalEventNotifyID = 20;
    static constexpr int Max_Notify_New_Special_Event_Count = 3;
    // An event starting sooner than this is not worth a reminder.
    static constexpr int MinTimeToShowNotify = 3;
    OfflineNewSpecialNotify(OfflineNotifyNeeds needs, std::function<std::vector<SpecialEventTimes>()> events,
                            std::function<double()> serverNow)
        : BaseOffineNotify(std::move(needs)), events_(std::move(events)), serverNow_(std::move(serverNow)) {}
    void SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) override;
    void CancleNotification() override { CancelPlanned(); }

private:
    std::function<std::vector<SpecialEventTimes>()> events_;
    std::function<double()> serverNow_;
};

// The remote configuration's weekly messages, each on its day at its hour.
class OfflineRepeatNotification final : public BaseOffineNotify {
public:
    OfflineRepeatNotification(OfflineNotifyNeeds needs, std::function<Protocol::RepeatLocalNotifcation()> config)
        : BaseOffineNotify(std::move(needs)), config_(std::move(config)) {}
    void SetNotifyOfflineWhenExit(std::map<int, int>& dayCount) override;
    void CancleNotification() override { CancelPlanned(); }
    // The id of a message of day `day` (0 Sunday .. 6, or 7 for Sunday) at `hour`.
    static int RepeatId(int day, int hour);

private:
    void PlanMessage(const std::map<int, int>& dayCount, int day, const Protocol::RepeatLocalMessage& message);
    std::function<Protocol::RepeatLocalNotifcation()> config_;
};

// Plans every kind it holds when the game goes to the background and cancels them when it is back.
class UserOfflineNotiManager {
public:
    void Add(std::unique_ptr<BaseOffineNotify> kind) { allOfflineNotify_.push_back(std::move(kind)); }
    void SetNewAllNotifycations();
    void ClearNewOfflineRewardNotify();
    const std::map<int, int>& DicDayReceiveNotification() const { return dayCount_; }

private:
    std::vector<std::unique_ptr<BaseOffineNotify>> allOfflineNotify_;
    std::map<int, int> dayCount_;
};

}  // namespace Game
