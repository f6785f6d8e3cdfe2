#pragma once
// The conversations' shared busy flag: set while a conversation runs, and by the battle pause when
// the player leaves a route, so nothing starts a conversation while the knight walks back. Cleared
// when the runtime is torn down.

#include <string_view>

class DialogueList {
  public:
    /// Starts the first dialogue bound to the location trigger ("PRE-BATTLE", "POST-BATTLE",
    /// "BATTLE", "LOCATION") at the current place; true when one started.
    static bool CheckForDialogue(std::string_view locationType);
    /// A conversation (or a flow that stands for one) is running.
    static bool DialogueRunning();
    static void setDialogueRunning(bool running);
};
