#include "game/services/ServiceHooks.h"

#include "engine/platform/LocalNotifications.h"
#include "game/frame/FrameHooks.h"
#include "game/services/BaseIapController.h"
#include "game/services/BaseNotificationsController.h"
#include "game/services/NativeMessageController.h"

void RegisterServiceHooks(FrameHooks& hooks) {
    hooks.AddFor<BaseIapController>(FrameHook::StartUp, 160, "store", [](BaseIapController& s) { s.Init(); });
    hooks.AddFor<NativeMessageController>(FrameHook::StartUp, 362, "messages",
                                          [](NativeMessageController& m) { m.Init(); });
    // Back in front, what was scheduled for the absence is no longer due.
    hooks.Add(FrameHook::FocusRegained, 10, "notifications cancelled", [] {
        if (BaseNotificationsController* notes = BaseNotificationsController::Instance())
            notes->CancelAllLocalNotifications();
        else
            engine::platform::LocalNotifications::Get().CancelAll();
    });
}
