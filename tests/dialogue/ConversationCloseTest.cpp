// What closing a line does afterwards: world transfers with and without leaving at once, a world
// or popup the content gets wrong, the seasonal variables, the presses and the dating tutorial.
#include <gtest/gtest.h>

#include "game/presentation/PopupManager.h"
#include "tests/dialogue/ConversationFixture.h"

namespace {

using State = UIDialogueController::State;

class ConversationClose : public ConversationFixture {
  protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        box->OnDialogueClose.AddListener(nullptr, [this](bool running) { closes.push_back(running); });
    }
    // Runs a line from start to end: sets it, taps once and waits for the hide move, so everything
    // done at closing has happened when it returns. It suits lines that one tap closes. `custom`
    // marks a reaction line.
    void Say(DialoguePtr d, bool custom = false) {
        box->SetDialogue(std::move(d), custom);
        Tap();
    }
    std::vector<bool> closes;
};

TEST_F(ConversationClose, TransfersStoreTheWorldAndLeaveAtOnceOnlyWhenAskedTo) {
    struct Case {
        const char* target;
        bool immediate;
        int index;
        bool running;
    };
    const Case cases[] = {
        {"duskvale", false, 3, false},            // by location id
        {"Headquarters Lobby", false, 1, false},  // by name
        {"headquarters", true, 2, true},          // the knight leaves: the conversation goes on
    };
    for (const Case& c : cases) {
        // Each case starts from a known world and a cleared running flag, so a value left by the
        // case before cannot pass for a result.
        slot->nextWorldIndex = 0;
        DialogueList::setDialogueRunning(false);
        DialoguePtr d = Line(std::string("go_") + c.target);
        d->transferToVillage = c.target;
        d->transferToBattle = true;
        d->transferImmediate = c.immediate;
        Say(d);
        if (c.immediate) {
            // Leaving at once takes the stored world on the way out.
            EXPECT_EQ(slot->nextWorldIndex, -1) << c.target;
        } else {
            EXPECT_EQ(slot->nextWorldIndex, c.index) << c.target;
            EXPECT_TRUE(slot->transferToBattle) << c.target;
        }
        EXPECT_EQ(DialogueList::DialogueRunning(), c.running) << c.target;
        // The record grows over all cases, so only its last entry belongs to this one. The vector
        // must not be empty when back() is called.
        ASSERT_FALSE(closes.empty());
        EXPECT_EQ(closes.back(), c.running) << c.target;
    }
}

TEST_F(ConversationClose, AnUnknownWorldIsIgnoredWithOneWarning) {
    // Starting from 2, which is neither the cleared value 0 nor the taken value -1, makes any
    // write to the index visible.
    slot->nextWorldIndex = 2;
    DialoguePtr d = Line("go_nowhere");
    d->transferToVillage = "atlantis";
    Say(d);
    EXPECT_EQ(slot->nextWorldIndex, 2);
    EXPECT_EQ(Warnings("atlantis"), 1);
}

TEST_F(ConversationClose, AnUnknownPopupIsLoggedAndTheCloseGoesOn) {
    // A popup manager is present, so what fails is the popup's name and not the lack of a manager.
    engine::GameObject::CreateWith<engine::RectTransform>("PopupManager")->AddComponent<PopupManager>();
    DialoguePtr d = Line("open_nothing");
    d->uiToOpenAfter = "No Such Popup";
    Say(d);
    EXPECT_EQ(Warnings("No Such Popup"), 1);
    EXPECT_FALSE(DialogueList::DialogueRunning());
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(box->CurDialogue(), nullptr);
}

TEST_F(ConversationClose, SeasonalVariablesLastOneConversation) {
    Var("christmas_event", "1");
    Var("halloween_event", "1");
    DialoguePtr d = Line("season");
    // This variable is raised by the line's own choice during the tap. It still ends at 0, so the
    // clearing has to come after the choice's changes.
    d->choices[0]->varChanges = {Dialogue::Cond("valentine_event", "=", "1")};
    Var("valentine_event", "0");
    Say(d);
    for (const char* name : {"christmas_event", "halloween_event", "valentine_event"})
        EXPECT_EQ(handler->GetGameVars(name)->value, "0") << name;
}

TEST_F(ConversationClose, TheDatingTutorialEndsByLevelOrAsksForTheNextTownLine) {
    Var("dating_tutorial", "3");
    Var("notification_permission", "1");
    // A starter under LOCATION is ready in both halves of the test, so an empty box after the
    // first half means the close did not ask for one.
    Line("after_tutorial", "none", "LOCATION");

    slot->tut_dating_receive = slot->tut_dating_gift = true;
    // At level 15 the close clears both tutorial flags and starts nothing; at level 3, below, it
    // asks for the next town line instead.
    slot->level = 15;
    Say(Line("r1"), true);
    EXPECT_FALSE(slot->tut_dating_receive);
    EXPECT_FALSE(slot->tut_dating_gift);
    EXPECT_EQ(Shown(), "");

    slot->tut_dating_receive = slot->tut_dating_gift = true;
    slot->level = 3;
    box->SetDialogue(Line("r2"), true);
    box->NextButtonClicked();
    Wait(kMoveSeconds + 0.1);
    EXPECT_EQ(Shown(), "after_tutorial") << "the close asks for LOCATION";
    EXPECT_TRUE(DialogueList::DialogueRunning());
}

TEST_F(ConversationClose, ResetStatusClearsThePressesOnlyOncePerConversation) {
    box->giftClicked = box->receiveClicked = true;
    // A false canReset makes ResetStatus leave the presses alone, and ExtraAction still reports
    // them.
    box->canReset = false;
    box->ResetStatus();
    EXPECT_TRUE(box->giftClicked) << "a line inside the same conversation keeps the presses";
    EXPECT_TRUE(box->ExtraAction());
    box->canReset = true;
    box->ResetStatus();
    EXPECT_FALSE(box->giftClicked);
    EXPECT_FALSE(box->receiveClicked);
    // The reset uses up its own permission: a second call changes nothing until canReset is set
    // again.
    EXPECT_FALSE(box->canReset);
}

}  // namespace
