/*
 * Fills one donation cell with an item, the held count and the amount required, and shows a
 * tooltip while the cell is pressed. UpdateThis comes first: it stores the item, its stack and the
 * requirement, which the preview count and the tooltip read later. Press and exit events of the
 * inner inventory slot are routed back here, and release, exit and disabling all end in the same
 * hide step.
 */
#include "game/divisions/UIDivisionDonationSlot.h"

#include "engine/core/GameObject.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/presentation/UITooltip.h"

namespace {
// Without a localization manager the id itself is returned, so the text shows the raw key instead
// of nothing.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
}  // namespace

// The colour is a hex value without the leading #, which is added here.
std::string UIDivisionDonationSlot::CountText(const std::string& itemId, long long count,
                                              const std::string& colour) {
    std::string shown = std::to_string(count);
    // Coins and gems run into large numbers: abbreviated as the wallet shows them.
    if (itemId == "ITEM-10" || itemId == "ITEM-26") shown = Misc::FormatValue(shown, true);
    return "<color=#" + colour + ">" + shown + "</color>";
}

// A null item returns before anything is changed, so the cell keeps its previous content.
void UIDivisionDonationSlot::UpdateThis(const ItemData::ItemPtr& item, int requirementAmount) {
    if (!item) return;
    activeItemData = item;
    requiredAmount = requirementAmount;
    InventoryController* inventory = INVENTORY();
    inventoryItem = inventory ? inventory->GetItem(item->id, false) : nullptr;
    // An empty stack counts as not held, except for the two currency ids, whose stack is kept even
    // at 0.
    if (inventoryItem && inventoryItem->quantity <= 0 && item->id != "ITEM-10" && item->id != "ITEM-26")
        inventoryItem = nullptr;
    if (UIInventorySlot* cell = inventorySlot.get()) {
        cell->EmptyThis();
        cell->UpdateThis(*item, 0, CachedObjectTag::NONE);
        if (engine::Image* border = cell->rarityBorder.get()) border->gameObject()->SetActive(false);
        // The handlers capture a Ref and test it on each call, instead of relying on a raw this
        // pointer.
        engine::Ref<UIDivisionDonationSlot> self(this);
        cell->onPointerPressed = [self](engine::Button* source, bool pressed) {
            if (UIDivisionDonationSlot* s = self.get()) s->OnLootPressed(source, pressed);
        };
        cell->onPointerExit = [self](engine::Button* source) {
            if (UIDivisionDonationSlot* s = self.get()) s->OnLootExit(source);
        };
    }
    if (engine::Text* t = title.get()) t->setText(invariant::ToUpper(Local(item->id + "_title")));
    if (engine::Text* t = desc.get()) t->setText(Local(item->id + "_desc"));
    if (engine::Text* q = quantity.get()) {
        if (inventoryItem)
            q->setText(
                CountText(item->id, inventoryItem->quantity,
                          inventoryItem->quantity < requiredAmount ? notEnoughColorHex : enoughColorHex));
        else
            q->setText("<color=#" + notEnoughColorHex + ">0</color>");
    }
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// Previews the count left after a donation without touching the inventory. With 10 held, 3
// required and 8 passed in, it shows 2 in the not-enough colour, since 2 < 3.
void UIDivisionDonationSlot::FakeUpdateThis(long long itemAmountRequired) {
    engine::Text* q = quantity.get();
    if (!q) return;
    if (!inventoryItem || !activeItemData) {
        q->setText("<color=#" + notEnoughColorHex + ">0</color>");
        return;
    }
    const long long left = static_cast<long long>(inventoryItem->quantity) - itemAmountRequired;
    q->setText(
        CountText(activeItemData->id, left, left < requiredAmount ? notEnoughColorHex : enoughColorHex));
}

void UIDivisionDonationSlot::OnLootPressed(engine::Button* /*source*/, bool pressed) {
    if (!pressed) {
        HideTip();
        return;
    }
    if (!activeItemData) return;
    UITooltip* tip = lootTip_.get();
    if (!tip) {
        tip = UITooltip::GetTooltip();
        lootTip_ = engine::Ref<UITooltip>(tip);
    }
    if (!tip) return;
    std::string text = Local(activeItemData->id + "_title") + ": ";
    if (inventoryItem) {
        const std::string& colour =
            inventoryItem->quantity < requiredAmount ? tooltipNotEnoughColorHex : tooltipEnoughColorHex;
        // The tooltip gives the exact count, not the abbreviated one: 2 held of 5 required ends in
        // 2/5.
        text += "<color=#" + colour + ">" + std::to_string(inventoryItem->quantity) + "</color>/" +
                std::to_string(requiredAmount);
    } else {
        text += "<color=#" + tooltipNotEnoughColorHex + ">0</color>/" + std::to_string(requiredAmount);
    }
    UIInventorySlot* cell = inventorySlot.get();
    tip->DisplayPointDown(text, {0.0f, 120.0f, 0.0f}, cell ? cell->transform() : transform(), false, false);
}

void UIDivisionDonationSlot::OnLootExit(engine::Button* /*source*/) {
    HideTip();
}

void UIDivisionDonationSlot::HideTip() {
    if (UITooltip* tip = lootTip_.get()) tip->gameObject()->SetActive(false);
    // Once the reference is dropped, a further exit or disable does nothing, and the next press
    // fetches a tooltip again.
    lootTip_ = {};
}

// Hides a tooltip still open if the cell is disabled mid-press, without waiting for a release or
// exit event.
void UIDivisionDonationSlot::OnDisable() {
    HideTip();
}
