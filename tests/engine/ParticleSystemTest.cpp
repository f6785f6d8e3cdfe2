// Particle systems on the stepped clock: alive with children until the last lifetime ends,
// stop/clear/play, a seeded lifetime model that replays, and dots drawn through the camera.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/registry/Instantiate.h"
#include "engine/registry/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// At 0.1 s a frame and a rate of 10 a second, one particle is born in each emitting frame, so the
// expected counts can be worked out by hand: a steady system holds lifetime / 0.1 particles.
// Changing the frame length or the rate shifts nearly every count below.
class ParticleTest : public testing_support::EngineFixture {
  protected:
    // One particle a frame at 0.1 s frames, for `duration` seconds, each living `lifetime`.
    ParticleSystem* System(const std::string& name, GameObject* parent, float lifetime,
                           float duration = 1.0f) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Leaves the new system stopped and empty while its fields are set, so nothing is emitted
        // before a test calls Play.
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->setPlayOnAwake(false);
        ps->setLoop(false);
        ps->setDuration(duration);
        ps->setRateOverTime(10.0f);
        ps->setStartLifetime(lifetime);
        return ps;
    }
    void Frames(int n) { StepFrames(n, 0.1); }
};

// The child outlives the parent, which separates IsAlive(false), about the system itself, from
// IsAlive(true), which also looks at its children.
TEST_F(ParticleTest, AliveWithChildrenUntilTheLastLifetimeEnds) {
    ParticleSystem* parent = System("Burst", nullptr, 0.5f);
    ParticleSystem* child = System("Sparks", parent->gameObject(), 2.0f);
    parent->Play();  // with children
    EXPECT_TRUE(child->isPlaying());
    Frames(10);  // emission ends at 1 s; the last particles are born in this frame
    EXPECT_FALSE(parent->isEmitting());
    // Ten were born, but each lives 0.5 s, so only those of the last five frames remain.
    EXPECT_EQ(parent->particleCount(), 5);
    Frames(4);
    EXPECT_TRUE(parent->IsAlive(false));
    Frames(1);  // 0.5 s after the last birth
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(parent->IsAlive(true));
    // Brings the clock to 2.9 s. The child's last particle was born at 1.0 s and lives 2 s, so it
    // is still there now and gone one frame later.
    Frames(14);
    EXPECT_TRUE(parent->IsAlive(true));
    Frames(1);  // 2 s after the child's last birth
    EXPECT_FALSE(parent->IsAlive(true));
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutClearAndDeactivationEmptyAtOnce) {
    ParticleSystem* ps = System("Loop", nullptr, 1.0f);
    ps->setLoop(true);
    ps->Play(false);
    Frames(30);
    EXPECT_TRUE(ps->isEmitting());  // a looping system emits on past its duration
    // Thirty births at 0.1 s apart with a lifetime of 1 s leave the newest ten.
    EXPECT_EQ(ps->particleCount(), 10);

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 5);  // no births since the stop
    ps->Clear();
    // Alive means playing or still holding particles; after Stop and Clear neither is true.
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    ps->setEmissionEnabled(false);
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());  // playing with emission off is still alive
    ps->setEmissionEnabled(true);
    Frames(3);
    // Three frames give three particles: the five frames spent with emission off are not made up
    // for.
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());

    ps->setPlayOnAwake(true);
    // Play on awake acts when the object becomes active, so the object has to go inactive first
    // for the switch to have an effect.
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);  // plays on activation
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 2);
    ps->gameObject()->SetActive(false);
    // No frame is stepped in between, so deactivation itself must drop the particles.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

