// The hearts row and the gift buttons: how affection is drawn, the timed drop, and when the
// buttons show.
#include <gtest/gtest.h>

#include "tests/dialogue/ConversationFixture.h"

namespace {

class BondWidgets : public ConversationFixture {
  protected:
    // Puts mira from the sample catalogue into the slot with `love` as her current affection and
    // `shown` as the value last drawn. Giving the two different values is how a test sets up a
    // change still to be played, for example 1.2 now against 3.5 shown.
    std::shared_ptr<NPC::Save> MiraSave(float love, float shown) {
        const CharData::NPCPtr mira = init->curCharData()->GetNPCDataByPrefabID("mira");
        EXPECT_NE(mira, nullptr);
        slot->AddNPCSave(*mira);
        auto save = slot->GetNPCSave(init->curCharData().get(), "mira");
        save->setLove(love);
        save->prevLoveLevel = shown;
        return save;
    }
    engine::Image* Heart(int i) { return box->filledLoves[static_cast<std::size_t>(i)].get(); }
};

TEST_F(BondWidgets, AffectionIsDrawnAsWholeHeartsAndADimmedPart) {
    struct Case {
        float love;
        int full;
        // Fill expected on heart number `full`, the one right after the whole hearts. For 2.5
        // hearts 0 and 1 are whole, heart 2 is the part and hearts 3 and 4 are inactive.
        float partFill;  // < 0: no part heart
    };
    // A fraction of 0.25 expects a fill of 0.31, so the fill is not a plain copy of the fraction.
    // With 5.7 all five hearts are whole and the rest has no heart to go to.
    const Case cases[] = {
        {2.5f, 2, 0.5f}, {5.7f, 5, -1.0f}, {0.0f, 0, -1.0f}, {1.0f, 1, -1.0f}, {0.25f, 0, 0.31f}};
    for (const Case& c : cases) {
        box->setLoveDisplay(c.love);
        for (int i = 0; i < 5; ++i) {
            const bool part = c.partFill >= 0.0f && i == c.full;
            EXPECT_EQ(Heart(i)->gameObject()->activeSelf(), i < c.full || part) << c.love << " heart " << i;
            if (i < c.full) {
                EXPECT_FLOAT_EQ(Heart(i)->fillAmount(), 1.0f);
                EXPECT_FLOAT_EQ(Heart(i)->alpha(), 1.0f);
            } else if (part) {
                EXPECT_NEAR(Heart(i)->fillAmount(), c.partFill, 1e-5f) << c.love;
                EXPECT_FLOAT_EQ(Heart(i)->alpha(), 0.6f);
            }
        }
    }
    // The value 2 leaves hearts 0 and 1 lit. Heart 1 still lit after the -1 shows that the call
    // neither clears nor redraws the row.
    box->setLoveDisplay(2.0f);
    box->setLoveDisplay(-1.0f);
    EXPECT_TRUE(Heart(1)->gameObject()->activeSelf()) << "a negative value draws nothing new";
}

TEST_F(BondWidgets, ADropShowsTheOldValueThenEmptiesHeartsOneByOne) {
    Figure("mira", 0);
    auto save = MiraSave(1.2f, 3.5f);
    box->SetDialogue(Line("drop"), true);
    EXPECT_TRUE(box->loveDisplayGO->activeSelf());
    EXPECT_FLOAT_EQ(box->LoveDisplay(), 3.5f);
    // The save takes the new value as soon as the line is set, while the box still draws the old
    // 3.5. The two agree again only once the hearts have emptied.
    EXPECT_FLOAT_EQ(save->prevLoveLevel, 1.2f);
    EXPECT_NEAR(Heart(3)->fillAmount(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Heart(2)->fillAmount(), 1.0f);

    // Times count from SetDialogue. At 0.4 s nothing has moved, at 0.85 s heart 3 is empty, and at
    // 1.3 s heart 2 is empty too. Affection 1.2 rounds up to 2, so hearts 0 and 1 are left alone.
    Wait(0.4);
    EXPECT_NEAR(Heart(3)->fillAmount(), 0.5f, 1e-5f) << "the first heart waits 0.4 s";
    Wait(0.45);
    EXPECT_FLOAT_EQ(Heart(3)->fillAmount(), 0.0f);
    EXPECT_GT(Heart(2)->fillAmount(), 0.5f) << "the next one starts 0.4 s later";
    Wait(0.45);
    EXPECT_FLOAT_EQ(Heart(2)->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(Heart(1)->fillAmount(), 1.0f) << "hearts stop at the new value rounded up";
}

TEST_F(BondWidgets, TheGiftButtonsShowOnlyOnAReactionLineOfADateableNpcInTown) {
    // The fixture's box has no gift or receive button, so the test makes both and assigns them
    // before the first line is set.
    auto* gift = engine::GameObject::CreateWith<engine::RectTransform>("Gift", box->container.get());
    auto* receive = engine::GameObject::CreateWith<engine::RectTransform>("Receive", box->container.get());
    box->giftButton = engine::Ref<engine::Button>(gift->AddComponent<engine::Button>());
    box->receiveButton = engine::Ref<engine::Button>(receive->AddComponent<engine::Button>());
    Figure("mira", 0);
    MiraSave(2.0f, 2.0f);
    slot->setCurrentWorldIndex(3);  // not the first world, whose buttons wait for a later route

    struct Case {
        const char* what;
        bool custom;
        const char* choice;
        const char* speaker;
        bool shown;
    };
    // Each row after the first changes one condition of the row that shows the buttons, so a
    // failure points at that condition.
    const Case cases[] = {
        {"reaction line", true, "none", "[mira]", true},
        {"scripted line", false, "none", "[mira]", false},
        {"choice not none", true, "chain", "[mira]", false},
        {"not dateable", true, "none", "[guard_pell]", false},
    };
    for (const Case& c : cases) {
        DialoguePtr d = Line(std::string("b_") + c.what, "none", "", "pompon", c.speaker);
        // Line() has already built a choice of kind none; only its type is changed here, before
        // the box reads the line.
        d->choices[0]->type =
            std::string(c.choice) == "none" ? Dialogue::Choice::cType::none : Dialogue::Choice::cType::chain;
        box->SetDialogue(d, c.custom);
        EXPECT_EQ(gift->activeSelf(), c.shown) << c.what;
        EXPECT_EQ(receive->activeSelf(), c.shown) << c.what;
    }
    // With canReset false the press counts as made in the running conversation and survives the
    // next line. That line otherwise matches the first row, so the press alone hides the button.
    box->giftClicked = true;
    box->canReset = false;
    box->SetDialogue(Line("after_gift", "none", "", "pompon", "[mira]"), true);
    EXPECT_FALSE(gift->activeSelf()) << "a press made in this conversation hides them";
}

}  // namespace
