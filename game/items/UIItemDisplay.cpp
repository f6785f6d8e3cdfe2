/*
 * Drives the popup around one item: Open picks the layout for the display type, Setup derives what
 * may be pressed, and the button handlers change inventory and save data. An upgrade moves
 * curState to UPGRADING, which locks the buttons and starts a coroutine; its final call to Setup
 * brings the panel back to IDLE. Setup can hide buttons that Open has shown, so Open corrects the
 * height afterwards. The id of the piece to put back on undo is kept by UIBlacksmithController and
 * shared by reference. OnDisable resets the state, the active item and the overlays for the next
 * opening.
 */
#include "game/items/UIItemDisplay.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleController.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/Helper.h"
#include "game/items/InventoryController.h"
#include "game/items/UIBlacksmithController.h"
#include "game/items/UIInventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/items/UIItemCraftReq.h"
#include "game/items/UIItemDetail.h"
#include "game/items/UIItemEquippedAnim.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"

namespace {
// Returns a reference, so assigning to it or clearing it changes the blacksmith's own value. Empty
// means there is nothing to undo.
std::string& previousEquipmentID() {
    return UIBlacksmithController::PreviousPiece();
}

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Reads the object's own active flag, so the answer does not depend on whether the parents are
// active yet. A missing component counts as hidden.
bool Shown(const engine::Component* c) {
    return c && c->gameObject()->activeSelf();
}
std::string Local(std::string_view id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->setText(s);
}
// Gives the element its own canvas with overridden sorting, so it can be drawn above panels that
// would otherwise cover it. An existing canvas is reused.
void Lift(engine::Component* c, const char* layer, int order) {
    if (!c) return;
    engine::Canvas* canvas = c->GetComponent<engine::Canvas>();
    if (!canvas) canvas = c->gameObject()->AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName(layer);
    canvas->setSortingOrder(order);
}
void Unlift(engine::Component* c) {
    if (!c) return;
    // Removed at once and not at the end of the frame, so the element falls back to its parent's
    // sorting immediately and a later Lift does not find a dying canvas.
    if (engine::Canvas* canvas = c->GetComponent<engine::Canvas>()) engine::Object::DestroyImmediate(canvas);
}
}  // namespace

float UIItemDisplay::PanelHeight() const {
    const engine::RectTransform* rt = container.get();
    return rt ? rt->sizeDelta().y : 0.0f;
}

void UIItemDisplay::SetHeight(float h) {
    if (engine::RectTransform* rt = container.get()) rt->setSizeDelta({rt->sizeDelta().x, h});
}

