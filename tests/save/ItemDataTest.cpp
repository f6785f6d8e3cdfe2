// The item catalogue: lookups, the drop roll, icon names, potion figures, offers and armour sets.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "game/frame/Global.h"
#include "game/playerdata/ItemData.h"
#include "playerdata/CatalogueFixtures.h"
#include "support/EngineFixture.h"

using catalogue_fixtures::Read;
using Item = ItemData::Item;
using CraftReq = ItemData::CraftReq;

namespace {

using ItemDataTest = testing_support::EngineFixture;

// Two items share the id ITEM-1 and the name "Red Herb" stands in both lists, so the search order
// shows in the result. ITEM-10 begins with ITEM-1, so a comparison by prefix would find the wrong
// record.
const char* kLookups = R"({
  "items": [
    {"id": "ITEM-1", "name": "Red Herb", "nameID": "red_herb", "itemType": "Herb"},
    {"id": "ITEM-1", "name": "Second Red Herb"},
    {"id": "ITEM-10", "name": "Coin", "itemType": "Item"}],
  "armours": [
    {"id": "ARMOUR-1", "name": "Squire Sword", "armourCode": "Main Hand", "setTag": "squire"},
    {"id": "ARMOUR-2", "name": "Red Herb", "armourCode": "Head", "setTag": "squire"},
    {"id": "ARMOUR-3", "name": "Twin Fang", "armourCode": "Dual Hand", "setTag": "squire"},
    {"id": "ARMOUR-4", "name": "Tonic", "nameID": "tonic_id", "armourCode": "Potion"}],
  "shops": [
    {"specialID": "S1", "name": "Town Shop", "world": "pompon"},
    {"specialID": "S2", "name": "Premium", "world": "elsewhere", "isIAP": true}],
  "treasureBoxes": [
    {"specialID": "TB-1", "name": "Wooden Chest", "world": "pompon"},
    {"specialID": "TB-2", "name": "Gem Chest", "world": "pompon", "isIAP": true}]
})";

TEST_F(ItemDataTest, LookupsMatchExactlyAndTakeTheFirstInOrder) {
    auto data = Read<ItemData>(kLookups);
    EXPECT_EQ(data.GetItemAll(""), nullptr);
    EXPECT_EQ(data.GetItemAll("ITEM-1")->name, "Red Herb");
    EXPECT_EQ(data.GetItemAll("ARMOUR-2")->name, "Red Herb");  // armours come after the items
    // GetItem searches the items alone and GetArmour the armours alone; GetItemAll is the lookup
    // that spans both lists.
    EXPECT_EQ(data.GetItem("ARMOUR-2"), nullptr);
    EXPECT_EQ(data.GetArmour("ITEM-1"), nullptr);
    EXPECT_EQ(data.GetItemAll("item-1"), nullptr);
    EXPECT_EQ(data.GetItemAllByName("Red Herb")->id, "ITEM-1");
    // The two flags leave the items out of the search, so the armour of the same name is found
    // instead of ITEM-1.
    EXPECT_EQ(data.GetItemAllByName("Red Herb", false, true)->id, "ARMOUR-2");
    // A name lookup also accepts the nameID; this armour's display name is "Tonic".
    EXPECT_EQ(data.GetItemAllByName("tonic_id")->id, "ARMOUR-4");
    EXPECT_EQ(data.GetArmourByName("Squire Sword")->id, "ARMOUR-1");

    // A dual-hand piece and a potion are not worn pieces, so they never count for a set.
    auto bySet = data.GetArmoursByTag("squire");
    ASSERT_EQ(bySet.size(), 2u);
    EXPECT_EQ(bySet[1]->id, "ARMOUR-2");
    EXPECT_EQ(data.GetArmourByTag("squire", "Head")->id, "ARMOUR-2");
    // The potion is still reachable by its category, although the set lookups pass over such
    // pieces.
    EXPECT_EQ(data.GetArmoursByCategory("Potion").size(), 1u);
    EXPECT_EQ(data.itemList()[0], "Herb/Red Herb");
    EXPECT_EQ(data.GetArmourList(" | ")[0], "Main Hand | Squire Sword");

    EXPECT_EQ(data.GetShopByWorld("nowhere", true)->specialID, "S2");  // premium ignores the world
    EXPECT_EQ(data.GetShopByWorld("pompon", false)->specialID, "S1");
    // The one shop in this world is the premium one, and a search for an ordinary shop does not
    // fall back to it.
    EXPECT_EQ(data.GetShopByWorld("elsewhere", false), nullptr);
    // Both boxes stand in the same world and TB-1 comes first, so the flag alone picks TB-2.
    EXPECT_EQ(data.GetTreasureBoxByWorld("pompon", true)->specialID, "TB-2");
    EXPECT_EQ(data.GetTreasureByID("TB-1")->name, "Wooden Chest");

    // Without items nothing is found, not even an armour.
    data.items.clear();
    EXPECT_EQ(data.GetItemAll("ARMOUR-1"), nullptr);
    EXPECT_EQ(data.GetItemAllByName("Squire Sword"), nullptr);
}

