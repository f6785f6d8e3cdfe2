// Particle pools: the battle pool growing by one per miss and switching instances off, unusable
// templates, the factory's placement, and scene effects found by name.
#include <gtest/gtest.h>

#include "engine/assets/ObjectPool.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/battle/BattleController.h"
#include "game/presentation/EffectComponents.h"
#include "game/presentation/effects/EffectController.h"
#include "game/presentation/effects/ParticleController.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;
using PType = ParticleController::Type;

namespace {

// Spawns effects through three separate routes and compares which instance comes back, where it
// sits and whether it is on. ParticleController keeps one shared list that grows when no free
// instance fits, ParticlesFactory places object-pool copies described by its rows, and
// EffectController only finds effects already in the scene. The tests step frames until one-shots
// end, then spawn again to tell reuse from growth. Exact sizes are expected from the first spawn
// on, so the shared list has to be empty when each test begins.
class ParticlePoolTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEffectComponents(*engine::ComponentRegistry::Current());
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }
    // Counts busy and free instances alike, so it rises only when a spawn created something and
    // stays put on reuse.
    static std::size_t PoolSize() { return ParticleController::particles().size(); }
};

TEST_F(ParticlePoolTest, GrowsByExactlyOneWhenAllAreBusyAndReusesFreeOnes) {
    // The depth of 5 passed in is replaced by 100, while x and y are kept.
    ParticleController* a = ParticleController::Spawn(PType::HitMelee, false, {10.0f, 20.0f, 5.0f});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(PoolSize(), 1u);
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(a->transform()->position(), Vector3(10.0f, 20.0f, 100.0f)) << "depth is always 100";
    EXPECT_TRUE(a->ParticleSys()->gameObject()->activeSelf());

    // The first hit is still playing, so this call finds nothing free and adds a second instance.
    ParticleController* b = ParticleController::Spawn(PType::HitMelee, false, {});
    EXPECT_NE(a, b);
    EXPECT_EQ(PoolSize(), 2u);

    GameObject* parent = GameObject::Create("Knight");
    // The parent stands at x 300 while the spawn position is (1, 2). The local position below
    // stays (1, 2), so under a parent the given position is relative to it.
    parent->transform()->setPosition({300.0f, 0.0f, 0.0f});
    ParticleController* loop =
        ParticleController::Spawn(PType::WalkDustLoop, false, {1.0f, 2.0f, 0.0f}, parent->transform());
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->transform()->parent(), parent->transform());
    EXPECT_EQ(loop->transform()->localPosition(), Vector3(1.0f, 2.0f, 100.0f));

    // Both hits end in this time and become free, while the dust loop stays busy. That leaves a
    // and b to choose from, and the list is searched from its oldest entry.
    StepFrames(40);  // past the hit's 0.5 s of real time
    EXPECT_FALSE(a->enabled()) << "a one-shot switches itself off";
    EXPECT_FALSE(a->ParticleSys()->gameObject()->activeSelf());
    EXPECT_TRUE(loop->enabled()) << "a looping template stays on until its owner stops it";

    EXPECT_EQ(ParticleController::Spawn(PType::HitMelee, false, {}), a) << "the first free one is reused";
    EXPECT_EQ(PoolSize(), 3u) << "the pool never shrinks and did not grow";

    // With enableParticle false a free instance comes back untouched (the battle's preload).
    ParticleController* idle = ParticleController::Spawn(PType::HitMelee, false, {}, nullptr, false);
    // The call above took a again, so b is the only free hit. It is handed back still switched
    // off, and a caller who wants to see it has to enable it.
    EXPECT_EQ(idle, b);
    EXPECT_FALSE(idle->enabled());
}

TEST_F(ParticlePoolTest, SwitchedOffEffectsReturnUnderTheBattleContainer) {
    GameObject* battle = GameObject::Create("BATTLE");
    battle->AddComponent<BattleController>();
    // Where finished battle effects are collected. Both hits start under the enemy, so finding one
    // here shows that it was moved when it switched off.
    GameObject* container = GameObject::Create("Container", battle);
    GameObject* enemy = GameObject::Create("Enemy");
    ParticleController* hit = ParticleController::Spawn(PType::HitMelee, false, {}, enemy->transform());
    ParticleController* kept = ParticleController::Spawn(PType::HitMelee, false, {}, enemy->transform());
    ASSERT_TRUE(hit && kept);
    // The flag is read when the effect switches off, so setting it after the spawn is early
    // enough.
    kept->dontReturnParent = true;
    StepFrames(40);  // both one-shots switch themselves off
    ASSERT_FALSE(hit->enabled());
    EXPECT_EQ(hit->transform()->parent(), container->transform());
    EXPECT_EQ(kept->transform()->parent(), enemy->transform()) << "told to stay where it is";

    // A fighter put away with its effect on: the tree is not changed under the deactivation.
    ParticleController* aura = ParticleController::Spawn(PType::Charge, false, {}, enemy->transform());
    ASSERT_NE(aura, nullptr);
    // The aura goes inactive through its parent here, not because its own time ran out. The
    // container still exists, so finding the aura under the enemy shows that the move was skipped,
    // not that there was nowhere to go.
    enemy->SetActive(false);
    EXPECT_EQ(aura->transform()->parent(), enemy->transform());
    EXPECT_FALSE(aura->gameObject()->activeInHierarchy());
}

