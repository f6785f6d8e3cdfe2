/*
 * Picks a character's reaction line from condition tables and opens it in the conversation box. A
 * reaction check writes the facts of the moment into customSwitch, walks its table in order to the
 * first row that fits, and hands it to ShowRow, which may swap it for another row of its group.
 * Switches outlive the call, so a condition can also see values left by an earlier check until
 * ResetVariables runs. The dialogueType left by the last shown row decides which table
 * OpenDialogueByID searches.
 */
#include "game/dialogue/CustomDialogue.h"

#include "engine/core/Log.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueTables.h"
#include "game/dialogue/DialogueText.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCController.h"

using dialogue_text::ParseInt32;
using dialogue_text::Split;

CustomDialogue::CustomDialogue() {
    ResetVariables();
}

// The tables are components on this same object. The checks test for their table before using it
// and answer false without one.
void CustomDialogue::Awake() {
    customDialogueDB = engine::Ref<CustomDialogueDB>(GetComponent<CustomDialogueDB>());
    deliveryDialogueDB = engine::Ref<DeliveryDialogueDB>(GetComponent<DeliveryDialogueDB>());
    deliveryPostDialogueDB = engine::Ref<DeliveryPostDialogueDB>(GetComponent<DeliveryPostDialogueDB>());
    defeatedDialogueDB = engine::Ref<DefeatedDialogueDB>(GetComponent<DefeatedDialogueDB>());
    valentineDialogueDB = engine::Ref<ValentineDialogueDB>(GetComponent<ValentineDialogueDB>());
    hollowsEveDialogueDB = engine::Ref<HollowsEveDialogueDB>(GetComponent<HollowsEveDialogueDB>());
    wintertideDialogueDB = engine::Ref<WintertideDialogueDB>(GetComponent<WintertideDialogueDB>());
    petDialogueDB = engine::Ref<PetDialogueDB>(GetComponent<PetDialogueDB>());
}

// Puts the switches back to "not set": -1 for the facts, 0 for the event flags. With tier at -1
// the condition "tier >= 1" fails, but "tier < 3" holds, so a row meant for a known tier needs a
// lower bound too.
void CustomDialogue::ResetVariables() {
    customSwitch.clear();
    for (const char* name : {"random_group_id", "tier", "type", "like", "dislike", "neutral",
                             "post_checkpoint", "unlocked", "delivery_completed", "delivery_failed", "world"})
        customSwitch[name] = -1;
    for (const char* name : {"special", "valentine", "halloween", "christmas"}) customSwitch[name] = 0;
    dialogueType = DialogueType::NONE;
}

// All statements must hold. With like at 1 and tier at 3, "like = 1,tier >= 2" passes; with tier
// at 1 its second statement fails. The first failure ends the test, so later statements are not
// even checked for mistakes.
bool CustomDialogue::CheckVars(std::string_view fullStatement) const {
    for (const std::string& statement : Split(fullStatement, ","))
        if (!Compare(statement)) return false;
    return true;
}

bool CustomDialogue::Compare(std::string_view statement) const {
    // Blanks separate the parts: "tier >= 2" gives three, while "tier>=2" stays one part and fails
    // with the error below. Parts after the third are ignored.
    const std::vector<std::string> parts = Split(statement, std::vector<std::string_view>{" ", "\t"});
    if (parts.size() < 3) {
        engine::Log::Error("The reaction statement '" + std::string(statement) +
                           "' needs a switch, an operator and a value; it fails");
        return false;
    }
    const std::string& key = parts[0];
    const std::string& op = parts[1];
    auto it = customSwitch.find(key);
    if (it == customSwitch.end()) {
        engine::Log::Error("'" + key + "' is not recorded in system.");
        return false;
    }
    // Neither the operator nor the value is looked at, though the statement must still have its
    // three parts to get here.
    if (key == "random_group_id") return true;  // a group marker, not a test
    if (op != "=" && op != ">" && op != "<" && op != ">=" && op != "<=") return false;
    const auto value = ParseInt32(parts[2]);
    if (!value) {
        engine::Log::Error("The reaction statement '" + std::string(statement) + "' compares with '" +
                           parts[2] + "', which is not an integer; it fails");
        return false;
    }
    const std::int32_t have = it->second;
    if (op == "=") return have == *value;
    if (op == ">") return have > *value;
    if (op == "<") return have < *value;
    if (op == ">=") return have >= *value;
    return have <= *value;
}

// ---- asking for a reaction ----

