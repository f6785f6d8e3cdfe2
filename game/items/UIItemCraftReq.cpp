/*
 * Lays out a row of pooled item cells for a list of craft lines and runs their press tooltips.
 * Setup copies the lines, grows the pool when needed, places the cells and has Fill draw each one
 * by its line type. The cells' handlers lead back here, where the pressed button is turned into an
 * index shared by slots and craftReqs, and the tooltip text is built from that line. The
 * isCrafting flag stored by Setup decides whether cells and tooltips compare the need with what
 * the player owns.
 */
#include "game/items/UIItemCraftReq.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UITooltip.h"
#include "game/services/BaseIapController.h"

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

std::string Local(std::string_view id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
bool ContainsNoCase(std::string_view text, std::string_view part) {
    return invariant::ToLower(text).find(invariant::ToLower(part)) != std::string::npos;
}
// The hex value is passed without its leading hash sign, which is added here.
std::string Colored(const std::string& hex, const std::string& value) {
    return "<color=#" + hex + ">" + value + "</color>";
}
}  // namespace

// The lines are copied, so the caller's list may change or go away afterwards; a null list hides
// every cell. iapStoreId has to be set before this call, since Fill reads it for a store-price
// line.
void UIItemCraftReq::Setup(const std::vector<ItemData::CraftReq>* reqs, bool crafting, CachedObjectTag tag) {
    craftReqs = reqs ? *reqs : std::vector<ItemData::CraftReq>{};
    isCrafting = crafting;
    hasIAP = false;
    const std::size_t n = craftReqs.size();
    engine::RectTransform* parent = container.get();
    const UIInventorySlot* cellTemplate = slotTemplate.get();
    while (slots.size() < n && parent && cellTemplate) {
        UIInventorySlot* cell = engine::Instantiate(cellTemplate, parent->gameObject());
        // The pool did not grow, so going on would loop forever.
        if (!cell) break;
        cell->gameObject()->setLayer(5);  // the UI layer
        cell->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform()))
            rt->setAnchoredPosition({0, 0});
        cell->EmptyThis();
        slots.emplace_back(cell);
    }
    // Centres the row on the container. With three lines and a spacing of 180, left is -180 and
    // the cells sit at -180, 0 and 180.
    const float left = -cellSpacing * (static_cast<float>(n) - 1.0f) * 0.5f;
    engine::Ref<UIItemCraftReq> self(this);
    // Runs over the whole pool rather than the n lines, so cells left from a longer list are
    // hidden and lose their handlers.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        UIInventorySlot* cell = slots[i].get();
        if (!cell) continue;
        const bool shown = i < n;
        cell->gameObject()->SetActive(shown);
        if (engine::Button* b = cell->button()) b->setEnabled(shown);
        // Replaced, not added: a cell's handlers are never there twice.
        cell->onPointerPressed = nullptr;
        cell->onPointerExit = nullptr;
        if (!shown) continue;
        cell->onPointerPressed = [self](engine::Button* b, bool down) {
            if (UIItemCraftReq* r = self.get()) r->OnSlotPressed(b, down);
        };
        cell->onPointerExit = [self](engine::Button* b) {
            if (UIItemCraftReq* r = self.get()) r->OnSlotExit(b);
        };
        if (auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform()))
            rt->setAnchoredPosition({left + cellSpacing * static_cast<float>(i), 0.0f});
        // A reused cell still shows its last line, and a drawing form changes only its own parts,
        // so it is cleared first. This also leaves it empty when Fill draws nothing.
        cell->EmptyThis();
        Fill(*cell, craftReqs[i], tag);
    }
}

void UIItemCraftReq::Fill(UIInventorySlot& cell, const ItemData::CraftReq& req, CachedObjectTag tag) {
    using T = ItemData::CraftReq::Type;
    // Clears the mark a previous line may have left on this reused cell.
    cell.shouldShake = false;
    switch (req.type) {
        case T::exp:
            cell.UpdateThis("misc_exp", invariant::ToText(req.quantity), kWhite, tag);
            break;
        case T::IAP: {
            // Without a store id the cell stays empty and hasIAP is not raised by this line.
            if (iapStoreId.empty()) {
                engine::Log::Warning("Store ID is empty");
                break;
            }
            // Until the product is listed, dots stand in for the price.
            auto product = BaseIapController::ListedProduct(iapStoreId);
            cell.UpdateThis("misc_cash", product ? product->metadata.localizedPriceString : "∙ ∙ ∙", kWhite,
                            tag);
            hasIAP = true;
            break;
        }
        case T::coin: {
            std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
            // Short only while crafting with a save slot present: 40 coins against a need of 50
            // gives a red amount and a cell that shakes, while exactly 50 is enough.
            const bool short_ = isCrafting && slot && slot->coin < req.quantity;
            cell.UpdateThis("misc_coin", invariant::ToText(req.quantity), short_ ? kRed : kWhite, tag);
            cell.shouldShake = short_;
            break;
        }
        case T::item:
        case T::armour: {
            std::shared_ptr<ItemData> catalogue = ITEM_DATA();
            // Treasure boxes share these line types with items, so the id is tried as a box first;
            // a box is drawn with the amount 1.
            ItemData::ShopPtr box = catalogue ? catalogue->GetTreasureByID(req.itemId) : nullptr;
            if (box) {
                cell.UpdateThis(box->iconSprite, "1", kWhite, tag);
                break;
            }
            cell.UpdateThis(req, isCrafting, tag);
            ItemData::ItemPtr entry = catalogue ? catalogue->GetItemAll(req.itemId) : nullptr;
            // A gem line raises hasIAP as well, not just a store price.
            if (entry && ContainsNoCase(entry->name, "gem")) hasIAP = true;
            break;
        }
    }
}

