// The conversation box on the stepped clock: advancing by tap, by time and by NPC moves, the
// choice kinds and their results, chains, the spent-choice rule, hidden lines and line fitting.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/town/UIIndicator.h"
#include "game/town/UIIndicatorController.h"
#include "tests/dialogue/ConversationFixture.h"

namespace {

using State = UIDialogueController::State;
using cType = Dialogue::Choice::cType;

// Adds two counters and a record of closes to the shared town. "count" tells how often a choice
// was applied and "extra" how often its result was, so a test can see a change that was skipped or
// made twice.
class ConversationBox : public ConversationFixture {
  protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        Var("count", "0");
        Var("extra", "0");
        // Each close stores the running flag it was called with, so the vector shows both how many
        // closes there were and whether the conversation went on.
        box->OnDialogueClose.AddListener(nullptr, [this](bool running) { closes.push_back(running); });
    }
    /// A usable choice of that kind adding 1 to "count"; its one result (usable unless told) adds
    /// 1 to "extra".
    static Dialogue::ChoicePtr Choice(cType type, const std::string& resultBody = "",
                                      bool resultUsable = true) {
        auto c = std::make_shared<Dialogue::Choice>();
        // The box is handed the line directly, so the choice is marked usable by hand.
        c->canUse = true;
        c->body = "go on";
        c->type = type;
        c->varChanges = {Dialogue::Cond("count", "+", "1")};
        // A none choice gets no result at all, so closing on it can raise "count" but never
        // "extra".
        if (type != cType::none) {
            auto r = std::make_shared<Dialogue::Result>();
            r->canUse = resultUsable;
            // The store re-reads usability after every change, so an unusable result is one
            // whose condition fails.
            if (!resultUsable) r->conds = {Dialogue::Cond("extra", "=", "99")};
            // What this text means depends on the choice kind: for a dialogue choice it is the
            // text to show, for a chain it is the name of the line to go to.
            r->body = resultBody;
            r->varChanges = {Dialogue::Cond("extra", "+", "1")};
            c->results = {r};
        }
        return c;
    }
    // Stores a line through Line() and swaps its default choice for the given one. The line is in
    // the store under `name`, so a chain can find it.
    DialoguePtr With(const std::string& name, Dialogue::ChoicePtr choice) {
        DialoguePtr d = Line(name);
        d->choices = {std::move(choice)};
        return d;
    }
    std::string V(const std::string& id) { return handler->GetGameVars(id)->value; }
    std::vector<bool> closes;
};

TEST_F(ConversationBox, ALineShowsItsNameAndTextAndATapOnANoneChoiceCloses) {
    DialoguePtr d = With("hello", Choice(cType::none));
    box->SetDialogue(d, false);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(box->CurState(), State::DIALOGUE);
    EXPECT_EQ(box->subject->text(), "mira")
        << "the id of the first bracketed piece, localized when a language is loaded";
    // No language is loaded, so the box shows the text id itself and not the raw "text of hello".
    EXPECT_EQ(box->body->text(), "hello_body_id");
    EXPECT_TRUE(box->container->activeSelf());

    // Tap() also waits 0.3 s, longer than the 0.2 s hide move. The close sequence runs when that
    // move ends, so the checks below would come too early after a bare click.
    Tap();
    EXPECT_EQ(box->CurState(), State::CLOSED);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(V("count"), "1");
    EXPECT_EQ(box->CurDialogue(), nullptr);
    EXPECT_EQ(closes, std::vector<bool>{false}) << "the close sequence ran once and cleared the flag";
    EXPECT_FALSE(DialogueList::DialogueRunning());
}

TEST_F(ConversationBox, TheTownsBottomBarStepsAsideWhileALineIsUp) {
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<UIVillageController>();
    engine::GameObject* bar = engine::GameObject::CreateWith<engine::RectTransform>("BottomBar");
    hud->bottomUI = engine::Ref<engine::RectTransform>(bar->GetComponent<engine::RectTransform>());
    slot->playerProfile = std::make_shared<PlayerProfile>();
    box->SetDialogue(With("hello", Choice(cType::none)), false);
    EXPECT_FALSE(bar->activeSelf()) << "the box lies over it";
    Tap();
    EXPECT_TRUE(bar->activeSelf()) << "back once the box is gone";

    // The same steps are repeated outside the town: the bar was visible before the line and must
    // stay so while it is up.
    main->setCurState(MainController::State::BATTLE);
    box->SetDialogue(With("again", Choice(cType::none)), false);
    EXPECT_TRUE(bar->activeSelf()) << "in battle the town's bar is not the box's business";
    Tap();
}

