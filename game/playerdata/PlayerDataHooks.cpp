/*
 * Ties the cloud save's steps to start-up, to entering a battle and to entering the town. The copy
 * fetched on battle entry is turned into a slot on the next town entry, where the upload is also
 * started.
 */
#include "game/playerdata/PlayerDataHooks.h"

#include "engine/core/Object.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/ScCloudUploader.h"

void RegisterPlayerDataHooks(FrameHooks& hooks) {
    hooks.Add(FrameHook::StartUp, 165, "cloud saves", [] { Quillora::CloudSaves::CloudSaveManager::Init(); });
    hooks.AddFor<ScCloudUploader>(FrameHook::StartUp, 260, "cloud uploader",
                                  [](ScCloudUploader& u) { u.Init(); });

    // Entering a route fetches the cloud copy for the way back, without waiting for it.
    hooks.AddFor<ScCloudUploader>(FrameHook::BattleEntry, 100, "cloud copy fetched", [](ScCloudUploader& u) {
        u.StartRoutine(u.TryGetCloudSaveSlotString(false));
    });
    hooks.AddFor<ScCloudUploader>(FrameHook::TownEntry, 150, "cloud copy read",
                                  [](ScCloudUploader& u) { u.TryConvertCloudSaveStringToCloudSaveSlot(); });
    hooks.AddFor<ScCloudUploader>(FrameHook::TownEntry, 180, "cloud upload", [](ScCloudUploader& u) {
        // The upload runs as a routine and can finish after the controller is gone. The callback
        // therefore holds a Ref and tests it, and a late result is dropped.
        engine::Ref<MainController> main(MainController::Instance());
        ScCloudUploader::BoolCallback done = [main](bool ok) {
            if (MainController* m = main.get()) m->OnTryUploadCloudDone(ok);
        };
        u.StartRoutine(u.TryUploadCloudSave(false, done));
    });
}
