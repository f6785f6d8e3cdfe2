#include "game/items/UITreasureController.h"

#include "game/battle/BattleController.h"
#include "game/battle/TreasureController.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/MainController.h"

void UITreasureController::Awake() {
    setEnabled(false);
}

void UITreasureController::SetBoxVisual(const std::string& visualName, bool treasure) {
    boxVisual = visualName;
    isTreasure = treasure;
}

void UITreasureController::SetItems(std::vector<ItemData::SimpleItem> contents) {
    items = std::move(contents);
}

void UITreasureController::OnEnable() {
    Singleton<UITreasureController>::OnEnable();
    opened_ = true;
}

void UITreasureController::OnDisable() {
    // Only a screen that was shown has a close; the disable in Awake is not one.
    if (!opened_) return;
    opened_ = false;
    if (TreasureController* chest = TreasureController::Instance()) chest->items.clear();
    MainController* main = MAIN_GAME();
    if (main && main->CurState() == MainController::State::BATTLE)
        if (BattleController* battle = BattleController::Instance())
            battle->setCurState(BattleController::State::RESULT_EQUIP_ITEM);
    if (UIDialogueController* box = UIDialogueController::Instance()) box->continousAction = false;
    closedCallback.Invoke();
}
