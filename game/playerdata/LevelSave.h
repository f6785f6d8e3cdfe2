#pragma once
// Progress on one catalogue route: its normal stages completed in completion order, and its final
// stages (normal and hard variants) with their best times. A route counts as completed only when
// it knows its stage count (above 0) and has that many normal records.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

/// One completed stage.
class StageSave {
  public:
    std::string name;
    float completeTime = 0.0f;  // -1 on normal stages; best (lowest positive) time on finals
    bool isHard = false;        // read only on final-stage records

    StageSave() = default;
    StageSave(float completeTime_, bool isHard_) : completeTime(completeTime_), isHard(isHard_) {}
    StageSave(std::string name_, float completeTime_, bool isHard_)
        : name(std::move(name_)), completeTime(completeTime_), isHard(isHard_) {}

    /// Two-digit minutes, ":", two-digit seconds of completeTime.
    std::string BestTime() const;

    ENGINE_FIELDS(StageSave, ENGINE_FIELD(name) ENGINE_FIELD(completeTime) ENGINE_FIELD(isHard))
};

using StageSavePtr = std::shared_ptr<StageSave>;

class LevelSave {
  public:
    std::string specialID;
    std::string name;
    int completeTime = 0;
    int stageCount = 0;
    bool isQuest = false;
    std::vector<StageSavePtr> stageSaves;
    std::vector<StageSavePtr> compiledStageSaves;

    LevelSave() = default;
    explicit LevelSave(std::string name_) : name(std::move(name_)) {}

    /// stageCount > 0 and as many normal records as stages.
    bool RouteIsCompleted() const;
    /// Appends to compiledStageSaves (final) or stageSaves.
    void AddStageSave(StageSavePtr record, bool isFinal);
    /// Removes that record; for a normal record not in the list, the last one of its name.
    void RemoveStageSave(const StageSavePtr& record, bool isFinal);
    /// Removes the first record of that name from the chosen list.
    void RemoveStageSave(std::string_view stageName, bool isFinal);
    /// First normal record of that name; none when none.
    StageSavePtr GetStageSave(std::string_view stageName) const;
    /// The final stage's best time as 00'00" for that variant; --'--" without a time.
    std::string BestTime(bool isHard) const;

    ENGINE_FIELDS(LevelSave, ENGINE_FIELD(specialID) ENGINE_FIELD(name) ENGINE_FIELD(completeTime)
                                 ENGINE_FIELD(stageCount) ENGINE_FIELD(isQuest) ENGINE_FIELD(stageSaves)
                                     ENGINE_FIELD(compiledStageSaves))
};

using LevelSavePtr = std::shared_ptr<LevelSave>;
