#pragma once
// The timed store offers: their editor-made definitions, the saved status of each offer, the
// rotation that keeps at most one offer running, purchase marking and granting, and the charges
// that a bought offer refills on a fixed period. A lookup that finds no status hands out a fresh
// empty one that is not in the list, so callers test its bundleID before use; a found status is
// the stored record itself, changed in place. Stamps are decimal Unix milliseconds (UTC) as text;
// a stamp that does not read as a number counts as empty, with one log line.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

class SaveSlot;

/// One content line of an offer; the first line also carries the charge settings.
struct BundleItem {
    std::string id;  // a catalogue item's name or nameID
    int amount = 1;
    std::string title;
    std::string description;
    std::string iconPath;
    int baseAmount = -1;      // charges per purchase and per refill
    int resetThreshold = -1;  // minutes between refills

    ENGINE_FIELDS(BundleItem,
                  ENGINE_FIELD(id) ENGINE_FIELD(amount) ENGINE_FIELD(title) ENGINE_FIELD(description)
                      ENGINE_FIELD(iconPath) ENGINE_FIELD(baseAmount) ENGINE_FIELD(resetThreshold))
};

/// One offer.
struct BundleList {
    std::string bundleName = "Bundle";
    std::string bundleID = "bundle";
    bool checkOwned = false;
    bool repeatable = false;
    int duration = 720;
    int cooldown = 720;
    std::vector<BundleItem> bundleItems;
    std::string androidID;
    std::string iOSID;
    std::string condition;
    bool resetDialogue = false;

    ENGINE_FIELDS(BundleList, ENGINE_FIELD(bundleName) ENGINE_FIELD(bundleID) ENGINE_FIELD(checkOwned)
                                  ENGINE_FIELD(repeatable) ENGINE_FIELD(duration) ENGINE_FIELD(cooldown)
                                      ENGINE_FIELD(bundleItems) ENGINE_FIELD(androidID) ENGINE_FIELD(iOSID)
                                          ENGINE_FIELD(condition) ENGINE_FIELD(resetDialogue))
};

/// The offer definitions.
struct BundleSettings {
    bool toCheck = false;
    int durationGap = 2880;
    std::vector<BundleList> bundleLists;

    ENGINE_FIELDS(BundleSettings, ENGINE_FIELD(toCheck) ENGINE_FIELD(durationGap) ENGINE_FIELD(bundleLists))
};

/// One offer's saved state.
struct BundleStatus {
    std::string bundleName;
    std::string bundleID;  // empty: stands for no offer
    bool activated = false;
    bool purchased = false;
    int value = -1;  // charges; -1 until bought
    std::string activatedTime;
    std::string activatedTimeUnix;
    std::string time;
    std::string timeUnix;

    ENGINE_FIELDS(BundleStatus,
                  ENGINE_FIELD(bundleName) ENGINE_FIELD(bundleID) ENGINE_FIELD(activated)
                      ENGINE_FIELD(purchased) ENGINE_FIELD(value) ENGINE_FIELD(activatedTime)
                          ENGINE_FIELD(activatedTimeUnix) ENGINE_FIELD(time) ENGINE_FIELD(timeUnix))
};

/// Every offer's saved state.
struct BundleStatusWrapper {
    std::string lastChecked;
    std::string lastCheckedUnix;
    std::string activatedBundleID;
    std::vector<std::shared_ptr<BundleStatus>> bundleStatus;

    const std::string& ActivatedBundleID() const { return activatedBundleID; }
    /// Setting a non-empty id also stamps lastCheckedUnix now; the gap is measured from it.
    void SetActivatedBundleID(std::string id);

    ENGINE_FIELDS(BundleStatusWrapper, ENGINE_FIELD(lastChecked) ENGINE_FIELD(lastCheckedUnix)
                                           ENGINE_FIELD(activatedBundleID) ENGINE_FIELD(bundleStatus))
};

