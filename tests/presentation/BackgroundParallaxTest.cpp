// The route background: strip pieces leapfrogging, the end-of-route rule, still layers, and
// decorations coming in ahead of the camera and put away behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/battle/BattleController.h"
#include "game/frame/Resources.h"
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
    /// A background with one sprite decoration layer (gaps of 300) whose "Deco Container"
    /// already holds `inContainer` decorations, the first of them the template; with 0 the
    /// template sits on the layer itself and the container is made at set-up.
    BackgroundController* Decos(int inContainer) {
        GameObject* root = GameObject::Create("Background");
        root->SetActive(false);
        GameObject* layer = GameObject::Create("0-Trees", root);
        GameObject* holder = layer;
        if (inContainer > 0) holder = GameObject::Create("Deco Container", layer);
        engine::SpriteRenderer* tree = nullptr;
        for (int i = 0; i < std::max(inContainer, 1); ++i) {
            auto* s = GameObject::Create("Deco " + std::to_string(i), holder)
                          ->AddComponent<engine::SpriteRenderer>();
            if (!tree) tree = s;
        }
        auto* bg = root->AddComponent<BackgroundController>();
        ParallaxObj p;
        p.type = ParallaxObj::Type::Deco;
        p.container = engine::Ref<engine::Transform>(layer->transform());
        p.bg = engine::Ref<engine::SpriteRenderer>(tree);
        p.speed = 1.0f;
        p.minDist = 300.0f;
        p.maxDist = 300.0f;
        if (inContainer >= 10)  // a full container keeps the pool set on the scene object
            for (auto* s : holder->GetComponentsInChildren<engine::SpriteRenderer>(true))
                p.decoObjs.push_back({engine::Ref<engine::SpriteRenderer>(s), {}});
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

TEST_F(BackgroundParallaxTest, DecorationsComeInAheadAndArePutAwayBehind) {
    // The template already sits in the layer's "Deco Container", so it counts as the first of
    // the ten and nine copies are made.
    BackgroundController* bg = Decos(1);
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

TEST_F(BackgroundParallaxTest, UpdateBGMainRunsAtTwiceTheBattleSpeedToTheLeft) {
    BackgroundController* bg = Strip(1.0f, 0.5f);
    bg->UpdateBGMain(123.0f);  // no battle: nothing moves
    EXPECT_FLOAT_EQ(X(bg->parallaxObjs[0].bg), -288.0f);
    GameObject::Create("BATTLE")->AddComponent<BattleController>()->moveSpeed = 288.0f;
    Step(0.25);
    bg->UpdateBGMain(123.0f);  // the value is not read
    EXPECT_FLOAT_EQ(X(bg->parallaxObjs[0].bg), -288.0f - 0.5f * 576.0f * 0.25f);
}

TEST_F(BackgroundParallaxTest, ArrangementNamesContainersInLayerOrderAndDrawsTheFirstInFront) {
    BackgroundController* bg = Strip(1.0f, 1.0f);  // layer 0 "Far" already has its container
    GameObject* root = bg->gameObject();
    GameObject* stray = GameObject::Create("sky", root);  // no "-": never taken
    GameObject* hills = GameObject::Create("7-Hills-old", root);
    GameObject* drawn = GameObject::Create("3-Trees", root);
    drawn->AddComponent<engine::SpriteRenderer>();  // a drawn child is not a container
    GameObject* trees = GameObject::Create("9-Trees", root);
    GameObject* figures = GameObject::Create("Figures", root);
    GameObject* dancerGo = GameObject::Create("Dancer", figures);
    auto* dancerLook = dancerGo->AddComponent<engine::SkeletonRenderer>();
    auto* dancer = dancerGo->AddComponent<engine::SkeletonAnimation>();

    ParallaxObj hillLayer;
    hillLayer.name = "Hills";
    hillLayer.bg = engine::Ref<engine::SpriteRenderer>(
        GameObject::Create("H", hills)->AddComponent<engine::SpriteRenderer>());
    ParallaxObj treeLayer;
    treeLayer.type = ParallaxObj::Type::Deco;
    treeLayer.name = "Trees";
    treeLayer.bg = engine::Ref<engine::SpriteRenderer>(
        GameObject::Create("T", trees)->AddComponent<engine::SpriteRenderer>());
    ParallaxObj danceLayer;
    danceLayer.type = ParallaxObj::Type::Deco;
    danceLayer.name = "Dance";
    danceLayer.decoIsSkeleton = true;
    danceLayer.container = engine::Ref<engine::Transform>(figures->transform());
    danceLayer.decoSkeletonObj = engine::Ref<engine::SkeletonAnimation>(dancer);
    bg->parallaxObjs.push_back(hillLayer);
    bg->parallaxObjs.push_back(treeLayer);
    bg->parallaxObjs.push_back(danceLayer);

    bg->SetupBG();
    const std::vector<std::string> names = {"0-Far", "1-Hills", "2-Trees", "3-Dance"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ParallaxObj& p = bg->parallaxObjs[static_cast<std::size_t>(i)];
        ASSERT_TRUE(p.container);
        EXPECT_EQ(root->transform()->GetChild(i), p.container.get());
        EXPECT_EQ(p.container->gameObject()->name(), names[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(bg->parallaxObjs[2].container.get(), trees->transform()) << "the first undrawn match";
    EXPECT_EQ(stray->name(), "sky");
    EXPECT_EQ(bg->parallaxObjs[0].bg->sortingOrder(), 4);
    EXPECT_EQ(bg->parallaxObjs[0].supplementBg->sortingOrder(), 4);
    EXPECT_EQ(bg->parallaxObjs[1].bg->sortingOrder(), 3);
    EXPECT_EQ(bg->parallaxObjs[2].bg->sortingOrder(), 2);
    EXPECT_EQ(dancerLook->sortingOrder(), 1) << "a skeleton layer sorts its template";
}

// The shipped meadow: every layer's pieces resolve, the trees fill a pool of ten, it is already
// arranged (running the arrangement changes nothing), and the ground is the main layer.
TEST_F(BackgroundParallaxTest, ShippedMeadowIsCompleteAndArranged) {
    GameObject* tmpl =
        Quillora::Resources::Load<GameObject>("Prefabs/Background/Meadow", CachedObjectTag::NONE);
    ASSERT_NE(tmpl, nullptr);
    auto* bg = engine::Instantiate(tmpl)->GetComponent<BackgroundController>();
    ASSERT_NE(bg, nullptr);
    ASSERT_FALSE(bg->parallaxObjs.empty());
    EXPECT_FLOAT_EQ(bg->MainParallaxSpeed(), 1.0f);
    std::vector<int> orders;
    for (const ParallaxObj& p : bg->parallaxObjs) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.container);
        ASSERT_TRUE(p.bg) << "every layer has its first piece";
        EXPECT_TRUE(p.bg->sprite()) << "and it shows a sprite of the collection";
        if (p.type == ParallaxObj::Type::Deco) {
            EXPECT_EQ(p.decoObjs.size(), 10u);
        } else if (p.speed != 0.0f) {
            EXPECT_TRUE(p.supplementBg) << "a moving strip needs both pieces";
        }
        orders.push_back(p.bg->sortingOrder());
    }
    bg->SetupBG();
    for (std::size_t i = 0; i < orders.size(); ++i)
        EXPECT_EQ(bg->parallaxObjs[i].bg->sortingOrder(), orders[i]);
}

TEST_F(BackgroundParallaxTest, DecorationPoolIsFilledWithCopiesUpToTenChildren) {
    struct Case {
        int inContainer;
        std::size_t pool;
        const char* secondName;
    };
    // Ten copies are made beside a template that starts outside the container; a container
    // holding ten already makes none.
    const Case cases[] = {{0, 11u, "Deco 0"}, {1, 10u, "Deco 1"}, {10, 10u, "Deco 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inContainer);
        BackgroundController* bg = Decos(c.inContainer);
        const ParallaxObj& d = bg->parallaxObjs[0];
        ASSERT_EQ(d.decoObjs.size(), c.pool);
        EXPECT_EQ(d.decoObjs[1].sprite->gameObject()->name(), c.secondName)
            << "copies count on from the children";
        EXPECT_EQ(d.activeDecos.size(), c.pool) << "every decoration is laid out";
        EXPECT_FLOAT_EQ(d.activeDecos.front().mainObjTransform(false)->position().x, -200.0f);
    }
}

}  // namespace
