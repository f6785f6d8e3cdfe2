// What the town's entry and departure call of the quest rules: the normal list accepted when the
// town is enabled, the notice board's due re-roll before a route, a pending delivery ended on
// arrival (also after a restart), and the defeat flow's speaker after a lost route.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/quests/DeathFlowController.h"
#include "game/quests/DeliveryController.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestHandler.h"
#include "game/town/GameIdle.h"
#include "game/town/UIVillageController.h"
#include "quests/QuestFixture.h"

namespace {

// Shared ground for tests that enter or leave the town: the game state is Game, tut_closed_beta is
// set and a quest handler exists before a test body runs. Each test adds its own quests, board,
// delivery or HUD first, then triggers the work through EnterTown, setEnabled or
// GoToBattleOrNextWorld, and reads the result from the save or the components.
class TownQuestCalls : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        init->setCurState(InitController::State::Game);
        slot->tut_closed_beta = true;
        handler = engine::GameObject::Create("QuestHandler")->AddComponent<QuestHandler>();
    }
    // Disabling first makes the enable a real change, so the entry work runs again even when the
    // town is already enabled. A test can therefore call this more than once.
    void EnterTown() {
        town->setEnabled(false);
        town->setEnabled(true);
    }
    QuestHandler* handler = nullptr;
};

TEST_F(TownQuestCalls, EnablingTheTownAcceptsTheNormalList) {
    AddQuest(QuestListType::Normal, "a");
    AddWorldSet({Group("g", 1, {"a"})}, {});
    // Adding the quest to the catalogue must not create a save entry by itself; otherwise the
    // check after EnterTown would prove nothing about the entry.
    ASSERT_EQ(slot->GetQuestSave(*Catalogue().quests.front()), nullptr);
    EnterTown();
    EXPECT_NE(slot->GetQuestSave(*Catalogue().quests.front()), nullptr);
}

/// A sound device that tells the test when the town's music starts.
class MusicProbe : public engine::AudioBackend {
  public:
    // The callback runs inside PlayMusic, before it returns, so it sees the state exactly as the
    // entry has left it at that moment. The other overrides only satisfy the interface.
    explicit MusicProbe(std::function<void()> onMusic) : onMusic_(std::move(onMusic)) {}
    bool PlaySound(int, const engine::SoundClip&, float) override { return true; }
    void SetSoundVolume(int, float) override {}
    bool PlayMusic(const engine::SoundClip&, float, bool) override {
        onMusic_();
        return true;
    }
    void SetMusicVolume(float) override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
    void StopMusic() override {}

  private:
    std::function<void()> onMusic_;
};

