#pragma once
// Keeps the cloud copy of the save in step with the local save while the game runs: a start-up
// load that notes whether the two are on par, a fetch of the cloud text when a route begins, and
// an upload after the town entry's save unless the cloud copy wins. One rule decides between two
// slots: the higher saveSlotRevision wins; at equal revisions the higher priority wins; a tie
// keeps the local slot. When the cloud wins, nothing is uploaded and the out-of-sync dialog
// offers a restart, whose start-up choice then takes the cloud slot.
//
// Rules:
// - Every cloud operation passes the gate: Init has run, the cloud switch is on (or the upload is
//   forced) and the handler is connected.
// - The routines belong to this component: start them with its StartRoutine, so they stop with it.
// - A save text that is empty, or 3,000,001 characters or longer, is never uploaded. The empty one
//   reports as a failed upload; the long one reports false and leaves uploadCloudSuccess as it was.
// - Failures never reach the player during play: they only clear the success flags.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/frame/Singleton.h"
#include "game/playerdata/ICloudSaveHandler.h"
#include "game/services/GameAnalytic.h"
#include "game/services/MobileNativeUI.h"

class SaveSlot;

class ScCloudUploader : public Singleton<ScCloudUploader> {
  public:
    using BoolCallback = std::function<void(bool)>;
    using TextCallback = std::function<void(std::string)>;

    static constexpr const char* CLOUD_SAVE_DESCRIPTION = "Cloud Save";
    /// The least length that is no longer uploaded.
    static constexpr std::size_t MAX_UPLOAD_CHARACTERS = 3000001;

    bool init = false;
    std::string cachedCloudSaveSlotString;
    std::shared_ptr<SaveSlot> cachedCloudSaveSlot;
    bool isLoadCloudSaveSuccess = false;
    bool uploadCloudSuccess = false;
    bool isCloudSaveOnParWithLocalSave = false;
    std::shared_ptr<Quillora::GameAnalytic::IGameAnalytic> gameAnalytic =
        std::make_shared<Quillora::GameAnalytic::DummyGameAnalytic>();
    std::shared_ptr<IMobileNativeUI> mobileNativeUI = std::make_shared<MobileNativeUI>();

    /// The process-wide cloud-save handler.
    static std::shared_ptr<Quillora::CloudSaves::ICloudSaveHandler> CloudSaveHandler();

    /// Start-up: marks the driver ready and starts the one-off load of the cloud copy.
    void Init();
    /// The gate of every cloud operation.
    bool ShouldDoCloudSaveOperation(bool forceUpload);
    /// First half of the start-up load: the preload's answer.
    void OnDonePreLoadCloudSave(const Quillora::CloudSaves::Result& result);
    /// Second half of the start-up load: compares the cloud copy with the local save.
    void OnDoneLoadCloudSave(const Quillora::CloudSaves::Result& result);
    /// Route start: fetches and caches the raw cloud save text.
    engine::Routine TryGetCloudSaveSlotString(bool forceUpload);
    /// Loads the cloud save text and hands it (or "") to onDone.
    engine::Routine GetCloudSaveSlotString(TextCallback onDone);
    /// Town entry: parses the cached text into cachedCloudSaveSlot (kept when the text is empty).
    void TryConvertCloudSaveStringToCloudSaveSlot();
    /// The upload with its gate; onDone gets the outcome.
    engine::Routine TryUploadCloudSave(bool forceUpload, BoolCallback onDone);
    /// Runs the conflict rule against cachedCloudSaveSlot.
    engine::Routine PreloadDoneUploadCloudSave(BoolCallback onDone);
    /// The conflict rule: uploads the last saved slot unless the cloud slot wins.
    engine::Routine UploadLocalToCloudSaveSlotIfHigherPriority(std::shared_ptr<SaveSlot> cloudSaveSlot,
                                                               BoolCallback onDone);
    /// The write to the cloud.
    engine::Routine UploadSavedSlot(std::shared_ptr<Quillora::CloudSaves::ICloudSaveHandler> cloudSaveHandler,
                                    std::shared_ptr<SaveSlot> justSavedSaveSlot, std::string rawSaveData,
                                    BoolCallback onDone);
    /// The two-button dialog naming the cloud slot's device; yes restarts the game.
    static void ShowOutOfSyncDialog(const std::shared_ptr<SaveSlot>& cloudSaveSlot);
    /// Loads "SplashScene".
    static void OutOfSyncDialogYesCallback();
    /// The settings screen's switch: off stores it; on forces a save and an upload, then restarts.
    void ToggleCloudSync(bool cloudSyncOn);
    /// The switch turned on: forced save, forced upload, then a restart or a message.
    engine::Routine ReactivateCloudSyncOn();

    std::string_view typeName() const override { return "ScCloudUploader"; }

  private:
    void SendUploadEvent(bool success);
};
