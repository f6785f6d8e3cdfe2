// The achievements screen over a hand-made set of four groups: the tier each row shows, its badge
// and progress text (an untouched lowest-value tier included), a claim that pays the tier's gems
// and moves the row on in place, and the game-service button's sign-in offer.
#include <gtest/gtest.h>

#include "QuestFixture.h"
#include "QuestScreens.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Network.h"
#include "game/quests/AchievementManager.h"
#include "game/quests/UIAchievement.h"

namespace {

using namespace quest_screens;
using AT = AchievementType;

// Builds one tier directly, without the table. The name joins group and tier, such as "rank_2",
// and is the key used for lookups. The title id differs for each tier, while the description id is
// shared by the whole group.
AchievementManager::ModelPtr Model(const std::string& group, int tier, float count, float goal, bool achieved,
                                   bool claimed, AT type = AT::Accumulative) {
    auto m = std::make_shared<AchievementModel>();
    m->groupName = group;
    m->achievementName = group + "_" + std::to_string(tier);
    m->achDisplayId = "ach_" + group + "_" + std::to_string(tier) + "_title";
    m->achDescId = "ach_" + group + "_desc";
    m->achievementCount = count;
    m->achievementGoalCount = goal;
    m->isAchieved = achieved;
    m->isClaimed = claimed;
    m->type = type;
    return m;
}

class AchievementScreen : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        init->setCurState(InitController::State::Game);
        manager = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
        // Each group covers one case: slay has nothing achieved, rank has a claimed tier followed
        // by one ready to claim, craft is fully claimed, and speed is a lowest-value group still
        // at its starting count of 99999. The three tiers of a group must stay next to each other
        // and in order.
        const AchievementManager::ModelPtr models[] = {
            Model("slay", 1, 2, 5, false, false),
            Model("slay", 2, 0, 10, false, false),
            Model("slay", 3, 0, 20, false, false),
            Model("rank", 1, 1, 1, true, true),
            Model("rank", 2, 3, 3, true, false),
            Model("rank", 3, 0, 5, false, false),
            Model("craft", 1, 1, 1, true, true),
            Model("craft", 2, 2, 2, true, true),
            Model("craft", 3, 4, 4, true, true),
            Model("speed", 1, 99999, 30, false, false, AT::AlwaysTakeLowest),
            Model("speed", 2, 99999, 20, false, false, AT::AlwaysTakeLowest),
            Model("speed", 3, 99999, 10, false, false, AT::AlwaysTakeLowest)};
        // The set is filled by hand instead of being loaded from a save. Its order decides the
        // order of the rows: slay is 0, rank 1, craft 2 and speed 3.
        for (const auto& m : models) manager->achievements.emplace_back(m->achievementName, m);

        root = Ui("Achievement", nullptr);
        // Inactive until Open, so that the holder and the row template are in place before the
        // screen starts filling itself.
        root->SetActive(false);
        screen = root->AddComponent<UIAchievement>();
        engine::GameObject* list = Ui("Content", root);
        screen->contentHolder =
            engine::Ref<engine::RectTransform>(list->GetComponent<engine::RectTransform>());
        // The single template from which the screen gets its four rows. It sits beside the content
        // holder rather than in it and is switched off below, so it is not taken for a row itself.
        engine::GameObject* rowGo = Ui("Row", root);
        auto* row = rowGo->AddComponent<UIAchievementSlot>();
        row->title = Child<engine::Text>("Title", rowGo);
        row->progressLabel = Child<engine::Text>("Progress", rowGo);
        row->progressBar = Child<engine::Image>("Bar", rowGo);
        row->achievementIcon = Child<engine::Image>("Badge", rowGo);
        engine::GameObject* claim = Ui("Claim", rowGo);
        claim->AddComponent<engine::Button>();
        Ui("Label", claim)->AddComponent<engine::Text>();
        row->claimButton = engine::Ref<engine::Button>(claim->GetComponent<engine::Button>());
        rowGo->SetActive(false);
        screen->content = engine::Ref<UIAchievementSlot>(row);
    }
    // Activation starts the screen, and the three frames give it time to build and fill its rows.
    // Tests that read rows have to call this first.
    void Open() {
        root->SetActive(true);
        StepFrames(3);
    }
    // Gives null past the end, so a test can assert on the row instead of indexing out of range.
    UIAchievementSlot* Row(std::size_t i) {
        return i < screen->rows.size() ? screen->rows[i].get() : nullptr;
    }

    AchievementManager* manager = nullptr;
    engine::GameObject* root = nullptr;
    UIAchievement* screen = nullptr;
};

