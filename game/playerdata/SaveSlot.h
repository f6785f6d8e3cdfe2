#pragma once
// The whole persisted state of one player's game. The member list below, in its order, is the
// save file's format: every persisted field is one JSON member of that name, in declaration order
// (refreshListCountMax is the one field that is not written). A member missing from a file keeps
// the constructor's default, so older files gain new fields; unknown members are skipped.
//
// Rules:
// - One slot is live at a time; the main controller owns it and it is changed in place on the
//   main thread. Lookups hand out the stored records themselves (shared), so a change to a record
//   lands in the slot.
// - Lookups compare texts exactly, return the first match and create nothing unless their name
//   says so. Catalogue-driven operations take the catalogue as an argument and check every index
//   they take from the slot or the selection: a bad index is logged and treated as no match.
// - A file is outside input: FixFormat pads or cuts the fixed-length arrays and keeps the world
//   indexes inside the catalogue; the priority saturates instead of overflowing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/PotionSave.h"
#include "game/playerdata/QuestSave.h"
#include "game/records/DeliveryQuestSet.h"
#include "game/records/GameVar.h"
#include "game/records/NPC.h"
#include "game/records/OngoingDelivery.h"
#include "game/records/Quest.h"
#include "game/records/SelectedLevel.h"
#include "game/records/Shop.h"
#include "game/records/WorldQuests.h"

class GameData;
class CharData;

class SaveSlot {
  public:
    /// Where gems were spent: the index into gemUseHistory.
    enum class GemUseLocation : std::int32_t {
        GENERAL = 0,
        REFRESH = 1,
        SHOP = 2,
        PREMIUM = 3,
        TREASURE = 4,
        REGEN = 5,
        MERCHANT_REGEN = 6,
        PET = 7,
        REGEN_HP = 8,
        RESET_STAT = 9,
        LUCKY_RING = 10,
        FORTUNE_RING = 11,
        EXPERIENCE_RING = 12,
        ALACRITY_RING = 13
    };

    static constexpr const char* FILE_NAME = "SaveSlot";
    static constexpr std::size_t kPurchaseHistory = 8;
    static constexpr std::size_t kRingHistory = 4;
    static constexpr std::size_t kGemUseHistory = 14;
    static constexpr std::size_t kAdsEntries = 6;  // after normalisation
    /// The ring items whose ownership ringHistory records, in its order.
    static constexpr const char* kRingItems[kRingHistory] = {"ITEM-206", "ITEM-208", "ITEM-209", "ITEM-210"};

    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    std::shared_ptr<PlayerProfile> playerProfile;  // none: a new game
    std::string prevVersion;
    std::string version;
    std::string playerID;
    std::int32_t level = 0;
    std::int32_t exp = 0;
    std::int32_t coin = 0;
    std::int32_t gem = 0;
    std::int32_t statPoint = 0;
    std::int32_t STR = 0;
    std::int32_t AGI = 0;
    std::int32_t INT = 0;
    std::int32_t VIT = 0;
    float HP = -1.0f;
    std::int32_t potionLevel = 0;
    std::int32_t rank = 1;
    float rankExp = 0.0f;
    bool offlineBonus = false;
    bool purchasedGem = false;
    std::string firstPurchasedId;
    std::int32_t firstPurchasedAmount = 0;
    bool firstPurchaseClaimed = false;
    std::int32_t divisionPlayerID = -1;
    std::int32_t divisionID = -1;
    std::int32_t divisionReward = -1;
    bool divisionInvalid = false;
    std::string divisionLeaderboardLastTime;
    std::string divisionLeaderboardLastTimeUnix;
    std::int32_t skillChargeIndex = -1;
    std::int32_t skillBlockIndex = -1;

  private:
    std::int32_t _currentWorldIndex = 0;

  public:
    std::int32_t nextWorldIndex = 0;
    bool transferToBattle = false;
    std::int32_t prevWorldIndex = 0;
    std::int32_t highestWorldIndex = -1;
    std::vector<std::int32_t> purchaseHistory = std::vector<std::int32_t>(kPurchaseHistory, 0);
    std::vector<std::int32_t> ringHistory = std::vector<std::int32_t>(kRingHistory, 0);
    std::vector<std::int32_t> gemUseHistory = std::vector<std::int32_t>(kGemUseHistory, 0);
    std::int32_t refreshListCount = 0;
    std::string refreshListTime;
    std::string refreshListTimeUnix;
    std::int32_t refreshListCountMax = 30;  // not written to the file

  private:
    std::int32_t maxItemTier = 0;

