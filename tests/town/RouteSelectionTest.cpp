// The chosen route stage and the route-selection popup's two lists.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/Instantiate.h"
#include "game/battle/UILevelController.h"
#include "game/battle/UILevelSlot.h"
#include "game/dialogue/DialogueList.h"
#include "game/records/SelectedLevel.h"
#include "game/services/IGameServiceHandler.h"
#include "game/services/NativeMessageController.h"
#include "game/town/RankingController.h"
#include "support/NativeAlerts.h"

namespace {

/// A game service whose sign-in the test answers; it counts the achievements screens it shows.
class ScriptedGameService : public Quillora::GameServices::IGameServiceHandler {
  public:
    // One flag answers GetCurrentState, IsConnected and IsSignedIn, so the three cannot disagree
    // within a test.
    bool connected = false;
    int screensShown = 0;
    int signIns = 0;
    // Holds the completion callback of the latest Init until the test calls it, which lets a test
    // look at the state between the request and its answer.
    std::function<void(bool)> pendingReply;

    // Does not answer by itself: it counts the attempt and stores the callback. Calling
    // pendingReply with true or false plays the service's reply.
    void Init(bool, std::function<void(bool)> onInitComplete) override {
        ++signIns;
        pendingReply = std::move(onInitComplete);
    }
    Quillora::GameServices::State GetCurrentState() override {
        return connected ? Quillora::GameServices::State::Connected
                         : Quillora::GameServices::State::Disconnected;
    }
    bool IsConnected() override { return connected; }
    void ShowAchsUI() override { ++screensShown; }
    // The remaining overrides satisfy the interface with empty bodies or fixed answers; callbacks
    // passed to them are dropped and not called.
    void SubmitAchievement(const std::string&) override {}
    void EnableGameServiceState() override {}
    void DisableGameServiceState() override {}
    bool IsGameServiceAvailable() override { return true; }
    void MakeGameServiceAvailable(std::function<void(bool)>) override {}
    bool IsSignedIn() override { return connected; }
    void RequestPlayerData(std::function<void(Quillora::GameServices::Player)>) override {}
    Quillora::GameServices::Player GetPlayerData() override { return {}; }
    void SubmitLeaderboard(const std::string&, std::int64_t) override {}
    void SubmitTimeToLeaderboard(const std::string&, std::int64_t) override {}
};

// Builds the route popup by hand from bare objects instead of a shipped prefab, so each test has
// just the widgets made here. btnRoutes stays unset unless a test fills it.
class RouteSelection : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        auto* popupGo = engine::GameObject::CreateWith<engine::RectTransform>("Level Selection");
        // The popup is switched off before its controller is added, so the scroll view and slot
        // template are in place by the time a test activates it and the lists are built.
        popupGo->SetActive(false);
        auto* viewGo = engine::GameObject::CreateWith<engine::RectTransform>("Scroll", popupGo);
        auto* list = viewGo->AddComponent<engine::ScrollRect>();
        auto* listContent = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewGo);
        list->setContent(static_cast<engine::RectTransform*>(listContent->transform()));
        auto* tmplGo = engine::GameObject::CreateWith<engine::RectTransform>("Slot", popupGo);
        tmplGo->AddComponent<engine::Button>();
        auto* slotTemplate = tmplGo->AddComponent<UILevelSlot>();
        // The template itself stays hidden, and Shown and SlotAt skip inactive slots as well.
        tmplGo->SetActive(false);
        popup = popupGo->AddComponent<UILevelController>();
        popup->scrollView = engine::Ref<engine::ScrollRect>(list);
        popup->levelSlotTemplate = engine::Ref<UILevelSlot>(slotTemplate);
        // Area slots unlock by general rank, which this controller works out from the slot's step.
        engine::GameObject::Create("Ranking")->AddComponent<RankingController>();
    }

    /// The shown slots' indexes and whether each is unlocked ("0+ 1-").
    std::string Shown() {
        // Each visible slot adds three characters, index, sign and space, so a test comparing the
        // first six looks at the first two slots and ignores the rest of the catalogue.
        std::string out;
        for (const auto& ref : popup->levelSlots)
            if (ref && ref->gameObject()->activeSelf())
                out += std::to_string(ref->curIndex) + (ref->unlocked ? "+ " : "- ");
        return out;
    }

    // Searches by the slot's own index and not by its place in the list, because a hidden world
    // leaves a gap: index 2 can be the second slot shown. Null means no visible slot has that
    // index.
    UILevelSlot* SlotAt(int index) {
        for (const auto& ref : popup->levelSlots)
            if (ref && ref->gameObject()->activeSelf() && ref->curIndex == index) return ref.get();
        return nullptr;
    }

    UILevelController* popup = nullptr;
};

