#pragma once
// Local notifications, kept in <data>/platform/notifications.json so they outlive the game as
// the phone's do. A notification is pending until its time on the calendar clock (Clock, which
// tests fix and which moves with the unscaled clock), then shown until it is cancelled.
//
// Rules: the caller picks the id; scheduling an id again replaces that notification. A delay
// below zero counts as zero (one log line). Cancelling an unknown id does nothing.
//
// The iOS notification centre's calls work on the same store: requests are named by a text
// identifier instead of an id, and are taken only once the player has granted the authorization
// (which a test scripts); its answers come after replyFrames() frames, bound to the caller.
#include <cstdint>
#include <string>
#include <vector>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

struct LocalNotification {
    int id = 0;
    std::string identifier;  // the notification centre's request name; empty for scheduled ids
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

    // ---- the iOS notification centre ----
    /// Asks the player to allow notifications with the options (a bit set); answers the grant.
    void RequestAuthorization(int options, Binding binding, std::function<void(bool)> reply);
    /// Adds a request firing `seconds` from now; answers whether it was taken.
    void AddRequest(const std::string& identifier, const std::string& title, const std::string& body,
                    std::int64_t seconds, bool repeats, Binding binding, std::function<void(bool)> reply);
    /// Removes the named requests not yet due.
    void RemovePendingRequests(const std::vector<std::string>& identifiers);
    /// Removes the named notifications that have fired.
    void RemoveDeliveredNotifications(const std::vector<std::string>& identifiers);
    void RemoveAllPendingRequests();
    void RemoveAllDeliveredNotifications();
    /// The options of the last authorization request (0 before any).
    int requestedOptions() const { return requestedOptions_; }

    // ---- test controls ----
    int replyFrames() const { return replyFrames_; }
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    /// What the player answers to the authorization request.
    void setAuthorizationGranted(bool granted) { grants_ = granted; }

    /// The runtime's service, made on first use when Boot did not add one.
    static LocalNotifications& Get();

  private:
    std::vector<LocalNotification> Load() const;
    void Store(const std::vector<LocalNotification>& all);
    /// Removes the entries the test picks; stores only when something went.
    template <class Pred>
    void RemoveIf(Pred pred);

    int replyFrames_ = kDefaultReplyFrames;
    bool grants_ = true;
    bool authorized_ = false;
    int requestedOptions_ = 0;
};

}  // namespace engine::platform
