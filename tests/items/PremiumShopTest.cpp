// The premium shop's cells and the gem top-up, against a scripted store: coin packs scaled by
// tier, purchase history, the discount badge, the top-up chain with its failures, the early
// re-roll under the daily cap, and the shipped shop's rows on their cell pictures.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "game/frame/Global.h"
#include "game/frame/Resources.h"
#include "game/items/UIPremiumShopController.h"
#include "game/items/UIPremiumShopSlot.h"
#include "game/services/BaseIapController.h"
#include "support/ScriptedStore.h"

namespace {

using engine::platform::NativeDialogs;
using inventory_fixture::InventoryFixture;
using inventory_fixture::Req;
using T = ItemData::CraftReq::Type;

// Runs a shop cell, the shop screen and the main controller's gem check over a small catalogue,
// with a scripted store that records every purchase request and waits for the test to answer it. A
// cell needs a row from UpdateThis before OnClick; after that, questions are answered at the front
// of the native dialog queue and purchases through AnswerLatest. Results are read from the save
// slot: gems, coins and two separate history arrays. A top-up also passes through pending state in
// Global and in the cell, so several tests check that it is empty again afterwards.
ItemData::CraftPtr Pack(const char* id, const char* storeId, int gems) {
    auto craft = std::make_shared<ItemData::ItemCraft>();
    craft->specialID = id;
    craft->itemId = "ITEM-26";
    craft->storeId = storeId;
    craft->quantity = gems;
    craft->craftReqs = {Req(T::IAP, "", 1)};
    return craft;
}

class PremiumShop : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // A reference to the catalogue the controllers already use, so the crafts and shops set
        // below replace its contents in place.
        auto& data = *init->_curItemData;
        auto coins = std::make_shared<ItemData::ItemCraft>();
        coins->specialID = "COINS-1000";
        coins->itemId = "ITEM-10";
        coins->quantity = 1000;
        coins->craftReqs = {Req(T::item, "ITEM-26", 50)};
        // The 40 pack stands before the 80 pack here and in the shop's group. The top-up tests
        // rely on that ascending order when they expect the first pack that covers the price.
        data.itemCrafts = {Pack("GEMS-40", "satchelier.gems4", 40), Pack("GEMS-80", "satchelier.gems5", 80),
                           coins};
        auto shop = std::make_shared<Shop>();
        shop->name = "Premium";
        shop->isIAP = true;
        Shop::Group gems;
        gems.name = "Gems";
        gems.randomPickAmt = 2;
        gems.purchasables = {{"GEMS-40", 99, 0, 0, ""}, {"GEMS-80", 99, 0, 0, ""}};
        Shop::Group coinGroup;
        coinGroup.name = "Coins";
        coinGroup.randomPickAmt = 1;
        coinGroup.purchasables = {{"COINS-1000", 99, 0, 0, ""}};
        shop->groups = {gems, coinGroup};
        data.shops = {shop};
        store = engine::GameObject::Create("Store")->AddComponent<ScriptedStore>();
        // Listings are keyed by the store id given to Pack, not by the craft's specialID; the two
        // must match for a pack to have a price.
        store->listings = {{"satchelier.gems4", {"$0.99"}}, {"satchelier.gems5", {"$1.99"}}};
        screen = engine::GameObject::Create("Premium Shop")->AddComponent<UIPremiumShopController>();
        cell = engine::GameObject::Create("Cell")->AddComponent<UIPremiumShopSlot>();
        // Tier 1 leaves coin quantities unscaled, so a test that sets no tier gets exactly 1000
        // coins from the coin row.
        slot->setMaxItemTier(1);
    }
    void TearDown() override {
        // Both are globals that outlive the fixture. A test that stops in the middle of a top-up
        // would otherwise hand its pending pack and gem need to the next one.
        Global::tempIAPItemCraft.reset();
        Global::tempGemNeeded = -1;
        InventoryFixture::TearDown();
    }
    // The cell gets a clone, so the catalogue's own entry is not the object it works on. The id
    // must exist, because the lookup result is dereferenced unchecked.
    ItemData::CraftPtr Row(const char* id) { return init->_curItemData->GetItemCraft(id)->Clone(); }
    // Answer 0 is yes and answer 1 is no. A failed ASSERT in these helpers returns from the helper
    // alone, and the calling test goes on.
    void Yes() { ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0)); }
    void No() { ASSERT_TRUE(NativeDialogs::Get().AnswerFront(1)); }
    bool DialogWaiting() { return NativeDialogs::Get().front() != nullptr; }

    ScriptedStore* store = nullptr;
    UIPremiumShopController* screen = nullptr;
    UIPremiumShopSlot* cell = nullptr;
};

