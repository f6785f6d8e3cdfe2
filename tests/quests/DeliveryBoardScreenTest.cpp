// The delivery board screens over a small offer set: the boxes with completed offers and ranks
// outside the pictures, the lobby without a countdown, the early roll's prices, Go at low health
// opening the recovery offer, and the sealing that leaves for the stage with the delivery set.
#include <gtest/gtest.h>

#include "QuestFixture.h"
#include "QuestScreens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/InitController.h"
#include "game/presentation/UIConfirmation.h"
#include "game/quests/UIDeliveryBox.h"
#include "game/quests/UIDeliveryDetail.h"
#include "game/quests/UIDeliverySelection.h"

namespace {

using namespace quest_screens;
constexpr std::int64_t kMinute = 60000;

class DeliveryBoardScreen : public QuestFixture {
  protected:
    // Sets up four offers that are already on the board, then builds the widgets by hand. Both
    // screens start inactive, so their fields are filled before a test shows them.
    void SetUp() override {
        QuestFixture::SetUp();
        init->setCurState(InitController::State::Game);
        data = init->_curGameData;
        data->worlds[0]->worldID = "green_vale";
        auto post = data->levels.back();
        post->name = "Delivery Quest";
        post->stages.clear();
        for (int i = 1; i <= 4; ++i) {
            auto s = std::make_shared<GameData::Stage>();
            s->specialID = "D" + std::to_string(i);
            s->name = "Delivery " + std::to_string(i);
            s->index = i - 1;
            s->levelIndex = 3;
            // D1 to D3 get ranks 0 to 2, which index the three-entry picture lists below. D4 gets
            // 7, past their end.
            s->delivery.rank = i == 4 ? 7 : i - 1;
            post->stages.push_back(s);
        }
        auto set = std::make_shared<DeliveryQuestSet>("green_vale");
        set->specialID = "DQS-1";
        DeliveryQuestSet::Group g("g");
        g.randomPickAmt = 4;
        g.stages = {"D1", "D2", "D3", "D4"};
        set->groups = {g};
        data->deliveryQuestSets = {set};
        slot->deliveryQuestSaves.clear();
        record = std::make_shared<DeliveryQuestSet::Save>("DQS-1");
        // The saved offers are stamped with the fixture's fixed time, so no time has passed when
        // the board opens: it shows these four stages and rolls no new ones.
        record->refreshedTimeUnix = std::to_string(testing_support::kFixedDateMs);
        record->stages = {"D1", "D2", "D3", "D4"};
        slot->deliveryQuestSaves.push_back(record);

        root = Ui("Delivery Selection", nullptr);
        root->SetActive(false);
        board = root->AddComponent<UIDeliverySelection>();
        engine::GameObject* list = Ui("Content", root);
        board->contentHolder =
            engine::Ref<engine::RectTransform>(list->GetComponent<engine::RectTransform>());
        engine::GameObject* boxGo = Ui("Template", list);
        auto* box = boxGo->AddComponent<UIDeliveryBox>();
        box->title = Child<engine::Text>("Title", boxGo);
        box->completedLabel = Child<engine::Text>("Completed", boxGo);
        box->viewButton = Child<engine::Button>("View", boxGo);
        box->rankWord = Child<engine::Image>("RankWord", boxGo);
        box->rankScroll = Child<engine::Image>("RankScroll", boxGo);
        // Three names for each list, so 0 to 2 are the ranks that have an entry.
        box->rankingWords = box->chinaRankingWords = box->rankingScrolls = {"none_a", "none_b", "none_c"};
        boxGo->SetActive(false);
        board->content = engine::Ref<UIDeliveryBox>(box);
        board->bottomBox = engine::Ref<engine::GameObject>(Ui("Bottom", root));
        board->refreshButton = Child<engine::Button>("Refresh", root);
        board->refreshButtonLabel = Child<engine::Text>("RefreshLabel", root);
        popup = MakeConfirmation(root);
        board->shopConfirmation = engine::Ref<UIShopConfirmation>(popup);

        // Under a canvas, as in the scene: the parcel's own drawing layer nests in it.
        engine::GameObject* canvas = Ui("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* detailGo = Ui("Delivery Detail", canvas);
        detailGo->SetActive(false);
        detail = detailGo->AddComponent<UIDeliveryDetail>();
        detail->btnGO = Child<engine::Button>("Go", detailGo);
        detail->btnBack = Child<engine::Button>("Back", detailGo);
        detail->blocker = Child<engine::CanvasGroup>("Blocker", detailGo);
        detail->scrollBlocker = Child<engine::CanvasGroup>("ScrollBlocker", detailGo);
        detail->itemIcon = Child<engine::Image>("Parcel", detailGo);
        detail->title = Child<engine::Text>("Title", detailGo);
        board->deliveryDetail = engine::Ref<UIDeliveryDetail>(detail);
    }
    // Switching off first makes this an activation even when the screen is already open, which the
    // second Open in a test relies on.
    void Open() {
        root->SetActive(false);
        root->SetActive(true);
    }
    // Offers and boxes are matched by position. After a shorter list has been shown there are more
    // boxes than offers, so the loop stops at the end of whichever is shorter. Gives null when the
    // id is not on the board.
    UIDeliveryBox* BoxFor(const std::string& id) {
        for (std::size_t i = 0; i < board->deliveryQuests.size() && i < board->deliveryBoxes.size(); ++i)
            if (board->deliveryQuests[i]->specialID == id) return board->deliveryBoxes[i].get();
        return nullptr;
    }

    std::shared_ptr<GameData> data;
    std::shared_ptr<DeliveryQuestSet::Save> record;
    engine::GameObject* root = nullptr;
    UIDeliverySelection* board = nullptr;
    UIShopConfirmation* popup = nullptr;
    UIDeliveryDetail* detail = nullptr;
};

TEST_F(DeliveryBoardScreen, BoxesShowCompletedOffersAndARankWithoutPicturesShowsNone) {
    // The completion has to be saved before Open, since the boxes are filled while the board
    // opens.
    CompleteStage("Delivery Quest", "Delivery 2");
    // Drops earlier log lines, so the rank warning checked below must come from this opening.
    engine::Log::ClearCaptured();
    Open();
    ASSERT_EQ(board->deliveryBoxes.size(), 4u);
    UIDeliveryBox* done = BoxFor("D2");
    ASSERT_NE(done, nullptr);
    // A completed offer swaps its View button for the completed label; an open one shows them the
    // other way round.
    EXPECT_TRUE(done->completedLabel->gameObject()->activeSelf());
    EXPECT_FALSE(done->viewButton->gameObject()->activeSelf());
    UIDeliveryBox* open = BoxFor("D1");
    EXPECT_FALSE(open->completedLabel->gameObject()->activeSelf());
    EXPECT_TRUE(open->viewButton->gameObject()->activeSelf());
    EXPECT_EQ(open->title->text(), "D1_TITLE");
    UIDeliveryBox* odd = BoxFor("D4");
    EXPECT_FALSE(odd->rankWord->gameObject()->activeSelf());
    EXPECT_FALSE(odd->rankScroll->gameObject()->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("rank 7 has no rank word picture"));
    EXPECT_TRUE(board->bottomBox->activeSelf());
    EXPECT_TRUE(slot->new_postbox);

    // A shorter list hides the surplus boxes.
    record->stages = {"D1"};
    // Empties the loaded offers so that Open fills the list from the shortened record.
    board->deliveryQuests.clear();
    Open();
    // The boxes are kept and reused: all four still exist, and one of them is active.
    EXPECT_EQ(board->deliveryBoxes.size(), 4u);
    int shown = 0;
    for (const auto& b : board->deliveryBoxes) shown += b->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(DeliveryBoardScreen, TheLobbyShowsOffersWithoutACountdown) {
    // The world and its offer set are renamed together, so that the board still finds a set for
    // the place it is in.
    data->worlds[0]->worldID = "headquarters_lobby";
    data->deliveryQuestSets[0]->world = "headquarters_lobby";
    Open();
    EXPECT_EQ(board->deliveryQuests.size(), 4u);
    EXPECT_FALSE(board->bottomBox->activeSelf());
    EXPECT_FALSE(board->refreshButton->gameObject()->activeSelf());
}

TEST_F(DeliveryBoardScreen, TheEarlyRollCostsATenthOfTheMinutesLeft) {
    Open();
    const std::int64_t t0 = testing_support::kFixedDateMs;
    // The price is a tenth of the minutes left, in whole gems and at least 1. 95 minutes give 9.5,
    // charged as 10; 1 minute gives 0.1 and an overdue -20 gives a negative amount, both charged
    // as 1; a full period of 360 gives 36.
    for (auto [minutesLeft, gems] :
         {std::pair{95, 10}, std::pair{1, 1}, std::pair{-20, 1}, std::pair{360, 36}}) {
        SCOPED_TRACE(minutesLeft);
        // The period lasts 360 minutes from refreshTime, so 95 minutes left means that 265 have
        // passed since t0.
        engine::Clock::SetFixed(t0 + (360 - minutesLeft) * kMinute, 0);
        board->refreshTime = std::to_string(t0);
        board->OnBtn_Refresh();
        EXPECT_EQ(popup->requiredGem, gems);
    }
    slot->gem = 20;
    // refreshTime is still t0 from the loop, so 265 minutes later the price is 10 again and 20
    // gems become 10. The new period starts at the moment of payment.
    engine::Clock::SetFixed(t0 + 265 * kMinute, 0);
    board->OnBtn_Refresh();
    popup->GemButtonClicked();
    EXPECT_EQ(slot->gem, 10);
    EXPECT_EQ(record->refreshedTimeUnix, std::to_string(t0 + 265 * kMinute));
    EXPECT_EQ(slot->refreshListCount, 1);
}

TEST_F(DeliveryBoardScreen, GoAtLowHealthOffersRecoveryInsteadOfSealing) {
    GiveKnightHealth();
    auto* dialogGo = Ui("Recovery", nullptr);
    auto* dialog = dialogGo->AddComponent<UIConfirmationController>();
    dialog->button1 = Child<engine::Button>("Gem", dialogGo);
    dialog->button2 = Child<engine::Button>("Ad", dialogGo);
    dialog->button1Label = Child<engine::Text>("GemLabel", dialogGo);
    Open();
    detail->gameObject()->SetActive(true);
    detail->Open(0);
    // 30% of full health is low enough for Go to open the recovery offer.
    knight->charStats()->setHP(knight->charStats()->MAXHP() * 0.3f);
    detail->OnBtn_GO();
    // The screen has not started sealing. It waits in IDLE behind the blocker for as long as the
    // offer is open.
    EXPECT_EQ(detail->CurState(), UIDeliveryDetail::State::IDLE);
    EXPECT_TRUE(detail->blocker->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->button2->gameObject()->activeSelf());
    dialog->CloseButtonClicked();
    // The blocker is checked some frames after the close, which leaves the closing time to finish.
    StepFrames(30);
    EXPECT_FALSE(detail->blocker->gameObject()->activeSelf()) << "closing the offer lifts the blocker";
    // A missing delivery and one without a name both count as no delivery chosen.
    EXPECT_EQ(slot->curDelivery == nullptr || slot->curDelivery->name.empty(), true);
}

TEST_F(DeliveryBoardScreen, TheSealingEndsInGoAndLeavingStartsTheDelivery) {
    GiveKnightHealth();
    Open();
    detail->gameObject()->SetActive(true);
    // Offers are counted from 0, so 2 opens D3, whose rank 2 gives scroll tier C.
    detail->Open(2);
    EXPECT_EQ(detail->scrollTier, "C");
    EXPECT_TRUE(detail->btnGO->interactable());
    detail->OnBtn_GO();
    EXPECT_EQ(detail->CurState(), UIDeliveryDetail::State::SCROLL);
    EXPECT_FALSE(detail->btnGO->interactable());
    // Shortly into the sealing the scroll blocker is up and Back is locked, so the player cannot
    // leave halfway.
    Step(0.3);
    EXPECT_TRUE(detail->scrollBlocker->gameObject()->activeSelf());
    EXPECT_FALSE(detail->btnBack->interactable());
    detail->OnBtn_GO();  // a second press while sealing does nothing
    // Gives up after 5 seconds. The state is checked again below because running out of time would
    // not fail by itself.
    StepUntil([&] { return detail->CurState() == UIDeliveryDetail::State::GO; }, 5.0);
    EXPECT_EQ(detail->CurState(), UIDeliveryDetail::State::GO);
    EXPECT_FALSE(detail->scrollBlocker->gameObject()->activeSelf());
    // By the end of the sealing the parcel has shrunk to nothing.
    EXPECT_FLOAT_EQ(detail->itemIcon->transform()->localScale().x, 0.0f);
    detail->GoToBattle();
    ASSERT_NE(slot->curDelivery, nullptr);
    EXPECT_EQ(slot->curDelivery->name, "Delivery 3");
    ASSERT_TRUE(main->CurSelectedLevel().has_value());
    // The selected stage is D3's own index, 2, counted from 0 like the offer.
    EXPECT_EQ(main->CurSelectedLevel()->stage, 2);
    EXPECT_TRUE(main->CurSelectedLevel()->isQuest);
}

}  // namespace
