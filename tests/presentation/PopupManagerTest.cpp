// The popup queue on the stepped clock: registration, lookups, the slide and dim timings, which
// callback fires when, and the back step.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "game/frame/Global.h"
#include "tests/presentation/PopupFixture.h"

using engine::Ease;
using engine::GameObject;

namespace popup_test {
namespace {

// Running totals of the manager's five callbacks. Tests read them straight after a call to prove
// that a callback fires inside it, and again after stepped frames to prove that it fires late or
// not a second time.
struct Counts {
    int first = 0, preClosed = 0, lastClosed = 0, opened = 0, closed = 0;
};

// Starts each test with five registered popups and an empty queue. "Loader" is the overlay and
// "Bare" has no tween actions; the other three are ordinary animated popups.
class PopupQueue : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Registration steps six frames (five templates plus one), so the counting listeners are
        // added afterwards and see only what the test itself triggers.
        Register({Template("Settings"), Template("Confirmation"), Template("Settings Village"),
                  Template("Loader", true), Template("Bare", false, false)});
        pm->firstOpenedCallback.AddListener(nullptr, [this] { ++counts.first; });
        pm->lastPreClosedCallback.AddListener(nullptr, [this] { ++counts.preClosed; });
        pm->lastClosedCallback.AddListener(nullptr, [this] { ++counts.lastClosed; });
        pm->popupOpenedCallback.AddListener(nullptr, [this] { ++counts.opened; });
        pm->popupClosedCallback.AddListener(nullptr, [this] { ++counts.closed; });
    }
    Counts counts;
};

TEST_F(PopupQueue, RegistrationMakesInactiveNamedInstancesAndFlagsTemplatesWithoutActions) {
    GameObject* s = Panel("Settings");
    EXPECT_FALSE(s->isInert());
    EXPECT_FALSE(s->activeSelf());
    EXPECT_EQ(s->transform()->parent(), pm->transform());
    // "Bare" is the last template handed to Register, so its instance must hold the manager's last
    // sibling index.
    EXPECT_EQ(pm->LastSiblingIndex(), Panel("Bare")->transform()->GetSiblingIndex());
    EXPECT_EQ(engine::Log::Count("\"Bare\" has no tween actions"), 1);
    // The same phrase without a name also counts one, which proves that the four templates with
    // actions, or the overlay flag, logged nothing.
    EXPECT_EQ(engine::Log::Count("has no tween actions"), 1);
}

TEST_F(PopupQueue, UnknownNamesThrowTheExactMessageAndLeaveTheQueueAlone) {
    // One queued popup gives the failing calls below something to disturb; the queue is compared
    // at the end.
    pm->OpenPopup("Settings");
    try {
        pm->GetPopupPanel("settings");  // names are case-sensitive
        FAIL() << "no exception";
    } catch (const PopupNotFoundException& e) {
        EXPECT_STREQ(e.what(), "\"settings\" cannot be found.");
    }
    EXPECT_TRUE(engine::Log::Contains("\"settings\" cannot be found."));
    EXPECT_THROW(pm->OpenPopup("Nope"), PopupNotFoundException);
    // "Confirmation" is registered, so Panel finds it, but it was never opened. The lookup and the
    // hide on this and the next line search the queue, not the registered popups, and therefore
    // throw.
    EXPECT_THROW(pm->GetQueuePanel("Confirmation", false), PopupNotFoundException);
    EXPECT_THROW(pm->HidePopup(Panel("Confirmation")), PopupNotFoundException);
    EXPECT_THROW(pm->ClearPopup("Nope"), PopupNotFoundException);
    EXPECT_EQ(Queue(), std::vector<std::string>{"Settings"});
    // A queued "Settings" is not a "Settings Village", nor the other way round.
    EXPECT_FALSE(pm->IsPopupInQueue("Settings Village"));
    EXPECT_TRUE(pm->IsPopupInQueue(Panel("Settings")));
}

TEST_F(PopupQueue, FirstOpenFadesTheDimAndReopeningAnActivePopupDoesNothing) {
    GameObject* s = pm->OpenPopup("Settings");
    EXPECT_EQ(s, Panel("Settings"));
    EXPECT_TRUE(s->activeSelf());
    EXPECT_TRUE(dimGo->activeSelf());
    EXPECT_TRUE(pm->dimAnimator->isShowing);
    EXPECT_TRUE(BlockerOn());
    EXPECT_EQ(counts.first, 1);
    EXPECT_EQ(counts.opened, 1);

    // The popup is already active, so this call neither raises the callbacks again nor adds a
    // second queue entry.
    pm->OpenPopup("Settings");
    EXPECT_EQ(counts.first, 1);
    EXPECT_EQ(counts.opened, 1);
    EXPECT_EQ(pm->TotalPopups(), 1);
    // The blocker goes off once the animators' tweens (0.5 s) have ended.
    Tick(5);
    // Five frames of 0.1 s use up the 0.5 s tween exactly, yet the blocker is still on; the sixth
    // frame is the one that releases it.
    EXPECT_TRUE(BlockerOn());
    Tick(1);
    EXPECT_FALSE(BlockerOn());
}

