// The phone's alerts and busy indicator drawn over the game: what is on screen at the overlay's
// rectangles, and that clicks, Enter and Escape answer the alert and never reach the game below.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/DrawList.h"
#include "engine/platform/DialogOverlay.h"
#include "engine/platform/NativeDialogs.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Shows alerts and the busy indicator over a full-screen game button, then checks both pixels and
// input. The pixel tests draw offscreen, save a PNG, read it back and sample it at the rectangles
// that the overlay's own layout functions return. Two lists tell the sides apart: gameEvents holds
// what the button underneath heard, ran holds which dialog callbacks fired. UseWindowBackend has
// to come before Screenshot, which works through the backend pointer it stores; the key test needs
// no pixels and does without it.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

/// A PNG read back into memory, addressed bottom-left like the engine's screen.
class Picture {
  public:
    // A file that can't be loaded leaves the surface null, so callers check ok() before they use
    // At.
    explicit Picture(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return;
        // Converting fixes the layout at four bytes per pixel in the order r, g, b, a, whatever
        // the PNG held. The result is a new surface, so the loaded one is freed here and only the
        // converted one is kept.
        s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Picture() {
        if (s_) SDL_FreeSurface(s_);
    }
    bool ok() const { return s_ != nullptr; }
    // The surface stores its top row first, so y is flipped: in a picture 960 high, y 5 reads row
    // 954. Rows are stepped by pitch because they may be padded. Fractions are cut off, and the
    // point must lie inside the picture.
    Rgba At(Vector2 p) const {
        int x = static_cast<int>(p.x), y = s_->h - 1 - static_cast<int>(p.y);
        const auto* px = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
        return {px[0], px[1], px[2], px[3]};
    }

  private:
    SDL_Surface* s_ = nullptr;
};

// Puts a clickable game below the overlay, so each test can show that a press was kept from it or
// let through.
class DialogOverlayTest : public ui_test::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The game underneath: a full-screen red button that counts its clicks.
        Image* under = MakeImage("Under", nullptr, {0, 0}, {4000, 4000});
        under->setColor(Color(0.8f, 0.1f, 0.1f, 1.0f));
        auto* probe = under->gameObject()->AddComponent<ui_test::PointerProbe>();
        // The probe writes into the fixture's list, so an empty gameEvents means that the button
        // heard nothing.
        probe->log = &gameEvents;
    }

    /// Draws offscreen from now on (real fonts, real pixels).
    void UseWindowBackend() {
        auto backend = SdlBackend::Create(SdlBackend::Config{540, 960, 0, 0, true});
        ASSERT_NE(backend, nullptr);
        // The plain pointer is taken before the move, which leaves the local unique_ptr null; the
        // runtime owns the backend from then on.
        sdl = backend.get();
        rt().SetBackend(std::move(backend));
    }
    std::string Screenshot() {
        std::string path = dataDir() + "/shot.png";
        // The request only names the file. The picture is written by the frame stepped next, so
        // reading the path before that would find no new shot.
        sdl->RequestScreenshot(path);
        StepFrames(1);
        EXPECT_TRUE(sdl->screenshotWritten());
        return path;
    }
    // Press and release get a frame each, so both are seen as separate events.
    void Key(engine::Key k) {
        Input::state().InjectKeyDown(k);
        StepFrames(1);
        Input::state().InjectKeyUp(k);
        StepFrames(1);
    }
    Vector2 ScreenSize() { return DrawList::Get().screenSize(); }

    std::vector<std::string> gameEvents;
    std::vector<std::string> ran;
    SdlBackend* sdl = nullptr;
};

