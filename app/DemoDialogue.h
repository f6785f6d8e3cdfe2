#pragma once
// The developer scene of the conversation box in the town.

namespace app {

/// The game's town with two NPCs: the pet's town line, then the dateable NPC's reaction.
void BuildDialogueTownDemo();

}  // namespace app
