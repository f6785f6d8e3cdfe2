// The division selection: the seeded first choice, the carousel and its blocker, the join
// dialog's yes and no, a registration that succeeds (game variables, popups, town) and one that
// fails; and the counting logos with their podium order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/divisions/UIDivisionLogo.h"
#include "game/divisions/UIDivisionSelection.h"
#include "game/frame/helpers/InvariantText.h"
#include "support/NativeAlerts.h"
#include "tests/divisions/DivisionFixture.h"

namespace {

// Drives the selection popup against the fake server: opening draws a division, a tap turns the
// carousel, and joining goes from the dialog through the registration to the slot and the dialogue
// variables. The draw comes from the global random generator, so tests that depend on the first
// choice either seed it or open repeatedly until it fits.
class DivisionSelection : public DivisionFixture {
  protected:
    // Two frames are enough to create the panel but not to finish the carousel's turn, so tests
    // that read resting positions step further first.
    UIDivisionSelection* Open() {
        pm->OpenPopup("Division Selection");
        StepFrames(2, kFrame);
        return UIDivisionSelection::Instance();
    }
    // The logos are found through their index and not by division number. An unknown division
    // gives -1, which the cast would turn into a huge index, so pass only divisions that have a
    // logo.
    float X(UIDivisionSelection* s, int division) {
        return s->divisionLogos[static_cast<std::size_t>(s->GetIconIndexPos(division))]->localPosition().x;
    }
    bool BlockerOn(UIDivisionSelection* s) { return s->logoBlocker->gameObject()->activeSelf(); }
};

TEST_F(DivisionSelection, OpeningChoosesTheSeededDivisionAndShowsItsTexts) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Takes the number the panel is going to draw. The generator is then seeded again, since
        // this draw has used up the first number of the sequence.
        const int expected = engine::Random::Range(1, 4);
        engine::Random::InitState(seed);
        UIDivisionSelection* s = Open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->divisionSelected, expected);
        // Checked right after opening, while a turn would still be running: the first logo moves
        // only if another division was chosen.
        EXPECT_EQ(engine::Tweens::IsTweeningTarget(s->divisionLogos[0].get()), expected != 1)
            << "division 1 is already in the centre";
        StepFrames(20, kFrame);
        EXPECT_FLOAT_EQ(X(s, expected), 0.0f);
        // Divisions count from 1 and the client's lists from 0, hence the minus one here and
        // below.
        const std::string key = client->divisionNames[static_cast<std::size_t>(expected - 1)];
        EXPECT_EQ(s->divisionNameLabel->text(), invariant::ToUpper(L(key.c_str())));
        EXPECT_EQ(
            s->taglineLabel->text(),
            invariant::ToUpper(L(client->divisionTaglines[static_cast<std::size_t>(expected - 1)].c_str())));
        // Each full stop followed by a space becomes a full stop and a line break, so the first
        // form must be gone and the second present.
        EXPECT_EQ(s->descriptionLabel->text().find(". "), std::string::npos) << "sentences break lines";
        EXPECT_NE(s->descriptionLabel->text().find(".\n"), std::string::npos);
        EXPECT_FLOAT_EQ(s->divisionRibbons[static_cast<std::size_t>(expected - 1)]->color().a, 1.0f);
        EXPECT_TRUE(s->joinButton->interactable());
        pm->HidePopup(pm->GetPopupPanel("Division Selection"));
        StepFrames(20, kFrame);
        EXPECT_EQ(s->divisionSelected, -1) << "the next opening draws again";
    }
}

