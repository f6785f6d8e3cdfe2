#include "game/dialogue/CustomDialogue.h"

#include "engine/core/Log.h"

bool CustomDialogue::OpenDialogueByID(const std::string& dialogueID, const std::string& target) {
    // No dialogue table is loaded into the store yet: the caller's flow goes on without it.
    engine::Log::Infof("Dialogue {} with {} is not in the dialogue store", dialogueID, target);
    return false;
}
