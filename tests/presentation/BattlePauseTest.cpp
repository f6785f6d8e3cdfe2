// The battle pause from the bundle's own template: it stops the game only once start-up is done,
// every way of closing it resumes, resume hangs itself on the popup manager once, the level
// buttons go round, and giving up the route hands the closing flow to the battle.
#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/core/Time.h"
#include "engine/registry/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventHandlers.h"
#include "game/battle/BattleController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/UISetting.h"
#include "game/town/UIVillageController.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;
using HudState = UIBattleController::State;

// Loads the settings popup from its real template and checks how the popup manager, the battle
// HUD's state, the pause flag and the time scale move together. SetUp creates the controllers the
// popup works on before the template is loaded and registered. A test then sets the game state,
// opens the popup, presses its buttons by path and lets frames pass with Tick so that the slides
// can finish. Checks made right after a press look at the moment before the popup has closed, and
// those after Tick(8) look at the settled state. Without a call to GameState first, opening leaves
// the game running.
class BattlePause : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        init = GameObject::Create("Init")->AddComponent<InitController>();
        // Stops what the component may have started by itself, so the start-up state changes only
        // when a test calls GameState. The first test depends on it not having reached Game.
        init->StopAllRoutines();
        main = GameObject::Create("Main")->AddComponent<MainController>();
        hud = GameObject::Create("Battle HUD")->AddComponent<UIBattleController>();
        lm = LocalizationManager::Instance();
        // The label checks compare with GetLocalText, so the language is requested before any
        // popup opens.
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        tpl =
            engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/Popups/Settings.template");
        // A fatal failure here leaves SetUp before Register can use a missing root, and the
        // framework then skips the test body.
        ASSERT_TRUE(tpl && tpl->root());
        Register({tpl->root()});
    }

    void GameState() { init->setCurState(InitController::State::Game); }
    // Eight ticks of 0.1 s each let the opening slide finish. Tests that care about the very
    // moment of opening call OpenPopup themselves.
    UISetting* Open() {
        pm->OpenPopup("Settings");
        Tick(8);
        return CachedObject::UI_SETTING();
    }
    // Paths start below the popup's root, as in "Panel/ResumeButton". A missing path is reported
    // by name and gives null; Click and Release use the result directly, so their paths must exist
    // in the template.
    GameObject* Find(const std::string& path) {
        engine::Transform* t = Panel("Settings")->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    // Goes through the Button's own click, whereas Release drives the trigger component beside it.
    // Which one a test uses depends on where the button's action hangs.
    void Click(const std::string& path) {
        engine::PointerEventData e;
        Find(path)->GetComponent<engine::Button>()->OnPointerClick(e);
    }
    // The pointer enters first because a trigger set to cancel on drag drops a release that
    // happens outside it.
    void Release(const std::string& path) {
        auto* t = Find(path)->GetComponent<ButtonEventExtensionTrigger>();
        engine::PointerEventData e;
        t->OnPointerEnter(e);
        t->OnPointerDown(e);
        t->OnPointerUp(e);
    }
    // Both signs must agree, the controller's flag and a time scale of exactly zero. Negated, it
    // says only that at least one of them is off.
    bool Paused() { return main->GameIsPaused() && engine::Time::timeScale() == 0.0f; }

    InitController* init = nullptr;
    MainController* main = nullptr;
    UIBattleController* hud = nullptr;
    LocalizationManager* lm = nullptr;
    // Kept as a member so that the asset outlives SetUp, where Register is handed only its root.
    std::shared_ptr<const engine::TemplateAsset> tpl;
};

TEST_F(BattlePause, OpeningBeforeStartUpIsDoneChangesNothing) {
    UISetting* pause = Open();
    // The popup itself does open; only its effect on the game is held back.
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(hud->CurState(), HudState::IDLE);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(pause->bgmLabel->text(), "") << "not refreshed either";
}

TEST_F(BattlePause, ThePauseStopsScaledTimeWhileThePopupItselfAnimates) {
    GameState();
    GameObject* chest = GameObject::Create("Chest");
    // Stands for the running battle. The test ticks about 2 s in all, so this 10 s move is still
    // under way at the last check.
    engine::Tweens::LocalMoveX(chest->transform(), 100.0f, 10.0f);
    Tick(2);
    const float before = chest->transform()->localPosition().x;
    EXPECT_GT(before, 0.0f);

    pm->OpenPopup("Settings");
    // No tick lies between the opening and these checks: the pause takes hold inside OpenPopup,
    // not a frame later.
    EXPECT_EQ(hud->CurState(), HudState::SETTING);
    EXPECT_TRUE(Paused());
    const float panelStart = Find("Panel")->transform()->localPosition().y;
    Tick(3);
    EXPECT_EQ(chest->transform()->localPosition().x, before) << "the battle stands still";
    EXPECT_NE(Find("Panel")->transform()->localPosition().y, panelStart)
        << "the popup slides on unscaled time";

    Tick(5);
    // The press only starts the closing. The game resumes through the manager's last-closed
    // callback, which comes after the slide out, hence the paused check before the ticks and the
    // running one after them.
    Click("Panel/ResumeButton");
    EXPECT_TRUE(Paused()) << "resumed only once the last popup has closed";
    Tick(8);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(hud->CurState(), HudState::IDLE);
    Tick(2);
    EXPECT_GT(chest->transform()->localPosition().x, before) << "and the battle runs on";
}

