/*
 * Runs the shop panel: it picks the shop, keeps its stock, fills the cells, records purchases and
 * restocks. The stock is itemCraftList, with the contents of its treasure boxes rolled ahead into
 * treasureStorage; SetItemCraftList replaces both together and Setup then brings the cells in
 * line. Enabling the panel loads the saved stock or generates one, restocks if the period has run
 * out and, outside the IAP shop, starts the timer routine. An early refresh goes through the
 * confirmation popup to gems, a charge or an ad, and each of these ends in CommonRefresh.
 */
#include "game/items/UIShopController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIItemAcquired.h"
#include "game/items/UIShopConfirmation.h"
#include "game/items/UIShopDetail.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/RingHistory.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ListRefreshTween.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/BoardRefresh.h"
#include "game/records/Shop.h"
#include "game/services/AdManager.h"
#include "game/services/NativeMessageController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// The bundle item that pays for a refresh; its reset time is shown before use and it is consumed
// in UseCharge.
constexpr const char* kCharge = "alacrity_bundle";
// What MinutesLeft returns when the stamp makes no sense, which also bounds the gem price computed
// from it.
constexpr float kFallbackMinutes = 120.0f;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool InGame() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

std::string Upper(std::string s) {
    // Works byte by byte. The cast is needed because toupper is undefined for negative values,
    // which bytes outside ASCII become where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Changes the vertical position and the height alone; x and width are read and written back as
// they were.
void PlaceBackground(engine::RectTransform* bg, float y, float height) {
    if (!bg) return;
    engine::Vector2 pos = bg->anchoredPosition();
    pos.y = y;
    bg->setAnchoredPosition(pos);
    engine::Vector2 size = bg->sizeDelta();
    size.y = height;
    bg->setSizeDelta(size);
}
}  // namespace

// ---------------------------------------------------------------- stock

ItemData::ShopPtr UIShopController::CurShop() {
    // The choice, even a null one, holds until OnEnable clears tryGetShop, so a change of world or
    // event does not switch the stock while the panel is open.
    if (tryGetShop) return curShop;
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    const std::string worldID = world ? world->worldID : std::string();
    curShop = nullptr;
    if (catalogue) {
        if (!Global::eventShopName.empty()) curShop = catalogue->GetShopByName(Global::eventShopName);
        // The world's shop also steps in when the catalogue does not know the event shop's name.
        if (!curShop) curShop = catalogue->GetShopByWorld(worldID, false);
    }
    if (curShop) {
        // A different shop than last time empties the stock. Otherwise SetupItemListViaSave and
        // RefreshItemList, which both leave a filled list alone, would keep the former shop's
        // items.
        if (!lastShopName.empty() && lastShopName != curShop->name) SetItemCraftList({});
        lastShopName = curShop->name;
    }
    tryGetShop = true;
    return curShop;
}

void UIShopController::SetItemCraftList(std::vector<ItemData::CraftPtr> list) {
    // An equal list changes nothing, so the boxes already rolled for it keep their contents.
    if (list == itemCraftList) return;
    itemCraftList = std::move(list);
    treasureStorage.clear();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (!catalogue) return;
    for (const auto& entry : itemCraftList) {
        if (!entry || !entry->isTreasure) continue;
        ItemData::ShopPtr box = catalogue->GetTreasureByID(entry->itemId);
        if (!box) continue;
        TreasureStorage stored;
        stored.id = box->specialID;
        // Contents are rolled when the stock is set, not at purchase, and copied into the storage;
        // PurchasedItem later hands out exactly these.
        for (const auto& stack : box->GenerateRandomTreasures(*catalogue, INVENTORY()))
            if (stack) stored.itemList.push_back(*stack);
        treasureStorage.push_back(std::move(stored));
    }
}

void UIShopController::SetupItemListViaSave() {
    ItemData::ShopPtr shop = CurShop();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Stock already in memory wins over the save; the save is read only into an empty list.
    if (!shop || !catalogue || !slot || !itemCraftList.empty()) return;
    SetItemCraftList(shop->GenerateItemsViaSave(*catalogue, slot->GetShopSave(shop->name).get()));
}

