/*
 * Forwards the busy indicator calls to the platform's native dialogs and keeps no state of its
 * own.
 */
#include "game/services/MobileNativeUI.h"

#include "engine/platform/NativeDialogs.h"

void MobileNativeUI::ShowPreloader(const std::string& title, const std::string& message) {
    engine::platform::NativeDialogs::Get().ShowPreloader(title, message);
}

void MobileNativeUI::HidePreloader() {
    engine::platform::NativeDialogs::Get().HidePreloader();
}
