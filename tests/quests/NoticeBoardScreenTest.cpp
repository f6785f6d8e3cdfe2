// The notice board screen and its quest boxes over a small quest catalogue: how a box shows each
// type and record state (a reused box included), the claim and the ad quest's skip, the board's
// countdown, the paid re-roll and its animation, and the open types.
#include <gtest/gtest.h>

#include "QuestFixture.h"
#include "QuestScreens.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "game/frame/Global.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/QuestController.h"
#include "game/quests/UIQuestBox.h"
#include "game/quests/UIQuestController.h"
#include "game/services/NativeMessageController.h"

namespace {

using namespace quest_screens;
using L = QuestListType;
using QT = Quest::Type;
// In milliseconds, the unit of the fixed clock and of the refresh stamp. The board's period of 360
// minutes is thus 21,600,000.
constexpr std::int64_t kMinute = 60000;

// Holds a real quest controller and a hand-built screen over six quests. The controller draws the
// pool, the screen lists it in boxes, and the slot's records decide what a box shows. Tests of a
// single box make their own with MakeBox and leave the screen closed.
class NoticeBoardScreen : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        init->setCurState(InitController::State::Game);
        for (const char* id : {"a", "b", "c", "d", "e", "f"}) AddQuest(L::NoticeBoard, id);
        // The group draws three of the six quests, which is why the tests expect three boxes. The
        // catalogue has to be filled before the controller draws its pool below.
        AddWorldSet({}, {Group("g", 3, {"a", "b", "c", "d", "e", "f"})});
        quests = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
        quests->RefreshQuestPool(true, false);

        root = Ui("Quest Selection", nullptr);
        // Kept inactive while the references are filled in, so that the screen first opens,
        // through Open, with all its parts in place.
        root->SetActive(false);
        screen = root->AddComponent<UIQuestController>();
        engine::GameObject* view = Ui("Scroll", root);
        screen->questScrollView = engine::Ref<engine::ScrollRect>(view->AddComponent<engine::ScrollRect>());
        engine::GameObject* list = Ui("Content", view);
        screen->contentHolder =
            engine::Ref<engine::RectTransform>(list->GetComponent<engine::RectTransform>());
        screen->content = engine::Ref<UIQuestBox>(MakeBox(root));
        screen->refreshButton = Child<engine::Button>("Refresh", root);
        screen->refreshButtonLabel = Child<engine::Text>("RefreshLabel", root);
        screen->animationBlocker = Child<engine::CanvasGroup>("Blocker", root);
        popup = MakeConfirmation(root);
        screen->shopConfirmation = engine::Ref<UIShopConfirmation>(popup);
        // A global outlives a test, and one test here changes it, so it is set again for each.
        Global::questOpenType = UIQuestController::kBoardOpenType;
        engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
    }
    // Switching off first makes each call a fresh opening, even when the screen is already open; a
    // changed open type is then taken up.
    void Open() {
        root->SetActive(false);
        root->SetActive(true);
    }
    // Lists the ids in box order. Hidden boxes stay in questBoxes and may still hold a quest, so
    // the active flag is checked as well.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (const auto& box : screen->questBoxes)
            if (box && box->gameObject()->activeSelf() && box->currentQuest)
                ids.push_back(box->currentQuest->id);
        return ids;
    }
    // Finds the quest's record or adds one. The pointer returned is the slot's own record, so what
    // a test writes to it is what the box reads.
    std::shared_ptr<QuestSave> RecordOf(const std::shared_ptr<Quest>& q) {
        auto r = slot->GetQuestSave(*q);
        if (!r) {
            r = std::make_shared<QuestSave>(q->id, q->listType);
            slot->questSaves.push_back(r);
        }
        return r;
    }

    QuestController* quests = nullptr;
    engine::GameObject* root = nullptr;
    UIQuestController* screen = nullptr;
    UIShopConfirmation* popup = nullptr;
};

// One row of input and expected look. The text "(before)" stands for a label the box must leave
// untouched.
struct BoxCase {
    const char* name;
    QT type;
    bool record, completed, claimed, triggered;
    float bar;
    const char* progress;
    bool button;
};

