// What an NPC figure hands over when the player asks for a present, and which reaction line it
// answers with. A treasure box is rolled here and given at once; the treasure screen only shows
// it, so closing the screen early loses nothing.
#include <cmath>

#include "engine/core/Log.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/items/ShopTreasures.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCController.h"

namespace {

struct Context {
    CharData::NPCPtr data;
    std::shared_ptr<NPC::Save> save;
    std::shared_ptr<SaveSlot> slot;
    const ItemData* items = nullptr;
};

Context Find(const NPCController& npc) {
    Context c;
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    c.items = init ? init->curItemData().get() : nullptr;
    c.slot = main ? main->saveSlot() : nullptr;
    if (!chars) return c;
    const std::string& name = npc.gameObject()->name();
    c.data = chars->GetNPCDataByPrefabID(name);
    if (!c.data) c.data = chars->GetNPCData(name);
    if (c.data && c.slot) c.save = c.slot->GetNPCSave(chars, c.data->prefabID);
    return c;
}

/// Gives the stacks and puts them on the treasure screen under the box's look.
void GiveAndShow(const std::vector<ItemData::SimpleItem>& stacks, const std::string& visual) {
    InventoryController* inventory = InventoryController::INVENTORY();
    if (inventory)
        for (const ItemData::SimpleItem& s : stacks)
            inventory->Add(std::make_shared<ItemData::SimpleItem>(s), false, false);
    if (UITreasureController* screen = UITreasureController::Instance()) {
        screen->SetBoxVisual(visual, true);
        screen->SetItems(stacks);
    }
    if (MainController* main = MainController::Instance()) main->SaveGame(false, false);
}

}  // namespace

NPCController::GiftResult NPCController::GiveGift() {
    Context c = Find(*this);
    if (!c.data || !c.save || !c.data->dateable.isDateable || !c.items) return {};
    // The gift of the highest affection level reached.
    const NPC::Dateable::GiftList* gift = nullptr;
    for (const auto& g : c.data->dateable.giftList)
        if (!g.itemID.empty() && g.loveValue <= c.save->love()) gift = &g;
    if (!gift) return {};
    if (ItemData::ShopPtr box = c.items->GetTreasureByID(gift->itemID)) {
        GiveAndShow(GenerateRandomTreasures(*box, *c.items, InventoryController::INVENTORY(), c.slot.get()),
                    box->treasureVisual);
        return {true, true};
    }
    ItemData::ItemPtr item = c.items->GetItemAll(gift->itemID);
    if (!item) {
        engine::Log::Warning("The gift '" + gift->itemID + "' of " + c.data->prefabID + " is no item");
        return {};
    }
    if (InventoryController* inventory = InventoryController::INVENTORY()) {
        inventory->Add(std::make_shared<ItemData::SimpleItem>(item->id, std::max(1, gift->quantity)), false,
                       true);
        if (MainController* main = MainController::Instance()) main->SaveGame(false, false);
    }
    return {true, false};
}

void NPCController::PetGiveFood() {
    Context c = Find(*this);
    if (!c.data || !c.items) return;
    std::vector<ItemData::SimpleItem> presents;
    const float love = c.save ? c.save->love() : 0.0f;
    for (const auto& g : c.data->petable.giftList) {
        if (g.itemID.empty() || g.loveValue > love) continue;
        if (ItemData::ShopPtr box = c.items->GetTreasureByID(g.itemID)) {
            for (const ItemData::SimpleItem& s :
                 GenerateRandomTreasures(*box, *c.items, InventoryController::INVENTORY(), c.slot.get()))
                presents.push_back(s);
            continue;
        }
        if (!c.items->GetItemAll(g.itemID)) {
            engine::Log::Warning("The present '" + g.itemID + "' of " + c.data->prefabID + " is no item");
            continue;
        }
        presents.emplace_back(g.itemID, std::max(1, g.quantity));
    }
    GiveAndShow(presents, "A");
}

bool NPCController::CheckForCustomMessage(std::string_view type, int reaction) {
    CustomDialogue* reactions = CustomDialogue::Instance();
    if (!reactions) return false;
    Context c = Find(*this);
    if (c.data && c.data->isPet) {
        const int tier = c.save ? static_cast<int>(std::floor(c.save->love())) : 0;
        const bool adopted = c.save && c.save->pet.isAdopted;
        return reactions->CheckPetDialogue(c.data->prefabID, tier, reaction, adopted ? 1 : 0);
    }
    if (c.data && c.data->dateable.isDateable) {
        const int tier = c.save ? static_cast<int>(std::floor(c.save->love())) : 1;
        return reactions->CheckDialogue(c.data->prefabID, type, reaction, tier, true, 0);
    }
    return reactions->CheckDialogue(gameObject()->name(), type, reaction, 0, false, 0);
}
