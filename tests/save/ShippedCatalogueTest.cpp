// The shipped catalogue loads through the bundle, has no broken reference and carries what the
// game names; the load check names each broken reference; missing or bad assets give none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/playerdata/CatalogueCheck.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "playerdata/CatalogueFixtures.h"
#include "support/BuildPaths.h"
#include "support/EngineFixture.h"

using catalogue_fixtures::Logged;
using catalogue_fixtures::Read;
namespace fs = std::filesystem;

namespace {

// Loads the three shipped catalogues afresh for each test through the same Load calls the game
// data offers. A failed ASSERT in SetUp keeps the test body from running, so the tests may use the
// pointers without checking them.
class ShippedCatalogueTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        // The base SetUp has to come first, because the loads below read their assets through the
        // running engine.
        EngineFixture::SetUp();
        game = GameData::Load();
        items = ItemData::Load();
        chars = CharData::Load();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(items, nullptr);
        ASSERT_NE(chars, nullptr);
    }
    std::shared_ptr<GameData> game;
    std::shared_ptr<ItemData> items;
    std::shared_ptr<CharData> chars;
};

TEST_F(ShippedCatalogueTest, HasNoBrokenReference) {
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print each broken reference.
    EXPECT_EQ(CheckCatalogue(*game, *items, *chars), std::vector<std::string>{});
}

TEST_F(ShippedCatalogueTest, CarriesTheNamedContent) {
    EXPECT_EQ(items->GetItem("ITEM-10")->name, "Coin");
    EXPECT_EQ(items->GetItem("ITEM-26")->name, "Gem");
    EXPECT_FALSE(items->GetItem("ITEM-146")->expiryUnix.empty());
    for (const char* ring : {"ITEM-206", "ITEM-208", "ITEM-209", "ITEM-210"})
        EXPECT_NE(items->GetItem(ring), nullptr);
    EXPECT_NE(items->GetArmour("ARMOUR-65"), nullptr);
    for (const char* code : {"Main Hand", "Off Hand", "Body", "Head", "Dual Hand", "Potion"})
        EXPECT_FALSE(items->GetArmoursByCategory(code).empty()) << code;
    EXPECT_EQ(items->armourWrapper.armourSets.size(), 4u);
    EXPECT_NE(items->GetShopByWorld("", true), nullptr);

    // This must be an ASSERT: worlds.back() further down is undefined on an empty list.
    ASSERT_EQ(game->worlds.size(), 4u);
    bool fades = false;
    for (const auto& w : game->worlds) {
        fades = fades || w->toFade;
        EXPECT_NE(items->GetShopByWorld(w->worldID, false), nullptr) << w->name;
        EXPECT_FALSE(w->townLayout.houses.empty()) << w->name;
    }
    EXPECT_TRUE(fades);
    // The last world ends with the ring road, the twelfth route.
    EXPECT_EQ(game->worlds.back()->assignedLevels.back().name, "Lantern Ring");
    EXPECT_NE(game->GetWorldByID("pompon"), nullptr);

    // Gathers the spawn types used across all the routes visited. A set counts each type once, so
    // its size at the end shows whether every kind appears somewhere.
    std::set<Spawn::Type> used;
    for (const auto& level : game->levels) {
        // Quest levels are left out of the stage limits and of the check for compiled finals, and
        // their spawns do not count towards the seven kinds.
        if (level->type == GameData::Level::Type::Quest) continue;
        EXPECT_GE(level->stages.size(), 3u);
        EXPECT_LE(level->stages.size(), 5u);
        // The next two lines index both entries, so a wrong count has to stop the test here. The
        // order is fixed: the normal final comes first and the hard one second.
        ASSERT_EQ(level->compiledStages.size(), 2u) << level->name;
        EXPECT_EQ(level->compiledStages[0]->stage->name, level->name + " FINAL");
        EXPECT_EQ(level->compiledStages[1]->stage->name, level->name + " HARD");
        for (const auto& s : level->stages)
            for (const auto& a : s->areas)
                for (const auto& sp : a.spawns) used.insert(sp.type);
    }
    EXPECT_EQ(used.size(), 7u);  // every kind of batch
    ASSERT_NE(game->GetDeliveryLevel(), nullptr);
    EXPECT_FALSE(game->GetDeliveryLevel()->stages.empty());

    EXPECT_NE(chars->GetPlayerStat("Knight"), nullptr);
    // The flags only gather whether at least one enemy or NPC of each kind exists; which one it is
    // does not matter, so content can change freely.
    bool ranged = false, dateable = false, pet = false;
    for (const auto& e : chars->enemies)
        ranged = ranged || e->attackType == CharData::Stat::AttackType::Ranged;
    for (const auto& n : chars->npcs) {
        dateable = dateable || n->dateable.isDateable;
        pet = pet || n->isPet;
    }
    EXPECT_TRUE(ranged && dateable && pet);
}