void UIItemCraftReq::ShakeIngredient() {
    for (auto& s : slots)
        if (UIInventorySlot* cell = s.get(); cell && cell->gameObject()->activeSelf()) cell->ShakeItem();
}

// Both bounds matter, since the pool can be longer than the current list. A null button is refused
// first because a cell without a button also returns null and would match it.
int UIItemCraftReq::CellIndex(const engine::Button* button) const {
    if (!button) return -1;
    for (std::size_t i = 0; i < slots.size() && i < craftReqs.size(); ++i)
        if (const UIInventorySlot* cell = slots[i].get(); cell && cell->button() == button)
            return static_cast<int>(i);
    return -1;
}

// While crafting, an owned amount of 40 against a need of 50 reads "40/50" after the title, with
// just the 40 coloured; outside crafting only the need is shown. Experience and store-price lines
// return an empty text, which OnSlotPressed takes as no tooltip.
std::string UIItemCraftReq::TooltipText(std::size_t i) const {
    using T = ItemData::CraftReq::Type;
    if (i >= craftReqs.size()) return {};
    const ItemData::CraftReq& req = craftReqs[i];
    const std::string need = invariant::ToText(req.quantity);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    switch (req.type) {
        case T::exp:
        case T::IAP:
            return {};
        case T::coin: {
            if (!isCrafting) return Local("item-10_title") + ": " + need;
            const int coins = slot ? slot->coin : 0;
            return Local("item-10_title") + ": " +
                   Colored(coins >= req.quantity ? enoughColorHex : notEnoughColorHex,
                           invariant::ToText(coins)) +
                   "/" + need;
        }
        case T::item:
        case T::armour: {
            std::shared_ptr<ItemData> catalogue = ITEM_DATA();
            if (ItemData::ShopPtr box = catalogue ? catalogue->GetTreasureByID(req.itemId) : nullptr)
                return Local(box->specialID + "_title");
            std::string count = need;
            if (isCrafting) {
                ItemData::ItemPtr entry = catalogue ? catalogue->GetItemAll(req.itemId) : nullptr;
                InventoryController* inventory = INVENTORY();
                // Gems are counted from the save slot's balance, not from an inventory stack.
                if (entry && entry->name.find("Gem") != std::string::npos) {
                    const int have = slot ? slot->gem : 0;
                    count = Colored(have >= req.quantity ? enoughColorHex : notEnoughColorHex,
                                    invariant::ToText(have)) +
                            "/" + need;
                } else if (auto stack = inventory ? inventory->GetItem(req.itemId, false) : nullptr) {
                    count = Colored(stack->quantity >= req.quantity ? enoughColorHex : notEnoughColorHex,
                                    invariant::ToText(stack->quantity)) +
                            "/" + need;
                } else {
                    // No stack in the inventory, or no inventory at all, counts as owning none.
                    count = Colored(notEnoughColorHex, "0") + "/" + need;
                }
            }
            // Title keys use the lower-case item id, whereas a box's specialID above is used as it
            // stands.
            return Local(invariant::ToLower(req.itemId) + "_title") + ": " + count;
        }
    }
    return {};
}

UITooltip* UIItemCraftReq::slotTip() const {
    return slotTip_.get();
}

void UIItemCraftReq::OnSlotPressed(engine::Button* button, bool pressed) {
    // Handled before the cantPressSlotCond test, so a tooltip opened before presses were blocked
    // still closes on release.
    if (!pressed) {
        KillTooltip();
        return;
    }
    if (cantPressSlotCond) return;
    const int at = CellIndex(button);
    if (at < 0) return;
    // Recorded even when the line has no tooltip text, so it tells which cell was pressed last,
    // not that a tooltip is open.
    activeSlotIndex = at;
    const std::string text = TooltipText(static_cast<std::size_t>(at));
    if (text.empty()) return;
    if (!slotTip_) slotTip_ = engine::Ref<UITooltip>(UITooltip::GetTooltip());
    UITooltip* tip = slotTip_.get();
    UIInventorySlot* cell = slots[static_cast<std::size_t>(at)].get();
    if (!tip || !cell) return;
    tip->DisplayPointDown(text, tooltipOffset, cell->transform(), true, false);
}

void UIItemCraftReq::OnSlotExit(engine::Button* button) {
    // Leaving any cell other than the last pressed one must not close the tooltip.
    if (activeSlotIndex < 0 || CellIndex(button) != activeSlotIndex) return;
    KillTooltip();
    activeSlotIndex = -1;
}

void UIItemCraftReq::KillTooltip() {
    if (UITooltip* tip = slotTip_.get()) tip->gameObject()->SetActive(false);
    // Dropping the reference makes the next press ask for a tooltip again, and a second call here
    // does nothing.
    slotTip_ = {};
}

void UIItemCraftReq::OnDisable() {
    // The row can be disabled while a finger is still down, so closing does not wait for the
    // release.
    KillTooltip();
}
