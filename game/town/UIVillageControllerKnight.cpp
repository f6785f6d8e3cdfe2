// The price of the town knight's full heal.
#include <cmath>

#include "game/battle/ArmourController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/town/UIVillageController.h"

int UIVillageController::GetRecoveryGemNeeded() const {
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    if (!stats) return 0;
    const float missing = stats->MAXHP() - stats->HP();
    const int regen = knight->RegenAmt();
    if (missing <= 0.0f) return 0;
    if (regen <= 0 || knight->regenRate <= 0.0f) return 1;
    const float g = std::ceil(missing / static_cast<float>(regen) / knight->regenRate * 0.4f);
    return g < 0.0f ? 1 : static_cast<int>(g);
}

void UIVillageController::PlayerFullRegen(int) {
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    if (!stats) return;
    DamageInfo heal;
    heal.damage = -stats->MAXHP();
    engine::SkeletonAnimation* figure = knightFigure.get();
    heal.victim = engine::Ref<engine::Transform>(figure ? figure->transform() : transform());
    heal.accuracyPass = true;
    heal.isUGUI = true;
    knight->DecrementHP(heal);
    if (MainController* main = MainController::Instance()) main->PlayAudio("player_skill_potion", true);
}
