// The town's shop and its purchase screen over a small catalogue: the stock on its restock grid
// and the tick, refresh prices and the shared daily cap, the ad path, sold-out and hidden cells,
// the event background; trades, gem payments, the not-enough dialogs, the store top-up chain and
// what it must not take for its own.
#include <gtest/gtest.h>

#include <map>

#include "InventoryFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/RewardedAds.h"
#include "engine/ui/Selectable.h"
#include "game/frame/Global.h"
#include "game/items/UIShopConfirmation.h"
#include "game/items/UIShopController.h"
#include "game/items/UIShopDetail.h"
#include "game/items/UIShopSlot.h"
#include "game/records/Shop.h"
#include "game/services/AdManager.h"
#include "game/services/BaseIapController.h"
#include "playerdata/SaveFixtures.h"
#include "support/AdManagerSetup.h"
#include "support/ScriptedStore.h"

namespace {

using engine::platform::NativeDialogs;
using inventory_fixture::InventoryFixture;
using inventory_fixture::Req;
using T = ItemData::CraftReq::Type;
// Clock values and shop stamps in these tests are in milliseconds, so minutes are multiplied by
// this before they are added.
constexpr std::int64_t kMinute = 60000;

// The requirements are the normal price and gemValue is the price for paying with gems instead. An
// empty requirement list makes an entry without a price.
ItemData::CraftPtr Craft(const char* id, const char* item, int quantity, std::vector<ItemData::CraftReq> reqs,
                         int gemValue = 0) {
    auto c = std::make_shared<ItemData::ItemCraft>();
    c->specialID = id;
    c->itemId = item;
    c->quantity = quantity;
    c->craftReqs = std::move(reqs);
    c->gemValue = gemValue;
    return c;
}

// Gives every id the same default numbers. Tests that need a stock limit or a fixed roll change
// the purchasable afterwards.
Shop::Group Group(const char* name, int pick, std::vector<const char*> ids) {
    Shop::Group g;
    g.name = name;
    g.randomPickAmt = pick;
    for (const char* id : ids) g.purchasables.push_back({id, 0, 1, 1, ""});
    return g;
}

// Builds a shop screen by hand around two shops of one world: a regular one with four entries and
// a premium one with two gem packs. Tests edit the shop's save directly, reopen the screen at a
// chosen time and then read the stock, wallet and dialogs.
class ShopScreen : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        init->_curGameData = save_fixtures::Catalogue();
        // Both shops below name this same world.
        init->_curGameData->worlds[0]->worldID = "vale";
        init->setCurState(InitController::State::Game);
        auto& data = *init->_curItemData;
        auto herbs = Craft("C-HERB", "ITEM-1", 2, {Req(T::coin, "ITEM-10", 40)}, 3);
        // Herbs can be bought once, the sword has no such limit set here; the sold-out checks rely
        // on that.
        herbs->maxTimesToPurchase = 1;
        auto sword = Craft("C-SWORD", "SW-1", 1, {Req(T::coin, "ITEM-10", 100)}, 9);
        auto free = Craft("C-FREE", "ITEM-2", 1, {});
        // The box's item id is the specialID of the treasure chest further down; that is how the
        // purchase finds what to roll.
        auto box = Craft("C-BOX", "TB-X", 1, {Req(T::coin, "ITEM-10", 80)}, 2);
        box->isTreasure = true;
        // Priced in ITEM-26 and deliberately left out of the shop's group, so it never appears in
        // the stock and a test has to open it by hand.
        auto gemsOnly = Craft("C-GEMONLY", "ITEM-2", 5, {Req(T::item, "ITEM-26", 4)});
        data.itemCrafts = {herbs,
                           sword,
                           free,
                           box,
                           gemsOnly,
                           Craft("GEMS-S", "ITEM-26", 20, {Req(T::IAP, "", 1)}),
                           Craft("GEMS-L", "ITEM-26", 200, {Req(T::IAP, "", 1)})};
        data.GetItemCraft("GEMS-S")->storeId = "satchelier.gems_s";
        data.GetItemCraft("GEMS-L")->storeId = "satchelier.gems_l";
        auto chest = std::make_shared<Shop>();
        chest->specialID = "TB-X";
        chest->isTreasure = true;
        chest->treasureVisual = "B";
        Shop::Group loot = Group("loot", 1, {"ITEM-2"});
        // Equal bounds take the chance out of the amount: the box holds 3 of ITEM-2, the group's
        // single entry.
        loot.purchasables[0].min = 3;
        loot.purchasables[0].max = 3;
        chest->groups = {loot};
        data.treasureBoxes = {chest};
        auto shop = std::make_shared<Shop>();
        shop->name = "Vale Shop";
        shop->world = "vale";
        // Picks four out of four, so the stock always holds the same entries, whatever the draw,
        // and tests can look them up by id.
        shop->groups = {Group("all", 4, {"C-HERB", "C-SWORD", "C-FREE", "C-BOX"})};
        shop->groups[0].purchasables[0].amt = 1;  // one herb bundle per restock
        auto premium = std::make_shared<Shop>();
        premium->name = "Premium";
        premium->isIAP = true;
        premium->world = "vale";
        // The small pack of 20 stands before the one of 200. The top-up test expects the first
        // pack that is large enough.
        premium->groups = {Group("gems", 2, {"GEMS-S", "GEMS-L"})};
        data.shops = {shop, premium};
        for (auto& i : data.items) i->tier = 1;
        slot->setMaxItemTier(1);
        slot->shopSaves.clear();
        // The save is found by the shop's name, so this string must equal the name given to the
        // shop above.
        slot->shopSaves.push_back(std::make_shared<Shop::Save>("Vale Shop"));
        // Shared with the slot, so a stamp written through this pointer is what the screen finds
        // at its next opening.
        save = slot->GetShopSave("Vale Shop");

