#include "game/town/Pet.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/InitController.h"
#include "game/frame/Misc.h"
#include "game/presentation/PopupManager.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

bool Pet::Interact() {
    if (isMoving) return false;
    NPCController* npc = npcComp();
    if (!npc) return false;
    std::shared_ptr<NPC::Save> save = npc->NpcSave();
    SetFacing(false);
    if (!save || !save->pet.isAdopted) return true;
    const std::string action = ShuffleAction(save->pet.unlockedActions);
    engine::SkeletonAnimation* skel = npc->SkelAnim();
    if (action.empty() || !skel || !skel->state() || !skel->state()->HasAnimation(action)) {
        ToIdle();
        return true;
    }
    skel->state()->SetAnimation(0, action, false);
    engine::Ref<Pet> self(this);
    engine::Tweens::DelayedCall(
        this, skel->state()->GetDuration(action),
        [self] {
            if (Pet* pet = self.get()) pet->ToIdle();
        },
        false);
    return true;
}

std::string Pet::ShuffleAction(const std::vector<std::string>& random) {
    if (random.empty()) return {};
    if (bag_.empty()) {
        bag_ = random;
        Misc::Shuffle(bag_);
        for (int i = 0; i < 10000 && bag_.size() > 1 && bag_.back() == previous_; ++i) Misc::Shuffle(bag_);
    }
    previous_ = bag_.back();
    bag_.pop_back();
    return previous_;
}

void Pet::ToIdle() {
    NPCController* npc = npcComp();
    if (npc && NPCController::interactedNPC() == npc) NPCController::setInteractedNPC(nullptr);
    NPCAddOn::ToIdle();
    DialogueList::setDialogueRunning(false);
    if (VillageController* town = VillageController::Instance()) town->ShowIndicators();
}

void Pet::AdoptCheck() {
    if (isMoving) return;
    NPCController* npc = npcComp();
    std::shared_ptr<NPC::Save> save = npc ? npc->NpcSave() : nullptr;
    if (!save || save->pet.isAdopted) return;
    // The adoption screen and its payment belong to the pet's own screens.
    if (PopupManager* popups = PopupManager::Instance()) {
        try {
            popups->OpenPopup("Confirmation");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Pet adoption: {}", e.what());
        }
    }
}

void Pet::Walk(float xpos, bool tween, float speed) {
    isMoving = true;
    NPCController* npc = npcComp();
    engine::SkeletonAnimation* skel = npc ? npc->SkelAnim() : nullptr;
    if (skel)
        if (auto* renderer = skel->gameObject()->GetComponent<engine::SkeletonRenderer>();
            renderer && !renderer->enabled()) {
            renderer->setEnabled(true);
            if (engine::Button* button = npc->npcButton.get()) {
                button->setInteractable(true);
                button->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
            }
        }
    if (!tween) {
        engine::Vector3 p = transform()->localPosition();
        p.x = xpos;
        transform()->setLocalPosition(p);
        isMoving = false;
        if (npc)
            if (engine::Button* button = npc->npcButton.get())
                button->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        return;
    }
    if (skel && skel->state()) {
        skel->state()->setTimeScale(1.0f);
        skel->state()->SetAnimation(0, NPCController::DEFAULT_ANIM, false);
        skel->state()->AddAnimation(0, "walk", true, 0.0f);
    }
    const float target = xpos + 150.0f;
    SetFacing(transform()->localPosition().x < target);
    engine::Tweens::KillTarget(transform());
    engine::Ref<Pet> self(this);
    engine::Tweens::LocalMoveX(transform(), target, 2.0f * speed)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [self] {
            Pet* pet = self.get();
            if (!pet) return;
            if (NPCController* n = pet->npcComp())
                if (engine::SkeletonAnimation* s = n->SkelAnim(); s && s->state())
                    s->state()->AddAnimation(0, "idle" + std::to_string(engine::Random::Range(1, 4)), true,
                                             0.0f);
            pet->isMoving = false;
        });
}

void Pet::Teleport(float pos) {
    InitController* init = InitController::Instance();
    const float w = init ? init->CurrentScreenSize().x : 1080.0f;
    engine::Vector3 p = transform()->localPosition();
    p.x = p.x < pos ? pos - 100.0f : w + pos + 100.0f;
    transform()->setLocalPosition(p);
}

void Pet::SetFacing(bool isRight) {
    engine::Vector3 s = transform()->localScale();
    s.x = isRight ? -1.8f : 1.8f;
    transform()->setLocalScale(s);
}
