/*
 * Turns the main dialogue table into the store that the rest of the game asks for lines, and keeps
 * the text colours and name tags used on the way. Awake runs ConvertDBToData, which empties the
 * store, loads the table, turns each row into a record through ConvertRow and last creates the
 * variables gathered from the rows. Lookups by name pass through LookupsOff first and then go to
 * DialogueData. Starter lines are also listed by category during the conversion.
 */
#include "game/dialogue/DialogueHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/devtools/DeveloperMode.h"
#include "game/dialogue/DialogueTables.h"
#include "game/dialogue/DialogueText.h"
#include "game/frame/InitController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"

using dialogue_text::ToLower;

// The store, the categories and convertingSheets are not listed; ConvertDBToData sets them afresh.
ENGINE_FIELDS_DEFINE(DialogueHandler,
                     ENGINE_FIELD(dialogueDB) ENGINE_FIELD(useLegacyCode) ENGINE_FIELD(defSubjectColor)
                         ENGINE_FIELD(defBodyColor) ENGINE_FIELD(textColors) ENGINE_FIELD(charNames))

namespace {
std::vector<DialogueHandler::TextColor> DefaultTextColors() {
    return {{"potion", {1.0f, 1.0f, 1.0f, 1.0f}},
            {"player", {1.0f, 0.8f, 0.2f, 1.0f}},
            {"village", {0.0f, 1.0f, 0.8f, 1.0f}},
            {"gear", {0.8f, 0.8f, 0.8f, 1.0f}},
            {"Stat_STR", {0.8f, 0.2f, 0.2f, 1.0f}},
            {"Stat_AGI", {0.0f, 0.8f, 0.4f, 1.0f}},
            {"Stat_INT", {11.0f / 255.0f, 154.0f / 255.0f, 241.0f / 255.0f, 1.0f}},
            {"Stat_VIT", {247.0f / 255.0f, 137.0f / 255.0f, 18.0f / 255.0f, 1.0f}}};
}
std::vector<DialogueHandler::CharName> DefaultCharNames() {
    return {{"Hero", "<hero>satchelier</hero>", "player"}, {"VILLAGE", "Pompon", "village"}};
}
}  // namespace

DialogueHandler::DialogueHandler() : textColors(DefaultTextColors()), charNames(DefaultCharNames()) {}

void DialogueHandler::Awake() {
    ConvertDBToData();
}

// The start-up controller's handler takes precedence over the singleton; the result can still be
// null when neither exists.
DialogueHandler* DialogueHandler::Find() {
    if (InitController* init = InitController::Instance())
        if (DialogueHandler* handler = init->dialogueHandler()) return handler;
    return Instance();
}

bool DialogueHandler::LookupsOff() const {
    // Blocks lookups for everyone while sheets are converted; ConvertDBToData clears the flag and
    // so opens them again.
    if (convertingSheets) return true;
    // The sheet import only exists for developers; for players the flag changes nothing.
    InitController* init = InitController::Instance();
    return init && init->useCSV && DeveloperModeEnabled();
}

DialoguePtr DialogueHandler::GetDialogue(std::string_view name, bool checkCond) {
    if (LookupsOff()) return nullptr;
    return dialogueData.GetDialogue(name, checkCond);
}

void DialogueHandler::ApplyVarChanges(const std::vector<Dialogue::Cond>& changes) {
    dialogueData.ApplyVarChanges(changes);
}

std::shared_ptr<GameVar> DialogueHandler::GetGameVars(std::string_view name) {
    for (const auto& var : dialogueData.gameVars)
        if (var && var->id == name) return var;
    // Never null: an unknown name gets a fresh variable that is not added to the store, so changes
    // made to it are seen only by its holder. A known name gives the stored record itself.
    return std::make_shared<GameVar>(std::string(name), "-1");
}

const std::vector<std::string>* DialogueHandler::GetStarterDialogues(std::string_view category) const {
    // The pointer leads into dialogueCategories, so it must not be kept across a conversion or an
    // added category.
    for (const DialogueCategory& c : dialogueCategories)
        if (c.category == category) return &c.dlgIDs;
    return nullptr;
}

void DialogueHandler::AddDialogueToCategory(std::string_view category, std::string_view dialogueName) {
    if (category.empty() || dialogueName.empty()) return;
    for (DialogueCategory& c : dialogueCategories) {
        if (c.category == category) {
            // Names are appended without a check for duplicates, in the order the rows are
            // converted.
            c.dlgIDs.emplace_back(dialogueName);
            return;
        }
    }
    dialogueCategories.emplace_back(std::string(category), std::string(dialogueName));
}

engine::Color DialogueHandler::GetTextColor(std::string_view name, std::optional<engine::Color> def) const {
    // Only the table side is lower-cased: a name asked for in capitals never matches.
    for (const TextColor& c : textColors)
        if (ToLower(c.name) == name) return c.color;
    return def.value_or(engine::Color::white());
}

const DialogueHandler::CharName* DialogueHandler::GetCharName(std::string_view tag) const {
    // Both sides are lower-cased, so "HERO" finds "Hero". The pointer returned leads into
    // charNames and dies when the options are reset or copied.
    const std::string wanted = ToLower(tag);
    for (const CharName& c : charNames)
        if (ToLower(c.tag) == wanted) return &c;
    return nullptr;
}