TEST_F(NoticeBoardScreen, ABoxShowsEachTypeAndRecordStateEvenWhenReused) {
    const BoxCase cases[] = {
        {"kills, no record", QT::Enemy_Kills, false, false, false, true, 0.0f, "(before)", false},
        {"kills, open", QT::Enemy_Kills, true, false, false, true, 0.5f, "2/4", false},
        {"kills, open, triggers fail", QT::Enemy_Kills, true, false, false, false, 1.0f, "(before)", false},
        {"kills, completed", QT::Enemy_Kills, true, true, false, true, 1.0f, "quest_box_progress_completed",
         true},
        {"kills, claimed", QT::Enemy_Kills, true, true, true, true, 1.0f, "quest_box_progress_claimed",
         false},
        {"stage, open", QT::Stage_Complete, true, false, false, true, 1.0f, "-/-", false},
        {"stage, completed", QT::Stage_Complete, true, true, false, true, 1.0f,
         "quest_box_progress_completed", true},
        {"stage, claimed", QT::Stage_Complete, true, true, true, true, 1.0f, "quest_box_progress_claimed",
         false},
        {"ad, open", QT::Ads, true, false, false, true, 1.0f, "quest_box_progress_completed", true},
        {"ad, claimed", QT::Ads, true, true, true, true, 1.0f, "quest_box_progress_claimed", false},
    };
    UIQuestBox* box = MakeBox(nullptr);
    box->gameObject()->SetActive(true);
    // Its completed record gives the full bar and the visible button that each case starts from.
    auto filler = AddQuest(L::NoticeBoard, "filler", QT::Enemy_Kills, "Slime", 1);
    RecordOf(filler)->completed = true;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The box last showed a completed quest with its claim button.
        box->UpdateThis(filler, CachedObjectTag::QUEST);
        // A row that expects no button proves something only if the button was on just before.
        ASSERT_TRUE(box->removeBtn->gameObject()->activeSelf());
        box->progress->setText("(before)");
        // The row's name makes the id unique, so no row sees another's record. The target of 4
        // with the qAmt of 2 below gives "2/4" and a bar of 0.5.
        auto q = AddQuest(L::NoticeBoard, std::string("q_") + c.name, c.type, "Slime", 4);
        if (!c.triggered) {
            Quest::Trigger t;
            t.type = Quest::Trigger::Type::lvl;
            t.comparer = ">";
            // Asks for a level above 99, which the slot does not have. The box then changes
            // neither bar nor text, so that row expects the filler's full bar of 1.0.
            t.compareFlt = 99.0f;
            q->triggers = {t};
        }
        if (c.record) {
            auto r = RecordOf(q);
            // Completed rows have 2 of 4 as well, yet expect a full bar: the flags count for more
            // than the amount.
            r->qAmt = 2;
            r->completed = c.completed;
            r->claimed = c.claimed;
        }
        box->UpdateThis(q, CachedObjectTag::QUEST);
        EXPECT_FLOAT_EQ(box->progressBar->fillAmount(), c.bar);
        EXPECT_EQ(box->progress->text(), c.progress);
        EXPECT_EQ(box->removeBtn->gameObject()->activeSelf(), c.button);
    }
}

TEST_F(NoticeBoardScreen, AClaimPaysOnlyACompletedUnclaimedQuestOnce) {
    auto q = AddQuest(L::NoticeBoard, "hunt", QT::Enemy_Kills, "Slime", 3);
    auto record = RecordOf(q);
    record->qAmt = 1;
    UIQuestBox* box = MakeBox(nullptr);
    box->gameObject()->SetActive(true);
    box->UpdateThis(q, CachedObjectTag::QUEST);
    box->BoxClicked();
    EXPECT_FALSE(record->claimed) << "an open quest is not claimed";

    record->completed = true;
    // The box is shown again after the record was changed from outside. The claim below needs no
    // such call, as the box redraws itself.
    box->UpdateThis(q, CachedObjectTag::QUEST);
    box->BoxClicked();
    EXPECT_TRUE(record->claimed);
    EXPECT_EQ(box->progress->text(), "quest_box_progress_claimed");
    EXPECT_FALSE(box->removeBtn->gameObject()->activeSelf());
}

