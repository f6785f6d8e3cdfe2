// The battle panel, its projectile warning, the buff column, the enemies' health bar and a stat
// row's shake, on a small battle scene stepped in short frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/SliderController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIBuffIndicatorController.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/battle/UIResult_StatUp.h"
#include "game/battle/UIStatBox.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/GameData.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/UIGameController.h"
#include "game/skills/UISkillController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
// Length of one stepped frame in seconds. The tests that must land past the end of an animation
// pass longer spans to Step instead.
constexpr double kFrame = 0.02;

// Makes the object with a RectTransform in place of the plain transform, as the interface pieces
// need. Without a parent it becomes a root, which is how the canvas, the buff column and the stat
// rows are made.
GameObject* UiObject(const char* name, GameObject* parent = nullptr) {
    return GameObject::CreateWith<engine::RectTransform>(name, parent);
}

class BattleHudTest : public testing_support::EngineFixture {
  protected:
    // Builds the least scene the panel needs: a game state with empty data, a battle with its
    // knight, then the panel itself. The panel stays inactive while its button, trigger and timer
    // are wired, because enabling it hooks the button's release and so needs those references in
    // place.
    void SetUp() override {
        EngineFixture::SetUp();
        auto* init = GameObject::Create("Init")->AddComponent<InitController>();
        // Stops whatever the controller began when it was added, so the data and state set by hand
        // on the next lines are not changed by a start-up routine during the test.
        init->StopAllRoutines();
        init->_curGameData = std::make_shared<GameData>();
        init->setCurState(InitController::State::Game);
        main = GameObject::Create("Main")->AddComponent<MainController>();
        auto* battleGo = GameObject::Create("BATTLE");
        battle = battleGo->AddComponent<BattleController>();
        knight = GameObject::Create("Knight", battleGo)->AddComponent<PlayerController>();
        // The warning runs only while the main state is BATTLE. The state is set once the battle
        // and the knight exist, so nothing sees a battle without them.
        main->setCurState(MainController::State::BATTLE);

        GameObject* canvas = UiObject("Canvas");
        GameObject* panel = UiObject("BattleHUD", canvas);
        panel->SetActive(false);
        hud = panel->AddComponent<UIBattleController>();
        GameObject* autoGo = UiObject("Auto", panel);
        autoGo->AddComponent<engine::Image>();
        hud->autoBtn = engine::Ref<engine::Button>(autoGo->AddComponent<engine::Button>());
        autoTrigger = autoGo->AddComponent<ButtonEventExtensionTrigger>();
        GameObject* timer = UiObject("Timer", panel);
        // The timer starts hidden, so the later check that a final stage shows it depends on
        // CheckTimer switching it on.
        timer->SetActive(false);
        hud->compiledStageTimer = engine::Ref<GameObject>(timer);
        hud->timerLabel = engine::Ref<engine::Text>(UiObject("Label", timer)->AddComponent<engine::Text>());
        panel->SetActive(true);
        warning = MakeWarning(panel);
    }

    // Builds the warning under the panel with the same order as the panel: inactive first,
    // references next, active last. Both backgrounds hang under one container, and each mark hangs
    // under the background of its own kind, so hiding a background hides its marks too.
    UIProjectileIndicator* MakeWarning(GameObject* panel) {
        GameObject* go = UiObject("Warning", panel);
        go->SetActive(false);
        auto* w = go->AddComponent<UIProjectileIndicator>();
        GameObject* content = UiObject("Content", go);
        w->container = engine::Ref<GameObject>(content);
        w->normalBG = engine::Ref<GameObject>(UiObject("NormalBG", content));
        w->normal.exclamation = engine::Ref<GameObject>(UiObject("Normal", w->normalBG.get()));
        // Only the third component is set, so the shake turns the mark in the plane of the screen
        // and does not tilt it. The dangerous marks below get 30 in the same place.
        w->normal.shakeWeight = {0.0f, 0.0f, 20.0f};
        w->dangerousBG = engine::Ref<GameObject>(UiObject("DangerousBG", content));
        // The dangerous kind holds a list of marks where the normal kind holds a single one. Two
        // entries make the tests prove that the whole list is animated, not just its first mark.
        for (const char* name : {"Danger1", "Danger2"})
            w->dangerous.push_back(
                {engine::Ref<GameObject>(UiObject(name, w->dangerousBG.get())), {0, 0, 30}});
        go->SetActive(true);
        return w;
    }

