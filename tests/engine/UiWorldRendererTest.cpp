// World renderers kept under a canvas (reveal figures, quest-box figures, town scenes): they draw
// with the canvas in its hierarchy order, not with the cameras beneath every canvas, take the
// canvas's fades and clips, and keep a camera's stacking among neighbouring renderers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/camera/WorldRenderer.h"
#include "engine/core/DrawList.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace {

// One slot with a 100 x 200 picture centred 100 units above the figure's origin.
constexpr const char* kFigure = R"({
  "name": "Chest",
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "box", "bone": "root", "attachment": "box" } ],
  "skins": [ { "name": "default", "attachments": [
    { "slot": "box", "name": "box", "image": "Pics/chest_box", "y": 100, "size": [100, 200] }
  ] } ],
  "animations": [ { "name": "idle", "duration": 1 } ]
})";

class UiWorldRendererTest : public ui_test::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        data_ = SkeletonData::Parse(kFigure, "chest");
        ASSERT_TRUE(data_);
        // A camera that sees the whole screen, so a figure it drew would show up as well.
        auto* camGo = GameObject::Create("Main Camera");
        camGo->setTag("MainCamera");
        camGo->transform()->setPosition({540, 960, -10});
        camGo->AddComponent<Camera>()->setOrthographicSize(960);
    }

    /// A figure at canvas point `pos` (from the parent's centre) under `parent`, or in the world.
    GameObject* MakeFigure(const std::string& name, GameObject* parent, Vector2 pos) {
        GameObject* g = GameObject::Create(name, parent);
        g->SetActive(false);
        g->AddComponent<SkeletonAnimation>()->setSkeletonData(data_);
        g->AddComponent<SkeletonRenderer>();
        g->transform()->setLocalPosition({pos.x, pos.y, 0});
        g->SetActive(true);
        return g;
    }

    /// The frame's commands as "<texture or text>@<layer>".
    std::vector<std::string> Drawn() {
        StepFrames(1);
        std::vector<std::string> out;
        for (const DrawCommand& c : DrawList::Get().commands())
            out.push_back((c.texture.empty() ? c.text : c.texture) + "@" + std::to_string(c.layer));
        return out;
    }
    const DrawCommand* Find(const std::string& texture) {
        for (const DrawCommand& c : DrawList::Get().commands())
            if (c.texture == texture) return &c;
        return nullptr;
    }

    std::shared_ptr<const SkeletonData> data_;
};

TEST_F(UiWorldRendererTest, FigureUnderACanvasDrawsBetweenThePanelBehindAndTheSiblingAfter) {
    Image* panel = MakeImage("Panel", nullptr, {0, 0}, {400, 400});
    MakeFigure("Chest", panel->gameObject(), {0, -100});
    Image* cover = MakeImage("Cover", nullptr, {0, 0}, {50, 50});
    cover->setColor({1, 0, 0, 1});
    StepFrames(1);

    const auto& cmds = DrawList::Get().commands();
    ASSERT_EQ(cmds.size(), 3u);
    const int ui = SortingLayer::kUiDrawLayerBase;
    // One UI layer and order for all three: submission keeps hierarchy order.
    for (const DrawCommand& c : cmds) {
        EXPECT_EQ(c.layer, ui);
        EXPECT_EQ(c.order, 0);
    }
    EXPECT_EQ(cmds[1].texture, "Pics/chest_box");
    EXPECT_EQ(cmds[2].color, Color(1, 0, 0, 1));
    // Canvas units are pixels here: origin at (540, 860), the box 100 x 200 resting on it.
    EXPECT_EQ(cmds[1].screenRect, Rect(490, 860, 100, 200));
    // The figure takes no rays: the panel behind it is what a tap on it reaches.
    EXPECT_EQ(EventSystem::Get().RaycastTop({540, 1040})->name(), "Panel");
}

TEST_F(UiWorldRendererTest, FiguresOutsideCanvasesStayWithTheCameras) {
    MakeFigure("WorldChest", nullptr, {540, 860});
    MakeImage("Panel", nullptr, {0, 0}, {400, 400});
    StepFrames(1);
    const auto& cmds = DrawList::Get().commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].texture, "Pics/chest_box");
    EXPECT_LT(cmds[0].layer, SortingLayer::kUiDrawLayerBase);
    EXPECT_EQ(cmds[0].screenRect, Rect(490, 860, 100, 200));
    EXPECT_EQ(cmds[1].layer, SortingLayer::kUiDrawLayerBase);
}