TEST_F(DialogOverlayTest, DialogIsDrawnAboveTheGameAndItsButtonAnswersAClick) {
    UseWindowBackend();
    auto& dialogs = NativeDialogs::Get();
    dialogs.Show("Quit?", "Do you really want to leave the town and close the game now?",
                 {{"No", DialogButtonRole::Negative, [&] { ran.push_back("no"); }},
                  {"Yes", DialogButtonRole::Positive, [&] { ran.push_back("yes"); }}});
    Picture shot(Screenshot());
    ASSERT_TRUE(shot.ok());
    // Uses the same dialog and screen size as the frame just drawn, so the rectangles match the
    // picture. It needs the dialog still at the front, as front() is null once it is answered.
    DialogLayout l = DialogOverlay::Layout(*dialogs.front(), ScreenSize());
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_GE(l.messageLines.size(), 2u) << "a long message wraps inside the box";
    for (const Rect& r : l.messageRects) EXPECT_LE(r.xMax(), l.box.xMax());

    Rgba dim = shot.At({5, 5});
    // The button's red of 0.8 is about 204 undimmed. A value between 60 and 150 shows that it is
    // darkened but not hidden.
    EXPECT_GT(dim.r, 60) << "the game still shows through the dimming";
    EXPECT_LT(dim.r, 150);
    Rgba panel = shot.At({l.box.x + 4, l.box.y + l.box.height * 0.5f});
    EXPECT_GT(panel.r, 230);
    EXPECT_GT(panel.g, 230);
    // Sampled three pixels in from the corner, to read the button's fill and not its label.
    Rgba no = shot.At({l.buttons[0].x + 3, l.buttons[0].y + 3});
    Rgba yes = shot.At({l.buttons[1].x + 3, l.buttons[1].y + 3});
    EXPECT_NEAR(no.r, no.b, 12) << "the negative button is grey";
    EXPECT_GT(yes.b, yes.r + 80) << "the positive button is blue";
    // Text is drawn inside the title and a button: some dark pixels on the light panel.
    auto darkIn = [&](Rect r) {
        // Counts pixels whose red is below 90. The light panel is above 230, so dark ones here
        // come from glyphs.
        int dark = 0;
        for (float y = r.y; y < r.yMax(); y += 1.0f)
            for (float x = r.x; x < r.xMax(); x += 1.0f)
                if (shot.At({x, y}).r < 90) ++dark;
        return dark;
    };
    EXPECT_GT(darkIn(l.title), 50);
    EXPECT_GT(darkIn(l.buttons[0]), 20);

    // A press outside the buttons does nothing and does not reach the game.
    Tap({5, 5});
    EXPECT_TRUE(ran.empty());
    Tap(l.buttons[1].center());
    EXPECT_EQ(ran, std::vector<std::string>{"yes"});
    EXPECT_EQ(dialogs.front(), nullptr);
    EXPECT_TRUE(gameEvents.empty()) << "the game saw a press meant for the dialog";

    // The same point that gave nothing while the dialog was up, so the earlier silence was the
    // dialog's doing.
    Tap({5, 5});
    EXPECT_FALSE(gameEvents.empty()) << "with the dialog gone the game hears the pointer again";
}