TEST_F(PopupQueue, SecondPopupSlidesDownFromAboveWithOutBack) {
    pm->OpenPopup("Settings");
    Tick(6);
    pm->OpenPopup("Confirmation");
    EXPECT_EQ(counts.first, 1);
    EXPECT_EQ(counts.opened, 2);
    // The start position is set within OpenPopup itself: no frame has been stepped since the call,
    // and the popup already sits at 3000.
    EXPECT_EQ(Y("Confirmation"), 3000.0f);
    BasePopupAnimator* c = Anim("Confirmation");
    ASSERT_EQ(c->currentTweens.size(), 2u);  // alpha and position
    for (const auto& t : c->currentTweens) {
        EXPECT_EQ(Core(t)->ease, Ease::OutBack);
        EXPECT_FLOAT_EQ(t.FullDuration(), 0.5f);
    }
    Tick(5);
    EXPECT_EQ(Y("Confirmation"), 0.0f);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Settings", "Confirmation"}));
}

TEST_F(PopupQueue, ForwardThenBackSlidesBothWaysAndDropsTheNewest) {
    pm->OpenPopup("Settings");
    Tick(6);
    pm->OpenPopup("Confirmation");
    pm->HidePopup(Panel("Settings"));  // forward: the old one drops below
    // The closed callback fires at the call, while the popup is still sliding. The pre-closed one
    // does not, because "Confirmation" is still open above it.
    EXPECT_EQ(counts.closed, 1);
    EXPECT_EQ(counts.preClosed, 0);
    Tick(6);
    EXPECT_EQ(Y("Settings"), -3000.0f);
    EXPECT_FALSE(Panel("Settings")->activeSelf());
    EXPECT_EQ(pm->TotalPopups(), 2);  // hidden in the stack, still queued

    // Going back runs both slides from one call. Counted from here, "Settings" waits until 0.3 s,
    // "Confirmation" reaches 3000 at 0.5 s, is deactivated at 0.6 s and leaves the queue at 0.7 s;
    // "Settings" has arrived at 0 when checked at 0.9 s.
    pm->OpenPreviousPopup(true, false);
    BasePopupAnimator* s = Anim("Settings");
    BasePopupAnimator* c = Anim("Confirmation");
    EXPECT_TRUE(s->isShowing);
    EXPECT_FALSE(c->isShowing);
    EXPECT_EQ(Y("Settings"), -3000.0f);
    for (const auto& t : s->currentTweens) EXPECT_FLOAT_EQ(t.FullDuration(), 0.7f);  // 0.3 delay + 0.4
    for (const auto& t : c->currentTweens) {
        EXPECT_EQ(Core(t)->ease, Ease::InBack);
        EXPECT_FLOAT_EQ(t.FullDuration(), 0.5f);
    }
    Tick(3);
    EXPECT_EQ(Y("Settings"), -3000.0f);  // still waiting out its delay
    Tick(2);
    EXPECT_EQ(Y("Confirmation"), 3000.0f);
    EXPECT_TRUE(Panel("Confirmation")->activeSelf());
    Tick(1);  // the animator sees its tweens ended and deactivates the popup
    EXPECT_FALSE(Panel("Confirmation")->activeSelf());
    EXPECT_EQ(pm->TotalPopups(), 2);
    Tick(1);  // the next check removes it
    EXPECT_EQ(Queue(), std::vector<std::string>{"Settings"});
    Tick(2);
    EXPECT_EQ(Y("Settings"), 0.0f);
    EXPECT_EQ(counts.lastClosed, 0);
}

// Closing takes three separate steps: the hide tween ends at 0.4 s, the fifth frame deactivates
// popup and dim, and the sixth removes the queue entry and raises last-closed. A listener can thus
// rely on the popup being inactive already.
TEST_F(PopupQueue, ClosingTheOnlyPopupRaisesLastClosedOnceAfterItDeactivated) {
    pm->OpenPopup("Settings");
    Tick(6);
    pm->HidePopup();
    EXPECT_EQ(counts.preClosed, 1);
    EXPECT_EQ(counts.closed, 1);
    EXPECT_FALSE(pm->dimAnimator->isShowing);
    EXPECT_TRUE(BlockerOn());
    Tick(4);  // 0.4 s hide
    EXPECT_TRUE(Panel("Settings")->activeSelf());
    EXPECT_EQ(counts.lastClosed, 0);
    Tick(1);
    EXPECT_FALSE(Panel("Settings")->activeSelf());
    EXPECT_FALSE(dimGo->activeSelf());
    EXPECT_EQ(counts.lastClosed, 0);
    Tick(1);
    EXPECT_EQ(counts.lastClosed, 1);
    EXPECT_FALSE(pm->AnyPopupInQueue());
    Tick(5);
    EXPECT_EQ(counts.lastClosed, 1);
}

