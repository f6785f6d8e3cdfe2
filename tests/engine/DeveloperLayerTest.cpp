// The engine's developer layer: log subscribers with the exception type, the console's plain and
// coloured print with help texts and the echo of log lines, the debug overlay's options, pins
// and report sheet, and the immediate-mode controls.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/DevConsole.h"
#include "engine/ui/ImmediateGui.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Drives the log, console, debug overlay and immediate-mode controls through their public calls
// and compares what comes back. Callbacks append what they receive to local vectors, so both the
// count and the order of calls are checked. Pointer and text input is injected first, and a
// stepped frame then lets the engine act on it. Callbacks that capture locals are taken off the
// shared console and overlay, or off the log, before the test ends.
class DeveloperLayer : public ui_test::UiFixture {};

// Keeps a copy of each line so it can be checked after the subscription has ended; the stack is
// checked on arrival and not kept.
struct Heard {
    std::string message;
    LogType type;
};

// SafeCall catches the out_of_range itself, so the test goes on, and the failure reaches
// subscribers as a line of type Exception that contains the what() text.
TEST_F(DeveloperLayer, SubscribersHearEveryLineWithItsTypeAndCaughtExceptionsAsExceptions) {
    std::vector<Heard> heard;
    // The id is the handle for Unsubscribe, which must run before the captured vector goes out of
    // scope.
    const std::uint64_t id = Log::Subscribe([&](const std::string& m, const std::string& stack, LogType t) {
        EXPECT_TRUE(stack.empty());
        heard.push_back({m, t});
        Log::Info("said by the subscriber");  // never handed back: no loop
    });
    Log::Info("info");
    Log::Warning("warn");
    Log::Error("err");
    Runtime::SafeCall("a hook", nullptr, [] { throw std::out_of_range("index 1 of 0"); });
    Log::Unsubscribe(id);
    Log::Info("after");
    // Info, warning, error and the caught exception make four; "after" comes once the subscription
    // is gone. This is an ASSERT because the lines below index into the vector.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].type, LogType::Log);
    EXPECT_EQ(heard[1].type, LogType::Warning);
    EXPECT_EQ(heard[2].type, LogType::Error);
    EXPECT_EQ(heard[3].type, LogType::Exception);
    EXPECT_NE(heard[3].message.find("index 1 of 0"), std::string::npos);
    // The nested line is still logged, once for each of the four lines delivered; it is only kept
    // from the subscriber that wrote it.
    EXPECT_EQ(Log::Count("said by the subscriber"), 4);
}

TEST_F(DeveloperLayer, PlainPrintCanBeReplacedButColouredLinesAndTheLogEchoPassUntouched) {
    DevConsole& console = DevConsole::Get();
    console.Register(
        "noop", [](std::string_view) { return ConsoleReply::Done(); }, "does nothing");
    EXPECT_EQ(console.Help("noop"), "does nothing");
    // An unknown command gives an empty help text, not an error.
    EXPECT_EQ(console.Help("absent"), "");

    console.Print("plain");
    EXPECT_EQ(console.history().back().text, "plain");
    EXPECT_EQ(console.history().back().color, DevConsole::NormalColor());
    std::vector<std::string> filtered;
    console.SetPlainPrint([&](std::string_view t) { filtered.emplace_back(t); });
    // Taken after the replacement is set, so index "before" is the first line stored from here on.
    const std::size_t before = console.history().size();
    console.Print("dropped");
    console.PrintColored("status", Color(1, 1, 0, 1));
    Log::Warning("a log line");
    EXPECT_EQ(filtered, (std::vector<std::string>{"dropped"}));
    // Three lines are sent but two are stored: "dropped" goes to the replacement alone, while the
    // coloured line and the log echo go straight to the history.
    ASSERT_EQ(console.history().size(), before + 2);
    EXPECT_EQ(console.history()[before].color, Color(1, 1, 0, 1));
    EXPECT_EQ(console.history()[before + 1].text, "a log line");
    EXPECT_EQ(console.history()[before + 1].color, DevConsole::WarningColor());
    // An empty function brings the built-in print back. It also lets go of the lambda that refers
    // to the local vector.
    console.SetPlainPrint({});
    console.Print("back");
    EXPECT_EQ(console.history().back().text, "back");
}