TEST_F(ItemDataTest, LookupsHandOutTheStoredRecord) {
    auto data = Read<ItemData>(kLookups);
    // The lookup returns a pointer into the catalogue, so a change made through it is seen by
    // later readers. A returned copy would leave items[2], the ITEM-10 record, as it was.
    data.GetItem("ITEM-10")->expiryUnix = "123";
    EXPECT_EQ(data.items[2]->expiryUnix, "123");
}

TEST_F(ItemDataTest, DropQuantityExcludesTheUpperBound) {
    struct Case {
        int min, max;
        std::set<int> allowed;
    };
    // Min 2 and max 4 give 2 or 3, and equal bounds give that one number. A minimum of 0 or a
    // maximum below the minimum makes the quantity 1, whatever the other bound says.
    for (const Case& c : {Case{2, 4, {2, 3}}, Case{3, 3, {3}}, Case{0, 5, {1}}, Case{4, 2, {1}}}) {
        Item item;
        item.id = "ITEM-1";
        item.minDropAmt = c.min;
        item.maxDropAmt = c.max;
        std::set<int> seen;
        // The set gathers the different results of 400 rolls, so the comparison fails on a value
        // outside the range as well as on an allowed value that never turns up.
        for (int i = 0; i < 400; ++i) seen.insert(item.Simple(true).quantity);
        EXPECT_EQ(seen, c.allowed) << c.min << ".." << c.max;
    }
}

TEST_F(ItemDataTest, ExtraRateScalesEveryDropChance) {
    auto data = Read<ItemData>(R"({"items": [
      {"id": "ITEM-1", "dropAsItem": true, "dropRates": [{"dropper": "Slime", "rate": 0.4}]},
      {"id": "ITEM-2", "dropAsItem": true, "dropRates": [{"dropper": "Slime", "rate": 0.8}]},
      {"id": "ITEM-3", "dropAsItem": false, "dropRates": [{"dropper": "Slime", "rate": 1.0}]},
      {"id": "ITEM-4", "dropAsItem": true, "dropRates": [{"dropper": "Bat", "rate": 1.0}]}],
      "armours": [{"id": "ARMOUR-1", "armourCode": "Head", "dropAsItem": true,
                   "dropRates": [{"dropper": "Slime", "rate": 1.0}]}]})");
    // A fixed seed makes the sequence of draws, and so the counts below, the same on each run.
    engine::Random::InitState(7);
    const int rolls = 20000;
    std::map<std::string, int> drops;
    for (int i = 0; i < rolls; ++i)
        for (const auto& item : data.ItemsToDrop("Slime", 0.5f)) ++drops[item->id];
    // The extra rate multiplies the chance by 1 + 0.5 instead of adding to it, which would give
    // 0.9. At 20000 rolls the standard deviation is about 0.0035, so the tolerance leaves room for
    // more than four of them.
    EXPECT_NEAR(drops["ITEM-1"] / double(rolls), 0.6, 0.015);  // 0.4 x 1.5
    EXPECT_EQ(drops["ITEM-2"], rolls);                         // 0.8 x 1.5 always drops
    // These three have a rate of 1.0 and still stay out: ITEM-3 is not marked dropAsItem, ITEM-4
    // belongs to another dropper, and ARMOUR-1 is an armour, which this roll does not hand out.
    EXPECT_EQ(drops.count("ITEM-3"), 0u);
    EXPECT_EQ(drops.count("ITEM-4"), 0u);
    EXPECT_EQ(drops.count("ARMOUR-1"), 0u);
}

TEST_F(ItemDataTest, LaterDropRatesOfTheSameDropperDrawAgainButAddTheItemOnce) {
    auto data = Read<ItemData>(R"({"items": [{"id": "ITEM-1", "dropAsItem": true, "dropRates": [
      {"dropper": "Slime", "rate": 0.5}, {"dropper": "Slime", "rate": 0.5}]}]})");
    const int rolls = 20000;
    int dropped = 0;
    for (int i = 0; i < rolls; ++i) {
        auto loot = data.ItemsToDrop("Slime", 0.0f);
        // Two successful draws in the same roll must still yield a single entry.
        ASSERT_LE(loot.size(), 1u);
        dropped += static_cast<int>(loot.size());
    }
    // The item is missed only when both draws fail: 1 - 0.5 x 0.5 = 0.75. Stopping after the first
    // matching rate would give 0.5, and adding the rates would give 1.0.
    EXPECT_NEAR(dropped / double(rolls), 0.75, 0.015);
}

