/*
 * Draws one item cell and passes its pointer events on to whoever set the callbacks. The
 * UpdateThis overloads fill the cell from a bag stack, a catalogue item, a shop entry, a recipe
 * requirement, a reward or a bare sprite name, and all of them set the picture through SetIcon. In
 * the bag, ScrollCellIndex fills or empties the cell for a list position, and OnClick uses the
 * index stored there to open the item panel. Cells are reused, so setters that skip equal values
 * are paired with Apply methods that can be forced.
 */
#include "game/items/UIInventorySlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Global.h"
#include "game/frame/helpers/HelperScene.h"
#include "game/items/InventoryController.h"
#include "game/items/UIInventoryController.h"
#include "game/items/UIItemDisplay.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/records/Shop.h"

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// The default white also clears a red left from an earlier recipe requirement.
void SetText(engine::Text* label, const std::string& text, engine::Color colour = kWhite) {
    if (!label) return;
    label->setText(text);
    label->setColor(colour);
}
}  // namespace

// Notes the resting places of the arrow and the icon, which the bob and the shake later return to;
// it must run before either tween moves them.
void UIInventorySlot::Awake() {
    if (auto* arrow = upgradable.get())
        if (auto* rt = dynamic_cast<engine::RectTransform*>(arrow->transform())) {
            const engine::Vector2 at = rt->anchoredPosition();
            upgradableOriPos = {at.x, at.y, 0.0f};
        }
    if (auto* icon = sprite.get()) originalIconPos = icon->transform()->localPosition();
}

// Both tweens move parts of this cell, and the bob loops without end, so they are stopped with it.
void UIInventorySlot::OnDestroy() {
    bob_.Kill();
    shake_.Kill();
}

engine::Button* UIInventorySlot::button() const {
    return GetComponent<engine::Button>();
}

engine::Image* UIInventorySlot::Background() {
    // The flag, not the pointer, marks the search as done, so a cell without a background image
    // searches once.
    if (!tryGetBg) {
        bg = engine::Ref<engine::Image>(GetComponent<engine::Image>());
        tryGetBg = true;
    }
    return bg.get();
}

void UIInventorySlot::ShowQuantity(bool on) {
    Show(quantity.get(), on);
    Show(textBg.get(), on);
}

// Two ids get a picture that depends on the player's division or the running event; other items
// use their own icon for the level. The two special cases read nothing but the id.
std::string UIInventorySlot::TokenSprite(const ItemData::Item& item, int level) const {
    if (item.id == "ITEM-207") {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        switch (slot ? slot->divisionID : -1) {
            case 1:
                return "misc_division_token_red";
            case 2:
                return "misc_division_token_green";
            case 3:
                return "misc_division_token_purple";
            default:
                return "";  // no division: the icon keeps what it shows
        }
    }
    if (item.id == "ITEM-146") {
        if (Global::specialEvent == "halloween") return "misc_event_token_halloween";
        if (Global::specialEvent == "christmas") return "misc_event_token_christmas";
        return "misc_event_token";
    }
    return item.GetIconSprite(level);
}

void UIInventorySlot::SetIcon(const std::string& name, CachedObjectTag tag) {
    // Stored before the empty check, so iconName is empty when there was no picture to set, even
    // though the image keeps its old one.
    iconName = name;
    if (name.empty()) return;
    if (UIGameController* game = UIGameController::Instance()) game->ChangeSprite(sprite.get(), name, tag);
}

void UIInventorySlot::EmptyThis() {
    if (engine::Button* b = button()) b->setEnabled(false);
    Show(sprite.get(), false);
    ShowQuantity(false);
    Show(likelihood.get(), false);
    // Forced even when already false, so a recycled cell never keeps a stale mark.
    isLocked = isEquipped = isUpgradable = false;
    ApplyLocked();
    ApplyEquipped();
    ApplyUpgradable();
    if (rarity > 0) setRarity(0);
    Show(maxUpgradeParticleSystem.get(), false);
    Show(maxUpgradeIcon.get(), false);
    Show(tradable.get(), false);
    activeItemData.reset();
    iconName.clear();
}