void UIShopController::RefreshItemList(bool forced) {
    // The unforced call is OnEnable's fallback for when the save gave no stock.
    if (!itemCraftList.empty() && !forced) return;
    // Emptied first, so that a missing shop or catalogue leaves no old stock behind and the new
    // list's boxes are rolled afresh.
    SetItemCraftList({});
    ItemData::ShopPtr shop = CurShop();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!shop || !catalogue) return;
    SetItemCraftList(
        shop->GenerateRandomItems(*catalogue, INVENTORY(), !Contains(shop->name, "Headquarters")));
    std::shared_ptr<Shop::Save> save = slot ? slot->GetShopSave(shop->name) : nullptr;
    if (!save) return;
    // The purchase rows must describe the new stock, so the old ones go and each entry gets a row
    // with a count of zero.
    save->ClearPurchases();
    for (const auto& entry : itemCraftList) {
        Shop::Item row;
        row.id = entry->specialID;
        row.shopGroupID = entry->currentGroupId;
        row.amt = 0;
        save->purchases.push_back(row);
    }
    // The stamp is UTC milliseconds as text. It goes into refreshTime as well, because MinutesLeft
    // reads that member and not the save; without the copy the timer would still find the old
    // stamp and restock again.
    save->refreshedTimeUnix = std::to_string(engine::Clock::UtcNowMs());
    refreshTime = save->refreshedTimeUnix;
    if (Global::showLog)
        engine::Log::Infof("RefreshItemList():: {} : {} : {}", forced, refreshTime, save->refreshedTime);
}

void UIShopController::UpdateItemCraftList() {
    ItemData::ShopPtr shop = CurShop();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const Shop::Save* save = shop && slot ? slot->GetShopSave(shop->name).get() : nullptr;
    // Sets the mark but does not clear it, so an entry once sold out stays so for as long as it is
    // in the list.
    for (const auto& entry : itemCraftList)
        if (entry && Shop::IsSoldOut(*entry, save, entry->specialID, INVENTORY())) entry->soldOut = true;
}

// Brings the cells in line with itemCraftList and may be called again at any change of stock.
// Sold-out marks are set first, since the cells are filled from the entries afterwards.
void UIShopController::Setup() {
    UpdateItemCraftList();
    engine::RectTransform* holder = contentHolder.get();
    UIShopSlot* templateCell = content.get();
    // Cells are added but not removed. With 8 cells and 6 entries nothing is made here, and the
    // last two are hidden below.
    while (holder && templateCell && shopSlots.size() < itemCraftList.size()) {
        engine::GameObject* copy = engine::Instantiate(templateCell->gameObject(), holder->gameObject());
        if (!copy) break;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform()))
            rect->setAnchoredPosition({0.0f, 0.0f});
        copy->SetActive(true);
        // A copy without a UIShopSlot still takes a place in the list, so the loop ends; the loop
        // below skips it.
        shopSlots.emplace_back(copy->GetComponent<UIShopSlot>());
    }
    ItemData::ShopPtr shop = CurShop();
    const bool headquarters = shop && Contains(shop->name, "Headquarters");
    // The click handlers hold a reference instead of a bare pointer, so a click that outlives the
    // controller does nothing.
    engine::Ref<UIShopController> self(this);
    for (std::size_t i = 0; i < shopSlots.size(); ++i) {
        UIShopSlot* cell = shopSlots[i].get();
        if (!cell) continue;
        cell->onclick = nullptr;
        const bool has = i < itemCraftList.size();
        if (has) {
            cell->onclick = [self](UIShopSlot* source) {
                if (UIShopController* s = self.get()) s->OnBtn_Slot(source);
            };
            cell->UpdateThis(itemCraftList[i]);
        }
        // Comes after UpdateThis, since validEntry is read here for filled cells. In a
        // Headquarters shop the cells' active state is left as it was.
        if (!headquarters) cell->gameObject()->SetActive(has && cell->validEntry);
    }
    if (engine::GameObject* bar = bottomBox.get()) bar->SetActive(!useIAPShop);
    if (engine::Button* b = refreshButton.get()) b->gameObject()->SetActive(!useIAPShop);
    const std::string& eventShop = Global::eventShopName;
    // Event shops with other names get the ordinary background and no countdown.
    const bool eventLook =
        !eventShop.empty() && (Contains(eventShop, "Valentines") || Contains(eventShop, "Halloween") ||
                               Contains(eventShop, "Christmas"));
    if (eventLook)
        PlaceBackground(backgroundContent.get(), 580.0f, 1060.0f);
    else
        PlaceBackground(backgroundContent.get(), 707.0f, useIAPShop ? 1335.0f : 1190.0f);
    // Lets UpdateTimers write the countdown. Setup sets it anew, so a timer hidden for a bad end
    // time is tried again at the next Setup.
    eventTimerShown_ = eventLook;
    if (engine::GameObject* timer = timerObj.get()) timer->SetActive(eventLook);
    // Setup can also be reached from callbacks while the panel is hidden, and the routine is
    // started only on an active object.
    if (gameObject()->activeInHierarchy()) StartRoutine(FitScrollView());
}

