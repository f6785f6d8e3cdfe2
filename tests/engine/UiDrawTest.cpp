// What canvases put in the draw list: order, fills, slices, fades and mask clips.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace {

// Builds small UI trees, lets one frame run and reads back the commands the canvases put in the
// shared DrawList. Frame returns a copy, so a list fetched earlier is not changed by the next
// frame; after altering an image a test must call it again to see the effect. Some tests also ask
// the EventSystem what lies under a point, to check that picking agrees with drawing. Expected
// rectangles follow from the screen centre at (540, 960), with y growing upwards.
class UiDrawTest : public ui_test::UiFixture {
  protected:
    std::vector<DrawCommand> Frame() {
        StepFrames(1);
        return DrawList::Get().commands();
    }
};

TEST_F(UiDrawTest, CanvasesDrawByLayerThenOrderAboveTheWorld) {
    MakeImage("Low", nullptr, {0, 0}, {10, 10});
    auto* topGo = GameObject::CreateWith<RectTransform>("Fade");
    auto* top = topGo->AddComponent<Canvas>();
    top->setSortingLayerName("ScreenFade");
    MakeImage("High", topGo, {0, 0}, {10, 10});
    auto* nested = MakeRect("Tooltip", canvasGo, {0, 0}, {10, 10})->gameObject();
    auto* nc = nested->AddComponent<Canvas>();
    // With overriding on, the nested canvas sorts by its own layer and order rather than staying
    // with the canvas it sits in.
    nc->setOverrideSorting(true);
    nc->setSortingLayerName("UGUI");
    nc->setSortingOrder(10);
    MakeImage("Bubble", nested, {0, 0}, {10, 10});
    auto cmds = Frame();
    // Only the three images give commands; the canvases and the bare rectangle draw nothing
    // themselves.
    ASSERT_EQ(cmds.size(), 3u);
    // Submission follows draw order: Default, then UGUI (the nested canvas), then ScreenFade.
    EXPECT_EQ(cmds[0].layer, SortingLayer::kUiDrawLayerBase);
    EXPECT_EQ(cmds[1].layer, SortingLayer::kUiDrawLayerBase + SortingLayer::IndexOf("UGUI"));
    EXPECT_EQ(cmds[1].order, 10);
    EXPECT_EQ(cmds[2].layer, SortingLayer::kUiDrawLayerBase + SortingLayer::IndexOf("ScreenFade"));
    // All three images cover this point, so the hit must be the one drawn last.
    EXPECT_EQ(EventSystem::Get().RaycastTop({540, 960})->name(), "High");
}

