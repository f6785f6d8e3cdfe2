// Loot pick-ups on the stepped clock: the kind a drop takes, arming after 1 s, the flight from
// behind and from ahead of the knight, one collection over several contact frames, coin rounding,
// the pop-out variation counter and the catalogue left alone by scripted drops.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/ItemController.h"
#include "game/battle/ProxyCollider.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Places pick-ups in a running fight, lets Spawn or SpawnCoin claim them, then steps the clock or
// calls the contact methods by hand with the knight's collider. A pick-up must exist before a drop
// can use it, because a drop takes a free one and never makes its own.
class LootPickups : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterStage(kLongStage);
        UntilFight();
        knight->gameObject()->setTag("Player");
        knightBox = knight->gameObject()->AddComponent<engine::BoxCollider2D>();
        item = init->curItemData()->GetItemAll("ITEM-1");
        ASSERT_TRUE(item);
    }

    // Adds a free pick-up to the battle's container. The kind is set before any drop is made,
    // since that is what a drop is matched against.
    ItemController* Pick(const std::string& kind) {
        auto* go = engine::GameObject::Create(kind, battle->mainContainer->gameObject());
        go->AddComponent<engine::Animator>();
        go->AddComponent<engine::BoxCollider2D>();
        auto* p = go->AddComponent<ItemController>();
        p->type = kind;
        return p;
    }

    // A point on the ground relative to the knight: positive is ahead of him, negative behind.
    engine::Vector3 Ahead(float dx) { return {KnightX() + dx, -210.0f, 0.0f}; }

    engine::BoxCollider2D* knightBox = nullptr;
    ItemData::ItemPtr item;
};

TEST_F(LootPickups, ADropTakesAFreePickUpOfItsKindAndNoneWhenAllAreOut) {
    Pick("");  // an empty kind is never used
    ItemController* def = Pick("Default");
    // A drop without an item gives nothing and uses nothing up: the next call still gets the one
    // free pick-up.
    EXPECT_EQ(ItemController::Spawn(nullptr, Ahead(50.0f), false), nullptr);
    EXPECT_EQ(ItemController::Spawn(item, Ahead(50.0f), false), def);
    EXPECT_EQ(def->itemData, item);
    EXPECT_EQ(ItemController::activeItems()->size(), 1u);
    EXPECT_EQ(ItemController::Spawn(item, Ahead(50.0f), false), nullptr) << "the loot is lost";
    EXPECT_EQ(ItemController::SpawnCoin(5, Ahead(50.0f), false), nullptr);
}

TEST_F(LootPickups, APickUpArmsAfterASecondAndFliesFromBehindAtOnceFromAheadTenSecondsLater) {
    ItemController* behind = Pick("Default");
    ItemController* ahead = Pick("Default");
    ASSERT_EQ(ItemController::Spawn(item, Ahead(-50.0f), false), behind);
    ASSERT_EQ(ItemController::Spawn(item, Ahead(2000.0f), false), ahead);
    auto* box = behind->GetComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(box->enabled());
    // The steps bracket the arming time of one second: 0.9 is too early, 0.9 + 0.2 = 1.1 is past
    // it.
    Step(0.9);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(behind->followPlayer);
    Step(0.2);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(behind->followPlayer);
    EXPECT_FALSE(ahead->followPlayer);
    // Brackets the wait ahead of the knight: 1.1 + 9.8 = 10.9 is still short of one second of
    // arming plus ten of waiting, and the next 0.3 reaches 11.2.
    Step(9.8);
    EXPECT_FALSE(ahead->followPlayer);
    Step(0.3);
    EXPECT_TRUE(ahead->followPlayer);
    const float gap = std::abs(ahead->transform()->position().x - KnightX());
    Step(1.0);
    EXPECT_LT(std::abs(ahead->transform()->position().x - KnightX()), gap) << "it closes in on the knight";
}

TEST_F(LootPickups, AScriptedDropIsCollectedOnceAndLeavesTheCatalogueAlone) {
    item->dropPrefabName = "Potion";
    ItemController* def = Pick("Default");
    ItemController* potion = Pick("Potion");
    // The scripted flag makes the drop take the Default pick-up although the item names Potion and
    // one is free.
    ASSERT_EQ(ItemController::Spawn(item, Ahead(100.0f), true), def);
    EXPECT_EQ(item->dropPrefabName, "Potion");
    // Read after the drop, so the difference below comes from the collection alone.
    const int spawns = battle->SpawnCount();
    for (int i = 0; i < 4; ++i) {
        def->OnTriggerStay2D(knightBox);
        Step(kFrame);
    }
    EXPECT_EQ(battle->SpawnCount(), spawns + 1);
    EXPECT_TRUE(def->itemBeingPicked);
    EXPECT_TRUE(ItemController::activeItems()->empty());
    // Once the collection has played out, the pick-up is disabled and parked far above the stage.
    Step(1.1);
    EXPECT_FALSE(def->enabled());
    EXPECT_EQ(def->transform()->position().y, 10000.0f);
    // A later enemy drop of the item still takes its own kind.
    EXPECT_EQ(ItemController::Spawn(item, Ahead(100.0f), false), potion);
}

TEST_F(LootPickups, ProxyContactsCountAndCoinsRoundHalfToEven) {
    struct Case {
        float gain;
        int coins;
    };
    // With 7 coins, a gain of 1.5 gives 10.5, a tie that goes to the even 10, while 1.6 gives 11.2
    // and so 11.
    for (const Case c : {Case{1.5f, 10}, Case{1.6f, 11}}) {
        SCOPED_TRACE(c.gain);
        ItemController* coin = Pick("Coin");
        auto* proxyGo = engine::GameObject::Create("Proxy", coin->gameObject());
        auto* proxy = proxyGo->AddComponent<ProxyCollider>();
        proxy->itemController = engine::Ref<ItemController>(coin);
        auto& ks = *knight->charStats();
        // The modifier is zeroed first so that the gain read next is the base; the modifier then
        // becomes the target minus that base. The changed flag goes up after each write so that
        // the reading follows it.
        ks.modGoldGain = 0.0f;
        ks.statsChanged = true;
        ks.modGoldGain = c.gain - knight->ProcessedCharStats()->GOLDGAIN();
        ks.statsChanged = true;
        ASSERT_NEAR(knight->ProcessedCharStats()->GOLDGAIN(), c.gain, 1e-5f);
        ASSERT_EQ(ItemController::SpawnCoin(7, Ahead(100.0f), false), coin);
        const int before = battle->collectedCoin;
        proxy->OnTriggerEnter2D(knightBox);
        // The second contact comes in the same frame as the first and must add no more coins.
        proxy->OnTriggerStay2D(knightBox);
        EXPECT_EQ(battle->collectedCoin - before, c.coins);
        Step(1.1);
        // Removes this row's coin so the next row's drop can only take its own; the extra frame
        // lets the removal happen.
        engine::Object::Destroy(coin->gameObject());
        Step(kFrame);
    }
}

TEST_F(LootPickups, TheDropVariationsRunOneToFiveThenZero) {
    ItemController* def = Pick("Default");
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(ItemController::Spawn(item, Ahead(100.0f), false), def);
        seen.push_back(ItemController::itemRandomCounter());
        // Disabling the single pick-up frees it for the next round; without this the second drop
        // would find none and return null.
        def->setEnabled(false);
    }
    // Six values in a cycle, so seven drops show the wrap. The list starts at 1, which needs the
    // counter to stand at 0 when the test begins.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
}

}  // namespace
