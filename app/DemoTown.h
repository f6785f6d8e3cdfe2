#pragma once
// Developer demos "--demo town" (the sample world's street built from its layout) and
// "--demo level-selection" (the route selection over it, routes then areas) and "--demo recovery"
// (the recovery popup the go button opens at low health).

namespace app {

void BuildTownDemo();
void BuildLevelSelectionDemo();
/// The town with indicator bubbles at both edges and over an NPC ("--demo bubbles").
void BuildBubblesDemo();
void BuildRecoveryDemo();
/// The quit prompt's in-game panel over the street; D hands the mailbox a native dialog
/// ("--demo native-messages").
void BuildNativeMessagesDemo();

}  // namespace app