TEST_F(RouteSelection, SelectedLevelNamesClampInTheCurrentWorldOnly) {
    const GameData& data = *init->CurGameData();
    const auto& route = data.GetLevel(world->assignedLevels[0].name);
    ASSERT_NE(route, nullptr);
    const int last = static_cast<int>(route->stages.size()) - 1;
    struct Case {
        int stage;
        int nameOf;
    };
    // The stage field keeps the number it was given, and the clamp applies when the name is read.
    // With 7 the field stays 7 while the name is that of the last stage; with -1 the name is that
    // of the first.
    for (const Case c : {Case{0, 0}, Case{7, last}, Case{-1, 0}}) {
        SelectedLevel s(0, c.stage, false, false);
        EXPECT_EQ(s.stage, c.stage);
        EXPECT_EQ(s.levelName(), route->name);
        EXPECT_EQ(s.stageName(), route->stages[static_cast<std::size_t>(c.nameOf)]->name) << c.stage;
    }
    // With the third argument true the name comes from compiledStages, the final runs, and not
    // from the plain stage list.
    EXPECT_EQ(SelectedLevel(0, 1, true, false).stageName(), route->compiledStages[1]->stage->name);
    // The world form is not clamped, and indexes out of range give empty names.
    EXPECT_EQ(SelectedLevel(0, 0, 7).stageName(), "");
    // An index of 99 in either of the first two places of the world form gives an empty name. So
    // does a level of 99 in the other form: the clamp covers stages, not levels.
    EXPECT_EQ(SelectedLevel(99, 0, 0).levelName(), "");
    EXPECT_EQ(SelectedLevel(0, 99, 0).levelName(), "");
    EXPECT_EQ(SelectedLevel(99, 0, true, false).levelName(), "");
    EXPECT_EQ(SelectedLevel(0, 0, 0).levelName(), route->name);
}

TEST_F(RouteSelection, AreasUnlockByReadinessRankAndTierAndHiddenWorldsKeepTheirPlace) {
    const auto& worlds = init->CurGameData()->worlds;
    ASSERT_GE(worlds.size(), 3u);
    // Readiness is switched on for all worlds first, so what differs below is the hiding of world
    // 1 and the rank needed by world 2.
    for (const auto& w : worlds) w->isReady = true;
    worlds[1]->hideInUI = true;
    // minimumRank counts from zero while the general rank counts from one, so 1 here asks for B.
    // Step 1 is C and leaves the area locked; step 10 is B-9 and opens it.
    worlds[2]->minimumRank = 1;  // needs general rank 2 (B)
    worlds[2]->maxTier = 0;
    slot->setMaxItemTier(5);
    slot->rank = 1;
    popup->gameObject()->SetActive(true);
    popup->setCurState(UILevelController::State::AREAS);
    // World 1 is left out of the list, but world 2 still carries index 2, so a tap on it leads to
    // the right world.
    EXPECT_EQ(Shown().substr(0, 6), "0+ 2- ") << Shown();
    slot->rank = 10;
    // The rank was written straight to the slot, so the open list has to be refreshed to show it.
    popup->Refresh();
    EXPECT_EQ(Shown().substr(0, 6), "0+ 2+ ");

    // Choosing the current world does nothing; another one moves the save there.
    SlotAt(0)->OnBtn_LevelSlot();
    EXPECT_FALSE(popup->buttonSlotClicked);
    // The choice takes effect in two stages: the tap changes the save's current world and starts
    // the dialogue state, and the walk begins when the last popup has closed.
    SlotAt(2)->OnBtn_LevelSlot();
    EXPECT_EQ(slot->CurrentWorldIndex(), 2);
    EXPECT_TRUE(popup->areaSlotClicked);
    EXPECT_TRUE(popup->buttonSlotClicked);
    EXPECT_TRUE(DialogueList::DialogueRunning());
    popup->OnLastPopupClosed();
    EXPECT_EQ(town->walkingTo, VillageController::WalkingTo::VILLAGE)
        << "the knight walks to the chosen town";
    // The running flag is static and would carry over into later tests if left set.
    DialogueList::setDialogueRunning(false);
}

