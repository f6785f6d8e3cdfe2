/*
 * Shows the route's coins and the collected stacks in a row of reused slots, and the name of a
 * held item in a tooltip. SetCollectedLoots has to run before SetupPanel, which returns early on
 * an empty list. Slot index and stack index differ by one throughout, because slot 0 holds the
 * coins. Pressing a slot records the tooltip in lootTip, and releasing or leaving the slot goes
 * through HideTip.
 */
#include "game/battle/UIResult_Others.h"

#include "engine/registry/Instantiate.h"
#include "game/battle/BattleController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/items/UIInventorySlot.h"
#include "game/presentation/UITooltip.h"
#include "game/quests/AchievementManager.h"

void UIResult_Others::OnEnable() {
    Singleton<UIResult_Others>::OnEnable();
    InitController* init = InitController::Instance();
    if (init && init->isGameState()) SetupPanel();
}

void UIResult_Others::SetupPanel() {
    if (collectedLoots.empty()) return;
    BattleController* battle = BattleController::Instance();
    const int coins = battle ? battle->collectedCoin : 0;
    // Three stacks give shown = 4; with 50 coins wanted is 5, so the slot at index 4 is made but
    // switched off in the loop below.
    const std::size_t shown = collectedLoots.size() + 1;
    const std::size_t wanted = shown + (coins > 0 ? 1 : 0);
    engine::Transform* container = spawnContainer.get();
    UIInventorySlot* prefab = lootPrefab.get();
    while (loots.size() < wanted && prefab && container) {
        UIInventorySlot* slot = engine::Instantiate(prefab, container->gameObject());
        slot->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rt = dynamic_cast<engine::RectTransform*>(slot->transform()))
            rt->setAnchoredPosition({0.0f, 0.0f});
        slot->EmptyThis();
        loots.emplace_back(slot);
    }
    engine::Ref<UIResult_Others> self(this);
    const ItemData* items = nullptr;
    if (InitController* init = InitController::Instance()) items = init->curItemData().get();
    float total = 0.0f;
    for (std::size_t i = 0; i < loots.size(); ++i) {
        UIInventorySlot* slot = loots[i].get();
        if (!slot) continue;
        slot->EmptyThis();
        const bool on = i < shown;
        slot->gameObject()->SetActive(on);
        if (engine::Button* b = slot->button()) b->setInteractable(on);
        if (!on) continue;
        // Slots outlive one setup, so the handlers are attached once and look the panel up through
        // self at each event.
        if (!slot->onPointerPressed) {
            slot->onPointerPressed = [self](engine::Button* b, bool down) {
                if (UIResult_Others* s = self.get()) s->OnLootPressed(b, down);
            };
            slot->onPointerExit = [self](engine::Button* b) {
                if (UIResult_Others* s = self.get()) s->OnLootExit(b);
            };
        }
        if (i == 0) {
            slot->UpdateThis(COIN_ICON_STR, std::to_string(coins), engine::Color{0, 0, 0, 0},
                             CachedObjectTag::NONE);
            continue;
        }
        const ItemData::SimpleItem& stack = *collectedLoots[i - 1];
        ItemData::ItemPtr entry = items ? items->GetItemAll(stack.id) : nullptr;
        slot->UpdateThis(entry ? entry->GetIconSprite(stack.itemLevel) : std::string(),
                         std::to_string(stack.quantity), engine::Color{0, 0, 0, 0}, CachedObjectTag::NONE);
        // Coins skip this line, so total sums stack quantities alone: stacks of 2 and 5 give 7.
        total += static_cast<float>(stack.quantity);
    }
    // The flag is set after the count has been passed on, so a setup without an AchievementManager
    // leaves the loot to be counted by a later one.
    if (AchievementManager* achievements = AchievementManager::Instance(); achievements && !lootCounted_) {
        achievements->AddAchievementCountByGroup("loot", total);
        lootCounted_ = true;
    }
    if (engine::ScrollRect* view = scrollView.get()) view->setHorizontalNormalizedPosition(0.0f);
}

void UIResult_Others::OnLootPressed(engine::Button* source, bool down) {
    if (!down) {
        HideTip();
        return;
    }
    int index = -1;
    for (std::size_t i = 0; i < loots.size(); ++i)
        if (UIInventorySlot* s = loots[i].get(); s && s->button() == source) index = static_cast<int>(i);
    if (index < 0) return;
    activeLootIndex = index;
    std::string id = "item-10_title";
    // Slot 2 maps to collectedLoots[1]. Slot 0 keeps the default id, as does a kept slot beyond
    // the current stacks.
    if (index > 0 && index - 1 < static_cast<int>(collectedLoots.size()))
        id = collectedLoots[static_cast<std::size_t>(index - 1)]->id + "_title";
    UITooltip* tip = UITooltip::GetTooltip();
    if (!tip) return;
    lootTip = engine::Ref<UITooltip>(tip);
    LocalizationManager* lm = Lm();
    engine::Vector3 at = source->transform()->position();
    tip->DisplayPointDown(lm ? lm->GetLocalText(id) : id, {at.x + 93.0f, at.y - 20.0f, at.z}, nullptr, false,
                          false);
}

void UIResult_Others::OnLootExit(engine::Button*) {
    HideTip();
}

// Dropping the reference means a pointer exit after a release finds no tooltip to switch off.
void UIResult_Others::HideTip() {
    if (UITooltip* tip = lootTip.get()) tip->setEnabled(false);
    lootTip.reset();
    activeLootIndex = -1;
}