  public:
    std::string lastSavedDevice = "said device";
    List<ItemData::SimpleItem> inventory;
    std::vector<std::string> equipmentIDs;
    std::vector<std::string> itemTypes;
    std::vector<std::string> spokenDialogues;
    List<LevelSave> levelSaves;
    std::vector<std::string> unlockedNPCs;
    std::vector<std::string> talkedNPCs;
    std::vector<std::string> unlockedItems;
    std::vector<std::string> unlockedDateables;
    List<BuildingSave> buildingSaves;
    List<ItemSave> itemSaves;
    List<QuestSave> questSaves;
    List<PotionSave> potionSaves;
    List<GameVar> gameVarSaves;
    float realTimeSave = 0.0f;
    std::int32_t questPoolRefreshTime = 0;
    std::vector<std::string> questPoolQuests;
    List<ItemData::SimpleItem> collectedItems;
    std::shared_ptr<OngoingDelivery> curDelivery;  // an empty name means none
    List<NPC::Save> npcSaves;
    List<Shop::Save> shopSaves;
    List<DeliveryQuestSet::Save> deliveryQuestSaves;
    List<WorldQuests::Save> worldQuestSaves;
    std::string achievementListData;
    std::string bundleSettings;
    std::string memorySettings;
    std::string materialSettings;
    bool resetBundle = true;
    std::string deadFlowSettings;
    bool tut_automatic_battle = false;
    bool tut_skill_potion = false;
    bool tut_result = false;
    bool tut_skill_shieldUp = false;
    bool tut_upgrade = false;
    bool tut_skill_charge = false;
    bool tut_equipItem_shield = false;
    bool tut_infuse_ranking_token = false;
    bool tut_closed_beta = true;
    bool tut_closed_beta_end = false;
    bool tut_dating_receive = false;
    bool tut_dating_gift = false;
    bool tut_dating_gift_given = false;
    bool tut_notification_permission = false;
    bool new_skill = false;
    bool new_shield_skill = true;
    bool new_postbox = false;
    bool new_bundle = false;
    bool new_bundle_showed = false;
    bool checkRefreshedBundle = false;
    std::int32_t totalDerezizeva = 0;
    std::int32_t totalItemCollected = 0;
    std::int32_t totalEnemyDefeated = 0;
    std::int32_t totalQuestCompleted = 0;
    std::int32_t totalGearsUpgraded = 0;
    std::int32_t totalHerbsInfused = 0;
    std::int32_t highestRelationship = 0;
    std::int32_t highestDamage = 0;
    std::int32_t highestCritical = 0;
    std::int32_t accumulatedGameTime = -1;
    std::string startGameTime;
    std::string startGameTimeUnix;
    std::int32_t totalCoin = 0;
    std::int32_t totalGem = 0;
    std::int32_t totalDeath = 0;
    std::int32_t totalStatReset = 0;
    std::int32_t recoveryRateLevel = 0;
    std::vector<std::string> adsTimer = std::vector<std::string>(5);
    std::vector<std::int32_t> adsThreshold = std::vector<std::int32_t>(5, 0);
    std::vector<std::int32_t> adsWatchCount = std::vector<std::int32_t>(5, 0);
    std::string prevDeathFlowTarget;
    bool takenBackSpoken = false;
    bool notificationAll = false;
    std::int32_t notificationNoticeBoardID = -1;
    std::int32_t notificationDeliveryID = -1;
    std::int32_t notificationGameIdleID = -1;
    std::int64_t saveSlotRevision = 0;
    std::string lastSyncTime;
    bool rateUs = false;
    bool socialMedia = false;
    std::string prevPlayerID;
    /// The season whose final division rank was last counted towards the achievements; -1 none.
    std::int32_t divisionRankSeason = -1;

    ENGINE_FIELDS_DECLARE(SaveSlot);

    // ---- world position ----
    /// The current world's catalogue index.
    std::int32_t CurrentWorldIndex() const { return _currentWorldIndex; }
    /// Moves the current world: remembers the old one, raises highestWorldIndex.
    void setCurrentWorldIndex(std::int32_t v);
    std::int32_t MaxItemTier() const { return maxItemTier; }
    /// Raises the tier; a lower value is ignored.
    void setMaxItemTier(std::int32_t v);
    /// Takes a pending nextWorldIndex (>= 0); false when none waits.
    bool UpdateWorldIndex();

    // ---- routes and stages ----
    /// The record of entry levelIndex of the world's routes (the current world for world < 0).
    LevelSavePtr GetLevelSave(const GameData& gameData, int levelIndex, int world = -1) const;
    /// First record of that name.
    LevelSavePtr GetLevelSave(std::string_view levelName) const;
    /// First record whose non-empty specialID equals.
    LevelSavePtr GetLevelSaveByID(std::string_view levelID) const;
    /// The first unfinished route in world order; both -1 when every route is done.
    void GetLevelSaveLatest(const GameData& gameData, int& levelIndex, int& stageIndex,
                            bool updateWorldIndex);
    /// The completion record of a selection; none when not completed (or the selection is bad).
    StageSavePtr GetStageSave(const GameData& gameData, const SelectedLevel& selectedLevel) const;
    /// The named route's completion record of that stage.
    StageSavePtr GetStageSave(std::string_view levelName, std::string_view stageName, bool isFinal) const;
    /// Records a completed stage (and the best time of a final).
    void SetStageComplete(const GameData& gameData, const SelectedLevel& selectedLevel, float completeTime);
    /// Removes the selection's completion record.
    void RemoveStageSave(const GameData& gameData, const SelectedLevel& selectedLevel);
    void RemoveStageSave(std::string_view levelName, std::string_view stageName, bool isFinal);
    bool StageIsComplete(const GameData& gameData, const SelectedLevel& selectedLevel) const;
    /// Entry levelIndex of levelSaves holds more than stageIndex normal records.
    bool StageIsComplete(int levelIndex, int stageIndex) const;
    /// Some non-quest route whose name contains the text is completed.
    bool StageIsComplete(std::string_view text) const;
    /// Some non-quest route whose name contains the text has at least routeNum records.
    bool StageIsComplete(std::string_view text, int routeNum) const;