TEST_F(ShippedCatalogueTest, PrintsASummary) {
    // The summary runs the load check itself and prints the outcome. Only fragments are searched
    // for, so the layout around them may change.
    std::ostringstream out;
    PrintCatalogue(out, *game, *items, *chars);
    EXPECT_NE(out.str().find("World 'Pompon'"), std::string::npos);
    EXPECT_NE(out.str().find("route 'Ruvavoz Iziruv'"), std::string::npos);
    EXPECT_NE(out.str().find("Load check: no broken references"), std::string::npos);
}

using CatalogueCheckTest = testing_support::EngineFixture;

TEST_F(CatalogueCheckTest, ReportsEachBrokenReferenceOnOneLine) {
    // Each broken name stands beside a valid one of the same kind where possible, such as Road
    // next to Lost Road and Slime next to Ghost. The check must report the bad one without also
    // naming its neighbour.
    auto game = Read<GameData>(R"({
      "worlds": [{"name": "Port", "worldID": "port", "assignedLevels": [{"name": "Road"}, {"name": "Lost Road"}]}],
      "levels": [{"name": "Road", "stages": [{"name": "1-1", "areas": [{"spawns": [
        {"type": 0, "enemies": ["Slime", "Ghost"]},
        {"type": 3, "itemDrops": [{"itemId": "ITEM-404", "quantity": 1}]},
        {"type": 4, "statBonuses": [{"typeID": "Luck", "value": 1}]},
        {"type": 6, "treasureID": "TB-9"}]}]}]}]})");
    auto items = Read<ItemData>(R"({"items": [{"id": "ITEM-1", "dropAsItem": true,
        "dropRates": [{"dropper": "Slime", "rate": 0.5}, {"dropper": "Wraith", "rate": 0.5}]}]})");
    auto chars = Read<CharData>(R"({"enemies": [{"name": "Slime"}]})");
    auto problems = CheckCatalogue(game, items, chars);
    // The comparison is exact, so it also fixes the order: worlds first, then stages with their
    // spawns in file order, then items.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "World 'Port' names the missing route 'Lost Road'",
                            "Stage 'Road/1-1' spawns the enemy 'Ghost', which has no stat block",
                            "Stage 'Road/1-1' item drop names the missing item 'ITEM-404'",
                            "Stage 'Road/1-1' stat bonus names the unknown stat 'Luck'",
                            "Stage 'Road/1-1' names the missing treasure box 'TB-9'",
                            "Item 'ITEM-1' drops from 'Wraith', which has no enemy stat block",
                        }));
    // The same problems also go to the log with a "Catalogue: " prefix, so a caller that ignores
    // the returned list still leaves a trace.
    EXPECT_TRUE(Logged("Catalogue: Stage 'Road/1-1' spawns the enemy 'Ghost'"));
}

// Boots the engine a second time on a temporary content folder that holds only settings.json. Each
// test starts without any catalogue asset and writes just the ones it needs, leaving the real
// content untouched.
class CatalogueAssetTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        contentDir_ = testing_support::MakeTempDir("satchelier-catalogue");
        fs::copy_file(fs::path(testing_support::SourceContentDir()) / "settings.json",
                      fs::path(contentDir_) / "settings.json");
        // The runtime started by the base class is released before the new one boots, so the two
        // never exist side by side.
        runtime_.reset();
        engine::RuntimeConfig config;
        config.dataDir = dataDir_;
        config.contentDir = contentDir_;
        runtime_ = engine::Boot(config);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // With an error code, remove_all reports a failure instead of throwing, so a leftover
        // folder cannot fail the test.
        std::error_code ec;
        fs::remove_all(contentDir_, ec);
    }
    // The .json ending is added whatever the text holds, so the XML below is stored as
    // GameData.json. The asset name tells the two forms apart: GameDataJSON for JSON and GameData
    // for XML.
    void Write(const std::string& name, const std::string& text) {
        fs::path p = fs::path(contentDir_) / "sc_resources" / "Data" / (name + ".json");
        fs::create_directories(p.parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is fully written
        // before a test calls Load.
        std::ofstream(p) << text;
    }
    std::string contentDir_;
};

