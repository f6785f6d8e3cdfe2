#include "game/dialogue/CustomDialogue.h"

#include "engine/core/Log.h"
#include "game/dialogue/DialogueTables.h"
#include "game/dialogue/DialogueText.h"

using dialogue_text::ParseInt32;
using dialogue_text::Split;

CustomDialogue::CustomDialogue() {
    ResetVariables();
}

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

void CustomDialogue::ResetVariables() {
    customSwitch.clear();
    for (const char* name : {"random_group_id", "tier", "type", "like", "dislike", "neutral",
                             "post_checkpoint", "unlocked", "delivery_completed", "delivery_failed", "world"})
        customSwitch[name] = -1;
    for (const char* name : {"special", "valentine", "halloween", "christmas"}) customSwitch[name] = 0;
    dialogueType = DialogueType::NONE;
}

bool CustomDialogue::CheckVars(std::string_view fullStatement) const {
    for (const std::string& statement : Split(fullStatement, ","))
        if (!Compare(statement)) return false;
    return true;
}

bool CustomDialogue::Compare(std::string_view statement) const {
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

bool CustomDialogue::OpenDialogueByID(const std::string& dialogueID, const std::string& target) {
    // The conversation box does not open reaction dialogues yet: the caller's flow goes on without it.
    engine::Log::Infof("Dialogue {} with {} is not opened: no conversation box takes it yet", dialogueID,
                       target);
    return false;
}
