// The knight's health as the town sees it: the go button's threshold, the town's regeneration
// amount and healing.
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/UIVillageController.h"

// Exactly half counts as enough: 50 of 100 passes, 49 does not. A maximum of zero or less is
// refused before the division runs.
bool PlayerController::HpIsEnough() {
    const auto& stats = charStats();
    if (!stats) return false;
    const float max = stats->MAXHP();
    return max > 0.0f && stats->HP() / max >= 0.5f;
}

float PlayerController::RegenAmt() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Without a save the level counts as 0, giving 12; level 4 gives 24.
    return 12.0f + 3.0f * static_cast<float>(slot ? slot->recoveryRateLevel : 0);
}

void PlayerController::IncrementHP(float hp) {
    const auto& stats = charStats();
    if (!stats) return;
    // Sampled before the change, so the button is refreshed only when the half mark is crossed.
    const bool wasEnough = HpIsEnough();
    stats->setHP(stats->HP() + hp);
    if (wasEnough != HpIsEnough())
        if (UIVillageController* hud = UIVillageController::Instance()) hud->UpdateGoButton();
}

void PlayerController::ResetVars() {
    MainController* main = MAIN_GAME();
    const bool inBattle = main && main->CurState() == MainController::State::BATTLE;
    const auto& stats = charStats();
    // Without stats, a battle too falls back to regenRate.
    regenTimer = inBattle && stats ? stats->HPREGENRATE() : regenRate;
}