TEST_F(CatalogueAssetTest, AMissingOrUnreadableAssetGivesNoCatalogue) {
    EXPECT_EQ(GameData::Load(), nullptr);
    EXPECT_TRUE(Logged("Asset not found : Assets/SCResources/Data/GameDataJSON.json"));

    // The id is a number where a text is expected. That one member makes the whole load give null,
    // and the log names its path so the bad record can be found.
    Write("ItemDataJSON", R"({"items": [{"id": 5}]})");
    EXPECT_EQ(ItemData::Load(), nullptr);
    EXPECT_TRUE(Logged("items[0].id"));

    // An unknown key is skipped, unlike a wrong type, so the one player is still loaded.
    Write("CharDataJSON", R"({"players": [{"name": "Knight"}], "unknownKey": 1})");
    auto chars = CharData::Load();
    ASSERT_NE(chars, nullptr);
    EXPECT_EQ(chars->players.size(), 1u);
}

TEST_F(CatalogueAssetTest, WithoutTheJsonAssetTheXmlAssetGivesTheSameRecords) {
    const char* json = R"({"worlds": [{"name": "Port", "worldID": "port", "maxTier": 2, "toFade": true,
        "assignedLevels": [{"name": "Road", "id": "L-1"}]}],
      "levels": [{"specialID": "L-1", "name": "Road", "type": 1, "stages": [{"name": "1-1", "areas": [{"spawns": [
        {"type": 3, "enemies": ["Slime", "Bat"], "delay": 1.5, "itemDrops": [{"itemId": "ITEM-1", "quantity": 2}]}]}]}]}]})";
    const char* xml = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <worlds><World><name>Port</name><worldID>port</worldID><maxTier>2</maxTier><toFade>true</toFade>
    <assignedLevels><NameAndID><name>Road</name><id>L-1</id></NameAndID></assignedLevels></World></worlds>
  <levels><Level><specialID>L-1</specialID><name>Road</name><type>1</type><stages><Stage><name>1-1</name>
    <areas><Area><spawns><Spawn><type>3</type><enemies><string>Slime</string><string>Bat</string></enemies>
      <delay>1.5</delay><itemDrops><ItemDrop><itemId>ITEM-1</itemId><quantity>2</quantity></ItemDrop></itemDrops>
    </Spawn></spawns></Area></areas></Stage></stages></Level></levels>
</GameData>)";
    Write("GameData", xml);
    auto fromXml = GameData::Load();
    ASSERT_NE(fromXml, nullptr);
    // Comparing the written JSON of both covers every member that is saved, including the defaults
    // neither source mentions, without listing them here.
    EXPECT_EQ(engine::ToJson(*fromXml), engine::ToJson(Read<GameData>(json)));
    EXPECT_EQ(fromXml->GetLevel("Road")->stages[0]->areas[0].spawns[0].type, Spawn::Type::ItemDrop);

    Write("ItemData",
          "<ItemData><items><Item><id>ITEM-10</id><name>Coin</name><dropAsItem>true</dropAsItem>"
          "<dropRates><DropRate><dropper>Slime</dropper><rate>0.4</rate></DropRate></dropRates>"
          "</Item></items></ItemData>");
    auto items = ItemData::Load();
    ASSERT_NE(items, nullptr);
    EXPECT_FLOAT_EQ(items->GetItem("ITEM-10")->dropRates[0].rate, 0.4f);

    // A JSON asset, when there is one, wins over the XML.
    Write("GameDataJSON", R"({"worlds": [{"name": "From JSON"}]})");
    // The XML asset from above is still in the folder, so this name can only come from the JSON
    // asset being tried first.
    EXPECT_EQ(GameData::Load()->worlds[0]->name, "From JSON");
}

}  // namespace