std::string CustomDialogue::Speaker(std::string_view target) {
    // Any gap on the way (no controller, slot, character data, save or prefab id) falls back to
    // the target's own name, so the caller still has a name to build the line with.
    MainController* main = MainController::Instance();
    InitController* init = InitController::Instance();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    if (slot && chars)
        if (std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, target);
            save && !save->prefabID.empty())
            return save->prefabID;
    return std::string(target);
}

// Shows the row at `position` or, if it belongs to a group, a random row of that group. The
// conditions of the chosen row are not tested again: the row that matched answers for the whole
// group. `position` must be a valid index. True means a row was chosen, even if there is no
// conversation box to show it.
template <class Table>
bool CustomDialogue::ShowRow(const Table& table, std::size_t position, DialogueType type,
                             std::string_view target) {
    dialogueType = type;
    const std::string group = table.Rows[position]._group_id;
    if (!group.empty()) {
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < table.Rows.size(); ++i)
            if (table.Rows[i]._group_id == group) members.push_back(i);
        // The matched row is itself a member, so the list has at least one entry and the first
        // argument is at least 0; a group of three passes 2 and 0.
        position = members[static_cast<std::size_t>(
            Misc::GetRandomNumberInt(static_cast<int>(members.size()) - 1, 0))];
    }
    const auto& row = table.Rows[position];
    DialoguePtr line = CreateCustomDialogue(Speaker(target), row._body, row._choice_0, row._body_id);
    // The line takes its row's name, the same kind of id that OpenDialogueByID gives its lines.
    // The bound check covers a table with fewer names than rows.
    if (position < table.rowNames.size()) line->name = table.rowNames[position];
    if (UIDialogueController* box = UIDialogueController::Instance()) box->SetDialogue(line, true);
    return true;
}

bool CustomDialogue::CheckDialogue(std::string_view target, std::string_view type, int reaction, int tier,
                                   bool checkTier, int postCheckpoint) {
    const std::string kind = dialogue_text::ToLower(type);
    if (checkTier) {
        // Every tier below 2 counts as 1, so 0 or -1 still reaches the rows written for tier 1.
        if (tier < 2) tier = 1;
        if (type == "angry" && tier > 3) tier = 3;
    }
    // The reaction code becomes three flags: 2 gives like 0, dislike 1, neutral 0. A code outside
    // 1 to 3 clears all three.
    customSwitch["like"] = reaction == 1 ? 1 : 0;
    customSwitch["dislike"] = reaction == 2 ? 1 : 0;
    customSwitch["neutral"] = reaction == 3 ? 1 : 0;
    // A positive checkpoint number hides the tier: with tier 3 and checkpoint 2 the switch holds
    // -1, so a row asking for "tier >= 1" cannot match. With checkpoint 0 it holds 3.
    customSwitch["tier"] = postCheckpoint <= 0 ? tier : -1;
    // The order matters, since conditions compare with the position in this list: "gift" sets type
    // to 1 and "angry" to 4. Inserting a kind in the middle would change what existing conditions
    // mean.
    static const char* const kinds[] = {"normal", "gift", "receive", "checkpoint", "angry"};
    for (int i = 0; i < 5; ++i)
        if (kind == kinds[i]) customSwitch["type"] = i;
    customSwitch["post_checkpoint"] = postCheckpoint;
    const CustomDialogueDB* table = customDialogueDB.get();
    if (!table) return false;
    for (std::size_t i = 0; i < table->Rows.size(); ++i) {
        const CustomDialogueDBRow& row = table->Rows[i];
        // The row's kind is compared with the lower-cased argument, so an argument of "Gift" finds
        // a row marked "gift", but a row marked "Gift" is not found.
        if (row._person.empty() || row._type.empty() || row._person != target || row._type != kind) continue;
        if (!CheckVars(row._cond)) continue;
        // The first fitting row ends the search, so table order is priority: a narrow condition
        // has to stand above a broad one.
        return ShowRow(*table, i, DialogueType::CUSTOM, target);
    }
    return false;
}