engine::Routine UIShopController::FitScrollView() {
    // Waits for three frame ends, so these sizes are written after the layout work of those
    // frames.
    for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame{};
    engine::ScrollRect* view = scrollView.get();
    auto* rect = view ? dynamic_cast<engine::RectTransform*>(view->transform()) : nullptr;
    if (!rect) co_return;
    if (useIAPShop) {
        engine::Vector2 size = rect->sizeDelta();
        // The same height Setup gives the background in the IAP shop; the two must change
        // together.
        size.y = 1335.0f;
        rect->setSizeDelta(size);
    } else {
        engine::Vector2 min = rect->offsetMin();
        min.y = 2.0f;
        rect->setOffsetMin(min);
    }
}

// ---------------------------------------------------------------- purchases

const UIShopController::TreasureStorage* UIShopController::GetTreasureStorage(std::string_view boxId) const {
    // The result points into treasureStorage and is valid until that list changes, so callers copy
    // what they need. Null means no box with that id is in stock.
    for (const TreasureStorage& s : treasureStorage)
        if (s.id == boxId) return &s;
    return nullptr;
}

void UIShopController::ReinitTreasureStorage(std::string_view boxId) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ShopPtr box = catalogue ? catalogue->GetTreasureByID(boxId) : nullptr;
    for (TreasureStorage& s : treasureStorage) {
        if (s.id != boxId) continue;
        // Cleared before the catalogue's box is checked, so contents already handed out are not
        // handed out twice even if no new ones can be rolled.
        s.itemList.clear();
        if (!box) return;
        for (const auto& stack : box->GenerateRandomTreasures(*catalogue, INVENTORY()))
            if (stack) s.itemList.push_back(*stack);
        return;
    }
}

// Records a purchase and shows what was got; no payment is taken here. The save is updated before
// the closing Setup, because the sold-out marks are worked out from it.
void UIShopController::PurchasedItem(const ItemData::CraftPtr& item) {
    if (!item) return;
    ItemData::ShopPtr shop = CurShop();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (shop && slot)
        if (std::shared_ptr<Shop::Save> save = slot->GetShopSave(shop->name))
            save->PurchasedItem(item->specialID);
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (item->isTreasure) {
        ItemData::ShopPtr box = catalogue ? catalogue->GetTreasureByID(item->itemId) : nullptr;
        std::vector<ItemData::SimpleItem> stacks;
        // A copy, because ReinitTreasureStorage below clears the stored list.
        if (const TreasureStorage* stored = GetTreasureStorage(item->itemId)) stacks = stored->itemList;
        for (auto& s : stacks) s.fromTB = true;
        if (UITreasureController* reveal = UITreasureController::Instance()) {
            reveal->SetBoxVisual(box ? box->treasureVisual : std::string(), true);
            reveal->SetItems(std::move(stacks));
            // Enabled last, so the reveal already has its box and its items when it starts.
            reveal->setEnabled(true);
        }
        // Rolls new contents, so buying the same box again gives a fresh result.
        ReinitTreasureStorage(item->itemId);
    } else if (UIItemAcquired* toast = UIItemAcquired::Instance()) {
        toast->Acquired(ItemData::SimpleItem(item->itemId, item->quantity));
    }
    if (slot) RingHistory::Update(*slot);
    Setup();
}

// ---------------------------------------------------------------- timers