TEST_F(AchievementScreen, EachGroupShowsOneRowAtTheTierTheWalkPicks) {
    Open();
    ASSERT_EQ(screen->rows.size(), 4u);
    // The walk stops at the first unclaimed tier, or at the last tier when all are claimed. The
    // badge follows the last claimed tier instead: the rank row stands at tier 2 but shows the
    // badge of tier 1, and a group with nothing claimed shows the unknown icon. For speed, the
    // starting 99999 is displayed as 0 while the bar is full.
    struct Case {
        int tier;
        const char* progress;
        float bar;
        const char* badge;
        bool claim;
    } cases[] = {
        {1, "2/5", 0.4f, UIAchievementSlot::UNKNOWN_ACH_ICON_PATH, false},
        {2, "3/3", 1.0f, "Sprites/UI/Achievements/achievement_icon_rank_1", true},
        {3, "achievement_completed", 1.0f, "Sprites/UI/Achievements/achievement_icon_craft_3", false},
        {1, "0/30", 1.0f, UIAchievementSlot::UNKNOWN_ACH_ICON_PATH, false},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        UIAchievementSlot* row = Row(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->tier, cases[i].tier);
        EXPECT_EQ(row->progressLabel->text(), cases[i].progress);
        EXPECT_FLOAT_EQ(row->progressBar->fillAmount(), cases[i].bar);
        EXPECT_EQ(row->BadgePath(false), cases[i].badge);
        // The button shows only for a tier that is achieved and not yet claimed. Craft is achieved
        // too, but it has nothing left to claim.
        EXPECT_EQ(row->claimButton->gameObject()->activeSelf(), cases[i].claim);
    }
    // A zero-based row index: rank is the second group and the only one with something to claim.
    EXPECT_EQ(screen->hasClaimableIndex, 1);
}

TEST_F(AchievementScreen, AClaimPaysTheTiersGemsAndMovesTheRowOnInPlace) {
    Open();
    // A starting balance other than zero shows that the claim adds to it: 3 + 10 = 13.
    slot->gem = 3;
    UIAchievementSlot* row = Row(1);
    ASSERT_NE(row, nullptr);
    row->ClaimButtonClicked();
    EXPECT_EQ(slot->gem, 13) << "tier 2 pays 10";
    // The flag is read from the manager's model, not from the row, so the claim has to reach the
    // shared set that gets saved.
    EXPECT_TRUE(manager->GetAchievementModel("rank_2")->isClaimed);
    ASSERT_EQ(screen->rows.size(), 4u);
    // Comparing pointers shows that the claim refreshed the existing row. A rebuilt list could
    // show the same texts but would leave pointers such as this one stale.
    EXPECT_EQ(Row(1), row) << "the same row, refreshed";
    EXPECT_EQ(row->tier, 3);
    EXPECT_EQ(row->progressLabel->text(), "0/5");
    EXPECT_FLOAT_EQ(row->progressBar->fillAmount(), 1.0f) << "full first, then it refills";
    // The text changes at once, but the bar is animated from full to its new value of 0 out of 5.
    // The step is long enough for that to end.
    Step(1.2);
    EXPECT_FLOAT_EQ(row->progressBar->fillAmount(), 0.0f);
    // Calls the handler directly, whether or not the button is showing. The check for an achieved
    // tier therefore has to be in the handler, not only in the button's visibility.
    row->ClaimButtonClicked();
    EXPECT_EQ(slot->gem, 13) << "an unachieved tier pays nothing";
}

TEST_F(AchievementScreen, ThePlatformButtonOffersSignInOnlyWithANetwork) {
    auto& net = engine::platform::Network::Get();
    // The offline click comes first because a dialog opened by the online click would still be at
    // the front and hide the result. The screen is never opened here, as the button's handler does
    // not need the rows.
    net.setReachability(engine::platform::NetworkReachability::NotReachable);
    screen->ShareButtonClicked();
    EXPECT_EQ(engine::platform::NativeDialogs::Get().front(), nullptr);
    net.setReachability(engine::platform::NetworkReachability::ViaLocalAreaNetwork);
    screen->ShareButtonClicked();
    ASSERT_NE(engine::platform::NativeDialogs::Get().front(), nullptr);
    EXPECT_EQ(engine::platform::NativeDialogs::Get().front()->title, "activate_google_play_title");
}

}  // namespace