void UIInventorySlot::UpdateThis(const ItemData::Item& itemData, int level, CachedObjectTag tag) {
    // The cell keeps its own copy, so it does not depend on how long the caller's item lives.
    activeItemData = std::make_shared<ItemData::Item>(itemData);
    ShowQuantity(false);
    if (auto* q = quantity.get()) q->setText("1");
    setRarity(itemData.rarity);
    if (engine::Button* b = button()) b->setEnabled(true);
    Show(sprite.get(), true);
    SetIcon(TokenSprite(itemData, level), tag);
    // Levels count from 0: with 5 upgrade entries, level 4 is the top, as 4 + 1 >= 5. Potions
    // never count, nor does a shop cell's item with a single entry, which has nothing to be
    // upgraded to.
    const bool top = itemData.isArmour() && !itemData.isPotion() &&
                     level + 1 >= static_cast<int>(itemData.upgrades.size()) &&
                     !(tag == CachedObjectTag::SHOP_SLOT && itemData.upgrades.size() == 1);
    if (top) {
        Show(maxUpgradeParticleSystem.get(), true);
        Show(maxUpgradeIcon.get(), true);
    }
}

void UIInventorySlot::UpdateThis(const ItemData::SimpleItem& item, int likelihoodValue, CachedObjectTag tag) {
    if (engine::Button* b = button()) b->setEnabled(true);
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr entry = catalogue ? catalogue->GetItemAll(item.id) : nullptr;
    if (!entry) {
        engine::Log::Warningf("Item cell: {} is not in the catalogue", item.id);
        return;
    }
    // Must come before the count is set below: this overload hides the quantity and writes "1"
    // into it.
    UpdateThis(*entry, item.itemLevel, tag);
    UIInventoryController* bag = UIInventoryController::Instance();
    const bool giftMode = bag && bag->GiftOrFeedMode();
    // Reactions start at 1, so 0 and the -1 for "never given" show no face; reaction 2 picks
    // emojis[1].
    Show(likelihood.get(), giftMode && likelihoodValue > 0);
    if (likelihoodValue > 0) {
        for (auto& face : emojis) Show(face.get(), false);
        // A reaction without a face of its own shows none.
        if (static_cast<std::size_t>(likelihoodValue) <= emojis.size())
            Show(emojis[static_cast<std::size_t>(likelihoodValue - 1)].get(), true);
    }
    // Armour shows no count, whatever the stack says.
    if (item.quantity > 0 && !entry->isArmour()) {
        ShowQuantity(true);
        SetText(quantity.get(), std::to_string(item.quantity));
    }
}

void UIInventorySlot::UpdateThis(const Shop& shop, int level, CachedObjectTag tag) {
    if (engine::Button* b = button()) b->setEnabled(true);
    Show(sprite.get(), true);
    ShowQuantity(false);
    // Here the level serves as the rarity, so it picks the border.
    setRarity(level);
    std::string name = shop.iconSprite;
    // Keeps what follows the last slash: "a/b/icon" becomes "icon". A name without a slash is used
    // whole.
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    SetIcon(name, tag);
}

void UIInventorySlot::UpdateThis(const ItemData::CraftReq& req, bool isCrafting, CachedObjectTag tag) {
    if (engine::Button* b = button()) b->setEnabled(true);
    ShowQuantity(true);
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr entry = catalogue ? catalogue->GetItemAll(req.itemId) : nullptr;
    if (!entry) {
        // An unknown item cannot be counted, so the cell says so in red and does not shake.
        SetText(quantity.get(), "n/a", kRed);
        shouldShake = false;
        return;
    }
    // Shares the catalogue's entry instead of copying it, unlike the overload for a plain item.
    activeItemData = entry;
    setRarity(entry->rarity);
    Show(sprite.get(), true);
    SetIcon(TokenSprite(*entry, 0), tag);
    int owned = 0;
    // An item with "Gem" in its name is paid from the save's gem balance, not from a stack in the
    // inventory. Without a save or a stack the player owns 0.
    if (entry->name.find("Gem") != std::string::npos) {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        owned = slot ? slot->gem : 0;
    } else if (InventoryController* inventory = INVENTORY()) {
        if (InventoryController::StackPtr stack = inventory->GetItem(req.itemId, false))
            owned = stack->quantity;
    }
    // Owning 3 of 5 sets the shake and still prints "5", the amount required. The text turns red
    // only while crafting, but the shake is set either way.
    shouldShake = owned < req.quantity;
    SetText(quantity.get(), std::to_string(req.quantity), isCrafting && shouldShake ? kRed : kWhite);
}

