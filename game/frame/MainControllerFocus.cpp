// Focus lost and regained: the focus lists' entries, in their order.

#include "game/frame/FrameHooks.h"
#include "game/frame/MainController.h"

void MainController::OnApplicationFocus(bool focused) {
    FrameHooks::Current().Run(focused ? FrameHook::FocusRegained : FrameHook::FocusLost);
}
