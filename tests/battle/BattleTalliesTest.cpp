// The battle's quest tallies and the inventory's slots that the battle start reads.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleSkillHints.h"
#include "game/battle/RunnerController.h"
#include "game/skills/UISkillController.h"
#include "tests/battle/BattleFixture.h"

namespace {

class BattleTalliesTest : public BattleFixture {};

// The first kill comes too early and is refused. It must not be kept for later either: Slime 1 is
// killed three times here, but the tally is 2.
TEST_F(BattleTalliesTest, KillsCountOnlyInTheFightAndNumberedNamesShareATally) {
    EnterStage(kLongStage);
    EXPECT_FALSE(battle->AddEnemyKill("Slime 1")) << "not in BATTLE yet";
    UntilFight();
    EXPECT_TRUE(battle->AddEnemyKill("Slime 1"));
    EXPECT_TRUE(battle->AddEnemyKill("Slime 1"));
    EXPECT_TRUE(battle->AddEnemyKill("Bat 9"));
    // Slime 1 and Slime 2 both shorten to Slime and share its tally. Bat 9 keeps its digit, so
    // asking for Bat finds nothing.
    EXPECT_EQ(battle->GetEnemyKillAmt("Slime 2"), 2) << "a last digit 1 to 8 drops with its blank";
    EXPECT_EQ(battle->GetEnemyKillAmt("Slime"), 2);
    EXPECT_EQ(battle->GetEnemyKillAmt("Bat 9"), 1);
    EXPECT_EQ(battle->GetEnemyKillAmt("Bat"), 0) << "a name ending in 9 is compared whole";
}

// Two counts are kept for ordinary items. Three collections of 2 give a tally of 3, while the save
// slot holds one entry with a quantity of 6. Coins add their quantity to the wallet and leave no
// tally.
TEST_F(BattleTalliesTest, CoinsGoToTheWalletAndOtherItemsAreCountedPerCollection) {
    const int coins = slot->coin;
    battle->AddItemCollect(ItemData::SimpleItem("ITEM-10", 25));
    EXPECT_EQ(slot->coin, coins + 25);
    EXPECT_EQ(battle->GetItemCollectAmt("ITEM-10"), 0);
    for (int i = 0; i < 3; ++i) battle->AddItemCollect(ItemData::SimpleItem("ITEM-1", 2));
    EXPECT_EQ(battle->GetItemCollectAmt("ITEM-1"), 3);
    ASSERT_EQ(slot->collectedItems.size(), 1u);
    EXPECT_EQ(slot->collectedItems[0]->quantity, 6);
}

TEST_F(BattleTalliesTest, TheIntroPlaysThenTheLoopUnlessTheFightIsOverOrTheBossPlays) {
    engine::AudioManager& audio = engine::AudioManager::Get();
    struct Case {
        const char* name;
        bool leave, boss;
        const char* after;
    } const cases[] = {{"in the fight", false, false, "music_battle_pompon"},
                       {"back in the town", true, false, "music_battle_pompon_Pre"},
                       {"boss theme", false, true, "BGM_boss"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterStage(kLongStage);
        UntilFight();
        // Puts the town's music on first, so the change to the intro in each case comes from
        // PlayBattleMusic and is not left over from the case before.
        audio.PlayMusic("BGM_town", 1.0f);
        battle->PlayBattleMusic();
        EXPECT_EQ(audio.currentMusicId(), "music_battle_pompon_Pre");
        battle->PlayBattleMusic();
        EXPECT_EQ(audio.currentMusicId(), "music_battle_pompon_Pre") << "already playing: kept";
        if (c.leave) {
            main->ChangeState(MainController::State::VILLAGE);
            StepUntil([&] { return main->CurState() == MainController::State::VILLAGE; });
            // The intro is started again once the village is reached, so it is surely the current
            // piece outside the fight. It must then stay, because the loop follows only during a
            // fight.
            audio.PlayMusic("music_battle_pompon_Pre", 1.0f);
        }
        // The boss theme replaces the intro before it has ended, and the pending change to the
        // loop must not cut it off.
        if (c.boss) audio.PlayMusic("BGM_boss", 1.0f);
        for (int i = 0; i < 200; ++i) Step(kFrame);
        EXPECT_EQ(audio.currentMusicId(), c.after);
        // Goes back into BATTLE and waits for the change to finish, so the next case enters its
        // stage from the same state as the others.
        if (c.leave) {
            main->ChangeState(MainController::State::BATTLE);
            StepUntil([&] { return !main->isChangingState; });
        }
    }
}

// Drives the hint by calling its check directly after each change of health. Step -1 is idle, 0
// blinks the button, 1 holds the battle paused and 2 ends the hint.
TEST_F(BattleTalliesTest, ThePotionHintBlinksThenPausesOnlyAtLevelTwo) {
    auto* skills = engine::GameObject::Create("Skills")->AddComponent<UISkillController>();
    skills->skill_2.btn = engine::Ref<engine::Button>(
        engine::GameObject::Create("Potion", skills->gameObject())->AddComponent<engine::Button>());
    skills->skill_2.status = UISkillController::SkillBtn::Status::AVAILABLE;
    EnterStage(kLongStage);
    UntilFight();
    // Marks the other two skill hints as done, so that the potion hint is the only one of the
    // three still open.
    slot->tut_skill_charge = slot->tut_skill_shieldUp = true;
    slot->tut_skill_potion = false;
    battle->potionEquipped = true;
    // Blinking begins below half health and the pause below 0.3. The health 0.45 thus falls in the
    // blink band and 0.2 falls under both limits.
    battle->tut0.hpPerc_potionBlink = 0.5f;
    battle->tut0.hpPerc_pauseAndUsePotion = 0.3f;
    if (!knight->runner()) knight->gameObject()->AddComponent<RunnerController>();
    auto stats = knight->charStats();
    ASSERT_TRUE(stats && knight->runner());
    struct Case {
        const char* name;
        int level;
        std::vector<float> health;  // fractions, one frame each
        int step;
        int timeScale;
    } const cases[] = {
        {"blink band", 2, {0.45f}, 0, 10},
        {"pause at level 2", 2, {0.45f, 0.2f}, 1, 0},
        {"no pause at level 3", 3, {0.45f, 0.2f}, 0, 10},
        {"one blow past the blink band", 3, {0.9f, 0.2f}, -1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pausing case leaves step 1 and a scale of 0 behind. Both are reset so that each case
        // is judged on its own health values.
        SetPotionHintStep(*battle, -1);
        battle->setCurTimeScale(10);
        knight->level = c.level;
        knight->runner()->setCurState(RunnerController::State::Run);
        // The values are fed in order because the path counts. At level 3, going by way of 0.45
        // leaves the hint at step 0, while a drop from 0.9 straight to 0.2 leaves it at -1.
        for (float f : c.health) {
            stats->setHP(stats->MAXHP() * f);
            CheckSkillHints(*battle);
        }
        EXPECT_EQ(battle->_tut_skill_potion_index, c.step);
        EXPECT_EQ(battle->CurTimeScale(), c.timeScale);
    }
    for (int i = 0; i < 10; ++i) Step(kFrame);
    EXPECT_EQ(battle->CurTimeScale(), 10) << "the last case left the battle running";
    // Only the level changes in effect, as health is already at 0.2. At level 2 a single check is
    // then enough to pause.
    knight->level = 2;
    stats->setHP(stats->MAXHP() * 0.2f);
    CheckSkillHints(*battle);
    ASSERT_EQ(battle->CurTimeScale(), 0);
    // Frames go on while the scale is 0, so this shows that no later frame lifts the pause. Step 2
    // is what restores the scale and marks the hint as done.
    for (int i = 0; i < 20; ++i) Step(kFrame);
    EXPECT_EQ(battle->CurTimeScale(), 0) << "held until the potion is drunk";
    SetPotionHintStep(*battle, 2);  // the potion button's use
    EXPECT_EQ(battle->CurTimeScale(), 10);
    EXPECT_TRUE(slot->tut_skill_potion);
}

TEST_F(BattleTalliesTest, EquippingTakesOffWhatTheSlotAndTheHandsHeld) {
    std::shared_ptr<ItemData> items = init->curItemData();
    const std::string sword = items->GetArmourByName("Squire Sword")->id;
    const std::string shield = items->GetArmourByName("Squire Buckler")->id;
    const std::string twin = items->GetArmourByName("Twin Fang Greatsword")->id;
    const std::string novice = items->GetArmourByName("Novice's Sword")->id;
    // Each item has to be owned before it can be worn, as Equip leaves the list alone for an id
    // that is not in the inventory.
    for (const std::string& id : {sword, shield, twin, novice})
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, 1), false, false);
    // Starts as true so that the false seen after the shield must have been written by Equip.
    bool dual = true;
    inventory->Equip(sword, dual);
    inventory->Equip(shield, dual);
    EXPECT_FALSE(dual);
    inventory->Equip(novice, dual);
    // The second sword takes the first one's place in the main hand, and the shield stays. The
    // list is in order of equipping: the old sword is taken out and the new one goes on the end.
    EXPECT_EQ(slot->equipmentIDs, (std::vector<std::string>{shield, novice})) << "one main hand";
    // A two-handed weapon removes both the sword and the shield. It then counts as Dual Hand only,
    // so asking for Main Hand gives false although a weapon is held.
    EXPECT_TRUE(inventory->Equip(twin, dual));
    EXPECT_EQ(slot->equipmentIDs, (std::vector<std::string>{twin})) << "both hands freed";
    EXPECT_TRUE(inventory->IsEquipped("Dual Hand"));
    EXPECT_FALSE(inventory->IsEquipped("Main Hand"));
    inventory->Equip("ARMOUR-999", dual);
    EXPECT_EQ(slot->equipmentIDs.size(), 1u) << "an unowned id changes nothing";
}

}  // namespace

namespace {

class BattleHudTimerTest : public BattleFixture {};

TEST_F(BattleHudTimerTest, TheStopwatchShowsMinutesSecondsAndHundredthsWithMinutesWrappingAtAnHour) {
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    hud->timerLabel = label;
    for (auto [time, shown] : {std::pair{61.257f, "01:01:25"}, std::pair{3600.0f, "00:00:00"},
                               std::pair{0.0f, "00:00:00"}, std::pair{599.99f, "09:59:98"}}) {
        hud->UpdateTimer(time);
        EXPECT_EQ(label->text(), shown) << time;
    }
}

}  // namespace
