/*
 * Builds the debug overlay's option page and carries out what its buttons ask.
 * RegisterDebugOptions drops the page it added before and, in developer mode, adds the list that
 * PageOptions builds. A button fetches the page through Instance() and calls one method, which
 * typically looks up a game object, checks it for null and then acts on it, or sets a Global flag.
 * The page instance and its overlay handle sit in one static record that a runtime reset empties.
 * Notification and store options keep ids in the instance, so that a later press can cancel or
 * replace what an earlier one set up.
 */
#include "game/devtools/DebugOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "game/battle/PlayerController.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScMemoryController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/ICloudSaveHandler.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveFileController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/quests/AchievementManager.h"
#include "game/services/BaseIapController.h"
#include "game/services/BaseNotificationsController.h"
#include "game/services/PlayerDebuggerController.h"
#include "game/town/UIVillageController.h"

namespace {
// State that belongs to one run of the engine: the page object and the handle of the container it
// occupies on the overlay.
struct PageStatics {
    std::unique_ptr<DebugOptions> options;
    // Handle returned by AddOptionContainer; 0 means that no page is on the overlay.
    std::uint64_t container = 0;
};

// Gives access to the record and, on the first call, hooks its cleanup into the runtime reset.
PageStatics& Statics() {
    static PageStatics statics;
    // A static initializer runs once, so the reset callback is registered a single time however
    // often Statics() is called.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] {
            statics.options.reset();
            // The handle is cleared along with the page, so the next RegisterDebugOptions does not
            // ask the overlay to remove a container from before the reset.
            statics.container = 0;
        });
        return true;
    }();
    (void)registered;
    return statics;
}

// Spells flags with a capital letter in the log, where fmt itself would print true or false.
const char* Bool(bool b) {
    return b ? "True" : "False";
}

// An unknown popup name ends as a warning in the log instead of an exception leaving the button's
// action. Other exception types still pass through.
void OpenPopup(const char* name) {
    PopupManager* popups = CachedObject::POPUP_MANAGER();
    if (!popups) return;
    try {
        popups->OpenPopup(name);
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Debug options: {}", e.what());
    }
}

// The member pointer picks the wallet, so coins and gems share one rule: take 100, or nothing when
// fewer are left. A balance of 250 becomes 150, while 99 stays 99, so this never drives a wallet
// below zero.
void Spend(std::int32_t SaveSlot::*wallet) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (slot && slot.get()->*wallet >= 100) slot.get()->*wallet -= 100;
}

// Overwrites the single event name, so the last event button pressed wins and two events cannot be
// set together.
void SetEvent(const char* name) {
    Global::localCustomEvent = name;
}

// Finds the memory controller in the scene at each press and hands the string on unchanged;
// without a controller nothing happens.
void UnloadMemory(const char* booleanStr) {
    if (auto* guard = engine::FindObjectOfType<ScMemoryController>())
        guard->EmergencyUnloadMemory(booleanStr);
}

// Schedules a local notification and writes its id through the reference, so the caller's field
// can be used to cancel it later. Without a controller the id keeps its old value and nothing is
// logged.
void Notify(const char* title, const char* text, int seconds, const char* line, int& id) {
    BaseNotificationsController* notifications = BaseNotificationsController::Instance();
    if (!notifications) return;
    id = notifications->SetLocalNotification(title, text, seconds);
    // The pattern arrives as a parameter, so fmt cannot check it at compile time and needs
    // fmt::runtime. A pattern whose placeholders do not fit the one id would throw here.
    engine::Log::Info(fmt::format(fmt::runtime(line), id));
}
}  // namespace

// Creates the page on demand, also after a reset has destroyed the previous one. A reference kept
// across a reset would dangle, so callers should ask again each time.
DebugOptions& DebugOptions::Instance() {
    PageStatics& s = Statics();
    if (!s.options) s.options = std::make_unique<DebugOptions>();
    return *s.options;
}

