/*
 * Shows the save's statistics and runs the deletion of that save. Refresh fills the labels from
 * the slot, and Update then rewrites the play time each frame with the running session added. A
 * deletion moves through a chain of callbacks: the ring warning, the confirmation popup, the
 * native dialog and finally DeleteRoutine. That routine must store the pending revision before the
 * wipe, because the preference wipe reads it back and carries it over. The static wipe steps need
 * no page instance.
 */
#include "game/items/UIStatistics.h"

#include <charconv>
#include <filesystem>

#include <cmath>
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/PlayerController.h"
#include "game/frame/DateTime.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/services/QMobileNativeMessage.h"
#include "game/town/GameIdle.h"
#include "game/town/RankingController.h"

namespace {
constexpr const char* kSfxPref = "qzt_sfx_on";
constexpr const char* kMusicPref = "qzt_music_on";
constexpr const char* kConfirmation = "Confirmation";

std::string Local(std::string_view id, const std::vector<std::string>& args = {}) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id, args) : std::string(id);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Shared by the close button and both ways of declining the deletion, so each leads back to the
// same popup.
void BackToPreviousPopup() {
    if (PopupManager* pm = PopupManager::Instance()) pm->OpenPreviousPopup(true, false);
}
}  // namespace

// ---------------------------------------------------------------- the page

void UIStatistics::OnEnable() {
    InitController* init = InitController::Instance();
    // Outside the game state the labels are left as they are.
    if (init && init->isGameState()) Refresh();
}

void UIStatistics::Refresh() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return;
    PlayerController* knight = PlayerController::Instance();
    const auto stats = knight ? knight->charStats() : nullptr;
    // The live character's level is preferred; the slot's stored level stands in when there is no
    // player or no stats.
    SetText(levelLabel.get(), std::to_string(stats ? stats->LEVEL : slot->level));
    if (RankingController* ranks = RankingController::Instance())
        SetText(rankLabel.get(), ranks->LocalizedRankingName());
    SetText(derezizevaLabel.get(), std::to_string(slot->totalDerezizeva));
    SetText(itemCollectedLabel.get(), std::to_string(slot->totalItemCollected));
    SetText(enemyDefeatedLabel.get(), std::to_string(slot->totalEnemyDefeated));
    SetText(questCompletedLabel.get(), std::to_string(slot->totalQuestCompleted));
    SetText(gearsUpgradedLabel.get(), std::to_string(slot->totalGearsUpgraded));
    SetText(herbsInfusedLabel.get(), std::to_string(slot->totalHerbsInfused));
    SetText(highestRelationshipLabel.get(), std::to_string(slot->highestRelationship));
    // Older saves carry placeholder damage records (999, or beyond what a hit can do).
    if (slot->highestDamage > 9998 || slot->highestDamage == 999) slot->highestDamage = 0;
    SetText(highestDamageLabel.get(), std::to_string(slot->highestDamage));
    // A critical record can't be below the plain damage record, so it is raised to match: damage
    // 800 with critical 500 gives 800 for both. This must follow the repair above, or a
    // placeholder damage value would be copied into the critical record. Both corrections change
    // the slot itself, not just the labels.
    if (slot->highestCritical < slot->highestDamage) slot->highestCritical = slot->highestDamage;
    SetText(highestCriticalLabel.get(), std::to_string(slot->highestCritical));
    SetText(totalCoinLabel.get(), std::to_string(slot->totalCoin));
    SetText(playTimeLabel.get(), PlayTimeText(slot->accumulatedGameTime));
    SetText(firstPlayLabel.get(), FirstPlayText(slot->startGameTime));
    ScHelper::FindAndLocalizedTexts(this);
}

void UIStatistics::CloseButtonClicked() {
    BackToPreviousPopup();
}

