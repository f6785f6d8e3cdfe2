#pragma once
// The catalogue of places and routes: worlds (a town with its layout, music, tier cap and routes),
// levels (routes, called levels in the data, made of stages; the delivery level holds the delivery
// stages), each stage's battle script, rewards and delivery option, the compiled (final) stages
// with their enemy boosts, and each world's delivery offer set.
//
// Rules:
// - Lookups compare texts exactly, scan in list order and return the first match; none (an empty
//   pointer) or -1 when nothing matches. Records are handed out as stored.
// - A selection's `level` indexes the current world's routes for a normal stage and the
//   catalogue's levels for a final or quest stage. Index-based lookups check their indexes and
//   log a misuse instead of reading outside a list.
// - Only World::locationID fills a cache, and the editing property deliveryQuestList may give
//   delivery stages an id; everything else is read only.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/Spawn.h"
#include "game/playerdata/StatData.h"
#include "game/records/DeliveryQuestSet.h"
#include "game/records/SelectedLevel.h"
#include "game/records/TownLayout.h"

class NameAndID {
  public:
    std::string name;
    std::string id;

    ENGINE_FIELDS(NameAndID, ENGINE_FIELD(name) ENGINE_FIELD(id))
};

/// An object template a stage preloads, and how many copies.
class GameAsset {
  public:
    std::string path;
    std::string name;
    int quantity = 0;

    ENGINE_FIELDS(GameAsset, ENGINE_FIELD(path) ENGINE_FIELD(name) ENGINE_FIELD(quantity))
};

class GameData {
  public:
    class World {
      public:
        std::string name;
        std::string worldID;
        std::string _locationID;
        std::string townTheme;
        std::string battleTheme;
        std::vector<std::string> levels;
        std::vector<NameAndID> assignedLevels;  // the routes in order, by level name
        TownLayout townLayout;
        bool hideInUI = false;
        engine::Color color{};
        int maxTier = 0;
        int minimumRank = 0;
        std::string transitionName;
        bool exitToLeft = false;
        bool toFade = false;
        bool isReady = false;
        bool noSalesMan = false;

        /// _locationID when set, else the name in id form; worked out on the first read and kept.
        const std::string& locationID();
        /// Whether the world's routes name the level.
        bool HasLevel(std::string_view levelName) const;

        ENGINE_FIELDS_DECLARE(World);

      private:
        bool tryGetLocationID = false;
        std::string cachedLocationID;
    };

    class Stage {
      public:
        class Area {
          public:
            std::string name;
            std::vector<Spawn> spawns;
            bool foldout = false;

            ENGINE_FIELDS(Area, ENGINE_FIELD(name) ENGINE_FIELD(spawns) ENGINE_FIELD(foldout))
        };

        class DeliveryOption {
          public:
            bool foldout = false;
            std::string desc;
            std::string recipient;  // NPC receiving the parcel
            std::string itemID;     // the parcel item
            std::vector<ItemData::CraftReq> rewards;
            std::string dlgID;  // dialogue "delivery_<dlgID>", or "delivery_any" when empty
            int rank = 0;

            ENGINE_FIELDS(DeliveryOption, ENGINE_FIELD(foldout) ENGINE_FIELD(desc) ENGINE_FIELD(recipient)
                                              ENGINE_FIELD(itemID) ENGINE_FIELD(rewards) ENGINE_FIELD(dlgID)
                                                  ENGINE_FIELD(rank))
        };

        std::string specialID;
        std::string name;
        int levelIndex = 0;
        int index = 0;
        int minEXP = 0;
        std::string bgName;
        bool isEndless = false;
        std::string npcToSave;
        std::string npcToLock;
        DeliveryOption delivery;
        std::vector<Area> areas;
        std::vector<GameAsset> gameAssets;

        /// Adds the quantity to the asset of that name and path, or appends a new one.
        void AddAsset(const std::string& name, const std::string& path, int quantity);

        ENGINE_FIELDS_DECLARE(Stage);
    };

    using StagePtr = std::shared_ptr<Stage>;

