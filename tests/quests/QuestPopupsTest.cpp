// The quest progress popup after a route and the quest detail popup: boxes in order, the
// auto-continue on unscaled time and its restart after a claim, the safe-area stop, the detail's
// states, an accept gated by triggers and an ad quest completed by a watched video.
#include <gtest/gtest.h>

#include "QuestFixture.h"
#include "QuestScreens.h"
#include "engine/core/Time.h"
#include "engine/platform/RewardedAds.h"
#include "engine/ui/Screen.h"
#include "game/frame/Resources.h"
#include "game/items/UITreasureController.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestController.h"
#include "game/quests/UIQuestDetail.h"
#include "game/quests/UIQuestLoading.h"
#include "game/services/AdManager.h"
#include "support/AdManagerSetup.h"

namespace {

using namespace quest_screens;
using L = QuestListType;
using QT = Quest::Type;

// Drives the route-end progress popup and the quest detail popup on small hand-built scene
// objects, stepping engine time instead of waiting. The progress tests fill the handler's
// progressed and completed lists, call Setup() and read back the boxes it put under the content
// panel. The detail tests choose a quest on the board, switch the popup on and check the state it
// takes from the save slot's record. Lists and records must therefore be in place before Setup()
// or the activation. Time scale and safe area are global, so the tests that change them set them
// back at their end.
class QuestProgressPopup : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        engine::GameObject* go = Ui("Quest Loading", nullptr);
        handler = go->AddComponent<QuestHandler>();
        popup = go->AddComponent<UIQuestLoading>();
        engine::GameObject* panel = Ui("Content", go);
        panel->SetActive(false);
        popup->content = engine::Ref<engine::RectTransform>(panel->GetComponent<engine::RectTransform>());
        popup->questObj = engine::Ref<UIQuestBox>(MakeBox(go));
    }
    // Reads the panel's children in display order. Children without a UIQuestBox, such as a
    // header, are skipped; a box without a quest yields "?" so that it still counts.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> ids;
        engine::RectTransform* panel = popup->content.get();
        for (int i = 0; i < panel->childCount(); ++i)
            if (auto* box = panel->GetChild(i)->gameObject()->GetComponent<UIQuestBox>())
                ids.push_back(box->currentQuest ? box->currentQuest->id : "?");
        return ids;
    }
    QuestHandler* handler = nullptr;
    UIQuestLoading* popup = nullptr;
};

TEST_F(QuestProgressPopup, ListsMovedQuestsFirstAndContinuesByItselfOnUnscaledTime) {
    for (const char* id : {"m1", "m2", "m3"}) handler->progressedQuests.push_back(AddQuest(L::Normal, id));
    handler->completedQuests.push_back(AddQuest(L::Normal, "done"));
    ASSERT_TRUE(popup->Setup());
    main->waitInput = true;
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"m1", "m2", "m3", "done"}));
    // With scaled time stopped, a wait counted on it would not end, so the release below shows the
    // unscaled clock at work.
    engine::Time::setTimeScale(0.0f);
    Step(4.0);
    EXPECT_TRUE(main->waitInput);
    popup->ResetTimer();  // what the treasure screen's close does after a claim
    // After this step eight seconds have passed since Setup() but four since the reset. The wait
    // ends between 4 and 5.2 seconds after it starts, so it would be over here had ResetTimer()
    // not restarted it.
    Step(4.0);
    EXPECT_TRUE(main->waitInput) << "the wait started again";
    Step(1.2);
    EXPECT_FALSE(main->waitInput);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(QuestProgressPopup, HidingDropsTheBoxesButKeepsTheHeader) {
    engine::GameObject* header = Ui("Header", popup->content->gameObject());
    const engine::Ref<engine::GameObject> kept(header);
    // Two rounds are needed: the second Setup() must show one box for m1, not two with m0 left
    // over.
    for (int route = 0; route < 2; ++route) {
        handler->progressedQuests = {AddQuest(L::Normal, "m" + std::to_string(route))};
        handler->completedQuests.clear();
        ASSERT_TRUE(popup->Setup());
        EXPECT_EQ(Boxes().size(), 1u) << "route " << route << ": the last route's boxes are gone";
        popup->Hide();
        Step(0.6);
        Step(kFrame);
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_TRUE(Boxes().empty());
        ASSERT_TRUE(kept) << "route " << route;
        EXPECT_EQ(kept->transform()->parent(), popup->content->transform());
    }
}

