// The result screens: the experience bar's steps and sounds, the experience floors, the cap and a
// save already past its bar; buying, resetting and confirming stat points; the loot slots; and the
// full result only with loot.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Bundle.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/UIResultController.h"
#include "game/items/UIInventorySlot.h"
#include "game/quests/AchievementManager.h"
#include "tests/battle/BattleFixture.h"

namespace {

using RState = UIResultController::State;

// Builds the experience, stat and loot panels from bare objects, wires them into the result
// controller and drives them by switching them on, calling their button handlers and stepping the
// clock. Pending experience moves from the knight's accEXP into the save slot's exp, raising the
// level on the way, and the end of that routine decides whether the full result follows. The stat
// panel spends points on the knight's stats and writes them to the slot on confirming. The last
// test lays out the shipped loot panel instead of the hand-built one.
class ResultScreensTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        auto* lvGo = engine::GameObject::CreateWith<engine::RectTransform>("Result Panel");
        // Each panel stays inactive while its references are filled in, since switching it on is
        // what sets it to work.
        lvGo->SetActive(false);
        levelUp = lvGo->AddComponent<UIResult_LevelUp>();
        auto image = [](const char* name, engine::GameObject* parent) {
            return engine::GameObject::CreateWith<engine::RectTransform>(name, parent)
                ->AddComponent<engine::Image>();
        };
        levelUp->expBar = engine::Ref<engine::Image>(image("Bar", lvGo));
        levelUp->btnNext =
            engine::Ref<engine::Button>(engine::GameObject::CreateWith<engine::RectTransform>("Next", lvGo)
                                            ->AddComponent<engine::Button>());
        levelUp->btnAdd =
            engine::Ref<engine::Button>(engine::GameObject::CreateWith<engine::RectTransform>("Add", lvGo)
                                            ->AddComponent<engine::Button>());

        auto* statGo = engine::GameObject::CreateWith<engine::RectTransform>("Stat Panel");
        statGo->SetActive(false);
        statUp = statGo->AddComponent<UIResult_StatUp>();
        statUp->statBoxContainer = engine::Ref<engine::Transform>(
            engine::GameObject::CreateWith<engine::RectTransform>("Boxes", statGo)->transform());
        auto* boxTmpl = engine::GameObject::CreateWith<engine::RectTransform>("BoxTmpl", statGo);
        // An inactive object in the scene serves as the prefab, so the template itself does not
        // show up as a box.
        boxTmpl->SetActive(false);
        UIStatBox* box = boxTmpl->AddComponent<UIStatBox>();
        box->plusBtn =
            engine::Ref<engine::Button>(engine::GameObject::CreateWith<engine::RectTransform>("plus", boxTmpl)
                                            ->AddComponent<engine::Button>());
        statUp->statBoxPrefab = engine::Ref<UIStatBox>(box);
        statUp->btnOK =
            engine::Ref<engine::Button>(engine::GameObject::CreateWith<engine::RectTransform>("OK", statGo)
                                            ->AddComponent<engine::Button>());
        statUp->btnReset =
            engine::Ref<engine::Button>(engine::GameObject::CreateWith<engine::RectTransform>("Reset", statGo)
                                            ->AddComponent<engine::Button>());

        auto* lootGo = engine::GameObject::CreateWith<engine::RectTransform>("Loot Panel");
        lootGo->SetActive(false);
        others = lootGo->AddComponent<UIResult_Others>();
        auto* slotTmpl = engine::GameObject::CreateWith<engine::RectTransform>("SlotTmpl", lootGo);
        slotTmpl->AddComponent<engine::Button>();
        others->lootPrefab = engine::Ref<UIInventorySlot>(slotTmpl->AddComponent<UIInventorySlot>());
        slotTmpl->SetActive(false);
        others->spawnContainer = engine::Ref<engine::Transform>(
            engine::GameObject::CreateWith<engine::RectTransform>("Spawn", lootGo)->transform());