TEST_F(PopupQueue, ASnappedHideClosesAndLeavesTheQueueLikeAnAnimatedOne) {
    pm->OpenPopup("Settings");
    Tick(6);
    TweenActionCustom snap;
    snap.toTween = false;
    pm->ShowPopupCustom(false, snap);
    // A snap has no tween to wait for, so two frames are enough: one to deactivate the popup, one
    // to take it out of the queue.
    Tick(2);
    EXPECT_FALSE(Panel("Settings")->activeSelf());
    EXPECT_FALSE(pm->AnyPopupInQueue());
    EXPECT_EQ(counts.lastClosed, 1) << "whoever waits for the last popup to close goes on";
    Tick(3);
    EXPECT_EQ(counts.lastClosed, 1);
}

// The blocker must depend on every queued popup. If only the newest were looked at, "Confirmation"
// at rest would release it while "Settings" is still moving.
TEST_F(PopupQueue, TheBlockerStaysOnWhileAnyPopupMovesEvenWhenANewerOneIsIdle) {
    pm->OpenPopup("Settings");
    Tick(6);
    pm->OpenPopup("Confirmation");
    Tick(8);
    ASSERT_FALSE(BlockerOn()) << "both popups rest";
    // The older popup slides away over a second while the newer one stays idle.
    TweenActionCustom out;
    out.endPos = {0.0f, -3000.0f, 0.0f};
    out.speed = 1.0f;
    // This goes to the animator directly, not through the manager's hide methods, and the blocker
    // must still be back on by the next frame. The nine checks cover 0.9 s of the 1 s slide.
    Anim("Settings")->ShowPopupCustom(false, out);
    for (int frame = 0; frame < 9; ++frame) {
        Tick(1);
        EXPECT_TRUE(BlockerOn()) << "taps must not reach the screen at frame " << frame;
    }
    Tick(3);
    EXPECT_FALSE(Panel("Settings")->activeSelf());
    EXPECT_FALSE(BlockerOn());
}

TEST_F(PopupQueue, OneShotLastClosedHandlersRunOnceOverASnapshot) {
    int calls = 0;
    engine::ListenerId self;
    // The handler captures the id by reference because it is assigned only once AddListener has
    // returned. It removes itself while the callback is being raised, so the raise must tolerate a
    // changing listener list.
    self = pm->lastClosedCallback.AddListener(nullptr, [&] {
        pm->lastClosedCallback.RemoveListener(self);
        ++calls;
        pm->OpenPopup("Settings");  // reopening from the handler must not re-enter the check
    });
    pm->OpenPopup("Settings");
    pm->HidePopup();
    Tick(8);
    // The hide needs six frames to finish, so the remaining two run with "Settings" reopened; a
    // repeated raise would show up in either count.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(counts.lastClosed, 1);
    EXPECT_TRUE(Panel("Settings")->activeSelf());
}

