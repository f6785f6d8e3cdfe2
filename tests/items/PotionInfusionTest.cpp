// Potion infusion on the alchemy panel: the doubling roll, refusals and what an accepted infusion
// counts, the held button's timeline, the level-up pause, the carousel's arrows, dots and swipes,
// the cards' bars and the change tooltips on their delays, and the potion selection.
#include <gtest/gtest.h>

#include <vector>

#include "InventoryFixture.h"
#include "engine/core/Random.h"
#include "game/items/UIPotionMaterial.h"
#include "game/items/UIPotionSelect.h"
#include "game/items/UIPotionUpgrade.h"
#include "game/items/UIPotionUpgradeHandler.h"
#include "game/playerdata/GameData.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"

namespace {

using engine::GameObject;
using inventory_fixture::InventoryFixture;

// The track number picks which one of the three potion tracks the material feeds: 0 healing, 1
// cooldown, 2 effect. Any other number leaves all three flags false.
ItemData::Item::UpgradeByItem Material(const char* id, float exp, float doubleRate, int track) {
    ItemData::Item::UpgradeByItem m;
    m.itemID = id;
    m.expAmount = exp;
    m.doubleRate = doubleRate;
    m.affectHealing = track == 0;
    m.affectCooldown = track == 1;
    m.affectEffect = track == 2;
    return m;
}

// SetUp builds a panel by hand around one worn potion, PT-1, and the helpers drive it as a player
// would: Open picks a card, Press and Release work the infuse button, and Watch reads spending off
// the inventory counts. Tests change potion settings or material amounts before calling Open, so
// the panel is set up with the new numbers.
class Infusion : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        init->_curGameData = GameData::Load();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use world
        // and the other pointers without checking them again.
        ASSERT_NE(init->_curGameData, nullptr);
        world = init->_curGameData->GetWorldByIndex(slot->CurrentWorldIndex());
        ASSERT_NE(world, nullptr);
        // The last argument of the items below is matched against this number: at 1 the panel
        // offers MAT-H, MAT-C and MAT-E, at 2 it offers MAT-X alone.
        world->maxTier = 1;
        auto& data = *init->_curItemData;
        data.items.push_back(inventory_fixture::Item("MAT-H", "Moss", "Herb", 0, 0, 1));
        data.items.push_back(inventory_fixture::Item("MAT-C", "Frost Salt", "Herb", 0, 0, 1));
        data.items.push_back(inventory_fixture::Item("MAT-E", "Ember Dust", "Herb", 0, 0, 1));
        data.items.push_back(
            inventory_fixture::Item("MAT-X", "Star Dust", "Herb", 0, 0, 2));  // another world's
        potion = data.GetArmour("PT-1");
        auto& s = potion->potionSetting;
        s.baseHeal = 30, s.healInc = 5, s.baseCooldown = 4, s.cdCooldownInc = -1, s.minCooldown = 1;
        // A base of 10 raised by half gives the first level a need of 15. The level-up tests
        // choose their amounts against it, such as 5 x 3 or 15 at once.
        s.baseHealExp = 10, s.baseHealExpInc = 0.5f, s.baseCooldownExp = 10, s.baseCooldownExpInc = 0.5f;
        s.baseEffectExp = 10, s.baseEffectExpInc = 0.5f;
        // MAT-X sits second here but is not offered at tier 1, so the cards number MAT-H 0, MAT-C
        // 1 and MAT-E 2, while index 0 of this list is still MAT-H. The 0.01 for MAT-H keeps long
        // holds from levelling up: 100 units add just 1 of the 15 needed. The zero double rates
        // keep every infusion at its plain amount.
        potion->upgradeByItems = {Material("MAT-H", 0.01f, 0, 0), Material("MAT-X", 1, 0, 0),
                                  Material("MAT-C", 1, 0, 1), Material("MAT-E", 1, 0, 2)};
        // The potion is owned and worn before the handler's InitPanel runs at the end of SetUp,
        // since the handler works on the equipped potion.
        Give("PT-1", 1);
        Wear("PT-1");

