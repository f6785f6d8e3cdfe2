// The save helpers that reach the cloud copy, beside the cloud-save code they drive.
#include "game/playerdata/ScHelperSave.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/SaveFileController.h"

namespace ScHelper {

void Instance_OnUploadCorruptedFileComplete() {
    // Unsubscribing before the deletion starts makes this a one-shot, so a later upload event does
    // not start a second deletion.
    if (SaveFileController* files = SaveFileController::Instance())
        files->OnUploadCorruptedFileComplete.RemoveListener(&Instance_OnUploadCorruptedFileComplete);
    Quillora::CloudSaves::CloudSaveManager* manager = Quillora::CloudSaves::CloudSaveManager::Instance();
    manager->StartRoutine(DeleteLocalAndCloudSave(MainController::IsCloudSaveEnabled()));
}

engine::Routine DeleteLocalAndCloudSave(bool /*isCloudSaveEnabled*/) {
    // The local copy keeps both deletions on one handler, even if the static changes while the
    // routine waits.
    auto handler = Quillora::CloudSaves::CloudSaveManager::cloudSaveHandler;
    if (!handler) {
        engine::Log::Warning("No cloud-save handler; there is no cloud copy to delete");
        co_return;
    }
    // Awaited to its end before the second request is created, so the two deletions do not
    // overlap. No outcome is read here, so the save copy's deletion is requested even when this
    // one reports failure.
    engine::Routine moreInfo = handler->DeleteCloudSaveFile(MORE_INFO_SLOT_NAME, {});
    co_await std::move(moreInfo);
    engine::Routine save = handler->DeleteCloudSaveFile(CLOUD_SAVE_SLOT_NAME, {});
    co_await std::move(save);
}

}  // namespace ScHelper
