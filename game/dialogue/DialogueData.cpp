/*
 * Keeps the game variables and the scripted lines that test them, and works out which choices and
 * results are open. Variable changes go through ChangeVarValue, which can then recompute the
 * canUse flags of the whole store. The flags are cached on the shared records, so they are only as
 * fresh as the last UpdateDialogue; the lookups refresh the record they return.
 */
#include "game/dialogue/DialogueData.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/dialogue/DialogueText.h"
#include "game/frame/Global.h"

using dialogue_text::ParseInt32;

// Linear, and the first match wins, so a second variable with the same id would never be reached
// by id.
std::shared_ptr<GameVar> DialogueData::Find(std::string_view varID) const {
    for (const auto& var : gameVars)
        if (var && var->id == varID) return var;
    return nullptr;
}

std::vector<std::string> DialogueData::gameVarList() const {
    std::vector<std::string> ids;
    ids.reserve(gameVars.size());
    for (const auto& var : gameVars)
        if (var) ids.push_back(var->id);
    return ids;
}

// Writes the values only; the canUse flags keep their old state until UpdateDialogues or a lookup
// runs.
void DialogueData::ResetGameVarsToDefault() {
    for (const auto& var : gameVars)
        if (var && var->canSetDefault) var->value = var->defaultValue;
}

void DialogueData::ChangeVarValue(std::string_view varID, std::string_view value, std::string_view command,
                                  bool updateDialogues) {
    std::shared_ptr<GameVar> var = Find(varID);
    if (!var) return;
    if (command == "set") {
        var->value = std::string(value);
    } else if (command == "add" || command == "minus") {
        auto current = ParseInt32(var->value);
        auto operand = ParseInt32(value);
        // Both sides must parse, or the value stays as it is; the refresh below still runs in that
        // case.
        if (current && operand) {
            // Wraps like the 32-bit sum it always was, without the undefined overflow.
            const std::int64_t wide =
                command == "add" ? std::int64_t{*current} + *operand : std::int64_t{*current} - *operand;
            // The detour through the unsigned type keeps the low 32 bits: 2147483647 plus 1 is
            // 2147483648 in 64 bits and is stored as -2147483648.
            var->value = std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(wide)));
        }
    }
    if (updateDialogues) UpdateDialogues();
}

void DialogueData::SetVarValue(std::string_view varID, std::string_view value, bool updateDialogues) {
    ChangeVarValue(varID, value, "set", updateDialogues);
}
void DialogueData::AddVarValue(std::string_view varID, std::string_view value, bool updateDialogues) {
    ChangeVarValue(varID, value, "add", updateDialogues);
}
void DialogueData::MinusVarValue(std::string_view varID, std::string_view value, bool updateDialogues) {
    ChangeVarValue(varID, value, "minus", updateDialogues);
}

std::optional<std::string> DialogueData::GetVarValue(std::string_view varID) const {
    if (std::shared_ptr<GameVar> var = Find(varID)) return var->value;
    return std::nullopt;
}

bool DialogueData::CondMet(const Dialogue::Cond* cond, bool debug) const {
    if (!cond || cond->type.empty()) return true;
    const std::optional<std::string> current = GetVarValue(cond->type);
    if (debug && Global::showLog)
        engine::Log::Info(cond->type + " - " + current.value_or("") + cond->comparer + cond->value);
    const std::string& cmp = cond->comparer;
    if (cmp.empty()) return true;
    // An unknown variable fails here, whereas the ordered comparers below let it pass.
    if (cmp == EQUAL_SIGN_STR) return current && *current == cond->value;
    const bool atMost = cmp == LESS_THAN_SIGN_STR || cmp == LESS_THAN_EQUAL_SIGN_STR;
    const bool atLeast = cmp == MORE_THAN_SIGN_STR || cmp == MORE_THAN_EQUAL_SIGN_STR;
    if (atMost || atLeast) {
        if (!current) return true;
        const std::optional<std::int32_t> have = ParseInt32(*current);
        const std::optional<std::int32_t> want = ParseInt32(cond->value);
        if (!have.has_value() || !want.has_value()) return true;
        const std::int32_t a = have.value(), b = want.value();
        // With a value of 5, both "<" 5 and ">" 5 hold; "<" 4 fails, since 5 is not at most 4.
        return atMost ? a <= b : a >= b;
    }
    return true;
}