TEST_F(ConversationBox, TheTownsBubblesHideWhileALineIsUpAndComeBackAfterTheClose) {
    auto* bubbles = engine::GameObject::Create("Bubbles")->AddComponent<UIIndicatorController>();
    auto* group = engine::GameObject::CreateWith<engine::RectTransform>("Group");
    // The three holders are filled through pointers to the fields, each with a new object under
    // the same group.
    for (auto* holder : {&bubbles->leftHolder, &bubbles->rightHolder, &bubbles->disableHolder})
        *holder = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(
            engine::GameObject::CreateWith<engine::RectTransform>("Holder", group)->transform()));
    // A bubble with the parts the scene's bubbles have, pointing at a house.
    auto* go =
        engine::GameObject::CreateWith<engine::RectTransform>("Bubble", bubbles->disableHolder->gameObject());
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", go);
    auto* icons = engine::GameObject::CreateWith<engine::RectTransform>("Icons", content);
    auto* bubble = go->AddComponent<UIIndicator>();
    bubble->content = engine::Ref<engine::GameObject>(content);
    bubble->bubble =
        engine::Ref<engine::Image>(engine::GameObject::CreateWith<engine::RectTransform>("Back", content)
                                       ->AddComponent<engine::Image>());
    bubble->icons = engine::Ref<engine::GameObject>(icons);
    bubble->icon = engine::Ref<engine::Image>(
        engine::GameObject::CreateWith<engine::RectTransform>("Icon", icons)->AddComponent<engine::Image>());
    bubble->roomIndex = 1;
    bubble->screenPosition = UIIndicator::ScreenPosition::LEFT;
    // The bubble is added to the controller and initialised before the town is asked to show its
    // bubbles.
    bubbles->AddIndicator(bubble);
    bubbles->InitIndicator();
    slot->tut_upgrade = true;              // the town shows its bubbles once the first tutorials are through
    village->transitionInProcess = false;  // and once its entry is over
    village->ShowIndicators();
    // The bubble must be up before the line starts, otherwise finding it hidden afterwards would
    // prove nothing.
    ASSERT_TRUE(bubble->Showed());

    box->SetDialogue(With("hello", Choice(cType::none)), false);
    EXPECT_FALSE(bubble->Showed()) << "no bubble points through the box";
    Tap();
    EXPECT_FALSE(DialogueList::DialogueRunning());
    EXPECT_TRUE(bubble->Showed()) << "back once the conversation is over";
}

TEST_F(ConversationBox, ATimedAdvanceRefusesTapsAndClosesOnUnscaledTime) {
    DialoguePtr d = With("timed", Choice(cType::none));
    // The third field is the wait in seconds, written as text. A step without it goes on at once,
    // as the hidden line test shows.
    d->flows.push_back({"dialogue", "next", std::string("2")});
    engine::Time::setTimeScale(0.0f);  // the wait is real time
    box->SetDialogue(d, false);
    EXPECT_TRUE(box->isAuto);
    // A bare click is used here, since Tap() would also let 0.3 s pass and upset the timing below.
    box->NextButtonClicked();
    EXPECT_EQ(box->CurState(), State::DIALOGUE) << "taps are refused while the box runs by itself";
    // The wait is 2 s: after 1.9 s the line is still up, and after 2.1 s it has closed without a
    // tap. With the time scale at 0, a wait on scaled time would never end.
    Wait(1.9);
    EXPECT_EQ(box->CurState(), State::DIALOGUE);
    Wait(0.2);
    EXPECT_EQ(box->CurState(), State::CLOSED);
    EXPECT_EQ(V("count"), "1");
    // The scale is set through a static call and not held by the fixture's objects, so the test
    // puts it back itself.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(ConversationBox, ResultsOfDialogueChoices) {
    // "none" in any case closes at once after both change lists.
    box->SetDialogue(With("r_none", Choice(cType::dialogue, "NoNe")), false);
    // One tap is enough: the mixed case "NoNe" is taken as no text, so the box skips the RESULT
    // state but still applies the changes of both choice and result.
    Tap();
    EXPECT_EQ(box->CurState(), State::CLOSED);
    EXPECT_EQ(V("count"), "1");
    EXPECT_EQ(V("extra"), "1");

    // A result text is shown as written; the next tap closes.
    box->SetDialogue(With("r_text", Choice(cType::dialogue, "Thanks <b>friend</b>")), false);
    // The first tap moves to the result text and the second closes. The counters carry on from the
    // case above, so 2 means one more change each.
    Tap();
    EXPECT_EQ(box->CurState(), State::RESULT);
    EXPECT_EQ(box->body->text(), "Thanks <b>friend</b>");
    Tap();
    EXPECT_EQ(box->CurState(), State::CLOSED);
    EXPECT_EQ(V("count"), "2");
    EXPECT_EQ(V("extra"), "2");
}