TEST_F(QuestProgressPopup, NothingToShowDoesNotHoldTheTown) {
    EXPECT_FALSE(popup->Setup());
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(QuestProgressPopup, ThePanelStopsBelowTheSafeAreaInset) {
    const float h = static_cast<float>(engine::Screen::height());
    const float w = static_cast<float>(engine::Screen::width());
    for (float inset : {0.0f, 80.0f}) {
        SCOPED_TRACE(inset);
        // The inset is in units of a 1920 high layout and is turned into screen pixels here: on a
        // screen 960 high, 80 becomes 40 pixels. The position expected below stays in layout
        // units.
        engine::Screen::SetSafeArea({0.0f, 0.0f, w, h - inset * h / 1920.0f});
        handler->progressedQuests = {AddQuest(L::Normal, "m" + std::to_string(static_cast<int>(inset)))};
        handler->completedQuests.clear();
        ASSERT_TRUE(popup->Setup());
        Step(1.0);
        // 960 is half of 1920, so the panel rests at 960 without an inset and at 880 with an inset
        // of 80.
        EXPECT_NEAR(popup->content->localPosition().y, 960.0f - inset, 0.5f);
    }
    engine::Screen::SetSafeArea({0.0f, 0.0f, w, h});
}

TEST_F(QuestProgressPopup, TheMainScenesPopupAndRevealAreWired) {
    auto* root =
        Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    ASSERT_NE(root, nullptr);
    engine::Transform* canvas = root->transform()->Find("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* loading = canvas->gameObject()->GetComponent<UIQuestLoading>();
    ASSERT_NE(loading, nullptr);
    UIQuestBox* box = loading->questObj.get();
    ASSERT_NE(box, nullptr) << "the popup has a box template to copy";
    EXPECT_TRUE(box->title && box->progress && box->progressBar && box->removeBtn && box->skelAnim);
    EXPECT_NE(box->transform()->parent(), loading->content->transform())
        << "emptying the panel keeps the template";

    engine::Transform* screen = canvas->Find("TreasureScreen");
    ASSERT_NE(screen, nullptr);
    auto* reveal = screen->gameObject()->GetComponent<UITreasureController>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->frontAnim && reveal->backAnim && reveal->itemDisplay && reveal->nextButton);
}

class QuestDetailPopup : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        board = engine::GameObject::Create("Board")->AddComponent<UIQuestController>();
        engine::GameObject* go = Ui("Quest Detail", nullptr);
        // Inactive while the references are filled, so the first activation, in OpenWith(), finds
        // buttons and texts in place.
        go->SetActive(false);
        detail = go->AddComponent<UIQuestDetail>();
        detail->btnAccept = Child<engine::Button>("Accept", go);
        detail->btnClaim = Child<engine::Button>("Claim", go);
        detail->btnBack = Child<engine::Button>("Back", go);
        detail->counterGO = engine::Ref<engine::GameObject>(Ui("Counter", go));
        detail->counterLabel = Child<engine::Text>("CounterLabel", go);
        detail->title = Child<engine::Text>("Title", go);
    }
    // Switching off first makes the switch on a real change even if the popup is still open from
    // an earlier call. The quest is chosen before that, because the popup reads it when it opens.
    void OpenWith(const std::shared_ptr<Quest>& q) {
        board->selectedQuest = q;
        detail->gameObject()->SetActive(false);
        detail->gameObject()->SetActive(true);
    }
    // Writes the record straight into the save, past the accept step. The returned pointer is the
    // stored record itself, so changes made by the popup show through it.
    std::shared_ptr<QuestSave> Give(const std::shared_ptr<Quest>& q, int amt, bool completed) {
        auto r = std::make_shared<QuestSave>(q->id, q->listType);
        r->qAmt = amt;
        r->completed = completed;
        slot->questSaves.push_back(r);
        return r;
    }
    UIQuestController* board = nullptr;
    UIQuestDetail* detail = nullptr;
};

