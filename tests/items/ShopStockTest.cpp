// Shop stock and treasure box draws: trimming into leftover pools and refills from earlier groups
// (checked against the same seeded draws made by hand), the two quantity ranges, the owned and
// tier filters, the sold-out rule, the restore from a save, and a catalogue left as loaded.
#include <gtest/gtest.h>

#include <set>

#include "InventoryFixture.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "game/records/Shop.h"

namespace {

using inventory_fixture::InventoryFixture;
using inventory_fixture::Req;
using T = ItemData::CraftReq::Type;

// In a shop, amt becomes the entry's stock limit; in a box it is the limit on owned pieces, with 0
// for none. The default range has min equal to max, the form for which a shop keeps the recipe's
// own quantity.
Shop::Item Entry(const std::string& id, int amt = 1, int min = 0, int max = 0) {
    Shop::Item item;
    item.id = id;
    item.amt = amt;
    item.min = min;
    item.max = max;
    return item;
}

// A pick of 0 does not mean "take everything": it trims the group to nothing, so its entries all
// land in the leftover pool that later short groups refill from.
Shop::Group Group(const std::string& name, int pick, std::vector<Shop::Item> entries) {
    Shop::Group g;
    g.name = name;
    g.randomPickAmt = pick;
    g.purchasables = std::move(entries);
    return g;
}

// Keeps the stock's order, because the tests compare the order of the draws and not just their
// content. Entries must not be null.
std::vector<std::string> Ids(const std::vector<ItemData::CraftPtr>& stock) {
    std::vector<std::string> out;
    for (const auto& e : stock) out.push_back(e->specialID);
    return out;
}

class ShopStock : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // This is the catalogue that init itself holds, so recipes added here are also visible to
        // code that looks items up through init.
        data = init->curItemData();
        // One recipe per letter, making ore; R has two price groups and an owned limit of 1.
        for (const char* id : {"A1", "A2", "A3", "B1", "Z1", "Z2", "R"}) {
            auto craft = std::make_shared<ItemData::ItemCraft>();
            craft->specialID = id;
            // Every letter recipe except R makes ITEM-2. The restore test leans on this: a saved
            // row that names ITEM-2 resolves to A1, the first recipe added that makes it.
            craft->itemId = "ITEM-2";
            // Seven lies outside the quantity ranges of the range test, so a recipe quantity that
            // was kept cannot be mistaken for a drawn one there.
            craft->quantity = 7;
            data->itemCrafts.push_back(craft);
        }
        auto r = data->GetItemCraft("R");
        // R makes the sword, so giving SW-1 to the inventory is what counts towards its owned
        // limit.
        r->itemId = "SW-1";
        r->allowMaxAmtToOwn = true;
        r->maxAmtToOwn = 1;
        r->maxTimesToPurchase = 4;
        // The two coin rows are alternative prices. The first keeps the default group and the
        // second moves to "bargain", so a stocked R has to settle on one of the two.
        r->craftReqs = {Req(T::coin, "ITEM-10", 10), Req(T::coin, "ITEM-10", 5)};
        r->craftReqs[1].groupId = "bargain";
    }
    std::shared_ptr<ItemData> data;
};