// Stores the item, chooses height, title and buttons from the type, and then lets Setup refine
// them. Height and visibility are set again on each opening, so nothing carries over from the
// previous display type.
void UIItemDisplay::Open(std::shared_ptr<ItemData::SimpleItem> item, Type type, CachedObjectTag tag) {
    if (!item) {
        engine::Log::Warning("Item is null, cannot open Item Display UI");
        return;
    }
    curDisplayType = type;
    activeItem = std::move(item);
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    itemData = catalogue ? catalogue->GetItemAll(activeItem->id, false, true) : nullptr;
    // Second lookup for ids that the first one does not find. If both fail, itemData stays null
    // and Setup skips the detail panel.
    if (!itemData && catalogue) itemData = catalogue->GetItem(activeItem->id);
    InventoryController* inventory = INVENTORY();
    const bool worn = inventory && inventory->IsEquippedID(activeItem->id);
    const bool giftMode = UIInventoryController::GiftOrFeedMode();
    // True at the last level: with five records, level 4 gives 4 + 1 >= 5.
    const bool top = itemData && itemData->isArmour() &&
                     activeItem->itemLevel + 1 >= static_cast<int>(itemData->upgrades.size());

    // Starting values that the cases below change only where they differ. MAX_UPGRADE, for
    // example, changes just the height and so shows no action button.
    bool bar = true, reqs = false, upgrade = false, equip = false, gift = false;
    float height = 1130.0f, detailY = -655.0f;
    std::string title = Helper::ToUpper(Local("upgrade_panel_title"), 0);
    switch (type) {
        case Type::UPGRADE:
            height = 1486.0f;
            reqs = upgrade = true;
            // A piece that is already worn gets no equip button.
            equip = !worn;
            break;
        case Type::EQUIP:
            // In gift or feed mode the same display type offers the gift button in place of equip,
            // and its label doubles as the panel title.
            if (giftMode) {
                UIDialogueController* box = UIDialogueController::Instance();
                title =
                    Local(box && box->feedClicked ? "dialog_button_feed_text" : "dialog_button_gift_text");
                SetText(giftButtonLabel.get(), title);
                gift = true;
            } else {
                // A piece at its last level gets the taller panel, since its detail block may also
                // have to show the unlocked bonus.
                height = top ? 1486.0f : 1130.0f;
                title = Helper::ToUpper(Local("equip_panel_title"), 0);
                equip = !worn;
            }
            break;
        case Type::ITEM:
            bar = false;
            height = 976.0f;
            detailY = -600.0f;
            break;
        case Type::MAX_UPGRADE:
            height = 1320.0f;
            break;
    }
    if (auto* b = titleBar.get()) b->SetActive(bar);
    SetHeight(height);
    if (UIItemDetail* detail = uiItemDetail.get())
        if (auto* rt = dynamic_cast<engine::RectTransform*>(detail->transform()))
            rt->setAnchoredPosition({rt->anchoredPosition().x, detailY});
    SetText(titleLabel.get(), title);
    if (UIItemCraftReq* list = uiItemCraftReq.get()) list->gameObject()->SetActive(reqs);
    Show(btnUpgrade.get(), upgrade);
    Show(btnEquip.get(), equip);
    // OnBtn_Equip can leave this button disabled, so it is enabled again for the newly opened
    // item.
    if (equip)
        if (auto* b = btnEquip.get()) b->setInteractable(true);
    Show(btnGift.get(), gift);
    // Has to run after the buttons are set, because Setup checks whether equip is shown and may
    // hide upgrade, equip or the ingredient list.
    Setup(false, tag);
    // Shrinks the panel to what Setup left visible. A fully upgraded piece that is worn has no
    // buttons and gets 1320; one that is not worn keeps equip but loses the ingredient list and
    // gets 1450.
    if (type == Type::UPGRADE) {
        if (!Shown(btnUpgrade.get()) && !Shown(btnEquip.get()))
            SetHeight(1320.0f);
        else if (!uiItemCraftReq || !uiItemCraftReq->gameObject()->activeSelf())
            SetHeight(1450.0f);
    }
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// Refreshes the detail panel and works out again which actions are allowed. It runs on opening,
// after equipping and at the end of the upgrade routine, and must not be relied on without an
// active item, as it then returns at once.
void UIItemDisplay::Setup(bool justUpgraded, CachedObjectTag tag) {
    if (!activeItem) return;
    if (itemData)
        if (UIItemDetail* detail = uiItemDetail.get())
            detail->UpdateThis(*itemData, activeItem->itemLevel, activeItem->quantity, justUpgraded, tag);
    // The star effect starts at 0.5 s. At the last level the gold board effect follows at 1.0 s
    // and the board itself changes at 1.5 s, before the bonus reveal at 3.4 s.
    if (justUpgraded && itemData) {
        engine::Ref<UIItemDisplay> self(this);
        engine::Tweens::DelayedCall(this, 0.5f, [self] {
            if (UIItemDisplay* p = self.get())
                if (UIItemDetail* d = p->uiItemDetail.get()) d->ShowStar();
        });
        if (activeItem->itemLevel + 1 >= static_cast<int>(itemData->upgrades.size()))
            engine::Tweens::DelayedCall(this, 1.0f, [self] {
                if (UIItemDisplay* p = self.get())
                    if (UIItemDetail* d = p->uiItemDetail.get()) d->ShowGoldBoard();
            });
    }
    // The flags are reset before setCurState because it reads canUpgradeItem and canClose. The
    // upgrade button therefore stays locked until the requirements have been checked below.
    canUpgradeItem = false;
    upgradeIsMaximum = false;
    canClose = true;
    setCurState(State::IDLE);
    // Points into itemData's upgrade list, so it is cleared before being derived again and never
    // refers to an earlier item's records.
    nextUpgrade = nullptr;
    MainController* main = MAIN_GAME();
    const bool inBattle = main && main->CurState() == MainController::State::BATTLE;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InventoryController* inventory = INVENTORY();
    if (itemData && itemData->isArmour() && !itemData->isPotion()) {
        // After a battle has ended, the off-hand tutorial locks the back button until the player
        // equips the piece. OnBtn_Equip sets the flag that releases it.
        if (curDisplayType == Type::EQUIP && inBattle && slot && !slot->tut_equipItem_shield &&
            itemData->isOffHand()) {
            BattleController* battle = BattleController::Instance();
            if (battle && battle->IsOver()) canClose = false;
        }
        if (curDisplayType == Type::UPGRADE) {
            const int levels = static_cast<int>(itemData->upgrades.size());
            // With five records, level 3 still has record 4 as its next upgrade, while level 4 is
            // the maximum and leaves nextUpgrade null.
            upgradeIsMaximum = activeItem->itemLevel >= levels - 1;
            if (!upgradeIsMaximum && activeItem->itemLevel + 1 < levels)
                nextUpgrade = &itemData->upgrades[static_cast<std::size_t>(activeItem->itemLevel + 1)];
            UIItemCraftReq* list = uiItemCraftReq.get();
            if (nextUpgrade) {
                if (list) {
                    list->gameObject()->SetActive(true);
                    list->Setup(&nextUpgrade->craftReqs, true, tag);
                }
                // Without an inventory the upgrade counts as not affordable.
                canUpgradeItem = inventory && inventory->RequirementsAreMet(nextUpgrade->craftReqs);
            } else if (list) {
                // At the last level there are no ingredients to show, so the list is emptied as
                // well as hidden.
                list->Setup(nullptr, true, tag);
                list->gameObject()->SetActive(false);
            }
            Show(btnUpgrade.get(), !upgradeIsMaximum);
            if (auto* b = btnUpgrade.get()) b->setInteractable(canUpgradeItem);
            // First upgrade in the village: the way back is locked, the rest is dimmed to half
            // after a short delay, and the upgrade button is lifted above the dimming so that it
            // stands out.
            if (main && main->CurState() == MainController::State::VILLAGE && slot && !slot->tut_upgrade &&
                !upgradeIsMaximum) {
                canClose = false;
                if (auto* blocker = tutBlocker.get()) {
                    blocker->gameObject()->SetActive(true);
                    engine::Tweens::Fade(blocker, 0.5f, 0.5f).SetDelay(0.5f);
                }
                Lift(btnUpgrade.get(), "Popup", 20);
            }
        }
        if (Shown(btnEquip.get())) {
            if (inBattle) {
                SetText(equipButtonLabel.get(), Local("blacksmith_equip_button_title"));
                // In battle there is no undo, so the button disappears once the piece is worn.
                if (inventory && inventory->IsEquippedID(activeItem->id)) Show(btnEquip.get(), false);
            } else {
                // Outside battle a remembered piece turns the button into undo.
                SetText(equipButtonLabel.get(),
                        Local(previousEquipmentID().empty() ? "blacksmith_equip_button_title"
                                                            : "blacksmith_undo_button_title"));
            }
        }
    }
    // Set here again because canClose may have turned false after setCurState ran, and setCurState
    // does nothing when the state is already IDLE.
    if (auto* b = btnBack.get()) b->setInteractable(canClose);
}

void UIItemDisplay::setCurState(State value) {
    // Ignoring an unchanged state also keeps a second upgrade routine from starting while one is
    // running.
    if (value == curState) return;
    curState = value;
    const bool idle = value != State::UPGRADING;
    if (value == State::CLOSED) return;
    // Being idle is not enough: each button also needs its own flag, so leaving UPGRADING does not
    // unlock a tutorial's back button.
    if (auto* b = btnBack.get()) b->setInteractable(idle && canClose);
    if (auto* b = btnUpgrade.get()) b->setInteractable(idle && canUpgradeItem);
    if (UIItemCraftReq* list = uiItemCraftReq.get()) list->cantPressSlotCond = !idle;
    if (value == State::UPGRADING) StartRoutine(State_Upgrading_c());
}

// The upgrade is applied, counted and saved at once. The animation only presents the result, so
// closing the panel halfway does not lose it.
void UIItemDisplay::OnBtn_Upgrade() {
    if (!canUpgradeItem) {
        if (UIItemCraftReq* list = uiItemCraftReq.get()) list->ShakeIngredient();
        return;
    }
    InventoryController* inventory = INVENTORY();
    if (!inventory || !activeItem) return;
    bool upgraded = false;
    inventory->UpgradeItem(activeItem, upgraded);
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) {
        std::shared_ptr<ItemData> catalogue = ITEM_DATA();
        // Added up from scratch over the armour stacks, so repeated upgrades cannot make the total
        // drift. Pieces at levels 2 and 3 give 5, and items with a single record are left out. The
        // wide type lets the sum be capped before it is narrowed.
        long long total = 0;
        for (const auto& stack : inventory->GetArmours()) {
            ItemData::ItemPtr entry = stack && catalogue ? catalogue->GetArmour(stack->id) : nullptr;
            if (entry && entry->upgrades.size() > 1) total += stack->itemLevel;
        }
        slot->totalGearsUpgraded = static_cast<std::int32_t>(std::min<long long>(total, INT32_MAX));
    }
    setCurState(State::UPGRADING);
    UIBlacksmithController::CheckUpgradeAchievement();
    if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
    // Takes back the lift of the upgrade tutorial. Outside the tutorial there is normally no
    // canvas to remove and nothing happens.
    Unlift(btnUpgrade.get());
}

