/*
 * Fills a world-dependent shop panel with randomly rolled offers, records purchases and sells
 * early re-rolls. A re-roll replaces the row list, pre-rolls the contents of treasure rows and
 * rewrites the shop's entry in the save slot; Setup then turns the rows into cells. Both paid
 * paths, gems and bundle charge, pass the same daily limit, count the refresh, roll the list and
 * play an animation that rebuilds the cells midway. The list must therefore be rolled before Setup
 * runs. Enabling the panel in game state looks the shop up again and rolls anew, while disabling
 * it kills the animation and drops the gem listener.
 */
#include "game/items/UIPremiumShopController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIItemAcquired.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

// Resolves the shop once and then serves the cached pointer until tryGetShop is reset, which
// OnEnable does. A failed lookup is cached too, so null keeps coming back until that reset.
ItemData::ShopPtr UIPremiumShopController::CurShop() {
    if (tryGetShop) return curShop;
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    const std::string worldId = world ? world->worldID : std::string();
    curShop = catalogue ? catalogue->GetShopByWorld(worldId, true) : nullptr;
    // The second lookup, with the flag off, runs only when the first found nothing.
    if (!curShop && catalogue) curShop = catalogue->GetShopByWorld(worldId, false);
    if (curShop) {
        // Rows rolled for a differently named shop are dropped here; otherwise an unforced
        // RefreshItemList would see a non-empty list and keep them. On the first lookup
        // lastShopName is empty and nothing is cleared.
        if (!lastShopName.empty() && lastShopName != curShop->name) itemCraftList.clear();
        lastShopName = curShop->name;
    }
    tryGetShop = true;
    return curShop;
}

void UIPremiumShopController::SetItemCraftList(std::vector<ItemData::CraftPtr> rows) {
    // This compares shared pointers, not row contents: equal-looking rows in new objects still
    // count as a change and cause new treasure rolls.
    if (rows == itemCraftList) return;
    itemCraftList = std::move(rows);
    treasureStorage.clear();
    for (const auto& row : itemCraftList)
        if (row && row->isTreasure) ReinitTreasureStorage(row->itemId);
}

// The returned pointer refers into the treasureStorage vector, so use it at once: a list refresh
// clears that vector, and adding a roll may reallocate it. Null means no roll is stored under the
// id.
const UIPremiumShopController::TreasureStorage* UIPremiumShopController::GetTreasureStorage(
    std::string_view treasureId) const {
    for (const TreasureStorage& t : treasureStorage)
        if (t.id == treasureId) return &t;
    return nullptr;
}

// Rolls a box's contents ahead of time and stores them under the box's specialID, replacing an
// earlier roll so that each id keeps one entry. An unknown id leaves the storage as it was.
void UIPremiumShopController::ReinitTreasureStorage(std::string_view treasureId) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ShopPtr box = catalogue ? catalogue->GetTreasureByID(treasureId) : nullptr;
    if (!box) return;
    std::vector<std::shared_ptr<ItemData::SimpleItem>> roll =
        box->GenerateRandomTreasures(*catalogue, INVENTORY());
    for (TreasureStorage& t : treasureStorage)
        if (t.id == box->specialID) {
            t.itemList = std::move(roll);
            return;
        }
    treasureStorage.push_back({box->specialID, std::move(roll)});
}