// Two runs from the same seed must give the same list of lifetimes, in the same order.
TEST_F(ParticleTest, LifetimesComeFromTheSeededGeneratorWithinTheRange) {
    auto run = [this] {
        // Seeding inside the lambda starts both runs from the same generator state, whatever was
        // drawn before.
        Random::InitState(7);
        ParticleSystem* ps = System("Range", nullptr, 0.0f);
        // Replaces the single lifetime of 0 given to System with a range; 0.2 to 0.6 s is 200000
        // to 600000 in the microseconds checked below.
        ps->setStartLifetime(0.2f, 0.6f);
        ps->setStartColor({1.0f, 0.5f, 0.0f, 1.0f});
        ps->Play();
        Frames(5);
        std::vector<std::int64_t> lifetimes;
        for (const Particle& p : ps->particles()) {
            EXPECT_GE(p.lifetimeMicros, 200000);
            EXPECT_LE(p.lifetimeMicros, 600000);
            EXPECT_EQ(p.color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
            lifetimes.push_back(p.lifetimeMicros);
        }
        Object::Destroy(ps->gameObject());
        // Destruction is deferred to the end of the frame, so this step removes the system before
        // the next run creates its own.
        Frames(1);
        return lifetimes;
    };
    std::vector<std::int64_t> first = run();
    // Guards the comparison below, since two empty lists would be equal as well.
    EXPECT_GE(first.size(), 3u);
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleTest, ParticlesDrawAsDotsThroughTheCameraOnTheirSortingOrder) {
    GameObject* cam = GameObject::Create("Cam");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    ParticleSystem* ps = System("Dots", nullptr, 5.0f);
    // Without speed the particles stay where they were born, so each dot should sit at the middle
    // of the screen's width. The 5 s lifetime keeps all three alive.
    ps->setStartSpeed(0.0f);
    ps->setStartColor({0.0f, 1.0f, 0.0f, 1.0f});
    ps->renderer()->setSortingOrder(7);
    ps->Play();
    Frames(3);
    int dots = 0, order = -1;
    for (const DrawCommand& c : DrawList::Get().commands()) {
        if (c.kind != DrawKind::Circle) continue;
        ++dots;
        order = c.order;
        EXPECT_EQ(c.color, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
        EXPECT_NEAR(c.screenRect.center().x, DrawList::Get().screenSize().x * 0.5f, 1e-3f);
    }
    EXPECT_EQ(dots, 3);
    // The draw order carries more than the sorting order, which is read back as the remainder by
    // 65536. With no dot drawn, order stays -1 and this fails too.
    EXPECT_EQ(order % 65536, 7);
}

TEST_F(ParticleTest, ATemplateMadeEffectPlaysOnAwakeWithItsFields) {
    std::string error;
    GameObject* tmpl = BuildTemplateFromText(R"({"name": "Hit", "components": [
        {"type": "ParticleSystem", "fields": {"duration": 0.3, "loop": false, "rateOverTime": 20,
                                              "startLifetimeMin": 0.2, "startLifetimeMax": 0.2,
                                              "startColor": {"r": 1, "g": 0, "b": 0, "a": 1}}},
        {"type": "ParticleSystemRenderer", "fields": {"sortingLayerName": "Default", "sortingOrder": 4}}]})",
                                             "Prefabs/Particles/Hit", &error);
    ASSERT_NE(tmpl, nullptr) << error;
    EXPECT_FALSE(tmpl->GetComponent<ParticleSystem>()->isPlaying());  // templates are inert
    auto* ps = Instantiate(tmpl)->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->renderer()->sortingOrder(), 4);
    // A system has a renderer without being given one, as the test above relies on; naming one in
    // the template must not leave the instance with two.
    EXPECT_EQ(ps->gameObject()->GetComponents<ParticleSystemRenderer>().size(), 1u);
    EXPECT_TRUE(ps->isPlaying());
    // A rate of 20 gives two births a frame, six in 0.3 s. The first two are 0.2 s old by now,
    // which is their whole lifetime.
    Frames(3);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 4);  // born in the last two frames; the first two have died
    // The last pair, born at 0.3 s, reaches its 0.2 s at 0.5 s.
    Frames(2);
    EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