// Runs in three stages: 0.5 s of dimming, half the length of the progress effect while the icon
// shrinks, and 0.5 s while the new icon grows. Setup then brings the buttons back.
engine::Routine UIItemDisplay::State_Upgrading_c() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (slot && !slot->tut_upgrade) {
        if (auto* blocker = tutBlocker.get()) engine::Tweens::Fade(blocker, 0.0f, 0.5f);
        // Setup runs at least 1 s after the start, so it finds this flag set and does not begin
        // the tutorial again. The callback looks up the save slot itself and holds no reference to
        // the panel.
        engine::Tweens::DelayedCall(this, 0.5f, [] {
            std::shared_ptr<SaveSlot> s = CachedObject::SAVE_SLOT();
            if (s) s->tut_upgrade = true;
            if (MainController* main = CachedObject::MAIN_GAME()) main->SaveGame(false, false);
        });
    }
    if (auto* back = gradient.get()) {
        // A fade-out left from the previous upgrade would work against this fade-in and deactivate
        // the gradient on completion, so it is ended first.
        engine::Tweens::KillTarget(back);
        back->gameObject()->SetActive(true);
        engine::Tweens::Fade(back, 1.0f, 0.5f);
    }
    engine::Image* detailIcon = uiItemDetail ? uiItemDetail->icon.get() : nullptr;
    // Lifts the icon above the gradient. The canvas stays after the routine and is removed in
    // OnDisable.
    if (detailIcon) Lift(detailIcon, "PopupOverlay", 2);
    PlayAudio("upgrade_normal");
    co_await engine::WaitForSeconds(0.5f);

    const float d = uiItemDetail ? uiItemDetail->PlayUpgradeProgress() : 0.0f;
    // For a progress effect of 2 s, h is 1: the icon shrinks to nothing within 0.5 s and the
    // finishing effect starts after 1 s. Without an effect both are 0.
    const float h = d / 2.0f;
    detailIcon = uiItemDetail ? uiItemDetail->icon.get() : nullptr;
    if (auto* icon = detailIcon)
        engine::Tweens::Scale(icon->transform(), 0.0f, h / 2.0f).SetEase(engine::Ease::InQuad);
    if (auto* panel = container.get())
        engine::Tweens::PunchScale(panel->transform(), {5.0f, 5.0f, 5.0f}, h, 10, 1.0f);
    co_await engine::WaitForSeconds(h);

    if (UIItemDetail* detail = uiItemDetail.get()) detail->PlayUpgradeDone();
    // Fetched again after the wait, since the widget may have been destroyed in the meantime.
    detailIcon = uiItemDetail ? uiItemDetail->icon.get() : nullptr;
    if (auto* icon = detailIcon) {
        if (itemData && activeItem)
            if (UIGameController* game = UIGameController::Instance())
                game->ChangeSprite(icon, itemData->GetIconSprite(activeItem->itemLevel),
                                   CachedObjectTag::NONE);
        engine::Tweens::Scale(icon->transform(), 1.2f, 0.5f).SetEase(engine::Ease::OutBack);
    }
    if (auto* panel = container.get())
        engine::Tweens::PunchScale(panel->transform(), {5.0f, 5.0f, 5.0f}, 0.5f, 10, 1.0f);
    co_await engine::WaitForSeconds(0.5f);

    // Puts the state back to IDLE and schedules the star and gold board effects.
    Setup(true, CachedObjectTag::NONE);
    if (auto* back = gradient.get()) {
        engine::Ref<engine::Image> fade(back);
        // The gradient is deactivated only when the fade has finished; doing it at once would cut
        // the fade off. The Ref covers the image being destroyed before then.
        engine::Tweens::Fade(back, 0.0f, 0.5f).OnComplete(this, [fade] {
            if (engine::Image* g = fade.get()) g->gameObject()->SetActive(false);
        });
    }
}

