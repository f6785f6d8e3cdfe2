/*
 * Shows the catalogue's potions as a popup of cells and turns a click on an owned one into an
 * equip. UpdateTierBtns walks the "Potion" list and the cells side by side, so a cell's position
 * is also its potion's position in the list. A click carries that position to OnPotionButton,
 * which looks the potion up again and passes its name to TierButtonClicked. There the order is
 * equip, rebuild the upgrade screen, refill the cells, slide the popup away. Catalogue and
 * inventory are fetched anew instead of being stored, and either may be null.
 */
#include "game/items/UIPotionSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/items/InventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/items/UIPotionUpgradeHandler.h"

namespace {
// Anchored y of the hidden popup; y 0 is the shown position, and x keeps its value throughout.
constexpr float kAway = -3000.0f;
}

void UIPotionSelect::ShowPopup(bool show, bool tween) {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    engine::Image* backdrop = dim.get();
    if (!tween) {
        if (rt) rt->setAnchoredPosition({rt->anchoredPosition().x, show ? 0.0f : kAway});
        gameObject()->SetActive(show);
        if (backdrop) backdrop->gameObject()->SetActive(show);
        return;
    }
    if (show) {
        if (rt) rt->setAnchoredPosition({rt->anchoredPosition().x, kAway});
        gameObject()->SetActive(true);
        if (rt)
            engine::Tweens::AnchorPos(rt, {rt->anchoredPosition().x, 0.0f}, 0.5f)
                .SetEase(engine::Ease::OutBack);
        if (backdrop) {
            backdrop->gameObject()->SetActive(true);
            // Read before the next line clears the alpha, because this is the darkness to fade
            // back to. A backdrop found at alpha 0 fades to 0.6 instead.
            const float full = backdrop->color().a > 0.0f ? backdrop->color().a : 0.6f;
            backdrop->setColor({backdrop->color().r, backdrop->color().g, backdrop->color().b, 0.0f});
            engine::Tweens::Fade(backdrop, full, 0.5f);
        }
        return;
    }
    engine::Ref<UIPotionSelect> self(this);
    if (rt)
        engine::Tweens::AnchorPos(rt, {rt->anchoredPosition().x, kAway}, 0.5f)
            .SetEase(engine::Ease::InBack)
            .OnComplete(this, [self] {
                // The object is switched off here and not at the start, since an inactive popup
                // would not be seen sliding out.
                if (UIPotionSelect* s = self.get()) s->gameObject()->SetActive(false);
            });
    if (backdrop) {
        engine::Ref<engine::Image> b(backdrop);
        const engine::Color was = backdrop->color();
        engine::Tweens::Fade(backdrop, 0.0f, 0.5f).OnComplete(this, [b, was] {
            if (engine::Image* i = b.get()) {
                i->gameObject()->SetActive(false);
                i->setColor(was);  // the next show fades in to the same darkness
            }
        });
    }
}

int UIPotionSelect::GetPotionIndex(std::string_view potionName) const {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (!catalogue) return -1;
    const auto potions = catalogue->GetArmoursByCategory("Potion");
    // A null entry is skipped but keeps its place in the count, so the result still lines up with
    // the cells.
    for (std::size_t i = 0; i < potions.size(); ++i)
        if (potions[i] && potions[i]->name == potionName) return static_cast<int>(i) + 1;
    return -1;
}

engine::Routine UIPotionSelect::UpdateTierBtns() {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    InventoryController* inventory = INVENTORY();
    const auto potions =
        catalogue ? catalogue->GetArmoursByCategory("Potion") : std::vector<ItemData::ItemPtr>{};
    ItemData::ItemPtr worn = inventory ? inventory->GetEquippedArmourData("Potion") : nullptr;
    const int wornAt = worn ? GetPotionIndex(worn->name) : -1;
    for (auto& b : potionButtons)
        if (UIInventorySlot* cell = b.get()) cell->EmptyThis();
    co_await engine::WaitForEndOfFrame{};
    for (std::size_t i = 0; i < potionButtons.size(); ++i) {
        UIInventorySlot* cell = potionButtons[i].get();
        if (!cell || i >= potions.size() || !potions[i]) continue;
        cell->UpdateThis(*potions[i], 0, CachedObjectTag::ALCHEMIST);
        cell->setIsLocked(!inventory || !inventory->GetItemInInventory(potions[i]->id));
        // GetPotionIndex counts from 1, so cell 0 is compared as 1. With nothing worn wornAt is
        // -1, which no cell can equal.
        cell->setIsEquipped(static_cast<int>(i) + 1 == wornAt);
        engine::Ref<UIPotionSelect> self(this);
        const int position = static_cast<int>(i);
        cell->onPointerClick = [self, position](engine::Button*) {
            if (UIPotionSelect* s = self.get()) s->OnPotionButton(position);
        };
    }
}

void UIPotionSelect::OnPotionButton(int position) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    const auto potions =
        catalogue ? catalogue->GetArmoursByCategory("Potion") : std::vector<ItemData::ItemPtr>{};
    if (position >= 0 && static_cast<std::size_t>(position) < potions.size() &&
        potions[static_cast<std::size_t>(position)])
        TierButtonClicked(potions[static_cast<std::size_t>(position)]->name);
}

void UIPotionSelect::TierButtonClicked(const std::string& potionName) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    InventoryController* inventory = INVENTORY();
    ItemData::ItemPtr potion = catalogue ? catalogue->GetArmourByName(potionName) : nullptr;
    InventoryController::StackPtr owned =
        potion && inventory ? inventory->GetItemInInventory(potion->id) : nullptr;
    // Null covers an unknown name, a missing inventory and a potion not owned, so inventory can be
    // used below without another check.
    if (!owned) {
        engine::Log::Info("no potion to equip");
        return;
    }
    bool dual = false;
    inventory->Equip(owned, dual);
    // Must follow Equip: InitPanel chooses the potion to show by asking the inventory which one is
    // equipped.
    if (UIPotionUpgradeHandler* handler = UIPotionUpgradeHandler::Instance()) handler->InitPanel(true);
    if (gameObject()->activeInHierarchy()) StartRoutine(UpdateTierBtns());
    ShowPopup(false, true);
}

void UIPotionSelect::OnEnable() {
    Singleton::OnEnable();
    StartRoutine(UpdateTierBtns());
}
