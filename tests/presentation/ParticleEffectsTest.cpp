// Environment effects (registry, the pooled return after a stop, the sweep at the next town
// set-up), the stacking skill effect, the sorting keeper and the off-screen culler.
#include <gtest/gtest.h>

#include "engine/assets/ObjectPool.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/presentation/EffectComponents.h"
#include "game/presentation/effects/ManageParticleSorting.h"
#include "game/presentation/effects/ParticleSystemCuller.h"
#include "game/presentation/effects/ParticlesManipulator.h"
#include "game/presentation/effects/SkillEffectParticle.h"
#include "game/town/TownComponents.h"
#include "game/town/VillageController.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;

namespace {

// Runs particle components on stepped frames and, for the pooled effects, through the engine's
// object pool. System supplies an emitter with known timing, and Leaves wraps one in an inactive
// original that the pool copies. The tests spawn a copy, play and stop it, and then count frames
// to see when it leaves the registry and returns to the pool. Most waits are multiples of 0.05 s,
// chosen around the 0.3 s particle life and the 0.5 s check, so changing one of these numbers
// shifts the others.
class ParticleEffectsTest : public testing_support::EngineFixture {
  protected:
    // The base goes first, because the registry and the pool are read as the current ones right
    // after it.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEffectComponents(*engine::ComponentRegistry::Current());
        RegisterTownComponents(*engine::ComponentRegistry::Current());
        pool = engine::ObjectPool::Current();
    }
    /// A looping system that lives 0.3 s per particle; it does not start on its own.
    static ParticleSystem* System(GameObject* go) {
        auto* ps = go->AddComponent<ParticleSystem>();
        // With playing on awake switched off, particles appear only once a test or component calls
        // Play.
        ps->setPlayOnAwake(false);
        ps->setDuration(1.0f);
        ps->setStartLifetime(0.3f);
        // At 50 per second and 0.3 s each, about 15 particles are alive once the system runs
        // steadily, enough for a count above zero never to hang on a single particle.
        ps->setRateOverTime(50.0f);
        return ps;
    }
    /// An inactive environment-effect original for the pool.
    static GameObject* Leaves() {
        GameObject* go = GameObject::Create("Leaves");
        // Switched off before the manipulator is added, so the original never becomes enabled and
        // stays out of the registry.
        go->SetActive(false);
        auto* m = go->AddComponent<ParticlesManipulator>();
        m->particleType = ParticleType::BLOW_LEAF_WIND;
        m->particle = Ref<ParticleSystem>(System(go));
        return go;
    }
    // Borrowed from the engine and looked up again for each test; it is not freed here.
    engine::ObjectPool* pool = nullptr;
};

TEST_F(ParticleEffectsTest, EnvironmentEffectIsFoundWhileEnabledAndGoesBackToThePoolOnceItsParticlesDie) {
    GameObject* original = Leaves();
    EXPECT_EQ(BaseParticlesManipulator::GetParticle(ParticleType::BLOW_LEAF_WIND), nullptr)
        << "an inactive original is not registered";
    // The copy comes out of the pool active, which is what registers it under its particle type.
    GameObject* copy = pool->Spawn(original);
    auto* leaves = copy->GetComponent<ParticlesManipulator>();
    EXPECT_EQ(BaseParticlesManipulator::GetParticle(ParticleType::BLOW_LEAF_WIND), leaves);
    EXPECT_EQ(BaseParticlesManipulator::GetParticle(ParticleType::FORTRESS), nullptr);

    leaves->Play();
    // Six frames of 0.05 s give 0.3 s of emission, so some particles are still young when Stop is
    // called.
    StepFrames(6, 0.05);
    ASSERT_GT(leaves->particle->particleCount(), 0);
    leaves->Stop();
    leaves->Stop();  // a second stop while one is under way does nothing
    EXPECT_TRUE(leaves->destroying);
    // The last particles die after 0.3 s; the check every 0.5 s then finds none.
    StepFrames(9, 0.05);
    // Nine frames make 0.45 s since the stop: past the 0.3 s life, but short of the 0.5 s check.
    // Two more frames reach 0.55 s, and the copy goes back.
    EXPECT_EQ(leaves->particle->particleCount(), 0);
    EXPECT_TRUE(copy->activeSelf()) << "not before the 0.5 s check";
    StepFrames(2, 0.05);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(leaves->destroying);
    EXPECT_EQ(pool->FreeCountOf(original), 1);
    EXPECT_EQ(BaseParticlesManipulator::GetParticle(ParticleType::BLOW_LEAF_WIND), nullptr);

    // Play again cancels a pending return.
    GameObject* again = pool->Spawn(original);
    // The pool hands out the same copy, so the leaves pointer taken earlier still refers to the
    // right component.
    ASSERT_EQ(again, copy);
    leaves->Play();
    StepFrames(2, 0.05);
    leaves->Stop();
    leaves->Play();
    EXPECT_FALSE(leaves->destroying);
    // 1.5 s spans several of the 0.5 s checks, so a return left pending by the stop would have
    // happened by now.
    StepFrames(30, 0.05);
    EXPECT_TRUE(copy->activeSelf()) << "still playing";
}

