#include "game/town/NPCAddOn.h"

#include "game/town/NPCController.h"

NPCController* NPCAddOn::npcComp() {
    if (!tryGetNpc_) {
        tryGetNpc_ = true;
        npc_ = engine::Ref<NPCController>(GetComponent<NPCController>());
    }
    return npc_.get();
}

void NPCAddOn::ToIdle() {
    // On a route the knight goes on with the run as well; that arrives with his battle moves.
    if (NPCController* npc = npcComp()) npc->setCurState(NPCController::State::END);
}