TEST_F(DeveloperLayer, OverlayOptionsRunPinByCategoryAndGoWithTheirContainer) {
    DebugOverlay& overlay = DebugOverlay::Get();
    std::vector<std::string> ran;
    std::string text = "x";
    // Builds an option with an action. The name is captured as a bare pointer, which holds because
    // the callers pass string literals.
    auto action = [&](const char* category, const char* name) {
        DebugOption o;
        o.category = category;
        o.name = name;
        o.action = [&ran, name] { ran.push_back(name); };
        return o;
    };
    // An option with get and set but no action is a property: SetProperty and Property reach it,
    // Invoke refuses it.
    DebugOption prop;
    prop.category = "Text";
    prop.name = "Field";
    prop.get = [&] { return text; };
    prop.set = [&](const std::string& v) { text = v; };
    const std::uint64_t id =
        overlay.AddOptionContainer({action("Buff", "A"), action("Save", "B"), action("Buff", "C"), prop});
    // "Buff" was given for two options that are not next to each other, yet it is listed once.
    EXPECT_EQ(overlay.Categories(), (std::vector<std::string>{"Buff", "Save", "Text"}));
    EXPECT_TRUE(overlay.Invoke("C"));
    EXPECT_FALSE(overlay.Invoke("Field")) << "a property is no action";
    EXPECT_TRUE(overlay.SetProperty("Field", "y"));
    EXPECT_EQ(overlay.Property("Field"), "y");
    overlay.PinCategory("Buff", true);
    // Pinning a category pins each option in it, so A and C are pinned and B from "Save" is not.
    EXPECT_EQ(overlay.PinnedOptions(), (std::vector<std::string>{"A", "C"}));

    // A press on a pinned button runs it; the page need not be open.
    StepFrames(1);
    // Asks the overlay where its rows are, so the press follows the layout instead of fixed
    // coordinates. Down and up are both queued before the next frame, which handles the whole
    // click.
    for (const DebugOverlayRow& row : overlay.Layout(DrawList::Get().screenSize())) {
        if (row.option != "A") continue;
        Input::state().InjectPointer(PointerAction::Down, row.rect.center());
        Input::state().InjectPointer(PointerAction::Up, row.rect.center());
    }
    StepFrames(1);
    // C comes from the Invoke call above and A from the press on the pinned button; the refused
    // "Field" left no trace.
    EXPECT_EQ(ran, (std::vector<std::string>{"C", "A"}));

    // Removing the container by its id takes its options and their pins with it.
    overlay.RemoveOptionContainer(id);
    EXPECT_TRUE(overlay.Options().empty());
    EXPECT_TRUE(overlay.PinnedOptions().empty());
}

// Showing a second sheet ends the first with false, and answering ends the second with true. The
// repeated answer finds no sheet, returns false and runs no callback, so the record is exactly
// false, true.
TEST_F(DeveloperLayer, TheReportSheetEndsOnceAndAnotherReplacesItUnsent) {
    DebugOverlay& overlay = DebugOverlay::Get();
    std::vector<bool> ends;
    overlay.ShowReportSheet("first", true, [&](bool sent) { ends.push_back(sent); });
    overlay.ShowReportSheet("second", false, [&](bool sent) { ends.push_back(sent); });
    EXPECT_EQ(overlay.reportSheet()->description, "second");
    EXPECT_TRUE(overlay.AnswerReportSheet(true));
    EXPECT_FALSE(overlay.AnswerReportSheet(true));
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
}

/// Draws one button and a field each frame and counts the presses.
class GuiProbe : public Behaviour {
  public:
    int presses = 0;
    std::string field;
    void OnEnable() override {
        ImmediateGui::Get().AddPass(Ref<Object>(this), [this] {
            if (ImmediateGui::Button(Rect(10, 10, 200, 30), "Press")) ++presses;
            // The control returns the text after this frame's edits, so the result has to be
            // stored and passed in again next time or typing would be lost.
            field = ImmediateGui::TextField(Rect(10, 50, 200, 30), field);
        });
    }
    std::string_view typeName() const override { return "GuiProbe"; }
};

// Control rectangles count y down from the top, while the pointer counts it up from the bottom. A
// pointer at h - 20 is thus 20 below the top, inside the button's 10 to 40, and h - 60 is inside
// the field's 50 to 80.
TEST_F(DeveloperLayer, ImmediateButtonsAnswerAReleaseInsideThemAndFieldsTakeTypedText) {
    auto* probe = GameObject::Create("Probe")->AddComponent<GuiProbe>();
    StepFrames(1);
    const float h = DrawList::Get().screenSize().y;
    auto click = [&](Vector2 down, Vector2 up) {
        Input::state().InjectPointer(PointerAction::Down, down);
        StepFrames(1);
        Input::state().InjectPointer(PointerAction::Up, up);
        StepFrames(1);
    };
    click({20, h - 20}, {20, h - 20});
    EXPECT_EQ(probe->presses, 1);
    // The button spans x from 10 to 210, so a release at 300 is outside although the press began
    // inside.
    click({20, h - 20}, {300, h - 20});
    EXPECT_EQ(probe->presses, 1) << "released outside";
    // The click picks the field that the injected text will go to.
    click({20, h - 60}, {20, h - 60});
    Input::state().InjectText("ab");
    StepFrames(1);
    EXPECT_EQ(probe->field, "ab");
    bool drawn = false;
    for (const DrawCommand& c : DrawList::Get().commands())
        if (c.layer == ImmediateGui::kLayer && c.text == "Press") drawn = c.screenRect.y == h - 40.0f;
    // A rectangle at y 10 with height 30 has its lower edge 40 below the top, hence h - 40 in the
    // draw list's bottom-left coordinates.
    EXPECT_TRUE(drawn) << "top-left rectangles";
}

}  // namespace