        auto* root = GameObject::CreateWith<engine::RectTransform>("Alchemy");
        // The whole tree hangs under this root, which stays inactive until the references below
        // are wired and is switched on just before InitPanel.
        root->SetActive(false);
        handler = root->AddComponent<UIPotionUpgradeHandler>();
        auto* panelGo = GameObject::CreateWith<engine::RectTransform>("Upgrade", root);
        panel = panelGo->AddComponent<UIPotionUpgrade>();
        handler->POTION_UPGRADE = engine::Ref<UIPotionUpgrade>(panel);
        auto* btnGo = GameObject::CreateWith<engine::RectTransform>("Infuse", panelGo);
        btnGo->AddComponent<engine::Image>();
        panel->upgradeBtn = engine::Ref<engine::Button>(btnGo->AddComponent<engine::Button>());
        // The trigger shares the button's object. Tests set its buttonState to imitate the pointer
        // and read Interactable() to see whether the panel still accepts infusions.
        trigger = btnGo->AddComponent<ButtonEventExtensionTrigger>();
        // The loop runs over the addresses of the two fields, so the assignment fills the panel's
        // own references and not copies.
        for (auto* b : {&panel->leftBtn, &panel->rightBtn}) {
            auto* g = GameObject::CreateWith<engine::RectTransform>("Arrow", panelGo);
            *b = engine::Ref<engine::Button>(g->AddComponent<engine::Button>());
        }
        auto* holder = GameObject::CreateWith<engine::RectTransform>("Cards", panelGo);
        panel->matContainer =
            engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(holder->transform()));
        auto* card = GameObject::CreateWith<engine::RectTransform>("Card", panelGo);
        static_cast<engine::RectTransform*>(card->transform())->setSizeDelta({300, 400});
        // The card is a template for the cards in potionMats, so it is kept hidden itself.
        card->SetActive(false);
        auto* cardView = card->AddComponent<UIPotionMaterial>();
        panel->matTemplate = engine::Ref<UIPotionMaterial>(cardView);
        cardView->successRateBar = engine::Ref<engine::Image>(
            GameObject::CreateWith<engine::RectTransform>("Bar", card)->AddComponent<engine::Image>());
        cardView->successRateBarInstant = engine::Ref<engine::Image>(
            GameObject::CreateWith<engine::RectTransform>("Underlay", card)->AddComponent<engine::Image>());
        // Three cards and their gaps, left-aligned with a viewport of one card.
        static_cast<engine::RectTransform*>(holder->transform())->setSizeDelta({3 * 300 + 2 * 40, 400});
        // With both pivots at the left edge, card n is in view when the container's x is n card
        // steps below zero, which is the position the carousel tests check. Content of 980 in a
        // view of 300 leaves 680 to scroll, so a step of 340 is half of the normalized range.
        static_cast<engine::RectTransform*>(holder->transform())->setPivot({0.0f, 0.5f});
        auto* view = GameObject::CreateWith<engine::RectTransform>("Carousel", panelGo);
        static_cast<engine::RectTransform*>(view->transform())->setSizeDelta({300, 400});
        static_cast<engine::RectTransform*>(view->transform())->setPivot({0.0f, 0.5f});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->setContent(static_cast<engine::RectTransform*>(holder->transform()));
        panel->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
        for (auto* tip :
             {&panel->tooltip, &panel->healTooltip, &panel->cooldownTooltip, &panel->effectTooltip})
            *tip = engine::Ref<UITooltipChild>(GameObject::CreateWith<engine::RectTransform>("Tip", panelGo)
                                                   ->AddComponent<UITooltipChild>());
        auto* dots = GameObject::CreateWith<engine::RectTransform>("Dots", panelGo);
        panel->slidingDot = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("Dot", dots)->transform()));
        panel->slidingDotSelected = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("Mark", dots)->transform()));
        root->SetActive(true);
        // Runs last because it needs the worn potion and the wired panel. The cards themselves
        // come when a test calls Open or SetupUI.
        handler->InitPanel(false);
    }
    // Runs the panel's opening routine for one frame and then selects the card by its material, so
    // tests need not know card indices. If the material is not offered, the selection stays as it
    // was and the last assertion fails. An assertion here leaves this helper alone; the test that
    // called it goes on.
    void Open(const char* material) {
        panel->StartRoutine(panel->InitPanel());
        StepFrames(1);
        for (int i = 0; i < panel->totalActiveItems; ++i)
            if (panel->potionMats[static_cast<std::size_t>(i)]->itemID == material)
                panel->setUpgradeByItemIndex(i);
        ASSERT_TRUE(panel->currentUpgrade);
        ASSERT_EQ(panel->currentUpgrade->itemID, material);
    }
    int Held(const char* id) {
        auto s = inventory->GetItemInInventory(id);
        // A material with no inventory entry counts as zero, which covers one whose last unit was
        // just spent.
        return s ? s->quantity : 0;
    }
    void Press() {
        // The state is set before the call and stays set until Release. After a level-up pause it
        // decides whether the repeat goes on, so calling InfuseButtonDown alone would not stand
        // for a held button.
        trigger->buttonState = ButtonEventExtensionTrigger::State::MOUSE_DOWN;
        panel->InfuseButtonDown();
    }
    void Release() {
        trigger->buttonState = ButtonEventExtensionTrigger::State::IDLE;
        panel->InfuseButtonUp();
    }
    /// Steps 10 ms frames for `seconds` and gives the times at which a unit of the id was spent.
    std::vector<double> Watch(const char* id, double seconds, double from) {
        // Times are relative to `from`, usually the moment of the press, and not to the start of
        // this call. A frame that spends several units still gives a single entry, so the frames
        // must be shorter than the shortest repeat gap of 0.03 s.
        std::vector<double> at;
        int held = Held(id);
        // Adding 0.5 rounds to the nearest frame count, so a product such as 218.9999 does not
        // lose its last frame.
        for (int f = 0; f < static_cast<int>(seconds * 100.0 + 0.5); ++f) {
            Step(0.01);
            if (Held(id) < held) at.push_back(engine::Time::time() - from);
            held = Held(id);
        }
        return at;
    }
    GameData::WorldPtr world;
    ItemData::ItemPtr potion;
    UIPotionUpgradeHandler* handler = nullptr;
    UIPotionUpgrade* panel = nullptr;
    ButtonEventExtensionTrigger* trigger = nullptr;
};

