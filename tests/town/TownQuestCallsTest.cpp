// What the town's entry and departure call of the quest rules: the normal list accepted when the
// town is enabled, the notice board's due re-roll before a route, a pending delivery ended on
// arrival (also after a restart), and the defeat flow's speaker after a lost route.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/quests/DeathFlowController.h"
#include "game/quests/DeliveryController.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestHandler.h"
#include "quests/QuestFixture.h"

namespace {

class TownQuestCalls : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        init->setCurState(InitController::State::Game);
        slot->tut_closed_beta = true;
        handler = engine::GameObject::Create("QuestHandler")->AddComponent<QuestHandler>();
    }
    void EnterTown() {
        town->setEnabled(false);
        town->setEnabled(true);
    }
    QuestHandler* handler = nullptr;
};

TEST_F(TownQuestCalls, EnablingTheTownAcceptsTheNormalList) {
    AddQuest(QuestListType::Normal, "a");
    AddWorldSet({Group("g", 1, {"a"})}, {});
    ASSERT_EQ(slot->GetQuestSave(*Catalogue().quests.front()), nullptr);
    EnterTown();
    EXPECT_NE(slot->GetQuestSave(*Catalogue().quests.front()), nullptr);
}

TEST_F(TownQuestCalls, LeavingForARouteReRollsADueBoard) {
    auto* board = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
    AddWorldSet({}, {});
    const std::string old = std::to_string(engine::Clock::UtcNowMs() - 400LL * 60000);
    board->refreshTime = old;
    main->setCurSelectedLevel(SelectedLevel(0, 0, false, false));
    town->GoToBattleOrNextWorld(false, true);
    EXPECT_NE(board->refreshTime, old);
}

TEST_F(TownQuestCalls, ArrivalEndsAPendingDeliveryAndADefeatPicksTheSpeaker) {
    auto* delivery = engine::GameObject::Create("Delivery")->AddComponent<DeliveryController>();
    (void)delivery;
    slot->curDelivery->name = "Post 1";  // a restart with the delivery still in the save
    slot->curDelivery->completed = false;
    EnterTown();
    for (int i = 0; i < 80; ++i) Step(0.05);
    EXPECT_TRUE(slot->curDelivery->name.empty()) << "ended by the arrival's check";

    auto* flow = engine::GameObject::Create("DeathFlowController")->AddComponent<DeathFlowController>();
    ASSERT_TRUE(flow->chosenTarget.empty());
    main->deadFlow = true;
    slot->curDelivery->name = "Post 1";
    EnterTown();
    for (int i = 0; i < 80; ++i) Step(0.05);
    EXPECT_EQ(flow->chosenTarget, "postbox") << "the death flow chose who speaks";
    EXPECT_TRUE(slot->curDelivery->name.empty()) << "a lost delivery is only cleared";
    main->deadFlow = false;
}

}  // namespace
