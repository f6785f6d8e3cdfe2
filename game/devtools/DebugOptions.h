#pragma once
// The debug overlay's option page: every action below is a button and `LocalizedTextId` an
// editable field, grouped under the categories the page shows ("Life", "Cheats", "Debug",
// "IAP", "Buff", "Events", "Cloud Save", "Save Slot", "Stat Plus", "Notifications",
// "Optimization", "Test Run Cheat", "Safe Area Information", "Localization"). The page exists
// only while the developer setting is on. Options that need a missing object do nothing.
#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "engine/platform/DebugOverlay.h"
#include "game/services/PurchaseResult.h"

class DebugOptions {
  public:
    /// The page's one instance, made on first use (emptied with the runtime).
    static DebugOptions& Instance();

    int notificationId = 0;
    /// Raised with (sender, property name) before a new LocalizedTextId is stored.
    engine::Event<DebugOptions*, std::string> PropertyChanged;

    const std::string& LocalizedTextId() const { return localizedTextId_; }
    void SetLocalizedTextId(const std::string& value);

    // Life
    void RestartGame();
    // Cheats
    void UseCoin();
    void UseGem();
    void ResetGiftTimer();
    void GetGiftItems();
    // Debug
    void TryTriggerErrorReporters();
    void TryTriggerErrorReporters2();
    void TryTriggerErrorReporters3();
    void UploadSaveFile();
    void RemoveAllItems();
    void DeleteCache();
    void ShowAllHerb();
    void ToggleAdsFail();
    void TurnOnDontSave();
    void TurnOffDontSave();
    void OpenLevelSelectionUI();
    void ResetRefreshCount();
    void SetDivisionAchievement();
    void ResetFirstPurchase();
    void ReduceHP();
    void ShowGemUseHistory();
    void ShowAllEquipped();
    void ShowPlayerName();
    void CheckItemWithAmount();
    // IAP
    void TurnOnIAPButton();
    void BuyRing();
    void RestorePurchase();
    // Buff
    void NormalMode();
    void GodMode();
    void BothGodMode();
    void BuffAttack();
    void BuffDefense();
    void BuffDodge();
    // Events
    void ClearEvents();
    void NullEvents();
    void SetHalloweenEvent();
    void SetChristmasEvent();
    void SetValentineEvent();
    void EnterStaging();
    void ExitStaging();
    // Cloud Save
    void DeleteCloudSaves();
    // Save Slot
    void UploadSaveSlot();
    void GetFileList();
    void ShowSaveSlotPriority();
    // Stat Plus
    void GetStatPlus();
    // Notifications
    void InitNotification();
    void TestNotifications();
    void TestNotifications30Seconds();
    void CancelNotification();
    void CancelAllNotification();
    // Optimization
    void EmergencyUnloadMemory();
    void EmergencyForceUnloadMemory();
    // Test Run Cheat
    void SpeedupMode();
    void DodgeMode();
    // Safe Area Information
    void ShowSafeAreaInformation();

    /// Adds the item grant by list: "<id>[<quantity>]" entries joined by ",".
    static void GrantItemList(const std::string& list);

    /// Every option as the overlay lists it, in page order.
    std::vector<engine::platform::DebugOption> PageOptions();

  private:
    void OnPurchaseComplete(const PurchaseResult& result);
    void OnRestorePurchase(const PurchaseResult& result);

    std::string localizedTextId_ = "Test String Value";
    engine::ListenerId purchaseListener_;
    engine::ListenerId restoreListener_;
};

/// Puts the page on the overlay (and lets its key open it) while the developer setting is on;
/// takes it away while it is off. Called with the game's registration.
void RegisterDebugOptions();
