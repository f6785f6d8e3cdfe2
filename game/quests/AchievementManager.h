#pragma once
// The achievements: 21 groups of three tiers, built once per run from the table on the manager's
// object and the set stored in the save slot's achievementListData. So far it carries building
// the set (Load) and looking one up by name; counting, claiming and writing the set back come
// with the achievements screen.
//
// Stored text: records joined by ":~:", each the key, ":!:" and the model's fields joined by
// ";:;" (15 fields). Two older forms are still read ("||" / "|+|" / "|" and "|" / ","). A record
// of fewer than 12 fields cannot be read; it is skipped with one log line.
//
// Rules: the set keeps its insertion order (stored order, then new table rows appended at the
// end); a later record with a key already read replaces the earlier model in its place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "game/frame/DateTime.h"
#include "game/frame/Singleton.h"

class SaveSlot;

enum class AchievementType : std::int32_t {
    One_time = 0,
    Session = 1,
    Accumulative = 2,
    AlwaysTakeHighest = 3,
    AlwaysTakeLowest = 4
};

class AchievementModel {
  public:
    std::string achievementDisplayName;
    std::string achDisplayId;
    std::string achievementName;
    std::string achievementDescription;
    std::string achDescId;
    float achievementCount = 0.0f;
    float achievementGoalCount = 0.0f;
    bool isAchieved = false;
    bool isClaimed = false;
    std::int32_t achievementPoint = 0;
    AchievementType type = AchievementType::One_time;
    DateTime achievedTime;
    /// Decimal Unix milliseconds (UTC); absent for a record stored without it.
    std::optional<std::string> achievedTimeUnix;
    std::string androidAchId;
    std::string groupName;

    /// The type rule: a lowest-value model restarts from 99999, a one-time model has goal 1.
    void Init();
};

/// One row of the achievement table, each column trimmed.
class AchievementDBRow {
  public:
    std::string _display_name;
    std::string _display_name_id;
    std::string _name;
    std::string _desc;
    std::string _desc_id;
    std::string _goal_count;
    std::string _type;
    std::string _group_name;
    std::string _android_id;

    ENGINE_FIELDS(AchievementDBRow,
                  ENGINE_FIELD(_display_name) ENGINE_FIELD(_display_name_id) ENGINE_FIELD(_name)
                      ENGINE_FIELD(_desc) ENGINE_FIELD(_desc_id) ENGINE_FIELD(_goal_count) ENGINE_FIELD(_type)
                          ENGINE_FIELD(_group_name) ENGINE_FIELD(_android_id))
};

/// The achievement table, scene data on the manager's object.
class AchievementDB : public engine::Behaviour {
  public:
    std::vector<AchievementDBRow> Rows;

    std::string_view typeName() const override { return "AchievementDB"; }
    ENGINE_FIELDS(AchievementDB, ENGINE_FIELD(Rows))
};

class AchievementManager : public Singleton<AchievementManager> {
  public:
    using ModelPtr = std::shared_ptr<AchievementModel>;
    using Dictionary = std::vector<std::pair<std::string, ModelPtr>>;

    enum class State : std::int32_t { Idle = 0, InSession = 1 };

    /// Name -> model, in insertion order.
    Dictionary achievements;
    State state = State::Idle;
    /// Logs every field read from the stored text.
    bool debug = false;
    engine::Event<> OnAchievementsLoaded;

    /// Builds the set from the table and the slot, then raises OnAchievementsLoaded.
    void Load(const std::shared_ptr<SaveSlot>& saveSlot);
    /// Builds the set: the stored text, then the table rows beyond it (only the table when empty).
    void InitData(const std::shared_ptr<SaveSlot>& saveSlot);
    /// Reads a stored text (current or older forms).
    Dictionary ToData(const std::shared_ptr<SaveSlot>& saveSlot);
    /// The model of that name; null when there is none.
    ModelPtr GetAchievementModel(std::string_view name) const;
    /// Fills the two text ids from the table row of the model's name.
    void PopulateAchIds(AchievementModel& model);
    /// The first table row of that name; null when none.
    const AchievementDBRow* GetAchDb(std::string_view name);
    /// True only for "True".
    static bool ParseBoolean(std::string_view text) { return text == "True"; }

    std::string_view typeName() const override { return "AchievementManager"; }
    ENGINE_FIELDS(AchievementManager, ENGINE_FIELD(debug))

  private:
    static ModelPtr FromRow(const AchievementDBRow& row);
    static void Put(Dictionary& into, const std::string& key, ModelPtr model);
};
