/*
 * Puts save texts on disk, tells the player when saving has failed, and wipes the local game. A
 * save text is first offered to the running game's writer and otherwise replaces the file
 * atomically. The error dialog's one button quits the application, while the wipe leads back to
 * the splash scene.
 */
#include "game/playerdata/ScHelperSave.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/CachedObject.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/ScHelper.h"
#include "game/playerdata/SaveSlot.h"
#include "game/records/RunningGame.h"

namespace ScHelper {

std::string WriteToDiskErrorText(std::string_view errorMessage) {
    return "An error, " + std::string(errorMessage) +
           " has occurred while saving.\n\nPlease note that progress will not be saved for this session.";
}

void ShowWriteToDiskError(std::string_view errorMessage) {
    engine::Log::Errorf("Save Error: {}", errorMessage);
    std::string ok = "btn_ok";
    if (auto* lm = CachedObject::Lm()) ok = lm->GetLocalText("btn_ok");
    engine::platform::NativeDialogs::Get().Show(
        "Save Error", WriteToDiskErrorText(errorMessage),
        {engine::platform::DialogButton{ok, engine::platform::DialogButtonRole::Positive,
                                        [] { ErrorMsgDlg(); }}});
}

void ErrorMsgDlg() {
    engine::Application::Quit();
}

bool WriteSaveFile(const std::string& path, const std::string& text) {
    // An empty optional means the hook did not take the write, so the direct write follows. A
    // returned false is final and is passed on without a second attempt.
    if (const auto& write = RunningGame::Current().writeSaveFile)
        if (const std::optional<bool> written = write(path, text)) return *written;
    return engine::WriteFileAtomic(path, text);
}

void DeleteLocalSaveSlot(bool isCloudSaveEnabled) {
    // Both steps must be read before DeleteAll; one that was never stored comes back as 2 and is
    // then written out as 2.
    int sfx = engine::PlayerPrefs::GetInt("qzt_sfx_on", 2);
    int music = engine::PlayerPrefs::GetInt("qzt_music_on", 2);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("qzt_sfx_on", sfx);
    engine::PlayerPrefs::SetInt("qzt_music_on", music);
    engine::PlayerPrefs::SetInt("IsCloudSaveEnabled", isCloudSaveEnabled ? 1 : 0);
    engine::PlayerPrefs::Save();
    // The idle-time stamp is a preference, so the wipe above has already removed it.
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing, so the scene load is still
    // reached.
    std::filesystem::remove(SaveSlot::GeneratePathName(".json", true), ec);
    engine::Runtime::Get().scenes().LoadScene("SplashScene");
}

std::vector<std::string> GetCloudSaveSlotNames() {
    return {CLOUD_SAVE_SLOT_NAME};
}

}  // namespace ScHelper