    /// A launched shot at that distance right of the camera (which stays at x 0); the pool grows
    /// by one shot when every shot is in the air.
    ProjectileController* Shot(float x, bool dangerous) {
        // Adds a fresh arrow before each spawn, so Spawn finds one even when the earlier shots are
        // still flying. The new object's pointer is dropped on purpose, since Spawn may hand out
        // another arrow of the pool.
        GameObject::Create("Shot")->AddComponent<ProjectileController>()->type = Projectile::Type::arrow;
        ProjectileController* p = ProjectileController::Spawn(
            Projectile::Attack(Projectile::Type::arrow, 1.0f, 1.0f), static_cast<EnemyController*>(nullptr));
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the next line leaves before the pointer is used.
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        p->isDangerous = dangerous;
        // With the camera at x 0, the x given here is the distance itself. The height is the same
        // for all shots, so distance and danger are all that differ between them.
        p->transform()->setPosition({x, -210.0f, 0.0f});
        return p;
    }

    // Plays a whole press with the pointer inside, in the order enter, down, up. It goes to the
    // trigger and not to the Button's own click, so it still arrives when the button is not
    // interactable.
    void Release(ButtonEventExtensionTrigger* trigger) {
        engine::PointerEventData e;
        trigger->OnPointerEnter(e);
        trigger->OnPointerDown(e);
        trigger->OnPointerUp(e);
    }

    MainController* main = nullptr;
    BattleController* battle = nullptr;
    PlayerController* knight = nullptr;
    UIBattleController* hud = nullptr;
    ButtonEventExtensionTrigger* autoTrigger = nullptr;
    UIProjectileIndicator* warning = nullptr;
};

// The hud is switched off and on twice before the first press to catch a release that is attached
// twice. With two listeners one press would flip the setting from true to false and back to true,
// and the first check would fail.
TEST_F(BattleHudTest, TheAutoButtonTogglesOnItsReleaseWhateverItsLook) {
    knight->allowEndlessAI = true;
    hud->setEnabled(false);
    hud->setEnabled(true);  // attaches the release, once however often it is enabled
    hud->setEnabled(false);
    hud->setEnabled(true);
    engine::Button* btn = hud->autoBtn.get();
    // The setting goes from true to false on this press and back to true on the next. The button's
    // interactable flag follows it as a look only and does not block the second press.
    Release(autoTrigger);
    EXPECT_FALSE(knight->allowEndlessAI);
    EXPECT_FALSE(btn->interactable()) << "the look shows the state";
    Release(autoTrigger);  // reaches the button although it now looks switched off
    EXPECT_TRUE(knight->allowEndlessAI) << "two presses leave it as it was";
    EXPECT_TRUE(btn->interactable());
}

// Runs the ordinary stage first and the endless one second, so the button has to be hidden and
// then brought back by the same hud.
TEST_F(BattleHudTest, TheAutoButtonShowsOnlyOnAnEndlessStage) {
    for (bool endless : {false, true}) {
        GameData::Stage stage;
        stage.isEndless = endless;
        battle->setCurStage(&stage);
        // The stage and the knight's setting are both in place before the hud is enabled again.
        // The checks follow without a frame in between, so the button must be right straight away
        // and not after an update.
        knight->allowEndlessAI = false;
        hud->setEnabled(false);
        hud->setEnabled(true);
        EXPECT_EQ(hud->autoBtn->gameObject()->activeSelf(), endless);
        if (endless) {
            EXPECT_FALSE(hud->autoBtn->interactable()) << "the knight's setting, not the last look";
        }
    }
}