void UIInventorySlot::UpdateThis(const std::string& spriteName, const std::string& quantityText,
                                 engine::Color quantityColour, CachedObjectTag tag) {
    Show(sprite.get(), true);
    ShowQuantity(true);
    std::string name = spriteName;
    // These two names stand for the tokens whose picture varies, so they go through TokenSprite
    // with an item that carries just the id. Without a division the name comes back empty and the
    // icon stays.
    if (name == "division_token") {
        ItemData::Item token;
        token.id = "ITEM-207";
        name = TokenSprite(token, 0);
    } else if (name == "misc_event_token") {
        ItemData::Item token;
        token.id = "ITEM-146";
        name = TokenSprite(token, 0);
    }
    SetIcon(name, tag);
    // A fully transparent colour would make the text invisible, so it is taken as "no colour
    // given" and becomes white.
    const bool clear = quantityColour == engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    SetText(quantity.get(), quantityText, clear ? kWhite : quantityColour);
}

void UIInventorySlot::UpdateThis(const Quest::Reward& reward) {
    Show(sprite.get(), true);
    ShowQuantity(true);
    using R = Quest::Reward::rType;
    if (reward.type == R::item) {
        std::shared_ptr<ItemData> catalogue = ITEM_DATA();
        ItemData::ItemPtr entry = catalogue ? catalogue->GetItemAll(reward.id) : nullptr;
        if (!entry) {
            engine::Log::Warning("Can't find item of ID: " + reward.id);
            return;
        }
        SetIcon(TokenSprite(*entry, 0), CachedObjectTag::NONE);
        SetText(quantity.get(), std::to_string(reward.quantity));
    } else if (reward.type == R::exp) {
        SetText(quantity.get(), std::to_string(reward.quantity) + "xp");
    }
}

void UIInventorySlot::ShakeItem() {
    // Ends a running shake and puts the icon back first; otherwise a second tap would punch from a
    // shifted position. It happens even when no shake follows.
    ResetItem();
    if (!shouldShake) return;
    if (auto* icon = sprite.get())
        shake_ = engine::Tweens::PunchLocalPosition(icon->transform(), {15.0f, 0.0f, 0.0f}, 0.5f, 10, 1.0f);
}

void UIInventorySlot::ResetItem() {
    shake_.Kill();
    if (auto* icon = sprite.get()) icon->transform()->setLocalPosition(originalIconPos);
}

void UIInventorySlot::setIsEquipped(bool value) {
    if (value == isEquipped) return;
    isEquipped = value;
    ApplyEquipped();
}

void UIInventorySlot::ApplyEquipped() {
    // The lock wins: a locked cell hides the mark while isEquipped keeps its value.
    Show(equippedGO.get(), !isLocked && isEquipped);
}

void UIInventorySlot::setRarity(int value) {
    const int cap = static_cast<int>(itemRarityBorder.size());
    // Capped to the borders available: with 4 of them, rarity 6 is stored as 4 and uses index 3.
    // Zero or less hides both borders.
    if (value > cap) value = cap;
    if (value == rarity) return;
    rarity = value;
    if (rarity > 0) {
        const auto at = static_cast<std::size_t>(rarity - 1);
        if (auto* border = rarityBorder.get()) {
            border->setSpriteKey(itemRarityBorder[at]);
            Show(border, true);
        }
        if (auto* worn = equippedBorder.get()) {
            // The worn borders may be fewer than the plain ones: show none rather than read past them.
            if (at < itemRarityBorderEquipped.size()) {
                worn->setSpriteKey(itemRarityBorderEquipped[at]);
                Show(worn, isEquipped && !isLocked);
            } else {
                Show(worn, false);
            }
        }
    } else {
        Show(rarityBorder.get(), false);
        Show(equippedBorder.get(), false);
    }
}

void UIInventorySlot::setIsUpgradable(bool value) {
    if (value == isUpgradable) return;
    isUpgradable = value;
    ApplyUpgradable();
}

void UIInventorySlot::ApplyUpgradable() {
    engine::Image* arrow = upgradable.get();
    Show(arrow, !isLocked && isUpgradable);
    if (!arrow) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(arrow->transform());
    if (isUpgradable) {
        // A new bob starts only when none is playing, so a forced refresh does not stack tweens.
        // The arrow swings 15 units up and back, 0.3 s each way.
        if (!bob_.IsPlaying() && rt)
            bob_ = engine::Tweens::AnchorPos(
                       rt, engine::Vector2{upgradableOriPos.x, upgradableOriPos.y + 15.0f}, 0.3f)
                       .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        // Killing the tween can leave the arrow halfway, so it is set back to the position noted
        // in Awake.
        bob_.Kill();
        if (rt) rt->setAnchoredPosition({upgradableOriPos.x, upgradableOriPos.y});
    }
}

void UIInventorySlot::setIsLocked(bool value) {
    if (value == isLocked) return;
    isLocked = value;
    ApplyLocked();
}

