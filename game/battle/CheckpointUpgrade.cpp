/*
 * Offers an upgrade at a checkpoint NPC and lets the knight run on once the screen closes.
 * Interact fills the shared screen and listens to it; OnCheckpointUpgrade undoes the listening,
 * sets the NPC idle and resumes the battle.
 */
#include "game/battle/CheckpointUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UICheckpointUpgrade.h"
#include "game/frame/MainController.h"
#include "game/town/NPCController.h"

void CheckpointUpgrade::Interact() {
    UICheckpointUpgrade* screen = UICheckpointUpgrade::Instance();
    if (!screen) {
        // Without the screen the offer is skipped, so the route is not held at the NPC.
        engine::Log::Warning("No checkpoint screen; the knight runs on");
        OnCheckpointUpgrade(false);
        return;
    }
    screen->upgradeCond = upgradeCond;
    // The screen is shared, so bonuses left from an earlier checkpoint must go first. It is filled
    // before it is enabled.
    screen->statBonuses.clear();
    for (const StatData::ValuePlusType& bonus : statBonuses)
        screen->statBonuses.push_back(bonus.ConvertToVP());
    screen->setEnabled(true);
    screen->onCheckpointUpgrade.RemoveListener(this, &CheckpointUpgrade::OnCheckpointUpgrade);
    screen->onCheckpointUpgrade.AddListener(this, &CheckpointUpgrade::OnCheckpointUpgrade);
}

void CheckpointUpgrade::OnCheckpointUpgrade(bool isOpen) {
    // The event also reports the opening; only the closing counts.
    if (isOpen) return;
    if (UICheckpointUpgrade* screen = UICheckpointUpgrade::Instance())
        screen->onCheckpointUpgrade.RemoveListener(this, &CheckpointUpgrade::OnCheckpointUpgrade);
    if (NPCController* npc = GetComponent<NPCController>()) npc->setCurState(NPCController::State::IDLE);
    MainController* main = CachedObject::MAIN_GAME();
    if (main && main->CurState() == MainController::State::BATTLE)
        if (PlayerController* knight = PlayerController::Instance()) knight->ContinueBattle(true);
}

// The screen may outlive this NPC and must not call a destroyed listener.
void CheckpointUpgrade::OnDestroy() {
    if (UICheckpointUpgrade* screen = UICheckpointUpgrade::Instance())
        screen->onCheckpointUpgrade.RemoveListener(this, &CheckpointUpgrade::OnCheckpointUpgrade);
}
