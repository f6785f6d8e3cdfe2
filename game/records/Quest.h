#pragma once
// A quest of the catalogue: what it counts (type, target, amount), what claiming it pays, and the
// triggers that must all hold before the save may keep a record of it. Catalogue records are read
// once at start-up and never changed; the player's state of a quest is its QuestSave.
//
// The "<route>/<stage>" text of stage triggers and stage quests is resolved by route name and that
// route's stage name or specialID, wherever the route sits in a world, so the lookup never depends
// on which world is current.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"
#include "game/records/RefClass.h"

class GameData;
class SaveSlot;
class StageSave;

enum class QuestListType : std::int32_t { Normal = 0, NoticeBoard = 1 };

class Quest : public RefClass {
  public:
    enum class Type : std::int32_t {
        Enemy_Kills = 0,
        Stage_Complete = 1,
        Item_Collect = 2,
        Item_Upgrade = 3,
        Game_Var = 4,
        Ads = 5
    };

    class Trigger {
      public:
        enum class Type : std::int32_t { time = 0, lvl = 1, coin = 2, stageComplete = 3, questComplete = 4 };

        Type type = Type::time;
        std::string comparer;  // "<", ">", "=" or, for stageComplete, "<route>/<stage>"
        float compareFlt = 0.0f;
        float compareFlt_2 = 0.0f;
        std::string compareStr;
        std::int32_t compareWorld = 0;
        std::int32_t compareLevel = 0;
        std::int32_t compareStage = 0;

        /// The value against compareFlt by the comparer; false for any other comparer.
        bool Compare(float value) const;

        ENGINE_FIELDS(Trigger,
                      ENGINE_FIELD(type) ENGINE_FIELD(comparer) ENGINE_FIELD(compareFlt)
                          ENGINE_FIELD(compareFlt_2) ENGINE_FIELD(compareStr) ENGINE_FIELD(compareWorld)
                              ENGINE_FIELD(compareLevel) ENGINE_FIELD(compareStage))
    };

    class Reward {
      public:
        enum class rType : std::int32_t { exp = 0, item = 1, treasure = 2 };

        rType type = rType::exp;
        std::string id;  // item id, or the treasure box's specialID
        std::int32_t quantity = 0;

        ENGINE_FIELDS(Reward, ENGINE_FIELD(type) ENGINE_FIELD(id) ENGINE_FIELD(quantity))
    };

    std::vector<Trigger> triggers;
    std::string id;
    std::string title;
    std::string desc;
    QuestListType listType = QuestListType::Normal;
    std::string assignToNPC;
    Type type = Type::Enemy_Kills;
    std::string xID;
    std::int32_t xAmt = 0;
    float xDuration = 0.0f;
    std::vector<Reward> rewards;
    std::int32_t rewardTier = 0;

    Quest() = default;
    Quest(std::string id_, QuestListType listType_) : id(std::move(id_)), listType(listType_) {}

    /// Every trigger holds, in order; no triggers means always.
    bool isTriggered() const;
    /// Random offers may pick it: assignToNPC is empty or "none" in any letter case.
    bool IsRandomPickable() const;
    /// "treasure" plus "A_", "B_" or "C_" by rewardTier, or alone.
    std::string RewardChestPrefix() const;

    ENGINE_FIELDS(Quest, ENGINE_FIELD(triggers) ENGINE_FIELD(id) ENGINE_FIELD(title) ENGINE_FIELD(desc)
                             ENGINE_FIELD(listType) ENGINE_FIELD(assignToNPC) ENGINE_FIELD(type)
                                 ENGINE_FIELD(xID) ENGINE_FIELD(xAmt) ENGINE_FIELD(xDuration)
                                     ENGINE_FIELD(rewards) ENGINE_FIELD(rewardTier))
};

namespace quest_stage {
/// The completion record of the stage a "<route>/<stage name or specialID>" text names; none (one
/// log line) when the text has no "/", names no route or stage, or the stage is not complete.
std::shared_ptr<StageSave> FindCompletion(const GameData& gameData, const SaveSlot& slot,
                                          std::string_view text);
/// Whether the text names a catalogue route and one of its stages.
bool Resolves(const GameData& gameData, std::string_view text);
}  // namespace quest_stage
