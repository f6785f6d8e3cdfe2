#pragma once
// Local notifications, kept in <data>/platform/notifications.json so they outlive the game as
// the phone's do. A notification is pending until its time on the calendar clock (Clock, which
// tests fix and which moves with the unscaled clock), then shown until it is cancelled.
//
// Rules: the caller picks the id; scheduling an id again replaces that notification. A delay
// below zero counts as zero (one log line). Cancelling an unknown id does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine::platform {

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::int64_t fireAtUtcMs = 0;
};

class LocalNotifications : public Service {
  public:
    /// Schedules a notification `delaySeconds` from now.
    void Schedule(int id, const std::string& title, const std::string& text, const std::string& smallIcon,
                  std::int64_t delaySeconds);
    /// Unschedules a pending notification and removes a shown one.
    void Cancel(int id);
    /// Unschedules every pending notification and removes every shown one.
    void CancelAll();
    /// Notifications not yet due, soonest first.
    std::vector<LocalNotification> pending() const;
    /// Notifications that have fired and were not removed, oldest first.
    std::vector<LocalNotification> shown() const;

    /// The runtime's service, made on first use when Boot did not add one.
    static LocalNotifications& Get();

  private:
    std::vector<LocalNotification> Load() const;
    void Store(const std::vector<LocalNotification>& all);
};

}  // namespace engine::platform
