/*
 * Opens the delivery popup on a tap and puts the NPC, the dialogue flag and the town's HUD back to
 * idle afterwards. Awake registers the add-on, which DeliveryController reaches through current()
 * and tests for null.
 */
#include "game/quests/DeliveryQuest.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "game/dialogue/DialogueList.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
struct CurrentTag {};
engine::Ref<DeliveryQuest>& Current() {
    return engine::RuntimeStatic<engine::Ref<DeliveryQuest>, CurrentTag>();
}
}  // namespace

DeliveryQuest* DeliveryQuest::current() {
    return Current().get();
}

void DeliveryQuest::Awake() {
    // The latest add-on to wake replaces the one before.
    Current() = engine::Ref<DeliveryQuest>(this);
}

bool DeliveryQuest::Interact() {
    ToIdle();
    if (PopupManager* popups = POPUP_MANAGER()) {
        try {
            popups->OpenPopup("Delivery Selection");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Delivery board: {}", e.what());
        }
    }
    // Has to follow ToIdle, which shows the indicators again.
    if (VillageController* town = VILLAGE()) town->HideAllIndicators();
    return true;
}

void DeliveryQuest::ToIdle() {
    NPCAddOn::ToIdle();
    DialogueList::setDialogueRunning(false);
    if (UIVillageController* hud = UI_VILLAGE()) hud->SlideGoBtnUp(true, 0.3f, 0.0f);
    if (VillageController* town = VILLAGE()) town->ShowIndicators();
}