        store = engine::GameObject::Create("Store")->AddComponent<ScriptedStore>();
        store->failure = PurchaseFailureReason::PaymentDeclined;
        auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Shop");
        // The root stays inactive while its parts are wired up, so the screen is not opened with
        // empty references. OpenAt activates it later.
        root->SetActive(false);
        shopGo = root;
        screen = root->AddComponent<UIShopController>();
        auto* list = engine::GameObject::CreateWith<engine::RectTransform>("List", root);
        screen->contentHolder =
            engine::Ref<engine::RectTransform>(list->GetComponent<engine::RectTransform>());
        auto* cellGo = engine::GameObject::CreateWith<engine::RectTransform>("Cell", root);
        cellGo->AddComponent<engine::Button>();
        auto* cell = cellGo->AddComponent<UIShopSlot>();
        cell->title =
            engine::Ref<engine::Text>(engine::GameObject::CreateWith<engine::RectTransform>("Title", cellGo)
                                          ->AddComponent<engine::Text>());
        cell->dim =
            engine::Ref<engine::Image>(engine::GameObject::CreateWith<engine::RectTransform>("Dim", cellGo)
                                           ->AddComponent<engine::Image>());
        // This cell is the template handed to the screen as content. The cells that tests inspect
        // come from shopSlots.
        cellGo->SetActive(false);
        screen->content = engine::Ref<UIShopSlot>(cell);
        auto* bg = engine::GameObject::CreateWith<engine::RectTransform>("Background", root);
        screen->backgroundContent =
            engine::Ref<engine::RectTransform>(bg->GetComponent<engine::RectTransform>());
        auto* timer = engine::GameObject::CreateWith<engine::RectTransform>("Timer", root);
        screen->timerObj = engine::Ref<engine::GameObject>(timer);
        auto* label = engine::GameObject::CreateWith<engine::RectTransform>("RefreshLabel", root);
        screen->refreshButtonLabel = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
        auto* popupGo = engine::GameObject::CreateWith<engine::RectTransform>("Confirm", root);
        popup = popupGo->AddComponent<UIShopConfirmation>();
        auto button = [&](const char* name) {
            return engine::Ref<engine::Button>(
                engine::GameObject::CreateWith<engine::RectTransform>(name, popupGo)
                    ->AddComponent<engine::Button>());
        };
        popup->gemButton = button("Gem");
        popup->adsButton = button("Ad");
        popupGo->SetActive(false);
        screen->shopConfirmation = engine::Ref<UIShopConfirmation>(popup);

