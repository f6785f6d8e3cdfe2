// The chest, the floating stat bonuses and the checkpoint screen: where the chest stands and how it
// opens with and without drops, a bonus drifting and advancing the script, a tap refused while the
// stat-bonus spell runs, and the coin rules of the checkpoint buttons.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/battle/CheckpointUpgrade.h"
#include "game/battle/StatBonusController.h"
#include "game/battle/UICheckpointUpgrade.h"
#include "game/skills/SpellBook.h"
#include "tests/battle/BattleFixture.h"

namespace {

using State = BattleController::State;
using Cond = CheckpointUpgrade::UpgradeCond;

// Each case starts with the long stage entered and UntilFight returned, so the bodies can read
// battle, knight and chest at once and need no set-up of their own.
class ChestBonusCheckpoint : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterStage(kLongStage);
        UntilFight();
    }
};

TEST_F(ChestBonusCheckpoint, TheChestStandsAheadKeepsItsDistanceAndParksWhenOff) {
    // Spawn is static and hands back the chest it used, so comparing pointers proves that the
    // fixture's own chest is the one measured below.
    ASSERT_EQ(TreasureController::Spawn({Spawn::ItemDrop{"ITEM-1", 1}}, "B"), chest);
    const engine::Vector3 at = battle->SpawnPos();
    EXPECT_FLOAT_EQ(chest->transform()->position().x, at.x + 100.0f);
    EXPECT_FLOAT_EQ(chest->transform()->position().y, -170.0f);
    const float x = chest->transform()->position().x;
    // The chest shifts by the second argument minus the first: 200 - 500 = -300. The x is saved
    // beforehand because the expectation is relative to it.
    chest->Repos(500.0f, 200.0f);
    EXPECT_FLOAT_EQ(chest->transform()->position().x, x - 300.0f);
    // Switching the chest off is itself what parks it; no step of the clock is needed before the
    // new y can be read.
    chest->setEnabled(false);
    EXPECT_FLOAT_EQ(chest->transform()->position().y, 10000.0f);
}

TEST_F(ChestBonusCheckpoint, TheChestOpensWithItsDropsOrGoesStraightOnWithout) {
    // Without drops the result moves on at once.
    auto movedOn = [&] {
        // The equip step passes straight on to the final result in this scene.
        return battle->CurState() == State::RESULT_EQUIP_ITEM || battle->CurState() == State::RESULT_FINAL;
    };
    // With an empty drop list and no delay, Collect changes the battle state before it returns, so
    // the expectation follows without a step.
    TreasureController::Spawn({}, "A");
    chest->Collect(0.0f);
    EXPECT_TRUE(movedOn());

    // The first half left the battle in a result state. Entering the stage again brings back
    // BATTLE, which the second half needs as its starting point.
    EnterStage(kLongStage);
    UntilFight();
    TreasureController::Spawn({Spawn::ItemDrop{"ITEM-1", 2}, Spawn::ItemDrop{"ITEM-99999", 1}}, "A");
    // Read before Collect so that the rise can be measured: opening the chest counts as one spawn,
    // although two drops were handed in.
    const int spawns = battle->SpawnCount();
    chest->Collect(0.5f);
    EXPECT_EQ(battle->SpawnCount(), spawns + 1);
    EXPECT_EQ(battle->CurState(), State::BATTLE) << "the screen waits for the open animation and the delay";
    // No treasure screen in this scene: the delayed call moves the result on itself.
    StepUntil(movedOn, 3.0);
    // StepUntil also returns when its 3 s run out, so the condition is asked once more; this is
    // the line that fails if the result never came.
    EXPECT_TRUE(movedOn());
}

TEST_F(ChestBonusCheckpoint, AStatBonusAdvancesTheScriptDriftsAwayAndGrantsNothingUntouched) {
    auto* bonus = engine::GameObject::Create("Bonus", battle->mainContainer->gameObject())
                      ->AddComponent<StatBonusController>();
    bonus->spawnPos = {300.0f, 100.0f, 0.0f};
    bonus->moveToPos = {-300.0f, 0.0f, 0.0f};
    // Here moveSpeed acts as the length of the trip in seconds. From x 300 to x -300 in 2 s puts
    // the bonus at x 0 after 1 s, and it has gone by 2.1 s.
    bonus->moveSpeed = 2.0f;
    // Taken before Spawn, because Spawn itself moves the script on by one batch; the bonus does
    // not have to be collected or to finish its drift first.
    const int batches = battle->BatchCount();
    ASSERT_EQ(StatBonusController::Spawn({StatData::ValuePlus("Strength", 5.0f, PlusType::Addition, 3.0f)}),
              bonus);
    EXPECT_EQ(battle->BatchCount(), batches + 1);
    EXPECT_EQ(bonus->statBonuses.size(), 1u);
    Step(1.0);
    // The margin of 20 units leaves room for the frame on which the step ends. The height is
    // checked more loosely: the bonus must not rise above its starting 100.
    EXPECT_NEAR(bonus->transform()->localPosition().x, 0.0f, 20.0f);
    EXPECT_LE(bonus->transform()->localPosition().y, 100.0f);
    // Together with the first step this makes 2.1 s, just past the end of the 2 s trip, and nobody
    // has tapped the bonus on the way.
    Step(1.1);
    EXPECT_FALSE(bonus->enabled());
    EXPECT_TRUE(bonus->statBonuses.empty());
    // Getting the same pointer again shows that the object is free for reuse, and that an empty
    // list of bonuses is accepted.
    EXPECT_EQ(StatBonusController::Spawn({}), bonus) << "back in the pool";
}

