#pragma once
// Dialogues opened by id or by an NPC's reaction, outside the location triggers.
#include <string>

class CustomDialogue {
  public:
    /// Opens the dialogue with that id, spoken with the named NPC; true when it opened.
    static bool OpenDialogueByID(const std::string& dialogueID, const std::string& target);
};
