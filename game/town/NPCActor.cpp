/*
 * Turns a dialogue step into an act of the figure on the same object: its value picks the act, its
 * action names the emotion or animation.
 */
#include "game/town/NPCActor.h"

#include "game/town/NPCController.h"

NPCController* NPCActor::Npc() {
    if (!tryGetNpc_) {
        tryGetNpc_ = true;
        npc_ = engine::Ref<NPCController>(GetComponent<NPCController>());
    }
    return npc_.get();
}

void NPCActor::Flow(const Dialogue::Flow& flow) {
    NPCController* npc = Npc();
    if (!npc) return;
    const std::string action = flow.action.value_or("");
    if (flow.value == "hide") {
        npc->setCurState(NPCController::State::WALK_AWAY);
    } else if (flow.value == "emotion") {
        npc->ShowEmotion(action, 0, -1.0f);
    } else if (flow.value == "animation") {
        engine::SkeletonAnimation* skel = npc->SkelAnim();
        // An animation the skeleton lacks is skipped, so the current one keeps playing.
        if (skel && skel->state() && skel->state()->HasAnimation(action))
            skel->state()->SetAnimation(0, action, true);
    }
}