TEST_F(ItemDataTest, TheEventItemDropsOnlyDuringAnEventBeforeItsExpiry) {
    // The fixture's clock stands at 2026-01-15; 1893456000000 is 2030, 1700000000000 is 2023.
    struct Case {
        const char* event;
        const char* expiry;
        bool drops;
    };
    // An empty event name and "none" both mean that no event is running. An empty expiry blocks
    // the drop even during an event, just as a past one does.
    for (const Case& c : {Case{"valentine", "1893456000000", true}, Case{"", "1893456000000", false},
                          Case{"none", "1893456000000", false}, Case{"valentine", "1700000000000", false},
                          Case{"valentine", "", false}}) {
        // A rate of 1.0 takes chance out of the roll, so the event and the expiry alone decide the
        // outcome.
        auto data = Read<ItemData>(
            std::string(R"({"items": [{"id": "ITEM-146", "dropAsItem": true, "expiryUnix": ")") + c.expiry +
            R"(", "dropRates": [{"dropper": "Slime", "rate": 1.0}]}]})");
        // The event is global state and not part of the catalogue, so it has to be set before the
        // roll below.
        Global::specialEvent = c.event;
        EXPECT_EQ(data.ItemsToDrop("Slime", 0.0f).size(), c.drops ? 1u : 0u) << c.event << " / " << c.expiry;
    }
}

TEST_F(ItemDataTest, IconNamesTakeTheLastPathPieceAndLevelForWornPieces) {
    struct Case {
        const char* code;
        const char* path;
        int level;
        const char* expected;
    };
    // Levels count from 0 and sprite names from 1, so level 2 gives "sword_3". Potions, dual-hand
    // pieces and items without an armour code get no suffix at any of the levels tried here. Empty
    // path pieces are skipped, so the trailing slash in the last case still yields "herb".
    for (const Case& c :
         {Case{"Head", "Sprites/Armours/helm", 0, "helm_1"}, Case{"Main Hand", "sword", 2, "sword_3"},
          Case{"Potion", "Sprites/Potions/tonic", 0, "tonic"}, Case{"Dual Hand", "A/B/fang", 4, "fang"},
          Case{"", "Sprites//herb/", 0, "herb"}}) {
        Item item;
        item.armourCode = c.code;
        item.iconSprite = c.path;
        EXPECT_EQ(item.GetIconSprite(c.level), c.expected) << c.path;
    }
}

TEST_F(ItemDataTest, PotionFiguresGrowByLevelAndEffectsAreCopies) {
    auto item = Read<Item>(R"({"id": "ARMOUR-30", "armourCode": "Potion", "potionSetting": {
      "baseHeal": 30, "healInc": 6, "baseCooldown": 20, "cdCooldownInc": -1.5,
      "effectSets": [{"typeID": "Attack", "value": 2, "plusType": 0, "duration": 5},
                     {"typeID": "Movement Speed", "value": 1.1, "plusType": 1, "duration": 4}],
      "increments": [{"value": 1, "duration": 0.5}, {"value": 0.05, "duration": 0.25}]}})");
    EXPECT_FLOAT_EQ(item.potionHeal(0), 30.0f);
    // Each level adds healInc to the base: 30 + 3 x 6 = 48. The cooldown's step is negative, so it
    // shrinks with the level: 20 - 2 x 1.5 = 17.
    EXPECT_FLOAT_EQ(item.potionHeal(3), 48.0f);
    EXPECT_FLOAT_EQ(item.potionCooldown(2), 17.0f);

    auto base = item.potionEffects(0);
    ASSERT_EQ(base.size(), 2u);
    // Comparing the JSON texts covers each serialised field of both effects at once.
    EXPECT_EQ(engine::ToJson(base), engine::ToJson(item.potionSetting.effectSets));
    // The caller owns the returned effects; writing to them must not reach the potion's own
    // settings.
    base[0].value = 99.0f;
    EXPECT_FLOAT_EQ(item.potionSetting.effectSets[0].value, 2.0f);

    // Growth lines pair with effects by position and are added once per level: 2 + 2 x 1 = 4 and 5
    // + 2 x 0.5 = 6 for the first, 1.1 + 2 x 0.05 = 1.2 and 4 + 2 x 0.25 = 4.5 for the second. The
    // differing plusType does not change this sum.
    auto grown = item.potionEffects(2);
    EXPECT_FLOAT_EQ(grown[0].value, 4.0f);
    EXPECT_FLOAT_EQ(grown[0].duration, 6.0f);
    EXPECT_FLOAT_EQ(grown[1].value, 1.2f);
    EXPECT_FLOAT_EQ(grown[1].duration, 4.5f);

    // Content with fewer growth lines than effects keeps the extra effect at base and says so.
    item.potionSetting.increments.pop_back();
    EXPECT_FLOAT_EQ(item.potionEffects(2)[1].value, 1.1f);
    EXPECT_TRUE(catalogue_fixtures::Logged("has 2 effects but 1 increments"));
}

