#pragma once
// The achievements: 21 groups of three tiers, built once per run from the table on the manager's
// object and the set stored in the save slot's achievementListData. Every subsystem reports
// progress by group; the group's first tier not yet achieved takes the report and counts it by its
// kind, so tiers fill one after the other and nothing carries over between them.
//
// Stored text: records joined by ":~:", each the key, ":!:" and the model's fields joined by
// ";:;" (15 fields). Two older forms are still read ("||" / "|+|" / "|" and "|" / ","). A record
// of fewer than 12 fields cannot be read; it is skipped with one log line.
//
// Rules: the set keeps its insertion order (stored order, then new table rows appended at the
// end); a later record with a key already read replaces the earlier model in its place; a stored
// name without a table row keeps empty text ids. Counts move in steps of 0.01 (rounded half to
// even in single precision). A lowest-value tier restarts from 99999 whenever the set is built,
// so its best value is tracked within one run. Main thread only.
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
    /// The stored record text: the 15 fields joined by ";:;".
    std::string ToString() const;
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

    static constexpr int Length = 9;
    /// Column i in declaration order; empty for any other index.
    std::string GetStringDataByIndex(int index) const;
    std::string operator[](int index) const { return GetStringDataByIndex(index); }
    /// The column whose name, with its leading "_", equals the text; empty when none.
    std::string GetStringData(std::string_view column) const;
    /// Each column as "{name : value} ".
    std::string ToString() const;
};

/// The achievement table, scene data on the manager's object.
class AchievementDB : public engine::Behaviour {
  public:
    /// The row ids, in row order ("ACHIEVEMENT_1" onwards).
    std::vector<std::string> rowNames;
    std::vector<AchievementDBRow> Rows;

    /// Appends a row from the export's texts: texts[0] is the row id and is dropped.
    void AddRowGeneric(const std::vector<std::string>& texts);
    void Clear() { Rows.clear(); }
    /// The row at that index; an index outside the rows throws std::out_of_range.
    const AchievementDBRow& GetRow(std::size_t index) const { return Rows.at(index); }
    const AchievementDBRow& GetGenRow(std::size_t index) const { return GetRow(index); }
    /// The row at the position of a row id; null (logged) for an id that is not a row id.
    const AchievementDBRow* GetRow(std::string_view id) const;
    const AchievementDBRow* GetGenRow(std::string_view id) const { return GetRow(id); }

    std::string_view typeName() const override { return "AchievementDB"; }
    ENGINE_FIELDS(AchievementDB, ENGINE_FIELD(rowNames) ENGINE_FIELD(Rows))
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
    engine::Event<AchievementModel&> OnAchievementAchieved;
    engine::Event<> OnAchievementsLoaded;

    /// Builds the set from the table and the slot, then raises OnAchievementsLoaded.
    void Load(const std::shared_ptr<SaveSlot>& saveSlot);
    /// Writes the stored text into the current save slot, building the set first when needed.
    void Save();
    /// Writes the stored text into the current save slot; nothing before the set is built.
    void ToJson();
    /// Builds the set: the stored text, then the table rows beyond it (only the table when empty).
    void InitData(const std::shared_ptr<SaveSlot>& saveSlot);
    /// Reads a stored text (current or older forms).
    Dictionary ToData(const std::shared_ptr<SaveSlot>& saveSlot);
    /// Reports a value to a group: its first tier not yet achieved counts it.
    bool AddAchievementCountByGroup(std::string_view group, float count);
    /// Counts a value on one achievement; true when this call achieved it.
    bool AddAchievementCount(std::string_view name, float count);
    /// The group's models in set order.
    std::vector<ModelPtr> GetAchievementModelByGroup(std::string_view group) const;
    /// The model of that name; null when there is none.
    ModelPtr GetAchievementModel(std::string_view name) const;
    const Dictionary& GetAchievements() const { return achievements; }
    /// The i-th model in set order; null outside the set.
    ModelPtr GetAchievementsByIndex(int index) const;
    /// The town's badge: some group's first tier not both achieved and claimed is achieved.
    bool NewAchievement(int threshold) const;
    int GetAchievedAchievementsCount() const;
    /// Sum of the points of achieved models; -1 for an empty set.
    int GetAchievementPoint() const;
    /// Sum of the points of all models; -1 for an empty set.
    int GetAchievementMaxPoint() const;
    void StartSession();
    void EndSession();
    /// Session models not yet achieved go back to 0.
    void ResetSessionAchievements();
    /// Fills the two text ids from the table row of the model's name.
    void PopulateAchIds(AchievementModel& model);
    /// The first table row of that name; null when none.
    const AchievementDBRow* GetAchDb(std::string_view name);
    /// True only for "True".
    static bool ParseBoolean(std::string_view text) { return text == "True"; }

    /// The stored text of a set.
    static std::string ToJson(const Dictionary& set);
    /// The two-decimal step: count x 100 rounded half to even, over 100, in single precision.
    static float RoundToCents(float count);

    void OnDestroy() override;

    std::string_view typeName() const override { return "AchievementManager"; }
    ENGINE_FIELDS(AchievementManager, ENGINE_FIELD(debug))

  private:
    bool built_ = false;

    static ModelPtr FromRow(const AchievementDBRow& row);
    static void Put(Dictionary& into, const std::string& key, ModelPtr model);
};