void DialogueHandler::ResetOptionsToDefault() {
    defSubjectColor = engine::Color::white();
    defBodyColor = engine::Color::white();
    textColors = DefaultTextColors();
    charNames = DefaultCharNames();
}

// Copies options only. Subjects were already filtered with the old colours during conversion and
// keep them until ConvertDBToData runs again.
void DialogueHandler::CopyOptions(const DialogueHandler& from) {
    useLegacyCode = from.useLegacyCode;
    defSubjectColor = from.defSubjectColor;
    defBodyColor = from.defBodyColor;
    textColors = from.textColors;
    charNames = from.charNames;
}

// ---------------------------------------------------------------- conversion

DialoguePtr DialogueHandler::ConvertRow(int index, const std::string& name, const DialogueDBRow& row,
                                        const GameData* worlds, const CharData* chars,
                                        std::vector<std::string>& varNames) {
    // The row index becomes the id, which must agree with rowIds for a lookup by name to reach
    // this record.
    auto d = std::make_shared<Dialogue>(index);
    d->name = name;
    d->conds = StrToConds(row._cond);
    d->bodyRaw = row._body;
    d->_bodyId = row._body_id;
    if (!row._body.empty()) {
        d->_body = CheckForTags(row._body, name, worlds);
        // A single entry is below the two that GetBody needs for a draw, so on its own it leaves
        // _body in use.
        d->bodyRand = {name};
    }
    d->type = row._type;
    FormatLocationID(row._location_id, *d);
    FormatConds(*d, varNames);
    FormatAction(row._action, *d);
    // Copied before the filter, so subjectRaw keeps the text without the character's tag applied.
    d->subjectRaw = d->subject;
    if (!d->subject.empty()) d->subject = FilterTextWithCharTag(d->subject, chars, defSubjectColor);
    Dialogue::ChoicePtr choice;
    if (!row._choice_0.empty()) {
        if (useLegacyCode)
            choice = StrToChoice_legacy(row._choice_0, 0, name);
        else
            StrToChoice(choice, row._choice_0, 0);
    }
    // There is one slot and it is never null; a row without a choice gets a blank one, which
    // UpdateDialogue closes for its empty body.
    d->choices = {choice ? choice : std::make_shared<Dialogue::Choice>()};
    // A location makes the line a starter, which lets it pass a checked lookup even without
    // conditions. With an empty type it is still a starter but joins no category.
    d->isInit = !d->locationID.empty();
    if (d->isInit) AddDialogueToCategory(d->type, d->name);
    return d;
}

void DialogueHandler::ConvertDBToData() {
    convertingSheets = false;
    engine::Log::Info("----- Convert DB to Data -----");
    // Records handed out earlier stay alive through their shared pointers but no longer belong to
    // the store, so later refreshes miss them.
    dialogueData = DialogueData{};
    dialogueCategories.clear();
    DialogueDB* db = dialogueDB.get();
    // Tried in order: the table set on this handler, one on the same object, then any in the
    // scene. The one found is remembered for the next conversion.
    if (!db) db = GetComponent<DialogueDB>();
    if (!db) db = engine::FindObjectOfType<DialogueDB>(true);
    if (!db) {
        engine::Log::Error("No main dialogue table in the scene; the dialogue store is empty");
        return;
    }
    dialogueDB = engine::Ref<DialogueDB>(db);
    db->Load();

    std::shared_ptr<GameData> worlds;
    std::shared_ptr<CharData> chars;
    if (InitController* init = InitController::Instance())
        worlds = init->CurGameData(), chars = init->curCharData();
    // Each of the two is loaded separately if the controller is absent or has none; the local
    // shared pointers keep them alive while ConvertRow uses the raw ones.
    if (!worlds) worlds = GameData::Load();
    if (!chars) chars = CharData::Load();

    // emplace keeps the first entry: if rows 3 and 7 share a name, it leads to 3, and row 7 can be
    // reached only by its index.
    for (std::size_t i = 0; i < db->rowNames.size(); ++i)
        dialogueData.rowIds.emplace(db->rowNames[i], int(i));
    std::vector<std::string> varNames;
    std::vector<std::string> seen;
    // Appended one by one, so a pool entry finds only the lines above it, as the table is written.
    for (std::size_t i = 0; i < db->Rows.size(); ++i) {
        // rowNames and Rows run in parallel, so rowNames must be at least as long as Rows.
        const std::string& name = db->rowNames[i];
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            engine::Log::Warning("<color=red>There appears to be multiple dialogues of the same name (" +
                                 name + ") in document.</color>");
        seen.push_back(name);
        dialogueData.dialogues.push_back(
            ConvertRow(static_cast<int>(i), name, db->Rows[i], worlds.get(), chars.get(), varNames));
    }
    // Made after all rows, once varNames is complete.
    for (const std::string& var : varNames) {
        auto v = std::make_shared<GameVar>(var, "0");
        // Only the default is 999; it becomes the value when ResetGameVarsToDefault runs.
        // Variables without this ending are not marked for that reset here.
        if (var.ends_with("_hp_percent")) {
            v->canSetDefault = true;
            v->defaultValue = "999";
        }
        dialogueData.gameVars.push_back(std::move(v));
    }
}