// Rolls a new list and makes the save match it. Without force, a non-empty list is kept and the
// save stays untouched.
void UIPremiumShopController::RefreshItemList(bool forced) {
    if (!itemCraftList.empty() && !forced) return;
    itemCraftList.clear();
    // Cleared here as well as in SetItemCraftList, because that method returns early when the new
    // roll is empty too, which would leave old treasure rolls behind.
    treasureStorage.clear();
    ItemData::ShopPtr shop = CurShop();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (!shop || !catalogue) return;
    SetItemCraftList(shop->GenerateRandomItems(*catalogue, INVENTORY(), true));
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return;
    std::shared_ptr<Shop::Save> save = slot->GetShopSave(shop->name);
    if (!save) {
        slot->shopSaves.push_back(std::make_shared<Shop::Save>(shop->name));
        save = slot->shopSaves.back();
    }
    // The saved purchases describe one particular roll, so they are emptied and refilled with an
    // entry per new row.
    save->ClearPurchases();
    for (const auto& row : itemCraftList) {
        Shop::Item item;
        item.id = row->itemId;
        save->purchases.push_back(item);
    }
    // RefreshPrice reads this stamp to work out the remaining time, so each roll restarts the
    // period that the price is based on.
    save->refreshedTimeUnix = std::to_string(engine::Clock::UtcNowMs());
}

// Reaching the limit exactly already counts: with maxAmtToOwn 3, owning 3 returns true and owning
// 2 returns false. An item without a stack in the inventory is below the limit.
bool UIPremiumShopController::ItemReachedMaxAmtToOwn(const ItemData::ItemCraft& entry) const {
    if (!entry.allowMaxAmtToOwn) return false;
    InventoryController* inventory = INVENTORY();
    InventoryController::StackPtr stack = inventory ? inventory->GetItem(entry.itemId, false) : nullptr;
    return stack && stack->quantity >= entry.maxAmtToOwn;
}

// Marks rows sold out when the owned amount or the saved purchase count has reached its limit. The
// flag is only ever raised here, so a row already marked stays marked even if the owned amount
// drops later.
void UIPremiumShopController::UpdateItemCraftList() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    ItemData::ShopPtr shop = CurShop();
    std::shared_ptr<Shop::Save> save = slot && shop ? slot->GetShopSave(shop->name) : nullptr;
    for (const auto& row : itemCraftList) {
        if (!row) continue;
        if (ItemReachedMaxAmtToOwn(*row) ||
            (save && save->PurchasedItemIsMax(row->itemId, row->maxTimesToPurchase)))
            row->soldOut = true;
    }
}

void UIPremiumShopController::SetupItemListViaSave() {
    // CurShop has to run before the emptiness test below, since it may clear the list when the
    // shop has changed.
    ItemData::ShopPtr shop = CurShop();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!shop || !catalogue || !itemCraftList.empty()) return;
    std::shared_ptr<Shop::Save> save = slot ? slot->GetShopSave(shop->name) : nullptr;
    SetItemCraftList(shop->GenerateItemsViaSave(*catalogue, save.get()));
}

// Scales a coin amount by the slot's highest item tier, adding half the base amount per tier above
// 1 and rounding up. At tier 4 the scale is 3 * 0.5 + 1 = 2.5, so 5 coins become 12.5 and then 13.
// Without a save slot, tier 1 leaves the amount unchanged.
int UIPremiumShopController::ConvertCoinQuantity(int quantity) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const int tier = slot ? slot->MaxItemTier() : 1;
    const float scale = static_cast<float>(tier - 1) * 0.5f + 1.0f;
    return static_cast<int>(std::ceil(scale * static_cast<float>(quantity)));
}