// Typing an id in the overlay field logs its localized text, which makes the field a quick lookup
// tool.
void DebugOptions::SetLocalizedTextId(const std::string& value) {
    PropertyChanged.Invoke(this, "LocalizedTextId");
    if (!value.empty()) {
        // Blanks and tabs are trimmed from a view for the lookup alone. Entering " title " looks
        // up "title", yet the field keeps the blanks as typed. A value of blanks only is still
        // looked up, as an empty id.
        std::string_view id = value;
        while (!id.empty() && (id.front() == ' ' || id.front() == '\t')) id.remove_prefix(1);
        while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) id.remove_suffix(1);
        if (LocalizationManager* lm = LocalizationManager::Instance())
            engine::Log::Info(lm->GetLocalText(id));
    }
    // Stored even when the value is empty or there is no localization manager, so the field shows
    // what was entered.
    localizedTextId_ = value;
}

// ---------------------------------------------------------------- Life and Cheats

void DebugOptions::RestartGame() {
    engine::Scenes().LoadScene("SplashScene");
}

// Changes the cached slot in memory; no save is requested here.
void DebugOptions::UseCoin() {
    Spend(&SaveSlot::coin);
}

void DebugOptions::UseGem() {
    Spend(&SaveSlot::gem);
}

void DebugOptions::ResetGiftTimer() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->ResetGiftTimer();
}

void DebugOptions::GetGiftItems() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->GetGiftItems();
}

// ---------------------------------------------------------------- Debug

void DebugOptions::TryTriggerErrorReporters() {
    // A checked access: the engine catches and logs the exception, which the error notice reads.
    const std::vector<int> empty;
    (void)empty.at(1);
}

// Writes an error line worded like a Java exception, without throwing anything, to exercise
// whatever reads the error log.
void DebugOptions::TryTriggerErrorReporters2() {
    engine::Log::Error(
        "AndroidJavaException: java.lang.IllegalStateException: GoogleApiClient is not connected yet.");
}

// Same approach as the previous option, with the text of a missing Java method instead of an
// unconnected client.
void DebugOptions::TryTriggerErrorReporters3() {
    engine::Log::Error(
        "AndroidJavaException: java.lang.NoSuchMethodError: no non-static method "
        "\"Lcom/bridge/AndroidJavaRunnableProxy;.run()V\"");
}

void DebugOptions::UploadSaveFile() {
    if (PlayerDebuggerController* c = PlayerDebuggerController::Instance()) c->SendSaveFile(false);
}

void DebugOptions::RemoveAllItems() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->DeleteAllItems();
}

void DebugOptions::DeleteCache() {
    if (InitController* init = InitController::Instance()) init->FindAndDeleteCaches();
}

void DebugOptions::ShowAllHerb() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->ShowHerb();
}

// Flips the flag on each press and logs the value after the flip, so the log tells which state is
// now in force.
void DebugOptions::ToggleAdsFail() {
    Global::adsAlwaysFail = !Global::adsAlwaysFail;
    engine::Log::Infof("Ads Always Fail: {}", Bool(Global::adsAlwaysFail));
}

// Sets the flag outright instead of toggling it, so repeated presses are harmless; TurnOffDontSave
// is the way back.
void DebugOptions::TurnOnDontSave() {
    if (InitController* init = InitController::Instance()) init->dontSave = true;
}

void DebugOptions::TurnOffDontSave() {
    if (InitController* init = InitController::Instance()) init->dontSave = false;
}

void DebugOptions::OpenLevelSelectionUI() {
    OpenPopup("Level Selection");
}

void DebugOptions::ResetRefreshCount() {
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) slot->refreshListCount = 0;
}

// Adds one step to the achievements grouped under "division"; each press counts again.
void DebugOptions::SetDivisionAchievement() {
    if (AchievementManager* a = AchievementManager::Instance())
        a->AddAchievementCountByGroup("division", 1.0f);
}