TEST_F(RouteSelection, RoutesInBothDifficultiesAndChoosingOne) {
    ASSERT_GE(world->assignedLevels.size(), 2u);
    slot->levelSaves.clear();
    // Two stage saves against a stageCount of 2, but no final run yet. That is enough to list the
    // first route as open in normal difficulty; the second stays locked, and so does the first in
    // hard.
    auto done = std::make_shared<LevelSave>(world->assignedLevels[0].name);
    done->stageCount = 2;
    done->stageSaves = {std::make_shared<StageSave>(), std::make_shared<StageSave>()};
    slot->levelSaves.push_back(done);
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(popup->CurState(), UILevelController::State::ROUTES);
    EXPECT_EQ(Shown().substr(0, 6), "0+ 1- ");
    popup->OnBtn_Difficulty();
    EXPECT_TRUE(popup->IsHard());
    EXPECT_EQ(Shown().substr(0, 6), "0- 1- ") << "hard needs a finished final run";
    // One successful entry in compiledStageSaves opens the route in hard. The second route has no
    // save of its own and stays locked.
    done->compiledStageSaves.push_back(std::make_shared<StageSave>(65.0f, true));
    popup->Refresh();
    EXPECT_EQ(Shown().substr(0, 6), "0+ 1- ");

    SlotAt(0)->OnBtn_LevelSlot();
    ASSERT_TRUE(main->CurSelectedLevel());
    // A choice made in hard difficulty selects the final run, at stage 1. The level is an index
    // into the whole catalogue and not the position of the slot, so it is looked up by name.
    EXPECT_TRUE(main->CurSelectedLevel()->isFinal);
    EXPECT_EQ(main->CurSelectedLevel()->stage, 1);
    EXPECT_EQ(main->CurSelectedLevel()->level,
              init->CurGameData()->GetLevelIndex(world->assignedLevels[0].name));
    EXPECT_TRUE(popup->levelIsSelected);
    EXPECT_TRUE(popup->buttonSlotClicked);
    EXPECT_FALSE(popup->areaSlotClicked);

    // The earlier selection must survive the tap, which is why its level is compared again.
    SlotAt(1)->OnBtn_LevelSlot();  // a locked route answers nothing
    EXPECT_EQ(main->CurSelectedLevel()->level,
              init->CurGameData()->GetLevelIndex(world->assignedLevels[0].name));

    // Closing the popup clears the mark that a slot was clicked, so a close is not taken for a
    // choice.
    popup->OnBtn_Close();
    EXPECT_FALSE(popup->buttonSlotClicked);
    DialogueList::setDialogueRunning(false);
}

TEST_F(RouteSelection, AHeldUnlockedSlotTakesThePressedTint) {
    ASSERT_GE(world->assignedLevels.size(), 2u);
    slot->levelSaves.clear();
    auto done = std::make_shared<LevelSave>(world->assignedLevels[0].name);
    done->stageCount = 2;
    done->stageSaves = {std::make_shared<StageSave>(), std::make_shared<StageSave>()};
    slot->levelSaves.push_back(done);
    popup->gameObject()->SetActive(true);
    ASSERT_EQ(Shown().substr(0, 6), "0+ 1- ");
    const engine::Color white = engine::Color::white();
    // 0xC8 is 200, or about 0.78 of full brightness, and 0x7F is 127, about 0.5. The pressed tint
    // thus stays visibly lighter than the disabled one.
    const engine::Color pressed{0xC8 / 255.0f, 0xC8 / 255.0f, 0xC8 / 255.0f, 1.0f};
    const engine::Color disabled{0x7F / 255.0f, 0x7F / 255.0f, 0x7F / 255.0f, 1.0f};
    UILevelSlot* open = SlotAt(0);
    UILevelSlot* locked = SlotAt(1);
    ASSERT_TRUE(open && locked);
    // The hand-made template has no Image, so one is added to each slot and Refresh then applies
    // the resting tint. The pointers are used after the refresh, which relies on Refresh reusing
    // the slot objects.
    for (UILevelSlot* s : {open, locked}) {
        s->gameObject()->AddComponent<engine::Image>();
        popup->Refresh();
    }
    auto tint = [](UILevelSlot* s) { return s->GetComponent<engine::Image>()->color(); };
    ASSERT_EQ(tint(open), white);
    ASSERT_EQ(tint(locked), disabled);

    engine::PointerEventData e;
    // The tint needs two things at once: the press began on this slot, and the pointer is over it.
    // Leaving removes the tint but remembers the press, so coming back restores it; releasing
    // forgets the press, so a later enter changes nothing.
    open->OnPointerDown(e);
    EXPECT_EQ(tint(open), pressed) << "held";
    open->OnPointerExit(e);
    EXPECT_EQ(tint(open), white) << "dragged off while held";
    open->OnPointerEnter(e);
    EXPECT_EQ(tint(open), pressed) << "back on while still held";
    open->OnPointerUp(e);
    EXPECT_EQ(tint(open), white) << "let go";
    open->OnPointerEnter(e);
    EXPECT_EQ(tint(open), white) << "a pointer passing over does not press";

    locked->OnPointerDown(e);
    EXPECT_EQ(tint(locked), disabled) << "a locked route keeps its grey";
    locked->OnPointerUp(e);
    DialogueList::setDialogueRunning(false);
}

