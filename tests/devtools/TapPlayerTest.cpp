// The developer runs' hand: a press reaches an element through the event system as a finger's
// would, and an element a person could not press is refused with the reason, after a wait on the
// game's clock that names what was awaited.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/UiTestSupport.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/devtools/LayoutCheck.h"
#include "game/devtools/TapPlayer.h"

namespace {
using engine::GameObject;

// Drives TapPlayer and the two layout checks against small canvases built by hand, with no game
// running. Press only starts a press: StepFrames lets the event system deliver what was sent, and
// Tick moves the press on to its next stage, so the tests alternate the two and a skipped frame or
// Tick leaves the press unfinished. Check asks the same question as Press without touching
// anything, and returns the element, the point to press and the reason for a refusal. Buttons from
// MakeButton share one log, which shows the order in which pointer events arrived.
class TapPlayerTest : public ui_test::UiFixture {
  protected:
    /// A button with an image, recording what reaches it, centred `pos` from the canvas centre.
    engine::Button* MakeButton(const std::string& name, engine::Vector2 pos) {
        engine::Image* face = MakeImage(name, nullptr, pos, {200.0f, 100.0f});
        auto* button = face->gameObject()->AddComponent<engine::Button>();
        button->setTargetGraphic(face);
        // The probe writes through a pointer to the fixture's log, so events of several buttons
        // land in one list as "name.Event", such as "GoButton.Down".
        face->gameObject()->AddComponent<ui_test::PointerProbe>()->log = &log;
        return button;
    }
    std::vector<std::string> log;
};

// One press takes two rounds of frame and Tick. The first frame delivers Enter and Down, the first
// Tick sends the up, the second frame turns it into a click, and the second Tick clears busy.
// Until then the player still counts as pressing, even though the click has already run.
TEST_F(TapPlayerTest, APressIsAPointerDownThenUpAtTheCentreThatClicksTheButton) {
    engine::Button* go = MakeButton("GoButton", {100.0f, -300.0f});
    int clicks = 0;
    go->onClick().AddListener(nullptr, [&clicks] { ++clicks; });
    TapPlayer tap;
    ASSERT_EQ(tap.Press(TapTarget::Named("GoButton"), 0.0), TapPlayer::Outcome::Pressed);
    EXPECT_TRUE(tap.busy());
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"GoButton.Enter", "GoButton.Down"}));
    tap.Tick();  // the up goes out
    EXPECT_TRUE(tap.busy());
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.back(), "GoButton.Click");
    tap.Tick();  // the click has landed
    EXPECT_FALSE(tap.busy());
    EXPECT_EQ(tap.lastPressed(), "Canvas/GoButton");
}

