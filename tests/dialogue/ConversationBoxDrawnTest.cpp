// The conversation box as the player sees it in the town: a reaction line of the sample dateable
// NPC drawn from the main scene's own box, its name in the name frame and its text inside the box.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/GameScenes.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "support/EngineFixture.h"

namespace {

class ConversationBoxDrawn : public testing_support::EngineFixture {};

// True when all four sides of `inner` lie within `outer`, with half a unit of slack for rounding.
// An outer span of 10 to 110 accepts an inner one of 9.5 to 110.5.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

TEST_F(ConversationBoxDrawn, AReactionLineShowsTheNameInItsFrameAndTheTextInsideTheBox) {
    auto backend = engine::SdlBackend::Create(engine::SdlBackend::Config{540, 960, 0, 0, true});
    ASSERT_NE(backend, nullptr);
    // The runtime takes over the backend on the next line, so this plain pointer is kept for the
    // screenshot calls further down. It owns nothing.
    engine::SdlBackend* sdl = backend.get();
    rt().SetBackend(std::move(backend));
    RegisterGameScenes();
    engine::Scenes().LoadSceneNow("FirstScene");
    // Steps until the town is up and no state change is under way, for at most 3000 frames. Both
    // controllers are looked up again on each pass because they may not exist in the first frames.
    // Running out of frames does not fail here; the checks after the loop do.
    for (int i = 0; i < 3000; ++i) {
        StepFrames(1);
        InitController* init = InitController::Instance();
        MainController* main = MainController::Instance();
        if (init && init->isGameState() && main && main->CurState() == MainController::State::VILLAGE &&
            !main->isChangingState)
            break;
    }
    StepFrames(200);
    UIDialogueController* box = UIDialogueController::Instance();
    CustomDialogue* reactions = CustomDialogue::Instance();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(reactions, nullptr);
    // The reaction has to be accepted before the box is looked at, or the checks below would read
    // a box without this line. The frames stepped next give it time to come up.
    ASSERT_TRUE(reactions->CheckDialogue("mira", "normal", -1, 1));
    StepFrames(30);
    ASSERT_TRUE(box->enabled());

    engine::Text* name = box->subject.get();
    engine::Text* body = box->body.get();
    ASSERT_TRUE(name && body && box->container);
    EXPECT_EQ(name->text(), "Mira Dawnpetal") << "the localized NPC id";
    EXPECT_FALSE(body->text().empty());
    EXPECT_TRUE(box->subjectParent->activeInHierarchy());
    const engine::Rect boxRect = box->container->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect nameFrame = box->subjectParent->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(Inside(name->rectTransform()->screenRect(), nameFrame));
    EXPECT_TRUE(Inside(body->rectTransform()->screenRect(), boxRect));
    EXPECT_LE(body->lineCount(), 3) << "a sample line fits without shrinking";
    // The width the name would like to have must fit the width its rectangle was given, which the
    // rectangle checks above cannot tell, since they look at the rectangle and not at the letters.
    EXPECT_LE(name->preferredWidth(), name->rectTransform()->sizeDelta().x);

    const std::string png = testing_support::MakeTempDir("satchelier-dialogue") + "/box.png";
    // This only asks for the picture; the file is written during the next frame, so one frame is
    // stepped before the result is checked.
    sdl->RequestScreenshot(png);
    StepFrames(1);
    ASSERT_TRUE(sdl->screenshotWritten());
    // When the variable is set, the picture is also copied to that path for viewing. Overwriting
    // lets the test run again with the same path.
    if (const char* keep = std::getenv("SATCHELIER_KEEP_SHOT"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr);
    // Converting to RGBA32 fixes the layout at four bytes per pixel in the order red, green, blue,
    // alpha, whatever the loader returned. The pixel arithmetic below relies on it. The result is
    // a new surface, so the loaded one can be freed.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    // The box's dark panel is drawn where its rectangle is.
    const int cx = static_cast<int>(boxRect.x + boxRect.width * 0.9f);
    // Screen rectangles count y upwards from the bottom, while surface rows run down from the top.
    // In a picture 960 high, y 100 is row 859.
    const int cy = s->h - 1 - static_cast<int>(boxRect.y + boxRect.height * 0.15f);
    // Rows are `pitch` bytes apart, which can be more than width times 4, so the row offset must
    // use the pitch.
    const auto* p = static_cast<const Uint8*>(s->pixels) + cy * s->pitch + cx * 4;
    // The sum of three channels can reach 765; below 200 means an average under 67 per channel.
    EXPECT_LT(p[0] + p[1] + p[2], 200) << "the panel is dark there";
    SDL_FreeSurface(s);
}

}  // namespace
