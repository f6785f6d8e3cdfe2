// The town knight figure's dress and the price of its full heal.
#include <cmath>

#include "game/battle/ArmourController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/town/UIVillageController.h"

void UIVillageController::UpdateKnightEquipment(int itemLevel) {
    engine::SkeletonAnimation* figure = knightFigure.get();
    InventoryController* inventory = InventoryController::INVENTORY();
    InitController* init = InitController::Instance();
    const std::shared_ptr<ItemData> items = init ? init->curItemData() : nullptr;
    ArmourController* armour = figure ? figure->GetComponent<ArmourController>() : nullptr;
    if (!figure || !inventory || !items || !armour) return;
    static constexpr const char* kCodes[] = {"Main Hand", "Off Hand", "Head", "Body"};
    static constexpr const char* kSlots[] = {"Main_Hand", "Off_Hand", "Head", "Body"};
    for (int i = 0; i < 4; ++i) {
        const InventoryController::StackPtr piece = inventory->GetEquippedArmour(kCodes[i]);
        armour->SetAvailability(kSlots[i], piece != nullptr);
        if (!piece) continue;
        const ItemData::ItemPtr data = items->GetArmour(piece->id);
        if (!data) continue;
        if (data->armourPrefix.empty())
            armour->Add(data->apperancesChange, itemLevel >= 0 ? itemLevel : piece->itemLevel + 1);
        else
            armour->Add(data->apperancesChange, data->armourPrefix);
    }
    figure->Initialize(true);
    if (engine::Skeleton* skeleton = figure->skeleton())
        if (engine::Skeleton::Slot* equipB = skeleton->FindSlot("equipB"))
            equipB->color.a = inventory->GetEquippedArmour("Off Hand") ? 1.0f : 0.0f;
    if (figure->state()) figure->state()->SetAnimation(0, "idle", true);
}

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
