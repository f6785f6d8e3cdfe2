// Start-up's choice of the save slot: the migrations of old save data, the local load, the cloud
// choice, the late cloud check once the game service connects, and the repair of the loaded slot.
// One rule decides between two slots: the higher saveSlotRevision wins; at equal revisions the
// higher priority wins; a tie keeps the local slot. The cloud side never stops start-up: any
// failure leads to the local load.
//
// The old plain save is deleted only after its enciphered copy is written, and one that does not
// parse is renamed aside rather than deleted, so no migration can lose the only copy of a game.
#include <charconv>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/services/GameServiceManager.h"
#include "game/services/QMobileNativeMessage.h"

using Quillora::CloudSaves::CloudSaveManager;
using Quillora::CloudSaves::Result;

namespace {
std::string Localized(const char* id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

// A missing slot counts as priority 0, so it loses to a cloud slot of priority 1 and ties with one
// of 0.
std::int64_t PriorityOf(const std::shared_ptr<SaveSlot>& slot) {
    return slot ? slot->GetSaveSlotPriority() : 0;
}
}  // namespace

// Each step that fails returns before the delete, so the plain file stays and the next start tries
// it again, unless the parse step has moved it aside.
void InitController::ProcessLocalSaveSlot() {
    namespace fs = std::filesystem;
    const std::string plainPath = SaveSlot::GeneratePathName(".json", false);
    std::error_code ec;
    if (!fs::exists(plainPath, ec)) return;
    std::string text;
    if (!engine::ReadFile(plainPath, text)) {
        engine::Log::Error("The old plain save cannot be read; it is left in place");
        return;
    }
    // An empty file is treated like one that does not parse. The check comes before the
    // enciphering so that a broken text is not written over the enciphered save; the parsed slot
    // is dropped, as the text itself is what gets enciphered.
    if (text.empty() || !ScHelper::FromJson<SaveSlot>(text)) {
        const std::string aside = SaveSlot::GeneratePathName("_unreadable.json", false);
        fs::rename(plainPath, aside, ec);
        engine::Log::Warningf("The old plain save does not parse; it was moved aside{}",
                              ec ? " (failed)" : "");
        return;
    }
    std::string error;
    auto cipher = Crypto::EncryptStringAES(text, Crypto::SavePassword(), &error);
    if (!cipher || !ScHelper::WriteSaveFile(SaveSlot::GeneratePathName(".json", true), *cipher)) {
        ScHelper::ShowWriteToDiskError(cipher ? "the save file could not be written" : error);
        return;
    }
    fs::remove(plainPath, ec);
    if (ec) engine::Log::Warningf("The old plain save could not be deleted: {}", ec.message());
}

// Carries the int revision over to the other key as decimal text, 41 becoming "41". It has to run
// before UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot, which reads only the text key.
void InitController::ConvertToNewSaveSlotRevisionIfFound() {
    if (!engine::PlayerPrefs::HasKey(ScHelper::NEW_SAVE_SLOT_REVISION)) return;
    const int old = engine::PlayerPrefs::GetInt(ScHelper::NEW_SAVE_SLOT_REVISION, 0);
    engine::PlayerPrefs::SetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, std::to_string(old));
}

// Pulls back a stamp that lies too far in the future, as after the device clock was set ahead. A
// past stamp, or one less than 25 hours ahead, comes back unchanged; any other becomes two hours
// before now. With now at hour 1000, hour 1024 stays and hour 1025 becomes 998.
std::string InitController::SaveSlotUnixCapCooldown(const std::string& savedUnixTime) {
    if (savedUnixTime.empty()) return savedUnixTime;
    std::int64_t saved = 0;
    const char* end = savedUnixTime.data() + savedUnixTime.size();
    // from_chars does not throw and stops at the first character that is no digit, so ptr must
    // also reach the end: "12ab" yields 12 but is refused here.
    auto [ptr, ec] = std::from_chars(savedUnixTime.data(), end, saved);
    if (ec != std::errc() || ptr != end) {
        // A stamp that is no number is left as it is; start-up goes on.
        engine::Log::Warning("A save time stamp is not a number; left unchanged");
        return savedUnixTime;
    }
    const std::int64_t now = engine::Clock::UtcNowMs();
    constexpr std::int64_t kHourMs = 3600000;
    // SatSub clamps where a plain subtraction could overflow, so a hugely negative stamp still
    // counts as past and is returned unchanged.
    if (engine::SatSub(saved, now) < 25 * kHourMs) return savedUnixTime;
    return std::to_string(now - 2 * kHourMs);
}