TEST_F(ShopStock, ShortGroupsRefillFromTheLeftoversOfEarlierGroupsInTheOrderTheyWereMoved) {
    Shop shop;
    // B asks for 3 and holds 1, so it is 2 short; Y asks for 2 and holds none. A leaves 2 entries
    // over and Z leaves 2, which covers both gaps exactly.
    shop.groups = {Group("A", 1, {Entry("A1"), Entry("A2"), Entry("A3")}), Group("B", 3, {Entry("B1")}),
                   Group("Z", 0, {Entry("Z1"), Entry("Z2")}), Group("Y", 2, {})};
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        // The same draws by hand: A trims 3 to 1, Z moves both of its entries (pick 0).
        engine::Random::InitState(seed);
        std::vector<std::string> a = {"A1", "A2", "A3"}, aPool, z = {"Z1", "Z2"}, zPool;
        while (a.size() > 1) {
            // Range leaves out its upper bound, so i is a valid index. Erasing keeps the order of
            // the rest, which matters because the next index must name the same entry here as in
            // the shop.
            const int i = engine::Random::Range(0, static_cast<int>(a.size()));
            aPool.push_back(a[i]);
            a.erase(a.begin() + i);
        }
        // The loop draws even for the last entry, where the range is 0 to 1. Skipping that call
        // would change the number of draws made and could put the copy out of step with the shop.
        while (!z.empty()) {
            const int i = engine::Random::Range(0, static_cast<int>(z.size()));
            zPool.push_back(z[i]);
            z.erase(z.begin() + i);
        }
        // B takes A's two leftovers; Y takes Z's two (the nearest earlier pool first).
        const std::vector<std::string> expected = {a[0], "B1", aPool[0], aPool[1], zPool[0], zPool[1]};

        // Puts the generator back to where the hand draw began. Without this the shop would go on
        // from the numbers after it and the two lists could not be compared.
        engine::Random::InitState(seed);
        EXPECT_EQ(Ids(shop.GenerateRandomItems(*data, inventory, true)), expected) << seed;
    }
}

TEST_F(ShopStock, AGroupThatFitsItsPickKeepsCatalogueOrderAndDrawsNothing) {
    Shop shop;
    shop.groups = {Group("A", 3, {Entry("A3"), Entry("A1"), Entry("A2")})};
    engine::Random::InitState(5);
    // Notes the first number this seed gives. After reseeding, the same number must still be next
    // once the stock is made, which shows that a group of 3 with a pick of 3 used up no draw.
    const std::uint32_t firstDraw = engine::Random::NextUInt();
    engine::Random::InitState(5);
    EXPECT_EQ(Ids(shop.GenerateRandomItems(*data, inventory, true)),
              (std::vector<std::string>{"A3", "A1", "A2"}));
    EXPECT_EQ(engine::Random::NextUInt(), firstDraw);
    Shop empty;
    EXPECT_TRUE(empty.GenerateRandomItems(*data, inventory, true).empty());
    EXPECT_TRUE(empty.GenerateRandomTreasures(*data, inventory).empty());
}

TEST_F(ShopStock, ShopRangesIncludeTheirMaxAndBoxRangesExcludeIt) {
    slot->setMaxItemTier(1);
    struct Case {
        int min, max;
        std::set<int> shop, box;
    } cases[] = {
        {2, 5, {2, 3, 4, 5}, {2, 3, 4}},
        {5, 5, {7}, {5}},  // an empty shop range keeps the recipe's own quantity
        {6, 2, {7}, {6}},  // a box range written the wrong way round gives its min
    };
    for (const Case& c : cases) {
        Shop shop, box;
        // A shop entry names a recipe, here A1, while a box entry names the item itself. Both end
        // in a stack of ITEM-2, so the two quantities can be set side by side.
        shop.groups = {Group("A", 1, {Entry("A1", 1, c.min, c.max)})};
        box.groups = {Group("A", 1, {Entry("ITEM-2", 0, c.min, c.max)})};
        std::set<int> shopSeen, boxSeen;
        // The sets are compared for equality, so each value of a range has to turn up at least
        // once. For 2..5 in a shop that is four values in 120 seeds, which leaves ample room.
        for (std::uint32_t seed = 0; seed < 120; ++seed) {
            engine::Random::InitState(seed);
            shopSeen.insert(shop.GenerateRandomItems(*data, inventory, true).at(0)->quantity);
            boxSeen.insert(box.GenerateRandomTreasures(*data, inventory).at(0)->quantity);
        }
        EXPECT_EQ(shopSeen, c.shop) << c.min << ".." << c.max;
        EXPECT_EQ(boxSeen, c.box) << c.min << ".." << c.max;
    }
}

