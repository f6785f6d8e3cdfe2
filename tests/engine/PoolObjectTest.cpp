// The shared object pool: reuse of free copies, release by deactivation, strangers destroyed.
#include <gtest/gtest.h>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/registry/Template.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Spawns, releases and destroys copies of one template and reads the pool's counts and the copies'
// hook counters to see what happened. The component counts its Awake, OnEnable and OnDisable
// calls, so a reused copy shows one Awake but several enables. The fixture registers the component
// and then builds the template from text; that order matters because the text refers to the
// component by name. The template sets speed to 4 where the class default is 1, which shows that
// the template's fields reach the copies.
class Spark : public Behaviour {
  public:
    int awakes = 0, enables = 0, disables = 0;
    float speed = 1.0f;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    ENGINE_FIELDS(Spark, ENGINE_FIELD(speed))
};

class PoolTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Current()->Register<Spark>("Spark");
        pool_ = ObjectPool::Current();
        ASSERT_NE(pool_, nullptr);
        std::string error;
        tmpl_ = BuildTemplateFromText(
            R"({"name":"Spark","components":[{"type":"Spark","fields":{"speed":4}}]})", "test", &error);
        ASSERT_NE(tmpl_, nullptr) << error;
    }
    ObjectPool* pool_ = nullptr;
    GameObject* tmpl_ = nullptr;
};

// Follows one copy through a full cycle: spawn, release, spawn again. The second spawn uses up the
// free copy, so the third has to create one and the total becomes 2.
TEST_F(PoolTest, ReleasedCopyIsReusedWithItsDisableHookRun) {
    GameObject* a = pool_->Spawn(tmpl_, Vector3(5, 6, 0));
    ASSERT_TRUE(a);
    auto* s = a->GetComponent<Spark>();
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(s->speed, 4.0f);
    EXPECT_EQ(a->transform()->position(), Vector3(5, 6, 0));
    EXPECT_EQ(s->enables, 1);

    pool_->Release(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(s->disables, 1);
    EXPECT_EQ(pool_->FreeCountOf(tmpl_), 1);

    GameObject* b = pool_->Spawn(tmpl_);
    EXPECT_EQ(b, a) << "a free copy is reused before a new one is made";
    EXPECT_EQ(s->awakes, 1);
    EXPECT_EQ(s->enables, 2);
    GameObject* c = pool_->Spawn(tmpl_);
    EXPECT_NE(c, a) << "no free copy: a new one";
    EXPECT_EQ(pool_->CountOf(tmpl_), 2);
}

TEST_F(PoolTest, PreloadedCopiesRunNoHookUntilSpawned) {
    pool_->Preload(tmpl_, 3);
    EXPECT_EQ(pool_->FreeCountOf(tmpl_), 3);
    // Preloaded copies are inactive and the search does not return them, although the pool already
    // counts three.
    EXPECT_EQ(FindObjectOfType<Spark>(), nullptr);
    GameObject* g = pool_->Spawn(tmpl_);
    auto* s = g->GetComponent<Spark>();
    EXPECT_EQ(s->awakes, 1);
    EXPECT_EQ(s->enables, 1);
    EXPECT_EQ(pool_->CountOf(tmpl_), 3);
    EXPECT_EQ(pool_->FreeCountOf(tmpl_), 2);
}

TEST_F(PoolTest, ReleaseKeepsTweensAndDestroysStrangers) {
    GameObject* a = pool_->Spawn(tmpl_);
    Tweens::LocalMoveX(a->transform(), 10.0f, 0.5f);
    pool_->Release(a);
    // Forty frames let the half-second tween end while the copy is inactive.
    StepFrames(40);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 10.0f) << "release must not kill the copy's tweens";

    Ref<GameObject> stranger(GameObject::Create("Stranger"));
    pool_->Release(stranger.get());
    StepFrames(1);
    // A Ref tests false once its object has been destroyed, which takes a frame because
    // destruction is deferred.
    EXPECT_FALSE(stranger);

    Ref<GameObject> pooled(a);
    Object::Destroy(a);
    StepFrames(1);
    EXPECT_FALSE(pooled);
    EXPECT_EQ(pool_->CountOf(tmpl_), 0);
    EXPECT_NE(pool_->Spawn(tmpl_), nullptr) << "a copy destroyed elsewhere drops out of the pool";
}

}  // namespace