TEST_F(QuestDetailPopup, ShowsTheRecordsStateAndMarksAQuestWithoutRewardsClaimed) {
    auto open = AddQuest(L::NoticeBoard, "open", QT::Enemy_Kills, "Slime", 4);
    auto none = AddQuest(L::NoticeBoard, "fresh");
    auto bare = AddQuest(L::NoticeBoard, "bare");
    Give(open, 2, false);
    auto bareRecord = Give(bare, 1, true);

    // No record means Accept, a record at 2 of 4 means Ongoing, a completed one means Completed.
    // Opening alone sets claimed on the quest without rewards, which leaves its Claim button
    // visible but not pressable.
    OpenWith(none);
    EXPECT_EQ(detail->CurState(), UIQuestDetail::State::Accept);
    EXPECT_TRUE(detail->btnAccept->gameObject()->activeSelf());
    EXPECT_FALSE(detail->counterGO->activeSelf());
    EXPECT_EQ(detail->title->text(), "FRESH_TITLE");

    OpenWith(open);
    EXPECT_EQ(detail->CurState(), UIQuestDetail::State::Ongoing);
    EXPECT_FALSE(detail->btnAccept->gameObject()->activeSelf());
    EXPECT_EQ(detail->counterLabel->text(), "2/4");

    OpenWith(bare);
    EXPECT_EQ(detail->CurState(), UIQuestDetail::State::Completed);
    EXPECT_TRUE(bareRecord->claimed) << "no rewards: nothing to claim";
    EXPECT_TRUE(detail->btnClaim->gameObject()->activeSelf());
    EXPECT_FALSE(detail->btnClaim->interactable());
}

TEST_F(QuestDetailPopup, AcceptingNeedsTheQuestsTriggers) {
    auto q = AddQuest(L::NoticeBoard, "gated");
    Quest::Trigger t;
    // The gate reads level > 5. The first press is refused only if the knight starts at 5 or
    // below; level 9 then lets the same open popup accept.
    t.type = Quest::Trigger::Type::lvl;
    t.comparer = ">";
    t.compareFlt = 5.0f;
    q->triggers = {t};
    OpenWith(q);
    detail->OnBtn_Accept();
    EXPECT_EQ(slot->GetQuestSave(*q), nullptr);
    knight->level = 9;
    detail->OnBtn_Accept();
    ASSERT_NE(slot->GetQuestSave(*q), nullptr);
    EXPECT_FALSE(slot->GetQuestSave(*q)->completed);
}

TEST_F(QuestDetailPopup, AnAdQuestIsCompletedAndClaimedByAWatchedVideo) {
    auto q = AddQuest(L::NoticeBoard, "watch", QT::Ads);
    // The reward matters: a completed quest without rewards is marked claimed just by opening it,
    // which would hide whether the video led to the claim.
    q->rewards = {Quest::Reward{Quest::Reward::rType::exp, "", 5}};
    engine::platform::RewardedAds::Get().setReplyFrames(1);
    AddAdManager();
    StepFrames(1);
    IAdvertisementController* ads = AdManager::advertisementController();
    ASSERT_NE(ads, nullptr);
    StepFrames(5);
    ASSERT_TRUE(ads->IsVideoReady());
    OpenWith(q);
    EXPECT_TRUE(detail->btnAccept->interactable()) << "a video is ready";
    // Skipped has to come first: it must leave no record, and after Completed there would be one.
    // Ten frames are stepped for the outcome to arrive before it is checked.
    for (auto outcome : {engine::platform::AdOutcome::Skipped, engine::platform::AdOutcome::Completed}) {
        engine::platform::RewardedAds::Get().setAutoFinish(outcome, 2);
        detail->OnBtn_Accept();
        StepFrames(10);
        if (outcome == engine::platform::AdOutcome::Skipped) {
            EXPECT_EQ(slot->GetQuestSave(*q), nullptr);
        }
    }
    // The Claim button is not pressed here: the watched video alone creates the record, completes
    // it and claims it.
    auto record = slot->GetQuestSave(*q);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->completed);
    EXPECT_TRUE(record->claimed);
    EXPECT_EQ(detail->CurState(), UIQuestDetail::State::Rewarded);
}

}  // namespace
