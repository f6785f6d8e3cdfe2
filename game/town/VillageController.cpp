#include "game/town/VillageController.h"

#include <algorithm>
#include <cctype>

#include "engine/tween/Tweens.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/MainController.h"
#include "game/town/UIVillageController.h"

engine::Routine VillageController::Setup() {
    OnPreSetupVillage.Invoke(*this);
    OnSetupVillage.Invoke(*this);
    // The town's houses and NPCs are built here once the town content exists; the empty town
    // still takes its frame so waiting callers see a real routine.
    co_await engine::NextFrame{};
}

void VillageController::StartBattle() {
    walkingTo = WalkingTo::NONE;
    if (MainController* main = CachedObject::MAIN_GAME()) main->ChangeState(MainController::State::BATTLE);
}

void VillageController::GoToVillage() {
    walkingTo = WalkingTo::NONE;
    if (MainController* main = CachedObject::MAIN_GAME()) main->ChangeState(MainController::State::VILLAGE);
}

void VillageController::FocusOnNPC(int houseIndex, float speed, bool walk) {
    (void)walk;  // the knight's walk is drawn by the town scene; arrival is what the flow needs
    const float seconds = speed < 0.0f ? kDefaultFocusSeconds : speed;
    engine::Tweens::DelayedCall(this, seconds, [this, houseIndex] {
        currentFocusIndex = houseIndex;
        UIVillageController* hud = UIVillageController::Instance();
        if (hud && hud->flowCheckDialogue) {
            hud->flowCheckDialogue = false;
            DialogueList::CheckForDialogue("LOCATION", false, true);
        }
    });
}

void VillageController::GoToBattleOrNextWorld(bool worldCheck, bool goToBattle) {
    (void)worldCheck;  // the walk to another world is the town entry's own check
    if (goToBattle) {
        WalkToBattle();
        return;
    }
    walkingTo = WalkingTo::VILLAGE;
    GoToVillage();
}

int VillageController::FindBuildingIndex(std::string_view text) const {
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    if (!world) return -1;
    const auto& houses = world->townLayout.houses;
    for (std::size_t i = 0; i < houses.size(); ++i) {
        std::string lower = houses[i].name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}