float UIShopController::MinutesLeft(const char* caller) {
    const float period = static_cast<float>(shopRefreshThreshold);
    const std::optional<std::int64_t> stamp = BoardRefresh::ParseStamp(refreshTime);
    // An unreadable stamp counts as no time left, which makes the callers restock and write a good
    // stamp.
    if (!stamp) return 0.0f;
    const std::int64_t now = engine::Clock::UtcNowMs();
    // Computed in double: at about 1.7e12 milliseconds a float moves in steps of 131072, more than
    // two minutes.
    const double dueMs = static_cast<double>(*stamp) + static_cast<double>(period) * 60000.0;
    const float left = static_cast<float>((dueMs - static_cast<double>(now)) / 60000.0);
    // More than a full period can be left only if the stamp lies in the future, for instance after
    // the device clock was set back. With a period of 240, a stamp 10 minutes ahead gives 250, so
    // the warning is sent and 120 returned. An overdue shop gives a negative number, which passes
    // through.
    if (left <= period) return left;
    const std::string message =
        fmt::format("{}Something is wrong. {} : {} : {} : {} : {}", caller, refreshTime,
                    static_cast<std::int64_t>(dueMs), left, period, engine::Clock::LocalNowMs());
    engine::Log::Warning(message);
    if (MainController* main = MAIN_GAME()) main->UploadRefreshError(message);
    return kFallbackMinutes;
}

int UIShopController::RefreshPrice() {
    float minutes = MinutesLeft("Shop OnBtn_Refresh():: ");
    // Keeps the price from reaching zero. One gem is asked per started ten minutes: 95 minutes
    // give 9.5, rounded up to 10, and anything under a minute costs 1.
    if (minutes < 1.0f) minutes = 1.0f;
    return static_cast<int>(std::ceil(0.1f * minutes));
}

engine::Routine UIShopController::UpdateRoutine() {
    // Has no end of its own; OnDisable and OnDestroy stop it through tick_.
    while (true) {
        UpdateTimers();
        co_await engine::WaitForSeconds(0.15f);
    }
}

void UIShopController::UpdateTimers() {
    // An empty stamp means no stock time is known yet, so neither a restock nor a label is due.
    if (!refreshTime.empty()) {
        const float left = MinutesLeft("Shop UpdateRoutine():: ");
        // Less than a millisecond left counts as due, including overdue and unreadable stamps.
        // RefreshItemList changes the data alone, so Setup must follow to show it.
        if (left * 60000.0f < 1.0f) {
            RefreshItemList(true);
            Setup();
        } else if (engine::Text* label = refreshButtonLabel.get()) {
            label->setText(ScHelper::LocalizedTimeSpanToString(TimeSpan::FromMinutes(left), 120));
        }
    }
    if (Global::specialEventTime.empty() || !eventTimerShown_) return;
    std::optional<DateTime> end = Misc::ParseDateTime(Global::specialEventTime);
    if (!end) {
        // A bad end time from the server hides the timer rather than show nonsense.
        eventTimerShown_ = false;
        if (engine::GameObject* timer = timerObj.get()) timer->SetActive(false);
        return;
    }
    const std::int64_t leftMs = end->ToUnixMs() - engine::Clock::UtcNowMs();
    LocalizationManager* lm = Lm();
    // The event's name is looked up by a lower-case key, so "Halloween" asks for
    // "halloween_event_name_text". Without a LocalizationManager the key itself is shown in
    // capitals.
    const std::string name = Upper(lm ? lm->GetLocalText(Lower(Global::specialEvent) + "_event_name_text")
                                      : Lower(Global::specialEvent) + "_event_name_text");
    // After the end the countdown stays at zero seconds instead of going negative.
    std::string countdown = leftMs < 1 ? ScHelper::LocalizedTimeSpanToString("00S")
                                       : ScHelper::LocalizedTimeSpanToString(
                                             TimeSpan::FromMilliseconds(static_cast<double>(leftMs)), -1);
    if (engine::Text* label = timerLabel.get()) label->setText(name + ": " + countdown);
}

// ---------------------------------------------------------------- early refresh