// The test gives none of these materials, so it also shows that a card does not depend on owning
// any units.
TEST_F(Infusion, OnlyThisWorldsTopTierMaterialsAreOffered) {
    Open("MAT-H");
    ASSERT_EQ(panel->activeUpgrades.size(), 3u);
    EXPECT_EQ(panel->totalActiveItems, 3);
    world->maxTier = 2;
    // The offered list is rebuilt by SetupUI, so the new tier shows without opening the panel
    // again.
    panel->SetupUI(false);
    ASSERT_EQ(panel->activeUpgrades.size(), 1u);
    EXPECT_EQ(panel->activeUpgrades[0].itemID, "MAT-X");
}

TEST_F(Infusion, DoublingRollRoundsItsPercentage) {
    // The roll is one draw of 1..100 against the rate as a whole percentage, halves to even; a
    // rate at or past 100% doubles without a draw. Replaying the seeded draws gives the exact
    // doubles one percentage too many or too few would change.
    struct Case {
        float rate;
        // Worked out by hand: 12.5 goes down to 12 and 37.5 up to 38, both to the even neighbour,
        // and 6.25 goes to 6. A negative rate acts as 0, which no draw from 1 up can meet.
        int percent;
    } cases[] = {{0.125f, 12}, {0.375f, 38}, {0.0625f, 6}, {-0.25f, 0}, {1.0f, 100}, {1.5f, 100}};
    constexpr int kRolls = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        engine::Random::InitState(7);
        std::vector<bool> expected;
        for (int i = 0; i < kRolls; ++i)
            expected.push_back(c.percent >= 100 || engine::Random::Range(1, 101) <= c.percent);
        // The same seed is set again so that the save draws the numbers used for the expected
        // list. At a rate of 0.125, a threshold of 13 would differ from it at each draw of exactly
        // 13.
        engine::Random::InitState(7);
        PotionSave save(potion);
        // The amount of 0 keeps the save from levelling up during the thousand rolls.
        auto m = Material("MAT-H", 0.0f, c.rate, 0);
        std::vector<bool> doubled;
        for (int i = 0; i < kRolls; ++i) doubled.push_back(save.Upgrade(0, &m).critical);
        EXPECT_EQ(doubled, expected);
    }
}