TEST_F(DivisionSelection, ASideLogoTurnsTheCarouselAndTapsWaitForTheTurn) {
    engine::Random::InitState(1);
    // The generator is not seeded again inside the loop, so each opening draws a further number
    // until division 1 comes up. The popup is still open when the loop ends.
    while (true) {  // a seed that opens on division 1, so every logo rests at its place
        UIDivisionSelection* s = Open();
        if (s->divisionSelected == 1) break;
        pm->HidePopup(pm->GetPopupPanel("Division Selection"));
        StepFrames(20, kFrame);
    }
    UIDivisionSelection* s = UIDivisionSelection::Instance();
    StepFrames(20, kFrame);
    ASSERT_FLOAT_EQ(X(s, 1), 0.0f);
    // Division 1 is already selected and centred, so a tap on it must not raise the blocker, which
    // would hold up further taps for nothing.
    s->DivisionIconClicked(1);
    EXPECT_FALSE(BlockerOn(s)) << "the centre logo does nothing";

    // Sorts the two outer divisions by the sign of their x. Zero stands for not found, which works
    // because division numbers start at 1.
    int right = 0, left = 0;
    for (int d : {2, 3}) (X(s, d) > 0.0f ? right : left) = d;
    ASSERT_TRUE(right && left) << X(s, 1) << " " << X(s, 2) << " " << X(s, 3);
    s->DivisionIconClicked(right);
    EXPECT_TRUE(BlockerOn(s));
    // The selection changes with the tap, before the logos arrive.
    EXPECT_EQ(s->divisionSelected, right);
    // 0.32 s have passed after these two steps, still short of 0.35; the next 0.05 s bring it to
    // 0.37 and the blocker must be gone.
    Step(0.3);
    Step(0.02);
    EXPECT_TRUE(BlockerOn(s)) << "blocked for 0.35 s";
    Step(0.05);
    EXPECT_FALSE(BlockerOn(s));
    EXPECT_FLOAT_EQ(X(s, right), 0.0f) << "the tapped logo comes to the centre";
    EXPECT_FLOAT_EQ(X(s, 1), -320.0f) << "and the carousel turned left";
    EXPECT_FLOAT_EQ(X(s, left), 320.0f) << "the left logo wrapped round to the right";
    EXPECT_FLOAT_EQ(s->divisionLogos[static_cast<std::size_t>(s->GetIconIndexPos(right))]->localScale().x,
                    1.0f);
    // Going back to division 1 turns the carousel the other way and shows that it accepts taps
    // again after the first turn.
    s->DivisionIconClicked(1);  // the left one now
    StepFrames(10, kFrame);
    EXPECT_FLOAT_EQ(X(s, 1), 0.0f);
    // A division without a logo is answered with -1.
    EXPECT_EQ(s->GetIconIndexPos(7), -1);
}

// The dialog is answered twice. With no, nothing may reach the server; with yes, exactly one
// registration is sent and its reply fills the slot and the dialogue variables. The player id
// stored is the one the server assigned, while the division id is the one chosen on screen.
TEST_F(DivisionSelection, JoiningAsksFirstAndASuccessStoresTheIdsAndGivesTheTownBack) {
    UIDivisionSelection* s = Open();
    // If the draw already chose division 3 this tap does nothing, and the selection is 3 either
    // way.
    s->DivisionIconClicked(3);
    StepFrames(20, kFrame);
    s->SelectButtonClicked();
    StepFrames(2, kFrame);
    ASSERT_NE(testing_support::ShownAlert(), nullptr);
    EXPECT_EQ(testing_support::ShownAlert()->title, L("div_confirm"));
    EXPECT_NE(testing_support::ShownAlert()->message.find(L("division_etherdawn")), std::string::npos);
    testing_support::AnswerAlert(1);  // no
    Answer();
    EXPECT_TRUE(server.FormsOf("register").empty()) << "no only closes the dialog";

    s->SelectButtonClicked();
    StepFrames(2, kFrame);
    testing_support::AnswerAlert(0);
    // The button stays off while the request is under way, so the registration cannot be sent
    // twice.
    EXPECT_FALSE(s->joinButton->interactable()) << "until the reply";
    Answer();
    StepFrames(30, kFrame);
    ASSERT_EQ(server.FormsOf("register").size(), 1u);
    EXPECT_EQ(server.FormsOf("register")[0].Get("did"), "3");
    EXPECT_EQ(slot->divisionPlayerID, server.state().spid);
    EXPECT_EQ(slot->divisionID, 3);
    // The dialogue variables are kept as text, so the town's conversations see the new division as
    // the string 3.
    EXPECT_EQ(dialogue->dialogueData.GetVarValue("division_id"), "3");
    EXPECT_EQ(dialogue->dialogueData.GetVarValue("old_player"), "0");
    EXPECT_FALSE(Showing("Division Selection"));
    EXPECT_FALSE(Showing("Internet Loader"));
}

