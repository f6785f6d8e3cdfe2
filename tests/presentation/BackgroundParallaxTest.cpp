// The route background: strip pieces leapfrogging, the end-of-route rule, still layers, and
// decorations coming in ahead of the camera and put away behind it.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/presentation/EffectComponents.h"
#include "game/presentation/scene/BackgroundController.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class BackgroundParallaxTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEffectComponents(*engine::ComponentRegistry::Current());
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }
    /// A background with one strip layer of two sprite pieces; Awake runs on activation.
    BackgroundController* Strip(float perc, float layerSpeed) {
        GameObject* root = GameObject::Create("Background");
        root->SetActive(false);
        GameObject* layer = GameObject::Create("0-Far", root);
        auto* a = GameObject::Create("A", layer)->AddComponent<engine::SpriteRenderer>();
        auto* b = GameObject::Create("B", layer)->AddComponent<engine::SpriteRenderer>();
        auto* bg = root->AddComponent<BackgroundController>();
        ParallaxObj p;
        p.name = "Far";
        p.container = engine::Ref<engine::Transform>(layer->transform());
        p.bg = engine::Ref<engine::SpriteRenderer>(a);
        p.supplementBg = engine::Ref<engine::SpriteRenderer>(b);
        p.bgWidthPerc = perc;
        p.speed = layerSpeed;
        bg->parallaxObjs.push_back(p);
        root->SetActive(true);
        return bg;
    }
    static float X(const engine::Ref<engine::SpriteRenderer>& s) { return s->transform()->localPosition().x; }
    /// One frame of 0.25 s with the background stepped at `speed`.
    void Run(BackgroundController* bg, float speed) {
        Step(0.25);
        bg->UpdateBG(speed);
    }
};

TEST_F(BackgroundParallaxTest, StripPiecesLeapfrogWhenTheFollowerPassesTheTurnPoint) {
    BackgroundController* bg = Strip(1.0f, 1.0f);
    ParallaxObj& p = bg->parallaxObjs[0];
    EXPECT_FLOAT_EQ(X(p.bg), -288.0f);
    EXPECT_FLOAT_EQ(X(p.supplementBg), 288.0f);
    // 144 units a frame to the left: L runs -432, -576, -720, -864.
    for (float lead : {-432.0f, -576.0f, -720.0f}) {
        Run(bg, -576.0f);
        EXPECT_FLOAT_EQ(X(p.bg), lead);
        EXPECT_FLOAT_EQ(X(p.supplementBg), lead + 576.0f);
        EXPECT_EQ(p.bgCount, 0);
    }
    Run(bg, -576.0f);
    EXPECT_FLOAT_EQ(X(p.supplementBg), -288.0f);
    EXPECT_FLOAT_EQ(X(p.bg), 288.0f) << "the lead jumps to L + 1152";
    EXPECT_EQ(p.bgCount, 1);
    Run(bg, -576.0f);
    EXPECT_FLOAT_EQ(X(p.supplementBg), -432.0f) << "the second piece leads now";
    EXPECT_FLOAT_EQ(X(p.bg), 144.0f);

    Run(bg, 0.0f);
    EXPECT_FLOAT_EQ(X(p.supplementBg), -432.0f) << "speed 0: nothing moves";
    EXPECT_FLOAT_EQ(X(p.bg), 144.0f) << "but the follower is still placed";
}

TEST_F(BackgroundParallaxTest, HalfWidthPiecesTurnAtZero) {
    BackgroundController* bg = Strip(0.5f, 1.0f);
    ParallaxObj& p = bg->parallaxObjs[0];
    EXPECT_FLOAT_EQ(X(p.bg), 0.0f);
    EXPECT_FLOAT_EQ(X(p.supplementBg), 288.0f);
}

TEST_F(BackgroundParallaxTest, EndReachedMovesOnceMoreThenRestsAndReportsEveryStep) {
    BackgroundController* bg = Strip(1.0f, 1.0f);
    ParallaxObj& p = bg->parallaxObjs[0];
    int reports = 0;
    bg->onEndReached.AddListener(nullptr, [&](bool main) { reports += main ? 1 : 0; });
    for (int i = 0; i < 3; ++i) Run(bg, -576.0f);  // L at -720
    bg->setReadyToStop(true);
    Run(bg, -576.0f);  // moves once more and wraps, but the wrap does not count
    EXPECT_FLOAT_EQ(X(p.bg), 288.0f);
    EXPECT_EQ(p.bgCount, 0);
    EXPECT_FALSE(p.canRun);
    for (int i = 0; i < 3; ++i) Run(bg, -576.0f);
    EXPECT_FLOAT_EQ(X(p.bg), 288.0f) << "at rest for good";
    EXPECT_EQ(reports, 4);
    bg->setReadyToStop(false);
    Run(bg, -576.0f);
    EXPECT_FLOAT_EQ(X(p.bg), 288.0f) << "clearing the flag does not restart a strip";
}

TEST_F(BackgroundParallaxTest, StillLayersAndStopImmediateNeverMove) {
    BackgroundController* still = Strip(1.0f, 0.0f);
    Run(still, -576.0f);
    EXPECT_FLOAT_EQ(X(still->parallaxObjs[0].bg), -288.0f);
    BackgroundController* held = Strip(1.0f, 1.0f);
    held->setStopImmediate(true);
    Run(held, -576.0f);
    EXPECT_FLOAT_EQ(X(held->parallaxObjs[0].bg), -288.0f);
}

TEST_F(BackgroundParallaxTest, DISABLED_DecorationsComeInAheadAndArePutAwayBehind) {
    GameObject* root = GameObject::Create("Background");
    root->SetActive(false);
    GameObject* layer = GameObject::Create("0-Trees", root);
    auto* tree = GameObject::Create("Tree", layer)->AddComponent<engine::SpriteRenderer>();
    auto* bg = root->AddComponent<BackgroundController>();
    ParallaxObj p;
    p.type = ParallaxObj::Type::Deco;
    p.container = engine::Ref<engine::Transform>(layer->transform());
    p.bg = engine::Ref<engine::SpriteRenderer>(tree);
    p.speed = 1.0f;
    p.minDist = 300.0f;
    p.maxDist = 300.0f;
    bg->parallaxObjs.push_back(p);
    root->SetActive(true);
    ParallaxObj& d = bg->parallaxObjs[0];
    ASSERT_EQ(d.decoObjs.size(), 10u) << "the template and nine copies";
    ASSERT_EQ(d.activeDecos.size(), 10u);
    // Laid out from -200 every 300: the last at 2500, the first behind the camera's -800 line soon.
    EXPECT_FLOAT_EQ(d.activeDecos.front().mainObjTransform(false)->position().x, -200.0f);
    EXPECT_FLOAT_EQ(d.activeDecos.back().mainObjTransform(false)->position().x, 2500.0f);
    Run(bg, -2800.0f);  // 700 a frame to the left
    EXPECT_EQ(d.activeDecos.size(), 9u) << "the first passed the camera's -800 line";
    for (int i = 0; i < 2; ++i) Run(bg, -2800.0f);
    EXPECT_FLOAT_EQ(d.activeDecos.back().mainObjTransform(false)->position().x, 400.0f);
    // The last is now 400 short of the +800 line, past the 300 gap: a put-away one comes in at
    // 800 and drifts with the rest in the same step.
    Run(bg, -2800.0f);
    EXPECT_FLOAT_EQ(d.activeDecos.back().mainObjTransform(false)->position().x, 100.0f);
}

}  // namespace