TEST_F(Infusion, TheCooldownFloorRefusesOnlyCooldownMaterials) {
    Give("MAT-C", 5);
    Give("MAT-H", 5);
    // The two bases stand on either side of the boundary: a cooldown of exactly 3.0 is already
    // refused, and 3.01 still passes. The refused case goes first and leaves all five units for
    // the second.
    for (auto [base, accepted] : {std::pair{4.0f, false}, std::pair{4.01f, true}}) {
        SCOPED_TRACE(base);
        potion->potionSetting.baseCooldown = base;  // cooldown 3.0 or 3.01 at level 1
        Open("MAT-C");
        const int before = Held("MAT-C");
        const int herbs = slot->totalHerbsInfused;
        panel->OnBtn_Upgrade();
        EXPECT_EQ(Held("MAT-C"), accepted ? before - 1 : before);
        EXPECT_EQ(slot->totalHerbsInfused, herbs + (accepted ? 1 : 0));
        // After the accepted infusion the button stays usable, since 1 experience of the 15 needed
        // does not level the cooldown up and bring it down to the refusing value.
        EXPECT_EQ(trigger->Interactable(), accepted);
    }
    // Back at the value that refused MAT-C, so the refusal is shown to depend on the material's
    // track and not on the potion as a whole.
    potion->potionSetting.baseCooldown = 4.0f;
    Open("MAT-H");  // a healing material at the floor is fine
    panel->OnBtn_Upgrade();
    EXPECT_EQ(Held("MAT-H"), 4);
}

TEST_F(Infusion, UsingUpAMaterialLeavesTheCardAndTheButtonUnusable) {
    Give("MAT-E", 1);
    Open("MAT-E");
    panel->OnBtn_Upgrade();
    EXPECT_EQ(Held("MAT-E"), 0);
    EXPECT_FALSE(trigger->Interactable());
    // The used-up material keeps its card, so the card indices do not shift under the player's
    // selection.
    EXPECT_EQ(panel->totalActiveItems, 3);
    const int herbs = slot->totalHerbsInfused;
    panel->OnBtn_Upgrade();  // refused: nothing counted
    EXPECT_EQ(slot->totalHerbsInfused, herbs);
}