// Returns the slot to the state before a first purchase. The four fields describe one fact and are
// cleared together; otherwise an id or amount could remain for a purchase that the flags deny.
void DebugOptions::ResetFirstPurchase() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    slot->purchasedGem = false;
    slot->firstPurchasedId.clear();
    slot->firstPurchasedAmount = 0;
    slot->firstPurchaseClaimed = false;
}

// Brings the knight down to one hit point for testing low health.
void DebugOptions::ReduceHP() {
    PlayerController* knight = PlayerController::Instance();
    // A missing knight yields a null stat, so the single check below covers both cases.
    std::shared_ptr<CharData::Stat> stat = knight ? knight->charStats() : nullptr;
    // The change is relative: at 80 HP it passes -79, which leaves 1, and at 1 HP it passes 0.
    // Going through IncrementHP keeps the change on the controller's own path instead of writing
    // the stat directly.
    if (stat) knight->IncrementHP(-(stat->HP() - 1.0f));
}

void DebugOptions::ShowGemUseHistory() {
    // Minutes and hours of two spans, as the gem-use history's windows count them.
    constexpr int kShort = 120, kLong = 24 * 60;
    // Logs "120 : 2 : 1440 : 24 : True". The line comes before the slot check, so it appears even
    // when no slot is loaded.
    engine::Log::Infof("{} : {} : {} : {} : {}", kShort, kShort / 60, kLong, kLong / 60,
                       Bool(kLong > kShort));
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) {
        engine::Log::Info(slot->GetPurchaseHistory());
        engine::Log::Info(slot->GetGemUseHistory());
        engine::Log::Info(std::to_string(slot->totalGem));
    }
}

void DebugOptions::ShowAllEquipped() {
    if (InventoryController* inventory = CachedObject::INVENTORY()) inventory->ShowAllEquippedID();
}

void DebugOptions::ShowPlayerName() {
    OpenPopup("Player Name");
}

// The entry has no bracketed part, so GrantItemList uses its default quantity of 1.
void DebugOptions::CheckItemWithAmount() {
    GrantItemList("ITEM-26");
}

// Reads the list entry by entry and adds each known item to the inventory. A bad entry is skipped
// without stopping the rest, so a list can be granted in part. For "A[3],B" the first pass cuts
// "A[3]" and moves start to 5; the second cuts "B" and moves start to 7, past the size of 6, which
// ends the loop.
void DebugOptions::GrantItemList(const std::string& list) {
    std::shared_ptr<ItemData> data = CachedObject::ITEM_DATA();
    InventoryController* inventory = CachedObject::INVENTORY();
    if (!data || !inventory) return;
    std::size_t start = 0;
    // Start may equal the size, after a trailing comma; substr is still valid there and yields an
    // empty entry. The value size + 1 set below is the end mark.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string entry =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Start moves on before the entry is examined, so the continue statements below cannot
        // repeat the same entry forever.
        start = comma == std::string::npos ? list.size() + 1 : comma + 1;
        const std::size_t open = entry.find('[');
        // Without a bracket, open is npos and substr returns the whole entry as the id.
        const std::string id = entry.substr(0, open);
        int quantity = 1;
        if (open != std::string::npos) {
            // In "A[3]" open is 1 and close is 3, so one character, "3", is taken. If the closing
            // bracket is missing, the number runs to the end of the entry.
            const std::size_t close = entry.find(']', open);
            const std::string number =
                entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), quantity);
            // The number must parse and use up the whole text: "3x", "2.5" and an empty pair of
            // brackets are refused with a warning, as is a value too large for an int.
            if (ec != std::errc() || ptr != number.data() + number.size()) {
                engine::Log::Warningf("Item list: '{}' has no whole quantity; skipped", entry);
                continue;
            }
        }
        ItemData::ItemPtr item = data->GetItemAll(id);
        // An id the item data does not know is passed over without a log line.
        if (!item) continue;
        // Each entry gets its own SimpleItem, so naming an id twice leads to two separate Add
        // calls with separate objects.
        inventory->Add(std::make_shared<ItemData::SimpleItem>(item->Simple(quantity)), false, true);
    }
}

// ---------------------------------------------------------------- IAP