void UIInventorySlot::ApplyLocked() {
    Show(locked.get(), isLocked);
    // Icon and background take the same tint, and unlocking returns both to white. The top-level
    // marks are only hidden here; filling the cell with an item is what shows them.
    const engine::Color tint = isLocked ? Helper::dark : kWhite;
    if (auto* icon = sprite.get()) icon->setColor(tint);
    if (engine::Image* back = Background()) back->setColor(tint);
    if (isLocked) {
        Show(maxUpgradeParticleSystem.get(), false);
        Show(maxUpgradeIcon.get(), false);
    }
}

void UIInventorySlot::ScrollCellIndex(int idx) {
    gameObject()->setName("Slot " + std::to_string(idx));
    UIInventoryController* bag = UIInventoryController::Instance();
    // The conditional yields a list by value, so this is a copy that shares the stacks; the
    // reference keeps it alive to the end of the method, and "stack" below points into it.
    const auto& items = bag ? bag->Items() : std::vector<InventoryController::StackPtr>{};
    if (idx < 0 || static_cast<std::size_t>(idx) >= items.size() || !items[static_cast<std::size_t>(idx)]) {
        // A padding cell loses its click handler and gets index -1, so a tap from its former
        // position cannot open an item.
        onPointerClick = nullptr;
        EmptyThis();
        index = -1;
        return;
    }
    const ItemData::SimpleItem& stack = *items[static_cast<std::size_t>(idx)];
    const int reaction = bag->GiftReaction(stack.id);
    UpdateThis(stack, reaction, CachedObjectTag::INVENTORY);
    // Set before the lift below, which reads the index to find the first cell.
    index = idx;
    // The callback holds a Ref and checks it on each call instead of keeping a raw pointer to the
    // cell.
    engine::Ref<UIInventorySlot> self(this);
    onPointerClick = [self](engine::Button* b) {
        if (UIInventorySlot* s = self.get()) s->OnClick(b);
    };
    if (bag->isTutorialState) bag->LiftTutorialCell(this, stack.id);
}

void UIInventorySlot::OnClick(engine::Button*) {
    if (index == -1) return;
    UIInventoryController* bag = UIInventoryController::Instance();
    // The index was stored when the cell was drawn, so it is checked again against the list as it
    // is now.
    if (!bag || static_cast<std::size_t>(index) >= bag->Items().size()) return;
    // Holding the shared pointer keeps the stack alive even if opening the popup changes the list.
    InventoryController::StackPtr stack = bag->Items()[static_cast<std::size_t>(index)];
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    try {
        popups->OpenPopup("Item Display");
    } catch (const std::exception&) {
        return;  // the popup manager has logged it; the bag stays as it is
    }
    UIItemDisplay* panel = UIItemDisplay::Instance();
    if (!panel) return;
    // In gift or feed mode the panel opens as EQUIP, otherwise as ITEM.
    panel->Open(stack, bag->GiftOrFeedMode() ? UIItemDisplay::Type::EQUIP : UIItemDisplay::Type::ITEM,
                CachedObjectTag::NONE);
}

// ---------------------------------------------------------------- pointer notices

void UIInventorySlot::OnPointerDown(engine::PointerEventData&) {
    // A new press starts with no drag pending. Press and release share one callback, told apart by
    // the flag: true here, false on release.
    dragged = false;
    if (engine::Button* b = button(); b && onPointerPressed) onPointerPressed(b, true);
}

void UIInventorySlot::OnPointerUp(engine::PointerEventData& e) {
    // While dragging, the release is put off and "dragged" remembers that it is still owed;
    // OnEndDrag sends it, so the listener does not get it twice.
    dragged = e.dragging;
    if (dragged) return;  // the end of the drag sends the release
    if (engine::Button* b = button(); b && onPointerPressed) onPointerPressed(b, false);
}

void UIInventorySlot::OnPointerExit(engine::PointerEventData&) {
    dragged = false;
    if (engine::Button* b = button(); b && onPointerExit) onPointerExit(b);
}

void UIInventorySlot::OnPointerClick(engine::PointerEventData&) {
    dragged = false;
    if (engine::Button* b = button(); b && onPointerClick) onPointerClick(b);
}

// Nothing to note at the start of a drag: the pointer's release reads the drag state from the
// event itself.
void UIInventorySlot::OnBeginDrag(engine::PointerEventData&) {}

void UIInventorySlot::OnEndDrag(engine::PointerEventData&) {
    // Without a release owed from OnPointerUp there is nothing to send; clearing the flag before
    // the callback means it is sent once.
    if (!dragged) return;
    dragged = false;
    if (engine::Button* b = button(); b && onPointerPressed) onPointerPressed(b, false);
}