void UIShopController::OnBtn_Refresh() {
    UIShopConfirmation* popup = shopConfirmation.get();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!popup || !slot) return;
    // The price is fixed on opening and kept in requiredGem_, so the player pays what the popup
    // shows although the timer runs on. The popup gets it before ShowPopup, whose activation
    // prints it.
    requiredGem_ = RefreshPrice();
    popup->requiredGem = requiredGem_;
    const int charges = BoardRefresh::ChargesLeft();
    // Must come before HasRefreshCount, whose answer decides whether the second button can be
    // pressed.
    slot->CheckRefreshCount();
    const bool room = slot->HasRefreshCount();
    engine::Button* ads = popup->adsButton.get();
    engine::Text* adsLabel = popup->adsButtonLabel.get();
    UIGameController* ui = UIGameController::Instance();
    LocalizationManager* lm = Lm();
    // The second button has three looks: a charge if one is left, otherwise an ad, or the
    // remaining wait once the ad limit is hit. During that wait it is off even if refreshes
    // remain.
    if (charges < 1) {
        IAdvertisementController* adsController = AdManager::advertisementController();
        if (adsController && adsController->IsPlayerHitAdsLimit(IAdvertisementController::AdSource::SHOP)) {
            if (ui && popup->adsIcon.get())
                ui->ChangeSprite(popup->adsIcon.get(), adsController->GetCoolDownSprite(),
                                 CachedObjectTag::NONE);
            if (adsLabel)
                adsLabel->setText(ScHelper::LocalizedTimeSpanToString(adsController->GetRemainingTime()));
            if (ads) ads->setInteractable(false);
        } else {
            if (ui && popup->adsIcon.get())
                ui->ChangeSprite(popup->adsIcon.get(), popup->adsSprite, CachedObjectTag::NONE);
            if (adsLabel)
                adsLabel->setText(lm ? lm->GetLocalText("question_selection_button_watch")
                                     : "question_selection_button_watch");
            if (ads) ads->setInteractable(room);
        }
    } else {
        if (ui && popup->adsIcon.get())
            ui->ChangeSprite(popup->adsIcon.get(), "item_alacrity_ring", CachedObjectTag::NONE);
        if (adsLabel) adsLabel->setText(lm ? lm->GetLocalText("btn_skip") : "btn_skip");
        if (ads) ads->setInteractable(room);
    }
    popup->choiceSelected.RemoveListener(this, &UIShopController::ChoiceSelected);
    // Added at each opening, because the popup drops its listeners when disabled; the removal
    // above prevents a double registration.
    popup->choiceSelected.AddListener(this, &UIShopController::ChoiceSelected);
    popup->ShowPopup(true, true);
}

// Choices 1 and 2 leave this listener attached until CommonRefresh, so after a failed ad or a
// declined message the player can choose again.
void UIShopController::ChoiceSelected(int choice) {
    MainController* main = MAIN_GAME();
    if (choice == 1) {
        if (main && main->CheckEnoughGem(requiredGem_)) {
            PayWithGems();
        } else if (main) {
            main->GemFlowCallback.RemoveListener(this, &UIShopController::GemFlowDone);
            // With too few gems the payment waits for the gem flow to report; GemFlowDone then
            // pays or gives up.
            main->GemFlowCallback.AddListener(this, &UIShopController::GemFlowDone);
        }
        return;
    }
    if (choice == 2) {
        // Counted again, since the number may have changed while the popup was open.
        const int charges = BoardRefresh::ChargesLeft();
        if (charges >= 1) {
            BundleController* bundles = BundleController::Instance();
            const std::string resetIn = bundles ? bundles->GetBundleItemResetTime(kCharge) : std::string();
            const std::string count =
                Lm() ? LocalizationManager::GetPluralTextWithAmt(static_cast<float>(charges),
                                                                 "skip_confirm_charge_count_msg", false)
                     : std::to_string(charges);
            engine::Ref<UIShopController> self(this);
            if (NativeMessageController* messages = NativeMessageController::Instance())
                messages->Show(ScHelper::GetChargeRemainingInfo(resetIn, count, [self] {
                    if (UIShopController* s = self.get()) s->UseCharge();
                }));
            return;
        }
        IAdvertisementController* ads = AdManager::advertisementController();
        NativeMessageController* messages = NativeMessageController::Instance();
        // Checked before the ad's readiness, so a player without a connection gets the matching
        // message and not the one about missing ads.
        if (engine::platform::Network::Get().reachability() ==
            engine::platform::NetworkReachability::NotReachable) {
            if (messages && ads) messages->Show(ads->GetNoInternetInfo());
            return;
        }
        if (!ads || !ads->IsVideoReady()) {
            if (messages && ads) messages->Show(ads->GetNoAdsInfo());
            return;
        }
        ads->videoFlowCompleted.RemoveListener(this, &UIShopController::AdCloseHandler);
        // Attached before LoadVideo, so that a quick completion still finds its handler.
        ads->videoFlowCompleted.AddListener(this, &UIShopController::AdCloseHandler);
        ads->LoadVideo(IAdvertisementController::AdSource::SHOP, true);
        return;
    }
    // Any other choice, such as the popup's 3, ends the early refresh and drops the listeners for
    // the choice and the ad.
    if (UIShopConfirmation* popup = shopConfirmation.get())
        popup->choiceSelected.RemoveListener(this, &UIShopController::ChoiceSelected);
    if (IAdvertisementController* ads = AdManager::advertisementController())
        ads->videoFlowCompleted.RemoveListener(this, &UIShopController::AdCloseHandler);
}