TEST_F(PremiumShop, CoinPacksGrowWithTheHighestTier) {
    // Each tier above the first adds half of the base: tier 4 gives 1000 x 2.5 = 2500. The odd 333
    // at tier 2 makes 499.5 and must show as 500, so the half is not cut off.
    struct Case {
        int tier, quantity, shown;
    } cases[] = {{1, 1000, 1000}, {2, 333, 500}, {3, 1000, 2000}, {4, 1000, 2500}, {5, 1000, 3000}};
    for (const Case& c : cases) {
        slot->setMaxItemTier(c.tier);
        EXPECT_EQ(UIPremiumShopController::ConvertCoinQuantity(c.quantity), c.shown) << "tier " << c.tier;
    }
}

TEST_F(PremiumShop, AGemRowAsksThenGivesTheScaledCoinsAndCountsThousands) {
    slot->setMaxItemTier(4);
    slot->gem = 100;
    slot->coin = 0;
    cell->slotIndex = 2;
    cell->UpdateThis(Row("COINS-1000"));
    EXPECT_TRUE(cell->isGem);
    EXPECT_EQ(cell->totalGemsNeeded, 50);
    cell->OnClick();
    ASSERT_TRUE(DialogWaiting());
    Yes();
    // Tier 4 turns the row's 1000 into 2500, while the price stays at 50 gems.
    EXPECT_EQ(slot->coin, 2500);
    EXPECT_EQ(slot->gem, 50);
    // Coin purchases are counted in whole thousands under the cell's slotIndex, so 2500 coins add
    // 2.
    EXPECT_EQ(slot->purchaseHistory[2], 2);
    // The spending history has its own indexes: the coin row's 50 gems land in entry 3, while the
    // re-roll test finds its cost in entry 1.
    EXPECT_EQ(slot->gemUseHistory[3], 50);
}

TEST_F(PremiumShop, AStoreRowGivesItsGemsOnlyForItsOwnSuccess) {
    slot->gem = 0;
    cell->slotIndex = 3;
    cell->UpdateThis(Row("GEMS-80"));
    cell->OnClick();
    ASSERT_EQ(store->bought, std::vector<std::string>{"satchelier.gems5"});
    store->AnswerLatest(false);
    EXPECT_EQ(slot->gem, 0);
    EXPECT_EQ(slot->purchaseHistory[3], 0);

    // The failed answer closed the first purchase without a trace, so the cell must be clicked
    // again before a success can count. Gem packs are recorded by their full amount, 80, not in
    // thousands.
    cell->OnClick();
    store->AnswerLatest(true);
    EXPECT_EQ(slot->gem, 80);
    EXPECT_EQ(slot->purchaseHistory[3], 80);
    store->AnswerLatest(true);  // unsubscribed: a second answer gives nothing
    EXPECT_EQ(slot->gem, 80);
}