// Pet spans x -100 to 100 and the passer -115 to 35, and the passer is also taller, so only the
// strip from 35 to 100 can be hit. A press at the centre, x 0, would land on the passer.
TEST_F(TapPlayerTest, AButtonHalfBehindAnotherIsPressedWhereItShows) {
    engine::Button* pet = MakeButton("Pet", {0.0f, 0.0f});
    int clicks = 0;
    pet->onClick().AddListener(nullptr, [&clicks] { ++clicks; });
    MakeImage("Passer", nullptr, {-40.0f, 0.0f}, {150.0f, 120.0f});  // over its centre and left part
    StepFrames(1);
    const TapCheck check = TapPlayer::Check(TapTarget::Named("Pet"));
    ASSERT_TRUE(check.pressable()) << check.reason;
    // Check gives its point in screen coordinates, counted from the left edge, while the positions
    // above count from the canvas centre; half the screen width converts one to the other.
    EXPECT_GT(check.point.x, 35.0f + engine::Screen::size().x / 2.0f)
        << "the part that shows, right of the passer";
    TapPlayer tap;
    ASSERT_EQ(tap.Press(TapTarget::Named("Pet"), 0.0), TapPlayer::Outcome::Pressed);
    StepFrames(1);
    tap.Tick();
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

// Each case starts from a pressable button and spoils one thing, so the reason that comes back can
// only stem from that change.
TEST_F(TapPlayerTest, AnElementAPersonCouldNotPressIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(engine::Button*)> spoil;
        std::string reason;
    };
    // A button's own state and that of a CanvasGroup on it must give the same words: Faded and
    // Ghost both read "fully transparent", Greyed and Grouped both "not interactable".
    const std::vector<Case> cases = {
        {"Hidden", [](engine::Button* b) { b->gameObject()->SetActive(false); }, "inactive"},
        {"Faded", [](engine::Button* b) { b->targetGraphic()->setAlpha(0.0f); }, "fully transparent"},
        {"Away",
         [](engine::Button* b) {
             static_cast<engine::RectTransform*>(b->transform())->setAnchoredPosition({900.0f, 0.0f});
         },
         "off the canvas"},
        {"Veiled",
         [this](engine::Button* b) {
             MakeImage("Veil", nullptr,
                       static_cast<engine::RectTransform*>(b->transform())->anchoredPosition(),
                       {300.0f, 300.0f});
         },
         "covered by Canvas/Veil"},
        {"Ghost",
         [](engine::Button* b) { b->gameObject()->AddComponent<engine::CanvasGroup>()->setAlpha(0.0f); },
         "fully transparent"},
        {"Greyed", [](engine::Button* b) { b->setInteractable(false); }, "not interactable"},
        {"Grouped",
         [](engine::Button* b) {
             b->gameObject()->AddComponent<engine::CanvasGroup>()->setInteractable(false);
         },
         "not interactable"},
    };
    // The buttons stack upwards 250 apart, from -800 to 700, and stay in place after their case.
    // The 300 high veil around y -50 reaches from -200 to 100, clear of the neighbours at -300 and
    // 200, so it covers its own button alone.
    float y = -800.0f;
    for (const Case& c : cases) {
        engine::Button* b = MakeButton(c.name, {0.0f, y});
        y += 250.0f;
        c.spoil(b);
        StepFrames(1);
        const TapCheck check = TapPlayer::Check(TapTarget::Named(c.name));
        // A refused element is still found and returned, even when inactive; only a name that
        // matches nothing gives "not found".
        EXPECT_EQ(check.element, b->gameObject()) << c.name;
        EXPECT_EQ(check.reason, c.reason) << c.name;
    }
    EXPECT_EQ(TapPlayer::Check(TapTarget::Named("Nowhere")).reason, "not found");

    // An invisible hit area over a visible box is what a person taps on the box.
    GameObject* box = MakeImage("Box", nullptr, {0.0f, 850.0f}, {600.0f, 150.0f})->gameObject();
    // The same zero alpha that had Faded refused is accepted here, because the visible box lies
    // directly under the hit area.
    engine::Image* hit = MakeImage("next button", box, {0.0f, 0.0f}, {600.0f, 150.0f});
    hit->setAlpha(0.0f);
    hit->gameObject()->AddComponent<engine::Button>();
    StepFrames(1);
    EXPECT_TRUE(TapPlayer::Check(TapTarget::Named("Box/next button")).pressable())
        << TapPlayer::Check(TapTarget::Named("Box/next button")).reason;
    EXPECT_TRUE(log.empty()) << "nothing was pressed";
}

// The caller passes the time in and repeats Press until the outcome is no longer Waiting; the
// player itself never blocks. The limit is ten seconds for one element.
TEST_F(TapPlayerTest, APressWaitsOnTheClockForItsElementThenFailsNamingIt) {
    TapPlayer tap;
    // Asked every tenth of a second, as the runs ask each frame.
    auto ask = [&tap](const char* name, double from, double to) {
        TapPlayer::Outcome out = TapPlayer::Outcome::Waiting;
        // Adding 0.1 repeatedly drifts in floating point, so the small margin keeps the last ask
        // at `to` from being lost.
        for (double t = from; t <= to + 1e-9 && out == TapPlayer::Outcome::Waiting; t += 0.1)
            out = tap.Press(TapTarget::Named(name), t);
        return out;
    };
    engine::Button* later = MakeButton("Later", {0.0f, 0.0f});
    later->gameObject()->SetActive(false);
    // From 1.0 to 9.5 is 8.5 seconds, still inside the limit, so the button that appears
    // afterwards can be pressed at 9.6.
    EXPECT_EQ(ask("Later", 1.0, 9.5), TapPlayer::Outcome::Waiting);
    later->gameObject()->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(tap.Press(TapTarget::Named("Later"), 9.6), TapPlayer::Outcome::Pressed);
    StepFrames(1);
    tap.Tick();
    StepFrames(1);
    tap.Tick();

    engine::Button* never = MakeButton("Never", {0.0f, 400.0f});
    never->setInteractable(false);
    // The first ask at 20.0 starts a new wait, which fails near 30.0; 40.0 is only an upper bound
    // for the loop. The ten seconds in the message show that the time spent on Later was not
    // counted.
    EXPECT_EQ(ask("Never", 20.0, 40.0), TapPlayer::Outcome::Failed);
    EXPECT_EQ(tap.failure(), "Never: not interactable (waited 10.0 s)");
    // Asked again after a lapse, the wait starts over.
    EXPECT_EQ(tap.Press(TapTarget::Named("Never"), 60.0), TapPlayer::Outcome::Waiting);
}