TEST_F(ParticlePoolTest, UnusableTemplatesReturnNoneAndDoNotLoop) {
    EXPECT_EQ(ParticleController::Spawn(PType::Potion, false, {}), nullptr);  // no template shipped
    // Exactly one log entry shows that a failed load is not retried within the call.
    EXPECT_EQ(engine::Log::Count("cannot be loaded"), 1);
    // 99 matches no particle type, so the spawn stops at the lookup with a message of its own.
    EXPECT_EQ(ParticleController::Spawn(static_cast<PType>(99), false, {}), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Not able to find particle type : 99"));
    // A failed spawn leaves no empty entry behind that a later search would trip over.
    EXPECT_EQ(PoolSize(), 0u);
}

TEST_F(ParticlePoolTest, StartColourOverloadColoursEverySystem) {
    engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    ParticleController* p =
        ParticleController::Spawn(PType::ChargeHit, false, {}, red, engine::Color::white());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ParticleSys()->startColor(), red);
}

TEST_F(ParticlePoolTest, FactoryPlacesPooledCopiesAndUnloadDestroysThem) {
    auto* factory = GameObject::Create("ParticlesFactory")->AddComponent<ParticlesFactory>();
    ParticleInfo row;
    // A row ties a particle type to the template to load. The factory can spawn only types that
    // have a row, which is why FORTRESS below gives null.
    row.particleTemplatePath = "Prefabs/Particles/LevelUp";
    row.particleType = ParticleType::BLOCK_BUFF;
    factory->particleInfos.push_back(row);
    GameObject* knight = GameObject::Create("Knight");
    knight->transform()->setPosition({50.0f, 0.0f, 0.0f});

    EXPECT_EQ(factory->Spawn(ParticleType::FORTRESS, knight->transform(), {}, true), nullptr) << "no row";
    // Under a parent the offset counts from it: the knight at x 50 plus (0, 40) gives (50, 40).
    // The last argument asks for enlarging, which makes the scale 3.6.
    engine::Transform* under =
        factory->Spawn(ParticleType::BLOCK_BUFF, knight->transform(), {0.0f, 40.0f, 0.0f}, true);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->position(), Vector3(50.0f, 40.0f, 0.0f));
    EXPECT_EQ(under->localScale(), Vector3(3.6f, 3.6f, 3.6f));
    // Without a parent the same vector is the world position itself.
    engine::Transform* free = factory->Spawn(ParticleType::BLOCK_BUFF, nullptr, {7.0f, 8.0f, 0.0f}, true);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->position(), Vector3(7.0f, 8.0f, 0.0f));
    EXPECT_EQ(free->localScale(), Vector3::one()) << "enlarge applies only under a parent";

    // Held as a Ref so that the test can see the copy destroyed; the plain pointer would dangle
    // after Unload.
    engine::Ref<GameObject> kept(under->gameObject());
    factory->Unload();
    // Gives the destruction asked for by Unload a frame to take effect.
    StepFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(factory->loadedObjects.empty());
}

TEST_F(ParticlePoolTest, FactoryRecordsEachPooledInstanceOnce) {
    auto* factory = GameObject::Create("ParticlesFactory")->AddComponent<ParticlesFactory>();
    ParticleInfo row;
    row.particleTemplatePath = "Prefabs/Particles/LevelUp";
    row.particleType = ParticleType::BLOCK_BUFF;
    factory->particleInfos.push_back(row);
    // A long run: the same two pooled instances are taken and given back again and again.
    for (int i = 0; i < 50; ++i) {
        // Both copies are taken before either is released, so a round needs two instances, and
        // later rounds get the same two back.
        engine::Transform* a = factory->Spawn(ParticleType::BLOCK_BUFF, nullptr, {}, false);
        engine::Transform* b = factory->Spawn(ParticleType::BLOCK_BUFF, nullptr, {}, false);
        ASSERT_TRUE(a && b);
        engine::ObjectPool::Current()->Release(a->gameObject());
        engine::ObjectPool::Current()->Release(b->gameObject());
    }
    // 100 spawns went through the factory, yet only two instances exist. Recording every spawn
    // would make this list grow for as long as the game runs and name the same object many times
    // over.
    EXPECT_EQ(factory->loadedObjects.size(), 2u);
    factory->Unload();
    StepFrames(1);
    EXPECT_TRUE(factory->loadedObjects.empty());
}

TEST_F(ParticlePoolTest, SceneEffectsAreFoundByNameAndPlacedByHundredths) {
    // Builds a scene effect whose type string is the key Spawn searches for. Its system is a child
    // object that runs for 1 s, which sets how long the effect stays on.
    auto make = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        GameObject* sys = GameObject::Create("System", go);
        auto* ps = sys->AddComponent<engine::ParticleSystem>();
        ps->setDuration(1.0f);
        auto* e = go->AddComponent<EffectController>();
        e->type = name;
        e->particleSys = engine::Ref<engine::ParticleSystem>(ps);
        return e;
    };
    EffectController* glow = make("Glow");
    EXPECT_FALSE(glow->enabled()) << "starts switched off";
    EXPECT_EQ(EffectController::Spawn("Glow", {100.0f, 250.0f, 0.0f}, false), glow);
    // Positions are given in hundredths: 100 becomes 1 and 250 becomes 2.5.
    EXPECT_EQ(glow->transform()->localPosition(), Vector3(1.0f, 2.5f, 0.0f));
    // Unlike the battle pool, this search never creates an instance, so null is a normal answer
    // that callers have to handle.
    EXPECT_EQ(EffectController::Spawn("Glow"), nullptr) << "every Glow is in use";
    // Long enough to pass the 1 s duration, after which the effect is free and can be found again.
    StepFrames(70);
    EXPECT_FALSE(glow->enabled()) << "off again after its duration";
    EXPECT_EQ(EffectController::Spawn("Glow"), glow);
}

}  // namespace