TEST_F(BattleHudTest, TheStopwatchShowsOnlyOnAFinalStageAndDropsTheHours) {
    struct Case {
        float time;
        const char* label;
    };
    for (const Case& c :
         std::vector<Case>{{3661.5f, "01:01:50"}, {59.999f, "00:59:99"}, {-3.0f, "00:00:00"}}) {
        hud->UpdateTimer(c.time);
        EXPECT_EQ(hud->timerLabel->text(), c.label) << c.time;
    }
    // The final stage comes first, so the second turn has to hide a timer that is showing.
    // CheckTimer leaves the label at zero in both cases.
    for (bool isFinal : {true, false}) {
        main->setCurSelectedLevel(SelectedLevel(0, 0, isFinal, false));
        hud->CheckTimer();
        EXPECT_EQ(hud->compiledStageTimer->activeSelf(), isFinal);
        EXPECT_EQ(hud->timerLabel->text(), "00:00:00");
    }
}

// Pins two separate limits. A shot at 300 is taken and shown; one at 240 is taken, but its warning
// is gone after a frame as it is within 250; one at 190 is not taken at all. The limit for taking
// a shot thus lies between 190 and 240, below the one for showing it.
TEST_F(BattleHudTest, TheWarningFollowsHowFarAheadTheShotIs) {
    struct Case {
        float spawnX;
        bool taken;
        bool showsAfterAFrame;
    };
    for (const Case& c :
         std::vector<Case>{{300.0f, true, true}, {240.0f, true, false}, {190.0f, false, false}}) {
        ProjectileController* p = Shot(c.spawnX, false);
        // Hands the shot to the hud directly, so whether it is taken can be checked before a frame
        // has run and the warning has had time to react to the distance.
        hud->setActiveProjectile(ProjectileController::activeProjectile());
        EXPECT_EQ(hud->activeProjectile() == p, c.taken) << c.spawnX;
        Step(kFrame);
        EXPECT_EQ(warning->enabled(), c.showsAfterAFrame) << c.spawnX;
        EXPECT_EQ(warning->normalBG->activeSelf(), c.showsAfterAFrame) << c.spawnX;
        if (c.showsAfterAFrame) {
            // 251 and 250 stand on both sides of the limit: the warning lasts while the distance
            // is greater than 250 and stops when it is exactly 250.
            p->transform()->setPosition({251.0f, -210.0f, 0.0f});
            Step(kFrame);
            EXPECT_TRUE(warning->enabled()) << "still beyond 250";
            p->transform()->setPosition({250.0f, -210.0f, 0.0f});
            Step(kFrame);
            EXPECT_FALSE(warning->enabled()) << "stopped at 250 from the camera";
            EXPECT_FALSE(warning->normalBG->activeSelf());
        }
        // Each case gives its shot back and checks that the warning is off, so the next case
        // starts without a shot in the air or a warning left on.
        p->setEnabled(false);  // back to its pool
        Step(kFrame);
        EXPECT_FALSE(warning->enabled());
    }
}

// The second shot is farther away than the first, 500 against 400, and still takes over the
// warning, so here the danger counts and not which shot is nearer. The first shot stays in the air
// throughout.
TEST_F(BattleHudTest, ADangerousShotReplacesARunningNormalWarning) {
    Shot(400.0f, false);
    Step(kFrame);
    ASSERT_TRUE(warning->enabled());
    // Without a tween in progress at this point the test would only show that an idle warning can
    // change its kind, not that a running one is stopped.
    ASSERT_TRUE(warning->isTweening());
    Shot(500.0f, true);
    Step(kFrame);
    EXPECT_TRUE(warning->enabled());
    EXPECT_EQ(warning->type, UIProjectileIndicator::Type::Dangerous);
    EXPECT_FALSE(warning->normalBG->activeSelf()) << "the running normal one was stopped first";
    EXPECT_TRUE(warning->dangerousBG->activeSelf());
    for (const auto& mark : warning->dangerous)
        EXPECT_TRUE(engine::Tweens::IsTweeningTarget(mark.exclamation->transform())) << "punched and popped";
    // The show began in the frame above. The pop is back at full scale 0.25 s later, and by 0.55 s
    // the rotation punch has ended as well, with each mark upright again.
    Step(0.25);
    for (const auto& mark : warning->dangerous)
        EXPECT_FLOAT_EQ(mark.exclamation->transform()->localScale().x, 1.0f);
    Step(0.3);
    EXPECT_FALSE(warning->isTweening()) << "half a second after the show";
    for (const auto& mark : warning->dangerous)
        EXPECT_FLOAT_EQ(mark.exclamation->transform()->localRotation(), 0.0f) << "the punch settles at rest";
}