// Two passes over the loaded slot: the first fills missing Unix stamps, the second caps those of
// the NPCs. Shop and quest stamps are filled but not capped.
void InitController::UpdateSaveSlotUnix() {
    auto slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    const std::string now = std::to_string(engine::Clock::UtcNowMs());
    // The old text is only tested for being present, not converted: the new stamp is the current
    // time, so time already waited is not carried over. An empty old text leaves the stamp empty,
    // and an existing stamp is kept.
    auto fill = [&now](const std::string& old, std::string& unix) {
        if (unix.empty() && !old.empty()) unix = now;
    };
    for (auto& s : slot->shopSaves)
        if (s) fill(s->refreshedTime, s->refreshedTimeUnix);
    for (auto& s : slot->deliveryQuestSaves)
        if (s) fill(s->refreshedTime, s->refreshedTimeUnix);
    for (auto& s : slot->worldQuestSaves)
        if (s) fill(s->refreshedTime, s->refreshedTimeUnix);
    for (auto& n : slot->npcSaves) {
        if (!n) continue;
        fill(n->lastFoodReceived, n->lastFoodReceivedUnix);
        fill(n->lastGetReceived, n->lastGetReceivedUnix);
        fill(n->lastGiftReceived, n->lastGiftReceivedUnix);
        fill(n->lastInteracted, n->lastInteractedUnix);
        fill(n->lastReceived, n->lastReceivedUnix);
    }
    for (auto& n : slot->npcSaves) {
        if (!n) continue;
        n->lastFoodReceivedUnix = SaveSlotUnixCapCooldown(n->lastFoodReceivedUnix);
        n->lastGetReceivedUnix = SaveSlotUnixCapCooldown(n->lastGetReceivedUnix);
        n->lastGiftReceivedUnix = SaveSlotUnixCapCooldown(n->lastGiftReceivedUnix);
        n->lastInteractedUnix = SaveSlotUnixCapCooldown(n->lastInteractedUnix);
        n->lastReceivedUnix = SaveSlotUnixCapCooldown(n->lastReceivedUnix);
    }
}

// The paths that keep the local slot end here. MainController receives the pending revision from
// the prefs, or -1 when there is none.
void InitController::UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot() {
    std::int64_t revision = -1;
    if (engine::PlayerPrefs::HasKey(ScHelper::NEW_SAVE_SLOT_REVISION_LONG)) {
        const std::string text = engine::PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, "0");
        std::int64_t parsed = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // After a failed parse the variable may hold 0, or 12 for a text like "12x". Setting it to
        // -1 makes a bad text act like a missing key instead of passing on a wrong revision.
        if (ec != std::errc() || ptr != text.data() + text.size()) {
            engine::Log::Warning("The pending save revision is not a number; it is dropped");
            parsed = -1;
        }
        revision = parsed;
        engine::PlayerPrefs::DeleteKey(ScHelper::NEW_SAVE_SLOT_REVISION_LONG);
    }
    if (MainController* main = MainController::Instance()) main->LoadSaveSlot(revision);
}

// The migrations come before both load paths, so the load finds the save and the pending revision
// already in their new places.
engine::Routine InitController::ChooseSaveSlot() {
    ProcessLocalSaveSlot();
    ConvertToNewSaveSlotRevisionIfFound();
    UpdateSaveSlotUnix();
    engine::Routine choice = ChooseSaveSlot(MainController::IsCloudSaveEnabled());
    co_await std::move(choice);
}

// A connected handler lets the cloud comparison decide. If the service is still connecting and the
// network is reachable, the local slot loads at once and a background routine looks at the cloud
// later. Otherwise only the local load runs.
engine::Routine InitController::ChooseSaveSlot(bool cloudOn) {
    auto handler = CloudSaveManager::cloudSaveHandler;
    if (cloudOn && handler && handler->IsConnected()) {
        co_await TryDownloadFromCloudSave();
        co_return;
    }
    auto* services = Singleton<Quillora::GameServices::GameServiceManager>::Instance();
    if (cloudOn && services && services->GetCurrentState() == Quillora::GameServices::State::Connecting &&
        engine::platform::Network::Get().reachable()) {
        // A late check left over from an earlier call is stopped first, so that two cannot run
        // side by side and prompt the player twice.
        if (waitGameServiceConnectedCO.isRunning()) StopRoutine(waitGameServiceConnectedCO);
        waitGameServiceConnectedCO = StartRoutine(WaitTillGameServiceIsConnected());
    }
    UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot();
}

