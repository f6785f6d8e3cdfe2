// Floating combat text: the two release queues and their damage-index window, sorting orders,
// the arc's positions on the stepped clock, the pool return and the pause freeze.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/registry/Instantiate.h"
#include "engine/sprite/TextMesh.h"
#include "game/frame/Resources.h"
#include "game/presentation/EffectComponents.h"
#include "game/presentation/FloatTextTween.h"
#include "game/presentation/FloatUGUITextTween.h"
#include "game/presentation/ScFloatFontFactory.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Follows floating combat texts from the request to their return to the pool. A request goes to
// the factory singleton, which keeps one queue for the player and one for enemies; stepping a
// frame releases the next text of each queue, writes its damage index into the request and takes a
// copy of the template from the pool. Tests keep the request to read that index and use Shown to
// see the live texts. The arc is tested apart from all this by calling it directly, and the last
// test swaps the small factory built here for the shipped one.
class FloatTextTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEffectComponents(*engine::ComponentRegistry::Current());
        owner = GameObject::Create("Knight");
        owner->transform()->setPosition({10.0f, 20.0f, 0.0f});
        prefab = GameObject::CreateInert("Damage");
        auto* mesh = prefab->AddComponent<engine::TextMesh>();
        // Every copy ends up with a mesh of its own behind this reference; the sorting test reads
        // twenty different orders through it.
        prefab->AddComponent<FloatTextTween>()->text = engine::Ref<engine::TextMesh>(mesh);
        // One config is shared by both kinds, so a test can change it after Init and still affect
        // the texts it requests.
        config = std::make_shared<FloatTextConfig>();
        config->lifeSpan = 1.0f;
        config->tweenTextColor = false;
        config->tweenTextScale = false;
        factory = GameObject::Create("FloatFontFactory")->AddComponent<ScFloatFontFactory>();
        // Switched off so that the first request can be seen to switch it on.
        factory->setEnabled(false);
        // Both kinds use the same template, so the pool counts for prefab cover player and enemy
        // texts alike.
        for (FloatTextType t : {FloatTextType::NORMAL_TWEEN, FloatTextType::NORMAL_ENEMY_TWEEN})
            factory->fontPrefabInfos.push_back({t, engine::Ref<GameObject>(prefab), config});
        factory->Init();
    }

    // The flag picks both the kind and the queue. The request is returned because its index is
    // written only on release: as long as it reads 99, the text is still waiting.
    std::shared_ptr<FloatTextInfo> Request(bool isPlayer, std::string text = "12") {
        auto info = std::make_shared<FloatTextInfo>();
        info->floatFontType = isPlayer ? FloatTextType::NORMAL_TWEEN : FloatTextType::NORMAL_ENEMY_TWEEN;
        info->owner = engine::Ref<engine::Transform>(owner->transform());
        info->text = std::move(text);
        info->isPlayer = isPlayer;
        info->damageIndex = 99;  // the factory overwrites it
        BaseFloatFontFactory::Instance()->Spawn(info);
        return info;
    }
    /// The text objects showing now, in the order they were taken from the pool.
    std::vector<BaseFloatText*> Shown() {
        std::vector<BaseFloatText*> out;
        // References that no longer lead to a text are skipped.
        for (auto& r : BaseFloatText::FloatTexts())
            if (r) out.push_back(r.get());
        return out;
    }

    GameObject* owner = nullptr;
    GameObject* prefab = nullptr;
    std::shared_ptr<FloatTextConfig> config;
    ScFloatFontFactory* factory = nullptr;
};