        result->UILEVELUP = engine::Ref<UIResult_LevelUp>(levelUp);
        result->UISTATUP = engine::Ref<UIResult_StatUp>(statUp);
        result->UIOTHERS = engine::Ref<UIResult_Others>(others);
        // Experience bonuses off: the figures below are the pending experience itself.
        knight->charStats()->setMultiEXP(-100.0f);
        // The multiplier set above is far below its floor and counts as 1, and a mod of 0 adds
        // nothing, so 150 pending is credited as 150.
        knight->charStats()->modEXP = 0.0f;
    }
    /// Runs the experience panel's bar routine to its end.
    void RunBar() {
        // Switching the panel on starts the routine, so a panel that is already on must be
        // switched off first, as the later tests do. The wait needs both the experience used up
        // and Next unlocked; the long limit is only a ceiling.
        levelUp->gameObject()->SetActive(true);
        StepUntil([&] { return knight->accEXP <= 0 && levelUp->btnNext->interactable(); }, 60 * 30);
    }
    // Picks the started sounds out of the headless device's call log, in the order they were
    // played. The cast is to a reference, so another backend would throw instead of giving an
    // empty list.
    std::vector<std::string> Sounds(std::string_view prefix) {
        auto& device = dynamic_cast<engine::HeadlessAudioBackend&>(engine::AudioManager::Get().backend());
        std::vector<std::string> out;
        for (const auto& c : device.calls())
            if (c.op == engine::AudioOp::PlaySound && c.id.starts_with(prefix)) out.push_back(c.id);
        return out;
    }
    UIResult_LevelUp* levelUp = nullptr;
    UIResult_StatUp* statUp = nullptr;
    UIResult_Others* others = nullptr;
};

TEST_F(ResultScreensTest, TheBarFillsTheRestLevelsUpWithAHalvedFillAndGoesOn) {
    knight->setLevel(9);
    ASSERT_EQ(knight->maxExp, 1000);
    slot->exp = 900;
    // 900 + 150 passes the bar of 1000: 100 fill it and raise the level to 10, and 50 carry over
    // to the next bar.
    knight->accEXP = 150;
    levelUp->gameObject()->SetActive(true);
    Step(0.5);
    // Share 0.1: the short sound (0.3 s) sets the fill time, halved for the level-up.
    Step(0.17);
    // The halved fill takes 0.15 s and fits into the 0.17 s just stepped, so the bar is caught
    // full before the remaining 50 start from the bottom.
    EXPECT_FLOAT_EQ(levelUp->expBar->fillAmount(), 1.0f);
    EXPECT_EQ(knight->level, 10);
    // Either button unlocking marks the end here, while RunBar insists on Next.
    StepUntil([&] { return levelUp->btnNext->interactable() || levelUp->btnAdd->interactable(); }, 60 * 30);
    EXPECT_EQ(slot->exp, 50);
    EXPECT_EQ(knight->accEXP, 0);
    // One short sound for the first 100, the max sound at the full bar, and another short one for
    // the 50 left, a share of about 0.04.
    EXPECT_EQ(Sounds("SFX_ui_result_exp"),
              (std::vector<std::string>{"SFX_ui_result_exp_bar_short", "SFX_ui_result_exp_bar_max",
                                        "SFX_ui_result_exp_bar_short"}));
    EXPECT_NEAR(levelUp->expBar->fillAmount(), 50.0f / 1331.0f, 1e-3f);
    EXPECT_STREQ(UIResult_LevelUp::BarSound(0.5f), "exp_bar_long");
    EXPECT_STREQ(UIResult_LevelUp::BarSound(0.15f), "exp_bar_medium");
}

TEST_F(ResultScreensTest, FloorsTheCapAndASavePastItsBar) {
    EXPECT_EQ(UIResult_LevelUp::PendingExp(100, -5.0f, 0.5f, false), 100)
        << "multi below 1 is 1, mod below 0 is 0";
    // The mod is added before multiplying: (100 + 10) * 2 = 220, where adding it afterwards would
    // give 210.
    EXPECT_EQ(UIResult_LevelUp::PendingExp(100, 10.0f, 2.0f, false), 220);
    // The last argument marks a knight at the level cap, who has nothing pending.
    EXPECT_EQ(UIResult_LevelUp::PendingExp(100, 10.0f, 2.0f, true), 0);

    // An old save already past its bar: the pending level-up comes first, the routine ends.
    knight->setLevel(9);
    slot->exp = 1200;
    knight->accEXP = 10;
    RunBar();
    EXPECT_EQ(knight->level, 10);
    // 1200 less the bar of 1000 leaves 200, and the pending 10 are added after the level-up.
    EXPECT_EQ(slot->exp, 210);

    knight->setLevel(main->levelCap);
    knight->accEXP = 500;
    levelUp->gameObject()->SetActive(false);
    // At the cap the bar is already full after a reset, with the panel off and no routine running.
    // RunBar then shows that the 500 are used up without another level.
    levelUp->ResetPanel();
    EXPECT_FLOAT_EQ(levelUp->expBar->fillAmount(), 1.0f);
    RunBar();
    EXPECT_EQ(knight->level, main->levelCap);
    EXPECT_FLOAT_EQ(levelUp->expBar->fillAmount(), 1.0f);
}

