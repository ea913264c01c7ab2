// Reminders the game plans for when it is in the background: each has an id (a new one of the same id replaces
// it), a delay from now, an optional repeat period, a title and a body. On a phone they go to the system's
// notification tray; on the desktop the stand-in keeps them and writes a log line for each, and a cancelled one
// is gone from it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace Services {

struct LocalNotification {
    int id = 0;
    std::chrono::milliseconds delay{0};
    std::optional<std::chrono::milliseconds> repeat;
    std::string title;
    std::string body;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
};

// The desktop's stand-in: no tray, a log line a reminder.
class LoggedNotifications final : public LocalNotifications {
public:
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    const std::map<int, LocalNotification>& Planned() const { return planned_; }

private:
    std::map<int, LocalNotification> planned_;
};

}  // namespace Services
