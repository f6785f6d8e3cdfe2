#include "game/quests/UIDeliveryScrollController.h"

#include "game/playerdata/SaveSlot.h"

void UIDeliveryScrollController::Show(bool show) {
    if (!show) {
        if (engine::GameObject* c = container.get()) c->SetActive(false);
        if (engine::GameObject* b = blocker.get()) b->SetActive(false);
        return;
    }
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->totalDerezizeva += 1;
    if (engine::GameObject* c = container.get()) c->SetActive(true);
    canClick = false;
    curState_ = State::Init;
}