TEST_F(ResultScreensTest, BuyingResettingAndConfirmingStatPoints) {
    knight->setLevel(4);
    auto& s = *knight->charStats();
    // Free points depend on what was already added, so the totals below need a clean start.
    s.addSTR = s.addAGI = s.addINT = s.addVIT = 0;
    EXPECT_EQ(UIResult_StatUp::FreePoints(), 9);
    // Reaching level 5 brings 4 points, 9 to 13.
    knight->setLevel(5);
    EXPECT_EQ(UIResult_StatUp::FreePoints(), 13);
    // The pairs sit on both sides of each price step: the first point costs 1, the next ten cost 2
    // each, the ten after them 3, and with 21 added the price is 4.
    for (auto [added, cost] : {std::pair{0, 1}, {1, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}}) {
        s.addVIT = added;
        EXPECT_EQ(UIResult_StatUp::Cost("VIT"), cost) << added;
    }
    s.addVIT = 0;
    s.addINT = 2;  // bought on an earlier visit: 1 + 2
    slot->tut_result = false;

    statUp->ResetPanel();
    result->setCurState(RState::STAT_UP);
    statUp->gameObject()->SetActive(true);
    // 13 points at level 5 less the 3 spent earlier on INT.
    EXPECT_EQ(statUp->tempStatPoint, 10);
    EXPECT_FALSE(statUp->btnOK->interactable()) << "a first result needs a point bought";
    // The handler is called past the locked button, so it has to refuse on its own.
    statUp->OnBtnOK();
    EXPECT_EQ(result->CurState(), RState::STAT_UP);

    // With 2 to 4 points already added each purchase costs 2, so three of them take 10 down to 4.
    for (int i = 0; i < 3; ++i) statUp->OnStatBtn(nullptr, "INT");
    EXPECT_EQ(s.addINT, 5);
    EXPECT_EQ(statUp->tempStatPoint, 4);
    EXPECT_TRUE(statUp->btnOK->interactable());
    statUp->OnStatBtn_minus(nullptr, "INT");
    EXPECT_EQ(s.addINT, 5) << "minus refunds nothing";
    statUp->OnBtnReset();
    EXPECT_EQ(s.addINT, 2) << "only this visit's points return";
    EXPECT_EQ(statUp->tempStatPoint, 10);

    // A first point of STR costs only 1, which is enough to unlock confirming on a first result.
    statUp->OnStatBtn(nullptr, "STR");
    statUp->OnBtnOK();
    EXPECT_EQ(result->CurState(), RState::CLOSED);
    EXPECT_EQ(slot->STR, s.STR());
    EXPECT_TRUE(slot->tut_result);
    // Nine points were still unspent; confirming clears the panel's counter all the same.
    EXPECT_EQ(statUp->tempStatPoint, 0);
}