// Rows here are not tied to a person: the conditions alone choose one, and `target` only decides
// who speaks it. A row with a blank condition is passed over.
bool CustomDialogue::CheckDeliveryDialogue(std::string_view target, bool deliveryCompleted,
                                           std::string_view type) {
    (void)type;  // not consulted: the postbox table has no kind column
    // The two flags are opposites, so a condition can ask for either outcome with "= 1".
    customSwitch["delivery_completed"] = deliveryCompleted ? 1 : 0;
    customSwitch["delivery_failed"] = deliveryCompleted ? 0 : 1;
    const DeliveryPostDialogueDB* table = deliveryPostDialogueDB.get();
    if (!table) return false;
    for (std::size_t i = 0; i < table->Rows.size(); ++i)
        if (!table->Rows[i]._cond.empty() && CheckVars(table->Rows[i]._cond))
            return ShowRow(*table, i, DialogueType::POST_DELIVERY, target);
    return false;
}

bool CustomDialogue::CheckDefeatedDialogue(std::string_view target, int world) {
    // Set before the walk because the conditions read it: with world 3, a row asking for "world >=
    // 2" fits.
    customSwitch["world"] = world;
    const DefeatedDialogueDB* table = defeatedDialogueDB.get();
    if (!table) return false;
    for (std::size_t i = 0; i < table->Rows.size(); ++i) {
        const DefeatedDialogueDBRow& row = table->Rows[i];
        if (!row._person.empty() && row._person == target && CheckVars(row._cond))
            return ShowRow(*table, i, DialogueType::DEFEATED, target);
    }
    return false;
}