void UIShopController::PayWithGems() {
    MainController* main = MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Without a controller or a slot nothing is charged and nothing restocked.
    if (!main || !slot) return;
    main->AddGem(-requiredGem_, "");
    slot->CountGemUse(SaveSlot::GemUseLocation::REFRESH, requiredGem_);
    CommonRefresh();
}

void UIShopController::GemFlowDone(bool success) {
    if (MainController* main = MAIN_GAME())
        main->GemFlowCallback.RemoveListener(this, &UIShopController::GemFlowDone);
    if (success) PayWithGems();
}

void UIShopController::UseCharge() {
    if (BundleController* bundles = BundleController::Instance()) bundles->UseBundleItem(kCharge, -1);
    CommonRefresh();
}

void UIShopController::AdCloseHandler() {
    if (Global::showLog) engine::Log::Info("AdCloseHandler():: Ad closed");
    IAdvertisementController* ads = AdManager::advertisementController();
    if (ads) ads->videoFlowCompleted.RemoveListener(this, &UIShopController::AdCloseHandler);
    // An ad that did not finish with SUCCESS gives no refresh; the popup stays as it was.
    if (!ads || ads->GetAdResult() != IAdvertisementController::Result::SUCCESS) return;
    CommonRefresh();
    Quillora::Resources::UnloadUnusedAssets();
}

// The shared end of all three ways to pay; by now the payment has been made. The stock is replaced
// at once, while the cells keep the old items until the animation calls Setup.
void UIShopController::CommonRefresh() {
    if (UIShopConfirmation* popup = shopConfirmation.get()) {
        popup->choiceSelected.RemoveListener(this, &UIShopController::ChoiceSelected);
        popup->ShowPopup(false, true);
    }
    RefreshItemList(true);
    RefreshAnimation();
    // Counts one use per early refresh, however it was paid; restocks by the timer do not pass
    // through here.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->UseRefreshCount();
}

void UIShopController::RefreshAnimation() {
    engine::ScrollRect* view = scrollView.get();
    engine::RectTransform* list = contentHolder.get();
    if (!view || !list) {
        // Without a view to animate, the cells are still brought up to date.
        Setup();
        return;
    }
    engine::Ref<UIShopController> self(this);
    // Played under the kRefreshSequence id, by which OnDisable and OnDestroy stop it.
    ListRefreshTween::Play(this, kRefreshSequence, *view, *list, animationBlocker.get(), list->rect().height,
                           [self] {
                               if (UIShopController* s = self.get()) s->Setup();
                           });
}

// ---------------------------------------------------------------- buttons and lifecycle

void UIShopController::OnBtn_Slot(UIShopSlot* source) {
    std::size_t index = shopSlots.size();
    // Cell i shows itemCraftList[i], as Setup paired them, so the clicked cell's position finds
    // its entry.
    for (std::size_t i = 0; i < shopSlots.size() && i < itemCraftList.size(); ++i)
        if (shopSlots[i].get() == source) index = i;
    if (index >= itemCraftList.size()) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    engine::GameObject* detailGo = nullptr;
    // An unknown popup name is logged, and the detail's existing instance is tried instead.
    try {
        detailGo = popups->OpenPopup("Shop Detail");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Shop: {}", e.what());
    }
    UIShopDetail* detail =
        detailGo ? detailGo->GetComponentInChildren<UIShopDetail>(true) : UIShopDetail::Instance();
    if (!detail) return;
    // Set before Open, so the detail already knows its shop while it opens.
    detail->currentShop = engine::Ref<UIShopController>(this);
    detail->Open(itemCraftList[index]);
    // The shop is hidden only once the detail is open; the early returns above leave it on screen.
    popups->HidePopup(gameObject());
}