        // Created outside the shop's root, so closing and reopening the shop does not switch it
        // off.
        detail = engine::GameObject::CreateWith<engine::RectTransform>("Shop Detail")
                     ->AddComponent<UIShopDetail>();
        // Ties purchases to the shop on screen, so that a trade made here is booked in that shop's
        // save.
        detail->currentShop = engine::Ref<UIShopController>(screen);
    }
    void TearDown() override {
        // Event name, event time and the shop choice are global and would otherwise change which
        // shop the next test opens.
        Global::eventShopName.clear();
        Global::specialEventTime.clear();
        Global::useIAPShop = false;
        InventoryFixture::TearDown();
    }

    // The clock is set first because opening compares it with the save's stamp. Switching off
    // before on makes a shop that is already open go through its opening again.
    void OpenAt(std::int64_t ms) {
        engine::Clock::SetFixed(ms);
        shopGo->SetActive(false);
        shopGo->SetActive(true);
    }
    std::vector<std::string> Stock() const {
        std::vector<std::string> ids;
        for (const auto& e : screen->ItemCraftList()) ids.push_back(e->specialID);
        return ids;
    }
    // Entry and cell are paired by position, so this holds only while cell i shows entry i. The
    // loop stops at the shorter list, and an id that is not in stock gives null.
    UIShopSlot* CellOf(const std::string& id) {
        for (std::size_t i = 0; i < screen->ItemCraftList().size() && i < screen->shopSlots.size(); ++i)
            if (screen->ItemCraftList()[i]->specialID == id) return screen->shopSlots[i].get();
        return nullptr;
    }
    // Returns the screen's own entry rather than the catalogue's, so a change such as soldOut is
    // seen on the same object. Null when the id is not in stock.
    ItemData::CraftPtr Entry(const std::string& id) {
        for (const auto& e : screen->ItemCraftList())
            if (e->specialID == id) return e;
        return nullptr;
    }
    // An item may be spread over several stacks, so the quantities are added up.
    int Count(const char* id) {
        int n = 0;
        for (const auto& s : inventory->GetItems(id)) n += s->quantity;
        return n;
    }
    // Answer 0 accepts the front dialog. A failed assertion here leaves only this helper, and the
    // calling test goes on.
    void Yes() { ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0)); }
    bool DialogWaiting() { return NativeDialogs::Get().front() != nullptr; }
    // Gives an empty title when no dialog waits, so a comparison fails cleanly instead of reading
    // through null.
    std::string DialogTitle() {
        return DialogWaiting() ? NativeDialogs::Get().front()->title : std::string();
    }

    engine::GameObject* shopGo = nullptr;
    UIShopController* screen = nullptr;
    UIShopConfirmation* popup = nullptr;
    UIShopDetail* detail = nullptr;
    ScriptedStore* store = nullptr;
    std::shared_ptr<Shop::Save> save;
    const std::int64_t t0 = testing_support::kFixedDateMs;
};

TEST_F(ShopScreen, TheStockFollowsItsRestockGrid) {
    // A first opening draws a stock and stamps the opening.
    save->refreshedTimeUnix = std::to_string(t0);
    OpenAt(t0 + 10 * kMinute);
    EXPECT_EQ(Stock().size(), 4u);
    EXPECT_EQ(save->purchases.size(), 4u) << "the stock is booked";
    EXPECT_EQ(save->refreshedTimeUnix, std::to_string(t0 + 10 * kMinute));

    // Opened 300 minutes after its stamp with a 120-minute period: restocked onto the grid.
    save->refreshedTimeUnix = std::to_string(t0);
    // Uses up the herbs' single purchase so that the restock has something visible to clear.
    save->PurchasedItem("C-HERB");
    OpenAt(t0 + 300 * kMinute);
    // 300 minutes hold two whole periods of 120, so the stamp moves by 240 and the remaining 60
    // minutes count towards the next restock.
    EXPECT_EQ(save->refreshedTimeUnix, std::to_string(t0 + 240 * kMinute));
    EXPECT_FALSE(save->PurchasedItemIsMax("C-HERB", 1)) << "a restock clears the purchases";

    // 119 minutes in: the stock stays, and the tick restocks it at the moment it comes due.
    save->refreshedTimeUnix = std::to_string(t0 + 300 * kMinute - 119 * kMinute);
    OpenAt(t0 + 300 * kMinute);
    EXPECT_EQ(save->refreshedTimeUnix, std::to_string(t0 + 181 * kMinute));
    // 280 steps of a quarter second make 70 seconds, enough to pass the one minute that is left.
    for (int i = 0; i < 70 * 4; ++i) Step(0.25);
    const std::int64_t stamp = std::stoll(save->refreshedTimeUnix);
    EXPECT_GE(stamp, t0 + 301 * kMinute);
    EXPECT_LE(stamp, t0 + 301 * kMinute + 1000) << "stamped when the tick ran, not on the grid";

    // An unreadable stamp counts as overdue.
    save->refreshedTimeUnix = "soon";
    OpenAt(t0 + 400 * kMinute);
    // With no usable stamp there is no grid to follow, so the opening time itself is stored.
    EXPECT_EQ(save->refreshedTimeUnix, std::to_string(t0 + 400 * kMinute));
}

