// The end of a route on the shipped catalogue: a chest rolled with the seeded generator and the
// picked-up coins reach the inventory at the result, the kills and pick-ups are counted, and the
// next save in town writes both; the same seed gives the same outcome.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/quests/AchievementManager.h"
#include "game/records/Shop.h"
#include "support/SaveWriterJoin.h"

namespace {

using inventory_fixture::InventoryFixture;

AchievementDBRow Row(const char* name, const char* group) {
    AchievementDBRow row;
    row._name = name;
    row._goal_count = "100";
    row._type = "Accumulative";
    row._group_name = group;
    return row;
}

class RouteEnd : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        init->_curItemData = ItemData::Load();
        ASSERT_NE(init->curItemData(), nullptr);
        auto* go = engine::GameObject::Create("AchievementManager");
        go->AddComponent<AchievementDB>()->Rows = {Row("enemy_1", "enemy"), Row("loot_1", "loot")};
        achievements = go->AddComponent<AchievementManager>();
        main->DoneLoading();
        main->setCanSaveGameVar(true);
    }

    /// One route from a fresh slot: returns the saved inventory, wallet and achievement text.
    std::string PlayRoute(std::uint32_t seed) {
        UseSlot(SlotWithStages(1));
        slot = main->saveSlot();
        slot->setMaxItemTier(1);
        achievements->Load(slot);

        main->setCurState(MainController::State::BATTLE);
        // After the battle's set-up, which reseeds the generator from the calendar clock.
        engine::Random::InitState(seed);
        for (int i = 0; i < 3; ++i) achievements->AddAchievementCountByGroup("enemy", 1.0f);
        auto chest = init->curItemData()->GetTreasureByID("TB-1");
        EXPECT_NE(chest, nullptr);
        for (const auto& stack : chest->GenerateRandomTreasures(*init->curItemData(), inventory))
            slot->CollectItem(stack, init->curItemData().get());
        battle->collectedCoin = 37.5f;
        inventory->CheckCollectedItems();
        main->SaveGame(false, true);  // dropped: still in battle

        main->setCurState(MainController::State::VILLAGE);
        inventory->Add(init->curItemData()->GetItem("ITEM-1"), false);  // a pick-up in town saves
        testing_support::JoinSaveWriter(*main);
        Step(kFrame);
        testing_support::JoinSaveWriter(*main);
        std::string file;
        EXPECT_TRUE(engine::ReadFile(SaveSlot::GeneratePathName(".json", true), file));
        auto saved = ScHelper::FromEncryptedJson<SaveSlot>(file);
        if (!saved) return "(unreadable)";
        return engine::ToJson(saved->inventory) + "|" + std::to_string(saved->coin) + "|" +
               saved->achievementListData;
    }
    AchievementManager* achievements = nullptr;
};

TEST_F(RouteEnd, TheLootCoinsAndCountsOfARouteAreSavedAndReplayTheSame) {
    const std::string first = PlayRoute(11);
    EXPECT_EQ(first.find("\"id\":\"ITEM-10\""), std::string::npos);  // coins are no stack
    EXPECT_TRUE(slot->collectedItems.empty());
    EXPECT_FALSE(slot->inventory.empty());
    EXPECT_GE(slot->coin, 38 + 20);  // 37.5 rounds to even, and the chest holds 20 to 59 coins
    EXPECT_NE(first.find("enemy_1;:;;:;3;:;100"), std::string::npos) << first;
    EXPECT_NE(first.find("loot_1;:;;:;1;:;100"), std::string::npos)
        << first;  // the herb owned from the chest

    EXPECT_EQ(PlayRoute(11), first);
    EXPECT_NE(PlayRoute(12), first);
}

}  // namespace
