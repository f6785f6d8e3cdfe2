#pragma once
// The dialogue store: every scripted line of the main table as a ready record, and the game
// variables their scripts test and change. Built by the handler's conversion at start-up; lives
// for the run. Lookups hand out the stored records themselves (callers change them in place).
//
// Comparers of the script: "<" and ">" are inclusive ("at most", "at least") and hold whenever a
// side is no number; "=" compares texts exactly. Changes "+" and "-" work on 32-bit integers and
// leave a value that is no number as it is.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/dialogue/Dialogue.h"
#include "game/records/GameVar.h"

class DialogueData {
  public:
    static constexpr const char* EQUAL_SIGN_STR = "=";
    static constexpr const char* LESS_THAN_SIGN_STR = "<";
    static constexpr const char* LESS_THAN_EQUAL_SIGN_STR = "<=";
    static constexpr const char* MORE_THAN_SIGN_STR = ">";
    static constexpr const char* MORE_THAN_EQUAL_SIGN_STR = ">=";
    static constexpr const char* PLUS_SIGN_STR = "+";
    static constexpr const char* MINUS_SIGN_STR = "-";

    std::vector<std::shared_ptr<GameVar>> gameVars;
    std::vector<DialoguePtr> dialogues;
    /// The main table's row ids (name -> row index), as the conversion found them.
    std::unordered_map<std::string, int> rowIds;

    /// The variables' ids in store order.
    std::vector<std::string> gameVarList() const;
    /// Every variable that may be reset takes its default.
    void ResetGameVarsToDefault();
    /// "set", "add" or "minus" on the first variable with that id; unknown ids change nothing.
    void ChangeVarValue(std::string_view varID, std::string_view value, std::string_view command,
                        bool updateDialogues);
    void SetVarValue(std::string_view varID, std::string_view value, bool updateDialogues);
    void AddVarValue(std::string_view varID, std::string_view value, bool updateDialogues);
    void MinusVarValue(std::string_view varID, std::string_view value, bool updateDialogues);
    /// The current value; none for an unknown id.
    std::optional<std::string> GetVarValue(std::string_view varID) const;
    /// Every condition holds (an empty list holds).
    bool CondMet(const std::vector<Dialogue::Cond>& conds, bool debug) const;
    bool CondMet(const Dialogue::Cond* cond, bool debug) const;
    /// Recomputes whether its choices and results can be used.
    Dialogue& UpdateDialogue(Dialogue& dialogue) const;
    void UpdateDialogues();
    /// By row-id name; none when the main table has no such row.
    DialoguePtr GetDialogue(std::string_view textId, bool checkCond);
    /// By row index; with checkCond only a starter whose conditions hold.
    DialoguePtr GetDialogue(int rowId, bool checkCond);
    void ApplyVarChanges(const std::vector<Dialogue::Cond>& changes);
    void ApplyVarChange(const Dialogue::Cond* change);

    /// Nothing asks these; kept as the empty answers they always were.
    bool HasDialogue(std::string_view) const { return false; }
    DialoguePtr GetDialogueCustom(std::string_view) const { return nullptr; }

  private:
    std::shared_ptr<GameVar> Find(std::string_view varID) const;
};
