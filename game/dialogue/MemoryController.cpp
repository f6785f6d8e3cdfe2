#include "game/dialogue/MemoryController.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"

namespace {
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

/// The text as a whole 32-bit integer; -1 when it is none.
std::int32_t Number(std::string_view text) {
    text = Trimmed(text);
    std::int32_t value = -1;
    const char* end = text.data() + text.size();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : -1;
}
}  // namespace

MemoryFeedback MemoryController::CheckMemory() const {
    MemoryFeedback feedback;
    if (!toCheck) return feedback;
    for (const MemoryList& memory : memoryLists) {
        if (!memory.active || memory.condition.empty() || memory.memoryID.empty()) continue;
        const bool holds = CheckVars(memory.condition);
        const MemoryStatus status = GetMemoryStatusByID(memory.memoryID);
        // An unlocked memory never unlocks again: the next matching one gets the chance.
        if (holds && !status.IsValid()) {
            feedback.found = true;
            feedback.memoryList = memory;
            feedback.memoryStatus = status;
            break;
        }
    }
    return feedback;
}

bool MemoryController::CheckVars(std::string_view condition) const {
    for (std::size_t start = 0; start <= condition.size();) {
        const std::size_t comma = condition.find(',', start);
        const std::string_view part =
            condition.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!Trimmed(part).empty() && !Compare(Trimmed(part))) return false;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

bool MemoryController::Compare(std::string_view statement) const {
    std::vector<std::string_view> tokens;
    for (std::size_t start = 0; tokens.size() < 3;) {
        const std::size_t space = statement.find(' ', start);
        tokens.push_back(
            Trimmed(statement.substr(start, space == std::string_view::npos ? space : space - start)));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (tokens.size() < 3) {
        engine::Log::Warningf("Memory condition '{}' is not '<switch> <operator> <value>'", statement);
        return false;
    }
    const auto found = customSwitch.find(tokens[0]);
    if (found == customSwitch.end()) {
        engine::Log::Errorf("'{}' is not recorded in system.", tokens[0]);
        return false;
    }
    const std::string_view op = tokens[1];
    const std::int32_t value = Number(tokens[2]);
    const std::int32_t have = Number(found->second);
    if (value != -1 && have != -1) {
        if (op == "=") return have == value;
        if (op == ">") return have > value;
        if (op == "<") return have < value;
        if (op == ">=") return have >= value;
        if (op == "<=") return have <= value;
        return false;
    }
    // Not both whole numbers: only equal texts hold.
    return op == "=" && found->second == tokens[2];
}

std::vector<MemoryStatus> MemoryController::GetMemoryStatusesByTargetID(std::string_view targetID) const {
    std::vector<MemoryStatus> out;
    for (const MemoryStatus& s : statusWrapper.memoryStatus) {
        // A record whose definition is gone matches no NPC.
        const MemoryList def = GetMemoryByID(s.memoryID);
        if (def.IsValid() && def.targetID == targetID) out.push_back(s);
    }
    return out;
}

MemoryStatus MemoryController::GetMemoryStatusByID(std::string_view memoryID) const {
    if (!memoryID.empty())
        for (const MemoryStatus& s : statusWrapper.memoryStatus)
            if (s.memoryID == memoryID) return s;
    return {};
}

MemoryList MemoryController::GetMemoryByID(std::string_view memoryID) const {
    if (!memoryID.empty())
        for (const MemoryList& m : memoryLists)
            if (m.memoryID == memoryID) return m;
    return {};
}

bool MemoryController::HasStatusWithID(std::string_view memoryID) const {
    return GetMemoryStatusByID(memoryID).IsValid();
}