TEST_F(PremiumShop, ATopUpFromACellBuysTheFirstCoveringPackThenTheRow) {
    slot->gem = 10;
    slot->coin = 0;
    cell->slotIndex = 0;
    cell->UpdateThis(Row("COINS-1000"));
    cell->OnClick();
    Yes();                         // pay in gems
    ASSERT_TRUE(DialogWaiting());  // too few: the top-up question
    Yes();
    // The pack is measured against the whole price and not the shortfall: with 10 gems in hand,
    // the 40 pack would already reach 50, yet the 80 pack is chosen.
    ASSERT_EQ(store->bought, std::vector<std::string>{"satchelier.gems5"});  // 80 covers 50, 40 does not
    store->AnswerLatest(true);
    EXPECT_EQ(slot->purchaseHistory[4], 80);  // the pack's id ends in 5
    // The row is bought without another click once the pack arrives: 10 + 80 - 50 = 40 gems.
    EXPECT_EQ(slot->gem, 40);
    EXPECT_EQ(slot->coin, 1000);
    EXPECT_EQ(cell->tempIAPItemCraft, nullptr);

    // A cancelled top-up leaves nothing pending: the next success of the cell is its own.
    slot->gem = 10;
    cell->OnClick();
    Yes();
    Yes();
    store->AnswerLatest(false);
    EXPECT_EQ(cell->tempIAPItemCraft, nullptr);
    EXPECT_FALSE(cell->insufficientFlow);
    EXPECT_EQ(slot->gem, 10);
    EXPECT_EQ(slot->coin, 1000);
}

TEST_F(PremiumShop, TheTopUpQuestionEndsOnceWhateverTheAnswer) {
    std::vector<bool> results;
    main->GemFlowCallback.AddListener(nullptr, [&](bool ok) { results.push_back(ok); });
    slot->gem = 50;
    // Exactly 50 gems for a need of 50 is enough. This call asks nothing and does not reach the
    // callback, which is why the results at the end begin with the second check.
    EXPECT_TRUE(main->CheckEnoughGem(50));
    EXPECT_FALSE(DialogWaiting());

    EXPECT_FALSE(main->CheckEnoughGem(60));
    Yes();
    store->AnswerLatest(true);
    Yes();  // the success message
    EXPECT_EQ(slot->gem, 130);
    EXPECT_EQ(Global::tempIAPItemCraft, nullptr);

    EXPECT_FALSE(main->CheckEnoughGem(200));
    No();
    EXPECT_FALSE(main->CheckEnoughGem(500));  // no pack holds 500
    Yes();
    // Still the one purchase from the need of 60: neither the refusal nor the need of 500 sent
    // anything to the store.
    EXPECT_EQ(store->bought.size(), 1u);

    slot->gem = 0;
    EXPECT_FALSE(main->CheckEnoughGem(70));
    Yes();
    store->failure = PurchaseFailureReason::PaymentDeclined;
    store->AnswerLatest(false);
    EXPECT_EQ(Global::tempIAPItemCraft, nullptr);
    EXPECT_EQ(slot->gem, 0);
    // One entry for each check that fell short, in order: 60 bought, 200 refused, 500 without a
    // pack, 70 declined by the store.
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, false}));
}

TEST_F(PremiumShop, TheShippedShopShowsEachPackOnAPictureOfItsKind) {
    // The cell pictures are gem stacks (1-4) and coin stacks (5-8); a row without a picture of its
    // own kind would show another pack's stack, or none.
    std::shared_ptr<ItemData> shipped = ItemData::Load();
    ASSERT_NE(shipped, nullptr);
    init->_curItemData = shipped;
    ItemData::ShopPtr premium = shipped->GetShopByWorld("", true);
    ASSERT_NE(premium, nullptr);
    auto* tmpl = Quillora::Resources::Load<engine::GameObject>("Prefabs/UI/Popups/Premium Shop",
                                                               CachedObjectTag::NONE);
    ASSERT_NE(tmpl, nullptr);
    auto* shown = tmpl->GetComponentInChildren<UIPremiumShopController>(true);
    ASSERT_NE(shown, nullptr);
    const std::vector<std::string>& pictures = shown->itemSprite;
    // The blink lists run parallel to the pictures, so each must hold one entry per picture.
    EXPECT_EQ(shown->blinkRadius.size(), pictures.size());
    EXPECT_EQ(shown->blinkEmissionRate.size(), pictures.size());
    EXPECT_EQ(shown->blinkColor.size(), pictures.size());
    // The rows are picked at random, so several seeds are tried: a pack on the wrong kind of
    // picture might show up in one roll and not in another.
    for (std::uint32_t seed = 0; seed < 3; ++seed) {
        engine::Random::InitState(seed);
        const auto rows = premium->GenerateRandomItems(*shipped, inventory, true);
        ASSERT_EQ(rows.size(), pictures.size()) << "one picture per row";
        for (std::size_t j = 0; j < rows.size(); ++j) {
            ItemData::ItemPtr item = shipped->GetItemAll(rows[j]->itemId);
            ASSERT_NE(item, nullptr) << rows[j]->specialID;
            EXPECT_FALSE(rows[j]->isTreasure) << rows[j]->specialID;
            // A picture's number is the last character of its name, which must therefore not be
            // empty.
            const char last = pictures[j].back();
            if (item->name == "Gem")
                EXPECT_TRUE(last >= '1' && last <= '4') << rows[j]->specialID << " on " << pictures[j];
            else if (item->name == "Coin")
                EXPECT_TRUE(last >= '5' && last <= '8') << rows[j]->specialID << " on " << pictures[j];
            else
                ADD_FAILURE() << rows[j]->specialID << " is no pack";
        }
    }
    // The rings leave the premium shop, not the game.
    ItemData::ShopPtr merchant = shipped->GetShopByName("Travelling Merchant Shop");
    ASSERT_NE(merchant, nullptr);
    for (const char* ring : {"CRAFT-ITEM-208", "CRAFT-ITEM-209", "CRAFT-ITEM-210"})
        EXPECT_NE(merchant->GetGroupWithItem(ring), nullptr) << ring;
}

