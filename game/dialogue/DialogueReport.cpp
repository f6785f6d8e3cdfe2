/*
 * Turns the dialogue store into readable text. Small helpers join lists into one-line pieces,
 * PrintDialogue writes a record with them, and PrintDialogueStore walks the records, categories
 * and variables. PrintShippedDialogues builds a temporary object tree, loads the tables, gives a
 * fresh handler the scene's options, lets it convert on activation, prints the result and destroys
 * the tree. The order matters: tables and options must be in place before the handler wakes.
 */
#include "game/dialogue/DialogueReport.h"

#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueTables.h"

namespace {
// Items "a" and "b" become "[a, b]"; an empty list becomes "[]".
std::string List(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out + "]";
}
std::string Conds(const std::vector<Dialogue::Cond>& conds) {
    std::vector<std::string> items;
    for (const auto& c : conds) items.push_back(c.type + " " + c.comparer + " " + c.value);
    return List(items);
}
// A step with target "door", value "2" and action "open" prints as "door>2>open"; without an
// action it ends after the value.
std::string Flows(const std::vector<Dialogue::Flow>& flows) {
    std::vector<std::string> items;
    for (const auto& f : flows) items.push_back(f.target + ">" + f.value + (f.action ? ">" + *f.action : ""));
    return List(items);
}
}  // namespace

void PrintDialogue(std::ostream& out, const Dialogue& d) {
    out << "dialogue " << d.id << " " << d.name << "\n";
    out << "  type: " << d.type << "  location: " << d.locationID << "  char: " << d.charID
        << "  starter: " << (d.isInit ? "yes" : "no") << "  repeatable: " << (d.repeatable ? "yes" : "no")
        << "  hidden: " << (d.isHidden ? "yes" : "no") << "\n";
    out << "  conds: " << Conds(d.conds) << "\n";
    out << "  subject: " << d.subject << "  (raw " << d.subjectRaw << ")\n";
    out << "  body: " << d._body << "  (id " << d._bodyId << ")\n";
    out << "  bodyRand: " << List(d.bodyRand) << "\n";
    // From here on empty fields are left out, so a missing line means there was nothing to print.
    if (!d.inventory_remove.empty()) out << "  give: " << List(d.inventory_remove) << "\n";
    if (!d.inventory_add.empty()) out << "  receive: " << List(d.inventory_add) << "\n";
    if (!d.inventory_equip.empty()) out << "  equip: " << List(d.inventory_equip) << "\n";
    if (!d.inventory_lose.empty()) out << "  lose: " << List(d.inventory_lose) << "\n";
    if (!d.uiToOpenAfter.empty()) out << "  ui after: " << d.uiToOpenAfter << "\n";
    if (!d.transferToVillage.empty())
        out << "  transfer: " << d.transferToVillage << (d.transferToBattle ? " (battle)" : "")
            << (d.transferImmediate ? " (immediate)" : "") << "\n";
    for (const auto& a : d.actions) out << "  action: " << ToString(a.type) << " " << a.value << "\n";
    if (!d.flows.empty()) out << "  flows: " << Flows(d.flows) << "\n";
    if (!d.endFlows.empty()) out << "  end flows: " << Flows(d.endFlows) << "\n";
    for (const auto& c : d.choices) {
        if (!c) continue;
        out << "  choice: " << c->body << "  type " << ToString(c->type) << "  conds " << Conds(c->conds)
            << "  changes " << Conds(c->varChanges) << "\n";
        // The number is the slot's position, so an empty slot leaves a gap: with slot 1 of three
        // null, results 0 and 2 are printed.
        for (std::size_t i = 0; i < c->results.size(); ++i)
            if (const auto& r = c->results[i])
                out << "    result " << i << ": " << r->body << "  conds " << Conds(r->conds) << "  changes "
                    << Conds(r->varChanges) << "\n";
    }
}

void PrintDialogueStore(std::ostream& out, const DialogueHandler& handler) {
    const DialogueData& store = handler.dialogueData;
    // Null entries count here but are skipped below, so the number can exceed the records listed.
    out << "dialogues: " << store.dialogues.size() << "\n";
    for (const DialoguePtr& d : store.dialogues)
        if (d) PrintDialogue(out, *d);
    out << "categories: " << handler.dialogueCategories.size() << "\n";
    for (const DialogueCategory& c : handler.dialogueCategories)
        out << "  " << c.category << ": " << List(c.dlgIDs) << "\n";
    out << "variables: " << store.gameVars.size() << "\n";
    for (const auto& v : store.gameVars)
        if (v)
            out << "  " << v->id << " = " << v->value
                << (v->canSetDefault ? " (resets to " + v->defaultValue + ")" : std::string()) << "\n";
}

bool UseSceneDialogueOptions(DialogueHandler& handler) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto scene = bundle ? bundle->LoadTemplate(engine::Bundle::KeyFor("MainSceneRoot/MainSceneRoot",
                                                                      engine::Bundle::kTemplateSuffix))
                        : nullptr;
    // A missing bundle, template or root, or a scene without a handler, all end in the same logged
    // failure, and the handler keeps the options it had.
    const DialogueHandler* options =
        scene && scene->root() ? scene->root()->GetComponentInChildren<DialogueHandler>(true) : nullptr;
    if (!options) {
        engine::Log::Error("The main scene has no dialogue handler to take the dialogue options from");
        return false;
    }
    handler.CopyOptions(*options);
    return true;
}

bool PrintShippedDialogues(std::ostream& out) {
    auto* go = engine::GameObject::Create("DialogueReport");
    std::vector<SheetTableBase*> tables = AddEveryDialogueTable(go);
    bool ok = true;
    out << "tables:\n";
    for (SheetTableBase* t : tables) {
        // Load stands before ok in the test so that every table is still loaded and counted after
        // one has failed.
        ok = t->Load() && ok;
        out << "  " << t->typeName() << ": " << t->rowNames.size() << " rows\n";
    }
    // Converted as the scene converts it: with the scene's reader form, colours and names.
    auto* holder = engine::GameObject::Create("DialogueHandler", go);
    // Kept inactive so that Awake, which converts the table, waits until the table reference and
    // the options are set; SetActive(true) then triggers the conversion.
    holder->SetActive(false);
    DialogueHandler* handler = holder->AddComponent<DialogueHandler>();
    handler->dialogueDB = engine::Ref<DialogueDB>(go->GetComponent<DialogueDB>());
    ok = UseSceneDialogueOptions(*handler) && ok;
    holder->SetActive(true);
    PrintDialogueStore(out, *handler);
    // The tables and the handler sit on or under this object, so one call removes them all.
    engine::Object::Destroy(go);
    // False when a table or the options failed, though the report has been written anyway.
    return ok;
}
