#include "game/dialogue/UIDialogueController.h"

#include "game/battle/BattleController.h"
#include "game/frame/MainController.h"

void UIDialogueController::Awake() {
    setEnabled(false);
}

void UIDialogueController::OnEnable() {
    Singleton<UIDialogueController>::OnEnable();
    showing_ = true;
}

void UIDialogueController::OnDisable() {
    // The disable in Awake closes nothing.
    if (!showing_) return;
    showing_ = false;
    onClose.Invoke();
    OnDialogueClose.Invoke(true);
    // A saved NPC's farewell on a normal stage moves the won route on to its chest.
    MainController* main = MAIN_GAME();
    BattleController* battle = BattleController::Instance();
    if (main && battle && main->CurState() == MainController::State::BATTLE && battle->GameIsEnd() &&
        main->CurSelectedLevel() && main->CurSelectedLevel()->isNormal() &&
        battle->CurState() != BattleController::State::RESULT_TREASURE)
        battle->setCurState(BattleController::State::RESULT_TREASURE);
}