TEST_F(RouteSelection, TheLobbyOffersOnlyTravel) {
    auto* routesBtn =
        engine::GameObject::CreateWith<engine::RectTransform>("Routes")->AddComponent<engine::Button>();
    // The button and the world's ID are set before activation, because the popup picks its opening
    // state and hides the routes button when it is shown.
    popup->btnRoutes = engine::Ref<engine::Button>(routesBtn);
    world->worldID = "headquarters_lobby";
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(popup->CurState(), UILevelController::State::AREAS);
    EXPECT_FALSE(routesBtn->gameObject()->activeSelf());
    // The ID was changed in place on the world data, so it is put back.
    world->worldID = "pompon";
}

TEST_F(RouteSelection, ShareShowsTheAchievementsOrOffersASignInFirst) {
    using Quillora::GameServices::GameServiceManager;
    auto service = std::make_shared<ScriptedGameService>();
    GameServiceManager::gameServiceHandler = service;
    engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
    engine::platform::Network& network = engine::platform::Network::Get();

    service->connected = true;
    popup->OnBtn_Share();
    EXPECT_EQ(service->screensShown, 1) << "connected: straight to the screen";

    service->connected = false;
    // Being offline is checked before the sign-in offer, so no alert appears and the count of
    // screens stays at 1.
    network.setReachability(engine::platform::NetworkReachability::NotReachable);
    popup->OnBtn_Share();
    Step(kFrame);
    EXPECT_EQ(testing_support::ShownAlert(), nullptr) << "offline: nothing is offered";
    EXPECT_EQ(service->screensShown, 1);

    network.setReachability(engine::platform::NetworkReachability::ViaLocalAreaNetwork);
    // The stored preference starts at 0 so that the 1 read after the login answer can be put down
    // to that answer.
    engine::PlayerPrefs::SetInt(GameServiceManager::DEFAULT_STATE_PREF, 0);
    popup->OnBtn_Share();
    Step(kFrame);
    ASSERT_NE(testing_support::ShownAlert(), nullptr);
    EXPECT_EQ(testing_support::ShownAlert()->buttons.size(), 2u);
    testing_support::AnswerAlert(1);  // no: nothing more
    EXPECT_EQ(service->signIns, 0);

    // Declining is not remembered as a lasting refusal: the next press asks again.
    popup->OnBtn_Share();
    Step(kFrame);
    ASSERT_NE(testing_support::ShownAlert(), nullptr);
    testing_support::AnswerAlert(0);  // log in
    // The preference is written as soon as the player agrees, before the service has replied.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameServiceManager::DEFAULT_STATE_PREF, 0), 1);
    ASSERT_EQ(service->signIns, 1);
    EXPECT_EQ(service->screensShown, 1) << "the screen waits for the sign-in's answer";
    ASSERT_TRUE(service->pendingReply);
    // The service counts as connected before its callback runs, so the state and the answer agree
    // when the popup reacts. The second screen is then shown without another press.
    service->connected = true;
    service->pendingReply(true);
    EXPECT_EQ(service->screensShown, 2);
    // The handler is a static shared pointer, and clearing it keeps this scripted service out of
    // later tests.
    GameServiceManager::gameServiceHandler.reset();
}

}  // namespace
