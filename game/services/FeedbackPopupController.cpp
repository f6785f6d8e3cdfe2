/*
 * Decides whether a feedback prompt is due and opens it. Each check passes its condition to
 * ConditionResult, which splits it into clauses and has CheckCondition compare one counter with
 * one number. When all hold, Open marks the prompt's counter, so conditions can depend on prompts
 * opened earlier.
 */
#include "game/services/FeedbackPopupController.h"

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "game/presentation/PopupManager.h"

namespace {
// The casts are needed because std::isspace is undefined for negative char values, which bytes of
// non-ASCII text can be.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// Empty pieces are dropped, so "a,,b" gives two parts and a run of blanks acts as one separator.
std::vector<std::string> Split(std::string_view text, bool (*isSeparator)(char)) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (isSeparator(c)) {
            if (!current.empty()) parts.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before reuse.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}
}  // namespace

void FeedbackPopupController::SetSwitch(std::string_view _name, int _value) {
    auto it = globalSwitch.find(_name);
    if (it == globalSwitch.end()) it = globalSwitch.emplace(std::string(_name), 0).first;
    it->second = _value;
}

void FeedbackPopupController::CheckSocialMedia(bool) {
    // toCheck comes first, so while it is off no clause is evaluated or logged and no counter is
    // created.
    if (!toCheck || socialMedia.condition.empty() || !ConditionResult(socialMedia.condition)) return;
    Open(FeedbackPopupType::FOLLOW, "social");
}

void FeedbackPopupController::CheckGameRating(bool) {
    if (!toCheck || gameRating.condition.empty() || !ConditionResult(gameRating.condition)) return;
    Open(FeedbackPopupType::RATING, "rating");
}

void FeedbackPopupController::Open(FeedbackPopupType type, const char* counter) {
    // Set before the popup is attempted: with the condition "social = 0" the prompt is tried once
    // per run, and the counter stays 1 even if the popup cannot be opened.
    SetSwitch(counter, 1);
    popupType = type;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        engine::Log::Warning("Feedback prompt: no popup manager to open the social popup");
        return;
    }
    try {
        popups->OpenPopup(kSocialPopup);
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Feedback prompt: {}", e.what());
    }
}

bool FeedbackPopupController::ConditionResult(std::string_view condition) {
    if (condition.empty()) return false;
    engine::Log::Info(std::string(condition));
    const std::vector<std::string> clauses = Split(condition, [](char c) { return c == ','; });
    // A condition of commas alone has no clauses; without this test the loop would be skipped and
    // the answer would be true.
    if (clauses.empty()) return false;
    // Stops at the first false clause. For "stage > 3, social = 0" with stage at 3, the second
    // clause is not evaluated and its counter is not created.
    for (const std::string& clause : clauses) {
        const std::vector<std::string> parts =
            Split(Trimmed(clause), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
        const bool result = CheckCondition(parts);
        engine::Log::Info(std::string("result: ") + (result ? "True" : "False"));
        if (!result) return false;
    }
    return true;
}

bool FeedbackPopupController::CheckCondition(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
    auto malformed = [&](const char* why) {
        // insert reports true just the first time a text is added, which limits the warning to one
        // per clause text.
        if (loggedBadClauses_.insert(joined).second)
            engine::Log::Warning(std::string("Feedback condition \"") + joined + "\" " + why +
                                 "; it reads false");
        return false;
    };
    if (parts.size() < 3) return malformed("has fewer than three parts");
    const std::string name = Trimmed(parts[0]);
    const std::string op = Trimmed(parts[1]);
    const std::string numberText = Trimmed(parts[2]);
    auto it = globalSwitch.find(name);
    if (it == globalSwitch.end()) it = globalSwitch.emplace(name, 0).first;
    int number = 0;
    auto [ptr, ec] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    // The whole part must be a number that fits int: "5x" stops at the x and is rejected, as is
    // "+5", since from_chars accepts no plus sign. Parts after the third are ignored.
    if (ec != std::errc() || ptr != numberText.data() + numberText.size()) return malformed("has no integer");
    const int value = it->second;
    engine::Log::Info("checking: " + name + " " + op + " " + numberText + " vs " + std::to_string(value));
    if (op == "=") return value == number;
    if (op == ">") return value > number;
    if (op == "<") return value < number;
    if (op == ">=") return value >= number;
    if (op == "<=") return value <= number;
    return false;
}