// Rebuilds the visible cells from the current rows and can be called repeatedly. Sold-out flags
// are updated first because the cells are filled from those rows.
void UIPremiumShopController::Setup() {
    if (auto* holder = firstTimePurchaseHolder.get()) holder->SetActive(false);
    UpdateItemCraftList();
    engine::GameObject* parent = contentParent ? contentParent->gameObject() : nullptr;
    const UIPremiumShopSlot* cellTemplate = content.get();
    // Cells are reused and only the shortfall is created: with 3 cells and 5 rows, two are added.
    // If a later list has 4 rows, the fifth cell is deactivated by the loop below, not destroyed.
    while (shopSlots.size() < itemCraftList.size() && parent && cellTemplate) {
        UIPremiumShopSlot* cell = engine::Instantiate(cellTemplate, parent);
        if (!cell) break;
        cell->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        cell->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        shopSlots.emplace_back(cell);
    }
    for (std::size_t j = 0; j < shopSlots.size(); ++j) {
        UIPremiumShopSlot* cell = shopSlots[j].get();
        if (!cell) break;
        cell->slotIndex = static_cast<int>(j);
        const bool used = j < itemCraftList.size();
        cell->gameObject()->SetActive(used);
        if (!used) continue;
        // Pictures and sparkles follow the position; a short array leaves the cell as it is.
        if (j < itemSprite.size()) {
            if (auto* icon = cell->icon.get()) {
                icon->setSpriteKey(itemSprite[j]);
                icon->SetNativeSize();
            }
        }
        if (engine::ParticleSystem* blink = cell->blinkEffect.get()) {
            if (j < blinkRadius.size()) {
                const float r = blinkRadius[j];
                blink->transform()->setLocalScale({r, r, 1.0f});
            }
            if (j < blinkEmissionRate.size()) blink->setRateOverTime(blinkEmissionRate[j]);
            if (j < blinkColor.size()) blink->setStartColor(Misc::HexToColor(blinkColor[j]));
        }
        cell->UpdateThis(itemCraftList[j]);
    }
    // Runs after the cells exist and are filled, so that newly created ones are present for the
    // localization pass.
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// Records a finished trade and shows the result: a treasure reveal if the id belongs to a box,
// otherwise a notice for a plain item. A positive customQuantity replaces the row's own quantity
// in that notice. This method moves no items or currency itself.
void UIPremiumShopController::PurchasedItem(const ItemData::CraftPtr& entry, int customQuantity) {
    if (!entry) return;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    ItemData::ShopPtr shop = CurShop();
    if (slot && shop)
        if (std::shared_ptr<Shop::Save> save = slot->GetShopSave(shop->name))
            save->PurchasedItem(entry->itemId);
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ShopPtr box = catalogue ? catalogue->GetTreasureByID(entry->itemId) : nullptr;
    if (box) {
        if (UITreasureController* reveal = UITreasureController::Instance()) {
            // The roll given in the trade; the trade already stored a new one under the same id.
            std::vector<ItemData::SimpleItem> given;
            for (const auto& stack : lastGivenRoll_)
                if (stack) given.push_back(*stack);
            reveal->SetBoxVisual(box->treasureVisual, true);
            reveal->SetItems(std::move(given));
            reveal->setEnabled(true);
        }
    } else if (catalogue) {
        if (ItemData::ItemPtr item = catalogue->GetItemAll(entry->itemId)) {
            ItemData::SimpleItem shown = item->Simple(customQuantity > 0 ? customQuantity : entry->quantity);
            if (UIItemAcquired* toast = UIItemAcquired::Instance()) toast->Acquired(shown);
        }
    }
    // The purchase was recorded above, so this rebuild can already show the row as sold out.
    Setup();
}

// ---------------------------------------------------------------- early re-roll

int UIPremiumShopController::RefreshPrice() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Being const, this method can't call CurShop, so it uses the cached shop or, failing that,
    // the last known name.
    const std::string name = curShop ? curShop->name : lastShopName;
    std::shared_ptr<Shop::Save> save = slot ? slot->GetShopSave(name) : nullptr;
    float minutesLeft = 1.0f;
    if (save) {
        const float left = BundleController::GetTimeDifference(save->refreshedTimeUnix, kShopPeriodMinutes);
        if (left > minutesLeft) minutesLeft = left;
    }
    return static_cast<int>(std::ceil(0.1f * minutesLeft));
}

bool UIPremiumShopController::RefreshAllowedToday() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return false;
    // A used-up counter from an earlier day doesn't block, because the counter itself is reset
    // only later, in CountRefresh.
    return slot->refreshListCount < kDailyRefreshCap || DayChanged(*slot);
}