TEST_F(ConversationBox, AChoiceWithoutAUsableResultAppliesItsChangesOnceAndCloses) {
    DialoguePtr stuck = With("stuck", Choice(cType::dialogue, "never", false));
    // Checked before and after SetDialogue, because the store may judge usability again in
    // between; the case only holds while Select() finds no result.
    ASSERT_EQ(stuck->choices[0]->Select(), nullptr);
    box->SetDialogue(stuck, false);
    ASSERT_EQ(stuck->choices[0]->Select(), nullptr);
    Tap();
    EXPECT_EQ(box->CurState(), State::CLOSED) << "the box would otherwise wait for the same press again";
    // Two more taps on the closed box: "count" staying at 1 shows that the choice is not applied
    // again.
    Tap();
    Tap();
    EXPECT_EQ(V("count"), "1");
    EXPECT_EQ(V("extra"), "0");
    EXPECT_EQ(Warnings("'stuck'"), 1);
    EXPECT_FALSE(DialogueList::DialogueRunning());
}

TEST_F(ConversationBox, ChainsToALineToAStarterWithActionsAndToAnUnknownName) {
    // The chain finds this line by its name in the store; the variable itself is not handed to the
    // box.
    DialoguePtr next = With("next_line", Choice(cType::none));
    box->SetDialogue(With("chain_line", Choice(cType::chain, "next_line")), false);
    Tap();
    // A chain to a plain line swaps the text without closing, so the state stays DIALOGUE after
    // the tap, and the result's change to "extra" has been made.
    EXPECT_EQ(box->CurState(), State::DIALOGUE);
    EXPECT_EQ(Shown(), "next_line");
    EXPECT_EQ(V("extra"), "1");
    Tap();
    EXPECT_EQ(box->CurState(), State::CLOSED);

    // A starter with a staged walk is started by the selection once the box has closed.
    DialoguePtr walker = Line("walker", "none", "LOCATION");
    // No figure called "nobody" is placed in the town. The starter must still come up, and its
    // list of actions must be empty by then.
    walker->actions.emplace_back(Dialogue::Action::Type::WALK, "nobody");
    box->SetDialogue(With("chain_starter", Choice(cType::chain, "walker")), false);
    Tap();
    EXPECT_EQ(Shown(), "walker") << "the close sequence asked for its category";
    EXPECT_TRUE(walker->actions.empty());
    EXPECT_TRUE(DialogueList::DialogueRunning());
    // Closes the starter, so that the next case begins with a closed box.
    Tap();

    box->SetDialogue(With("chain_bad", Choice(cType::chain, "no_such_line")), false);
    Tap();
    // An unknown target does not close the box: it goes to RESULT with the old text, and one
    // warning names the missing line.
    EXPECT_EQ(box->CurState(), State::RESULT);
    EXPECT_EQ(Warnings("CHAIN dialogue doesn't link to no_such_line"), 1);
    EXPECT_EQ(box->body->text(), "chain_bad_body_id") << "the text is left as it was";
}

TEST_F(ConversationBox, AHiddenLineRunsUnseenAndAdvancesOnceEveryAwaitedMoveEnded) {
    DialoguePtr d = With("hidden", Choice(cType::none));
    // An empty raw body is what makes the line hidden; the text id that Line() filled in is still
    // there and does not count.
    d->_body.clear();
    box->SetDialogue(d, false);
    EXPECT_TRUE(d->isHidden);
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(box->container->activeSelf()) << "no panel is seen";
    ASSERT_TRUE(box->CanAddShowHideListener());
    // The box now waits for two moves and runs by itself. The first call brings the count to 1 and
    // the line stays; the second brings it to 0 and the line closes.
    box->setNpcShowHideListener(2);
    EXPECT_TRUE(box->isAuto);
    box->OnNPCShowHide(nullptr);
    EXPECT_EQ(box->CurState(), State::DIALOGUE);
    box->OnNPCShowHide(nullptr);
    EXPECT_EQ(box->CurState(), State::CLOSED);
    EXPECT_EQ(box->NpcShowHideListener(), 0);

    // A hidden line with a dialogue>next step goes on at once.
    DialoguePtr step = With("hidden_step", Choice(cType::none));
    step->_body.clear();
    step->flows.push_back({"dialogue", "next", std::nullopt});
    // There is no tap and no wait after this call: the line has already been applied and closed
    // when SetDialogue returns. "count" is 2 because the first hidden line added 1 as well.
    box->SetDialogue(step, false);
    EXPECT_EQ(box->CurState(), State::CLOSED);
    EXPECT_EQ(V("count"), "2");
}

