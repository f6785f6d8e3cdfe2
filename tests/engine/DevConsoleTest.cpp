// The developer console: a line runs the command it names with the rest of the line, and the
// overlay opens only when allowed, takes the frame's input while open and is drawn at the top.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/platform/DevConsole.h"
#include "engine/ui/TextMeasurer.h"

using namespace engine;
using namespace engine::platform;

namespace {

/// What the game reads of the keyboard each frame while the console may be open.
class KeyProbe : public Behaviour {
  public:
    // Counts frames in which Return went down, so a press held over several frames adds one.
    int returns = 0;
    std::string text;
    void Update() override {
        if (Input::GetKeyDown(Key::Return)) ++returns;
        // Appends the frame's text as the game sees it, so anything the console fails to hold back
        // stays here until the end of the test.
        text += Input::state().text();
    }
    std::string_view typeName() const override { return "KeyProbe"; }
};

class DevConsoleTest : public ui_test::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The handler writes to this fixture's `heard`, and copies the view into a string so the
        // words outlive the call.
        DevConsole::Get().Register("echo", [this](std::string_view args) {
            heard.emplace_back(args);
            return ConsoleReply::Done("heard " + std::string(args));
        });
    }
    // Takes two frames, one with the key down and one after its release, so a second press of the
    // same key counts as a new one.
    void Press(Key k) {
        Input::state().InjectKeyDown(k);
        StepFrames(1);
        Input::state().InjectKeyUp(k);
        StepFrames(1);
    }
    // The whole string arrives as the text of a single frame.
    void Type(const std::string& text) {
        Input::state().InjectText(text);
        StepFrames(1);
    }
    DevConsole& console() { return DevConsole::Get(); }

    std::vector<std::string> heard;
};