TEST_F(PopupQueue, OverlayGoesToTheFrontWithoutDimAndLeavesOnceNotShowing) {
    pm->OpenPopup("Settings");
    Tick(6);
    pm->OpenPopup("Loader");
    // The overlay was opened last but is queued first, ahead of the popup it covers.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Loader", "Settings"}));
    EXPECT_EQ(Y("Loader"), 0.0f);  // no stacking slide
    pm->HidePopup(Panel("Loader"), true);
    EXPECT_EQ(counts.preClosed, 1);
    EXPECT_TRUE(pm->dimAnimator->isShowing);  // the dim stays for the popup beneath
    Tick(1);
    // One frame is enough here, whereas an ordinary popup stays queued until its hide has ended
    // and it is inactive.
    EXPECT_EQ(Queue(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(counts.lastClosed, 0);
}

TEST_F(PopupQueue, HideWithoutATargetHidesTheOldestShowingPopup) {
    pm->OpenPopup("Settings");
    pm->OpenPopup("Confirmation");
    // The search starts at the oldest entry, so "Settings" goes first. It then no longer counts as
    // showing, which makes "Confirmation" the next candidate and lets the ignoreName call below
    // prove something.
    pm->HidePopup();
    EXPECT_FALSE(Anim("Settings")->isShowing);
    EXPECT_TRUE(Anim("Confirmation")->isShowing);
    // Named as ignoreName, the target stays.
    pm->HidePopup(nullptr, false, "Confirmation");
    EXPECT_TRUE(Anim("Confirmation")->isShowing);
}

TEST_F(PopupQueue, TallPhoneRescalesEveryShownPopup) {
    engine::Screen::SetSize(1080, 2340);
    Global::isTallPhone = true;
    pm->OpenPopup("Settings");
    pm->OpenPopup("Confirmation");
    // The expected scale is the height of a 16:9 screen of this width over the real height: 1080 *
    // 1.7777778 = 1920, and 1920 / 2340 is about 0.82.
    const float r = 1080.0f * 1.7777778f / 2340.0f;
    for (const char* n : {"Settings", "Confirmation"}) {
        engine::Vector3 s = Panel(n)->transform()->localScale();
        EXPECT_FLOAT_EQ(s.x, r) << n;
        EXPECT_FLOAT_EQ(s.y, r) << n;
    }
}

// Without actions there are no tweens whose end could finish the hide, so the popup must
// deactivate and leave the queue without them.
TEST_F(PopupQueue, PopupWithoutTweenActionsStillLeavesTheQueue) {
    pm->OpenPopup("Bare");
    pm->HidePopup();
    Tick(3);
    EXPECT_FALSE(Panel("Bare")->activeSelf());
    EXPECT_FALSE(pm->AnyPopupInQueue());
    EXPECT_EQ(counts.lastClosed, 1);
}

TEST_F(PopupQueue, PopupsAnimateWhileGameTimeIsStopped) {
    // With a time scale of zero, a tween or check running on scaled time would never advance and
    // last-closed would not be raised.
    engine::Time::setTimeScale(0.0f);
    pm->OpenPopup("Settings");
    Tick(6);
    pm->HidePopup();
    Tick(7);
    EXPECT_EQ(counts.lastClosed, 1);
}

TEST_F(PopupQueue, BackKeyRespectsEscapeCloseActivation) {
    pm->OpenPopup("Settings");
    pm->OpenPopup("Confirmation");
    Anim("Confirmation")->escapeCloseActivation = false;
    // Both back steps pass the same arguments; only escapeClicked differs. The popup's flag
    // therefore holds off the back key alone and leaves other ways of going back working.
    pm->escapeClicked = true;
    pm->OpenPreviousPopup(true, true);
    EXPECT_TRUE(Anim("Confirmation")->isShowing);
    pm->escapeClicked = false;
    pm->OpenPreviousPopup(true, true);
    EXPECT_FALSE(Anim("Confirmation")->isShowing);
}

TEST_F(PopupQueue, ClearQueueDropsOnlyPopupsThatAreNotShowing) {
    pm->OpenPopup("Settings");
    pm->OpenPopup("Confirmation");
    pm->HidePopup(Panel("Settings"));
    // "Settings" is still sliding out but already marked as not showing, and that mark decides
    // what is dropped. ClearPopup below removes "Confirmation" even though it is showing.
    pm->ClearQueue();
    EXPECT_EQ(Queue(), std::vector<std::string>{"Confirmation"});
    pm->ClearPopup(Panel("Confirmation"));
    EXPECT_FALSE(pm->AnyPopupInQueue());
    // Nothing to do on an empty queue.
    pm->HidePopup();
    pm->OpenPreviousPopup(true, false);
    pm->ShowPopupCustom(true, TweenActionCustom{});
    EXPECT_FALSE(pm->AnyPopupInQueue());
}

TEST_F(PopupQueue, DuplicatesOnlyWhenAskedAndIndexedInsertion) {
    pm->OpenPopup("Settings");
    pm->AddPopupToQueue("Confirmation", 0, false, std::nullopt);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Confirmation", "Settings"}));
    // The last argument permits duplicates. With false the queued "Settings" is left as the single
    // entry and the total stays 2; with true a second one is appended at the end.
    pm->AddPopupToQueue("Settings", false, false);
    EXPECT_EQ(pm->TotalPopups(), 2);
    pm->AddPopupToQueue("Settings", false, true);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Confirmation", "Settings", "Settings"}));
}

// No popup is queued here, so last-closed comes from hiding the dim itself: not within the first
// two frames, but on the third.
TEST_F(PopupQueue, ShowDimOutsideTheQueueRaisesLastClosedAfterADelay) {
    pm->ShowDim(true, true);
    EXPECT_TRUE(pm->dimAnimator->isShowing);
    pm->ShowDim(false, true);
    EXPECT_FALSE(pm->dimAnimator->isShowing);
    StepFrames(2, 0.1);
    EXPECT_EQ(counts.lastClosed, 0);
    StepFrames(1, 0.1);
    EXPECT_EQ(counts.lastClosed, 1);
    pm->SetDimAlpha(0.25f);
    EXPECT_EQ(dimGo->GetComponent<engine::Image>()->color(), (engine::Color{0.0f, 0.0f, 0.0f, 0.25f}));
}

}  // namespace
}  // namespace popup_test