TEST_F(FloatTextTest, EachQueueReleasesOnePerFrameWithItsOwnIndex) {
    auto p0 = Request(true), p1 = Request(true), p2 = Request(true);
    auto e0 = Request(false);
    EXPECT_TRUE(factory->enabled()) << "the first request switches the factory on";
    EXPECT_TRUE(Shown().empty()) << "queueing shows nothing at once";

    StepFrames(1);
    // Each queue counts for itself, so the first player text and the first enemy text both get
    // index 0.
    ASSERT_EQ(Shown().size(), 2u) << "one per queue in the same release step";
    EXPECT_EQ(p0->damageIndex, 0);
    EXPECT_EQ(e0->damageIndex, 0);
    EXPECT_EQ(p1->damageIndex, 99) << "still queued";
    StepFrames(1);
    EXPECT_EQ(p1->damageIndex, 1);
    StepFrames(1);
    EXPECT_EQ(p2->damageIndex, 2);
    // Three player texts and one enemy text: none has reached its life span of 1 s in these few
    // frames.
    EXPECT_EQ(Shown().size(), 4u);
    // Placed at the owner (the offset range is zero) and showing the request's text.
    EXPECT_EQ(Shown()[0]->transform()->position(), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(Shown()[0]->text->text(), "12");
}

TEST_F(FloatTextTest, IndexRestartsAfterTheWindowBoundary) {
    auto a = Request(true), b = Request(true), c = Request(true);
    // The clock reads 0.04, 0.08 and 0.12 s. The third release comes after the 0.1 s window has
    // ended, so it counts from 0 again.
    StepFrames(3, 0.04);  // the window passes 0.1 s in the third frame
    EXPECT_EQ(a->damageIndex, 0);
    EXPECT_EQ(b->damageIndex, 1);
    EXPECT_EQ(c->damageIndex, 0);
}

TEST_F(FloatTextTest, SortingOrdersCycleFrom100AndThe21stWraps) {
    // Long enough that no text goes back to the pool before all 21 are out; otherwise Shown would
    // be short.
    config->lifeSpan = 100.0f;
    for (int i = 0; i < 21; ++i) Request(true);
    StepFrames(21);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 21u);
    // Shown keeps the order in which the texts were taken, so position i belongs to the i-th
    // release. The orders run from 100 to 119.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shown[i]->text->sortingOrder(), 100 + i) << i;
    EXPECT_EQ(shown[20]->text->sortingOrder(), 100);
}

TEST_F(FloatTextTest, ReturnsToThePoolAfterItsLifeSpanAndFreezesWhilePaused) {
    auto first = Request(true);
    // Released before the pause, so it already has a running life span to freeze.
    StepFrames(1);
    ASSERT_EQ(Shown().size(), 1u);
    GameObject* go = Shown()[0]->gameObject();

    engine::Time::setTimeScale(0.0f);
    auto second = Request(true);
    // More frames than the life span needs when time runs, so an unfrozen text would be gone by
    // now.
    StepFrames(120);
    EXPECT_TRUE(go->activeSelf()) << "a paused game does not run the life span out";
    // Releasing goes by frames and the index window by game time. The window has not moved on
    // during the pause, so the second text gets 1 and not 0.
    EXPECT_EQ(second->damageIndex, 1) << "released while paused, the window standing still";

    engine::Time::setTimeScale(1.0f);
    // Enough to use up the 1 s of both texts, since neither aged during the pause.
    StepFrames(61);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(Shown().empty());
    // Every copy made from the template is free again, so none was lost on the way.
    EXPECT_EQ(engine::ObjectPool::Current()->FreeCountOf(prefab),
              engine::ObjectPool::Current()->CountOf(prefab));
}

TEST_F(FloatTextTest, RequestsThatCannotBeShownAreDroppedWithALine) {
    auto info = std::make_shared<FloatTextInfo>();
    info->floatFontType = FloatTextType::HEAL_ENEMY;  // no table entry
    info->owner = engine::Ref<engine::Transform>(owner->transform());
    factory->Spawn(info);
    auto orphan = Request(true);
    // Destroyed at once, while the request is still queued, so the release meets an owner that is
    // already gone.
    engine::Object::DestroyImmediate(owner);
    StepFrames(2);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(engine::Log::Contains("has no template"));
    EXPECT_TRUE(engine::Log::Contains("lost its owner"));
}