TEST_F(ItemDataTest, StatPlusLookupAndUpgradeBounds) {
    auto item = Read<Item>(R"({"upgrades": [{"statPlus": [{"typeID": "Attack", "value": 4}]},
                                            {"statPlus": [{"typeID": "Defense", "value": 1}, {"typeID": "Attack", "value": 6}]}]})");
    // The second argument is the index of the upgrade, counted from 0. Upgrade 1 lists Attack
    // after Defense, so the search goes by type and not by position; upgrade 0 would give 4.
    EXPECT_FLOAT_EQ(item.GetStatPlus(CharData::Stat::Type::Attack, 1)->value, 6.0f);
    EXPECT_EQ(item.GetStatPlus(CharData::Stat::Type::Max_HP, 1), nullptr);
    EXPECT_EQ(item.GetUpgrade(-1), nullptr);
    EXPECT_EQ(item.GetUpgrade(2), nullptr);
    // There are two upgrades, so index 2 has none, and the stat lookup passes that on as null.
    EXPECT_EQ(item.GetStatPlus(CharData::Stat::Type::Attack, 2), nullptr);
}

TEST_F(ItemDataTest, UpgradeMaterialNamesTheFirstLevelItFeeds) {
    Item::UpgradeByItem m;
    EXPECT_FALSE(m.affectType().has_value());
    // The flags stay set from step to step, so each new one has to win over those before it:
    // healing comes before cooldown, and cooldown before effect.
    m.affectEffect = true;
    EXPECT_EQ(m.affectType(), "effect");
    m.affectCooldown = true;
    EXPECT_EQ(m.affectType(), "cooldown");
    m.affectHealing = true;
    EXPECT_EQ(m.affectType(), "healing");
}

// Reduces the lines to their types, so that one comparison checks both which lines are present and
// their order.
std::vector<CraftReq::Type> Types(const std::vector<CraftReq>& reqs) {
    std::vector<CraftReq::Type> out;
    for (const auto& r : reqs) out.push_back(r.type);
    return out;
}

TEST_F(ItemDataTest, OffersPutPricesLastAndReadTheirPriceGroup) {
    auto craft = Read<ItemData::ItemCraft>(R"({"specialID": "C1", "quantity": 1, "craftReqs": [
      {"type": 0, "itemId": "ITEM-10", "quantity": 100},
      {"type": 2, "itemId": "ITEM-1", "quantity": 5, "groupId": "alt"},
      {"type": 1, "quantity": 1, "priceIAP": 0.99},
      {"type": 4, "quantity": 50}]})");
    // InitRand reorders the offer in place. The lines come in as coin, item, IAP, exp and leave
    // with the two prices, coin and IAP, at the end.
    craft.InitRand();
    using T = CraftReq::Type;
    EXPECT_EQ(Types(craft.craftReqs), (std::vector<T>{T::item, T::exp, T::coin, T::IAP}));

    // An empty group id stands for the default group, which is made up of the lines without a
    // groupId. The "alt" line is therefore missing here.
    auto byDefault = craft.GetCraftReqByGroupID("", false, 3);
    EXPECT_EQ(Types(byDefault), (std::vector<T>{T::exp, T::coin, T::IAP}));
    auto scaled = craft.GetCraftReqByGroupID("alt", true, 3);
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_EQ(scaled[0].quantity, 65);  // 5 + 20 x tier 3
    // Asking for a group also makes it the current one, so this getter changes the offer.
    EXPECT_EQ(craft.currentGroupId, "alt");
    EXPECT_EQ(craft.craftReqs[0].quantity, 5);  // the offer's own lines are untouched

    std::set<std::string> chosen;
    // The choice is random among the groups present, and the lines without a groupId take part
    // under the name "default".
    for (int i = 0; i < 200; ++i) {
        craft.ChooseGroup();
        chosen.insert(craft.currentGroupId);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"default", "alt"}));

    ItemData::ItemCraft empty;
    // An offer without lines has no group to choose from, so the current one stays.
    empty.currentGroupId = "kept";
    empty.ChooseGroup();
    EXPECT_EQ(empty.currentGroupId, "kept");
}