TEST_F(BattlePause, EveryWayOfClosingResumesAndResumeHangsOnTheManagerOnce) {
    GameState();
    Open();
    Click("Panel/ResumeButton");
    // Pressed again with no tick between, while the popup is still closing. Adding without
    // removing first would leave two listeners here.
    Click("Panel/ResumeButton");
    EXPECT_EQ(pm->lastClosedCallback.listenerCount(), 1u) << "removed before it is added";
    Tick(8);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(pm->lastClosedCallback.empty()) << "ResumeGame takes itself off";

    // The back key steps back in the queue; ResumeGame was never hung, the disable resumes.
    Open();
    EXPECT_TRUE(Paused());
    // The flag is up only around the call, so the frames that follow do not see the back key as
    // pressed.
    pm->escapeClicked = true;
    pm->OpenPreviousPopup(true, false);
    pm->escapeClicked = false;
    Tick(8);
    EXPECT_FALSE(pm->IsPopupInQueue("Settings"));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(hud->CurState(), HudState::IDLE);
}

TEST_F(BattlePause, LevelButtonsGoRoundAndReturnIsOnlyOfferedInBattle) {
    GameState();
    UISetting* pause = Open();
    EXPECT_EQ(pause->bgmLabel->text(), lm->GetLocalText("bgm_med"));
    EXPECT_FALSE(pause->returnBtn->interactable()) << "not in a battle";
    // The music level starts at medium, and three releases take it through high and off to low.
    Release("Panel/MusicButton");
    EXPECT_EQ(pause->bgmLabel->text(), lm->GetLocalText("bgm_high"));
    Release("Panel/MusicButton");
    EXPECT_EQ(pause->bgmLabel->text(), lm->GetLocalText("bgm_off"));
    EXPECT_FALSE(pause->musicBtn->interactable()) << "the off look";
    // Release reaches the trigger and not the Button, so the switched-off look does not block the
    // press that brings the music back.
    Release("Panel/MusicButton");
    EXPECT_EQ(pause->bgmLabel->text(), lm->GetLocalText("bgm_low")) << "still pressable when off";
    Release("Panel/SfxButton");
    EXPECT_EQ(pause->sfxLabel->text(), lm->GetLocalText("sfx_high"));

    main->setCurState(MainController::State::BATTLE);
    // The popup is already open, so its buttons are worked out again by hand after the change of
    // state.
    pause->RefreshButtons();
    EXPECT_TRUE(pause->returnBtn->interactable());
}

TEST_F(BattlePause, GivingUpHandsTheClosingFlowToTheBattleAndWalksBackToTown) {
    GameState();
    GameObject* battleGo = GameObject::Create("BATTLE");
    auto* battle = battleGo->AddComponent<BattleController>();
    // A projectile and the town's setting button are there to be switched off; both are checked
    // right after the press, before any frame has passed.
    auto* projectile = GameObject::Create("Bolt")->AddComponent<ProjectileController>();
    GameObject* townGo = GameObject::CreateWith<engine::RectTransform>("Town HUD");
    auto* town = townGo->AddComponent<UIVillageController>();
    auto* settingButton =
        GameObject::CreateWith<engine::RectTransform>("Setting", townGo)->AddComponent<engine::Button>();
    town->settingBtn = engine::Ref<engine::Button>(settingButton);
    main->setCurState(MainController::State::BATTLE);

    Open();
    EXPECT_TRUE(Paused());
    Click("Panel/ReturnButton");
    EXPECT_FALSE(projectile->interactable);
    EXPECT_FALSE(settingButton->interactable());
    EXPECT_TRUE(DialogueList::DialogueRunning());
    // One listener waits for the popup to close, and that carries the battle into its closing
    // flow.
    EXPECT_EQ(pm->lastClosedCallback.listenerCount(), 1u);

    Tick(8);  // the popup closes; the battle's closing flow runs
    EXPECT_TRUE(pm->lastClosedCallback.empty());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(battle->CurState(), BattleController::State::GO_TO_NEXT_SCENE);
    // Turns seconds into ticks of 0.1 s. The cast cuts off fractions and the extra tick makes up
    // for it: a delay of 1.25 s would give 12 + 1 ticks, or 1.3 s.
    Tick(static_cast<int>(main->endBattleDelay * 10.0f) + 1);
    EXPECT_EQ(battle->CurState(), BattleController::State::GO_TO_VILLAGE);
}

}  // namespace
}  // namespace popup_test