void UIStatistics::Update() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InitController* init = InitController::Instance();
    if (!slot || !init || !playTimeLabel) return;
    // Unscaled time keeps the clock running at real speed whatever the game's time scale is.
    const double running =
        static_cast<double>(engine::Time::unscaledTime()) - static_cast<double>(init->GameTimeStart());
    // The session is added for display and the slot isn't written, so no second is counted twice.
    // With 3600 accumulated seconds and 12.6 running, the label gets 3613 seconds, or "60M 13S"
    // before localization.
    SetText(playTimeLabel.get(),
            PlayTimeText(static_cast<std::int64_t>(slot->accumulatedGameTime) + std::llround(running)));
}

std::string UIStatistics::PlayTimeText(std::int64_t seconds) {
    // A negative total is shown as zero.
    if (seconds < 0) seconds = 0;
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    // Minutes aren't folded into hours: 45 gives "45S", 125 gives "2M 5S" and 7200 gives "120M
    // 0S". The unit letters are plain here, and the helper below turns them into localized words.
    const std::string text = minutes == 0 ? std::to_string(rest) + "S"
                                          : std::to_string(minutes) + "M " + std::to_string(rest) + "S";
    return ScHelper::LocalizedTimeSpanToString(text);
}

std::string UIStatistics::FirstPlayText(const std::string& startGameTime) {
    long days = 0;
    if (!startGameTime.empty()) {
        // An unreadable first-play date counts as today rather than failing the page.
        if (std::optional<DateTime> start = Misc::ParseDateTime(startGameTime)) {
            // The stored date is converted to local time because it is subtracted from the local
            // Now.
            const TimeSpan since = DateTime::Now() - start->ToLocalTime();
            // Rounded to the nearest day instead of cut off: 1.4 days counts as 1 and 1.6 days as
            // 2.
            days = std::lround(since.TotalDays());
        }
    }
    LocalizationManager* lm = LocalizationManager::Instance();
    // With no localization manager the text falls back to the English form, which handles the
    // plural. Other languages get the number followed directly by their day word.
    const bool english = !lm || lm->CurrentLoadedLanguage() == engine::SystemLanguage::English;
    if (english) return Misc::PluralCheckerAmt(static_cast<float>(days), "day", false);
    return std::to_string(days) + Local("count_down_timer_day_full");
}

// ---------------------------------------------------------------- deleting the save

std::vector<std::string> UIStatistics::GemBoughtRings() {
    std::vector<std::string> rings;
    InventoryController* inventory = INVENTORY();
    if (!inventory) return rings;
    const InventoryController::Stacks owned = inventory->GetItemsByCategory("Accessory");
    if (owned.empty()) return rings;
    // Works by elimination: collects the accessories that purchased offers contain, then reports
    // each owned accessory that isn't among them. Without a bundle controller or a catalogue
    // nothing can be ruled out, so all owned accessories are reported.
    std::vector<std::string> fromOffers;
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (BundleController* bundles = BundleController::Instance()) {
        for (const auto& status : bundles->statusWrapper.bundleStatus) {
            if (!status || status->bundleID.empty() || !status->purchased) continue;
            const BundleList* offer = bundles->GetBundleByID(status->bundleID);
            if (!offer) continue;
            for (const BundleItem& line : offer->bundleItems) {
                // The offer line is resolved through the catalogue so that the id compared below
                // is the item's own id, not the text written in the offer.
                ItemData::ItemPtr item = catalogue ? catalogue->GetItemByName(line.id) : nullptr;
                if (item && item->itemType == "Accessory") fromOffers.push_back(item->id);
            }
        }
    }
    for (const auto& stack : owned)
        if (stack && std::find(fromOffers.begin(), fromOffers.end(), stack->id) == fromOffers.end())
            rings.push_back(stack->id);
    return rings;
}

void UIStatistics::DeleteSaveButtonClicked() {
    const std::vector<std::string> rings = GemBoughtRings();
    if (rings.empty()) {
        AskToDelete();
        return;
    }
    std::string names;
    for (const std::string& id : rings) {
        if (!names.empty()) names += ", ";
        // Title keys are built from the lower-cased id, so "RING-1" is looked up as
        // "ring-1_title".
        names += Local(Lower(id) + "_title");
    }
    // The message is answered later, when the page may be gone. The Ref is checked then, where a
    // captured raw pointer could dangle.
    engine::Ref<UIStatistics> self(this);
    QMobileNativeMessage(Local("native_msg_warning_item_gone_title"),
                         Local("native_msg_warning_item_gone_desc", {names}), "btn_ok", [self] {
                             if (UIStatistics* s = self.get()) s->AskToDelete();
                         });
}

