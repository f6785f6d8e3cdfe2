/*
 * Passes the game's schedule and cancel requests to the platform's LocalNotifications. The Android
 * variant forwards them unconditionally, while the iOS variant first tests a flag set by the
 * permission answer that Init asks for. Until that answer is a yes, iOS scheduling and cancelling
 * have no effect.
 */
#include "game/services/BaseNotificationsController.h"

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/LocalNotifications.h"

namespace {
using engine::platform::Binding;
using engine::platform::LocalNotifications;

// Sound (2) and alert (4).
constexpr int kAuthorizationOptions = 6;
}  // namespace

int BaseNotificationsController::NewNotificationId() {
    constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    // The remainder lies in 0..2147483646, so adding 1 cannot overflow int or give 0: a draw of
    // 2147483647 becomes 1, and 2147483646 becomes 2147483647.
    return static_cast<int>(engine::Random::NextUInt() % kMax + 1);
}

int AndroidNotificationsController::SetLocalNotification(const std::string& title, const std::string& message,
                                                         int timeInSeconds) {
    const int id = NewNotificationId();
    LocalNotifications::Get().Schedule(id, title, message, "small_icon", timeInSeconds);
    return id;
}

void AndroidNotificationsController::CancelAllLocalNotifications() {
    LocalNotifications::Get().CancelAll();
}

void AndroidNotificationsController::CancelLocalNotificationByID(int _id) {
    LocalNotifications::Get().Cancel(_id);
}

void IOSNotificationsController::Init() {
    // The answer arrives through a callback that may run after this controller is gone, so it
    // holds a Ref and tests it before writing the flag.
    engine::Ref<IOSNotificationsController> self(this);
    LocalNotifications::Get().RequestAuthorization(
        kAuthorizationOptions, Binding::To(this), [self](bool granted) {
            if (IOSNotificationsController* c = self.get()) c->requestAuthorizationApproved = granted;
            engine::Log::Info(std::string("RequestAuthorization: ") + (granted ? "True" : "False"));
        });
}

int IOSNotificationsController::SetLocalNotification(const std::string& title, const std::string& message,
                                                     int timeInSeconds) {
    // -1 lies outside the range of drawn ids, so a caller can tell that nothing was scheduled.
    if (!requestAuthorizationApproved) return -1;
    const int id = NewNotificationId();
    LocalNotifications::Get().AddRequest(
        std::to_string(id), title, message, timeInSeconds, false, Binding::To(this), [](bool ok) {
            engine::Log::Info(std::string("AddNotificationRequest: ") + (ok ? "True" : "False"));
        });
    return id;
}

void IOSNotificationsController::CancelAllLocalNotifications() {
    if (!requestAuthorizationApproved) return;
    LocalNotifications::Get().RemoveAllPendingRequests();
    LocalNotifications::Get().RemoveAllDeliveredNotifications();
}

void IOSNotificationsController::CancelLocalNotificationByID(int _id) {
    if (!requestAuthorizationApproved) return;
    // The text must match the one given to AddRequest: id 42 is "42" in both. A notification
    // already shown is no longer pending, hence the two removals.
    const std::vector<std::string> named{std::to_string(_id)};
    LocalNotifications::Get().RemovePendingRequests(named);
    LocalNotifications::Get().RemoveDeliveredNotifications(named);
}

void NotificationControllerSpawner::Start() {
    gameObject()->AddComponent<AndroidNotificationsController>();
}