engine::Routine InitController::TryDownloadFromCloudSave() {
    auto handler = CloudSaveManager::cloudSaveHandler;
    if (!handler) {
        UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot();
        co_return;
    }
    // The callbacks hold this result by shared_ptr, so one that fires after this routine's frame
    // is gone still writes to valid memory.
    auto kept = std::make_shared<Result>();
    // Sub-routines are made into named locals first: GCC 12 frees temporaries of a co_await
    // expression (lambdas, callbacks) while the awaited routine still uses them.
    auto keep = [kept](const Result& r) { *kept = r; };
    engine::Routine preload = handler->PreLoadCloudSaveFile(ScHelper::GetCloudSaveSlotNames(), keep);
    co_await std::move(preload);
    if (!kept->isSuccess || !handler->HasCloudSaveFile(ScHelper::CLOUD_SAVE_SLOT_NAME)) {
        UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot();
        co_return;
    }
    auto cloud = std::make_shared<std::shared_ptr<SaveSlot>>();
    auto keepSlot = [cloud](std::shared_ptr<SaveSlot> s) { *cloud = std::move(s); };
    engine::Routine fetch = GetCloudSaveSlot(keepSlot);
    co_await std::move(fetch);
    if (!*cloud) {
        engine::Log::Info("cloudSaveSlot==null");
        UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot();
        co_return;
    }
    auto device = SaveSlot::Load();
    const std::int64_t cloudRevision = (*cloud)->saveSlotRevision;
    // No slot on the device counts as revision 0: a cloud slot at revision 3 wins, while one at
    // revision 0 goes on to the priority check.
    const std::int64_t localRevision = device ? device->saveSlotRevision : 0;
    engine::Log::Infof("Revision {} {}", cloudRevision, localRevision);
    if (cloudRevision > localRevision) {
        // The empty callback makes this dialog purely informative; the load below is not tied to
        // the player's answer. It skips the priority check because the revision has already
        // decided.
        ShowNewRevisionFoundDialogMessage(*cloud, {});
        TryLoadFromCloudSave(*cloud, device, false, false);
    } else if (cloudRevision < localRevision) {
        UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot();
    } else {
        TryLoadFromCloudSave(*cloud, device, true, true);
    }
}

// onDone is called on success and failure alike. It gets null when there is no handler, the load
// fails, the data is empty or the text does not parse, so the caller needs only a null check.
engine::Routine InitController::GetCloudSaveSlot(std::function<void(std::shared_ptr<SaveSlot>)> onDone) {
    std::shared_ptr<SaveSlot> slot;
    if (auto handler = CloudSaveManager::cloudSaveHandler) {
        auto kept = std::make_shared<Result>();
        auto keep = [kept](const Result& r) { *kept = r; };
        engine::Routine load = handler->LoadCloudSavedFile(ScHelper::CLOUD_SAVE_SLOT_NAME, keep);
        co_await std::move(load);
        if (kept->isSuccess && !kept->cloudData.empty()) slot = ScHelper::FromJson<SaveSlot>(kept->cloudData);
    }
    if (onDone) onDone(slot);
}

// With checkPriority false the cloud slot is taken without a comparison. showNative matters only
// when checkPriority is true, and its message appears only if the cloud slot wins.
void InitController::TryLoadFromCloudSave(std::shared_ptr<SaveSlot> cloudSaveSlot,
                                          std::shared_ptr<SaveSlot> deviceSaveSlot, bool checkPriority,
                                          bool showNative) {
    const std::int64_t cloudPriority = PriorityOf(cloudSaveSlot);
    const std::int64_t devicePriority = PriorityOf(deviceSaveSlot);
    if (checkPriority) {
        engine::Log::Warningf("cloud save priority:{} {}", cloudPriority, devicePriority);
        if (devicePriority >= cloudPriority) {
            UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot();
            return;
        }
        if (showNative)
            QMobileNativeMessage(NEWER_SAVE_FILE_FOUND_TITLE, NEWER_SAVE_FILE_FOUND_MSG_NO_RELOAD, OK_BUTTON);
    }
    if (MainController* main = MainController::Instance()) main->LoadSaveSlot(cloudSaveSlot, deviceSaveSlot);
}

void InitController::ShowNewRevisionFoundDialogMessage(const std::shared_ptr<SaveSlot>& newCloudSaveSlot,
                                                       std::function<void()> callback) {
    const std::string text = ScHelper::StichStrs({Localized(WIPE_DATA_AND_USE_CLOUD_SAVE_MSG),
                                                  newCloudSaveSlot ? newCloudSaveSlot->lastSavedDevice : "",
                                                  Localized(WIPE_DATA_AND_USE_CLOUD_SAVE_MSG_2)});
    QMobileNativeMessage(NEWER_SAVE_FILE_FOUND_TITLE, text, OK_BUTTON, std::move(callback));
}

