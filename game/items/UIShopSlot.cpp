/*
 * Draws one shop cell from a craft entry. UpdateThis resolves the entry to a catalogue item or,
 * failing that, a treasure box, then builds the title, price text and tradable mark from the
 * requirements of the entry's current group. It leaves its verdict on the entry in validEntry, and
 * a tap hands the cell itself to the onclick callback.
 */
#include "game/items/UIShopSlot.h"

#include <algorithm>
#include <cctype>

#include "game/frame/LocalizationManager.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"

namespace {
std::string Local(const std::string& id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : id;
}
std::string Upper(std::string s) {
    // The cast to unsigned char is required: toupper is undefined for negative char values, which
    // UTF-8 bytes can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void UIShopSlot::Awake() {
    if (engine::Image* d = dim.get()) d->gameObject()->SetActive(false);
}

std::string UIShopSlot::PriceText(const std::vector<ItemData::CraftReq>& reqs) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    std::vector<std::string> parts;
    for (const ItemData::CraftReq& req : reqs) {
        std::string name;
        if (req.type == ItemData::CraftReq::Type::coin) {
            name = Local("shop_panel_coins");
        } else if (req.type != ItemData::CraftReq::Type::IAP) {
            // A requirement the catalogue can't resolve is left out of the text, though it stays
            // in the caller's list.
            if (!catalogue || !catalogue->GetItemAll(req.itemId)) continue;
            name = Local(req.itemId + "_title");
        }
        parts.push_back(name + " x" + std::to_string(req.quantity));
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The last of several parts gets the localized "and" after its comma. With an English
        // "and", three parts read "Coins x80, Red Herb x3, and Wood x2"; a single part gets no
        // separator.
        if (i > 0) text += i + 1 == parts.size() ? ", " + Local("and") + " " : ", ";
        text += parts[i];
    }
    return text;
}

void UIShopSlot::UpdateThis(const ItemData::CraftPtr& entry) {
    itemCraftData = entry;
    validEntry = true;
    if (!entry) return;
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr item = catalogue ? catalogue->GetItemAll(entry->itemId) : nullptr;
    ItemData::ShopPtr box =
        entry->isTreasure && catalogue ? catalogue->GetTreasureByID(entry->itemId) : nullptr;
    const std::string name = Local((box ? box->specialID : entry->itemId) + "_title");
    if (UIInventorySlot* cell = itemSlot.get()) {
        // Emptied first, so a reused cell shows nothing stale when neither an item nor a box is
        // found.
        cell->EmptyThis();
        if (item)
            cell->UpdateThis(*item, 0, CachedObjectTag::SHOP_SLOT);
        else if (box)
            cell->UpdateThis(*box, 0, CachedObjectTag::SHOP_SLOT);
    }
    if (engine::Text* t = title.get()) {
        t->setText(Upper(entry->soldOut ? Local("shop_panel_sold_out") : name));
        t->setResizeTextForBestFit(true);
        t->setResizeTextMinSize(10);
        t->setResizeTextMaxSize(50);
        const int rarity = item ? item->rarity : 0;
        UIGameController* ui = UIGameController::Instance();
        // The rarity is used as an index, so it is range-checked before the lookup. Without a
        // usable colour the title keeps the one it has.
        if (ui && rarity >= 0 && static_cast<std::size_t>(rarity) < ui->itemRarityColor.size() &&
            !ui->itemRarityColor[static_cast<std::size_t>(rarity)].empty())
            t->setColor(Misc::HexToColor(ui->itemRarityColor[static_cast<std::size_t>(rarity)]));
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const std::vector<ItemData::CraftReq> reqs = entry->GetCraftReqByGroupID(
        entry->currentGroupId, entry->scaleWithTier, slot ? slot->MaxItemTier() : 0);
    // Drawing goes on after this; the flag alone tells the shop that the group has no price.
    if (reqs.empty()) validEntry = false;
    const std::string price = PriceText(reqs);
    LocalizationManager* lm = Lm();
    if (engine::Text* d = desc.get())
        d->setText(lm ? lm->GetLocalText("shop_panel_slot_desc",
                                         {price, name + " x" + std::to_string(entry->quantity)})
                      : price);
    if (engine::Text* q = quantity.get()) q->setText("");
    if (auto* button = GetComponent<engine::Button>()) button->setInteractable(!entry->soldOut);
    InventoryController* inventory = INVENTORY();
    // The mark needs an inventory that can pay every requirement and an entry still on sale; it is
    // switched off otherwise, which also clears it on a reused cell.
    if (UIInventorySlot* cell = itemSlot.get())
        if (engine::GameObject* mark = cell->tradable.get())
            mark->SetActive(inventory && inventory->CanTrade(reqs) && !entry->soldOut);
    if (engine::Image* d = dim.get()) d->gameObject()->SetActive(entry->soldOut);
    ScHelper::FindAndLocalizedTexts(this);
}

void UIShopSlot::OnClick() {
    if (onclick) onclick(this);
}