void DebugOptions::TurnOnIAPButton() {
    // Two lookups can fail here, the village HUD and its shop button; the button is re-enabled
    // only if both exist.
    if (UIVillageController* hud = CachedObject::UI_VILLAGE())
        if (engine::Button* shop = hud->shopBtn.get()) shop->setInteractable(true);
}

// Starts a purchase of the product named in the settings, with the built-in id as fallback, and
// logs its outcome.
void DebugOptions::BuyRing() {
    BaseIapController* store = BaseIapController::Instance();
    if (!store) return;
    store->PurchaseItem(
        engine::Settings::Get().GetString("store.debugBundleProduct", "satchelier.bundle.alacrity"));
    // The listener of an earlier press is removed first, otherwise every further press would add
    // another log line per purchase. RestorePurchase shares this id, so the page keeps one
    // purchase listener between the two options.
    store->OnPurchaseComplete.RemoveListener(purchaseListener_);
    purchaseListener_ = store->OnPurchaseComplete.AddListener(
        nullptr, [this](const PurchaseResult& result) { OnPurchaseComplete(result); });
}

// Listens for both the restore result and purchase results, replacing its earlier listeners as
// BuyRing does.
void DebugOptions::RestorePurchase() {
    BaseIapController* store = BaseIapController::Instance();
    if (!store) return;
    store->OnRestorePurchase.RemoveListener(restoreListener_);
    restoreListener_ = store->OnRestorePurchase.AddListener(
        nullptr, [this](const PurchaseResult& r) { OnRestorePurchase(r); });
    store->OnPurchaseComplete.RemoveListener(purchaseListener_);
    purchaseListener_ = store->OnPurchaseComplete.AddListener(
        nullptr, [this](const PurchaseResult& r) { OnPurchaseComplete(r); });
    // Called after both listeners are attached, so a result delivered during the call is heard
    // too.
    store->RestorePurchase();
}

// A successful result may come without a product; the title is then logged as empty instead of
// following a null pointer.
void DebugOptions::OnPurchaseComplete(const PurchaseResult& result) {
    if (result.isSucess)
        engine::Log::Infof("Purchase success {}",
                           result.product ? result.product->metadata.localizedTitle : "");
    else
        engine::Log::Info("Purchase failed");
}

void DebugOptions::OnRestorePurchase(const PurchaseResult& result) {
    engine::Log::Info(result.isSucess ? "Restore purchase succeeded" : "Restore purchase failed");
}

// ---------------------------------------------------------------- Buff and Test Run Cheat

void DebugOptions::NormalMode() {
    Global::setPlayMode(PlayMode::NORMAL);
}
void DebugOptions::GodMode() {
    Global::setPlayMode(PlayMode::GOD_MODE);
}
void DebugOptions::BothGodMode() {
    Global::setPlayMode(PlayMode::BOTH_GOD_MODE);
}
void DebugOptions::DodgeMode() {
    Global::setPlayMode(PlayMode::DODGE_MODE);
}
// The buffs are separate flags, unlike the play modes, so several can be on at once. A second
// press leaves the flag on.
void DebugOptions::BuffAttack() {
    Global::buffAttack = true;
}
void DebugOptions::BuffDefense() {
    Global::buffDefense = true;
}
void DebugOptions::BuffDodge() {
    Global::buffDodge = true;
}

// Game time and tweens have separate scales, and both are raised so that animations keep pace with
// the game. The scale is set, not multiplied: pressing twice still gives 3.
void DebugOptions::SpeedupMode() {
    engine::Time::setTimeScale(3.0f);
    engine::Time::setTweenTimeScale(3.0f);
}

// ---------------------------------------------------------------- Events

void DebugOptions::ClearEvents() {
    SetEvent("none");
}
void DebugOptions::NullEvents() {
    SetEvent("");
}
void DebugOptions::SetHalloweenEvent() {
    SetEvent("halloween");
}
void DebugOptions::SetChristmasEvent() {
    SetEvent("christmas");
}
void DebugOptions::SetValentineEvent() {
    SetEvent("valentine");
}