TEST_F(NoticeBoardScreen, AnAdQuestIsSkippedWithOneChargeAfterTheConfirmation) {
    auto status = GiveCharges(2);
    auto q = AddQuest(L::NoticeBoard, "watch", QT::Ads);
    auto record = RecordOf(q);
    UIQuestBox* box = MakeBox(nullptr);
    box->gameObject()->SetActive(true);
    box->UpdateThis(q, CachedObjectTag::QUEST);
    EXPECT_EQ(box->buttonLabel->text(), "btn_skip");
    // The click only asks. The charge and the record stay as they are until the dialog is
    // answered, and the frames stepped after it give the dialog time to come up.
    box->BoxClicked();
    EXPECT_FALSE(record->claimed) << "nothing before the answer";
    StepFrames(3);
    // Answer 0 is the confirming one: it takes one of the two charges and marks the quest
    // completed and claimed in one go.
    ASSERT_TRUE(engine::platform::NativeDialogs::Get().AnswerFront(0));
    EXPECT_EQ(status->value, 1);
    EXPECT_TRUE(record->completed);
    EXPECT_TRUE(record->claimed);
    StepFrames(3);
    box->BoxClicked();
    StepFrames(3);
    EXPECT_EQ(engine::platform::NativeDialogs::Get().front(), nullptr) << "a claimed quest asks nothing";
    EXPECT_EQ(status->value, 1);
}

TEST_F(NoticeBoardScreen, OnlyTheBuildingsOpenTypeListsTheBoard) {
    Open();
    EXPECT_EQ(Shown().size(), 3u);
    // Compares the order too: the boxes must follow the controller's list.
    EXPECT_EQ(Shown(), [&] {
        std::vector<std::string> ids;
        for (const auto& q : quests->curQuests) ids.push_back(q->id);
        return ids;
    }());
    // A value other than the board's own, so the same pool must not be listed.
    Global::questOpenType = 3;
    Open();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(screen->questBoxes.size(), 3u) << "boxes are hidden, not destroyed";
}

TEST_F(NoticeBoardScreen, TheCountdownReRollsWhileOpenWithTheStampSetToNow) {
    const std::int64_t t0 = testing_support::kFixedDateMs;
    // Fixed before the refresh, so that the stamp is exactly t0 and the due time can be worked out
    // from it.
    engine::Clock::SetFixed(t0, 0);
    quests->RefreshQuestPool(false, true);
    Open();
    StepFrames(2);
    EXPECT_FALSE(screen->refreshButtonLabel->text().empty());
    const auto before = quests->curQuests;
    // Adding the period to the old stamp would give t0 + 21,600,000, seven seconds less than
    // `due`, so the check below can tell that from a stamp taken now.
    const std::int64_t due = t0 + 360 * kMinute + 7 * 1000;  // seven seconds past the grid point
    engine::Clock::SetFixed(due, 0);
    StepFrames(12);
    const std::int64_t stamp = std::stoll(quests->refreshTime);
    EXPECT_GE(stamp, due) << "stamped now, not on the grid";
    // The upper bound leaves a second for time that passes during the frames.
    EXPECT_LT(stamp, due + 1000);
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(NoticeBoardScreen, AGemReRollPaysTheRuleAndEndsTheAnimationUnlocked) {
    const std::int64_t t0 = testing_support::kFixedDateMs;
    engine::Clock::SetFixed(t0, 0);
    quests->RefreshQuestPool(false, true);
    Open();
    slot->gem = 50;
    // 265 of the 360 minutes have passed, which leaves 95, and for those the re-roll costs 10
    // gems.
    engine::Clock::SetFixed(t0 + (360 - 95) * kMinute, 0);
    screen->OnBtn_Refresh();
    EXPECT_EQ(popup->requiredGem, 10) << "95 minutes left";
    popup->GemButtonClicked();
    EXPECT_EQ(slot->gem, 40);
    EXPECT_EQ(slot->gemUseHistory[1], 10);
    EXPECT_EQ(slot->refreshListCount, 1);
    // The paid re-roll also stamps the current time, so the next countdown starts from the full
    // period.
    EXPECT_EQ(quests->refreshTime, std::to_string(t0 + (360 - 95) * kMinute));
    EXPECT_TRUE(screen->refreshAnimation);
    // Scrolling is locked while the animation moves the list. After 200 frames the lock, the
    // blocker and the list's offset must all be undone, or the board would stay stuck.
    EXPECT_FALSE(screen->questScrollView->vertical());
    StepFrames(200);
    EXPECT_FALSE(screen->refreshAnimation);
    EXPECT_TRUE(screen->questScrollView->vertical());
    EXPECT_FALSE(screen->animationBlocker->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->contentHolder->localPosition().y, 0.0f);
    EXPECT_EQ(Shown().size(), 3u);

    // At the cap the popup is still filled in, but its ads button can't be pressed.
    slot->refreshListCount = slot->refreshListCountMax;
    screen->OnBtn_Refresh();
    EXPECT_FALSE(popup->adsButton->interactable()) << "the daily cap closes the second choice";
}

}  // namespace