TEST_F(ShopStock, BoxesLeaveOutTiersAboveTheSlotsAndOwnedLimitsEvenAsRefills) {
    slot->setMaxItemTier(1);
    Give("SH-1", 1);
    Shop box;
    // ITEM-1 is of tier 2; SH-1 is owned at its limit of 1; ITEM-2 has no limit (0).
    box.groups = {Group("A", 0, {Entry("ITEM-1", 0, 1, 2), Entry("SH-1", 1, 1, 2), Entry("ITEM-2", 0, 1, 2)}),
                  Group("B", 5, {Entry("SW-1", 1, 1, 2)})};
    // A's pick of 0 sends what passes the filters, ITEM-2 alone, to the leftovers. B wants 5 and
    // has SW-1, so it takes ITEM-2 and stays at two stacks: a short group is not filled up with
    // filtered entries.
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        std::multiset<std::string> ids;
        for (const auto& stack : box.GenerateRandomTreasures(*data, inventory)) ids.insert(stack->id);
        EXPECT_EQ(ids, (std::multiset<std::string>{"ITEM-2", "SW-1"})) << seed;
    }
    engine::Random::InitState(1);
    // SH-1 comes back, which makes three with ITEM-2 and SW-1. ITEM-1 stays out because the tier
    // filter still holds.
    EXPECT_EQ(box.GenerateRandomTreasures(*data, nullptr).size(), 3u);  // no inventory, no owned filter
}

TEST_F(ShopStock, TheOwnedLimitDropsAnEntryOnlyWhenAskedAndTheSoldOutRuleDimsIt) {
    Shop shop;
    shop.groups = {Group("A", 5, {Entry("R", 2), Entry("A1", 0)})};
    auto keep = shop.GenerateRandomItems(*data, inventory, true);
    ASSERT_EQ(Ids(keep), (std::vector<std::string>{"R", "A1"}));
    EXPECT_EQ(keep[0]->maxTimesToPurchase, 2);  // the entry's stock limit
    // The stocked copy reads 2, the entry's amount, where the recipe says 1. The filter below goes
    // by the recipe's 1, the sold-out rule by the copy's 2, so one owned sword drops R from a
    // filtered draw yet does not dim it.
    EXPECT_EQ(keep[0]->maxAmtToOwn, 2);
    // Which price group is taken depends on the generator, which is not seeded here, so either is
    // accepted.
    EXPECT_TRUE(keep[0]->currentGroupId == "default" || keep[0]->currentGroupId == "bargain");

    Give("SW-1", 1);
    EXPECT_EQ(Ids(shop.GenerateRandomItems(*data, inventory, true)), std::vector<std::string>{"A1"});
    auto all = shop.GenerateRandomItems(*data, inventory, false);
    ASSERT_EQ(Ids(all), (std::vector<std::string>{"R", "A1"}));

    Shop::Save save("Shop");
    EXPECT_FALSE(Shop::IsSoldOut(*all[0], &save, "R", inventory));  // owns 1 of 2
    Give("SW-1", 1);
    EXPECT_TRUE(Shop::IsSoldOut(*all[0], &save, "R", inventory));
    EXPECT_FALSE(Shop::IsSoldOut(*all[1], &save, "A1", inventory));
    // Five purchases of one id add up in a single row of the save, as the last two checks of this
    // test show.
    for (int i = 0; i < 5; ++i) save.PurchasedItem("A1");
    EXPECT_FALSE(save.PurchasedItemIsMax("A1", 0));  // unlimited
    EXPECT_TRUE(save.PurchasedItemIsMax("A1", 5));
    EXPECT_FALSE(save.PurchasedItemIsMax("A2", 1));
    // A1 was stocked with a limit of 0, so five purchases did not sell it out. Raising the limit
    // on this copy to 5 makes the same five reach it.
    all[1]->maxTimesToPurchase = 5;
    EXPECT_TRUE(Shop::IsSoldOut(*all[1], &save, "A1", inventory));
    ASSERT_EQ(save.purchases.size(), 1u);
    EXPECT_EQ(save.purchases[0].amt, 5);
}