// A shot at 400 raises the warning during a battle, as the test before this one shows. Here the
// same shot is left alone because the main state is VILLAGE, and the hud does not even keep it.
TEST_F(BattleHudTest, NothingRunsBeforeStartUpOrOutsideABattle) {
    main->setCurState(MainController::State::VILLAGE);
    Shot(400.0f, false);
    Step(kFrame);
    EXPECT_FALSE(warning->enabled());
    EXPECT_EQ(hud->activeProjectile(), nullptr);
}

// ---------------------------------------------------------------- the buff column

class BuffColumnTest : public testing_support::EngineFixture {
  protected:
    // Builds a column of two slots, the icon list and the skill controller that names the latest
    // skill. Two slots are enough to fill the column and leave a third buff without a place.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* column = UiObject("Buffs");
        buffs = column->AddComponent<UIBuffIndicatorController>();
        auto* ui = column->AddComponent<UIGameController>();
        // The icon shown is picked from this list by the latest skill, so the order matters:
        // SHIELD is expected to give the second path.
        for (const char* name : {"buff_sword_icon", "buff_shield_icon", "buff_potion_icon"})
            ui->buffIcons.push_back(std::string("Assets/SCResources/Sprites/UI/Battle/") + name);
        skills = GameObject::Create("Skills")->AddComponent<UISkillController>();
        for (int i = 0; i < 2; ++i) {
            GameObject* slotGo = UiObject(i == 0 ? "Slot0" : "Slot1", column);
            // The slot's height is held in this layout element. Height() reads it without a null
            // check, so each slot must have one.
            slotGo->AddComponent<engine::LayoutElement>();
            auto* slot = slotGo->AddComponent<UIBuffIndicator>();  // the scene starts it active
            slot->icon = engine::Ref<engine::Image>(UiObject("Icon", slotGo)->AddComponent<engine::Image>());
            slot->dim = engine::Ref<engine::Image>(UiObject("Dim", slotGo)->AddComponent<engine::Image>());
            buffs->indicators.push_back(engine::Ref<UIBuffIndicator>(slot));
        }
    }
    // Borrowed pointer to a slot. The index is not checked and must be 0 or 1, the two slots made
    // in SetUp.
    UIBuffIndicator* Slot(int i) { return buffs->indicators[static_cast<std::size_t>(i)].get(); }
    // The height the slot asks of the layout, not the size of its rectangle. It is set at once, so
    // it can be read before a layout pass has run.
    float Height(int i) {
        return Slot(i)->gameObject()->GetComponent<engine::LayoutElement>()->preferredHeight();
    }

    UIBuffIndicatorController* buffs = nullptr;
    UISkillController* skills = nullptr;
};

// Follows one buff from a hidden slot to half its time. The slot opens at its full height of 131
// in the same call, the icon's pop is over after 0.12 s, and the dim goes on for as long as the
// buff lasts.
TEST_F(BuffColumnTest, SlotsStartHiddenFillOverTheBuffAndTakeTheLastSkillsIcon) {
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Slot(i)->gameObject()->activeSelf()) << "put away at creation";
    // Must come before IndicateBuff. The buff carries only a stat and a duration, so the icon has
    // to come from the skill used last.
    skills->setLatestSkill(UISkillController::Skill::SHIELD);
    buffs->IndicateBuff({CharData::Stat::Type::Defense, 4.0f});
    UIBuffIndicator* s = Slot(0);
    ASSERT_TRUE(s->gameObject()->activeSelf()) << "a first activation is not undone by creation";
    EXPECT_EQ(s->activeStatType, CharData::Stat::Type::Defense);
    EXPECT_FLOAT_EQ(Height(0), 131.0f);
    ASSERT_TRUE(s->icon->sprite());
    EXPECT_EQ(s->icon->sprite()->name, "buff_shield_icon");
    Step(0.12);
    EXPECT_FLOAT_EQ(s->icon->transform()->localScale().x, 1.0f);
    // 0.12 s and 1.88 s make 2 s of a 4 s buff, so the dim is half full. The tolerance of 0.02
    // stands for 0.08 s, four frames of this file.
    Step(1.88);
    EXPECT_NEAR(s->dim->fillAmount(), 0.5f, 0.02f) << "the dim fills over the buff's four seconds";
}

