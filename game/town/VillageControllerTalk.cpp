// The town controller's departure toward a route and its return of the NPCs to idle.
#include "engine/tween/Tweens.h"
#include "game/frame/MainController.h"
#include "game/presentation/UIBlockScreen.h"
#include "game/town/NPCAddOn.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

void VillageController::WalkToBattle() {
    walkingTo = WalkingTo::BATTLE;
    currentFocusIndex = -1;
    if (UIBlockScreen* blocker = UIBlockScreen::Instance()) blocker->BlockScreen(true);
    MainController* mc = MAIN_GAME();
    const float delay = mc ? mc->villageTransitionDelay : 2.0f;
    engine::Ref<VillageController> self(this);
    engine::Tweens::DelayedCall(
        this, delay,
        [self] {
            if (VillageController* town = self.get()) town->StartBattle();
        },
        false);
}

void VillageController::MakeEverybodyTalkAgain() {
    for (NPCController* npc : NPCController::GetNPCsByRoomIndex(currentFocusIndex))
        if (NPCAddOn* service = npc->NpcAddOn()) service->BackToIdle();
    if (NPCController* pet = NPCController::GetNPCType("pet", false))
        if (NPCAddOn* service = pet->NpcAddOn()) service->BackToIdle();
}
