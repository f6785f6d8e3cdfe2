/*
 * Answers, for each kind of speaker, whether it may step forward after a defeat. CheckDeadFlow
 * asks the rules in turn and takes the first yes. The rules here start with BaseAvailable, then
 * look at the state of the knight, the town, the bundles or the events.
 */
#include "game/quests/DeathFlowComponent.h"

#include "game/battle/PlayerController.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/DeathFlowController.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

bool DeathFlowComponent::BaseAvailable() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Bars the same speaker twice running, even when its cooldown is 0.
    if (slot && target == slot->prevDeathFlowTarget) return false;
    DeathFlowController* controller = DeathFlowController::Instance();
    const int left = controller ? controller->GetCooldownValue(target) : -1;
    // Only a positive count bars the rule; -1, for no controller or no status, passes like 0.
    return left <= 0;
}

bool DeathFlowComponent::DateableAvailable(std::string_view worldID, std::string_view npc) const {
    if (!BaseAvailable()) return false;
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    return world && world->worldID == worldID && NPCController::GetNPC(npc, false) != nullptr;
}

bool DeadFlowInnkeeper::CheckAvailability() {
    if (!BaseAvailable()) return false;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Without a slot, or with either index below 0, stat points are not looked at; otherwise at
    // least one must be unspent.
    if (!slot || slot->skillChargeIndex < 0 || slot->skillBlockIndex < 0) return true;
    return PlayerController::GetTotalStatPoints(slot->level) > PlayerController::GetUsedStatPoints();
}

bool DeadFlowBlacksmith::CheckAvailability() {
    if (!BaseAvailable()) return false;
    VillageController* town = VillageController::Instance();
    return town && town->blacksmithNpc && town->hasItemToUpgrade;
}

bool DeadFlowAlchemist::CheckAvailability() {
    if (!BaseAvailable()) return false;
    VillageController* town = VillageController::Instance();
    return town && town->alchemistNpc && town->hasItemToUpgradePotion;
}

bool DeadFlowBundle::CheckAvailability() {
    if (!BaseAvailable()) return false;
    BundleController* bundles = BundleController::Instance();
    return bundles && !bundles->statusWrapper.activatedBundleID.empty();
}

bool DeadFlowEvent::CheckAvailability() {
    return BaseAvailable() && Global::HasSpecialEvent();
}