// The flag is changed before SaveSettings, so that the save can pick up the new value. The other
// Global flags on this page are changed without such a save.
void DebugOptions::EnterStaging() {
    Global::isStaging = true;
    Global::SaveSettings();
}

void DebugOptions::ExitStaging() {
    Global::isStaging = false;
    Global::SaveSettings();
}

// ---------------------------------------------------------------- Cloud Save and Save Slot

void DebugOptions::DeleteCloudSaves() {
    using Quillora::CloudSaves::CloudSaveManager;
    const auto& handler = CloudSaveManager::cloudSaveHandler;
    if (!handler || !handler->IsConnected()) return;
    CloudSaveManager* manager = CloudSaveManager::Instance();
    if (!manager) return;
    // Each deletion is started as its own routine and neither is awaited, so this method returns
    // before they need be finished and one does not wait for the other.
    manager->StartRoutine(handler->DeleteCloudSaveFile(ScHelper::CLOUD_SAVE_SLOT_NAME, {}));
    manager->StartRoutine(handler->DeleteCloudSaveFile(ScHelper::MORE_INFO_SLOT_NAME, {}));
}

void DebugOptions::UploadSaveSlot() {
    if (SaveFileController* files = SaveFileController::Instance()) files->SendSaveSlotToQuillora();
}

void DebugOptions::GetFileList() {
    if (SaveFileController* files = SaveFileController::Instance()) files->GetFileList();
}

// Asks SaveSlot::Load() for the slot, not the cached one that options such as UseCoin change.
void DebugOptions::ShowSaveSlotPriority() {
    if (std::shared_ptr<SaveSlot> slot = SaveSlot::Load())
        engine::Log::Info(std::to_string(slot->GetSaveSlotPriority()));
}

void DebugOptions::GetStatPlus() {
    PlayerController* knight = PlayerController::Instance();
    if (std::shared_ptr<CharData::Stat> stat = knight ? knight->charStats() : nullptr)
        stat->ShowAllStatPlus();
}

// ---------------------------------------------------------------- Notifications

void DebugOptions::InitNotification() {
    if (BaseNotificationsController* n = BaseNotificationsController::Instance()) n->Init();
}

// Both test options store their id in the same field, so CancelNotification reaches the one
// scheduled last.
void DebugOptions::TestNotifications() {
    Notify("Hello World", "Testing", 15, "Notification generated Id:{}, it will be rang after 15 seconds",
           notificationId);
}

void DebugOptions::TestNotifications30Seconds() {
    Notify("Hello World2", "Testing2", 30, "Notification generated Id:{}, it will be rang in 30 seconds",
           notificationId);
}

// Uses the id from the latest test; before any test it is the initial 0. The field is not cleared
// afterwards, so a second press sends the same id again.
void DebugOptions::CancelNotification() {
    if (BaseNotificationsController* n = BaseNotificationsController::Instance()) {
        n->CancelLocalNotificationByID(notificationId);
        engine::Log::Infof("Notification is being canceled. Id:{}", notificationId);
    }
}

void DebugOptions::CancelAllNotification() {
    if (BaseNotificationsController* n = BaseNotificationsController::Instance()) {
        n->CancelAllLocalNotifications();
        engine::Log::Info("Cancel all notifications.");
    }
}

// ---------------------------------------------------------------- Optimization and safe area

void DebugOptions::EmergencyUnloadMemory() {
    UnloadMemory("");
}

void DebugOptions::EmergencyForceUnloadMemory() {
    UnloadMemory("true");
}