TEST_F(UiWorldRendererTest, CanvasFadesHidingAndMasksReachTheFigure) {
    RectTransform* window = MakeRect("Window", nullptr, {0, 0}, {200, 200});
    auto* group = window->gameObject()->AddComponent<CanvasGroup>();
    GameObject* figure = MakeFigure("Chest", window->gameObject(), {0, 0});

    group->setAlpha(0.5f);
    StepFrames(1);
    ASSERT_TRUE(Find("Pics/chest_box"));
    EXPECT_FLOAT_EQ(Find("Pics/chest_box")->color.a, 0.5f);
    EXPECT_FALSE(Find("Pics/chest_box")->hasClip);

    group->setAlpha(0.0f);
    StepFrames(1);
    EXPECT_FALSE(Find("Pics/chest_box"));

    group->setAlpha(1.0f);
    canvas->setEnabled(false);
    StepFrames(1);
    EXPECT_FALSE(Find("Pics/chest_box"));  // nor does a camera take it over
    canvas->setEnabled(true);

    window->gameObject()->AddComponent<Image>();
    window->gameObject()->AddComponent<Mask>();
    StepFrames(1);
    ASSERT_TRUE(Find("Pics/chest_box"));
    EXPECT_TRUE(Find("Pics/chest_box")->hasClip);
    EXPECT_EQ(Find("Pics/chest_box")->clip, Rect(440, 860, 200, 200));

    // Moved wholly outside the mask, it is not drawn at all.
    figure->transform()->setLocalPosition({0, 400, 0});
    StepFrames(1);
    EXPECT_FALSE(Find("Pics/chest_box"));
}

TEST_F(UiWorldRendererTest, NeighbouringRenderersStackByLayerAndOrderAsACameraWould) {
    // A scroll's content as the town builds it: the knight first with a high order, sections with
    // houses and villagers made after it, then a label between two later figures.
    RectTransform* content = MakeRect("Content", nullptr, {0, 0}, {1080, 1920});
    std::vector<std::string> names;
    auto sprite = [&](const char* name, GameObject* parent, const char* layer, int order, float x = -1) {
        auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        r->setCollectionKey("Sprites/Sample");
        r->SetSprite("banner");
        r->setSortingLayerName(layer);
        r->setSortingOrder(order);
        // Each at its own place, so the draw list tells them apart.
        r->transform()->setLocalPosition({x >= 0 ? x : 40.0f * static_cast<float>(names.size()), 0, 0});
        names.emplace_back(name);
        return r;
    };
    SpriteRenderer* knight = sprite("Knight", content->gameObject(), "UGUI", 1000);
    GameObject* section = GameObject::Create("Section", content->gameObject());
    sprite("House", section, "UGUI", 100);
    sprite("Villager", section, "UGUI", 900);
    sprite("Ground", section, "Default", 5000);
    SpriteRenderer* away = sprite("Away", section, "UGUI", 0, 5000);
    MakeImage("Label", content->gameObject(), {0, 0}, {10, 10})->setColor({0, 0, 1, 1});
    sprite("Pet", content->gameObject(), "UGUI", 1005);
    sprite("Behind", content->gameObject(), "UGUI", -50);
    StepFrames(1);

    // Name each command by the sprite whose place its centre sits on.
    const float first = DrawList::Get().commands().empty() ? 0 : 540.0f;
    std::vector<std::string> drawn;
    for (const DrawCommand& c : DrawList::Get().commands()) {
        EXPECT_EQ(c.layer, SortingLayer::kUiDrawLayerBase);
        if (c.color == Color(0, 0, 1, 1)) {
            drawn.emplace_back("Label");
            continue;
        }
        const int index = static_cast<int>((c.screenRect.center().x - first) / 40.0f + 0.5f);
        drawn.push_back(index >= 0 && index < static_cast<int>(names.size()) ? names[index] : "?");
    }
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"Ground", "House", "Villager", "Knight", "Label", "Behind", "Pet"}));
    // Visible as a camera fitted to the screen would judge it: on screen or not, though no camera
    // draws either.
    EXPECT_TRUE(knight->isVisible());
    EXPECT_FALSE(away->isVisible());
}

}  // namespace