TEST_F(ParticleEffectsTest, EnvironmentEffectsLiveUntilTheNextTownSetUp) {
    auto* village = GameObject::Create("VILLAGE")->AddComponent<VillageController>();
    GameObject* original = Leaves();
    // Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> playing(pool->Spawn(original));
    Ref<GameObject> putAway(pool->Spawn(original));
    // This frame has to come before the release: an effect subscribes to the town when it starts,
    // so one put away before starting would not hear the event.
    StepFrames(1);  // both start and listen to the town
    pool->Release(putAway.get());

    village->OnPreSetupVillage.Invoke(*village);
    StepFrames(1);
    EXPECT_FALSE(playing);
    EXPECT_FALSE(putAway) << "a pooled one goes too";
    EXPECT_TRUE(original) << "the original never started";
    // A subscription that outlived its effect would be called here on a destroyed object.
    village->OnPreSetupVillage.Invoke(*village);  // nobody left listening
    StepFrames(1);
}

TEST_F(ParticleEffectsTest, StackingEffectTakesTheRateOfEachLevelAndStartsOverAfterAStop) {
    GameObject* original = GameObject::Create("Stack");
    original->SetActive(false);
    auto* proto = original->AddComponent<SkillEffectParticle>();
    proto->particle = Ref<ParticleSystem>(System(original));
    // Levels 1 to 3 get rates 10, 20 and 30, and level 4 is left without a row for the loop below.
    for (int level : {1, 2, 3})
        proto->particleConfigs->particleIntensityInfos.push_back({"lv", level, {level * 10.0f}});
    GameObject* copy = pool->Spawn(original);
    auto* stack = copy->GetComponent<SkillEffectParticle>();
    // The shared list holds enabled effects only: the active copy is in it and the inactive
    // original is not.
    ASSERT_EQ(SkillEffectParticle::particles().size(), 1u);
    EXPECT_EQ(SkillEffectParticle::particles()[0].get(), stack);

    ParticleSystem* ps = stack->particle.get();
    // Each Play goes up one level and takes that level's rate. The fourth finds no row and keeps
    // the 30 of the third.
    for (float rate : {10.0f, 20.0f, 30.0f, 30.0f}) {  // the fourth level has no record
        stack->Play();
        EXPECT_FLOAT_EQ(ps->rateOverTime(), rate);
    }
    EXPECT_TRUE(ps->isPlaying());
    StepFrames(4, 0.05);
    stack->Stop();
    // The intensity is cleared by Stop itself, not by the later return to the pool.
    EXPECT_FLOAT_EQ(stack->currentIntensity, 0.0f);
    // 0.2 s after the stop the youngest particles, with a life of 0.3 s, are still alive. At 0.4 s
    // none is left and the copy has been returned.
    StepFrames(4, 0.05);
    EXPECT_TRUE(copy->activeSelf()) << "particles still alive";
    StepFrames(4, 0.05);
    EXPECT_FALSE(copy->activeSelf()) << "back in the pool on the first frame none is alive";
    EXPECT_TRUE(SkillEffectParticle::particles().empty());

    ASSERT_EQ(pool->Spawn(original), copy);
    stack->Play();
    EXPECT_FLOAT_EQ(ps->rateOverTime(), 10.0f) << "a new stack starts at level 1";
}

TEST_F(ParticleEffectsTest, SortingKeeperPutsRecordedOrdersBack) {
    GameObject* root = GameObject::Create("Aura");
    auto* keeper = root->AddComponent<ManageParticleSorting>();
    keeper->layer = "Effect";
    // Called before GetParticles has recorded anything, so the list of sets is still empty.
    keeper->ResetSortingOrder();  // nothing to record yet: nothing happens
    EXPECT_TRUE(keeper->particleSets.empty());
    ParticleSystem* a = System(GameObject::Create("Ring", root));
    ParticleSystem* b = System(GameObject::Create("Sparks", root));
    GameObject* off = GameObject::Create("Off", root);
    System(off);
    off->SetActive(false);
    a->renderer()->setSortingOrder(3);
    b->renderer()->setSortingOrder(7);
    // Records each active system's sorting order and moves its renderer to the keeper's layer. The
    // orders must be set before this call, since 3 and 7 are what ResetSortingOrder later writes
    // over 50 and 60.
    keeper->GetParticles();
    ASSERT_EQ(keeper->particleSets.size(), 2u) << "active systems only";
    EXPECT_EQ(keeper->particleSets[1].name, "Sparks");
    EXPECT_EQ(a->renderer()->sortingLayerName(), "Effect");
    a->renderer()->setSortingOrder(50);
    b->renderer()->setSortingOrder(60);
    keeper->ResetSortingOrder();
    EXPECT_EQ(a->renderer()->sortingOrder(), 3);
    EXPECT_EQ(b->renderer()->sortingOrder(), 7);
}

TEST_F(ParticleEffectsTest, CulledSystemEmitsOnlyWhileInView) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>()->setOrthographicSize(100.0f);
    GameObject* go = GameObject::Create("Mist");
    // x 5000 lies far outside a view with orthographic size 100, so the first frame already finds
    // the system out of sight.
    go->transform()->setPosition({5000.0f, 0.0f, 0.0f});
    ParticleSystem* ps = System(go);
    go->AddComponent<ParticleSystemCuller>();
    StepFrames(1);
    EXPECT_FALSE(ps->emissionEnabled()) << "off when it starts";
    go->transform()->setPosition({0.0f, 0.0f, 0.0f});
    // Visibility is followed per frame: one step after each move is enough for emission to change,
    // in either direction.
    StepFrames(1);
    EXPECT_TRUE(ps->emissionEnabled());
    go->transform()->setPosition({5000.0f, 0.0f, 0.0f});
    StepFrames(1);
    EXPECT_FALSE(ps->emissionEnabled());
}

}  // namespace