// Logs the screen, its safe rectangle and the offsets derived by Global side by side, so that
// layout problems on a device can be compared with the numbers.
void DebugOptions::ShowSafeAreaInformation() {
    const engine::Rect safe = engine::Screen::safeArea();
    // The generic parameter lets one helper print integers, floats and the strings from Bool().
    auto line = [](const char* label, auto value) { engine::Log::Info(fmt::format("{}{}", label, value)); };
    line("Screen Height: ", engine::Screen::height());
    line("Screen Width: ", engine::Screen::width());
    line("Screen Safe Area Height: ", safe.height);
    line("Screen Safe Area Width: ", safe.width);
    line("Screen Max Y: ", safe.yMax());
    line("Screen Min Y: ", safe.y);
    // The right edge is left plus width: x 40 and width 1000 give 1040.
    line("Screen Max X: ", safe.x + safe.width);
    line("Screen Min X: ", safe.x);
    line("Screen Top Offset: ", Global::safeAreaTopOffset());
    line("Screen Bottom Offset: ", Global::safeAreaBottomOffset());
    line("Screen Left Offset: ", Global::safeAreaLeftOffset());
    line("Screen Right Offset: ", Global::safeAreaRightOffset());
    line("IsTallphone: ", Bool(Global::isTallPhone));
    line("HasSafeArea: ", Bool(Global::HasSafeArea()));
}

// ---------------------------------------------------------------- the page