TEST_F(ConversationBox, ALongLineShrinksToFitOneFrameLaterAndTheNextLineStartsPlain) {
    DialoguePtr longLine = With("long", Choice(cType::none));
    // Four unbroken words of 80 letters and a short one, 327 characters in all, too long for three
    // lines at the box's size. They go into the id because the id is what the box shows without a
    // language.
    longLine->_bodyId =
        std::string(400, 'w').replace(0, 400,
                                      std::string(80, 'x') + " " + std::string(80, 'y') + " " +
                                          std::string(80, 'z') + " " + std::string(80, 'q') + " end");
    box->SetDialogue(longLine, false);
    // Still off right after the call: the box looks at the line count only in a later frame, so
    // the frames must pass before the size range is checked.
    EXPECT_FALSE(box->body->resizeTextForBestFit());
    StepFrames(2);
    ASSERT_GT(box->body->lineCount(), 3);
    EXPECT_TRUE(box->body->resizeTextForBestFit());
    EXPECT_EQ(box->body->resizeTextMinSize(), 15);
    // The upper limit equals the font size of 40 that the fixture gives the text, so fitting can
    // only make the letters smaller.
    EXPECT_EQ(box->body->resizeTextMaxSize(), 40);

    DialoguePtr shortLine = With("short", Choice(cType::none));
    // The line is changed here without going through SetDialogue. The fitting left over from the
    // long line must go at once, and two frames later a short line must not have brought it back.
    box->setCurDialogue(shortLine);
    EXPECT_FALSE(box->body->resizeTextForBestFit());
    StepFrames(2);
    EXPECT_FALSE(box->body->resizeTextForBestFit());
}

TEST_F(ConversationBox, ThePlayersNameGoesIntoTheLineWithoutMarkup) {
    slot->playerProfile.reset();
    EXPECT_EQ(UIDialogueController::FilterPlayerName("Hi <hero>satchelier</hero>!"), "Hi satchelier!")
        << "without a profile the tags still go";
    slot->playerProfile = std::make_shared<PlayerProfile>();
    // Only the angle brackets are dropped, not the letter between them: "JO<b>" becomes "JOb" and
    // then "Job" with one capital. Removing the whole tag would give "Jo".
    slot->playerProfile->name = "JO<b>";
    bool replaced = false;
    EXPECT_EQ(UIDialogueController::FilterPlayerName("Hi <hero>satchelier</hero>, ready?", &replaced),
              "Hi Job, ready?");
    // The optional second argument reports that a name was put in, so a caller can tell a changed
    // line from an untouched one.
    EXPECT_TRUE(replaced);
    // Pet names follow the same rule: "<i>rex" loses its brackets, giving "irex", and is shown as
    // "Irex".
    EXPECT_EQ(UIDialogueController::FilterPetName("Good PET-NAME!", "<i>rex"), "Good Irex!");
}

TEST_F(ConversationBox, TheHeroSpeaksUnderThePlayersNameWhateverTheCaseOfTheTag) {
    slot->playerProfile = std::make_shared<PlayerProfile>();
    slot->playerProfile->name = "SIRLANCE";
    for (const char* speaker : {"[insert-Hero]", "[INSERT-HERO]", "[Insert-hero]"}) {
        // The captured log is emptied for each spelling, so the warning count below belongs to
        // this speaker alone.
        engine::Log::ClearCaptured();
        // The speaker is part of the line's name, which gives each spelling its own row in the
        // store.
        DialoguePtr d = Line(std::string("hero ") + speaker, "none", "", "pompon", speaker);
        box->SetDialogue(d, false);
        // The stored name is all capitals and is shown with only the first one kept.
        EXPECT_EQ(box->subject->text(), "Sirlance") << speaker << ": the player's name, not a text id";
        EXPECT_EQ(Warnings("Cannot find NPC"), 0) << speaker << ": the hero is no NPC";
        Tap();
        EXPECT_EQ(box->CurState(), State::CLOSED) << speaker;
    }
}

}  // namespace
