// The loading screen as the player sees it: drawn over the main scene while start-up runs, its
// bar filled to the share start-up has reached. Checked on the pixels of an offscreen frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/GameScenes.h"
#include "game/frame/SCLoadingScreenController.h"
#include "game/town/UIVillageController.h"
#include "support/EngineFixture.h"

namespace {

struct Rgb {
    int r, g, b;
};

bool Near(Rgb a, engine::Color c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return std::abs(a.r - ch(c.r)) <= 3 && std::abs(a.g - ch(c.g)) <= 3 && std::abs(a.b - ch(c.b)) <= 3;
}

class LoadingScreenDrawn : public testing_support::EngineFixture {};

TEST_F(LoadingScreenDrawn, CoversTheMainSceneWithTheBarAtStartUpsShare) {
    auto backend = engine::SdlBackend::Create(engine::SdlBackend::Config{540, 960, 0, 0, true});
    ASSERT_NE(backend, nullptr);
    engine::SdlBackend* sdl = backend.get();
    rt().SetBackend(std::move(backend));
    RegisterGameScenes();
    engine::Scenes().LoadSceneNow("FirstScene");

    SCLoadingScreenController* screen = nullptr;
    for (int i = 0; i < 1200 && !(screen && screen->currentProgress >= 210.0f); ++i) {
        StepFrames(1);
        screen = engine::FindObjectOfType<SCLoadingScreenController>();
    }
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->currentProgress, 210.0f);
    // The town is there already, under the loading screen.
    ASSERT_EQ(engine::Scenes().GetActiveScene().name, "MainSceneLoader");
    ASSERT_NE(UIVillageController::Instance(), nullptr);

    std::string dir = testing_support::MakeTempDir("satchelier-loading");
    std::string png = dir + "/shot.png";
    sdl->RequestScreenshot(png);
    StepFrames(1);
    ASSERT_TRUE(sdl->screenshotWritten());
    engine::Image* fill = screen->loadingBar.get();
    ASSERT_NE(fill, nullptr);
    const float share = fill->rectTransform()->sizeDelta().x / screen->maxLoadingBarLenght;
    auto* track = dynamic_cast<engine::RectTransform*>(fill->transform()->parent());
    ASSERT_NE(track, nullptr);
    const engine::Color trackColour = track->gameObject()->GetComponent<engine::Image>()->color();
    const engine::Rect r = track->screenRect();

    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    // Along the middle row of the track: the fill from its left end, then the bare track.
    const int row = s->h - 1 - static_cast<int>(r.y + r.height * 0.5f);
    const int x0 = static_cast<int>(std::ceil(r.x)) + 1, x1 = static_cast<int>(r.xMax()) - 1;
    int filled = 0, bare = 0, other = 0;
    for (int x = x0; x < x1; ++x) {
        Rgb p = at(x, row);
        if (Near(p, fill->color()))
            ++filled;
        else if (Near(p, trackColour))
            ++bare;
        else
            ++other;
    }
    SDL_FreeSurface(s);
    const float width = static_cast<float>(x1 - x0);
    EXPECT_LE(other, 2) << "something else is drawn over the bar";
    EXPECT_NEAR(static_cast<float>(filled) / width, share, 3.0f / width);
    // The bar eases towards each report over half a second: it is at most a report behind, so
    // past 210 and not beyond what start-up reported in the drawn frame.
    EXPECT_GE(share, 210.0f / 430.0f - 0.001f);
    EXPECT_LE(share, screen->currentProgress / 430.0f + 0.001f);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