std::vector<engine::platform::DebugOption> DebugOptions::PageOptions() {
    using Action = void (DebugOptions::*)();
    // One row of the page: the category heading, the button's label and the method it calls. The
    // strings are literals, so plain pointers stay valid.
    struct Entry {
        const char* category;
        const char* name;
        Action action;
    };
    // Table order is the order in which options are handed to the overlay. A new button needs a
    // public method without parameters and a row here; a method without a row does not appear on
    // the page.
    static const Entry entries[] = {
        {"Life", "RestartGame", &DebugOptions::RestartGame},
        {"Cheats", "UseCoin", &DebugOptions::UseCoin},
        {"Cheats", "UseGem", &DebugOptions::UseGem},
        {"Cheats", "ResetGiftTimer", &DebugOptions::ResetGiftTimer},
        {"Cheats", "GetGiftItems", &DebugOptions::GetGiftItems},
        {"Debug", "TryTriggerErrorReporters", &DebugOptions::TryTriggerErrorReporters},
        {"Debug", "TryTriggerErrorReporters2", &DebugOptions::TryTriggerErrorReporters2},
        {"Debug", "TryTriggerErrorReporters3", &DebugOptions::TryTriggerErrorReporters3},
        {"Debug", "UploadSaveFile", &DebugOptions::UploadSaveFile},
        {"Debug", "RemoveAllItems", &DebugOptions::RemoveAllItems},
        {"Debug", "DeleteCache", &DebugOptions::DeleteCache},
        {"Debug", "ShowAllHerb", &DebugOptions::ShowAllHerb},
        {"Debug", "ToggleAdsFail", &DebugOptions::ToggleAdsFail},
        {"Debug", "TurnOnDontSave", &DebugOptions::TurnOnDontSave},
        {"Debug", "TurnOffDontSave", &DebugOptions::TurnOffDontSave},
        {"Debug", "OpenLevelSelectionUI", &DebugOptions::OpenLevelSelectionUI},
        {"Debug", "ResetRefreshCount", &DebugOptions::ResetRefreshCount},
        {"Debug", "SetDivisionAchievement", &DebugOptions::SetDivisionAchievement},
        {"Debug", "ResetFirstPurchase", &DebugOptions::ResetFirstPurchase},
        {"Debug", "ReduceHP", &DebugOptions::ReduceHP},
        {"Debug", "ShowGemUseHistory", &DebugOptions::ShowGemUseHistory},
        {"Debug", "ShowAllEquipped", &DebugOptions::ShowAllEquipped},
        {"Debug", "ShowPlayerName", &DebugOptions::ShowPlayerName},
        {"Debug", "CheckItemWithAmount", &DebugOptions::CheckItemWithAmount},
        {"IAP", "TurnOnIAPButton", &DebugOptions::TurnOnIAPButton},
        {"IAP", "BuyRing", &DebugOptions::BuyRing},
        {"IAP", "RestorePurchase", &DebugOptions::RestorePurchase},
        {"Buff", "NormalMode", &DebugOptions::NormalMode},
        {"Buff", "GodMode", &DebugOptions::GodMode},
        {"Buff", "BothGodMode", &DebugOptions::BothGodMode},
        {"Buff", "BuffAttack", &DebugOptions::BuffAttack},
        {"Buff", "BuffDefense", &DebugOptions::BuffDefense},
        {"Buff", "BuffDodge", &DebugOptions::BuffDodge},
        {"Events", "ClearEvents", &DebugOptions::ClearEvents},
        {"Events", "NullEvents", &DebugOptions::NullEvents},
        {"Events", "SetHalloweenEvent", &DebugOptions::SetHalloweenEvent},
        {"Events", "SetChristmasEvent", &DebugOptions::SetChristmasEvent},
        {"Events", "SetValentineEvent", &DebugOptions::SetValentineEvent},
        {"Events", "EnterStaging", &DebugOptions::EnterStaging},
        {"Events", "ExitStaging", &DebugOptions::ExitStaging},
        {"Cloud Save", "DeleteCloudSaves", &DebugOptions::DeleteCloudSaves},
        {"Save Slot", "UploadSaveSlot", &DebugOptions::UploadSaveSlot},
        {"Save Slot", "GetFileList", &DebugOptions::GetFileList},
        {"Save Slot", "ShowSaveSlotPriority", &DebugOptions::ShowSaveSlotPriority},
        {"Stat Plus", "GetStatPlus", &DebugOptions::GetStatPlus},
        {"Notifications", "InitNotification", &DebugOptions::InitNotification},
        {"Notifications", "TestNotifications", &DebugOptions::TestNotifications},
        {"Notifications", "TestNotifications30Seconds", &DebugOptions::TestNotifications30Seconds},
        {"Notifications", "CancelNotification", &DebugOptions::CancelNotification},
        {"Notifications", "CancelAllNotification", &DebugOptions::CancelAllNotification},
        {"Optimization", "EmergencyUnloadMemory", &DebugOptions::EmergencyUnloadMemory},
        {"Optimization", "EmergencyForceUnloadMemory", &DebugOptions::EmergencyForceUnloadMemory},
        {"Test Run Cheat", "SpeedupMode", &DebugOptions::SpeedupMode},
        {"Test Run Cheat", "DodgeMode", &DebugOptions::DodgeMode},
        {"Safe Area Information", "ShowSafeAreaInformation", &DebugOptions::ShowSafeAreaInformation},
    };
    std::vector<engine::platform::DebugOption> options;
    for (const Entry& e : entries) {
        engine::platform::DebugOption o;
        o.category = e.category;
        o.name = e.name;
        // The member pointer is copied so that the action holds a plain value and no reference to
        // the loop variable.
        const Action action = e.action;
        // Through Instance(): the page outlives no runtime, and a reset makes a fresh one.
        o.action = [action] { (DebugOptions::Instance().*action)(); };
        options.push_back(std::move(o));
    }
    // The text option gets get and set functions instead of an action, and both go through
    // Instance() for the same reason as the buttons.
    engine::platform::DebugOption text;
    text.category = "Localization";
    text.name = "LocalizedTextId";
    text.get = [] { return DebugOptions::Instance().LocalizedTextId(); };
    text.set = [](const std::string& v) { DebugOptions::Instance().SetLocalizedTextId(v); };
    options.push_back(std::move(text));
    return options;
}

// May be called again whenever the developer setting changes: the old container goes first, so
// pages never pile up. With the setting off, the handle stays 0 and the overlay cannot be opened.
void RegisterDebugOptions() {
    PageStatics& s = Statics();
    engine::platform::DebugOverlay& overlay = engine::platform::DebugOverlay::Get();
    if (s.container) overlay.RemoveOptionContainer(s.container);
    s.container = 0;
    const bool on = DeveloperModeEnabled();
    overlay.SetOpenable(on);
    if (on) s.container = overlay.AddOptionContainer(DebugOptions::Instance().PageOptions());
}