void UIShopController::OnBtn_Close() {
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->HidePopup(gameObject());
        popups->lastClosedCallback.RemoveListener(this, &UIShopController::ClearCacheTag);
        // The slots' cached resources are released when lastClosedCallback reports, not here.
        popups->lastClosedCallback.AddListener(this, &UIShopController::ClearCacheTag);
    }
    if (VillageController* town = VILLAGE()) town->MakeEverybodyTalkAgain();
    if (UIVillageController* hud = UI_VILLAGE()) hud->ShowGoButtonAfterUI();
}

void UIShopController::ClearCacheTag() {
    // Works once per closing; OnBtn_Close registers it again.
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &UIShopController::ClearCacheTag);
    MainController* main = MAIN_GAME();
    if (main && main->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::SHOP_SLOT);
}

void UIShopController::OnEnable() {
    Singleton<UIShopController>::OnEnable();
    if (!InGame()) return;
    if (UIVillageController* hud = UI_VILLAGE()) hud->EnableBtns(false);
    // Makes CurShop choose again for this visit, so it must come before the stock is loaded.
    tryGetShop = false;
    useIAPShop = Global::useIAPShop;
    // The saved stock is tried first, a new one is generated only if the list is still empty, and
    // Setup then shows the result.
    SetupItemListViaSave();
    RefreshItemList(false);
    Setup();
    ItemData::ShopPtr shop = CurShop();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    std::shared_ptr<Shop::Save> save = shop && slot ? slot->GetShopSave(shop->name) : nullptr;
    if (save) {
        // MinutesLeft reads this member, so it is set from the save before the call below.
        refreshTime = save->refreshedTimeUnix;
        const float period = static_cast<float>(shopRefreshThreshold);
        const float left = MinutesLeft("Shop OnEnable():: ");
        if (left <= 0.0f) {
            // The part of the current period already gone, as zero or a negative number. With a
            // period of 240 and 500 minutes overdue, fmod gives -20: the new stamp lies 20 minutes
            // back and the next restock comes in 220, as if the missed ones had run on time.
            const float back = period > 0.0f ? std::fmod(left, period) : 0.0f;
            // Must precede the stamp below, because it writes the present time as its own stamp.
            RefreshItemList(true);
            Setup();
            // Back onto the old stamp's grid; an unreadable stamp starts one now.
            save->refreshedTimeUnix = std::to_string(engine::Clock::UtcNowMs() +
                                                     static_cast<std::int64_t>(std::llround(back * 60000.0)));
            refreshTime = save->refreshedTimeUnix;
            if (Global::showLog)
                engine::Log::Infof("Shop restocked on opening: {} : {}", refreshTime, save->refreshedTime);
        }
    }
    if (!useIAPShop) {
        // Stops an earlier routine first, so that enabling twice does not leave two running.
        StopRoutine(tick_);
        tick_ = StartRoutine(UpdateRoutine());
    }
    if (engine::RectTransform* list = contentHolder.get()) {
        engine::Vector3 p = list->localPosition();
        // Puts the list back to its starting position for each visit.
        p.y = 0.0f;
        list->setLocalPosition(p);
    }
    // Paired with the RemoveTag in ClearCacheTag.
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::SHOP_SLOT);
    ScHelper::FindAndLocalizedTexts(this);
}

void UIShopController::OnDisable() {
    if (UIVillageController* hud = UI_VILLAGE()) hud->EnableBtns(true);
    if (InGame())
        if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
    StopRoutine(tick_);
    // Stops a refresh animation still running, so its callback does not set up cells of a closed
    // panel.
    engine::Tweens::Kill(kRefreshSequence);
}

void UIShopController::OnDestroy() {
    StopRoutine(tick_);
    engine::Tweens::Kill(kRefreshSequence);
    Singleton<UIShopController>::OnDestroy();
}