    // ---- other records ----
    bool hasUnlockedNPC() const { return !unlockedNPCs.empty(); }
    std::shared_ptr<BuildingSave> GetBuildingSave(std::string_view id, bool createMissing);
    std::shared_ptr<ItemSave> GetItemSave(std::string_view id, bool createMissing);
    /// A new record for a triggered quest; none for an untriggered one or (checkExisting) a known one.
    std::shared_ptr<QuestSave> AddQuestSave(const Quest& quest, bool checkExisting);
    std::shared_ptr<QuestSave> GetQuestSave(const Quest& quest) const;
    std::shared_ptr<QuestSave> GetQuestSave(std::string_view id, QuestListType listType) const;
    /// Removes a triggered quest's record; false otherwise.
    bool RemoveQuestSave(const Quest& quest);
    void SetGameVarValue(std::string_view varID, std::string_view value);
    /// The saved value, or curValue (which is then saved).
    std::string GetGameVarValue(std::string_view varID, std::string_view curValue);
    /// The potion's record, made when missing; binds the catalogue item to it.
    std::shared_ptr<PotionSave> GetPotionSave(const ItemData::ItemPtr& item);
    std::shared_ptr<ItemData::SimpleItem> GetItem(std::string_view id) const;
    void AddNPCSave(const NPC& npc);
    static bool IsContainSameNPC(const List<NPC::Save>& list, const NPC& npc);
    /// By display name, its id form or prefabID; else a fresh unsaved record from the catalogue.
    std::shared_ptr<NPC::Save> GetNPCSave(const CharData* charData, std::string_view npcID) const;
    std::shared_ptr<Shop::Save> GetShopSave(std::string_view shopName) const;
    void ClearShopSave(std::string_view shopName);
    std::shared_ptr<DeliveryQuestSet::Save> GetDeliveryQuestSave(std::string_view id) const;
    void ClearDeliveryQuestSave(std::string_view id);
    std::shared_ptr<WorldQuests::Save> GetWorldQuestSave(std::string_view id) const;
    void ClearWorldQuestSave(std::string_view id);
    /// Adds loot to collectedItems (the stack itself when its id is new).
    void CollectItem(const std::shared_ptr<ItemData::SimpleItem>& item, const ItemData* itemData = nullptr);

    // ---- counters and summaries ----
    std::string GetPurchaseHistory() const;
    std::string GetGemUseHistory() const;
    /// The cloud-conflict priority; saturates instead of overflowing.
    std::int64_t GetSaveSlotPriority() const;
    /// The experience the levels below `level` required.
    static std::int32_t GetLevelExp(std::int32_t level);
    void UseRefreshCount();
    /// Counts gems spent at a place in gemUseHistory (grown when short; saturates).
    void CountGemUse(GemUseLocation where, std::int32_t amount);
    bool HasRefreshCount() const { return refreshListCount < refreshListCountMax; }
    /// The daily reset of the refresh counter (by UTC day of the month).
    void CheckRefreshCount();

    /// Pads or cuts the fixed-length arrays to their lengths (and the ads arrays to at least six),
    /// and drops empty records a file may hold as null.
    void FixFormat();
    /// Keeps the world indexes inside a catalogue of worldCount worlds (logged when moved).
    void ClampWorldIndexes(int worldCount);

    // ---- files (SaveSlotFile.cpp) ----
    /// persistent-data path + "/SaveSlot" + ("_mess" when encrypted) + fileType.
    static std::string GeneratePathName(std::string_view fileType, bool encrypted);
    /// The backup beside the main file: "_prev.json" in place of ".json".
    static std::string BackupPathName();
    /// Deletes an old "SaveSlot.xml", then GetLocalSaveSlot().
    static std::shared_ptr<SaveSlot> Load();
    /// Deletes the temporary files that writes killed before their rename left beside the save
    /// files.
    static void RemoveLeftoverTemporaryFiles();
    /// The main file's record, else the backup's (restored over the main file), else none.
    static std::shared_ptr<SaveSlot> GetLocalSaveSlot();
    /// Reads the backup beside the main file; restores it over the main file when good.
    static std::shared_ptr<SaveSlot> ReadFromAlternativePath(const std::string& encryptionSaveSlotPath);
    /// The main file's raw text; "" when missing or unreadable.
    static std::string GetSaveSlotString();
    /// Has no effect.
    void Init() {}
};

using SaveSlotPtr = std::shared_ptr<SaveSlot>;
