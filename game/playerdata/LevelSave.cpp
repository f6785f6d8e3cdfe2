/*
 * Sorts a route's records into a normal and a final list and turns their times into labels. The
 * isFinal flag picks the list to change, while RouteIsCompleted and GetStageSave read just the
 * normal list and BestTime(isHard) just the final one. Both labels go through WholeSeconds, which
 * drops the fraction.
 */
#include "game/playerdata/LevelSave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace {

// Whole seconds of a time; a non-finite or negative time counts as 0 so the label stays sane.
std::int64_t WholeSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
    double s = std::floor(static_cast<double>(seconds));
    // A float can lie beyond the int64 range, where the cast is undefined, so larger values stop
    // at 1e12.
    return s > 1e12 ? static_cast<std::int64_t>(1e12) : static_cast<std::int64_t>(s);
}

}  // namespace

std::string StageSave::BestTime() const {
    std::int64_t s = WholeSeconds(completeTime);
    // 125.7 s gives s = 125; 125 / 60 = 2 and 125 % 60 = 5 read as 02:05.
    return fmt::format("{:02}:{:02}", (s / 60) % 60, s % 60);
}

bool LevelSave::RouteIsCompleted() const {
    return stageCount > 0 && stageSaves.size() == static_cast<std::size_t>(stageCount);
}

void LevelSave::AddStageSave(StageSavePtr record, bool isFinal) {
    if (!record) return;
    (isFinal ? compiledStageSaves : stageSaves).push_back(std::move(record));
}

void LevelSave::RemoveStageSave(const StageSavePtr& record, bool isFinal) {
    if (!record) return;
    if (isFinal) {
        auto it = std::find(compiledStageSaves.begin(), compiledStageSaves.end(), record);
        if (it != compiledStageSaves.end()) compiledStageSaves.erase(it);
        return;
    }
    auto it = std::find(stageSaves.begin(), stageSaves.end(), record);
    if (it != stageSaves.end()) {
        stageSaves.erase(it);
        return;
    }
    for (auto r = stageSaves.rbegin(); r != stageSaves.rend(); ++r) {
        if (*r && (*r)->name == record->name) {
            // base() of a reverse iterator refers to the element after it, so std::next is needed
            // for erase to hit r itself.
            stageSaves.erase(std::next(r).base());
            return;
        }
    }
}

void LevelSave::RemoveStageSave(std::string_view stageName, bool isFinal) {
    auto& list = isFinal ? compiledStageSaves : stageSaves;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const StageSavePtr& r) { return r && r->name == stageName; });
    if (it != list.end()) list.erase(it);
}

StageSavePtr LevelSave::GetStageSave(std::string_view stageName) const {
    for (const auto& r : stageSaves)
        if (r && r->name == stageName) return r;
    return nullptr;
}

std::string LevelSave::BestTime(bool isHard) const {
    for (const auto& r : compiledStageSaves) {
        if (!r || r->isHard != isHard) continue;
        // The negated test also catches NaN, and the first record of the variant decides.
        if (!(r->completeTime > 0.0f)) break;
        std::int64_t s = WholeSeconds(r->completeTime);
        return fmt::format("{:02}'{:02}\"", (s / 60) % 60, s % 60);
    }
    return "--'--\"";
}
