// Cameras sized from the screen's shape, the follow component and the screen-fit components.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "engine/ui/Screen.h"
#include "game/frame/Global.h"
#include "game/presentation/EffectComponents.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/presentation/scene/ManageSortingOrder.h"
#include "game/presentation/scene/PlatformReposition.h"
#include "game/presentation/scene/PlayerFollow.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Checks the scene components that adapt to the screen: cameras sized by its shape, a camera that
// follows the player, parts moved and scaled for tall phones, and sorting orders given out over a
// tree. Each test builds its own small scene, sets the fields by hand and either activates the
// object, steps frames or calls the method directly. Screen size and the tall-phone flag are
// global, so they are set before the component that reads them starts.
class CameraFitTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEffectComponents(*engine::ComponentRegistry::Current());
    }
    // Starts at x 5 and y 0, so a kept x and a changed y can both be told from defaults.
    static engine::Camera* MakeCamera(const char* tag) {
        GameObject* go = GameObject::Create(tag);
        go->setTag(tag);
        go->transform()->setPosition({5.0f, 0.0f, -10.0f});
        return go->AddComponent<engine::Camera>();
    }
};

TEST_F(CameraFitTest, CamerasAreSizedFromTheScreenShapeAndLiftedToTheirHeight) {
    struct Case {
        int w, h;
        float ratio;
        float size, y;
    };
    // The visible width is fixed at 576 times the ratio, so the size is 288 x ratio x height /
    // width: 288 x 2340 / 1080 = 624. The height is -200 times the ratio. The last row has half
    // the pixels of the second but the same shape, and so the same result.
    const Case cases[] = {
        {1080, 2340, 1.0f, 624.0f, -200.0f},  // a tall phone sees more above and below
        {1080, 1920, 1.0f, 512.0f, -200.0f},
        {1080, 1920, 0.5f, 256.0f, -100.0f},
        {540, 960, 1.0f, 512.0f, -200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " ratio " << c.ratio);
        engine::Screen::SetSize(c.w, c.h);
        // Must exist before the holder is activated, because the manager looks for it by tag in
        // Awake.
        engine::Camera* cam = MakeCamera("MainCamera");
        GameObject* holder = GameObject::Create("Cameras");
        // Inactive while the settings are filled in; an active holder would wake up with an empty
        // list.
        holder->SetActive(false);
        auto* mgr = holder->AddComponent<CameraManager>();
        mgr->cameraSettings.push_back({"MainCamera", {}, c.ratio});
        holder->SetActive(true);  // Awake: sized once, when created
        EXPECT_FLOAT_EQ(cam->orthographicSize(), c.size);
        EXPECT_EQ(mgr->mainCamera.get(), cam) << "found by tag";
        EXPECT_NEAR(cam->aspect() * cam->orthographicSize() * 2.0f, 576.0f * c.ratio, 1e-3f)
            << "every screen shows the same width";
        EXPECT_FLOAT_EQ(cam->transform()->position().y, c.y);
        EXPECT_FLOAT_EQ(cam->transform()->position().x, 5.0f) << "x and z stay";
        // Both go at once, so the next case's search by tag cannot find this camera.
        engine::Object::DestroyImmediate(holder);
        engine::Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraFitTest, FollowFindsThePlayerAndTracksItFromTheNextFrame) {
    GameObject* cam = GameObject::Create("Cam");
    cam->transform()->setPosition({1.0f, 2.0f, 3.0f});
    cam->AddComponent<PlayerFollow>();
    // Finding no player is not final: the component goes on looking, and picks up the knight
    // created later.
    StepFrames(2);
    EXPECT_EQ(cam->transform()->position(), engine::Vector3(1.0f, 2.0f, 3.0f)) << "no player: stays";

    GameObject* knight = GameObject::Create("Knight");
    knight->setTag("Player");
    knight->transform()->setPosition({-50.0f, 7.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(cam->transform()->position().x, 1.0f) << "found this frame, follows from the next";
    StepFrames(1);
    // Only x follows, 200 to the right of the player: -50 + 200 = 150. The knight's y of 7 is
    // ignored.
    EXPECT_EQ(cam->transform()->position(), engine::Vector3(150.0f, 2.0f, 3.0f));
}

TEST_F(CameraFitTest, RepositionPicksXByTallPhoneAndYBySafeArea) {
    engine::Screen::SetSize(1080, 2340);
    Global::isTallPhone = true;  // no safe area: the safe area is the whole screen
    GameObject* go = GameObject::Create("Hud");
    auto* r = go->AddComponent<PlatformReposition>();
    r->x = true;
    r->beforePos = -10.0f;
    r->afterPos = 30.0f;
    auto* s = go->AddComponent<PlatformRescale>();
    s->afterScale = 0.8f;
    StepFrames(1);
    // The tall phone puts x at afterPos, while y stays at beforePos because no safe area cuts into
    // the screen.
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(30.0f, -10.0f, 0.0f));
    // The single afterScale is applied to all three axes.
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3(0.8f, 0.8f, 0.8f));
}

TEST_F(CameraFitTest, HierarchySortingOrdersByDepthAndSiblingIndex) {
    GameObject* root = GameObject::Create("Panel");
    auto* sorter = root->AddComponent<ManageSortingOrder>();
    sorter->hierachyLayerMain = 10;
    std::vector<engine::Renderer*> kids, grandKids;
    for (int i = 0; i < 3; ++i) {
        GameObject* kid = GameObject::Create("Kid", root);
        // The third child is a text mesh, to show that the sorting covers every kind of Renderer
        // used here. The cast gives both branches one pointer type.
        kids.push_back(i == 2 ? static_cast<engine::Renderer*>(kid->AddComponent<engine::TextMesh>())
                              : kid->AddComponent<engine::SpriteRenderer>());
        if (i == 0)
            for (int j = 0; j < 2; ++j)
                grandKids.push_back(
                    GameObject::Create("GrandKid", kid)->AddComponent<engine::SpriteRenderer>());
    }
    // Children get the base plus their sibling index: 10, 11, 12. Grandchildren start one above
    // their parent: 10 + 1 + 0 = 11 and 10 + 1 + 1 = 12. Orders can therefore repeat across
    // levels, as with the second child and the first grandchild.
    sorter->HierachySorting();
    EXPECT_EQ(kids[0]->sortingOrder(), 10);
    EXPECT_EQ(kids[1]->sortingOrder(), 11);
    EXPECT_EQ(kids[2]->sortingOrder(), 12) << "text meshes too";
    EXPECT_EQ(grandKids[0]->sortingOrder(), 11);
    EXPECT_EQ(grandKids[1]->sortingOrder(), 12);
    EXPECT_EQ(grandKids[1]->sortingLayerName(), "UI");

    // The other steps over the same tree: shift, then set, then lower, then move the layer.
    sorter->value = 5;
    // Adds to what is already there, 12 + 5 = 17, so each step from here on depends on the one
    // before.
    sorter->AddSortingOrder();
    EXPECT_EQ(kids[2]->sortingOrder(), 17);
    auto* fix = root->AddComponent<FixSprite>();
    fix->value = 3;
    // In its default mode this overwrites every order with 3, whatever it was.
    fix->FixSortingOrder();
    EXPECT_EQ(grandKids[0]->sortingOrder(), 3);
    fix->type = FixSprite::Type::Minus;
    // Minus subtracts the same value from the orders just set: 3 - 3 = 0.
    fix->FixSortingOrder();
    EXPECT_EQ(kids[2]->sortingOrder(), 0);
    fix->desiredLayer = "BG3";
    fix->FixSortingLayer();
    EXPECT_EQ(kids[2]->sortingLayerName(), "BG3");
}

}  // namespace
