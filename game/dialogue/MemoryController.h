#pragma once
// The memories an NPC's gifts unlock. The definitions (whose memory it is, what unlocks it, its
// picture and title) come from the settings asset; the player's unlock records live in the save
// slot as one JSON text. The controller evaluates the definitions' conditions against the
// switches a gift sets, keeps the records, migrates an old save's seasonal gifts once, and answers
// the memory screens and the bonds page.
//
// The save's text is outside input: Load reads it without throwing. A text that is not the record
// counts as empty (a fresh list, then the migration), a field of the wrong type keeps its default.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

/// One picture of a memory; the screens show the first.
class MemoryItem {
  public:
    std::string id;
    int amount = 1;
    std::string title;        // an English title key the screens map to a localization id
    std::string description;  // likewise
    std::string iconPath;     // below "Sprites/UI/Memories/"

    ENGINE_FIELDS(MemoryItem, ENGINE_FIELD(id) ENGINE_FIELD(amount) ENGINE_FIELD(title)
                                  ENGINE_FIELD(description) ENGINE_FIELD(iconPath))
};

/// One memory's definition.
class MemoryList {
  public:
    std::string memoryName;
    std::string memoryID;
    std::string targetID;  // the NPC's prefabID
    std::string dialogueSwitch;
    std::vector<MemoryItem> memoryItems;
    std::string androidID;
    std::string iOSID;
    std::string condition;
    bool active = true;

    bool IsValid() const { return !memoryID.empty(); }
    /// The memory's id on the platform services.
    const std::string& StoreID() const { return androidID; }
    ENGINE_FIELDS(MemoryList,
                  ENGINE_FIELD(memoryName) ENGINE_FIELD(memoryID) ENGINE_FIELD(targetID)
                      ENGINE_FIELD(dialogueSwitch) ENGINE_FIELD(memoryItems) ENGINE_FIELD(androidID)
                          ENGINE_FIELD(iOSID) ENGINE_FIELD(condition) ENGINE_FIELD(active))
};

/// The memory definitions. The game reads them through a controller's defaultSettings; the
/// process-wide current instance serves the authoring tools' JSON operations only.
class MemorySettings {
  public:
    /// Off: no memory ever unlocks.
    bool toCheck = true;
    std::vector<MemoryList> memoryLists;

    ENGINE_FIELDS(MemorySettings, ENGINE_FIELD(toCheck) ENGINE_FIELD(memoryLists))

    /// The current settings; when none is held, the first settings loaded from the bundle.
    static std::shared_ptr<MemorySettings> Instance();
    /// Makes fresh settings read from the text current (the old current is released); a text that
    /// does not read leaves fresh default settings current, with one log line.
    static std::shared_ptr<MemorySettings> LoadFromJSON(std::string_view json);
    /// Makes a copy of the given settings current.
    static void InitializeFromDefault(const MemorySettings& settings);
    /// Writes the indented JSON to the file; false (logged) when it cannot be written.
    bool SaveToJSON(const std::string& path) const;
    /// The compact JSON.
    std::string SaveToJSON() const;

    /// Remembers settings read from the bundle, for Instance to fall back on.
    static void NoteLoaded(const std::shared_ptr<MemorySettings>& settings);
    /// Drops the current instance and the loaded ones (a runtime going down).
    static void Release();
};

/// One unlock.
class MemoryStatus {
  public:
    std::string memoryName;
    std::string memoryID;
    std::string itemID;
    int likeliness = -1;
    std::string activatedTime;
    std::string activatedTimeUnix;

    bool IsValid() const { return !memoryID.empty(); }
    ENGINE_FIELDS(MemoryStatus,
                  ENGINE_FIELD(memoryName) ENGINE_FIELD(memoryID) ENGINE_FIELD(itemID)
                      ENGINE_FIELD(likeliness) ENGINE_FIELD(activatedTime) ENGINE_FIELD(activatedTimeUnix))
};

class MemoryStatusWrapper {
  public:
    bool checkOldData = false;
    std::vector<MemoryStatus> memoryStatus;
    ENGINE_FIELDS(MemoryStatusWrapper, ENGINE_FIELD(checkOldData) ENGINE_FIELD(memoryStatus))
};

/// What an unlock check found.
class MemoryFeedback {
  public:
    bool found = false;
    MemoryList memoryList;
    MemoryStatus memoryStatus;
};

class MemoryController : public Singleton<MemoryController> {
  public:
    /// Bundle path of the definitions asset read when the controller wakes.
    std::string settingsAsset = "Data/MemorySettings";
    /// The definitions; empty settings when the asset is missing.
    std::shared_ptr<MemorySettings> defaultSettings = std::make_shared<MemorySettings>();
    MemoryStatusWrapper statusWrapper;
    /// The switches the definitions' conditions test, set by a gift before its check.
    std::map<std::string, std::string, std::less<>> customSwitch;

    void Awake() override;

    void ResetSwitch() { customSwitch.clear(); }
    /// The first active definition whose condition holds and that is not unlocked yet.
    MemoryFeedback CheckMemory() const;
    /// True when every comma-separated statement holds (an empty condition holds).
    bool CheckVars(std::string_view condition) const;
    /// One statement, "<switch> <operator> <value>", against the switches.
    bool Compare(std::string_view statement) const;

    /// The unlock records whose definition has exactly that NPC id, in unlock order.
    std::vector<MemoryStatus> GetMemoryStatusesByTargetID(std::string_view targetID) const;
    /// The first record with that id; a fresh record (not stored) otherwise.
    MemoryStatus GetMemoryStatusByID(std::string_view memoryID) const;
    /// The first definition with that id; a fresh definition otherwise.
    MemoryList GetMemoryByID(std::string_view memoryID) const;
    /// The folder of the memory pictures.
    static std::string GetMemoryPath() { return "Sprites/UI/Memories/"; }
    /// The last unlock; a fresh record (logged) when there is none.
    MemoryStatus GetLatestMemoryStatus() const;
    void AddMemoryStatus(MemoryStatus status) { statusWrapper.memoryStatus.push_back(std::move(status)); }
    bool HasStatusWithID(std::string_view memoryID) const;

    /// Starts a fresh record list when asked, then migrates an old save's seasonal gifts once.
    void InitStatus(bool fromEmpty);
    /// Reads the records from the save slot and migrates.
    void Load();
    /// Writes the records' JSON into the save slot.
    void Save();

    /// Reads definitions from the bundle asset at that path, reporting malformed ones; empty
    /// settings (logged) when it is missing or does not read.
    static std::shared_ptr<MemorySettings> LoadSettingsAsset(std::string_view path);
    /// One log line per definition without memory items and per statement of fewer than three
    /// tokens.
    static void CheckSettings(const MemorySettings& settings, std::string_view source);
    /// Reads the wrapper from a save's text field by field: false when the text is not a JSON
    /// object (the wrapper is then left as it was).
    static bool ReadWrapper(std::string_view text, MemoryStatusWrapper& into);

    std::string_view typeName() const override { return "MemoryController"; }
    ENGINE_FIELDS(MemoryController, ENGINE_FIELD(settingsAsset))

  private:
    const std::vector<MemoryList>& Definitions() const;
};