// One bonus is tapped twice and just the spell's state changes in between, so that state alone
// decides whether the tap counts.
TEST_F(ChestBonusCheckpoint, ATapWhileTheStatBonusSpellRunsIsIgnored) {
    auto* book = engine::GameObject::Create("StatBonusBook", knight->gameObject())
                     ->AddComponent<SpellBook_StatBonus>();
    auto* bonus = engine::GameObject::Create("Bonus", battle->mainContainer->gameObject())
                      ->AddComponent<StatBonusController>();
    // The clock is not stepped in this case, so the bonus cannot end by drifting away; when it
    // goes off, the second tap did it.
    bonus->moveToPos = {-300.0f, 0.0f, 0.0f};
    ASSERT_EQ(StatBonusController::Spawn({StatData::ValuePlus("Strength", 5.0f, PlusType::Addition, 3.0f)}),
              bonus);
    book->setCurState(SpellBook::State::Activated);
    bonus->OnMouseDown();
    EXPECT_TRUE(bonus->enabled()) << "it floats on";
    book->setCurState(SpellBook::State::Available);
    bonus->OnMouseDown();
    EXPECT_FALSE(bonus->enabled());
}

TEST_F(ChestBonusCheckpoint, TheCheckpointButtonsFollowTheCoinRules) {
    auto* screen = engine::GameObject::Create("Checkpoint Screen")->AddComponent<UICheckpointUpgrade>();
    screen->buffUpCost = 100;
    screen->regenHpCost = 50;
    auto stats = knight->charStats();
    // One row is one press on a freshly opened screen. The healed column is compared in the hurt
    // rows alone.
    struct Case {
        const char* name;
        Cond cond;
        int coins;
        bool hurt;
        bool heal;  // else the buff button
        int coinsAfter;
        bool healed;
    };
    // A price may be met exactly: 99 coins do not buy the buff at 100, while 100 do and leave 0. A
    // paid heal takes 80 to 30. Under Free and Ads the press changes neither the coins nor the
    // health.
    const Case cases[] = {
        {"buff short of one coin", Cond::Coin, 99, false, false, 99, false},
        {"buff paid", Cond::Coin, 100, false, false, 0, false},
        {"heal at full health costs nothing", Cond::Coin, 80, false, true, 80, false},
        {"heal paid", Cond::Coin, 80, true, true, 30, true},
        {"heal without the coins", Cond::Coin, 49, true, true, 49, false},
        {"free grants nothing", Cond::Free, 80, true, true, 80, false},
        {"ads only records", Cond::Ads, 80, true, true, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Coins, health and the open screen are set anew for each row, because the row before may
        // have spent, healed, and has closed the screen.
        slot->coin = c.coins;
        stats->setHP(c.hurt ? stats->MAXHP() / 2.0f : stats->MAXHP());
        screen->setEnabled(true);
        screen->upgradeCond = c.cond;
        if (c.heal)
            screen->OnBtn_RegenHp();
        else
            screen->OnBtn_BuffUp();
        EXPECT_EQ(slot->coin, c.coinsAfter);
        // A knight at full health reads HP equal to MAXHP whether or not a heal ran, so the
        // comparison would tell nothing there.
        if (c.hurt) {
            EXPECT_EQ(stats->HP() == stats->MAXHP(), c.healed);
        }
        // The flag must be up in the Ads row with the heal button and down in the other rows,
        // which also shows that a paid heal does not set it.
        EXPECT_EQ(screen->regenAfterAds, c.cond == Cond::Ads && c.heal);
        screen->OnBtn_Close();
        EXPECT_FALSE(screen->enabled());
    }
}

TEST_F(ChestBonusCheckpoint, TheNpcsOfferOpensTheScreenAndItsCloseLetsTheKnightRunOn) {
    // The object is kept next to its component because opening and closing are also visible in its
    // local x: 0 when shown, 1000 when put away.
    auto* screenGo = engine::GameObject::Create("Checkpoint Screen");
    auto* screen = screenGo->AddComponent<UICheckpointUpgrade>();
    auto* npcGo = engine::GameObject::Create("travelling_merchant_1", battle->mainContainer->gameObject());
    auto* offer = npcGo->AddComponent<CheckpointUpgrade>();
    // The offer names its stat by enum value, while the screen lists it by string id. Interact has
    // to translate, so Type::Strength must arrive as "Strength".
    StatData::ValuePlusType plus;
    plus.type = CharData::Stat::Type::Strength;
    plus.value = 4.0f;
    plus.duration = 10.0f;
    offer->statBonuses = {plus};
    bool opened = false;
    screen->onCheckpointUpgrade.AddListener(npcGo, [&opened](bool open) { opened = open; });
    // Starting from IDLE makes the change to BATTLE on closing visible; a knight already in BATTLE
    // would prove nothing.
    knight->setCurState(PlayerController::State::IDLE);
    offer->Interact();
    EXPECT_TRUE(screen->enabled());
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(screenGo->transform()->localPosition().x, 0.0f);
    ASSERT_EQ(screen->statBonuses.size(), 1u);
    EXPECT_EQ(screen->statBonuses[0].typeID, "Strength");
    // The test sets no condition on the offer or on the screen, so Coin is what an untouched offer
    // leads to.
    EXPECT_EQ(screen->upgradeCond, Cond::Coin);
    // Read after Interact and before the close, so the single batch counted below is the one that
    // the close sets going. The knight runs at once, but the batch needs its 2 s, hence the step
    // of 2.1.
    const int batches = battle->BatchCount();
    screen->OnBtn_Close();
    EXPECT_FALSE(opened);
    EXPECT_FLOAT_EQ(screenGo->transform()->localPosition().x, 1000.0f);
    EXPECT_EQ(knight->CurState(), PlayerController::State::BATTLE);
    Step(2.1);
    EXPECT_EQ(battle->BatchCount(), batches + 1) << "the checkpoint batch completes 2 s later";
}

}  // namespace
