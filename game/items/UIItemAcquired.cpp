/*
 * Drives a toast banner that shows one item cell under a title for a short stay. The single-item
 * calls set the title and then go through Open, which fills the cell, plays a sound and starts the
 * timer that disables the component. Enabling the component starts the slide in, and disabling it
 * stops the timers of the current toast and clears what it reports as shown. A list is fed through
 * the same Open, one record per second, from a queue held in acquiredItems.
 */
#include "game/items/UIItemAcquired.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/items/UIInventorySlot.h"

namespace {
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
// Returns a copy, so the result outlives the catalogue pointer held here. An id the catalogue
// lacks still gives an entry carrying just that id, so the banner opens anyway.
ItemData::Item Entry(const ItemData::SimpleItem& stack) {
    std::shared_ptr<ItemData> catalogue = CachedObject::ITEM_DATA();
    ItemData::ItemPtr entry = catalogue ? catalogue->GetItemAll(stack.id) : nullptr;
    if (entry) return *entry;
    ItemData::Item bare;
    bare.id = stack.id;
    return bare;
}
}  // namespace

void UIItemAcquired::SetTitle(const std::string& text) {
    if (auto* t = title.get()) t->setText(text);
}

void UIItemAcquired::Acquired(const ItemData::Item& item) {
    SetTitle(Local(ACQUIRED_STR));
    Open(item, 1, 2.0f);
}

void UIItemAcquired::Acquired(const ItemData::SimpleItem& item) {
    SetTitle(Local(ACQUIRED_STR));
    Open(Entry(item), item.quantity, 2.0f);
}

void UIItemAcquired::Show(const ItemData::Item& item, const std::string& titleText) {
    SetTitle(titleText);
    Open(item, 1, 2.0f);
}

void UIItemAcquired::Show(const ItemData::SimpleItem& item, const std::string& titleText) {
    SetTitle(titleText);
    Open(Entry(item), item.quantity, 2.0f);
}

// Quantity 0 takes the same branch in Open as 1, so the cell is drawn without an amount.
void UIItemAcquired::Removed(const ItemData::Item& item) {
    SetTitle(Local(REMOVED_STR));
    Open(item, 0, 2.0f);
}

void UIItemAcquired::Acquired(std::vector<ItemData::SimpleItem> list, const std::string& titleText) {
    acquiredItems = std::move(list);
    SetTitle(titleText);
    // Stops the timer of an earlier list, whose waiting records were just replaced; otherwise two
    // chains would drain the same queue.
    nextTween_.Kill();
    ShowNext();
}

void UIItemAcquired::ShowNext() {
    if (acquiredItems.empty()) return;
    // Copied by value because the erase below would leave a reference dangling.
    const ItemData::SimpleItem record = acquiredItems.front();
    acquiredItems.erase(acquiredItems.begin());
    Open(Entry(record), record.quantity, 2.0f);
    // The last record schedules nothing, so it keeps its full stay. Three records open at 0, 1 and
    // 2 s, and the banner is disabled at 4 s.
    if (acquiredItems.empty()) return;
    engine::Ref<UIItemAcquired> self(this);
    nextTween_ = engine::Tweens::DelayedCall(this, 1.0f, [self] {
        if (UIItemAcquired* s = self.get()) s->ShowNext();
    });
}

UIInventorySlot* UIItemAcquired::Slot() {
    if (!tryGetSlot) {
        // Set before loading, so a missing template is logged once and later calls just return
        // null.
        tryGetSlot = true;
        auto* source = Quillora::Resources::Load<UIInventorySlot>(kSlotTemplate, CachedObjectTag::NONE);
        UIInventorySlot* cell = source ? engine::Instantiate(source, gameObject()) : nullptr;
        if (!cell) {
            engine::Log::Errorf("Acquired banner: no cell template {}", kSlotTemplate);
            return nullptr;
        }
        cell->transform()->setLocalPosition(slotSpawnPos);
        cell->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        cell->EmptyThis();
        if (auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform()))
            rt->setSizeDelta({190.0f, 190.0f});
        _slot = engine::Ref<UIInventorySlot>(cell);
    }
    return _slot.get();
}

void UIItemAcquired::Open(const ItemData::Item& item, int quantity, float stay) {
    shownItemId = item.id;
    shownQuantity = quantity;
    if (gameObject()->activeSelf() && enabled()) {
        // Without this the previous toast's timer would disable the banner partway through the new
        // stay.
        delayedCallTween.Kill();
        ShowMove();  // restart the banner
    } else {
        gameObject()->SetActive(true);
        setEnabled(true);
    }
    if (UIInventorySlot* cell = Slot()) {
        // For example, 1 draws the plain catalogue form at level 0, while 5 draws a stack with its
        // amount and no gift reaction.
        if (quantity < 2)
            cell->UpdateThis(item, 0, CachedObjectTag::NONE);
        else
            cell->UpdateThis(ItemData::SimpleItem(item.id, quantity, 0), -1, CachedObjectTag::NONE);
    }
    // The match is case-sensitive and made on the catalogue name, not the id.
    const bool wallet =
        item.name.find("Coin") != std::string::npos || item.name.find("Gem") != std::string::npos;
    if (MainController* main = MAIN_GAME())
        main->PlayAudio(wallet ? "loot_pick_up_coin" : "loot_pick_up_item", true);
    engine::Ref<UIItemAcquired> self(this);
    delayedCallTween = engine::Tweens::DelayedCall(this, stay, [self] {
        if (UIItemAcquired* s = self.get()) s->setEnabled(false);
    });
}

float UIItemAcquired::RestY() const {
    UIDialogueController* box = UIDialogueController::Instance();
    return box && box->isActiveAndEnabled() ? downY : upY;
}

engine::RectTransform* UIItemAcquired::ContainerRect() {
    return dynamic_cast<engine::RectTransform*>(transform());
}

void UIItemAcquired::ShowMove() {
    engine::RectTransform* rt = ContainerRect();
    if (!rt) return;
    moveTween_.Kill();
    const float y = RestY();
    // Jumps above the resting height first: with upY at -250 the slide starts at 50 and takes 0.2
    // s.
    rt->setAnchoredPosition({rt->anchoredPosition().x, y + kSlideDistance});
    moveTween_ = engine::Tweens::LocalMoveY(rt, y, 0.2f).SetEase(engine::Ease::OutQuad);
}

void UIItemAcquired::OnEnable() {
    Singleton::OnEnable();
    ShowMove();
}

void UIItemAcquired::OnDisable() {
    delayedCallTween.Kill();
    moveTween_.Kill();
    shownItemId.clear();
    shownQuantity = 0;
}

void UIItemAcquired::OnDialogueOpen() {
    // Moves from wherever the banner is now, replacing a slide still running so two tweens never
    // pull on the same height.
    if (engine::RectTransform* rt = ContainerRect()) {
        moveTween_.Kill();
        moveTween_ = engine::Tweens::LocalMoveY(rt, downY, 0.2f);
    }
}

void UIItemAcquired::OnDialogueClose() {
    if (engine::RectTransform* rt = ContainerRect()) {
        moveTween_.Kill();
        moveTween_ = engine::Tweens::LocalMoveY(rt, upY, 0.2f);
    }
}