// One popup serves all three cases, so each also shows that the failure before it left the screen
// usable. The ids in the slot must stay at -1, the value for no division, after every kind of
// failure.
TEST_F(DivisionSelection, AFailedRegistrationShowsWhyAndGivesTheButtonBack) {
    struct Case {
        Fake::Failure failure;
        const char* text;
        std::string description;
    };
    const Case cases[] = {
        {Fake::Failure::Refused, "Season over", "Season over"},
        {Fake::Failure::Error, "full", "full"},
        {Fake::Failure::HttpError, "down", ""},  // the transport's text
    };
    UIDivisionSelection* s = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        server.Fail("register", c.failure, c.text);
        // Calls the yes handler directly and skips the confirmation, so the next alert to appear
        // is the one about the failure.
        s->ConfirmJoinYesDivision();
        Answer();
        StepFrames(3, kFrame);
        ASSERT_NE(testing_support::ShownAlert(), nullptr);
        // An empty description means that the transport words the message itself, so only the
        // given reason has to appear somewhere in it.
        if (!c.description.empty()) {
            EXPECT_EQ(testing_support::ShownAlert()->message, c.description);
        } else {
            EXPECT_NE(testing_support::ShownAlert()->message.find("down"), std::string::npos);
        }
        testing_support::AnswerAlert(0);
        StepFrames(3, kFrame);
        EXPECT_TRUE(s->joinButton->interactable());
        EXPECT_TRUE(Showing("Division Selection")) << "the choice stays on screen";
        EXPECT_EQ(slot->divisionID, -1);
        EXPECT_EQ(slot->divisionPlayerID, -1);
    }
}

// Builds bare logos under a podium object, without any popup, to test the counting, the ordering
// and the rank icon on their own.
class DivisionLogos : public DivisionFixture {
  protected:
    // Wires by hand what the logo needs: its division, the label for the count, and the rank icon
    // with its three pictures, the first for rank 1. The podium has to exist already, as it
    // becomes the parent.
    UIDivisionLogo* Logo(int division) {
        auto* go =
            engine::GameObject::CreateWith<engine::RectTransform>("Logo" + std::to_string(division), podium);
        auto* logo = go->AddComponent<UIDivisionLogo>();
        logo->divisionId = division;
        auto* label = engine::GameObject::CreateWith<engine::RectTransform>("Label", go);
        logo->label = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
        auto* icon = engine::GameObject::CreateWith<engine::RectTransform>("Rank", go);
        logo->rankIcon = engine::Ref<engine::Image>(icon->AddComponent<engine::Image>());
        logo->rankIcons = {"rank_1", "rank_2", "rank_3"};
        return logo;
    }
    engine::GameObject* podium = nullptr;
    void SetUp() override {
        DivisionFixture::SetUp();
        podium = engine::GameObject::CreateWith<engine::RectTransform>("Podium");
    }
};

// The first step stops halfway, where the label must show something other than the final number.
// The second brings the time to 0.21 s, past the fifth of a second, and the text must then be
// exact, with no rounding left over. Adding 345 counts on from 12,000 and not from zero.
TEST_F(DivisionLogos, TheLabelCountsToTheExactValueInAFifthOfASecond) {
    UIDivisionLogo* logo = Logo(1);
    logo->SetValue(12000);
    Step(0.1);
    const std::string half = logo->label->text();
    EXPECT_NE(half, "12,000");
    EXPECT_NE(half, "");
    Step(0.11);
    EXPECT_EQ(logo->label->text(), "12,000");
    EXPECT_EQ(logo->GetValue(), 12000);
    logo->AddValue(345);
    Step(0.25);
    EXPECT_EQ(logo->label->text(), "12,345");
}

