/*
 * Ties a button to the component's enabled state: OnEnable hooks the click and shows it, OnDisable
 * undoes both, and a press resets the knight, ends the battle and disables the enemies, in that
 * order.
 */
#include "game/battle/UIBattleEnd.h"

#include "engine/ui/Selectable.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"

void UIBattleEnd::OnEnable() {
    engine::Button* btn = btnToVillage.get();
    if (!btn) return;
    // Removed first, so a repeated enable still leaves one listener and one press ends the battle
    // once.
    btn->onClick().RemoveListener(this, &UIBattleEnd::OnToVillage);
    btn->onClick().AddListener(this, &UIBattleEnd::OnToVillage);
    btn->gameObject()->SetActive(true);
}

void UIBattleEnd::OnDisable() {
    engine::Button* btn = btnToVillage.get();
    if (!btn) return;
    btn->onClick().RemoveListener(this, &UIBattleEnd::OnToVillage);
    btn->gameObject()->SetActive(false);
}

void UIBattleEnd::OnToVillage() {
    engine::Button* btn = btnToVillage.get();
    if (!btn || !btn->gameObject()->activeInHierarchy()) return;
    if (PlayerController* player = PlayerController::Instance()) player->ResetPos();
    if (BattleController* battle = BattleController::Instance()) battle->EndBattle();
    EnemyController::DisableAll();
}