bool UIPremiumShopController::DayChanged(const SaveSlot& slot) {
    const std::int64_t now = engine::Clock::UtcNowMs();
    std::int64_t stamp = 0;
    try {
        // An empty stamp becomes -1 directly, and an unparsable one gets there through the catch.
        // Both count as a changed day, so a slot that has not refreshed yet starts with a fresh
        // allowance.
        stamp = slot.refreshListTimeUnix.empty() ? -1 : std::stoll(slot.refreshListTimeUnix);
    } catch (...) {
        stamp = -1;
    }
    if (stamp < 0) return true;
    return DateTime::FromUnixMs(stamp).Day() != DateTime::FromUnixMs(now).Day();
}

void UIPremiumShopController::CountRefresh(int gems) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return;
    // The test must come before the new stamp is written, as it compares against the old one. A
    // count of 3 left from yesterday goes to 0 and then to 1.
    if (DayChanged(*slot)) slot->refreshListCount = 0;
    slot->refreshListCount += 1;
    slot->refreshListTimeUnix = std::to_string(engine::Clock::UtcNowMs());
    // A refresh paid with a bundle charge passes 0 and leaves the gem history alone.
    if (gems > 0) slot->gemUseHistory.at(1) += gems;
}

void UIPremiumShopController::OnBtn_Refresh() {
    if (!RefreshAllowedToday()) {
        engine::Log::Info("Premium shop: no early refresh left today");
        return;
    }
    GemButtonClicked();
}

void UIPremiumShopController::GemButtonClicked() {
    // The price is stored because the purchase may complete later through the callback, which then
    // charges the amount computed at this click.
    gemNeeded = RefreshPrice();
    MainController* main = MAIN_GAME();
    if (!main) return;
    if (main->CheckEnoughGem(gemNeeded)) {
        GemFlow(gemNeeded);
        return;
    }
    // Removing before adding keeps repeated clicks from stacking registrations, which would run
    // GemFlow more than once for one event.
    main->GemFlowCallback.RemoveListener(this, &UIPremiumShopController::PurchaseGemFlowCallback);
    main->GemFlowCallback.AddListener(this, &UIPremiumShopController::PurchaseGemFlowCallback);
}

void UIPremiumShopController::PurchaseGemFlowCallback(bool success) {
    // Unregisters on success and failure alike, so the listener serves a single result and a later
    // gem purchase can't trigger a re-roll.
    if (MainController* main = MAIN_GAME())
        main->GemFlowCallback.RemoveListener(this, &UIPremiumShopController::PurchaseGemFlowCallback);
    if (success) GemFlow(gemNeeded);
}

void UIPremiumShopController::GemFlow(int amount) {
    MainController* main = MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // The balance is checked again because this can also be reached from the callback, some time
    // after the click. Returning here leaves gems, counter and list unchanged.
    if (!main || !slot || slot->gem < amount) return;
    main->AddGem(-amount, "");
    CountRefresh(amount);
    RefreshItemList(true);
    RefreshAnimation();
}

// Pays for a re-roll with a bundle charge instead of gems. It shares the daily counter with the
// gem path, so a refresh of either kind uses up the same allowance.
void UIPremiumShopController::OnBtn_RefreshCharge() {
    if (!RefreshAllowedToday()) return;
    BundleController* bundles = BundleController::Instance();
    if (!bundles) return;
    bundles->ResetBundleValue();
    std::shared_ptr<BundleStatus> ring = bundles->GetBundleStatusByID("alacrity_bundle");
    if (ring->bundleID.empty() || !ring->purchased || ring->value < 1) {
        engine::Log::Info("Premium shop: no alacrity charge to spend");
        return;
    }
    bundles->UseBundleItem("alacrity_bundle", -1);
    CountRefresh(0);
    RefreshItemList(true);
    RefreshAnimation();
}