// The expected prices fit one gem per started ten minutes, held between 1 and 12: 10.2 minutes
// cost 2, an overdue restock still costs 1, and 500 minutes cost no more than a full period.
TEST_F(ShopScreen, EarlyRefreshPricesAndTheSharedDailyCap) {
    struct Case {
        double minutesLeft;
        int price;
    } cases[] = {{119.5, 12}, {10.2, 2}, {0.0, 1}, {-30.0, 1}, {500.0, 12}};
    for (const Case& c : cases) {
        // Turns minutes left into a stamp: 10.2 left means 109.8 minutes ago, while 500 left puts
        // the stamp 380 minutes in the future, which is the case the log check below is about.
        screen->refreshTime =
            std::to_string(t0 - static_cast<std::int64_t>((120.0 - c.minutesLeft) * kMinute));
        engine::Clock::SetFixed(t0);
        EXPECT_EQ(screen->RefreshPrice(), c.price) << c.minutesLeft << " minutes left";
    }
    EXPECT_TRUE(engine::Log::Contains("Something is wrong")) << "a stamp beyond a period is reported";

    save->refreshedTimeUnix = std::to_string(t0);
    OpenAt(t0);
    // The count is tied to a day, so it is stamped with today; otherwise the 30 below might not
    // count as today's.
    slot->refreshListTimeUnix = std::to_string(t0);
    slot->refreshListCount = 30;  // reached on the boards today
    // At the cap the popup still opens, but neither gems nor a video can be used.
    screen->OnBtn_Refresh();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->gemButton->interactable());
    EXPECT_FALSE(popup->adsButton->interactable());

    popup->CloseButtonClicked();
    // Lets time pass between closing the popup and asking for it again.
    Step(0.6);
    slot->refreshListCount = 3;
    slot->gem = 50;
    screen->OnBtn_Refresh();
    EXPECT_TRUE(popup->gemButton->interactable());
    popup->GemButtonClicked();
    EXPECT_EQ(slot->gem, 38) << "12 gems with 120 minutes left";
    // Gems spent on a refresh are recorded at index 1, those spent on a shop entry at index 2, as
    // the trading test shows.
    EXPECT_EQ(slot->gemUseHistory[1], 12);
    EXPECT_EQ(slot->refreshListCount, 4);
    // Compared with the clock as it stands and not with t0, because the step above has moved time
    // on.
    EXPECT_EQ(save->refreshedTimeUnix, std::to_string(engine::Clock::UtcNowMs()))
        << "an early refresh stamps now";
}

