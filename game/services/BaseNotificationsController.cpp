#include "game/services/BaseNotificationsController.h"

#include <random>

#include "engine/core/RuntimeStatic.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"

namespace {
/// A fresh random id; its own generator, so scheduling never moves the game's seeded draws.
int NewNotificationId() {
    struct Tag {};
    std::uint32_t& counter = engine::RuntimeStatic<std::uint32_t, Tag>();
    std::seed_seq seed{static_cast<std::uint32_t>(engine::Clock::UtcNowMs()), ++counter};
    std::mt19937 gen(seed);
    return static_cast<int>(gen());
}
struct InitializedTag {};
bool& InitializedFlag() { return engine::RuntimeStatic<bool, InitializedTag>(); }
}  // namespace

void BaseNotificationsController::Init() {
    // Touching the service makes it exist, with its stored notifications, from now on.
    (void)engine::platform::LocalNotifications::Get();
    InitializedFlag() = true;
}

bool BaseNotificationsController::Initialized() { return InitializedFlag(); }

int AndroidNotificationsController::SetLocalNotification(const std::string& title, const std::string& message,
                                                         int timeInSeconds) {
    const int id = NewNotificationId();
    engine::platform::LocalNotifications::Get().Schedule(id, title, message, "small_icon", timeInSeconds);
    return id;
}

void AndroidNotificationsController::CancelAllLocalNotifications() {
    engine::platform::LocalNotifications::Get().CancelAll();
}

void AndroidNotificationsController::CancelLocalNotificationByID(int id) {
    engine::platform::LocalNotifications::Get().Cancel(id);
}
