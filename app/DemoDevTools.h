#pragma once
// Developer demos of the developer tools, run with the developer setting on:
// "--demo debug-options": the option page open, with the "Buff" and "Save Slot" options pinned.
// "--demo console": the docked console after "ONLY_SHOW player" and "TESTING": the matching
//   plain lines in green under the yellow status lines.
// "--demo dialogue-test": the dialogue stepper open over a sample dialogue and its choices.

namespace app {

void BuildDebugOptionsDemo();
void BuildConsoleDemo();
void BuildDialogueTestDemo();

}  // namespace app