// Uses only the item's id. The equipped animation plays after the inventory has accepted the piece
// and its catalogue entry has been found.
void UIItemDisplay::EquipItem(const ItemData::SimpleItem& item) {
    InventoryController* inventory = INVENTORY();
    if (!inventory) return;
    bool dual = false;
    if (!inventory->Equip(item.id, dual)) return;  // refused (an off hand under a dual-hand weapon)
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr entry = catalogue ? catalogue->GetItemAll(item.id, false, true) : nullptr;
    if (entry)
        if (UIItemEquippedAnim* anim = UIItemEquippedAnim::Instance()) anim->Show(entry->armourCode, true);
}

// Switches between equipping and undoing outside battle. With A worn and B open, the first press
// remembers A and equips B, the second puts A back and clears the memory, and a third starts over.
void UIItemDisplay::OnBtn_Equip() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Set before Setup runs below, so that the tutorial no longer locks the back button.
    if (slot) slot->tut_equipItem_shield = true;
    if (!activeItem) return;
    std::string& previous = previousEquipmentID();
    ItemData::SimpleItem piece = *activeItem;
    MainController* main = MAIN_GAME();
    if (previous.empty()) {
        if (!(main && main->CurState() == MainController::State::BATTLE) && itemData) {
            const std::string& code = itemData->armourCode;
            if (code == "Main Hand" || code == "Off Hand" || code == "Head" || code == "Body") {
                InventoryController* inventory = INVENTORY();
                InventoryController::StackPtr worn = inventory ? inventory->GetEquippedArmour(code) : nullptr;
                if (worn)
                    previous = worn->id;
                else if (auto* b = btnEquip.get())
                    b->setInteractable(false);
            }
        }
    } else {
        piece = ItemData::SimpleItem(previous, 1, 0);
        // Cleared only after `piece` has been built from it, because `previous` is a reference to
        // the stored id.
        previous.clear();
    }
    EquipItem(piece);
    // Follows the equip so that the button's label and visibility reflect the new state.
    Setup(false, CachedObjectTag::NONE);
    RunEquipCallbacks();
}

