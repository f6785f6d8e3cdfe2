#include "game/services/BaseNotificationsController.h"

#include "engine/core/RuntimeStatic.h"
#include "engine/platform/LocalNotifications.h"

namespace {
struct InitializedTag {};
bool& InitializedFlag() {
    return engine::RuntimeStatic<bool, InitializedTag>();
}
}  // namespace

void BaseNotificationsController::Init() {
    // Touching the service makes it exist, with its stored notifications, from now on.
    (void)engine::platform::LocalNotifications::Get();
    InitializedFlag() = true;
}

bool BaseNotificationsController::Initialized() {
    return InitializedFlag();
}