TEST_F(ItemDataTest, CloneIsIndependentAndTakesTheShopLine) {
    auto craft = Read<ItemData::ItemCraft>(R"({"specialID": "C1", "quantity": 1, "quantityRand": [2, 7],
      "craftReqs": [{"type": 0, "itemId": "ITEM-10", "quantity": 10}, {"type": 2, "itemId": "ITEM-1", "quantity": 1}]})");
    std::set<int> quantities;
    for (int i = 0; i < 100; ++i) quantities.insert(craft.Clone()->quantity);
    // quantityRand is a list of possible values and not a range: 3 to 6 never come up, and the
    // plain quantity of 1 is replaced.
    EXPECT_EQ(quantities, (std::set<int>{2, 7}));

    auto copy = craft.Clone();
    EXPECT_EQ(copy->craftReqs[0].type, CraftReq::Type::item);
    EXPECT_EQ(craft.craftReqs[0].type, CraftReq::Type::coin);  // the catalogue keeps its order
    // Index 1 in the copy is the coin line, which is index 0 in the unsorted original, so the
    // check below looks at the same line on the other side.
    copy->craftReqs[1].quantity = 99;
    EXPECT_EQ(craft.craftReqs[0].quantity, 10);

    // A shop line overrides the offer: amt becomes the most a player may own, and min and max
    // replace quantityRand, so 2 and 7 no longer occur. Unlike an item's drop amount, the maximum
    // itself can be drawn.
    Shop::Item line;
    line.amt = 4;
    line.min = 3;
    line.max = 5;
    std::set<int> ranged;
    for (int i = 0; i < 200; ++i) {
        auto c = craft.Clone(&line);
        EXPECT_EQ(c->maxAmtToOwn, 4);
        ranged.insert(c->quantity);
    }
    EXPECT_EQ(ranged, (std::set<int>{3, 4, 5}));  // both ends included
}

TEST_F(ItemDataTest, ArmourSetIdsAndChecklists) {
    // The id comes from the name: lower case, the apostrophe dropped and spaces turned into
    // underscores.
    ArmourSet set("Squire's Iron Set");
    EXPECT_EQ(set.setID, "squires_iron_set");
    EXPECT_TRUE(set.toShow);
    set.armours = {"ARMOUR-1"};

    ArmourSet::Checklist list(set);
    EXPECT_EQ(list.name, "Squire's Iron Set");
    // The checklist has four slots whatever the set contains: the set lists one armour here.
    ASSERT_EQ(list.checks.size(), 4u);
    EXPECT_EQ(list.checks[0].armourCode, "Main Hand");
    EXPECT_EQ(list.checks[3].armourCode, "Head");
    EXPECT_FALSE(list.checks[2].check);
    // The checklist holds its own copy of the set, so an armour added afterwards does not appear
    // in it.
    set.armours.push_back("ARMOUR-2");
    EXPECT_EQ(list.setData.armours.size(), 1u);
    EXPECT_TRUE(ItemData::HasArmourSet({set}, "Squire's Iron Set"));
    // Sets are compared by their exact name, including upper and lower case, and not by the id
    // form.
    EXPECT_FALSE(ItemData::HasArmourSet({set}, "squire's iron set"));
}

TEST_F(ItemDataTest, CraftableListsCountEarlierNamesWithTheSamePrefix) {
    auto data = Read<ItemData>(R"({"items": [{"id": "ITEM-1", "name": "Herb"}],
      "itemCrafts": [{"specialID": "A", "itemId": "ITEM-1"}, {"specialID": "B", "itemId": "ITEM-1"},
                     {"specialID": "C", "itemId": "TB-1", "isTreasure": true}],
      "treasureBoxes": [{"specialID": "TB-1", "name": "Herb Chest"}]})");
    auto [ids, names] = data.GetCraftableItemLists();
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "C"}));
    // The second "Herb" finds one earlier name that begins with it and becomes "Herb - 1". No
    // earlier name begins with "Herb Chest", so that one stays bare. Offer C is marked isTreasure,
    // so its itemId is looked up among the treasure boxes.
    EXPECT_EQ(names, (std::vector<std::string>{"Herb", "Herb - 1", "Herb Chest"}));
}

}  // namespace