void UIStatistics::AskToDelete() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return;
    try {
        // Opened before the dialog instance is fetched. An unknown popup throws, and the deletion
        // ends here with a log line and nothing changed.
        pm->OpenPopup(kConfirmation);
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Statistics: {}", e.what());
        return;
    }
    UIConfirmation* dialog = UIConfirmation::Instance();
    if (!dialog) return;
    if (engine::Text* d = dialog->desc.get()) d->setText(Local("native_msg_del_local_save_slot_warning"));
    // Removing first keeps a single subscription when the popup is opened again without an answer;
    // otherwise one choice would run OnDeleteChoice twice.
    dialog->choiceSelected.RemoveListener(this, &UIStatistics::OnDeleteChoice);
    dialog->choiceSelected.AddListener(this, &UIStatistics::OnDeleteChoice);
}

void UIStatistics::OnDeleteChoice(int choice) {
    // The subscription is dropped before the choice is handled, so later uses of this shared
    // dialog for other questions can't reach the deletion.
    if (UIConfirmation* dialog = UIConfirmation::Instance())
        dialog->choiceSelected.RemoveListener(this, &UIStatistics::OnDeleteChoice);
    // Choice 1 confirms; any other value counts as a refusal.
    if (choice != 1) {
        BackToPreviousPopup();
        return;
    }
    ConfirmDelete();
}

void UIStatistics::ConfirmDelete() {
    engine::Ref<UIStatistics> self(this);
    QMobileNativeDialog(
        "del_save_file", "del_save_file_msg", "btn_yes", "btn_no",
        [self] {
            UIStatistics* s = self.get();
            // The answer may arrive after the page was destroyed or hidden, and then nothing is
            // started.
            if (!s || !s->gameObject()->activeInHierarchy()) return;
            // A second confirmation while a deletion is in progress is dropped, so two routines
            // can't work on the same save.
            if (s->deletion_.isRunning()) return;
            s->deletion_ = s->StartRoutine(s->DeleteRoutine());
        },
        [] { BackToPreviousPopup(); });
}

engine::Routine UIStatistics::DeleteRoutine() {
    using Quillora::CloudSaves::CloudSaveManager;
    using Quillora::CloudSaves::Result;
    std::shared_ptr<SaveSlot> local = SaveSlot::Load();
    auto handler = CloudSaveManager::cloudSaveHandler;
    // With cloud saves off or not connected there is no remote step: the revision is stored and
    // the local wipe follows at once.
    if (!(MainController::IsCloudSaveEnabled() && handler && handler->IsConnected())) {
        UpdateSaveSlotRevision(local, 1);
        DeleteAllDataAndRestart();
        co_return;
    }
    // The result is shared between this routine and its callback, so the callback has valid
    // storage to write to even if the routine has ended.
    auto preloaded = std::make_shared<Result>();
    auto keepPreload = [preloaded](const Result& r) { *preloaded = r; };
    engine::Routine preload = handler->PreLoadCloudSaveFile({ScHelper::CLOUD_SAVE_SLOT_NAME}, keepPreload);
    co_await std::move(preload);
    if (!preloaded->isSuccess) {
        // The cloud copy would outlive a local wipe and come back: nothing is deleted.
        engine::Log::Warning("Cloud save error:Pre-load of the cloud save slot failed; nothing was deleted");
        QMobileNativeMessage("del_save_file", "del_save_file_cloud_unreachable_msg", "btn_ok");
        co_return;
    }
    IMobileNativeUI* ui = nativeUI.get();
    if (ui) ui->ShowPreloader(Local("del_save_file_loader"), Local("del_save_file_loader_msg"));
    // Stored ahead of the remote delete, since the wipe that follows a success copies this
    // preference across.
    UpdateSaveSlotRevision(local, 1);
    auto deleted = std::make_shared<Result>();
    auto keepDelete = [deleted](const Result& r) { *deleted = r; };
    engine::Routine remove = handler->DeleteCloudSaveFile(ScHelper::CLOUD_SAVE_SLOT_NAME, keepDelete);
    co_await std::move(remove);
    if (deleted->isSuccess) {
        // The wipe hangs on the message's button, so the player can read the result before the
        // scene changes.
        QMobileNativeMessage("save_file_deleted", "save_file_deleted_msg", "btn_ok",
                             [] { DeleteAllDataAndRestart(); });
        if (ui) ui->HidePreloader();
    } else {
        if (ui) ui->HidePreloader();
        engine::Log::Warning("Cloud save error:Delete cloud save slot failed");
    }
}