TEST_F(Infusion, HoldingTheButtonSpeedsUp) {
    Give("MAT-H", 100);
    Open("MAT-H");
    const double start = engine::Time::time();
    Press();
    EXPECT_EQ(Held("MAT-H"), 99);  // the first infusion comes with the press
    const auto at = Watch("MAT-H", 2.2, start);
    // The gaps shrink in steps: two of 0.5 s, two of 0.3, five of 0.1, then 0.03 from there on.
    // The watch ends at 2.2 s, before the next unit would be due at 2.22.
    const std::vector<double> want = {0.5, 1.0, 1.3, 1.6, 1.7, 1.8, 1.9, 2.0, 2.1, 2.13, 2.16, 2.19};
    ASSERT_EQ(at.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(at[i], want[i], 1e-4) << i;
    Release();
    // Release clears the repeat count, and the further half second shows that no pending repeat
    // spends another unit.
    EXPECT_EQ(panel->upgradeTime, 0);
    EXPECT_TRUE(Watch("MAT-H", 0.5, start).empty());
}

TEST_F(Infusion, ALevelUpPausesTheRepeatAndAHeldButtonResumes) {
    // The press and the repeats at 0.5 s and 1.0 s add 5 each, so the level-up falls on the second
    // time in the list; the press itself is spent before Watch starts and is not in it.
    potion->upgradeByItems[0].expAmount = 5.0f;  // the third infusion reaches the need of 15
    Give("MAT-H", 100);
    Open("MAT-H");
    const double start = engine::Time::time();
    Press();
    auto at = Watch("MAT-H", 3.0, start);
    // More units may follow inside the three seconds, so the count is a lower bound and the first
    // three times are the ones checked.
    ASSERT_GE(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.5, 1e-4);
    EXPECT_NEAR(at[1], 1.0, 1e-4);  // levels up
    EXPECT_NEAR(at[2], 2.7, 1e-4);  // 1.7 s later, still held
    EXPECT_EQ(slot->GetPotionSave(potion)->level_healing(), 2);
}

TEST_F(Infusion, AReleaseDuringThePauseIsIgnored) {
    potion->upgradeByItems[0].expAmount = 15.0f;  // the first infusion levels up
    Give("MAT-H", 100);
    Open("MAT-H");
    const double start = engine::Time::time();
    Press();
    // The level-up starts the pause within the press itself, before any frame has passed.
    EXPECT_TRUE(panel->upgradeFlowRunning);
    Step(0.5);
    // Falls 0.5 s into a pause that would let a held button go on at 1.7 s. InfuseButtonUp leaves
    // the count alone here, but the trigger is now idle, and that is what stops the repeat.
    Release();
    EXPECT_EQ(panel->upgradeTime, 1);  // kept
    // Watches until 2.5 s after the press, well past the 1.7 s at which a held button would have
    // spent its next unit.
    EXPECT_TRUE(Watch("MAT-H", 2.0, start).empty());
    EXPECT_FALSE(panel->upgradeFlowRunning);
}

TEST_F(Infusion, ArrowsAndPageDots) {
    Open("MAT-H");
    EXPECT_FALSE(panel->leftBtn->gameObject()->activeSelf());
    EXPECT_TRUE(panel->rightBtn->gameObject()->activeSelf());
    const float d = panel->slidingDotDist;
    ASSERT_EQ(panel->slidingDots.size(), 3u);
    // The dots are centred on their parent: with three of them the positions are -d, 0 and d.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(panel->slidingDots[static_cast<std::size_t>(i)]->anchoredPosition().x, d * (i - 1));
    panel->OnBtn_Arrow(panel->rightBtn.get());
    panel->OnBtn_Arrow(panel->rightBtn.get());
    EXPECT_EQ(panel->UpgradeByItemIndex(), 2);
    EXPECT_FALSE(panel->rightBtn->gameObject()->activeSelf());
    EXPECT_TRUE(panel->leftBtn->gameObject()->activeSelf());
    panel->OnBtn_Arrow(nullptr);  // another source is ignored
    EXPECT_EQ(panel->UpgradeByItemIndex(), 2);
    // The argument is not a card index: card 2 is MAT-E, which is already selected, while this
    // call moves to MAT-C on card 1.
    panel->OnPotionButtonClicked(2);  // cooldown
    EXPECT_EQ(panel->currentUpgrade->itemID, "MAT-C");
    // Gives the container time to finish sliding before its position is compared.
    Step(0.25);
    EXPECT_FLOAT_EQ(panel->matContainer->anchoredPosition().x, -(panel->matSpacing + 300.0f));
}

TEST_F(Infusion, ASwipeMovesOneCardOnlyFromItsThreshold) {
    struct Case {
        const char* what;
        // Measured against the scrollable 680, the cases 0.019 and 0.021 are about 12.9 and 14.3
        // units, so the threshold between them is a small part of a card.
        float moved;  // normalized
        int card;
    } cases[] = {{"a small drag snaps back", 0.019f, 1},
                 {"a drag past the threshold goes on", 0.021f, 2},
                 {"a drag back goes back", -0.03f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("MAT-C");
        ASSERT_EQ(panel->UpgradeByItemIndex(), 1);
        // The slide to the middle card must end first, or the drag would start from a position
        // that is still moving.
        Step(0.25);
        engine::ScrollRect* scroll = panel->scrollRect.get();
        ASSERT_TRUE(scroll->horizontal());
        // The start call has to come before the position is changed, because the swipe is judged
        // by how far the position moved between start and stop.
        panel->OnStartScroll();
        const float from = scroll->horizontalNormalizedPosition();
        scroll->setHorizontalNormalizedPosition(from + c.moved);
        panel->OnStopScroll();
        EXPECT_EQ(panel->UpgradeByItemIndex(), c.card);
        Step(0.25);  // the container snaps onto the card whatever the drag left
        EXPECT_FLOAT_EQ(panel->matContainer->anchoredPosition().x, -(panel->matSpacing + 300.0f) * c.card);
    }
}

TEST_F(Infusion, CardBarsFollowOnTheirDelays) {
    Give("MAT-H", 10);
    potion->upgradeByItems[0].expAmount = 3.0f;  // a fifth of the first level's need of 15
    Open("MAT-H");
    // Lets the opening settle, so that the fills measured below come from the infusion alone.
    Step(0.5);
    UIPotionMaterial* card = panel->potionMats[0].get();
    engine::Image* bar = card->successRateBar.get();
    engine::Image* under = card->successRateBarInstant.get();
    panel->OnBtn_Upgrade();
    // 3 of the 15 needed, so both fills should end at 0.2.
    const float p = 3.0f / card->nextSuccessRate;
    struct Mark {
        double at;
        float under, bar;
    };
    // Each call counts its marks from its own start, so it must follow the infusion directly, and
    // the marks must be in rising order because time is only stepped forward.
    auto follow = [&](const std::vector<Mark>& marks) {
        const double from = engine::Time::time();
        // The small tolerance keeps rounding in the summed 10 ms steps from adding a frame, which
        // matters where marks lie 0.02 s apart around a change.
        for (const Mark& m : marks) {
            while (engine::Time::time() - from < m.at - 1e-9) Step(0.01);
            SCOPED_TRACE(m.at);
            EXPECT_NEAR(under->fillAmount(), m.under, 1e-4);
            EXPECT_NEAR(bar->fillAmount(), m.bar, 1e-4);
        }
    };
    // The underlay leads; the bar follows after 0.7 s.
    follow({{0.21, p, 0.0f}, {0.69, p, 0.0f}, {0.91, p, p}});

    // A level-up fills both, flashes, empties them and lets the bar grow again after a second.
    panel->currentUpgrade->expAmount = 15.0f;
    panel->OnBtn_Upgrade();
    ASSERT_EQ(slot->GetPotionSave(potion)->level_healing(), 2);
    // Read after the level-up, so the experience the save now holds is measured against the new
    // need on the card.
    const float q = slot->GetPotionSave(potion)->experiences[0] / card->nextSuccessRate;
    // Both fills are full by 0.31 s and drop to zero between 0.69 and 0.71. After 1.49 the bar
    // grows alone to q, while the underlay stays empty.
    follow({{0.31, 1.0f, 1.0f}, {0.69, 1.0f, 1.0f}, {0.71, 0.0f, 0.0f}, {1.49, 0.0f, 0.0f}, {1.71, 0.0f, q}});
}

TEST_F(Infusion, ChangeTooltipsHideTwoSecondsAfterTheLastChange) {
    Open("MAT-H");
    UITooltipChild* heal = panel->healTooltip.get();
    panel->ShowHealingTooltip("+5");
    Step(0.3);
    EXPECT_TRUE(heal->Showed());
    Step(1.5);
    panel->ShowHealingTooltip("+10");  // a new change restarts the two seconds
    // This is 3.7 s after the first change but 1.9 s after the second. Had the second not
    // restarted the wait, the tooltip would have gone at 2.0 s.
    Step(1.9);
    EXPECT_TRUE(heal->Showed());
    Step(0.5);
    EXPECT_FALSE(heal->Showed());

    // The stat description waits 0.3 s before it pops in; hiding before then cancels it.
    GameObject* red = GameObject::CreateWith<engine::RectTransform>("potion_stats_red");
    panel->ShowTooltip(red);
    // 0.29 s and then 0.31 s put the two checks on either side of the delay.
    Step(0.29);
    EXPECT_FALSE(panel->tooltip->Showed());
    Step(0.02);
    EXPECT_TRUE(panel->tooltip->Showed());
    panel->HideTooltip();
    Step(0.3);
    panel->ShowTooltip(red);
    Step(0.1);
    panel->HideTooltip();
    // Runs well past the moment the cancelled tooltip would have popped in, so a delayed show that
    // was still pending would be seen.
    Step(0.5);
    EXPECT_FALSE(panel->tooltip->Showed());
}

TEST_F(Infusion, TheSelectionEquipsOnlyAnOwnedPotion) {
    // A copy of PT-1, so the two potions differ in id and name alone. The new id is in the item
    // data but not in the inventory, which makes it a known but locked choice.
    auto second = std::make_shared<ItemData::Item>(*potion);
    second->id = "PT-2";
    second->name = "Ember Tonic";
    init->_curItemData->armours.push_back(second);
    auto* popupGo = GameObject::CreateWith<engine::RectTransform>("Select", handler->gameObject());
    popupGo->SetActive(false);
    auto* select = popupGo->AddComponent<UIPotionSelect>();
    // One slot for each potion, in the order of the item data: slot 0 shows PT-1 and slot 1 PT-2.
    for (int i = 0; i < 2; ++i)
        select->potionButtons.emplace_back(GameObject::CreateWith<engine::RectTransform>("Potion", popupGo)
                                               ->AddComponent<UIInventorySlot>());
    handler->POTION_SELECT = engine::Ref<UIPotionSelect>(select);
    // SetUp leaves this button unset; the other tests run the panel without it.
    auto* selectGo = GameObject::CreateWith<engine::RectTransform>("SelectBtn", panel->gameObject());
    panel->selectBtn = engine::Ref<engine::Button>(selectGo->AddComponent<engine::Button>());

    panel->SetupUI(false);
    EXPECT_FALSE(selectGo->activeSelf()) << "one potion: nothing to choose";
    select->ShowPopup(true, false);
    StepFrames(1);
    EXPECT_FALSE(select->potionButtons[0]->IsLocked());
    EXPECT_TRUE(select->potionButtons[0]->IsEquipped());
    EXPECT_TRUE(select->potionButtons[1]->IsLocked());
    // Potions are picked by their shown name, not their id. A refused pick changes nothing and
    // leaves the popup open for another choice.
    select->TierButtonClicked("Ember Tonic");  // not owned
    EXPECT_TRUE(inventory->IsEquippedID("PT-1"));
    EXPECT_TRUE(popupGo->activeSelf());

    Give("PT-2", 1);
    // Owning a second potion reaches the panel through this refresh, and SetupUI then decides anew
    // whether the select button is shown.
    handler->InitPanel(false);
    panel->SetupUI(false);
    EXPECT_TRUE(selectGo->activeSelf());
    select->ShowPopup(true, false);
    StepFrames(1);
    EXPECT_FALSE(select->potionButtons[1]->IsLocked());
    select->TierButtonClicked("Ember Tonic");
    EXPECT_TRUE(inventory->IsEquippedID("PT-2"));
    EXPECT_FALSE(inventory->IsEquippedID("PT-1"));
    // The marks on the slots are read after two frames and before the popup has slid away, while
    // it still shows the new choice.
    StepFrames(2);
    EXPECT_TRUE(select->potionButtons[1]->IsEquipped());
    EXPECT_FALSE(select->potionButtons[0]->IsEquipped());
    ASSERT_NE(handler->activePotion(), nullptr);
    EXPECT_EQ(handler->activePotion()->id, "PT-2");
    Step(0.6);  // slides away
    EXPECT_FALSE(popupGo->activeSelf());
}

}  // namespace