    class CompiledStage {
      public:
        StagePtr stage = std::make_shared<Stage>();
        std::vector<StatData::ValuePlus> buffUpTheseManiacs;  // pluses every enemy of the final gets

        ENGINE_FIELDS(CompiledStage, ENGINE_FIELD(stage) ENGINE_FIELD(buffUpTheseManiacs))
    };

    using CompiledStagePtr = std::shared_ptr<CompiledStage>;

    class Level {
      public:
        enum class Type : std::int32_t { Normal = 0, Quest = 1 };

        std::string specialID;
        std::string name;
        std::string world;
        std::vector<StagePtr> stages;
        std::vector<CompiledStagePtr> compiledStages;  // indexed like stages
        Type type = Type::Normal;

        /// Index of the first stage whose name, or non-empty specialID, equals the text; -1 when none.
        int GetStageIndex(std::string_view stageNameOrID) const;
        /// That stage (and its index), none for -1.
        StagePtr GetStage(std::string_view stageNameOrID, int& index) const;
        StagePtr GetStage(std::string_view stageNameOrID) const;

        ENGINE_FIELDS_DECLARE(Level);
    };

    using WorldPtr = std::shared_ptr<World>;
    using LevelPtr = std::shared_ptr<Level>;
    using DeliveryQuestSetPtr = std::shared_ptr<DeliveryQuestSet>;

    std::vector<WorldPtr> worlds;
    std::vector<LevelPtr> levels;
    std::vector<DeliveryQuestSetPtr> deliveryQuestSets;

    /// The catalogue from "Data/GameDataJSON", else the XML "Data/GameData"; none when neither
    /// exists or the one found does not read (logged).
    static std::shared_ptr<GameData> Load();

    // ---- levels ----
    /// Index of the first level of that name; -1 for an empty name or no match.
    int GetLevelIndex(std::string_view name) const;
    LevelPtr GetLevel(std::string_view name) const;
    LevelPtr GetLevel(std::string_view name, int& index) const;
    /// The level at an index; none (logged as misuse) outside the list.
    LevelPtr GetLevel(int index) const;
    /// First level of that specialID; an empty id logs "ID is null." and gives none.
    LevelPtr GetLevelByID(std::string_view id) const;
    /// The first level of type Quest.
    LevelPtr GetDeliveryLevel() const;

    // ---- stages ----
    /// The stage of a selection: a final's compiled stage, a normal stage of the current world's
    /// route, or a quest stage of the catalogue's level.
    StagePtr GetStage(const SelectedLevel& selected, const World& currentWorld) const;
    /// levels[selected.level].compiledStages[selected.stage]; none when missing.
    CompiledStagePtr GetCompiledStage(const SelectedLevel& selected) const;
    /// "<level name>/<stage name>" (empty pieces dropped): that stage, none otherwise.
    StagePtr GetStage(std::string_view path) const;

    // ---- worlds ----
    WorldPtr GetWorld(std::string_view name) const;
    WorldPtr GetWorldByID(std::string_view worldID) const;
    /// None outside the list.
    WorldPtr GetWorldByIndex(int index) const;
    /// Index of the first world whose routes name the level; -1 when none.
    int GetWorldIndex(std::string_view levelName) const;
    int GetWorldIndexByName(std::string_view name) const;
    /// Index of the first world whose worldID (not its locationID) equals the text; -1 when none.
    int GetWorldIndexByLocationID(std::string_view id) const;

    /// Whether a stage of a route of the world frees or locks away that NPC.
    bool NPCIsUnlockable(const World& world, std::string_view npcName) const;

    DeliveryQuestSetPtr GetDeliveryQuestSet(std::string_view world) const;
    bool HasDeliveryQuestSet(std::string_view world) const { return GetDeliveryQuestSet(world) != nullptr; }

    /// For editing tools: the specialIDs and names of every delivery stage, in order; a stage
    /// without an id is given "S-<local date and time><position>" first.
    std::pair<std::vector<std::string>, std::vector<std::string>> deliveryQuestList();

    ENGINE_FIELDS_DECLARE(GameData);
};