// Buffs take the first free slot in order, and one that finds none is dropped without pushing out
// another. The ten-second durations outlast the test, so a slot closes only because HideBuff was
// called.
TEST_F(BuffColumnTest, AFullColumnShowsNoMoreAndAHideNeedsAMatchingSlot) {
    buffs->IndicateBuff({CharData::Stat::Type::Attack, 10.0f});
    buffs->IndicateBuff({CharData::Stat::Type::Defense, 10.0f});
    buffs->IndicateBuff({CharData::Stat::Type::Dodge_Rate, 10.0f});
    EXPECT_EQ(Slot(0)->activeStatType, CharData::Stat::Type::Attack);
    EXPECT_EQ(Slot(1)->activeStatType, CharData::Stat::Type::Defense) << "the third buff found no slot";
    buffs->HideBuff({CharData::Stat::Type::Dodge_Rate, 0.0f});
    // Half a second is twice the time a real hide needs below, so a slot wrongly picked by the
    // unmatched hide would be gone by now.
    Step(0.5);
    EXPECT_TRUE(Slot(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Slot(1)->gameObject()->activeSelf());

    buffs->HideBuff({CharData::Stat::Type::Defense, 0.0f});
    // Looks into the middle of the shrink: after 0.1 s the slot is still active but lower than
    // 131, and after 0.25 s in all it is switched off.
    Step(0.1);
    EXPECT_TRUE(Slot(1)->gameObject()->activeSelf()) << "shrinking";
    EXPECT_LT(Height(1), 131.0f);
    Step(0.15);
    EXPECT_FALSE(Slot(1)->gameObject()->activeSelf());
    // Slot 0 still holds the attack buff, so the new one can only go into slot 1. Its height must
    // return to 131, since the hide had shrunk it.
    buffs->IndicateBuff({CharData::Stat::Type::Agility, 10.0f});
    EXPECT_TRUE(Slot(1)->gameObject()->activeSelf()) << "the freed slot is re-used";
    EXPECT_FLOAT_EQ(Height(1), 131.0f);
}

// ---------------------------------------------------------------- the health bar

class HealthBarTest : public testing_support::EngineFixture {
  protected:
    // The fill hangs under the bar, which is the object the slider scales, while the background
    // hangs beside it. A change of health therefore shortens the fill and leaves the background at
    // its full width.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* enemy = GameObject::Create("Enemy");
        GameObject* bar = GameObject::Create("Bar", enemy);
        GameObject* fill = GameObject::Create("Fill", bar);
        fg = fill->AddComponent<engine::SpriteRenderer>();
        bg = GameObject::Create("Back", enemy)->AddComponent<engine::SpriteRenderer>();
        slider = GameObject::Create("Slider", enemy)->AddComponent<SliderController>();
        slider->foreground = engine::Ref<engine::SpriteRenderer>(fg);
        slider->background = engine::Ref<engine::SpriteRenderer>(bg);
        slider->tweenTarget = engine::Ref<engine::Transform>(bar->transform());
    }
    // The bar's horizontal scale is the share of health on show: 1 is full and 0.5 is half. During
    // a slide it lies between the old share and the new one.
    float BarX() { return slider->tweenTarget->localScale().x; }

    SliderController* slider = nullptr;
    engine::SpriteRenderer* fg = nullptr;
    engine::SpriteRenderer* bg = nullptr;
};

