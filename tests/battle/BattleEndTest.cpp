// A route's end on the stepped clock: the victory check's distance and target, the result routine
// for a live and a defeated knight, the steps from the chest to the result screens, the walk-out
// with the signboard, the return to the town, leaving from the settings, and the back key.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/sprite/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "game/battle/BattleController.h"
#include "game/battle/UIBattleEnd.h"
#include "game/battle/UIResult_Endless.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/Resources.h"
#include "game/playerdata/LevelSave.h"
#include "game/presentation/UIScreenFade.h"
#include "tests/battle/BattleFixture.h"

namespace {

using BState = BattleController::State;

// Adds two helpers to the small main scene: one brings a fight to the point where only the
// marker's distance decides victory, the other tells whether the route left a record in the save
// slot.
class BattleEndTest : public BattleFixture {
  protected:
    /// The fight of the long stage (its script never ends here), the marker placed by hand.
    engine::GameObject* FightWithMarkerAt(float distance) {
        // The long stage keeps its script from finishing and switching things on by itself, so the
        // marker's place is the test's alone. No frame is stepped after placing it, so a caller
        // can still change the scene before the victory check sees it.
        EnterStage(kLongStage);
        UntilFight();
        engine::GameObject* marker = battle->checkpointGO();
        // A fatal assertion needs a function returning void, so this one records the failure and
        // returns null by hand.
        EXPECT_NE(marker, nullptr);
        if (!marker) return nullptr;
        engine::Vector3 k = knight->transform()->position();
        // Offset along x only, so the distance to the knight is exactly the argument. It is placed
        // before being switched on, so it is never active at an old position.
        marker->transform()->setPosition({k.x + distance, k.y, k.z});
        marker->SetActive(true);
        return marker;
    }

