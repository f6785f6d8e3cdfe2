#include "game/items/UIStatistics.h"

#include <charconv>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/GameIdle.h"

namespace {
constexpr const char* kSfxPref = "qzt_sfx_on";
constexpr const char* kMusicPref = "qzt_music_on";
}  // namespace

void UIStatistics::UpdateSaveSlotRevision(const std::shared_ptr<SaveSlot>& soonToDeleteSaveSlot,
                                          std::int64_t customIncrement) {
    if (!soonToDeleteSaveSlot) return;
    engine::PlayerPrefs::SetString(
        ScHelper::NEW_SAVE_SLOT_REVISION_LONG,
        std::to_string(engine::SatAdd(soonToDeleteSaveSlot->saveSlotRevision, customIncrement)));
    engine::PlayerPrefs::Save();
}

void UIStatistics::DeleteAllDataAndRestart() {
    DeleteAllPrefsExceptGameSettings();
    DeleteSaveSlotFile();
    engine::Runtime::Get().scenes().LoadScene("SplashScene");
}

void UIStatistics::DeleteAllPrefsExceptGameSettings() {
    using engine::PlayerPrefs;
    MainController* main = CachedObject::MAIN_GAME();
    const int sfx = main ? main->SfxVolumeIndex() : PlayerPrefs::GetInt(kSfxPref, 2);
    const int music = main ? main->BgmVolumeIndex() : PlayerPrefs::GetInt(kMusicPref, 2);
    const bool cloudOn = MainController::IsCloudSaveEnabled();
    const int gems = PlayerPrefs::GetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 0);
    const std::string revisionText = PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, "0");
    const bool hadRevision = PlayerPrefs::HasKey(ScHelper::NEW_SAVE_SLOT_REVISION_LONG);
    std::int64_t revision = 0;
    auto [ptr, ec] =
        std::from_chars(revisionText.data(), revisionText.data() + revisionText.size(), revision);
    if (ec != std::errc() || ptr != revisionText.data() + revisionText.size()) {
        engine::Log::Warning("The pending save revision is not a number; 0 is kept");
        revision = 0;
    }
    const std::string purchased = PlayerPrefs::GetString(ScHelper::PURCHASED_IDS, "");
    // The language is read first: reading it marks the first launch as done.
    const engine::SystemLanguage language = ScHelper::GetDefaultLanguage();
    const std::string firstTime = PlayerPrefs::GetString(ScHelper::FIRST_TIME_LAUNCH_2_2, "true");
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    const std::string playerId = slot ? slot->playerID : std::string();

    PlayerPrefs::DeleteAll();

    if (main) {
        main->setSfxVolumeIndex(sfx);
        main->setBgmVolumeIndex(music);
    } else {
        PlayerPrefs::SetInt(kSfxPref, sfx);
        PlayerPrefs::SetInt(kMusicPref, music);
    }
    MainController::setIsCloudSaveEnabled(cloudOn);
    PlayerPrefs::SetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, gems);
    if (hadRevision) PlayerPrefs::SetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, std::to_string(revision));
    PlayerPrefs::SetString(ScHelper::PURCHASED_IDS, purchased);
    PlayerPrefs::SetInt(ScHelper::GAME_LANG, static_cast<int>(language));
    PlayerPrefs::SetString(ScHelper::FIRST_TIME_LAUNCH_2_2, firstTime);
    PlayerPrefs::SetString(ScHelper::PLAYER_ID_FOR_BETA_TESTER, playerId);
    PlayerPrefs::Save();
}

void UIStatistics::DeleteSaveSlotFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string path = SaveSlot::GeneratePathName(".json", true);
    const std::string backup = SaveSlot::BackupPathName();
    if (fs::exists(path, ec)) fs::remove(path, ec);
    if (ec) engine::Log::Warningf("The save file could not be deleted: {}", ec.message());
    ec.clear();
    if (fs::exists(backup, ec)) fs::remove(backup, ec);
    if (ec) engine::Log::Warningf("The save backup could not be deleted: {}", ec.message());
    GameIdle::DeleteIdleTime();
    engine::platform::LocalNotifications::Get().CancelAll();
}