TEST_F(TownQuestCalls, TheEntryWorkRunsInItsOrderAroundTheTownsMusic) {
    // A HUD with its go button, which the entry hides and the end of the entry move shows.
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* goGo = engine::GameObject::CreateWith<engine::RectTransform>("GoButton", canvas);
    goGo->AddComponent<engine::Button>();
    auto* hud = canvas->AddComponent<UIVillageController>();
    // The cast holds because the button object was created with a RectTransform as its transform.
    // The reference is set before the town is enabled, so the entry finds the button.
    hud->goBtn = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(goGo->transform()));
    AddQuest(QuestListType::Normal, "a");
    AddWorldSet({Group("g", 1, {"a"})}, {});
    main->CurrentWorld()->townTheme = "town_probe";
    engine::SoundTable sounds;
    sounds.Add({"town_probe", "", 10.0f, "Music"});
    engine::AudioManager::Get().SetSoundTable(sounds);

    // What each step leaves behind, seen at the moment the music (the middle of the work) starts.
    struct Seen {
        // The initializer in look fills these fields by position. As they are all bool, a changed
        // order would still compile and mix up the checks, so keep both lists in step.
        bool transition, walkingNone, hudIdle, goShown, knightIdle, questsAccepted, offlineBonus, fromMenu;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        seen.push_back({town->transitionInProcess, town->walkingTo == VillageController::WalkingTo::NONE,
                        hud->CurState() == UIVillageController::State::IDLE, goGo->activeSelf(),
                        knight->CurState() == PlayerController::State::IDLE,
                        slot->GetQuestSave(*Catalogue().quests.front()) != nullptr, slot->offlineBonus,
                        GameIdle::fromMenu()});
    };
    engine::AudioManager::Get().SetBackend(std::make_unique<MusicProbe>(look));
    // The town goes down before the values below are planted, so nothing done on disabling can
    // alter them. Each planted value is the opposite of what the entry should leave: WALK must
    // become IDLE, BATTLE must become NONE, and transitionInProcess must turn true.
    town->setEnabled(false);
    town->transitionInProcess = false;
    town->walkingTo = VillageController::WalkingTo::BATTLE;
    knight->setCurState(PlayerController::State::WALK);
    slot->offlineBonus = true;  // stage 2-5 is not complete: the entry clears it
    GameIdle::fromMenu() = true;
    town->setEnabled(true);
    // Taken with no Step in between, so this second snapshot shows what the enable call did before
    // it returned.
    look();

    // One snapshot from the music plus the direct call to look gives 2. A fatal assertion is
    // needed, since seen[0] and seen[1] are read next.
    ASSERT_EQ(seen.size(), 2u) << "the town's music starts once";
    const Seen& atMusic = seen[0];
    EXPECT_TRUE(atMusic.transition) << "the entry begins by marking the transition";
    EXPECT_TRUE(atMusic.walkingNone);
    EXPECT_TRUE(atMusic.hudIdle) << "the HUD is up before the music";
    EXPECT_FALSE(atMusic.goShown) << "the HUD step hides the go button; the entry move shows it later";
    EXPECT_TRUE(atMusic.knightIdle);
    EXPECT_TRUE(atMusic.questsAccepted) << "quests are accepted just before the music";
    EXPECT_TRUE(atMusic.offlineBonus) << "the offline bonus is worked out after the music";
    EXPECT_TRUE(atMusic.fromMenu) << "the idle work still sees where the game came from";
    const Seen& after = seen[1];
    EXPECT_TRUE(after.goShown);
    EXPECT_FALSE(after.offlineBonus);
    EXPECT_FALSE(after.fromMenu) << "cleared last, after the idle work read it";
}

TEST_F(TownQuestCalls, LeavingForARouteReRollsADueBoard) {
    auto* board = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
    AddWorldSet({}, {});
    // 400 minutes times 60000 gives 24,000,000 ms, so the stored time lies 6 hours 40 minutes in
    // the past. It is kept as decimal text, and the check compares text: any new value passes.
    const std::string old = std::to_string(engine::Clock::UtcNowMs() - 400LL * 60000);
    board->refreshTime = old;
    main->setCurSelectedLevel(SelectedLevel(0, 0, false, false));
    town->GoToBattleOrNextWorld(false, true);
    EXPECT_NE(board->refreshTime, old);
}

TEST_F(TownQuestCalls, ArrivalEndsAPendingDeliveryAndADefeatPicksTheSpeaker) {
    // Only the component's presence in the scene matters here; the test reads the outcome from the
    // slot.
    auto* delivery = engine::GameObject::Create("Delivery")->AddComponent<DeliveryController>();
    (void)delivery;
    slot->curDelivery->name = "Post 1";  // a restart with the delivery still in the save
    slot->curDelivery->completed = false;
    EnterTown();
    // 80 steps of 0.05 advance the game by 4 in total, which leaves time for the arrival to play
    // out before the delivery is checked.
    for (int i = 0; i < 80; ++i) Step(0.05);
    EXPECT_TRUE(slot->curDelivery->name.empty()) << "ended by the arrival's check";

    auto* flow = engine::GameObject::Create("DeathFlowController")->AddComponent<DeathFlowController>();
    // Still empty after the first, ordinary arrival, so the target found later can only come from
    // the entry made with deadFlow set.
    ASSERT_TRUE(flow->chosenTarget.empty());
    main->deadFlow = true;
    // The first half emptied the name, so it is filled again to give the defeat a delivery to
    // clear. Both this and deadFlow must be set before EnterTown.
    slot->curDelivery->name = "Post 1";
    EnterTown();
    for (int i = 0; i < 80; ++i) Step(0.05);
    EXPECT_EQ(flow->chosenTarget, "postbox") << "the death flow chose who speaks";
    EXPECT_TRUE(slot->curDelivery->name.empty()) << "a lost delivery is only cleared";
    main->deadFlow = false;
}

}  // namespace
