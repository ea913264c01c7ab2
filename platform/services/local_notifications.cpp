#include "platform/services/local_notifications.h"

#include "platform/base/log.h"

namespace Services {

void LoggedNotifications::Schedule(const LocalNotification& notification) {
    if (notification.delay.count() < 0) {
        Base::Log::Warn("reminder {} not planned: its delay {} ms is past", notification.id,
                        notification.delay.count());
        return;
    }
    planned_[notification.id] = notification;
    Base::Log::Info("reminder {} in {} s{}: {} | {}", notification.id,
                    std::chrono::duration_cast<std::chrono::seconds>(notification.delay).count(),
                    notification.repeat ? " (repeating)" : "", notification.title, notification.body);
}

void LoggedNotifications::Cancel(int id) {
    if (planned_.erase(id) > 0) Base::Log::Info("reminder {} cancelled", id);
}

}  // namespace Services