class BundleController : public Singleton<BundleController> {
  public:
    /// The offer definitions (editor data).
    BundleSettings defaultSettings;
    BundleStatusWrapper statusWrapper;

    /// The first offer whose iOS or Android store id equals storeId; null for "" or no match.
    const BundleList* GetBundleByStoreID(std::string_view storeId) const;
    /// The first offer with that bundleID; null for "" or no match.
    const BundleList* GetBundleByID(std::string_view id) const;
    /// The first offer with that bundleName; null for "" or no match.
    const BundleList* GetBundleByName(std::string_view name) const;
    /// Position of the first offer with that store id (either platform); -1 when none.
    int GetBundleIndex(std::string_view storeId) const;
    /// Position of the first offer with that bundleID; -1 when none.
    int GetBundleIndexByID(std::string_view id) const;
    /// The stored status with that bundleID, or a fresh empty one outside the list.
    std::shared_ptr<BundleStatus> GetBundleStatusByID(std::string_view id);
    /// The stored status with that bundleName, or a fresh empty one outside the list.
    std::shared_ptr<BundleStatus> GetBundleStatusByName(std::string_view name);
    /// The first status whose bundleID equals the key exactly ("" included), else a fresh one.
    std::shared_ptr<BundleStatus> GetBundleStatusByIdNoSkipEmpty(std::string_view id);
    /// False for ""; else whether the offer's status exists and is bought.
    bool IsBundlePurchased(std::string_view id);

    /// The rotation; true when it activated an offer that never ran, or a repeatable one.
    bool CheckBundle();
    /// The running offer's definition; null when none runs.
    const BundleList* GetActivatedBundle() const;
    /// The running offer's status; a fresh empty one when none runs.
    std::shared_ptr<BundleStatus> GetActivatedBundleStatus();

    /// Adds amount to the offer's charges and saves; nothing for an unknown id.
    void UseBundleItem(std::string_view id, int amount);
    /// Adds amount to that status's charges and saves.
    void UseBundleItem(const std::shared_ptr<BundleStatus>& status, int amount);
    /// Sets the offer's charges and saves at once; nothing for an unknown id.
    void SetBundleItemValue(std::string_view id, int value);
    /// Charges of the status at that list position (a negative position reads 0); -1 when none.
    int GetBundleItemValue(int index) const;
    /// Refills the charges of every bought offer whose period has passed.
    void ResetBundleValue();
    /// The offer rotation of a town entry, then the charges' refill and the new-offer flags.
    void CheckBundleOnTownEntry(SaveSlot& slot);
    /// Localized time to the offer's next refill; "" for an unknown id.
    std::string GetBundleItemResetTime(std::string_view id);
    /// Minutes from now until time + minutes; -1 when time is empty or unreadable.
    static float GetTimeDifference(std::string_view time, int minutes);
    /// Marks the offer bought: purchased, timeUnix now, value = the first item's baseAmount.
    void PurchaseBundle(std::string_view id);
    /// Gives the offer's contents (catalogue items by name) and records the owned rings.
    void AddBundleItem(std::string_view id);
    /// Reads the saved status from the live slot (emptied first when the slot asks for a reset)
    /// and fills in a status for every offer that has none.
    void Load();
    /// Writes the status into the live slot as JSON.
    void Save();

    std::string_view typeName() const override { return "BundleController"; }

    // Loading steps, public for the repair tests.
    void InitStatus(bool fromEmpty);
    void HandlePreviousPurchase();
    bool HasStatusWithName(std::string_view name) const;
    void FixEmptyStatus();

  private:
    /// The offer is checkOwned and the inventory holds a stack of its first item.
    bool IsOwned(const BundleList& bundle) const;
    void Activate(const BundleList& bundle, BundleStatus& status);

  public:
    ENGINE_FIELDS(BundleController, ENGINE_FIELD(defaultSettings))
};