    // Looks the route up by its catalogue name. A missing level save and one without stages both
    // count as not recorded; which stage was won is not checked here.
    bool StageRecorded() {
        LevelSavePtr save = slot->GetLevelSave("Test Route");
        return save && !save->stageSaves.empty();
    }
};

TEST_F(BattleEndTest, TheKnightWinsJustInsideTheDistanceAndNotExactlyAtIt) {
    // The limit is 100 and is exclusive: 99.9 wins, 100.0 does not.
    for (auto [distance, wins] : {std::pair{99.9f, true}, std::pair{100.0f, false}}) {
        SCOPED_TRACE(distance);
        FightWithMarkerAt(distance);
        // The two single frames are checked apart: the knight's state changes in the first, the
        // battle's in the second. Merging the steps would lose that order.
        Step(kFrame);
        EXPECT_EQ(knight->CurState() == PlayerController::State::VICTORY, wins);
        Step(kFrame);
        EXPECT_EQ(battle->CurState() == BState::RESULT, wins) << "the victory routine moves on a frame later";
        // Both outcomes go back to the town, so the next pass enters a new battle.
        FinishChange(MainController::State::VILLAGE);
    }
}

TEST_F(BattleEndTest, AnEnabledChestIsTheTargetBeforeTheMarker) {
    // The two cases mirror each other. With the chest at 50 the knight wins though the marker is
    // at 500; with the chest at 500 he does not, though the marker at 50 is well inside the limit.
    // Taking the nearer of the two would fail the second case.
    for (auto [chestAt, markerAt, wins] :
         {std::tuple{50.0f, 500.0f, true}, std::tuple{500.0f, 50.0f, false}}) {
        SCOPED_TRACE(chestAt);
        FightWithMarkerAt(markerAt);
        engine::Vector3 k = knight->transform()->position();
        chest->setEnabled(true);  // enabling places it ahead of the spawn point; then it is moved
        chest->transform()->setPosition({k.x + chestAt, k.y, k.z});
        Step(kFrame);
        EXPECT_EQ(knight->CurState() == PlayerController::State::VICTORY, wins);
        // Switched off again so that the next pass's enable is a real change and places the chest
        // anew before it is moved.
        chest->setEnabled(false);
        FinishChange(MainController::State::VILLAGE);
    }
}

TEST_F(BattleEndTest, WithNoDialogueTheClosingHandlerRunsAtOnceOnANormalAndADeliveryStage) {
    for (bool isQuest : {false, true}) {
        SCOPED_TRACE(isQuest);
        // A new delivery on each pass, so the completed flag cannot carry over. An empty name
        // means no delivery is running, and the flag must then stay false to the end.
        slot->curDelivery = std::make_shared<OngoingDelivery>();
        slot->curDelivery->name = isQuest ? "Parcel" : "";
        // The delivery is stage 0 of level 1, the normal stage is stage 1 of level 0.
        main->setCurSelectedLevel(SelectedLevel(isQuest ? 1 : 0, isQuest ? 0 : kLongStage, false, isQuest));
        EnterBattle();
        UntilFight();
        engine::GameObject* marker = battle->checkpointGO();
        ASSERT_NE(marker, nullptr);
        // Distance zero, so the next victory check passes at once.
        marker->transform()->setPosition(knight->transform()->position());
        marker->SetActive(true);
        engine::Log::StartCapture();
        Step(kFrame);
        EXPECT_EQ(knight->CurState(), PlayerController::State::VICTORY) << "in the same frame";
        // The fixture's reaction tables are empty, so neither the delivery's closing line by id nor
        // a post-battle line opens.
        EXPECT_FALSE(DialogueList::DialogueRunning());
        // Getting this far shows that the chain does not wait for a dialogue that never opened.
        StepUntil([&] { return battle->CurState() == BState::RESULT_FINAL; });
        EXPECT_EQ(slot->curDelivery->completed, isQuest)
            << "the victory routine completes a running delivery";
        FinishChange(MainController::State::VILLAGE);
    }
}

TEST_F(BattleEndTest, AWonRouteIsRecordedAndWalksThroughTheResultScreensBackToTheTown) {
    // The catalogue holds two worlds, so 1 is a valid index. It is only pending here and becomes
    // the current world during the walk-out.
    slot->nextWorldIndex = 1;
    SelectedLevel recorded;
    // Starts at -1 so that a listener never called cannot pass for a recorded time, as the fight's
    // time is above zero.
    float recordedTime = -1.0f;
    battle->OnSetStageComplete.AddListener(nullptr, [&](SelectedLevel s, float t) {
        recorded = s;
        recordedTime = t;
    });
    FightWithMarkerAt(10.0f);
    StepUntil([&] { return battle->CurState() == BState::RESULT; });
    // Copied now because leaving the battle sets the clock back to zero. The recorded time must
    // equal this value even though more frames pass before the battle counts as ended.
    const float fightTime = battle->gameTime;
    EXPECT_GT(fightTime, 0.0f);
    StepUntil([&] { return battle->GameIsEnd(); });
    EXPECT_TRUE(StageRecorded());
    EXPECT_EQ(recorded.stage, kLongStage);
    EXPECT_FLOAT_EQ(recordedTime, fightTime);
    EXPECT_FLOAT_EQ(curtain->alpha(), 0.0f) << "a live knight's result does not fade";

    // No chest items: straight on through the loot to the result screen.
    StepUntil([&] { return battle->CurState() == BState::RESULT_FINAL; });
    EXPECT_TRUE(result->enabled());
    EXPECT_EQ(result->CurState(), UIResultController::State::LEVEL_UP);
    // The experience picked up in the fight has been handed to the knight by the time the result
    // opens.
    EXPECT_EQ(knight->accEXP, battle->collectedExp);

    // Setting the state stands in for the player closing the screen; nothing else in the test
    // moves the battle on.
    result->setCurState(UIResultController::State::CLOSED);
    // Running into the limit does not fail by itself, so the state is asserted afterwards.
    StepUntil([&] { return battle->CurState() == BState::GO_TO_NEXT_SCENE; }, 1.0);
    ASSERT_EQ(battle->CurState(), BState::GO_TO_NEXT_SCENE)
        << "the result's close ends the battle 0.5 s later";
    EXPECT_EQ(knight->CurState(), PlayerController::State::WALK);
    EXPECT_FALSE(hud->enabled());
    EXPECT_TRUE(townHud->signboard->gameObject()->activeSelf());
    // The delay is measured on the unscaled clock. Both ends are noticed only at whole frames,
    // hence the tolerance of two.
    const float walkOut = engine::Time::unscaledTime();
    StepUntil([&] { return battle->CurState() == BState::GO_TO_VILLAGE; });
    EXPECT_NEAR(engine::Time::unscaledTime() - walkOut, main->endBattleDelay, 2 * kFrame);
    // The world has already changed here, before the town is entered.
    EXPECT_EQ(slot->CurrentWorldIndex(), 1) << "a normal level moves on to the pending world";
    // Taken while both objects live. These references turn false once their object is destroyed,
    // where a raw pointer would dangle.
    engine::Ref<engine::Transform> container = battle->mainContainer;
    engine::Ref<engine::GameObject> marker(battle->checkpointGO());
    StepUntil([&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
    EXPECT_FALSE(battle->enabled());
    EXPECT_FALSE(container) << "leaving destroys the container";
    EXPECT_FALSE(marker) << "and everything made under it";
    EXPECT_EQ(battle->gameTime, 0.0f);
}

TEST_F(BattleEndTest, ADefeatFadesToBlackRecordsNothingAndStillShowsTheResult) {
    // Far beyond the distance of 100, so no victory can get ahead of the defeat.
    FightWithMarkerAt(5000.0f);
    // Health goes to zero before the state is set, so the result routine finds a dead knight. The
    // settings are barred within the same call, before any frame is stepped.
    knight->charStats()->setHP(0.0f);
    knight->setCurState(PlayerController::State::DEFEATED);
    EXPECT_FALSE(battle->canOpenSettings);
    // The defeat pose plays out first (its clip is 1.6 s).
    StepUntil([&] { return battle->CurState() == BState::RESULT; }, 3.0);
    // The limit leaves 0.2 s of slack over the half-second fade.
    StepUntil([&] { return curtain->alpha() >= 1.0f; }, 0.7);
    EXPECT_FLOAT_EQ(curtain->alpha(), 1.0f) << "the screen fades to black over half a second";
    StepUntil([&] { return battle->CurState() == BState::RESULT_FINAL; });
    EXPECT_EQ(battle->CurState(), BState::RESULT_FINAL);
    EXPECT_FALSE(StageRecorded());
}

TEST_F(BattleEndTest, TheSignboardFollowsTheWorldsTransitionName) {
    struct Case {
        std::string transitionName, locationID, area, route;
    };
    // With no transition name the area falls back to VILLAGE and the route to the location. A bar
    // splits the name into area and route: transition_to gives TO, and headquarters_lobby gives
    // HEADQUARTERS LOBBY. Without a bar the whole name is the area and the location id the route,
    // with hq written out as HEADQUARTERS. Underscores become spaces and all is upper case.
    const Case cases[] = {
        {"", "duskvale", "VILLAGE", "DUSKVALE"},
        {"transition_to|headquarters_lobby", "duskvale", "TO", "HEADQUARTERS LOBBY"},
        {"headquarters lobby", "hq hall", "HEADQUARTERS LOBBY", "HEADQUARTERS HALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transitionName);
        // A new record each time: the location id is worked out once.
        auto& worldRef = init->CurGameData()->worlds[static_cast<std::size_t>(slot->CurrentWorldIndex())];
        // Filled with just the name, the levels and the two fields under test; the rest stays at
        // its defaults. worldRef refers to the slot in the catalogue, so assigning to it replaces
        // the world the battle will read.
        auto world = std::make_shared<GameData::World>();
        world->name = worldRef->name;
        world->assignedLevels = worldRef->assignedLevels;
        world->transitionName = c.transitionName;
        world->_locationID = c.locationID;
        worldRef = world;
        EnterStage(kLongStage);
        UntilFight();
        // Called directly to skip the victory and the result screens, which play no part in the
        // sign's text.
        battle->EndBattle();
        StepUntil([&] { return battle->CurState() == BState::GO_TO_NEXT_SCENE; }, 0.5);
        EXPECT_EQ(townHud->signboardArea->text(), c.area);
        EXPECT_EQ(townHud->signboardRoute->text(), c.route);
        StepUntil(
            [&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
    }
}

TEST_F(BattleEndTest, LeavingFromTheSettingsWalksANormalStageOutAndShowsAnEndlessStagesResult) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless);
        // Written on both passes and before entering, because the stage belongs to the catalogue
        // that the whole test shares.
        init->CurGameData()->levels[0]->stages[kLongStage]->isEndless = endless;
        EnterStage(kLongStage);
        // Before the delayed start: leaving must also cancel it.
        battle->CloseGame();
        // No frame is stepped between the call and this check, so the state must change inside
        // CloseGame itself.
        EXPECT_EQ(battle->CurState(), endless ? BState::RESULT : BState::GO_TO_NEXT_SCENE);
        EXPECT_FALSE(main->GameIsPaused());
        // The condition is never true, so this simply runs 3 s, giving a start that was not
        // cancelled time to show itself.
        StepUntil([&] { return false; }, 3.0);
        EXPECT_NE(battle->CurState(), BState::IDLE) << "the delayed start was killed";
        EXPECT_NE(battle->CurState(), BState::BATTLE);
        if (endless) {
            // The endless pass has a result screen in its way, and the battle goes on to the town
            // only after that is closed.
            StepUntil([&] { return battle->CurState() == BState::RESULT_FINAL; });
            EXPECT_TRUE(result->enabled());
            result->setCurState(UIResultController::State::CLOSED);
        }
        StepUntil(
            [&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
        EXPECT_EQ(main->CurState(), MainController::State::VILLAGE);
        EXPECT_FALSE(main->deadFlow) << "leaving before the fight is no defeat";
        EXPECT_EQ(slot->totalDeath, 0);
        if (!endless) {
            EXPECT_FALSE(StageRecorded()) << "a normal route left early is not won";
        }
    }
}

TEST_F(BattleEndTest, OnlyANormalLevelsWalkOutMovesToThePendingWorld) {
    for (auto [isQuest, world] : {std::pair{false, 1}, std::pair{true, 0}}) {
        SCOPED_TRACE(isQuest);
        // Both indices are set again on each pass: the normal level leaves the slot at world 1,
        // and without the reset the delivery would start there instead of at 0.
        slot->nextWorldIndex = 1;
        slot->setCurrentWorldIndex(0);
        EnterStage(isQuest ? 0 : kLongStage, isQuest);
        battle->CloseGame();
        StepUntil(
            [&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
        EXPECT_EQ(slot->CurrentWorldIndex(), world);
    }
}

TEST_F(BattleEndTest, TheBackKeyMayOpenTheSettingsOnlyAfterTheThresholdAndNeverAfterTheEnd) {
    enum class Ending { None, ScriptOver, Defeat, EndBattle };
    // None is the control that proves the flag does come on; in the other three an ending comes
    // before the threshold and must keep it off.
    for (Ending ending : {Ending::None, Ending::ScriptOver, Ending::Defeat, Ending::EndBattle}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // The threshold past the fight's start, so every ending can come first.
        battle->openSettingsThreshold = 4.0f;
        // The empty stage's script is over as soon as the fight starts, so ScriptOver needs no
        // further action below.
        EnterStage(ending == Ending::ScriptOver ? kEmptyStage : kLongStage);
        UntilFight();
        EXPECT_FALSE(battle->canOpenSettings);
        if (ending == Ending::Defeat) knight->charStats()->setHP(0.0f);
        if (ending == Ending::EndBattle) battle->EndBattle();
        // For None this stops as soon as the flag is set. For the others it runs the full 2 s,
        // which must reach past the threshold for the check to mean anything.
        StepUntil([&] { return battle->canOpenSettings; }, 2.0);
        EXPECT_EQ(battle->canOpenSettings, ending == Ending::None);
        // Health is restored so that the defeat pass does not leave a dead knight for the next
        // battle.
        knight->charStats()->setHP(100.0f);
        // EndBattle is already on its way to the town, so it is only waited for; the other passes
        // still have to be taken there.
        if (ending == Ending::EndBattle)
            StepUntil(
                [&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
        else
            FinishChange(MainController::State::VILLAGE);
    }
}

TEST_F(BattleEndTest, TheToVillageButtonShowsWhileOnAndEndsTheBattleOnlyWhenShown) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Battle End");
    auto* btnGo = engine::GameObject::CreateWith<engine::RectTransform>("To Village", go);
    auto* end = go->AddComponent<UIBattleEnd>();
    // The button is wired before the component is switched off, since it is the switching off that
    // has to hide it.
    end->btnToVillage = engine::Ref<engine::Button>(btnGo->AddComponent<engine::Button>());
    end->setEnabled(false);
    EXPECT_FALSE(btnGo->activeSelf()) << "hidden while the component is off";
    EnterStage(kLongStage);
    UntilFight();
    // Invoking the event directly gets round the hidden object, so it is the handler that has to
    // ignore the click.
    end->btnToVillage->onClick().Invoke();
    Step(kFrame);
    EXPECT_EQ(battle->CurState(), BState::BATTLE) << "a hidden button does nothing";
    end->setEnabled(true);
    EXPECT_TRUE(btnGo->activeSelf());
    end->btnToVillage->onClick().Invoke();
    // The knight is moved to minX within the click itself, before any frame is stepped.
    EXPECT_EQ(knight->transform()->localPosition().x, knight->minX);
    StepUntil([&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
    end->setEnabled(false);
    EXPECT_FALSE(btnGo->activeSelf());
}

TEST_F(BattleEndTest, TheEndlessSummarySlidesInWithTheRoutesFiguresAndParksWhenOff) {
    // The duration is cut to whole seconds, not rounded: 61.9 gives 61.
    EXPECT_EQ(UIResult_Endless::Summary(61.9f, 40, 12, 3), "Duration: 61\nCoin: 40\nEXP: 12\nItems: 3");
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Endless Result");
    auto* textGo = engine::GameObject::CreateWith<engine::RectTransform>("Text", go);
    auto* card = go->AddComponent<UIResult_Endless>();
    card->text = engine::Ref<engine::TextMesh>(textGo->AddComponent<engine::TextMesh>());
    EXPECT_FALSE(card->enabled()) << "off when made";
    // The card is already off, so this first call changes nothing. The on and off that follow are
    // a real change, and parking at hideX is checked after it.
    card->setEnabled(false);
    card->setEnabled(true);
    card->setEnabled(false);
    EXPECT_EQ(go->transform()->localPosition().x, main->hideX);
    // Set before the card is switched on, because the text is built at that moment and checked
    // without a step. 7.5 s reads as 7.
    battle->gameTime = 7.5f;
    battle->collectedCoin = 9;
    battle->collectedExp = 4;
    card->setEnabled(true);
    EXPECT_EQ(card->text->text(),
              "Duration: 7\nCoin: 9\nEXP: 4\nItems: " + std::to_string(slot->collectedItems.size()));
    Step(UIResult_Endless::SLIDE_TIME + kFrame);
    EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-3f);
}

}  // namespace

// The shipped curtain and popup layer: on a defeat the curtain goes among the UI, over the battle's
// HUD and under the result popups, whose buttons still take the taps; at the front (a scene change)
// it takes every tap.
TEST_F(BattleEndTest, ADefeatsCurtainDarkensTheHudButLeavesTheResultPopupsOnTopForTaps) {
    // The loaded prefab is only read from: the popups' sorting is copied and the curtain cloned,
    // so the test follows the shipped settings.
    auto* shipped =
        Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    ASSERT_NE(shipped, nullptr);
    engine::Transform* shippedFade = shipped->transform()->Find("ScreenFade");
    engine::Transform* shippedPopups = shipped->transform()->Find("MainCanvas/PopupManager");
    ASSERT_TRUE(shippedFade && shippedPopups);
    engine::Canvas* popupSorting = shippedPopups->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(popupSorting, nullptr) << "the popups sort on a canvas of their own";

    // Fixes the screen size so that the point tapped below, (640, 360), is its centre.
    engine::Screen::SetSize(1280, 720);
    // Stretches an object over its whole parent: anchors at opposite corners and no extra size.
    // All layers then cover the centre, and only their sorting decides which takes the tap. It
    // needs an object made with a RectTransform, as the cast is not checked.
    auto fill = [](engine::GameObject* go) {
        auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
        rt->setAnchorMin({0.0f, 0.0f});
        rt->setAnchorMax({1.0f, 1.0f});
        rt->setSizeDelta({0.0f, 0.0f});
        return go;
    };
    auto* mainCanvas = engine::GameObject::CreateWith<engine::RectTransform>("MainCanvas");
    mainCanvas->AddComponent<engine::Canvas>();
    auto* hudButton = fill(engine::GameObject::CreateWith<engine::RectTransform>("HudButton", mainCanvas));
    hudButton->AddComponent<engine::Image>();
    auto* popups = fill(engine::GameObject::CreateWith<engine::RectTransform>("PopupManager", mainCanvas));
    auto* sorting = popups->AddComponent<engine::Canvas>();
    sorting->setOverrideSorting(popupSorting->overrideSorting());
    sorting->setSortingLayerName(popupSorting->sortingLayerName());
    sorting->setSortingOrder(popupSorting->sortingOrder());
    auto* add = fill(engine::GameObject::CreateWith<engine::RectTransform>("Add", popups));
    add->AddComponent<engine::Image>();

    // Cloned without a parent, so the curtain sorts by its own settings and not as a child of the
    // canvas above.
    engine::GameObject* curtainGo = engine::Instantiate(shippedFade->gameObject(), nullptr);
    auto* shippedCurtain = curtainGo->GetComponent<UIScreenFade>();
    ASSERT_NE(shippedCurtain, nullptr);
    const engine::Vector2 centre{640.0f, 360.0f};

    shippedCurtain->SendToFront();
    shippedCurtain->Fade(1.0f, 0.5f, true);
    // 0.6 s outlasts the half-second fade, so the curtain is fully dark when it is tapped.
    Step(0.6);
    engine::GameObject* top = engine::EventSystem::Get().RaycastTop(centre);
    ASSERT_NE(top, nullptr);
    // The hit may be an object inside the curtain, so its ancestry is checked and not its
    // identity.
    EXPECT_TRUE(top->transform()->IsChildOf(curtainGo->transform())) << "in front it takes every tap";

    shippedCurtain->SendToBack();
    Step(0.1);
    EXPECT_EQ(engine::EventSystem::Get().RaycastTop(centre), add) << "the result's buttons stay on top";
    // With the popup's button out of the way the same tap falls to the next layer. That must be
    // something other than the HUD button, and not nothing.
    add->SetActive(false);
    top = engine::EventSystem::Get().RaycastTop(centre);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top, hudButton) << "the battle's HUD lies under the curtain";
}
