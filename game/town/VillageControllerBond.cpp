// The pet's return to the knight's house after a conversation took it away.
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

void VillageController::MovePetToSatchelier() {
    // The pet's walk is drawn by the town scene; what the game keeps is that it is home again.
    petHidden = false;
    if (NPCController* pet = NPCController::GetNPCType("pet", false)) pet->gameObject()->SetActive(true);
}