TEST_F(ResultScreensTest, LootSlotsAndTheFullResultOnlyWithLoot) {
    auto* achievementsGo = engine::GameObject::Create("AchievementManager");
    AchievementDBRow row;
    row._name = "loot_1";
    // The goal lies well above the 9 reached below, so the count is not affected by completion.
    row._goal_count = "100";
    row._type = "Accumulative";
    row._group_name = "loot";
    // The rows have to be in place before Load reads them into models.
    achievementsGo->AddComponent<AchievementDB>()->Rows = {row};
    auto* achievements = achievementsGo->AddComponent<AchievementManager>();
    achievements->Load(main->saveSlot());
    auto lootCount = [&] {
        AchievementManager::ModelPtr model = achievements->GetAchievementModel("loot_1");
        // A missing model gives -1, which keeps it apart from a model that has counted nothing
        // yet.
        return model ? model->achievementCount : -1.0f;
    };
    ASSERT_EQ(lootCount(), 0.0f);

    knight->setLevel(3);
    knight->accEXP = 1;
    battle->collectedCoin = 0;
    result->setCurState(RState::LEVEL_UP);
    RunBar();
    EXPECT_EQ(result->CurState(), RState::LEVEL_UP) << "coins alone show no loot panel";

    others->SetCollectedLoots({std::make_shared<ItemData::SimpleItem>("ITEM-1", 3),
                               std::make_shared<ItemData::SimpleItem>("ITEM-2", 2)});
    battle->collectedCoin = 40;
    knight->accEXP = 1;
    // Switched off so that RunBar's switch-on starts the routine a second time.
    levelUp->gameObject()->SetActive(false);
    RunBar();
    EXPECT_EQ(result->CurState(), RState::FULL_RESULT);
    // Two stacks, one extra and one for the coins make 4 slots. Three of them show, with the coins
    // first, and the spare stays inactive.
    ASSERT_EQ(others->loots.size(), 4u) << "stacks + 1, and one more for the coins";
    int shown = 0;
    for (const auto& l : others->loots) shown += l->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(others->loots[0]->iconName, "misc_coin");
    EXPECT_EQ(lootCount(), 5.0f) << "the stacks' quantities, once for the switch-on and the full result";
    others->SetupPanel();
    EXPECT_EQ(others->loots.size(), 4u) << "slots are reused";
    EXPECT_EQ(lootCount(), 5.0f) << "the same route's loot again";
    // A new loot list is what lets the count move again: 5 + 4 = 9, while the repeated SetupPanel
    // above added nothing.
    others->SetCollectedLoots({std::make_shared<ItemData::SimpleItem>("ITEM-1", 4)});
    others->SetupPanel();
    EXPECT_EQ(lootCount(), 9.0f) << "the next route's loot";
}

}  // namespace

TEST_F(ResultScreensTest, TheShippedLootRowKeepsItsCellsSizedAndClearOfTheScrollsEdges) {
    auto tpl =
        engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/Popups/Loot Panel.template");
    ASSERT_TRUE(tpl && tpl->root());
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::Instantiate(tpl->root(), canvas);
    auto* panel = go->GetComponent<UIResult_Others>();
    ASSERT_NE(panel, nullptr);
    panel->SetCollectedLoots({std::make_shared<ItemData::SimpleItem>("ITEM-1", 3)});
    battle->collectedCoin = 40;
    // Called directly, without going through the result controller, so that only the panel's own
    // layout is under test.
    panel->SetupPanel();
    auto* scroll = dynamic_cast<engine::RectTransform*>(panel->scrollView->transform());
    auto* row = dynamic_cast<engine::RectTransform*>(panel->spawnContainer.get());
    ASSERT_TRUE(scroll && row);
    // No frame is stepped in between, so the row has to be laid out at once before its cells are
    // measured.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    engine::Vector3 box[4];
    scroll->GetWorldCorners(box);
    int shown = 0;
    for (const auto& ref : panel->loots) {
        UIInventorySlot* slot = ref.get();
        // The spare slot is inactive and takes no part in the row, so its rect is not checked.
        if (!slot || !slot->gameObject()->activeSelf()) continue;
        ++shown;
        auto* rt = dynamic_cast<engine::RectTransform*>(slot->transform());
        ASSERT_NE(rt, nullptr);
        EXPECT_FLOAT_EQ(rt->rect().width, 150.0f) << "a cell keeps its own size";
        EXPECT_FLOAT_EQ(rt->rect().height, 150.0f);
        engine::Vector3 cell[4];
        rt->GetWorldCorners(cell);
        // Corner 0 is the bottom left and corner 2 the top right, so these differences are the
        // gaps to the scroll's sides in world units.
        EXPECT_GE(cell[0].x - box[0].x, 12.0f) << "clear of the left edge";
        EXPECT_GE(box[2].x - cell[2].x, 12.0f) << "clear of the right edge";
        EXPECT_GT(cell[0].y, box[0].y);
        EXPECT_LT(cell[2].y, box[2].y);
    }
    // Without this count a row with no visible cells would pass, since the checks in the loop
    // would not run at all.
    EXPECT_EQ(shown, 2) << "the coins and the stack";
}
