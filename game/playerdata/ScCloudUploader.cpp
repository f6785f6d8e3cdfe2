/*
 * Fetches the cloud copy of the save, compares it with the local one and uploads the local text
 * unless the cloud copy ranks higher. Init starts a callback chain that preloads, loads and sets
 * the on-par flag, while the Try routines are awaited and fill the cached text that later becomes
 * the cached record. An unforced upload needs an earlier fetch to have set isLoadCloudSaveSuccess.
 * Switching sync on forces a save and an upload first, and the setting follows the outcome.
 */
#include "game/playerdata/ScCloudUploader.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Network.h"
#include "game/frame/DateTime.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/services/QMobileNativeMessage.h"

using Quillora::CloudSaves::ICloudSaveHandler;
using Quillora::CloudSaves::Result;

// Every sub-routine is made into a named local before it is awaited: GCC 12 frees temporaries of
// a co_await expression (lambdas, callbacks) while the awaited routine still uses them.

namespace {
/// A result kept by the caller: a routine that never calls back leaves it a failure.
std::shared_ptr<Result> KeptResult() {
    return std::make_shared<Result>();
}
// The callback shares ownership of the result, so a call that arrives after the awaiting routine
// has gone still writes to live memory.
Quillora::CloudSaves::ResultCallback Keep(const std::shared_ptr<Result>& kept) {
    return [kept](const Result& r) { *kept = r; };
}
std::string Localized(const char* id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
}  // namespace

std::shared_ptr<ICloudSaveHandler> ScCloudUploader::CloudSaveHandler() {
    return Quillora::CloudSaves::CloudSaveManager::cloudSaveHandler;
}

// forceUpload overrides only the player's setting; an initialised uploader and a connected handler
// are needed either way.
bool ScCloudUploader::ShouldDoCloudSaveOperation(bool forceUpload) {
    auto handler = CloudSaveHandler();
    return init && (MainController::IsCloudSaveEnabled() || forceUpload) && handler && handler->IsConnected();
}

void ScCloudUploader::Init() {
    // Set before the check below, which tests this flag and would otherwise refuse.
    init = true;
    if (!ShouldDoCloudSaveOperation(false)) return;
    engine::Ref<ScCloudUploader> self(this);
    StartRoutine(
        CloudSaveHandler()->PreLoadCloudSaveFile(ScHelper::GetCloudSaveSlotNames(), [self](const Result& r) {
            if (self) self->OnDonePreLoadCloudSave(r);
        }));
}

void ScCloudUploader::OnDonePreLoadCloudSave(const Result& result) {
    if (!result.isSuccess) {
        isLoadCloudSaveSuccess = false;
        return;
    }
    auto handler = CloudSaveHandler();
    if (!handler) return;
    engine::Ref<ScCloudUploader> self(this);
    StartRoutine(handler->LoadCloudSavedFile(ScHelper::CLOUD_SAVE_SLOT_NAME, [self](const Result& r) {
        if (self) self->OnDoneLoadCloudSave(r);
    }));
}

void ScCloudUploader::OnDoneLoadCloudSave(const Result& result) {
    if (!result.isSuccess || result.cloudData.empty()) {
        isLoadCloudSaveSuccess = false;
        return;
    }
    auto cloud = ScHelper::FromEncryptedJson<SaveSlot>(result.cloudData);
    // Load does more than read: when the main file yields no record, it restores a good backup
    // over it.
    auto local = SaveSlot::Load();
    // A missing or unreadable record counts as revision 0, so a cloud record at revision 1 or more
    // outranks an absent local one.
    const std::int64_t cloudRevision = cloud ? cloud->saveSlotRevision : 0;
    const std::int64_t localRevision = local ? local->saveSlotRevision : 0;
    if (cloudRevision > localRevision) {
        isCloudSaveOnParWithLocalSave = false;
        engine::Log::Info("OnDoneLoadCloudSave 4");
    } else {
        // Both records must exist, or two missing ones would tie at 0. With both at revision 7,
        // local level 12 against cloud level 10 is on par, while level 9 against 10 is not.
        isCloudSaveOnParWithLocalSave =
            cloud && local && cloudRevision == localRevision && local->level >= cloud->level;
    }
}

// When cloud work is not allowed the cached text stays as it was; a failed preload empties it.
engine::Routine ScCloudUploader::TryGetCloudSaveSlotString(bool forceUpload) {
    if (!ShouldDoCloudSaveOperation(forceUpload)) co_return;
    auto handler = CloudSaveHandler();
    auto kept = KeptResult();
    engine::Routine preload = handler->PreLoadCloudSaveFile(ScHelper::GetCloudSaveSlotNames(), Keep(kept));
    co_await std::move(preload);
    if (!kept->isSuccess) {
        cachedCloudSaveSlotString.clear();
        co_return;
    }
    auto text = std::make_shared<std::string>();
    engine::Routine fetch = GetCloudSaveSlotString([text](std::string t) { *text = std::move(t); });
    co_await std::move(fetch);
    cachedCloudSaveSlotString = *text;
}

// Hands over an empty text both when no cloud file exists and when the load fails;
// isLoadCloudSaveSuccess tells the two apart.
engine::Routine ScCloudUploader::GetCloudSaveSlotString(TextCallback onDone) {
    std::string text;
    auto handler = CloudSaveHandler();
    if (!handler || !handler->HasCloudSaveFile(ScHelper::CLOUD_SAVE_SLOT_NAME)) {
        // No cloud save yet counts as a successful fetch: the local save may be uploaded.
        isLoadCloudSaveSuccess = true;
    } else {
        auto kept = KeptResult();
        engine::Routine load = handler->LoadCloudSavedFile(ScHelper::CLOUD_SAVE_SLOT_NAME, Keep(kept));
        co_await std::move(load);
        isLoadCloudSaveSuccess = kept->isSuccess;
        if (kept->isSuccess && !kept->cloudData.empty()) text = kept->cloudData;
    }
    if (onDone) onDone(text);
}

void ScCloudUploader::TryConvertCloudSaveStringToCloudSaveSlot() {
    if (cachedCloudSaveSlotString.empty()) return;
    cachedCloudSaveSlot = ScHelper::FromJson<SaveSlot>(cachedCloudSaveSlotString);
}

// Without force, an upload is refused until a fetch has succeeded, so a cloud copy that could not
// be read is not overwritten unseen. onDone is called on either path.
engine::Routine ScCloudUploader::TryUploadCloudSave(bool forceUpload, BoolCallback onDone) {
    if (ShouldDoCloudSaveOperation(forceUpload) && (isLoadCloudSaveSuccess || forceUpload)) {
        if (forceUpload) CloudSaveHandler()->ResetController();
        auto outcome = std::make_shared<bool>(false);
        engine::Routine upload = PreloadDoneUploadCloudSave([outcome](bool ok) { *outcome = ok; });
        co_await std::move(upload);
        if (onDone) onDone(*outcome);
        co_return;
    }
    uploadCloudSuccess = false;
    if (onDone) onDone(false);
}

// Runs no preload itself: the comparison uses cachedCloudSaveSlot as it stands when this routine
// starts.
engine::Routine ScCloudUploader::PreloadDoneUploadCloudSave(BoolCallback onDone) {
    auto outcome = std::make_shared<bool>(false);
    engine::Routine rule = UploadLocalToCloudSaveSlotIfHigherPriority(cachedCloudSaveSlot,
                                                                      [outcome](bool ok) { *outcome = ok; });
    co_await std::move(rule);
    if (onDone) onDone(*outcome);
}

// A true outcome does not prove that text was sent: it is also reported when nothing has been
// saved yet and when the cloud copy wins and the player is asked instead.
engine::Routine ScCloudUploader::UploadLocalToCloudSaveSlotIfHigherPriority(
    std::shared_ptr<SaveSlot> cloudSaveSlot, BoolCallback onDone) {
    const std::int64_t cloudRevision = cloudSaveSlot ? cloudSaveSlot->saveSlotRevision : 0;
    const std::int64_t cloudPriority = cloudSaveSlot ? cloudSaveSlot->GetSaveSlotPriority() : 0;
    // The controller can go away while this routine is suspended, so the loop tests the reference
    // again each frame and the plain pointer is taken only after the wait.
    engine::Ref<MainController> mainRef(CachedObject::MAIN_GAME());
    // With a write in flight the last record is newer than the last text: wait, so the text sent
    // is the one of the record the choice below is made on.
    while (mainRef && mainRef->savingGame.load(std::memory_order_acquire)) co_await engine::NextFrame{};
    MainController* main = mainRef.get();
    std::shared_ptr<SaveSlot> justSaved = main ? main->justSavedSaveSlot : nullptr;
    if (!justSaved) {
        if (onDone) onDone(true);
        co_return;
    }
    // Copied together with justSaved, with no suspension in between, so a save that starts during
    // the upload cannot pair this record with another text.
    const std::string raw = main->rawSaveData();
    const std::int64_t localRevision = justSaved->saveSlotRevision;
    // Revision decides first and priority only breaks a tie. Local 5 against cloud 6 loses; 6
    // against 6 with priorities 900 and 1000 loses too; equal priorities upload, and local 7
    // against cloud 6 uploads whatever the priorities are.
    const bool cloudWins =
        localRevision < cloudRevision ||
        (localRevision == cloudRevision && justSaved->GetSaveSlotPriority() < cloudPriority);
    if (cloudWins) {
        ShowOutOfSyncDialog(cloudSaveSlot);
        if (onDone) onDone(true);
        co_return;
    }
    auto outcome = std::make_shared<bool>(false);
    engine::Routine write =
        UploadSavedSlot(CloudSaveHandler(), justSaved, raw, [outcome](bool ok) { *outcome = ok; });
    co_await std::move(write);
    if (onDone) onDone(*outcome);
}

// The parameters are taken by value so that the coroutine owns the handler, record and text for as
// long as the upload is suspended.
engine::Routine ScCloudUploader::UploadSavedSlot(std::shared_ptr<ICloudSaveHandler> cloudSaveHandler,
                                                 std::shared_ptr<SaveSlot> justSavedSaveSlot,
                                                 std::string rawSaveData, BoolCallback onDone) {
    // The limit is exclusive: a text of exactly MAX_UPLOAD_CHARACTERS is refused. The size is
    // counted in bytes, so a multi-byte character counts more than once.
    if (!rawSaveData.empty() && rawSaveData.size() >= MAX_UPLOAD_CHARACTERS) {
        engine::Log::Warningf("Cloud upload skipped: the save text has {} characters", rawSaveData.size());
        if (onDone) onDone(false);
        co_return;
    }
    auto kept = KeptResult();
    if (rawSaveData.empty()) {
        // An empty text would replace the cloud copy with nothing; it counts as a failed upload.
        engine::Log::Warning("Cloud upload skipped: there is no save text yet");
    } else if (cloudSaveHandler && justSavedSaveSlot) {
        engine::Routine create = cloudSaveHandler->CreateCloudSaveFile(
            ScHelper::CLOUD_SAVE_SLOT_NAME, CLOUD_SAVE_DESCRIPTION, Quillora::CloudSaves::CoverImage{},
            rawSaveData, justSavedSaveSlot->accumulatedGameTime, Keep(kept));
        co_await std::move(create);
    }
    // With an empty text, no handler or no record, kept still holds its initial failure, so those
    // cases are reported here like a failed upload.
    uploadCloudSuccess = kept->isSuccess;
    SendUploadEvent(kept->isSuccess);
    if (kept->isSuccess) {
        // This stamps the live slot after the text was sent, so the uploaded copy does not contain
        // this sync time; a later save has to carry it.
        if (auto slot = CachedObject::SAVE_SLOT()) {
            const DateTime now = DateTime::Now();
            // Zero padding keeps the width fixed: hour 9, minute 7 gives 09:07.
            slot->lastSyncTime = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", now.Year(), now.Month(),
                                             now.Day(), now.Hour(), now.Minute());
        }
    }
    if (onDone) onDone(kept->isSuccess);
}

