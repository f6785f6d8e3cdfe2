// The completion carousel: one box per completed quest a hide offset apart, the shown quest's
// rewards beside it, a tap sliding one box along on unscaled time, and the tap after the last
// going on to the board (with no list) in the town or to the final result on a route.
#include <gtest/gtest.h>

#include "QuestFixture.h"
#include "QuestScreens.h"
#include "engine/core/Time.h"
#include "game/battle/BattleController.h"
#include "game/frame/Global.h"
#include "game/quests/UIQuestComplete.h"
#include "game/quests/UIQuestRewards.h"

namespace {

using namespace quest_screens;
using L = QuestListType;
using R = Quest::Reward::rType;

// Drives the completion carousel through its taps and reads the result back from the objects it
// builds. SetUp wires the carousel and its rewards list by hand and prepares two quests, "slimes"
// with two rewards and "bats" with one. Each test passes quests to Setup, taps, and then looks at
// box positions, reward texts and the enabled flag. Frames have to be stepped before a slide or an
// emptied panel can be seen, and the time scale and questOpenType are shared state that the tests
// put back.
class QuestCompleteCarousel : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        engine::GameObject* go = Ui("Quest Complete", nullptr);
        carousel = go->AddComponent<UIQuestComplete>();
        engine::GameObject* panel = Ui("Content", go);
        carousel->content = engine::Ref<engine::RectTransform>(panel->GetComponent<engine::RectTransform>());
        carousel->questObj = engine::Ref<UIQuestBox>(MakeBox(go));

        engine::GameObject* list = Ui("Rewards", go);
        rewards = list->AddComponent<UIQuestRewards>();
        engine::GameObject* row = Ui("Row", list);
        Child<engine::Text>("Amount", row);
        rewards->rewardObj = engine::Ref<engine::Image>(row->AddComponent<engine::Image>());
        // The row is only the pattern for reward rows. It is switched off and sits beside "Rows",
        // not in it, so Rows() never counts it.
        row->SetActive(false);
        rewards->content =
            engine::Ref<engine::RectTransform>(Ui("Rows", list)->GetComponent<engine::RectTransform>());
        carousel->rewards = engine::Ref<UIQuestRewards>(rewards);

        auto a = AddQuest(L::Normal, "slimes");
        a->rewards = {{R::exp, "", 50}, {R::treasure, "BOX-1", 1}};
        auto b = AddQuest(L::Normal, "bats");
        b->rewards = {{R::item, "ITEM-7", 3}};
        quests = {a, b};
    }
    std::vector<float> BoxXs() const {
        std::vector<float> xs;
        engine::RectTransform* panel = carousel->content.get();
        for (int i = 0; i < panel->childCount(); ++i) xs.push_back(panel->GetChild(i)->localPosition().x);
        return xs;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> texts;
        engine::RectTransform* panel = rewards->content.get();
        for (int i = 0; i < panel->childCount(); ++i) {
            engine::GameObject* row = panel->GetChild(i)->gameObject();
            // A row without a text yields "?", so a wrongly built row shows up as a mismatch
            // instead of a null access.
            auto* t = row->GetComponentInChildren<engine::Text>();
            texts.push_back(t ? t->text() : "?");
        }
        return texts;
    }
    UIQuestComplete* carousel = nullptr;
    UIQuestRewards* rewards = nullptr;
    std::vector<std::shared_ptr<Quest>> quests;
};

TEST_F(QuestCompleteCarousel, TapsSlideOneBoxAlongAndListTheShownQuestsRewards) {
    const float step = main->hideX;
    ASSERT_TRUE(carousel->Setup(quests));
    EXPECT_TRUE(carousel->enabled());
    // The first box stands at 0 and the second one hide offset to the right. Moving the panel by
    // -step, as the tap below does, brings the second box to the middle.
    EXPECT_EQ(BoxXs(), (std::vector<float>{0.0f, step}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"50 EXP", "x1"}));

    engine::Time::setTimeScale(0.0f);  // the slide runs on unscaled time
    carousel->OnTap();
    Step(0.6);
    EXPECT_NEAR(carousel->content->localPosition().x, -step, 0.01f);
    EXPECT_EQ(carousel->CurrentQuest(), quests[1]);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"x3"})) << "the first quest's rows are gone";
    engine::Time::setTimeScale(1.0f);
}

TEST_F(QuestCompleteCarousel, TheTapAfterTheLastGoesToTheBoardInTownOrTheFinalResultOnARoute) {
    BattleController* battle = BattleController::Instance();
    ASSERT_NE(battle, nullptr);
    for (auto state : {MainController::State::VILLAGE, MainController::State::BATTLE}) {
        SCOPED_TRACE(static_cast<int>(state));
        main->setCurState(state);
        // Reset in each round, so that the -1 expected on the route shows that no board was asked
        // for, rather than a value left over from the town.
        Global::questOpenType = -1;
        ASSERT_TRUE(carousel->Setup(quests));
        carousel->OnTap();
        // With two quests the first tap moves to the second and this one closes the carousel. No
        // frame runs between them, so a tap must count even while the slide is still under way.
        carousel->OnTap();
        EXPECT_FALSE(carousel->enabled());
        if (state == MainController::State::BATTLE) {
            // No result screen here: the final result ends the route at once.
            EXPECT_EQ(battle->CurState(), BattleController::State::GO_TO_NEXT_SCENE);
            EXPECT_EQ(Global::questOpenType, -1);
        } else {
            EXPECT_EQ(Global::questOpenType, UIQuestComplete::kBoardOpenType);
        }
        // Boxes and rows are only required to be gone after a frame has passed, not within the
        // closing tap itself.
        StepFrames(1);
        EXPECT_TRUE(BoxXs().empty());
        EXPECT_TRUE(Rows().empty());
        carousel->OnTap();  // a stray tap on the closed carousel does nothing
        EXPECT_FALSE(carousel->enabled());
    }
    Global::questOpenType = -1;
}

TEST_F(QuestCompleteCarousel, NothingToShowOpensNothing) {
    // A list holding nothing but a null quest counts as empty, so Setup refuses it and the
    // carousel stays closed.
    EXPECT_FALSE(carousel->Setup({nullptr}));
    EXPECT_FALSE(carousel->enabled());
}

}  // namespace