bool DialogueData::CondMet(const std::vector<Dialogue::Cond>& conds, bool debug) const {
    bool all = true;
    // CondMet stands to the left of &&, so an earlier failure does not skip the later conditions
    // and their debug output.
    for (const Dialogue::Cond& c : conds) all = CondMet(&c, debug) && all;  // every one is evaluated
    return all;
}

Dialogue& DialogueData::UpdateDialogue(Dialogue& dialogue) const {
    for (const Dialogue::ChoicePtr& choice : dialogue.choices) {
        if (!choice) continue;
        // A choice without text cannot be offered, so its results are closed with it, whatever
        // their conditions say.
        if (choice->body.empty()) {
            choice->canUse = false;
            for (const auto& r : choice->results)
                if (r) r->canUse = false;
            continue;
        }
        // Results are judged on their own conditions even when the choice itself is closed, so a
        // usable result does not mean a usable choice.
        choice->canUse = CondMet(choice->conds, true);
        for (const auto& r : choice->results)
            if (r) r->canUse = CondMet(r->conds, false);
    }
    return dialogue;
}

void DialogueData::UpdateDialogues() {
    for (const DialoguePtr& d : dialogues)
        if (d) UpdateDialogue(*d);
}

DialoguePtr DialogueData::GetDialogue(std::string_view textId, bool checkCond) {
    auto it = rowIds.find(std::string(textId));
    // Names are only a way to the row index; the search itself compares ids.
    if (it == rowIds.end()) return nullptr;
    return GetDialogue(it->second, checkCond);
}

DialoguePtr DialogueData::GetDialogue(int rowId, bool checkCond) {
    for (const DialoguePtr& d : dialogues) {
        if (!d) {
            engine::Log::Warning(
                "A dialogue is missing from the store; the dialogue table data may be corrupted and should "
                "be "
                "fetched again");
            // An empty slot ends the search, even if the wanted row lies behind it.
            return nullptr;
        }
        if (d->id != rowId) continue;
        if (!checkCond) {
            UpdateDialogue(*d);
            return d;
        }
        // A line without conditions passes only if it is a starter; a line with conditions is
        // judged by them alone, and isInit is not asked.
        const bool pass = d->conds.empty() ? d->isInit : CondMet(d->conds, false);
        if (pass) {
            UpdateDialogue(*d);
            return d;
        }
    }
    return nullptr;
}

void DialogueData::ApplyVarChanges(const std::vector<Dialogue::Cond>& changes) {
    // Applied in order, each with its own refresh of the whole store, so a later change to the
    // same variable works on the earlier one's outcome: "=" 3 and then "+" 2 leaves 5.
    for (const Dialogue::Cond& c : changes) ApplyVarChange(&c);
}

void DialogueData::ApplyVarChange(const Dialogue::Cond* change) {
    if (!change) return;
    // Checked before anything else, so such an entry is only logged and never touches a variable,
    // even if it carries a comparer and a value.
    if (change->type.find("GIVE_ANIM") != std::string::npos) {
        engine::Log::Info("give anim detected!");
        return;
    }
    if (change->type.empty() || change->comparer.empty()) return;
    if (change->comparer == EQUAL_SIGN_STR)
        SetVarValue(change->type, change->value, true);
    else if (change->comparer == PLUS_SIGN_STR)
        AddVarValue(change->type, change->value, true);
    else if (change->comparer == MINUS_SIGN_STR)
        MinusVarValue(change->type, change->value, true);
}
