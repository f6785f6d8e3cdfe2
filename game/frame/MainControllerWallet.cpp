// Coins and gems in the save slot; spending gems at a screen position tells the screens.

#include "engine/core/Saturating.h"
#include "game/frame/CachedObject.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"

void MainController::AddCoin(int amount) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    slot->coin = engine::SatAdd(slot->coin, amount);
    if (amount >= 0) slot->totalCoin = engine::SatAdd(slot->totalCoin, amount);
}

void MainController::AddGem(int amount, const std::string& uiposition) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    slot->gem = engine::SatAdd(slot->gem, amount);
    if (amount >= 0)
        slot->totalGem = engine::SatAdd(slot->totalGem, amount);
    else if (!uiposition.empty())
        OnUseGem.Invoke(uiposition);
}
