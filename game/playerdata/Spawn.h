#pragma once
// One batch of a stage's battle script: enemies, a checkpoint, a pause, dropped items, stat
// bonuses, passers-by or a treasure box. The catalogue fixes the data; battle gives it meaning.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "game/playerdata/StatData.h"

class Spawn {
  public:
    enum class Type : std::int32_t {
        Enemy = 0,
        Checkpoint = 1,
        Delay = 2,
        ItemDrop = 3,
        StatBonus = 4,
        Passerby = 5,
        TreasureBox = 6,
    };

    class Checkpoint {
      public:
        std::string npc;
        float appearanceRate = 0.0f;

        ENGINE_FIELDS(Checkpoint, ENGINE_FIELD(npc) ENGINE_FIELD(appearanceRate))
    };

    /// In which versions of the stage the batch runs.
    class IncludeIn {
      public:
        bool normal = false;
        bool compiled = false;

        ENGINE_FIELDS(IncludeIn, ENGINE_FIELD(normal) ENGINE_FIELD(compiled))
    };

    class ItemDrop {
      public:
        std::string itemId;
        int quantity = 0;

        ENGINE_FIELDS(ItemDrop, ENGINE_FIELD(itemId) ENGINE_FIELD(quantity))
    };

    /// The NPC a checkpoint offers when no candidate's roll passes.
    static constexpr const char* kFallbackCheckpointNPC = "travelling_merchant_1";

    Type type = Type::Enemy;
    std::vector<std::string> enemies;  // enemy kind names
    bool bossCanRunAway = false;
    float bossRunAwayOnHPPerc = 0.0f;
    std::string npcCheckpoint;
    std::vector<Checkpoint> checkpoints;
    std::vector<std::string> npcPasserby;
    bool dialogueDependent = false;
    float delay = 0.0f;  // seconds
    bool isOnce = false;
    IncludeIn includeIn;
    bool dontAddToCompiled = false;
    std::vector<ItemDrop> itemDrops;
    std::string treasureVisual;
    std::vector<StatData::ValuePlus> statBonuses;
    std::string treasureID;  // a treasure box specialID

    Spawn() = default;
    explicit Spawn(Type t) : type(t) { includeIn = IncludeIn{true, true}; }

    /// Whether the batch lists that NPC among its checkpoints.
    bool HasCheckpoint(const std::string& npcName) const;
    /// The checkpoint NPC to show: the first candidate whose appearance roll passes and, with a
    /// save slot, whose saved state exists and whose love brings it (its own dateable roll);
    /// else the fallback merchant.
    std::string GetCheckpointToAppear(const class SaveSlot* saveSlot, const class CharData* chars) const;
    bool PasserbyIsDialogueDependent() const { return type == Type::Passerby && dialogueDependent; }

    ENGINE_FIELDS(Spawn,
                  ENGINE_FIELD(type) ENGINE_FIELD(enemies) ENGINE_FIELD(bossCanRunAway)
                      ENGINE_FIELD(bossRunAwayOnHPPerc) ENGINE_FIELD(npcCheckpoint) ENGINE_FIELD(checkpoints)
                          ENGINE_FIELD(npcPasserby) ENGINE_FIELD(dialogueDependent) ENGINE_FIELD(delay)
                              ENGINE_FIELD(isOnce) ENGINE_FIELD(includeIn) ENGINE_FIELD(dontAddToCompiled)
                                  ENGINE_FIELD(itemDrops) ENGINE_FIELD(treasureVisual)
                                      ENGINE_FIELD(statBonuses) ENGINE_FIELD(treasureID))
};
