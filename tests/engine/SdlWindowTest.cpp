// The window as a player sees it, on SDL's dummy video driver (a 1024 x 768 display with no
// accelerated renderer): it opens at the largest portrait size that fits, a resized window shows
// the whole canvas between black bars, and a click goes through the same transform.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiTestSupport.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Selectable.h"

namespace {
using engine::Letterbox;
using engine::SdlBackend;

TEST(LetterboxTest, TheCanvasFillsTheLargestCentredRectangleOfItsAspect) {
    struct Case {
        int ww, wh;
        Letterbox want;
    } cases[] = {
        {540, 960, {0.0f, 0.0f, 1.0f}},       // the canvas's own size
        {900, 600, {281.25f, 0.0f, 0.625f}},  // wide: bars left and right
        {540, 1200, {0.0f, 120.0f, 1.0f}},    // tall: bars above and below
        {1080, 1920, {0.0f, 0.0f, 2.0f}},     // larger than the canvas
    };
    for (const Case& c : cases) {
        Letterbox got = engine::FitCanvas(c.ww, c.wh, 540, 960);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.ww << "x" << c.wh;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.ww << "x" << c.wh;
        EXPECT_FLOAT_EQ(got.scale, c.want.scale) << c.ww << "x" << c.wh;
    }
    int w = 0, h = 0;
    engine::FitWindow(1366, 768, 540, 960, w, h);  // the laptop screen that cut 96 px off each end
    EXPECT_EQ(w, 432);
    EXPECT_EQ(h, 768);
    engine::FitWindow(2560, 1410, 540, 960, w, h);  // room to grow beyond the canvas
    EXPECT_EQ(h, 1410);
    EXPECT_EQ(w, 793);
}

class SdlWindowTest : public ui_test::UiFixture {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        UiFixture::SetUp();
    }
    void TearDown() override {
        UiFixture::TearDown();
        unsetenv("SDL_VIDEODRIVER");
    }
    SdlBackend* Open(int windowWidth, int windowHeight) {
        SdlBackend::Config config;
        config.windowWidth = windowWidth;
        config.windowHeight = windowHeight;
        auto backend = SdlBackend::Create(config);
        if (!backend) return nullptr;
        SdlBackend* b = backend.get();
        rt().SetBackend(std::move(backend));
        return b;
    }
    static SDL_Window* Window(const SdlBackend* b) { return SDL_GetWindowFromID(b->windowId()); }
    static void PushButton(Uint32 type, int x, int y, Uint32 window) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Click(const SdlBackend* b, int x, int y) {
        PushButton(SDL_MOUSEBUTTONDOWN, x, y, b->windowId());
        PushButton(SDL_MOUSEBUTTONUP, x, y, b->windowId());
        StepFrames(2);
    }
};

TEST_F(SdlWindowTest, OpensAtTheLargestPortraitSizeThatFitsTheDisplay) {
    SdlBackend* b = Open(0, 0);
    ASSERT_NE(b, nullptr) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(Window(b), &w, &h);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(w, 432);
    // No accelerated renderer on this driver: the software one runs, and says so.
    EXPECT_TRUE(engine::Log::Contains("No accelerated renderer"));
    EXPECT_TRUE(engine::Log::Contains("Renderer: software"));
}

TEST_F(SdlWindowTest, AResizedWindowShowsTheWholeCanvasAndAClickAtTheButtonPressesIt) {
    SdlBackend* b = Open(540, 960);
    ASSERT_NE(b, nullptr) << SDL_GetError();
    // Button: 120 x 80 canvas pixels centred at (400, 200) from the bottom-left, pure red.
    float s = canvasGo->GetComponent<engine::CanvasScaler>()->ScaleFor({540.0f, 960.0f});
    auto* image =
        MakeImage("Button", nullptr, {(400.0f - 270.0f) / s, (200.0f - 480.0f) / s}, {120.0f / s, 80.0f / s});
    image->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    int clicks = 0;
    image->gameObject()->AddComponent<engine::Button>()->onClick().AddListener(nullptr, [&] { ++clicks; });

    SDL_SetWindowSize(Window(b), 900, 600);
    int w = 0, h = 0;
    SDL_GetWindowSize(Window(b), &w, &h);
    ASSERT_EQ(w, 900);
    ASSERT_EQ(h, 600);
    // The canvas at scale 0.625 from x = 281.25: the button's centre (400, 960 - 200 from the top)
    // is at (531.25, 475) in the window.
    const int bx = 531, by = 475;

    std::string png = dataDir() + "/window.png";
    b->RequestScreenshot(png);
    StepFrames(1);
    ASSERT_TRUE(b->screenshotWritten());
    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 900);
    EXPECT_EQ(shot->h, 600);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    for (int x : {5, 275, 625, 894}) {  // the bars on both sides are black
        SDL_Color c = pixel(x, 300);
        EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0) << "x " << x;
    }
    SDL_Color inside = pixel(290, 10);  // the canvas's own background, top-left corner inside
    EXPECT_FALSE(inside.r == 0 && inside.g == 0 && inside.b == 0);
    SDL_Color button = pixel(bx, by);
    EXPECT_GT(button.r, 200);
    EXPECT_LT(button.g, 40);
    SDL_FreeSurface(shot);

    // Off the button inside the canvas, and in the bar beside it.
    Click(b, 400, 240);
    EXPECT_EQ(clicks, 0);
    Click(b, 20, by);  // in the bar, level with the button
    EXPECT_EQ(clicks, 0);
    Click(b, bx, by);
    EXPECT_EQ(clicks, 1);
    Click(b, bx + 35, by - 22);  // near its top-right corner, still on it
    EXPECT_EQ(clicks, 2);
}

}  // namespace