TEST_F(UiDrawTest, FillsCutTheRectangleAndThePicture) {
    Image* img = MakeImage("Bar", nullptr, {0, 0}, {200, 100});
    auto sprite = std::make_shared<SpriteSource>();
    sprite->texture = "Assets/SCResources/Sprites/bar";
    sprite->size = {200, 100};
    img->setSprite(sprite);
    img->setType(Image::Type::Filled);
    img->setFillMethod(Image::FillMethod::Horizontal);
    img->setFillOrigin(1);  // from the right
    img->setFillAmount(0.25f);
    auto cmds = Frame();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawKind::Image);
    // The bar spans x 440 to 640; its right quarter is 50 wide and starts at 590. The picture is
    // cut by the same share, so u starts at 0.75.
    EXPECT_EQ(cmds[0].screenRect, Rect(590, 910, 50, 100));
    EXPECT_EQ(cmds[0].uv, Rect(0.75f, 0, 0.25f, 1));

    img->setFillMethod(Image::FillMethod::Radial360);
    img->setFillOrigin(2);  // from the top, clockwise
    img->setFillAmount(0.5f);
    cmds = Frame();
    EXPECT_TRUE(cmds[0].radial);
    EXPECT_FLOAT_EQ(cmds[0].radialStart, 90.0f);
    // Half of 360 degrees, negative because clockwise sweeps count downwards from the start angle.
    EXPECT_FLOAT_EQ(cmds[0].radialSweep, -180.0f);

    // Quarter and half fills turn about a corner or an edge's middle of the picture.
    struct Radial {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        Vector2 centre;
        float start, sweep;
    };
    // The fill amount is still 0.5, so quarter fills sweep 45 degrees and half fills 90. Centres
    // are fractions of the picture, with (0, 1) its top left corner.
    for (const Radial& r : {Radial{Image::FillMethod::Radial90, 1, true, {0, 1}, 360.0f, -45.0f},
                            Radial{Image::FillMethod::Radial90, 3, false, {1, 0}, 90.0f, 45.0f},
                            Radial{Image::FillMethod::Radial180, 2, true, {0.5f, 1}, 360.0f, -90.0f},
                            Radial{Image::FillMethod::Radial180, 0, false, {0.5f, 0}, 0.0f, 90.0f}}) {
        img->setFillMethod(r.method);
        img->setFillOrigin(r.origin);
        img->setFillClockwise(r.clockwise);
        cmds = Frame();
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].radialCenter, r.centre) << r.origin;
        EXPECT_FLOAT_EQ(cmds[0].radialStart, r.start) << r.origin;
        EXPECT_FLOAT_EQ(cmds[0].radialSweep, r.sweep) << r.origin;
    }
    img->setFillAmount(-3.0f);
    // A negative amount is stored as 0, and an empty fill gives no command at all rather than one
    // of zero size.
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(UiDrawTest, SlicedImagesKeepTheirBordersAndSetNativeSizeUsesThePicture) {
    Image* img = MakeImage("Panel", nullptr, {0, 0}, {400, 300});
    auto sprite = std::make_shared<SpriteSource>();
    sprite->texture = "Assets/SCResources/Sprites/panel";
    sprite->size = {100, 100};
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 20;
    img->setSprite(sprite);
    img->setType(Image::Type::Sliced);
    auto cmds = Frame();
    // One command for each cell of the three by three grid, with the bottom left first and the
    // centre at index 4.
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_EQ(cmds[0].screenRect, Rect(340, 810, 20, 20));  // bottom-left corner at border size
    EXPECT_EQ(cmds[0].uv, Rect(0, 0, 0.2f, 0.2f));
    // The panel's left edge is 540 - 200 = 340. Taking 20 off each side leaves 400 - 40 = 360
    // across and 300 - 40 = 260 up.
    EXPECT_EQ(cmds[4].screenRect, Rect(360, 830, 360, 260));  // the centre stretches
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(100, 100));
}

TEST_F(UiDrawTest, GroupsFadeAndMasksClipDrawingAndRaycasts) {
    RectTransform* window = MakeRect("Window", nullptr, {0, 0}, {200, 200});
    window->gameObject()->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    window->gameObject()->AddComponent<Image>();
    auto* mask = window->gameObject()->AddComponent<Mask>();
    mask->setShowMaskGraphic(false);
    Image* inside = MakeImage("Inside", window->gameObject(), {150, 0}, {200, 100});  // half outside
    inside->setColor({1, 1, 1, 0.8f});
    auto cmds = Frame();
    ASSERT_EQ(cmds.size(), 1u);  // the mask's own graphic is hidden
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.4f);
    EXPECT_TRUE(cmds[0].hasClip);
    EXPECT_EQ(cmds[0].clip, Rect(440, 860, 200, 200));
    // The window covers x 440 to 640 and the inner image 590 to 790, so 600 lies in both and the
    // child wins. 700 lies only in the part of the child that is cut off.
    EXPECT_EQ(EventSystem::Get().RaycastTop({600, 960})->name(), "Inside");
    EXPECT_EQ(EventSystem::Get().RaycastTop({700, 960}), nullptr);  // clipped away
    // Hiding the mask's graphic stops it from being drawn, yet it still takes hits.
    EXPECT_EQ(EventSystem::Get().RaycastTop({450, 960})->name(), "Window");
    // This takes effect without another frame and covers the whole group: the child no longer
    // answers, nor does the window behind it.
    window->gameObject()->GetComponent<CanvasGroup>()->setBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::Get().RaycastTop({600, 960}), nullptr);
}

}  // namespace