TEST_F(DevConsoleTest, ALineRunsTheCommandItNamesWithTheRestTrimmed) {
    struct Case {
        const char* line;
        // False both for an unknown name and for a command that ran but refused or threw.
        bool ran;
        const char* args;     // what the handler heard; null: it was not called
        const char* logLine;  // the one line logged; null: none
    };
    console().Register("no", [](std::string_view) { return ConsoleReply::Refused("never"); });
    // The return type is spelled out because a body that only throws would be deduced as void.
    console().Register("boom",
                       [](std::string_view) -> ConsoleReply { throw std::runtime_error("bad state"); });
    // Outer blanks go and inner ones stay: "   echo    spaced out \t " gives the name "echo" and
    // the argument "spaced out", while "a  b" keeps its two spaces. Names match by case, and a
    // blank line neither runs nor logs anything.
    const std::vector<Case> cases = {
        {"echo a  b", true, "a  b", "Console: echo: heard a  b"},
        {"   echo    spaced out \t ", true, "spaced out", "Console: echo: heard spaced out"},
        {"echo", true, "", "Console: echo: heard "},
        {"Echo x", false, nullptr, "Console: no command 'Echo'"},
        {"nothing here", false, nullptr, "Console: no command 'nothing'"},
        {"no 1 2", false, nullptr, "Console: no refused: never"},
        {"boom", false, nullptr, "Console: boom refused: failed: bad state"},
        {"   ", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        heard.clear();
        // Emptied before each case, so the count below covers this line alone.
        Log::ClearCaptured();
        EXPECT_EQ(console().Run(c.line), c.ran);
        if (c.args)
            EXPECT_EQ(heard, std::vector<std::string>{c.args});
        else
            EXPECT_TRUE(heard.empty());
        const auto lines = Log::Captured();
        if (c.logLine) {
            // Must stop the test here, since the next check reads the first element.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].text, c.logLine);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
    // The history keeps each line typed and its answer, errors marked.
    ASSERT_GE(console().history().size(), 2u);
    // This is the answer to "boom", the case before last: the blank line after it adds no entry.
    // The history holds the bare answer, without the "Console: boom refused: " that the log puts
    // in front.
    EXPECT_EQ(console().history().back().text, "failed: bad state");
    EXPECT_TRUE(console().history().back().error);

    // A line's name ends at its first blank, so "two words" would be looked up as "two" and never
    // found.
    EXPECT_FALSE(console().Register("two words", [](std::string_view) { return ConsoleReply::Done(); }));
    EXPECT_FALSE(console().Register("", [](std::string_view) { return ConsoleReply::Done(); }));
    // Sorted by name, not by registration, which ran echo, no, boom. The two rejected names left
    // nothing behind.
    EXPECT_EQ(console().Names(), (std::vector<std::string>{"boom", "echo", "no"}));

    // A command may take itself away while it runs.
    console().Register("once", [this](std::string_view) {
        // Removes the entry whose handler is still executing, so Run has to keep the callable
        // alive until it returns and must not use the entry afterwards.
        console().Unregister("once");
        return ConsoleReply::Done();
    });
    EXPECT_TRUE(console().Run("once"));
    EXPECT_FALSE(console().Has("once"));
}

TEST_F(DevConsoleTest, OpensOnlyWhenAllowedAndKeepsWhatIsTypedFromTheGame) {
    auto* probe = GameObject::Create("Probe")->AddComponent<KeyProbe>();
    Press(DevConsole::kOpenKey);
    EXPECT_FALSE(console().isOpen()) << "the developer setting is off";

    console().SetOpenable(true);
    Press(DevConsole::kOpenKey);
    ASSERT_TRUE(console().isOpen());
    // The leading character is dropped although it comes in a later frame than the key press. The
    // line then goes from "echo hellx" to "echo hell" to "echo hello".
    Type("`echo hellx");
    Press(Key::Backspace);
    Type("o");
    EXPECT_EQ(console().typed(), "echo hello") << "the open key's character and Backspace edit the line";
    Press(Key::Return);
    EXPECT_EQ(heard, std::vector<std::string>{"hello"});
    EXPECT_TRUE(console().typed().empty());

    // Where no field has the focus the window sends Backspace as the back key too: it still edits.
    Type("echo x");
    // Both keys go down in the same frame. Back alone closes the console, as checked further on,
    // so Backspace has to win here, and it removes one character: "echo x" becomes "echo ",
    // trailing blank kept.
    Input::state().InjectKeyDown(Key::Backspace);
    Input::state().InjectKeyDown(Key::Back);
    StepFrames(1);
    Input::state().InjectKeyUp(Key::Backspace);
    Input::state().InjectKeyUp(Key::Back);
    StepFrames(1);
    EXPECT_TRUE(console().isOpen());
    EXPECT_EQ(console().typed(), "echo ");
    // Covers all frames so far, including the Return that ran the echo line.
    EXPECT_EQ(probe->returns, 0);
    EXPECT_TRUE(probe->text.empty()) << "the game read text typed into the console";

    // Without Backspace, Back closes the console and discards the unfinished "echo ".
    Press(Key::Back);
    EXPECT_FALSE(console().isOpen());
    EXPECT_TRUE(console().typed().empty());
    Press(Key::Return);
    EXPECT_EQ(probe->returns, 1) << "with the console closed the game has its keys back";

    Press(DevConsole::kOpenKey);
    ASSERT_TRUE(console().isOpen());
    // Takes effect at once: no frame is stepped before the check.
    console().SetOpenable(false);
    EXPECT_FALSE(console().isOpen()) << "turning the setting off closes it";
}

TEST_F(DevConsoleTest, DrawnAcrossTheTopWithEveryLineInsideItsRow) {
    auto backend = SdlBackend::Create(SdlBackend::Config{540, 960, 0, 0, true});
    ASSERT_NE(backend, nullptr);
    // Taken before the move empties `backend`; it stays usable as long as the runtime keeps the
    // backend.
    SdlBackend* sdl = backend.get();
    rt().SetBackend(std::move(backend));
    // Larger than the 540 by 960 screen, so red shows wherever the console doesn't draw. Its red
    // is about 204 of 255 and its green about 26, which the pixel checks at the end rely on.
    Image* under = MakeImage("Under", nullptr, {0, 0}, {4000, 4000});
    under->setColor(Color(0.8f, 0.1f, 0.1f, 1.0f));

    console().SetOpenable(true);
    console().Open();
    console().Run("echo first");
    console().Run("echo " + std::string(300, 'w'));  // far wider than the screen
    for (char c : std::string("echo a line typed well past the right edge of the console, longer than any "
                              "row, and on and on")) {
        Input::state().InjectText(std::string(1, c));
        StepFrames(1);
    }
    const std::string path = dataDir() + "/console.png";
    // Asked for before the step, because the picture is written while that frame is processed.
    sdl->RequestScreenshot(path);
    StepFrames(1);
    ASSERT_TRUE(sdl->screenshotWritten());

    const Vector2 screen = DrawList::Get().screenSize();
    // Computed again from the same text, history and screen size as the frame just drawn, so it
    // can be compared with the draw list.
    ConsoleLayout l = DevConsole::Layout(console().typed(), console().history(), screen);
    // Y grows upwards, so the panel's yMax on the screen height means it touches the top edge.
    EXPECT_FLOAT_EQ(l.panel.yMax(), screen.y);
    EXPECT_FLOAT_EQ(l.panel.width, screen.x);
    EXPECT_LT(l.panel.height, screen.y * 0.5f) << "the game stays in view below";
    ASSERT_EQ(l.lines.size(), 4u);
    // The last entry is the newest. "heard " takes 6 bytes and the ellipsis 3 in UTF-8, so the
    // rest are w's: a line of 49 bytes holds 40 of them.
    EXPECT_EQ(l.lines.back(), "heard " + std::string(300, 'w').substr(0, l.lines.back().size() - 9) + "…");
    TextMeasurer& m = TextMeasurer::Current();
    EXPECT_LE(m.LineWidth(l.inputText, l.textSize, ""), l.input.width);
    // The typed line loses its start where a history line loses its end, and the underscore is
    // added after the text.
    EXPECT_EQ(l.inputText.substr(l.inputText.size() - 10), "on and on_") << "the typed end stays in view";
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        SCOPED_TRACE(l.lines[i]);
        EXPECT_LE(m.LineWidth(l.lines[i], l.textSize, ""), l.lineRects[i].width);
        EXPECT_GE(l.lineRects[i].y, l.input.yMax()) << "history sits above the typed line";
        EXPECT_LE(l.lineRects[i].yMax(), l.panel.yMax());
        if (i > 0) {
            EXPECT_LT(l.lineRects[i].y, l.lineRects[i - 1].y) << "newest at the bottom";
        }
    }
    // What is drawn: each line's text at its row, above the game.
    std::vector<std::pair<std::string, Rect>> drawn, expected = {{l.inputText, l.input}};
    // The typed line comes first, then the history from oldest to newest; the comparison below
    // depends on this order as well as on the rectangles.
    for (std::size_t i = 0; i < l.lines.size(); ++i) expected.emplace_back(l.lines[i], l.lineRects[i]);
    for (const DrawCommand& c : DrawList::Get().commands())
        if (c.kind == DrawKind::Text && c.layer == DevConsole::kLayer)
            drawn.emplace_back(c.text, c.screenRect);
    EXPECT_EQ(drawn, expected);

    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    // RGBA32 puts red, green, blue and alpha in that byte order on any machine, which the 4-byte
    // steps below need.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    auto at = [&](float x, float y) {
        // Image rows count from the top and layout y from the bottom: with 960 rows, y 0 reads row
        // 959. There is no bounds check, so points must lie within the picture.
        const int px = static_cast<int>(x), py = shot->h - 1 - static_cast<int>(y);
        const auto* p = static_cast<const Uint8*>(shot->pixels) + py * shot->pitch + px * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Counts pixels with green above 150, which the red image can't reach, so they come from the
    // text.
    auto brightIn = [&](Rect r) {
        int n = 0;
        for (float y = r.y; y < r.yMax(); y += 1.0f)
            for (float x = r.x; x < r.xMax(); x += 1.0f)
                if (at(x, y)[1] > 150) ++n;
        return n;
    };
    EXPECT_LT(at(2, l.panel.y + 2)[0], 80) << "the panel darkens the game";
    EXPECT_GT(at(2, l.panel.y - 10)[0], 150) << "below it the game shows";
    EXPECT_GT(brightIn(l.input), 30) << "the typed line is drawn";
    EXPECT_GT(brightIn(l.lineRects.front()), 30) << "the history is drawn";
    // Freed last, as both lambdas read the surface through a reference.
    SDL_FreeSurface(shot);
}

}  // namespace