TEST_F(DialogOverlayTest, EnterAndEscapeAnswerAsThePhonesBackKeyWouldAndTheGameNeverSeesThem) {
    // The expected value is the index of the button that should run, written as text, or "cancel"
    // for the cancel action.
    struct Case {
        const char* name;
        std::vector<DialogButtonRole> roles;
        engine::Key key;
        bool withCancel;
        std::string expected;
    };
    using R = DialogButtonRole;
    // Escape looks for a cancel action, then a negative button, then a neutral one, and last the
    // only button there is. With positive, negative and neutral in that order, it runs index 1.
    const Case cases[] = {
        {"enter presses the positive button", {R::Negative, R::Positive}, engine::Key::Return, false, "1"},
        {"escape presses the negative button",
         {R::Positive, R::Negative, R::Neutral},
         engine::Key::Back,
         false,
         "1"},
        {"escape falls back to the neutral one", {R::Positive, R::Neutral}, engine::Key::Back, false, "1"},
        {"escape closes a one-button alert through it", {R::Positive}, engine::Key::Back, false, "0"},
        {"a cancel action of its own wins", {R::Positive, R::Negative}, engine::Key::Back, true, "cancel"},
    };
    auto& dialogs = NativeDialogs::Get();
    auto& in = Input::state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        std::vector<DialogButton> buttons;
        // The index is captured by value, so each button reports its own position after the loop
        // has moved on.
        for (std::size_t i = 0; i < c.roles.size(); ++i)
            buttons.push_back(
                {"B" + std::to_string(i), c.roles[i], [this, i] { ran.push_back(std::to_string(i)); }});
        auto id = dialogs.Show("T", "M", std::move(buttons));
        if (c.withCancel) dialogs.SetCancel(id, [this] { ran.push_back("cancel"); });
        StepFrames(1);  // on screen
        in.InjectKeyDown(c.key);
        StepFrames(1);
        EXPECT_FALSE(in.GetKeyDown(c.key));
        // Comparing the whole list also shows that nothing else ran: the cancel action replaces
        // the negative button's callback and does not run beside it.
        EXPECT_EQ(ran, std::vector<std::string>{c.expected});
        EXPECT_EQ(dialogs.front(), nullptr);
        in.InjectKeyUp(c.key);
        StepFrames(1);
        EXPECT_FALSE(in.GetKeyUp(c.key)) << "the release of a key the dialog took is not the game's";
    }
    // A dialog queued after the last draw is not answered by a key already on its way.
    ran.clear();
    // No frame is stepped between Show and the key, so the dialog has not been drawn when Return
    // arrives. The key is swallowed without an answer, and that same frame puts the dialog on
    // screen, so the next Return is accepted.
    dialogs.Show("T", "M", {{"OK", R::Positive, [this] { ran.push_back("ok"); }}});
    in.InjectKeyDown(engine::Key::Return);
    StepFrames(1);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(in.GetKeyDown(engine::Key::Return)) << "still modal: the key is not the game's";
    Key(engine::Key::Return);
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});
    in.InjectKeyDown(engine::Key::Return);
    StepFrames(1);
    EXPECT_TRUE(in.GetKeyDown(engine::Key::Return)) << "with no dialog up the key is the game's again";
}

// The preloader has no buttons and stays until HidePreloader is called, taking presses meanwhile.
TEST_F(DialogOverlayTest, BusyIndicatorIsASpinnerWithItsMessageAndLocksTheScreen) {
    UseWindowBackend();
    auto& dialogs = NativeDialogs::Get();
    dialogs.ShowPreloader("Cloud", "Saving to the cloud...");
    Picture shot(Screenshot());
    ASSERT_TRUE(shot.ok());
    BusyLayout l = DialogOverlay::LayoutBusy(dialogs.preloaderMessage(), ScreenSize());
    int blue = 0;
    for (float y = l.spinner.y; y < l.spinner.yMax(); y += 1.0f)
        for (float x = l.spinner.x; x < l.spinner.xMax(); x += 1.0f) {
            Rgba p = shot.At({x, y});
            // The margin of 60 over red leaves out white and grey pixels, whose channels are about
            // equal.
            if (p.b > p.r + 60) ++blue;
        }
    EXPECT_GT(blue, 100) << "the spinner's dots";
    Rgba centre = shot.At(l.spinner.center());
    EXPECT_GT(centre.r, 230) << "the spinner is a ring of dots, not a filled disc";
    int dark = 0;
    for (float y = l.message.y; y < l.message.yMax(); y += 1.0f)
        for (float x = l.message.x; x < l.message.xMax(); x += 1.0f)
            if (shot.At({x, y}).r < 120) ++dark;
    EXPECT_GT(dark, 50) << "the message under the spinner";

    Tap({270, 900});
    EXPECT_TRUE(gameEvents.empty()) << "the locked screen takes no press";
    dialogs.HidePreloader();
    // One frame passes after hiding, before the same point is tapped again and must now reach the
    // game.
    StepFrames(1);
    Tap({270, 900});
    EXPECT_FALSE(gameEvents.empty());
}

}  // namespace