// The phone's alert takes every press while it shows: the game's buttons under it are refused
// naming it, and its own buttons are pressed where the overlay draws them.
TEST_F(TapPlayerTest, AnAlertCoversTheGameUntilOneOfItsButtonsIsPressed) {
    // An ordinary button that would be pressable without the alert, as the check after the answer
    // confirms.
    engine::Button* go = MakeButton("GoButton", {0.0f, -300.0f});
    int clicks = 0;
    go->onClick().AddListener(nullptr, [&clicks] { ++clicks; });
    std::vector<std::string> answered;
    auto& dialogs = engine::platform::NativeDialogs::Get();
    // Alert buttons are addressed by their index from zero: 0 is "No", 1 is "Later", and 2 is
    // already past the end and gets its own reason.
    dialogs.Show(
        "Enjoying the road?", "Rate the game?",
        {{"No", engine::platform::DialogButtonRole::Negative, [&] { answered.push_back("no"); }},
         {"Later", engine::platform::DialogButtonRole::Neutral, [&] { answered.push_back("later"); }}});
    StepFrames(1);
    EXPECT_EQ(TapPlayer::Check(TapTarget::Named("GoButton")).reason,
              "covered by the alert \"Enjoying the road?\"");
    EXPECT_EQ(TapPlayer::Check(TapTarget::Alert(2)).reason,
              "the alert \"Enjoying the road?\" has no button 2");

    TapPlayer tap;
    // An alert press goes through the same stages as a press on a game element, so it needs the
    // same two rounds of frame and Tick before the answer is checked.
    ASSERT_EQ(tap.Press(TapTarget::Alert(1), 0.0), TapPlayer::Outcome::Pressed);
    EXPECT_EQ(tap.lastPressed(), "the alert's \"Later\"");
    StepFrames(1);
    tap.Tick();
    StepFrames(1);
    tap.Tick();
    EXPECT_EQ(answered, (std::vector<std::string>{"later"}));
    EXPECT_EQ(dialogs.front(), nullptr);
    EXPECT_EQ(TapPlayer::Check(TapTarget::Alert(0)).reason, "no alert shows");
    EXPECT_TRUE(TapPlayer::Check(TapTarget::Named("GoButton")).pressable());
    EXPECT_EQ(clicks, 0) << "the alert's press never reached the game";
}

// Names may repeat across screens. A trailing path or a root object narrows the search, and a
// label is matched by its text but resolves to the button that holds it, not to the text object.
TEST_F(TapPlayerTest, ALabelOrATrailingPathFindsTheButtonUnderItsRoot) {
    // A second "Close" outside the shop, there to be mistaken for the one inside it.
    engine::Button* first = MakeButton("Close", {0.0f, -500.0f});
    GameObject* popup = MakeRect("Shop", nullptr, {0.0f, 300.0f}, {600.0f, 600.0f})->gameObject();
    GameObject* panel = MakeRect("Panel", popup, {0.0f, 0.0f}, {600.0f, 600.0f})->gameObject();
    engine::Image* face = MakeImage("Close", panel, {0.0f, 0.0f}, {200.0f, 100.0f});
    face->gameObject()->AddComponent<engine::Button>();
    auto* label = MakeRect("Label", face->gameObject(), {0.0f, 0.0f}, {200.0f, 100.0f})
                      ->gameObject()
                      ->AddComponent<engine::Text>();
    label->setText("Leave the shop");
    // The label is as large as the button's face; taking it out of raycasts leaves the face itself
    // to be hit.
    label->setRaycastTarget(false);
    StepFrames(1);
    EXPECT_EQ(TapPlayer::Check(TapTarget::Named("Shop/Panel/Close")).element, face->gameObject());
    EXPECT_EQ(TapPlayer::Check(TapTarget::Named("Close", popup)).element, face->gameObject());
    EXPECT_EQ(TapPlayer::Check(TapTarget::Labelled("Leave the shop")).element, face->gameObject());
    // The path exists on the canvas but not beneath this button, so the root limits the search and
    // does not fall back to the whole canvas.
    EXPECT_EQ(TapPlayer::Check(TapTarget::Named("Panel/Close", first->gameObject())).reason, "not found");
}