// Runs beside the game after the local load. It polls every half second until the service is
// connected, then fetches the cloud slot and compares it with the one in play. A failed step ends
// it quietly and the running game goes on.
engine::Routine InitController::WaitTillGameServiceIsConnected() {
    using Quillora::GameServices::GameServiceManager;
    while (true) {
        auto* services = Singleton<GameServiceManager>::Instance();
        if (services && services->GetCurrentState() == Quillora::GameServices::State::Connected) break;
        co_await engine::WaitForSeconds(0.5f);
    }
    auto handler = CloudSaveManager::cloudSaveHandler;
    if (!handler || !handler->IsConnected()) co_return;
    auto kept = std::make_shared<Result>();
    // Both downloads below report into the same result. It is reset between them so that the
    // success of the preload cannot pass for that of the load.
    auto keep = [kept](const Result& r) { *kept = r; };
    engine::Routine preload = handler->PreLoadCloudSaveFile(ScHelper::GetCloudSaveSlotNames(), keep);
    co_await std::move(preload);
    if (!kept->isSuccess) co_return;
    *kept = Result{};
    engine::Routine load = handler->LoadCloudSavedFile(ScHelper::CLOUD_SAVE_SLOT_NAME, keep);
    co_await std::move(load);
    if (!kept->isSuccess) co_return;
    auto cloud = ScHelper::FromJson<SaveSlot>(kept->cloudData);
    if (!cloud) co_return;
    // Read only after the waits, so that revisions gained while playing count in the comparison.
    auto running = CachedObject::SAVE_SLOT();
    const std::int64_t runningRevision = running ? running->saveSlotRevision : 0;
    if (cloud->saveSlotRevision > runningRevision)
        PromptPlayerNewerCloudSaveFound(true, cloud);
    else if (PriorityOf(running) < cloud->GetSaveSlotPriority())
        PromptPlayerNewerCloudSaveFound(false, cloud);
}

// The cloud slot is not applied here; it only supplies the device name for the message. Either
// prompt leads to a reload of the splash scene.
void InitController::PromptPlayerNewerCloudSaveFound(bool isRevisionNewer,
                                                     std::shared_ptr<SaveSlot> newCloudSaveSlot) {
    if (isRevisionNewer)
        ShowNewRevisionFoundDialogMessage(newCloudSaveSlot, [] { NewCloudSaveFoundDialogOnComplete(); });
    else
        QMobileNativeMessage(NEWER_SAVE_FILE_FOUND_TITLE, NEWER_SAVE_FILE_FOUND_MSG, OK_BUTTON,
                             [] { NewCloudSaveFoundDialogOnComplete(); });
}

void InitController::NewCloudSaveFoundDialogOnComplete() {
    engine::Runtime::Get().scenes().LoadScene(SPLASH_SCREEN);
}

void InitController::CheckSaveSlot() {
    auto slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    const auto& gameData = CurGameData();
    MainController* main = MainController::Instance();
    for (auto& level : slot->levelSaves) {
        if (!level || level->isQuest) continue;
        auto& stages = level->stageSaves;
        // Counting down keeps the indexes still to visit valid after an erase: with three stages,
        // erasing index 1 moves only index 2, which is already done. An empty list gives no pass.
        for (std::size_t i = stages.size(); i-- > 0;) {
            const std::shared_ptr<StageSave> stage = stages[i];
            // A name with a dash, such as "1-2", stays. A null entry or a name without a dash goes
            // on to the erase, and if the name belongs to a delivery quest, that quest is first
            // marked complete.
            if (stage && stage->name.find('-') != std::string::npos) continue;
            if (stage && main && gameData) {
                if (auto delivery = main->GetDeliveryQuestByName(stage->name))
                    slot->SetStageComplete(
                        *gameData, SelectedLevel(delivery->levelIndex, delivery->index, false, true), -1.0f);
            }
            stages.erase(stages.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // An owned alacrity ring whose offer was never booked as bought gets its offer record back.
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory || !inventory->GetItemInInventory("ITEM-206")) return;
    BundleController* bundles = BundleController::Instance();
    if (!bundles) {
        engine::Log::Warning("Save slot repair: no bundle controller; the alacrity offer is left as it is");
        return;
    }
    std::shared_ptr<BundleStatus> status = bundles->GetBundleStatusByID("alacrity_bundle");
    // No record was found under the offer's id, so the first activated record without an id is
    // taken for it; the break leaves later ones alone.
    if (status->bundleID.empty()) {
        for (auto& record : bundles->statusWrapper.bundleStatus) {
            if (!record || !record->bundleID.empty() || !record->activated) continue;
            record->bundleName = "Alacrity Ring";
            record->bundleID = "alacrity_bundle";
            break;
        }
    }
    if (!status->purchased) bundles->PurchaseBundle("alacrity_bundle");
}

void InitController::TimeoutAndLoadLocalSaveSlot() {
    QMobileNativeMessage("cloud_sync_timeout", "cloud_sync_timeout_msg", "btn_yes");
    UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot();
}

// Only writes to the log; the player sees nothing.
void InitController::ShowCloudError(const std::string& message) {
    engine::Log::Error(message);
}