void UIStatistics::UpdateSaveSlotRevision(const std::shared_ptr<SaveSlot>& soonToDeleteSaveSlot,
                                          std::int64_t customIncrement) {
    if (!soonToDeleteSaveSlot) return;
    // Kept as a string because the revision is 64-bit while SetInt takes an int. A slot at
    // revision 41 with an increment of 1 stores "42"; the saturating add stops at the largest
    // value instead of wrapping to a negative one.
    engine::PlayerPrefs::SetString(
        ScHelper::NEW_SAVE_SLOT_REVISION_LONG,
        std::to_string(engine::SatAdd(soonToDeleteSaveSlot->saveSlotRevision, customIncrement)));
    engine::PlayerPrefs::Save();
}

void UIStatistics::DeleteAllDataAndRestart() {
    // The preferences go first, while the live slot can still supply its player id, and the scene
    // load comes last, once the files are dealt with.
    DeleteAllPrefsExceptGameSettings();
    DeleteSaveSlotFile();
    engine::Runtime::Get().scenes().LoadScene("SplashScene");
}

void UIStatistics::DeleteAllPrefsExceptGameSettings() {
    using engine::PlayerPrefs;
    // Everything to be kept must be read into locals before DeleteAll; a value read after it would
    // come back as its default. A new preference that should survive needs a read here and a write
    // below.
    MainController* main = CachedObject::MAIN_GAME();
    const int sfx = main ? main->SfxVolumeIndex() : PlayerPrefs::GetInt(kSfxPref, 2);
    const int music = main ? main->BgmVolumeIndex() : PlayerPrefs::GetInt(kMusicPref, 2);
    const bool cloudOn = MainController::IsCloudSaveEnabled();
    const int gems = PlayerPrefs::GetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 0);
    const std::string revisionText = PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, "0");
    // Remembered separately because the default "0" above hides whether the key existed. A missing
    // key stays missing after the wipe.
    const bool hadRevision = PlayerPrefs::HasKey(ScHelper::NEW_SAVE_SLOT_REVISION_LONG);
    std::int64_t revision = 0;
    auto [ptr, ec] =
        std::from_chars(revisionText.data(), revisionText.data() + revisionText.size(), revision);
    // The whole text must be a number: "42" is kept as 42, while "42x" stops early and becomes 0.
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

    // The volumes go back through the controller when there is one, and straight into the
    // preferences otherwise.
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
    // The error_code overloads report failures without throwing. A file that doesn't exist isn't
    // an error, so a save without a backup logs nothing.
    if (fs::exists(path, ec)) fs::remove(path, ec);
    if (ec) engine::Log::Warningf("The save file could not be deleted: {}", ec.message());
    // Cleared so that a failure on the save file isn't reported again for the backup, which is
    // tried either way.
    ec.clear();
    if (fs::exists(backup, ec)) fs::remove(backup, ec);
    if (ec) engine::Log::Warningf("The save backup could not be deleted: {}", ec.message());
    GameIdle::DeleteIdleTime();
    engine::platform::LocalNotifications::Get().CancelAll();
}