// The arc, table-driven: positions relative to the start at given times of the stepped clock.
TEST_F(FloatTextTest, ArcPositionsAtGivenTimes) {
    // Times must rise within a case, because the loop below only steps the clock forward.
    struct Sample {
        float t, x, y;
    };
    struct Case {
        const char* what;
        int index;
        engine::Vector2 dest;
        float perIndexDelay, perIndexRise;
        std::vector<Sample> samples;
    };
    // peak 100, duration 1; average = 100 + mean destination.
    const Case cases[] = {
        {"first text: stretched by peak + dx - average = 0, so exactly 1 s",
         0,
         {50.0f, 50.0f},
         0.0f,
         0.0f,
         {{0.25f, 12.5f, 75.0f}, {0.5f, 25.0f, 100.0f}, {0.75f, 37.5f, 75.0f}, {1.0f, 50.0f, 0.0f}}},
        {"third text: starts 0.2 s later, peaks 20 higher, unstretched",
         2,
         {50.0f, 50.0f},
         0.1f,
         10.0f,
         {{0.2f, 0.0f, 0.0f}, {0.7f, 25.0f, 120.0f}, {1.2f, 50.0f, 0.0f}}},
        {"no destination: rises only, stretched for any index (1 + 20 x 0.01)",
         2,
         {0.0f, 0.0f},
         0.0f,
         10.0f,
         {{0.6f, 0.0f, 60.0f}, {1.2f, 0.0f, 120.0f}, {2.0f, 0.0f, 120.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cfg = std::make_shared<FloatTextConfig>();
        cfg->delayTweenForEachIndex = c.perIndexDelay;
        cfg->fontTweenPosInfo.peakPointMinMaxY = {100.0f, 100.0f};
        // The lowest and highest values are the same, which leaves nothing to chance in the range.
        cfg->fontTweenPosInfo.destinationMinMaxX = c.dest;
        cfg->fontTweenPosInfo.tweenDuration = 1.0f;
        cfg->fontTweenPosInfo.increYForEachIndex = c.perIndexRise;
        cfg->fontTweenPosInfo.ease = engine::Ease::Linear;
        FloatTextInfo info;
        info.damageIndex = c.index;
        info.config = cfg;
        // A new object at the origin, so its local position is the arc's offset itself.
        GameObject* go = GameObject::Create("Arc");
        // Started without factory or pool, so the delay and the rise come only from the index and
        // config given here.
        FloatTextArc(go->transform(), info);
        float now = 0.0f;
        for (const Sample& s : c.samples) {
            // Sample times are multiples of the 0.05 s step. The small margin keeps rounding in
            // the summed time from adding a step: 0.25 s is reached after exactly five.
            while (now < s.t - 1e-4f) {
                Step(0.05);
                now += 0.05f;
            }
            Vector3 p = go->transform()->localPosition();
            EXPECT_NEAR(p.x, s.x, 1e-3f) << "t=" << s.t;
            // With a destination, y is a parabola, 4 x peak x u x (1 - u), where u is the share of
            // the duration passed: at a quarter of the first case 4 x 100 x 0.25 x 0.75 = 75. In
            // the second case 0.7 s less the 0.2 s delay is half way, at the peak of 100 + 2 x 10
            // = 120. Without a destination y climbs evenly and stays at its peak, so 0.6 of 1.2 s
            // gives 60.
            EXPECT_NEAR(p.y, s.y, 1e-3f) << "t=" << s.t;
        }
        GameObject::Destroy(go);
    }
}

// The shipped factory: every kind the battle and the skills request has a template and shows.
TEST_F(FloatTextTest, ShippedFactoryShowsEveryRequestedKind) {
    // The small factory has to go first, because the requests below are sent through the singleton
    // and must reach the shipped one.
    engine::Object::DestroyImmediate(factory->gameObject());
    GameObject* tmpl =
        Quillora::Resources::Load<GameObject>("Prefabs/Effects/FloatFontFactory", CachedObjectTag::NONE);
    ASSERT_NE(tmpl, nullptr);
    auto* shipped = engine::Instantiate(tmpl)->GetComponent<ScFloatFontFactory>();
    ASSERT_NE(shipped, nullptr);
    shipped->Init();
    // Every kind the enumeration has, the one drawn on the UI canvas included.
    std::vector<int> kinds;
    // Runs over the enumeration by number, so BLOCK_PLAYER_2 has to be its last value; a kind
    // added after it would not be covered.
    for (int k = 0; k <= static_cast<int>(FloatTextType::BLOCK_PLAYER_2); ++k) kinds.push_back(k);
    for (int k : kinds) {
        auto info = std::make_shared<FloatTextInfo>();
        info->floatFontType = static_cast<FloatTextType>(k);
        info->owner = engine::Ref<engine::Transform>(owner->transform());
        info->text = "7";
        // Kinds alternate between the two queues, so they empty at about the same pace.
        info->isPlayer = k % 2 == 0;
        BaseFloatFontFactory::Instance()->Spawn(info);
    }
    // With one release per queue and frame, twelve frames let out at most 24 texts. More kinds
    // than that need more frames here.
    StepFrames(12);
    EXPECT_EQ(Shown().size(), kinds.size());
    EXPECT_EQ(engine::Log::Count("has no template"), 0);
    // Numbers show the request's text; misses and dodges carry none and show their own word.
    for (BaseFloatText* t : Shown()) {
        // The kind drawn on the canvas has a label in place of a mesh and is attached to its
        // owner, so it is checked apart from the others.
        if (auto* ui = dynamic_cast<FloatUGUITextTween*>(t)) {
            ASSERT_NE(ui->label.get(), nullptr);
            EXPECT_EQ(ui->label->text(), "7");
            EXPECT_EQ(ui->transform()->parent(), owner->transform()) << "it rides on its owner's canvas";
            continue;
        }
        // Some templates leave the text reference empty and carry their word in a child's mesh, so
        // that one is looked up instead.
        engine::TextMesh* mesh = t->text ? t->text.get() : t->GetComponentInChildren<engine::TextMesh>();
        ASSERT_NE(mesh, nullptr) << t->gameObject()->name();
        EXPECT_FALSE(mesh->text().empty()) << t->gameObject()->name();
    }
}

}  // namespace