void ScCloudUploader::SendUploadEvent(bool success) {
    if (gameAnalytic)
        gameAnalytic->SendEventHit("Cloud save", "Cloud save upload", success ? "success" : "fail");
}

void ScCloudUploader::ShowOutOfSyncDialog(const std::shared_ptr<SaveSlot>& cloudSaveSlot) {
    LocalizationManager* lm = CachedObject::Lm();
    const std::string device = cloudSaveSlot ? cloudSaveSlot->lastSavedDevice : std::string();
    const std::string message =
        lm ? lm->GetLocalText("newer_save_detected_msg", {device}) : std::string("newer_save_detected_msg");
    // Declining has no callback, so both copies stay as they are.
    QMobileNativeDialog(Localized("newer_save_detected"), message, Localized("btn_yes"), Localized("btn_no"),
                        [] { OutOfSyncDialogYesCallback(); }, {});
}

// Uses no uploader state, so the dialog may be answered after the uploader is gone.
void ScCloudUploader::OutOfSyncDialogYesCallback() {
    engine::Runtime::Get().scenes().LoadScene("SplashScene");
}

// Switching off takes effect at once; switching on leaves the setting alone until the upload has
// ended.
void ScCloudUploader::ToggleCloudSync(bool cloudSyncOn) {
    if (!cloudSyncOn) {
        MainController::setIsCloudSaveEnabled(false);
        return;
    }
    if (mobileNativeUI)
        mobileNativeUI->ShowPreloader(Localized("activate_cloud_save_loader"),
                                      Localized("activate_cloud_save_loader_msg"));
    StartRoutine(ReactivateCloudSyncOn());
}