TEST_F(DivisionLogos, ThePodiumOrdersByTotalWithTheOwnDivisionFirstAmongEquals) {
    struct Case {
        int totals[3];
        int bonus;
        int order[3];
    };
    // The second number is the player's own division, with -1 for none. With 500, 500, 900 and own
    // division 2, the order is 3, 2, 1; without one, equals keep their order and it is 3, 1, 2. In
    // the last case own division 1 has 100 against 200 and 300 and stays last: the bonus settles
    // ties but does not lift a smaller total.
    const Case cases[] = {
        {{500, 500, 900}, 2, {3, 2, 1}},
        {{500, 500, 900}, -1, {3, 1, 2}},
        {{700, 700, 700}, 3, {3, 1, 2}},
        {{100, 300, 200}, 1, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < podium->transform()->childCount(); ++i)
            engine::Object::Destroy(podium->transform()->GetChild(i)->gameObject());
        // The frame lets the destroyed logos leave the podium before new ones are added, as the
        // check for the first child below needs.
        StepFrames(1, kFrame);
        std::vector<UIDivisionLogo*> logos = {Logo(1), Logo(2), Logo(3)};
        for (int i = 0; i < 3; ++i) logos[static_cast<std::size_t>(i)]->SetValue(c.totals[i]);
        const std::vector<UIDivisionLogo*> order = OrderPodium(logos, c.bonus);
        ASSERT_EQ(order.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(order[static_cast<std::size_t>(i)]->divisionId, c.order[i]) << i;
        // Leaves time for the logos to reach their places: the first raised in the middle, the
        // second to the left, the third to the right and smaller.
        Step(0.45);
        EXPECT_FLOAT_EQ(order[0]->transform()->localPosition().y, 20.0f);
        EXPECT_FLOAT_EQ(order[1]->transform()->localPosition().x, -320.0f);
        EXPECT_FLOAT_EQ(order[2]->transform()->localPosition().x, 320.0f);
        EXPECT_FLOAT_EQ(order[2]->transform()->localScale().x, 0.7f);
        EXPECT_EQ(order[0]->rank, 1);
        EXPECT_EQ(order[2]->rank, 3);
        EXPECT_EQ(podium->transform()->GetChild(0), order[0]->transform()) << "the first is the first child";
        // The totals are read again after the ordering, since the bonus used for comparing must
        // not remain in a logo's value.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(logos[static_cast<std::size_t>(i)]->GetValue(), c.totals[i])
                << "the bonus is taken back";
    }
}

// The hop goes below the resting height and ends at 41 with the picture of the new place. Setting
// the same rank again starts no movement, and a rank beyond the three pictures must not read past
// the end of the list.
TEST_F(DivisionLogos, ANewPlaceHopsTheIconAndShowsThePlacesPicture) {
    UIDivisionLogo* logo = Logo(2);
    logo->SetRank(2);
    Step(0.1);
    EXPECT_LT(logo->rankIcon->transform()->localPosition().y, 0.0f) << "down first";
    Step(0.25);
    EXPECT_FLOAT_EQ(logo->rankIcon->transform()->localPosition().y, 41.0f);
    ASSERT_TRUE(logo->rankIcon->sprite());
    EXPECT_EQ(logo->rankIcon->sprite()->name, "rank_2");
    logo->SetRank(2);
    EXPECT_FALSE(engine::Tweens::IsTweeningTarget(logo->rankIcon->transform()))
        << "the same place does not hop";
    logo->SetRank(9);  // no such place: the icon hops but keeps its picture
    Step(0.35);
    EXPECT_EQ(logo->rankIcon->sprite()->name, "rank_2");
}

}  // namespace
