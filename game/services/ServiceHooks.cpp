/*
 * Adds the services' steps to the frame's hook lists: initialisation at start-up, notification and
 * offline handling on focus changes, and the feedback switches on town entry. The callbacks
 * capture nothing, so the objects they work on are looked up or handed in when a step runs, not
 * when it is registered. Registration therefore does not depend on the controllers existing yet.
 */
#include "game/services/ServiceHooks.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/LocalNotifications.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/InitController.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/BaseIapController.h"
#include "game/services/BaseNotificationsController.h"
#include "game/services/FeedbackPopupController.h"
#include "game/services/InternetCheckController.h"
#include "game/services/NativeMessageController.h"
#include "game/services/ScAnalyticsListener.h"
#include "game/services/UserReporting.h"

namespace {
/// Where the player stands, for the feedback prompts' conditions: set on each town entry past
/// the first world.
void SetFeedbackSwitches() {
    FeedbackPopupController* feedback = FeedbackPopupController::Instance();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    InitController* init = InitController::Instance();
    const std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    // All four lookups are checked together, so the switches are set as a group or not at all.
    // World index 1 returns here and leaves earlier values in place; index 2 goes on.
    if (!feedback || !slot || !data || slot->CurrentWorldIndex() <= 1) return;
    // The call below fills both by reference; -1 is what the switches receive if it leaves them
    // untouched.
    int level = -1, stage = -1;
    slot->GetLevelSaveLatest(*data, level, stage, false);
    feedback->SetSwitch("world", slot->CurrentWorldIndex());
    feedback->SetSwitch("stage", level);
    feedback->SetSwitch("level", stage);
}
}  // namespace

void RegisterServiceHooks(FrameHooks& hooks) {
    // Init is virtual, so when the instance is a StoreIapController this step starts the
    // connection to the store.
    hooks.AddFor<BaseIapController>(FrameHook::StartUp, 160, "store", [](BaseIapController& s) { s.Init(); });
    hooks.AddFor<NativeMessageController>(FrameHook::StartUp, 362, "messages",
                                          [](NativeMessageController& m) { m.Init(); });
    // Back in front, what was scheduled for the absence is no longer due.
    hooks.Add(FrameHook::FocusRegained, 10, "notifications cancelled", [] {
        // Without a controller the platform queue is cleared directly, so pending notifications
        // are cancelled in both cases.
        if (BaseNotificationsController* notes = BaseNotificationsController::Instance())
            notes->CancelAllLocalNotifications();
        else
            engine::platform::LocalNotifications::Get().CancelAll();
    });
    hooks.Add(FrameHook::StartUp, 170, "level analytics", [] {
        // A plain listener, not a singleton: the one in the main scene.
        if (auto* listener = engine::FindObjectOfType<ScAnalyticsListener>()) listener->Init();
    });
    hooks.AddFor<UserReporting::UserReporting>(FrameHook::StartUp, 340, "bug reports",
                                               [](UserReporting::UserReporting& r) { r.Init(); });
    // Both focus steps call the same method; the flag tells it which way the focus went.
    hooks.AddFor<InternetCheckController>(FrameHook::FocusLost, 90, "offline reminder",
                                          [](InternetCheckController& c) { c.FocusChanged(false); });
    hooks.AddFor<InternetCheckController>(FrameHook::FocusRegained, 90, "offline reminder",
                                          [](InternetCheckController& c) { c.FocusChanged(true); });
    hooks.Add(FrameHook::TownEntry, 160, "feedback switches", SetFeedbackSwitches);
}