engine::Routine ScCloudUploader::ReactivateCloudSyncOn() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->SaveGame(true, true);
    // The local record takes the cloud record's place in the comparison. When it matches the
    // record just saved, revision and priority tie, and a tie uploads, so the cloud copy is
    // replaced without the out-of-sync dialog.
    cachedCloudSaveSlot = SaveSlot::Load();
    auto outcome = std::make_shared<bool>(false);
    // Forced because the setting may still be off and no fetch needs to have succeeded.
    engine::Routine upload = TryUploadCloudSave(true, [outcome](bool ok) { *outcome = ok; });
    co_await std::move(upload);
    // Hidden before the outcome is examined, so the preloader does not stay up on a failure.
    if (mobileNativeUI) mobileNativeUI->HidePreloader();
    if (*outcome) {
        MainController::setIsCloudSaveEnabled(true);
        engine::Runtime::Get().scenes().LoadScene("SplashScene");
    } else if (engine::platform::Network::Get().reachable()) {
        QMobileNativeMessage("cloud_sync_error", "cloud_sync_error_msg", "btn_ok");
        MainController::setIsCloudSaveEnabled(false);
    } else {
        // Being offline leaves the setting unchanged, whereas a failure with the network reachable
        // turns it off.
        QMobileNativeMessage("no_connect_error", "no_connect_error_msg", "btn_ok");
    }
}