void UIItemDisplay::OnBtn_Gift() {
    if (!activeItem) return;
    // Copied so that the id does not depend on activeItem while the inventory changes.
    const std::string id = activeItem->id;
    if (InventoryController* inventory = INVENTORY()) inventory->Use(id, 1);
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->tut_dating_gift_given = true;
    if (UIInventoryController* bag = UIInventoryController::Instance()) bag->UpdateSlots();
    if (PopupManager* popups = PopupManager::Instance()) {
        // The queue is emptied before hiding, so the popup closes without earlier ones left
        // waiting in it.
        popups->ClearQueue();
        popups->HidePopup();
    }
}

void UIItemDisplay::OnBtn_Back() {
    // Leaving the panel ends the chance to undo. Otherwise the next item opened would show the
    // undo label and restore this item's predecessor.
    previousEquipmentID().clear();
    PopupManager* manager = PopupManager::Instance();
    if (manager && manager->IsPopupInQueue("Blacksmith"))
        if (UIBlacksmithController* smith = UIBlacksmithController::Instance()) {
            // A queued blacksmith popup is rebuilt with its selected tier before being shown
            // again, so that it reflects upgrades made here.
            smith->Setup(smith->tierSelected);
            smith->ShowTierBtn(true);
            smith->ShowCloseBtn(true);
        }
    if (UIInventoryController* bag = UIInventoryController::Instance()) bag->UpdateSlots();
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    RunEquipCallbacks();
}

// Unlike OnBtn_Back, this does not reopen the previous popup or run the equip callbacks.
void UIItemDisplay::OnBtn_Close() {
    if (UIInventoryController* bag = UIInventoryController::Instance()) bag->UpdateSlots();
    previousEquipmentID().clear();
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup();
}

void UIItemDisplay::RunEquipCallbacks() {
    const auto callbacks = onEquipItem;  // a callback may change the list
    for (const auto& fn : callbacks)
        if (fn) fn();
}

void UIItemDisplay::PlayAudio(const std::string& name) {
    // The name is completed with a prefix: "upgrade_max" is played as "ui_blacksmith_upgrade_max".
    if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_blacksmith_" + name, true);
}

void UIItemDisplay::OnDisable() {
    // With CLOSED stored, the next Setup sees a real change to IDLE and applies the button states
    // again.
    curState = State::CLOSED;
    activeItem.reset();
    if (auto* back = gradient.get()) {
        // Closing in the middle of a fade may leave any alpha, so it is set to 0 and the next
        // fade-in starts from transparent.
        back->setColor({back->color().r, back->color().g, back->color().b, 0.0f});
        back->gameObject()->SetActive(false);
    }
    if (auto* blocker = tutBlocker.get()) {
        blocker->setColor({blocker->color().r, blocker->color().g, blocker->color().b, 0.0f});
        blocker->gameObject()->SetActive(false);
    }
    if (UIItemDetail* detail = uiItemDetail.get()) {
        detail->DisableAll();
        // Takes back the lift made by the upgrade routine, so the icon sorts with its panel again.
        Unlift(detail->icon.get());
    }
}