// The slide's time grows with the distance: 100 to 50 is half a bar, and half of two seconds is
// one second. Visibility does not wait for the slide and follows the new value in the same call.
TEST_F(HealthBarTest, AChangeSlidesTwoSecondsAWholeBarAndShowsOnlyBetweenEmptyAndFull) {
    slider->Init(100);
    EXPECT_FLOAT_EQ(BarX(), 1.0f);
    EXPECT_FLOAT_EQ(fg->alpha(), 0.0f) << "a full bar is not shown";
    slider->setCurValue(50);
    EXPECT_FLOAT_EQ(fg->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bg->alpha(), 1.0f);
    Step(0.5);
    EXPECT_GT(BarX(), 0.5f);
    EXPECT_LT(BarX(), 1.0f);
    // Brings the total to 1.02 s, just past the end of the slide, so the scale can be compared
    // exactly.
    Step(0.52);
    EXPECT_FLOAT_EQ(BarX(), 0.5f) << "half a bar in one second";
    // No frame is stepped from here on, so the bar has not yet slid to the new value. Both
    // renderers must hide on the value alone.
    slider->setCurValue(0);
    EXPECT_FLOAT_EQ(fg->alpha(), 0.0f) << "hidden when empty";
    slider->setCurValue(100);
    EXPECT_FLOAT_EQ(bg->alpha(), 0.0f) << "hidden when full";
}

// A maximum of zero or below gives no usable share: 3 of 0 is a division by zero, and -2 of -5
// would come out as 0.4 and look like a wounded enemy. The slider has to keep scale 1, stay hidden
// and start no tween for either value.
TEST_F(HealthBarTest, AMaximumOfZeroOrBelowKeepsTheBarHiddenAndStill) {
    for (int max : {0, -5}) {
        slider->Init(max);
        slider->setCurValue(-2);
        slider->setCurValue(3);
        Step(0.1);
        EXPECT_FLOAT_EQ(BarX(), 1.0f) << max;
        EXPECT_FLOAT_EQ(fg->alpha(), 0.0f) << max;
        // The tween is looked up by the slider component and not by the bar's transform, so the
        // slider is the target its slides are registered under.
        EXPECT_FALSE(engine::Tweens::IsTweeningTarget(slider)) << max;
    }
}

// ---------------------------------------------------------------- a stat row

class StatRowTest : public testing_support::EngineFixture {};

// The row is never handed the panel, and the two are separate roots, yet a refused press must
// shake the panel's points as well as the row's own cost.
TEST_F(StatRowTest, OnlyAnUnaffordablePlusShakesThePointsAndTheCost) {
    auto* panel = UiObject("Stat Panel")->AddComponent<UIResult_StatUp>();
    panel->pointDisplay =
        engine::Ref<engine::Text>(UiObject("Points", panel->gameObject())->AddComponent<engine::Text>());
    GameObject* row = UiObject("Row");
    // The row looks for its texts by the names of its children when it wakes, so it stays inactive
    // until those children exist.
    row->SetActive(false);
    GameObject* plus = UiObject("plus", row);
    plus->AddComponent<engine::Image>();
    auto* plusBtn = plus->AddComponent<engine::Button>();
    auto* trigger = plus->AddComponent<ButtonEventExtensionTrigger>();
    UiObject("Label", UiObject("current", row))->AddComponent<engine::Text>();
    UiObject("Text", UiObject("required", row))->AddComponent<engine::Text>();
    auto* box = row->AddComponent<UIStatBox>();
    row->SetActive(true);
    ASSERT_TRUE(box->value && box->valueReq) << "the row finds its texts under its named children";
    engine::Transform* cost = box->valueReq->transform();
    engine::Transform* points = panel->pointDisplay->transform();
    auto release = [&] {
        engine::PointerEventData e;
        trigger->OnPointerEnter(e);
        trigger->OnPointerDown(e);
        trigger->OnPointerUp(e);
    };
    // The affordable press has to come first. The other one starts two tweens that would still be
    // running and would make the check for no shake fail.
    for (bool affordable : {true, false}) {
        // Moves the points off their place before each press. After the refused press the height
        // reads -5 and not 3, so the shake goes by the display's own rest position and not by
        // where it happens to be.
        points->setLocalPosition({3.0f, 3.0f, 0.0f});
        box->SetBtnsActive(affordable);
        release();
        EXPECT_EQ(engine::Tweens::IsTweeningTarget(cost), !affordable) << affordable;
        EXPECT_EQ(engine::Tweens::IsTweeningTarget(points), !affordable) << affordable;
    }
    EXPECT_FLOAT_EQ(points->localPosition().y, -5.0f) << "the shake starts from the display's rest";
    Step(0.6);
    EXPECT_NEAR(cost->localPosition().x, 0.0f, 1e-3f) << "and ends there";
    EXPECT_NEAR(points->localPosition().x, 0.0f, 1e-3f);
    (void)plusBtn;
}

