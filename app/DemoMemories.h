#pragma once
// The memory screens: the collection of one NPC's memories, and the card a gift unlocks in the
// running game.

namespace app {

void BuildMemoriesDemo();
void BuildMemoriesUnlockedDemo();

}  // namespace app