TEST_F(PremiumShop, TheDiscountBadgeShowsOnlyAPositiveWholeNumber) {
    auto* badge = engine::GameObject::Create("Badge")->AddComponent<engine::Image>();
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    cell->discountBackground = engine::Ref<engine::Image>(badge);
    cell->discountLabel = engine::Ref<engine::Text>(label);
    struct Case {
        const char* setting;
        bool shown;
    } cases[] = {{"25", true},    {"0", false},    {"-5", false},
                 {"12.5", false}, {"lots", false}, {nullptr, false}};
    for (const Case& c : cases) {
        // Settings start empty on every pass. Without this, the last case, which sets no key,
        // would still find the text of the case before it.
        init->gameSettings = engine::OrderedJson::object();
        if (c.setting) init->gameSettings["satchelier.gems4"] = c.setting;
        cell->UpdateThis(Row("GEMS-40"));
        EXPECT_EQ(badge->gameObject()->activeSelf(), c.shown) << (c.setting ? c.setting : "no key");
        if (c.shown) {
            EXPECT_EQ(label->text(), "-25%");
        }
    }
}

TEST_F(PremiumShop, TheReRollIsPricedFromTheStampAndStopsAtTheDailyCap) {
    screen->RefreshItemList(true);
    // Two picks from the gem group and one from the coin group.
    ASSERT_EQ(screen->ItemCraftList().size(), 3u);
    auto save = slot->GetShopSave("Premium");
    ASSERT_NE(save, nullptr);
    // The stamp is Unix time in milliseconds, stored as text. At 100 minutes old with 260 left,
    // the period is 360 minutes, and 26 gems for 260 minutes is one gem per ten.
    save->refreshedTimeUnix = std::to_string(engine::Clock::UtcNowMs() - 100 * 60000);
    EXPECT_EQ(screen->RefreshPrice(), 26);  // 260 minutes left

    slot->gem = 100;
    slot->refreshListCount = 0;
    screen->OnBtn_Refresh();
    EXPECT_EQ(slot->gem, 74);
    EXPECT_EQ(slot->gemUseHistory[1], 26);
    EXPECT_EQ(slot->refreshListCount, 1);

    slot->refreshListCount = UIPremiumShopController::kDailyRefreshCap;
    const int before = slot->gem;
    screen->OnBtn_Refresh();
    EXPECT_EQ(slot->gem, before);
    // A full day ahead is sure to land on another date, so the capped counter starts over and ends
    // at 1 after this re-roll.
    engine::Clock::SetFixed(engine::Clock::UtcNowMs() + 24LL * 3600 * 1000);  // the next day
    screen->OnBtn_Refresh();
    EXPECT_LT(slot->gem, before);
    EXPECT_EQ(slot->refreshListCount, 1);
}

}  // namespace
