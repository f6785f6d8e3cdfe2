// Orthographic cameras: world/screen mapping, the main camera, drawing in depth order under the
// canvases, culling masks, and anchors pinned to the view.
#include <gtest/gtest.h>

#include <set>

#include "engine/camera/Camera.h"
#include "engine/camera/WorldRenderer.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sprite/CameraAnchor.h"
#include "engine/sprite/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using CameraTest = testing_support::EngineFixture;

// Builds tagged orthographic cameras, then checks their point mappings directly or steps a frame
// and reads the draw list or the anchored objects. The size is half the visible height in world
// units, and the width follows from the screen's aspect, so the screen size has to be set before
// anything that depends on it. Cameras made here stay until they are destroyed, and several may
// carry the same tag.
Camera* MakeCamera(const char* name, const char* tag, float size, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform()->setPosition(at);
    auto* c = go->AddComponent<Camera>();
    c->setOrthographicSize(size);
    return c;
}

TEST_F(CameraTest, WorldAndScreenPointsMapBothWays) {
    struct Case {
        Vector2 screen;
        float size;
        Vector3 camera;
        Vector3 world;
        // x and y are pixels from the bottom left corner with y going up; z is the world distance
        // from the camera along z.
        Vector3 pixel;
    };
    // Both screens give 1.875 pixels per unit: 1920 / 1024 and 2340 / 1248. In the second row the
    // point is 288 right of the camera and 512 above it, so x = 540 + 288 x 1.875 = 1080 and y =
    // 960 + 512 x 1.875 = 1920, while z = 5 - (-10) = 15.
    const Case cases[] = {
        // The game's portrait fit: 512 half-height on 1080 x 1920, camera at y -200.
        {{1080, 1920}, 512.0f, {0, -200, -10}, {0, -200, 0}, {540, 960, 10}},
        {{1080, 1920}, 512.0f, {0, -200, -10}, {288, 312, 5}, {1080, 1920, 15}},
        {{1080, 1920}, 512.0f, {0, -200, -10}, {-288, -712, 0}, {0, 0, 10}},
        // A taller phone keeps the width: 624 half-height on 1080 x 2340.
        {{1080, 2340}, 624.0f, {100, 0, 0}, {388, 0, 0}, {1080, 1170, 0}},
    };
    for (const Case& c : cases) {
        DrawList::Get().setScreenSize(c.screen);
        Camera* cam = MakeCamera("Cam", "MainCamera", c.size, c.camera);
        Vector3 p = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3f);
        EXPECT_NEAR(p.z, c.pixel.z, 1e-3f);
        // The way back needs the z from the first mapping, or the world depth would be lost.
        Vector3 back = cam->ScreenToWorldPoint(p);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
        EXPECT_FLOAT_EQ(cam->aspect(), c.screen.x / c.screen.y);
        // Every case shows the same width: 2 x 512 x 1080 / 1920 and 2 x 624 x 1080 / 2340 are
        // both 576.
        EXPECT_NEAR(cam->viewRect().width, 576.0f, 1e-3f);
        // Removed at once, since no frame is stepped here and the next case makes its own main
        // camera.
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* particles = MakeCamera("Particle Camera", "ParticleCamera", 512.0f);
    Camera* first = MakeCamera("Main A", "MainCamera", 512.0f);
    Camera* second = MakeCamera("Main B", "MainCamera", 512.0f);
    // Two cameras carry the tag and the one made first wins; the particle camera is older still
    // but has another tag.
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // A disabled component and an inactive object both drop out of the list, which leaves the
    // particle camera.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{particles}));

    Log::ClearCaptured();
    particles->setOrthographicSize(0.0f);  // would divide by zero in every mapping
    // The refused value leaves the earlier size in place.
    EXPECT_FLOAT_EQ(particles->orthographicSize(), 512.0f);
    EXPECT_EQ(Log::Count("orthographic size"), 1);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderUnderTheCanvasesAndHonourTheirMasks) {
    // The cameras are made in a different order from their depths (5, -1, 0), so drawing in
    // creation order would not pass.
    Camera* effect = MakeCamera("Effect Camera", "EffectCamera", 960.0f);
    effect->setDepth(5.0f);
    Camera* main = MakeCamera("Main Camera", "MainCamera", 960.0f);
    main->setDepth(-1.0f);
    Camera* particles = MakeCamera("Particle Camera", "ParticleCamera", 960.0f);
    particles->setDepth(0.0f);
    const int kParticleLayer = 8;
    // This mask takes every layer but the particle one, and the next takes that one alone, so each
    // sprite is drawn by one camera and the frame holds two commands.
    main->setCullingMask(~(1 << kParticleLayer));
    particles->setCullingMask(1 << kParticleLayer);
    effect->setCullingMask(0);  // switched to nothing: draws nothing

    auto* world = GameObject::Create("Tree")->AddComponent<SpriteRenderer>();
    world->setCollectionKey("Sprites/Sample");
    world->SetSprite("banner");
    world->setSortingOrder(30000);  // a high order still stays under a later camera
    auto* spark = GameObject::Create("Spark")->AddComponent<SpriteRenderer>();
    spark->gameObject()->setLayer(kParticleLayer);
    spark->setCollectionKey("Sprites/Sample");
    spark->SetSprite("coin_0");
    StepFrames(1);

    const auto& cmds = DrawList::Get().commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text, "banner");
    EXPECT_EQ(cmds[1].text, "coin_0");
    // Camera depth outranks sorting order: the banner's 30000 does not lift it over the coin,
    // which has the later camera.
    EXPECT_LT(cmds[0].layer, cmds[1].layer);
    EXPECT_GE(cmds[0].layer, WorldRenderer::kWorldLayerBase);
    EXPECT_LT(cmds[1].layer, 1000);

    // Swapping depths swaps which camera draws on top.
    main->setDepth(1.0f);
    // The draw list shows the new depths only after another frame.
    StepFrames(1);
    ASSERT_EQ(DrawList::Get().commands().size(), 2u);
    EXPECT_EQ(DrawList::Get().commands()[0].text, "coin_0");
    EXPECT_GT(DrawList::Get().commands()[1].layer, DrawList::Get().commands()[0].layer);
}