// The expected figures are read from the knight's own stats, so the test holds whatever values the
// loaded character has. The character data must be set before the knight is made, as the knight's
// stats depend on it.
TEST_F(StatRowTest, EachStatShowsItsTotalItsNextCostAndItsColour) {
    auto* init = GameObject::Create("Init")->AddComponent<InitController>();
    init->StopAllRoutines();
    init->_curCharData = CharData::Load();
    auto* knight = GameObject::Create("Knight")->AddComponent<PlayerController>();
    const std::shared_ptr<CharData::Stat>& stats = knight->charStats();
    ASSERT_NE(stats, nullptr);
    GameObject* row = UiObject("Row");
    row->SetActive(false);
    auto* box = row->AddComponent<UIStatBox>();
    box->title = engine::Ref<engine::Text>(UiObject("title", row)->AddComponent<engine::Text>());
    box->value = engine::Ref<engine::Text>(UiObject("value", row)->AddComponent<engine::Text>());
    box->valueReq = engine::Ref<engine::Text>(UiObject("cost", row)->AddComponent<engine::Text>());
    box->iconBg = engine::Ref<engine::Image>(UiObject("icon", row)->AddComponent<engine::Image>());
    // Listed in the order strength of the type names used below: STR, AGI, INT, VIT. The colour
    // index in each case points into this list.
    box->colors = {"Assets/SCResources/Sprites/UI/Battle/stat_bg_str",
                   "Assets/SCResources/Sprites/UI/Battle/stat_bg_agi",
                   "Assets/SCResources/Sprites/UI/Battle/stat_bg_int",
                   "Assets/SCResources/Sprites/UI/Battle/stat_bg_vit"};
    row->SetActive(true);
    struct Case {
        const char* type;
        int total;
        int cost;
        std::size_t colour;
    };
    for (const Case& c : {Case{"STR", stats->STR(), stats->addCondSTR(), 0},
                          Case{"AGI", stats->AGI(), stats->addCondAGI(), 1},
                          Case{"INT", stats->INT(), stats->addCondINT(), 2},
                          Case{"VIT", stats->VIT(), stats->addCondVIT(), 3}}) {
        box->SetType(c.type);
        EXPECT_EQ(box->title->text(), std::string(c.type) + "_display") << "no texts loaded: the id shows";
        EXPECT_EQ(box->value->text(), std::to_string(c.total)) << c.type;
        // Searching backwards from position 0 tests only the start of the text. The blank after
        // the number matters: without it a cost of 1 would also match a text beginning with 12.
        EXPECT_EQ(box->valueReq->text().rfind(std::to_string(c.cost) + " ", 0), 0u) << c.type;
        EXPECT_EQ(box->iconBg->spriteKey(), box->colors[c.colour]) << c.type;
    }
    // The row still shows VIT from the last turn of the loop. An unknown type changes the title
    // alone, so the value and the colour stay those of VIT.
    box->SetType("LUK");
    EXPECT_EQ(box->title->text(), "LUK_display");
    EXPECT_EQ(box->value->text(), std::to_string(stats->VIT())) << "any other type shows only its name";
    EXPECT_EQ(box->iconBg->spriteKey(), box->colors[3]);
}

}  // namespace
