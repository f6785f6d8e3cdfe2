#pragma once
// The dialogue handler: owner of the dialogue store and its game variables, reader of the
// dialogue script and replacer of tags in line texts. At start-up (Awake) it converts the shipped
// main table row by row into the store, so a line may only name a pool target that stands above
// it. The frame copies the variables in from the save and out again; other code reads and writes
// single variables through GetGameVars. Lookups answer none while sheets are being converted and
// while the development sheet import is on. Main thread only.
//
// The script language itself (conditions, place keys, actions, flows, both choice forms) is
// read by DialogueScript.cpp and the line-text tags by DialogueTags.cpp.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "game/dialogue/Dialogue.h"
#include "game/dialogue/DialogueData.h"
#include "game/frame/Singleton.h"
#include "game/records/GameVar.h"

class DialogueDB;
class DialogueDBRow;
class GameData;
class CharData;

class DialogueHandler : public Singleton<DialogueHandler> {
  public:
    class TextColor {
      public:
        std::string name;
        engine::Color color{};

        TextColor() = default;
        TextColor(std::string name_, engine::Color color_) : name(std::move(name_)), color(color_) {}
        ENGINE_FIELDS(TextColor, ENGINE_FIELD(name) ENGINE_FIELD(color))
    };

    class CharName {
      public:
        std::string tag;
        std::string actualName;
        std::string textColorTag;

        CharName() = default;
        CharName(std::string tag_, std::string actualName_, std::string textColorTag_)
            : tag(std::move(tag_)),
              actualName(std::move(actualName_)),
              textColorTag(std::move(textColorTag_)) {}
        ENGINE_FIELDS(CharName, ENGINE_FIELD(tag) ENGINE_FIELD(actualName) ENGINE_FIELD(textColorTag))
    };

    engine::Ref<DialogueDB> dialogueDB;
    bool useLegacyCode = true;
    /// The average of black, red and white.
    engine::Color defSubjectColor{2.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f};
    engine::Color defBodyColor = engine::Color::white();
    std::vector<TextColor> textColors;
    std::vector<CharName> charNames;
    DialogueData dialogueData;
    std::vector<DialogueCategory> dialogueCategories;
    bool convertingSheets = false;

    ENGINE_FIELDS_DECLARE(DialogueHandler);

    DialogueHandler();
    std::string_view typeName() const override { return "DialogueHandler"; }
    /// Converts the shipped main table into the store.
    void Awake() override;

    /// The start-up controller's handler when there is one, else the scene's; nullptr when none.
    static DialogueHandler* Find();

    // ---- lookups ----
    /// By line name; none while converting or while the development sheet import is on.
    DialoguePtr GetDialogue(std::string_view name, bool checkCond);
    void ApplyVarChanges(const std::vector<Dialogue::Cond>& changes);
    /// The stored variable; an unknown name gives a detached variable valued "-1".
    std::shared_ptr<GameVar> GetGameVars(std::string_view name);
    /// The names of the starters of a category; none when there is no such category.
    const std::vector<std::string>* GetStarterDialogues(std::string_view category) const;
    void AddDialogueToCategory(std::string_view category, std::string_view dialogueName);
    /// The first colour whose lower-cased name equals `name` as given; else the default (white).
    engine::Color GetTextColor(std::string_view name, std::optional<engine::Color> def = std::nullopt) const;
    /// The entry whose tag equals `tag`, both lower-cased; null when none.
    const CharName* GetCharName(std::string_view tag) const;

    // ---- line texts (DialogueTags.cpp) ----
    /// Replaces colour, insert and village tags; `worlds` null leaves village tags as they are.
    std::string CheckForTags(std::string_view text, std::string_view lineName,
                             const GameData* worlds = nullptr) const;
    /// The speaker's display form from "[npc id]", "[shown name>npc id]" or "[insert-TAG]".
    std::string FilterTextWithCharTag(std::string_view text, const CharData* chars,
                                      std::optional<engine::Color> def = std::nullopt) const;
    std::string SwapCharTagWithName(std::string_view text, const CharData* chars,
                                    std::optional<engine::Color> def = std::nullopt) const;

    // ---- the script (DialogueScript.cpp) ----
    /// A condition or change list: items split at ",", "none" and empty items skipped.
    static std::vector<Dialogue::Cond> StrToConds(std::string_view text);
    /// One item; none when no operator splits it.
    static std::optional<Dialogue::Cond> StrToCond(std::string_view text);
    /// A staged step "target>value>action"; none (warned, naming the line) for a single piece.
    static std::optional<Dialogue::Flow> StrToFlow(std::string_view text, std::string_view lineName);
    static void FormatLocationID(std::string_view text, Dialogue& dialogue);
    /// Adds the line's own condition variables to the list, first-seen order.
    static void FormatConds(const Dialogue& dialogue, std::vector<std::string>& varNames);
    /// Reads the action entries; a pool entry names a line already in the store.
    void FormatAction(std::string_view text, Dialogue& dialogue);
    /// The legacy choice form; reaction dialogues always use it.
    static Dialogue::ChoicePtr StrToChoice_legacy(std::string_view text, int choiceIndex,
                                                  std::string_view lineName = {});
    /// The tagged choice form, into the slot (a new choice).
    static void StrToChoice(Dialogue::ChoicePtr& choice, std::string_view text, int choiceIndex);
    /// One tag of the tagged form on the current target (the choice, or a result when `result`).
    static void SetupCondBodyTypeVarChange(std::string_view tag, std::string_view content,
                                           Dialogue::Choice& choice, Dialogue::Result* result);
    /// Reader of an older starter column; nothing calls it.
    void DefineInit(std::string_view text, Dialogue& dialogue);

    // ---- conversion ----
    /// Builds the store from the main table's rows (the table found when the field is empty).
    void ConvertDBToData();
    /// One row into a record; `varNames` collects the variables its conditions name.
    DialoguePtr ConvertRow(int index, const std::string& name, const DialogueDBRow& row,
                           const GameData* worlds, const CharData* chars, std::vector<std::string>& varNames);
    /// The development path's last stage: does nothing.
    void ConvertSheetsToData() {}
    /// The default options: white speaker and body colours, eight text colours, two names.
    void ResetOptionsToDefault();
    /// Takes the options (reader form, colours, names) of another handler, such as the scene's.
    void CopyOptions(const DialogueHandler& from);

  private:
    bool LookupsOff() const;
};