TEST_F(TapPlayerTest, TheLayoutCheckFindsTextsOutsideTheirPanelOrTheScreen) {
    // The panel reaches 300 from the centre each way and is smaller than the popup, so a text can
    // leave the panel while still inside the popup and on the screen.
    GameObject* popup = MakeRect("Inn", nullptr, {0.0f, 0.0f}, {800.0f, 800.0f})->gameObject();
    GameObject* panel = MakeRect("Panel", popup, {0.0f, 0.0f}, {600.0f, 600.0f})->gameObject();
    auto text = [&](const char* name, engine::Vector2 pos, GameObject* parent) {
        auto* t = MakeRect(name, parent, pos, {200.0f, 50.0f})->gameObject()->AddComponent<engine::Text>();
        t->setText(name);
        return t;
    };
    text("Inside", {0.0f, 0.0f}, panel);
    StepFrames(1);
    EXPECT_TRUE(CheckLayout(popup).empty());
    text("Hanging", {250.0f, 0.0f}, panel);  // its right half past the panel's edge
    text("Gone", {0.0f, -1000.0f}, popup);   // below the screen
    // Far outside both panel and screen, yet missing from the expected list: a text nobody can see
    // is not reported.
    text("Faded", {900.0f, 0.0f}, panel)->setAlpha(0.0f);
    // A title on a banner that overhangs the panel's top edge is on the panel's face.
    GameObject* banner = MakeImage("Banner", panel, {0.0f, 320.0f}, {400.0f, 100.0f})->gameObject();
    // The title spans y 295 to 345 and so crosses the panel's edge at 300, but the banner behind
    // it, 270 to 370, is its parent and carries it.
    text("Title", {0.0f, 0.0f}, banner);
    text("Stray", {0.0f, 360.0f}, panel);  // over the banner's edge and past the panel's
    // A list scrolled past its window: the mask hides the rows that lie off the screen.
    GameObject* window = MakeRect("Window", panel, {0.0f, -200.0f}, {400.0f, 100.0f})->gameObject();
    window->AddComponent<engine::Mask>();
    text("Scrolled", {0.0f, -2000.0f}, window);
    text("Peeking", {0.0f, 60.0f}, window);  // half in the window
    StepFrames(1);
    // The comparison depends on order, and the faults follow the hierarchy and not the order of
    // creation: Stray was made after Gone but is listed first, because the panel's children come
    // before the panel's next sibling.
    EXPECT_EQ(
        CheckLayout(popup),
        (std::vector<std::string>{"Canvas/Inn/Panel/Hanging \"Hanging\": outside its panel Canvas/Inn/Panel",
                                  "Canvas/Inn/Panel/Stray \"Stray\": outside its panel Canvas/Inn/Panel",
                                  "Canvas/Inn/Gone \"Gone\": outside the screen"}));
}

TEST_F(TapPlayerTest, TheLayoutCheckFindsButtonsThatOverlap) {
    engine::Button* go = MakeButton("Go", {0.0f, -300.0f});
    engine::Button* bar = MakeButton("Bar", {0.0f, -380.0f});  // 100 high: 20 under Go's lower edge
    // Level with Bar but starting at x 200, where Bar ends at 100, so sharing a height alone is no
    // overlap.
    engine::Button* side = MakeButton("Side", {300.0f, -380.0f});
    StepFrames(1);
    // An overlapping pair is named once, in the order of the list passed in.
    EXPECT_EQ(CheckButtonsApart({go->gameObject(), bar->gameObject(), side->gameObject()}),
              (std::vector<std::string>{"Canvas/Go overlaps Canvas/Bar"}));
    // Its rectangle still cuts into Go's, but an inactive button takes no part in the check.
    bar->gameObject()->SetActive(false);
    EXPECT_TRUE(CheckButtonsApart({go->gameObject(), bar->gameObject(), side->gameObject()}).empty());
}

}  // namespace