// Slides the list out, swaps its cells and slides it back. The rows have already been replaced by
// the caller, but the old cells stay on view until Setup runs in the middle. Without a scroll view
// or content there is nothing to animate and Setup runs at once.
void UIPremiumShopController::RefreshAnimation() {
    engine::ScrollRect* scroll = scrollView.get();
    engine::RectTransform* list = scroll ? scroll->content() : nullptr;
    if (!scroll || !list) {
        Setup();
        return;
    }
    const float h = list->rect().height;
    scroll->setVertical(false);
    engine::CanvasGroup* cover = animationBlocker.get();
    if (cover) cover->gameObject()->SetActive(true);
    // Stops a run still in progress, so two sequences don't move the same list.
    refreshSequence_.Kill();
    // The callbacks go through this reference and test it, since the controller may be gone by the
    // time they fire.
    engine::Ref<UIPremiumShopController> self(this);
    engine::Sequence seq = engine::Tweens::NewSequence(this);
    auto scrollX = [scroll] {
        return engine::Tweens::To(
            scroll, [scroll] { return scroll->horizontalNormalizedPosition(); },
            [scroll](float v) { scroll->setHorizontalNormalizedPosition(v); }, 0.0f, 0.3f);
    };
    if (cover) seq.Append(engine::Tweens::Fade(cover, 1.0f, 0.5f));
    seq.Join(scrollX());
    // The list travels twice its own height, so a height of 800 gives a target of 1600. The
    // callback is appended after this move, so the cells change only once the list has been moved
    // away.
    seq.Append(engine::Tweens::LocalMoveY(list->transform(), 2.0f * h, 0.5f).SetEase(engine::Ease::InBack));
    seq.AppendCallback(this, [self] {
        if (UIPremiumShopController* s = self.get()) s->Setup();
    });
    seq.AppendInterval(0.5f);
    seq.Append(scrollX());
    seq.Join(engine::Tweens::LocalMoveY(list->transform(), 0.0f, 0.5f).SetEase(engine::Ease::OutBack));
    if (cover) seq.Append(engine::Tweens::Fade(cover, 0.0f, 0.5f));
    seq.OnComplete(this, [self] {
        UIPremiumShopController* s = self.get();
        if (!s) return;
        if (auto* sc = s->scrollView.get()) sc->setVertical(true);
        if (auto* c = s->animationBlocker.get()) c->gameObject()->SetActive(false);
    });
    seq.SetId("refresh_sequence");
    refreshSequence_ = seq;
}

void UIPremiumShopController::RedeemFirstTimePurchase() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    MainController* main = MAIN_GAME();
    // Pays out once: it needs a gem purchase on record and an unclaimed reward, and the flag set
    // below turns later calls into no-ops.
    if (!slot || !main || !slot->purchasedGem || slot->firstPurchaseClaimed) return;
    main->AddGem(slot->firstPurchasedAmount, "");
    slot->firstPurchaseClaimed = true;
    if (auto* b = redeemButton.get()) b->setInteractable(false);
}

void UIPremiumShopController::OnBtn_Close() {
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup(gameObject());
    if (!Global::useIAPShop)
        if (VillageController* town = VillageController::Instance()) town->MakeEverybodyTalkAgain();
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
}

void UIPremiumShopController::OnEnable() {
    Singleton::OnEnable();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    // Forces a new shop lookup, because the current world may have changed while the panel was
    // closed.
    tryGetShop = false;
    RefreshItemList(true);
    Setup();
}

void UIPremiumShopController::OnDisable() {
    if (UIVillageController::Instance()) {
        InitController* init = InitController::Instance();
        if (init && init->isGameState())
            if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
    }
    // The sequence and the gem listener are dropped even when no save was made above, so neither
    // acts on a disabled panel.
    refreshSequence_.Kill();
    if (MainController* main = MAIN_GAME())
        main->GemFlowCallback.RemoveListener(this, &UIPremiumShopController::PurchaseGemFlowCallback);
}

void UIPremiumShopController::OnDestroy() {
    refreshSequence_.Kill();
    Singleton::OnDestroy();
}