TEST_F(CameraTest, AnchorsFollowTheViewWithTheirOffset) {
    DrawList::Get().setScreenSize({1080, 1920});
    Camera* cam = MakeCamera("Main Camera", "MainCamera", 512.0f, {100, -200, -10});
    struct Case {
        CameraAnchor::AnchorPoint point;
        Vector2 offset;
        // Where the object should end up in the world; z is the object's own, which the anchor
        // leaves alone.
        Vector3 want;
    };
    // The view is 288 to each side and 512 up and down from the camera. For the upper left, x =
    // 100 - 288 + 10 = -178 and y = -200 + 512 - 20 = 292.
    const Case cases[] = {
        {CameraAnchor::AnchorPoint::UpperLeft, {10, -20}, {100 - 288 + 10, -200 + 512 - 20, 7}},
        {CameraAnchor::AnchorPoint::MiddleCenter, {0, 0}, {100, -200, 7}},
        {CameraAnchor::AnchorPoint::LowerRight, {0, 5}, {100 + 288, -200 - 512 + 5, 7}},
    };
    // Declared outside the loop so that the last anchored object can still be checked after the
    // camera moves.
    GameObject* go = nullptr;
    for (const Case& c : cases) {
        go = GameObject::Create("Anchored");
        go->transform()->setPosition({0, 0, 7});
        auto* a = go->AddComponent<CameraAnchor>();
        a->setAnchorPoint(c.point);
        a->setOffset(c.offset);
        // The anchor places its object during a frame, not when it is configured.
        StepFrames(1);
        Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, c.want.x, 1e-3f);
        EXPECT_NEAR(p.y, c.want.y, 1e-3f);
        EXPECT_FLOAT_EQ(p.z, 7.0f);
    }
    // The camera moving drags its anchors along in the same frame (the last one: lower right).
    cam->transform()->setPosition({0, 0, -10});
    StepFrames(1);
    // The camera is now at x 0, and the lower right anchor has no x offset, which leaves the half
    // width.
    EXPECT_NEAR(go->transform()->position().x, 288.0f, 1e-3f);
}

}  // namespace