TEST_F(ShopScreen, ARewardedVideoRefreshesOnlyWhenItWasWatched) {
    save->refreshedTimeUnix = std::to_string(t0);
    OpenAt(t0);
    engine::platform::RewardedAds::Get().setReplyFrames(1);
    AddAdManager();
    StepFrames(1);
    IAdvertisementController* ads = AdManager::advertisementController();
    ASSERT_NE(ads, nullptr);
    // The video needs some frames to load before it can be offered.
    StepFrames(5);
    ASSERT_TRUE(ads->IsVideoReady());
    slot->refreshListCount = 0;
    // The skipped video comes first, so a final count of 1 can only come from the completed one if
    // skipping counts nothing.
    for (auto outcome : {engine::platform::AdOutcome::Skipped, engine::platform::AdOutcome::Completed}) {
        engine::platform::RewardedAds::Get().setAutoFinish(outcome, 2);
        // Five minutes after the stamp no restock is due by itself, so a changed stamp must come
        // from the watched video.
        engine::Clock::SetFixed(t0 + 5 * kMinute);
        screen->OnBtn_Refresh();
        popup->WatchAdsButtonClicked();
        StepFrames(10);
    }
    EXPECT_EQ(slot->refreshListCount, 1) << "the skipped video counted nothing";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "game time runs again";
    EXPECT_NE(save->refreshedTimeUnix, std::to_string(t0));
}

TEST_F(ShopScreen, SoldOutEntriesDimAndEntriesWithoutAPriceHide) {
    // A headquarters shop hides no cell, not even one without a price.
    init->_curItemData->shops[0]->name = "Headquarters Vale Shop";
    // Saves are looked up by shop name, so the renamed shop needs one of its own.
    slot->shopSaves.push_back(std::make_shared<Shop::Save>("Headquarters Vale Shop"));
    OpenAt(t0);
    ASSERT_NE(CellOf("C-FREE"), nullptr);
    EXPECT_TRUE(CellOf("C-FREE")->gameObject()->activeSelf());

    init->_curItemData->shops[0]->name = "Vale Shop";
    save->refreshedTimeUnix = std::to_string(t0);
    OpenAt(t0 + kMinute);
    ASSERT_NE(CellOf("C-FREE"), nullptr);
    EXPECT_FALSE(CellOf("C-FREE")->gameObject()->activeSelf()) << "no requirements: hidden";
    EXPECT_TRUE(CellOf("C-HERB")->gameObject()->activeSelf());
    // Booked through the screen directly, without payment, since only the effect on the entry and
    // its cell matters here.
    screen->PurchasedItem(Entry("C-HERB"));  // its stock limit is one
    EXPECT_TRUE(Entry("C-HERB")->soldOut);
    EXPECT_TRUE(CellOf("C-HERB")->dim->gameObject()->activeSelf());
    EXPECT_TRUE(CellOf("C-HERB")->gameObject()->activeSelf()) << "sold out stays listed";
}

TEST_F(ShopScreen, EventShopsUseTheEventBackgroundAndABadEndTimeHidesTheTimer) {
    save->refreshedTimeUnix = std::to_string(t0);
    struct Case {
        const char* name;
        float y;
        bool timer;
    } cases[] = {{"Halloween Shop", 580.0f, true}, {"Valentine Shop", 707.0f, false}, {"", 707.0f, false}};
    // Only the first name is expected to bring the event background at 580 and a timer; the other
    // two fall back to 707 without one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::eventShopName = c.name;
        OpenAt(t0);
        EXPECT_EQ(screen->backgroundContent->anchoredPosition().y, c.y);
        EXPECT_EQ(screen->timerObj->activeSelf(), c.timer);
    }
    Global::eventShopName = "Halloween Shop";
    // Text that cannot be read as a time. The short step afterwards lets the screen update before
    // the timer is checked.
    Global::specialEventTime = "the thirteenth";
    OpenAt(t0);
    Step(0.2);
    EXPECT_FALSE(screen->timerObj->activeSelf());
}

// ---------------------------------------------------------------- the purchase screen

TEST_F(ShopScreen, TradingPaysTheRequirementsAndGemsPayTheShownPrice) {
    save->refreshedTimeUnix = std::to_string(t0);
    OpenAt(t0);
    // 100 coins cover the herbs at 40 and leave 60, too few for the sword at 100. The 10 gems then
    // cover its price of 9 and leave 1.
    slot->coin = 100;
    slot->gem = 10;
    detail->Open(Entry("C-HERB"));
    EXPECT_EQ(detail->totalGemsNeeded, 3);
    detail->OnBtn_Trade();
    EXPECT_EQ(slot->coin, 60);
    EXPECT_EQ(Count("ITEM-1"), 2);
    EXPECT_TRUE(save->PurchasedItemIsMax("C-HERB", 1)) << "booked on the shop";

    detail->Open(Entry("C-SWORD"));
    detail->OnBtn_Diamond();
    ASSERT_EQ(DialogTitle(), "purchase_with_gems");
    Yes();
    EXPECT_EQ(slot->gem, 1);
    EXPECT_EQ(slot->gemUseHistory[2], 9);
    EXPECT_EQ(slot->coin, 60) << "gems, not coins";

    // A gems-only entry shows only the gem button, priced at its requirement's gem value.
    detail->Open(Entry("C-HERB"));
    // A copy is opened so that the catalogue's own entry stays untouched.
    auto gemsOnly = init->_curItemData->GetItemCraft("C-GEMONLY")->Clone();
    detail->Open(gemsOnly);
    EXPECT_TRUE(detail->reqGemOnly);
}