TEST_F(ShopStock, TheRestoreRebuildsTheBookedStockWithItsGroupsAndLimits) {
    Shop shop;
    shop.groups = {Group("A", 1, {Entry("R", 3, 2, 9)})};
    Shop::Save save("Shop");
    // In a save, amt is the count bought, not a limit. NOPE matches no recipe and is passed over
    // without leaving a gap in the stock.
    Shop::Item r = Entry("R", 1), gone = Entry("NOPE", 0), byItem = Entry("ITEM-2", 0);
    r.shopGroupID = "bargain";
    save.purchases = {r, gone, byItem};
    const auto stock = shop.GenerateItemsViaSave(*data, &save);
    ASSERT_EQ(Ids(stock), (std::vector<std::string>{"R", "A1"}));  // ITEM-2 names A1 by what it makes
    // The limit comes from the shop's present entry for R, which is 3, and not from the recipe's 4
    // or the 1 already bought.
    EXPECT_EQ(stock[0]->maxTimesToPurchase, 3);
    EXPECT_EQ(stock[0]->currentGroupId, "bargain");
    EXPECT_EQ(stock[0]->quantity, 7);  // the drawn quantity is not kept
    // Unlike a fresh draw, the restore leaves the recipe's owned limit of 1 in place.
    EXPECT_EQ(stock[0]->maxAmtToOwn, 1);
    EXPECT_EQ(stock[1]->maxTimesToPurchase, 0);  // listed nowhere: the catalogue value
    EXPECT_EQ(stock[1]->currentGroupId, "");
    EXPECT_TRUE(shop.GenerateItemsViaSave(*data, nullptr).empty());
}

TEST_F(ShopStock, DrawsLeaveTheShippedCatalogueAsLoaded) {
    // One catalogue is drawn from and the other is left alone, to serve as the measure at the end.
    std::shared_ptr<ItemData> shipped = ItemData::Load(), fresh = ItemData::Load();
    ASSERT_NE(shipped, nullptr);
    init->_curItemData = shipped;
    slot->setMaxItemTier(4);
    for (std::uint32_t seed = 0; seed < 5; ++seed) {
        engine::Random::InitState(seed);
        for (const auto& shop : shipped->shops) {
            auto stock = shop->GenerateRandomItems(*shipped, inventory, true);
            Shop::Save save(shop->name);
            for (const auto& entry : stock) {
                Shop::Item row = Entry(entry->specialID, 0);
                // Books the price group that was not drawn, so the restore has to set a different
                // one. If it wrote to the catalogue's recipe and not to a copy, the comparison
                // below would show it.
                row.shopGroupID = entry->currentGroupId == "default" ? "bargain" : "default";
                save.purchases.push_back(row);
            }
            (void)shop->GenerateItemsViaSave(*shipped, &save);
        }
        for (const auto& box : shipped->treasureBoxes)
            (void)box->GenerateRandomTreasures(*shipped, inventory);
    }
    // Comparing the whole catalogue as JSON catches a quantity, limit or price group written into
    // a recipe, without naming the fields one by one.
    EXPECT_EQ(engine::ToJson(*shipped), engine::ToJson(*fresh));
}

TEST_F(ShopStock, ShippedEventShopsStockWaresTheCatalogueHolds) {
    std::shared_ptr<ItemData> shipped = ItemData::Load();
    ASSERT_NE(shipped, nullptr);
    init->_curItemData = shipped;
    engine::Random::InitState(3);
    for (const char* name : {"Halloween Shop", "Travelling Merchant Shop"}) {
        SCOPED_TRACE(name);
        ItemData::ShopPtr shop = shipped->GetShopByName(name);
        ASSERT_NE(shop, nullptr);
        auto stock = shop->GenerateRandomItems(*shipped, inventory, true);
        EXPECT_FALSE(stock.empty());
        for (const auto& entry : stock) {
            ASSERT_NE(entry, nullptr);
            // The flag decides where itemId is looked up: among the treasure boxes when it is set,
            // among the items otherwise.
            EXPECT_TRUE(entry->isTreasure ? shipped->GetTreasureByID(entry->itemId) != nullptr
                                          : shipped->GetItemAll(entry->itemId) != nullptr)
                << entry->specialID;
        }
    }
}

}  // namespace
