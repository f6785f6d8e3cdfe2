#include "engine/platform/PlatformServices.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/CloudKeyValueStore.h"
#include "engine/platform/CrashMetadata.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/DevConsole.h"
#include "engine/platform/DevicePermissions.h"
#include "engine/platform/DialogOverlay.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformReplies.h"
#include "engine/platform/RewardedAds.h"
#include "engine/platform/SavedGames.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/Store.h"
#include "engine/platform/UserReports.h"

namespace engine::platform {

void AddPlatformServices(Runtime& rt) {
    rt.AddService(std::make_unique<PlatformReplies>());
    rt.AddService(std::make_unique<Network>());
    rt.AddService(std::make_unique<GameServices>());
    rt.AddService(std::make_unique<SavedGames>());
    rt.AddService(std::make_unique<CloudKeyValueStore>());
    rt.AddService(std::make_unique<LocalNotifications>());
    rt.AddService(std::make_unique<NativeDialogs>());
    // After the input state and before UI dispatch: a modal alert takes the frame's input first.
    rt.AddService(std::make_unique<DialogOverlay>());
    // Behind the alerts: an alert on screen takes the frame's input before the console sees it.
    rt.AddService(std::make_unique<DevConsole>());
    // Behind the open console: its pins take only the presses that land on them.
    rt.AddService(std::make_unique<DebugOverlay>());
    rt.AddService(std::make_unique<RewardedAds>());
    rt.AddService(std::make_unique<Store>());
    rt.AddService(std::make_unique<Analytics>());
    rt.AddService(std::make_unique<CrashMetadata>());
    rt.AddService(std::make_unique<UserReports>());
    rt.AddService(std::make_unique<ShareSheet>());
    rt.AddService(std::make_unique<DevicePermissions>());
}

}  // namespace engine::platform