namespace {
/// The seasonal and pet tables share one row test: person and condition set, person matching.
template <class Table>
int FirstPersonRow(const Table* table, std::string_view target, const CustomDialogue& reactions) {
    // -1 stands for both "no table" and "no row". Callers test for row >= 0 before they
    // dereference the table, so that test also guards against a null table.
    if (!table) return -1;
    for (std::size_t i = 0; i < table->Rows.size(); ++i) {
        const auto& row = table->Rows[i];
        if (!row._person.empty() && !row._cond.empty() && row._person == target &&
            reactions.CheckVars(row._cond))
            return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

// Reaction 2 has no flag of its own here: it reads as like 0 and neutral 0, and the dislike switch
// is not written.
bool CustomDialogue::CheckValentineDialogue(std::string_view target, int reaction, int unlocked) {
    customSwitch["like"] = reaction == 1 ? 1 : 0;
    customSwitch["neutral"] = reaction == 3 ? 1 : 0;
    customSwitch["unlocked"] = unlocked;
    const int row = FirstPersonRow(valentineDialogueDB.get(), target, *this);
    return row >= 0 &&
           ShowRow(*valentineDialogueDB, static_cast<std::size_t>(row), DialogueType::VALENTINE, target);
}

// Writes the same three switches as the valentine check and differs only in the table and the type
// it records.
bool CustomDialogue::CheckHalloweenDialogue(std::string_view target, int reaction, int unlocked) {
    customSwitch["like"] = reaction == 1 ? 1 : 0;
    customSwitch["neutral"] = reaction == 3 ? 1 : 0;
    customSwitch["unlocked"] = unlocked;
    const int row = FirstPersonRow(hollowsEveDialogueDB.get(), target, *this);
    return row >= 0 &&
           ShowRow(*hollowsEveDialogueDB, static_cast<std::size_t>(row), DialogueType::HALLOWEEN, target);
}

bool CustomDialogue::CheckChristmasDialogue(std::string_view target, int reaction, int unlocked) {
    customSwitch["like"] = reaction == 1 ? 1 : 0;
    customSwitch["neutral"] = reaction == 3 ? 1 : 0;
    customSwitch["unlocked"] = unlocked;
    const int row = FirstPersonRow(wintertideDialogueDB.get(), target, *this);
    return row >= 0 &&
           ShowRow(*wintertideDialogueDB, static_cast<std::size_t>(row), DialogueType::CHRISTMAS, target);
}

bool CustomDialogue::CheckPetDialogue(std::string_view target, int tier, int like, int unlocked) {
    customSwitch["tier"] = tier;
    // The value goes in as given, not as a reaction code: 2 stays 2, so "like >= 2" can hold here.
    customSwitch["like"] = like;
    customSwitch["unlocked"] = unlocked;
    const int row = FirstPersonRow(petDialogueDB.get(), target, *this);
    return row >= 0 && ShowRow(*petDialogueDB, static_cast<std::size_t>(row), DialogueType::PET, target);
}

// Opens one exact row by its id. Neither its conditions nor its group is consulted, so the caller
// gets the row it names or false.
bool CustomDialogue::OpenDialogueByID(std::string_view dialogueID, std::string_view target) {
    if (dialogueID.empty()) {
        engine::Log::Warning("Dialogue ID - " + std::string(dialogueID) +
                             " does not exist in Delivery Dialogue DB");
        return false;
    }
    // Generic, because each table is a type of its own while the steps from row to line are the
    // same.
    auto open = [&](const auto* table, DialogueType type) -> bool {
        if (!table) return false;
        const auto* found = table->GetRow(dialogueID);
        if (!found) return false;  // the table has logged it
        std::string speaker;
        // After a defeat `target` is used to look up a figure, and that figure's object name leads
        // to the speaker. If no figure is found, `target` itself is the speaker.
        if (type == DialogueType::DEFEATED) {
            speaker = std::string(target);
            if (NPCController* npc = NPCController::GetNPCType(target, false))
                speaker = Speaker(npc->gameObject()->name());
        } else {
            speaker = Speaker(target);
        }
        const auto& row = *found;
        DialoguePtr line = CreateCustomDialogue(speaker, row._body, row._choice_0, row._body_id);
        line->name = std::string(dialogueID);
        if (UIDialogueController* box = UIDialogueController::Instance()) box->SetDialogue(line, true);
        return true;
    };
    // The last shown row's type picks the single table to search: after a pet row, an id is looked
    // for only in the pet table, with no fallback to another.
    switch (dialogueType) {
        case DialogueType::CUSTOM:
            return open(customDialogueDB.get(), dialogueType);
        case DialogueType::POST_DELIVERY:
            return open(deliveryPostDialogueDB.get(), dialogueType);
        case DialogueType::DEFEATED:
            return open(defeatedDialogueDB.get(), dialogueType);
        case DialogueType::VALENTINE:
            return open(valentineDialogueDB.get(), dialogueType);
        case DialogueType::HALLOWEEN:
            return open(hollowsEveDialogueDB.get(), dialogueType);
        case DialogueType::CHRISTMAS:
            return open(wintertideDialogueDB.get(), dialogueType);
        case DialogueType::PET:
            return open(petDialogueDB.get(), dialogueType);
        case DialogueType::NONE:
        case DialogueType::DELIVERY:
            break;
    }
    // With no earlier reaction the id belongs to the delivery table. The type is set before the
    // search and stays even if the id is not found, so later ids go there too until a check shows
    // a row or ResetVariables runs.
    dialogueType = DialogueType::DELIVERY;
    return open(deliveryDialogueDB.get(), DialogueType::DELIVERY);
}

// Builds the line with exactly one choice, taken from the row's choice text.
DialoguePtr CustomDialogue::CreateCustomDialogue(std::string_view name, std::string_view body,
                                                 std::string_view rawChoice, std::string_view bodyId) const {
    Dialogue::ChoicePtr choice = DialogueHandler::StrToChoice_legacy(rawChoice, 0);
    // An empty choice stands in when the text yields none, since the steps below dereference it.
    if (!choice) choice = std::make_shared<Dialogue::Choice>();
    choice->canUse = true;
    if (!choice->results.empty() && choice->results[0]) choice->results[0]->canUse = true;
    // The name serves as both the shown name and the prefab id unless the character data knows the
    // character.
    std::string subject(name), rawSubject(name);
    InitController* init = InitController::Instance();
    if (const CharData* chars = init ? init->curCharData().get() : nullptr)
        if (CharData::NPCPtr npc = chars->GetNPCData(name)) {
            subject = npc->displayName;
            rawSubject = npc->prefabID;
        }
    DialogueHandler* handler = DialogueHandler::Find();
    // Without a handler the body is shown as the table holds it, tags included.
    std::string text = handler ? handler->CheckForTags(body, "") : std::string(body);
    return std::make_shared<Dialogue>(subject, rawSubject, text, std::vector<Dialogue::ChoicePtr>{choice},
                                      std::string(bodyId));
}

namespace {
bool Holds(const std::vector<std::string>& names, std::string_view id) {
    return std::find(names.begin(), names.end(), id) != names.end();
}
}  // namespace

// Searches the row names directly, so asking about an id neither opens a line nor changes
// dialogueType. An absent table answers false.
bool CustomDialogue::HasDeliveryRow(std::string_view id) const {
    return deliveryDialogueDB && Holds(deliveryDialogueDB->rowNames, id);
}
bool CustomDialogue::HasDateableRow(std::string_view id) const {
    return customDialogueDB && Holds(customDialogueDB->rowNames, id);
}
bool CustomDialogue::HasDefeatedRow(std::string_view id) const {
    return defeatedDialogueDB && Holds(defeatedDialogueDB->rowNames, id);
}