TEST_F(ShopScreen, ShortOfCoinsOrGemsTheDialogsOfferTheOtherWay) {
    save->refreshedTimeUnix = std::to_string(t0);
    OpenAt(t0);
    slot->coin = 10;
    slot->gem = 50;
    detail->Open(Entry("C-HERB"));
    // The argument selects the payment: false pays the requirements, true pays gems. Here 10 coins
    // fall short of 40, so the dialog offers the 3 gems, leaving 47 of 50.
    detail->Trade(false);
    ASSERT_EQ(DialogTitle(), "not_enuf_gold");
    Yes();  // pays with gems instead
    EXPECT_EQ(slot->gem, 47);
    EXPECT_EQ(slot->coin, 10);

    // A box bought with coins is checked first; with gems it costs the shown price.
    detail->Open(Entry("C-BOX"));
    detail->Trade(false);
    EXPECT_EQ(DialogTitle(), "not_enuf_gold");
    // Answer 1 declines. Nothing may have been handed over by then, so the price has to be checked
    // before the box is opened.
    NativeDialogs::Get().AnswerFront(1);
    EXPECT_EQ(Count("ITEM-2"), 0) << "no box without its price";
    detail->Trade(true);
    // 47 gems were left after the herbs, less 2 for the box.
    EXPECT_EQ(slot->gem, 45) << "charged the shown 2 gems";
    EXPECT_EQ(Count("ITEM-2"), 3) << "the stored roll is given";
}

TEST_F(ShopScreen, ATopUpFinishesThePurchaseAndIgnoresOtherResults) {
    save->refreshedTimeUnix = std::to_string(t0);
    OpenAt(t0);
    slot->gem = 0;
    detail->Open(Entry("C-SWORD"));
    detail->Trade(true);
    ASSERT_EQ(DialogTitle(), "not_enuf_gems");
    Yes();
    // The sword needs 9 gems and the purse is empty, so the pack of 20 is enough. Comparing the
    // whole list also shows that only one purchase was started.
    ASSERT_EQ(store->bought, std::vector<std::string>{"satchelier.gems_s"}) << "the first pack that covers 9";
    // A success for a foreign product must neither pay nor end the wait, or the real answer that
    // follows would be lost.
    store->Answer("satchelier.other", true);
    EXPECT_EQ(slot->gem, 0) << "another screen's purchase is not ours";
    EXPECT_TRUE(detail->insufficientFlow);
    store->Answer("satchelier.gems_s", true);
    EXPECT_EQ(slot->gem, 11) << "20 bought, 9 paid at once";
    // The sword may be held as a stack or as main-hand gear, so both places are counted.
    EXPECT_GT(Count("SW-1") + static_cast<int>(inventory->GetArmours("Main Hand").size()), 0);

    // A declined top-up drops the pack and buys nothing.
    slot->gem = 0;
    detail->Open(Entry("C-SWORD"));
    detail->Trade(true);
    Yes();
    // The refusal has to clear both the remembered pack and the flag; the late success that
    // follows must then find no listener.
    store->Answer("satchelier.gems_s", false);
    EXPECT_EQ(slot->gem, 0);
    EXPECT_FALSE(detail->insufficientFlow);
    EXPECT_EQ(detail->tempIAPItemCraft, nullptr);
    store->Answer("satchelier.gems_s", true);
    EXPECT_EQ(slot->gem, 0) << "unsubscribed after the failure";
}

}  // namespace
