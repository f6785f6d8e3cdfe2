// The attack-status pop-ups: a spawn takes the first free one of its kind and side, each plays its
// animation only from its first spawn, and a disable, from outside or by its own step, frees it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/battle/AttackStatusController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/records/DamageInfo.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using Type = AttackStatusController::Type;

// Builds pop-ups in code, so each test decides which exist and in what order they are made. That
// order matters, since a spawn takes the first free match.
class AttackStatusTest : public testing_support::EngineFixture {
  protected:
    // T picks the component class, while type and player set the two fields a spawn matches on.
    // The returned pointer is a component of the new object, so it is valid only until that object
    // is destroyed.
    template <class T>
    T* PopUp(Type type, bool player, bool withParticle = true) {
        GameObject* go = GameObject::Create("PopUp");
        T* status = go->AddComponent<T>();
        status->type = type;
        status->isPlayerStatus = player;
        if (withParticle) {
            GameObject* fx = GameObject::Create("Particle", go);
            // The child is off while the particle is added, so play-on-awake is already cleared
            // when it becomes active. Otherwise the particle could start by itself and blur the
            // checks on who plays it.
            fx->SetActive(false);
            auto* p = fx->AddComponent<engine::ParticleSystem>();
            p->setPlayOnAwake(false);
            fx->SetActive(true);
            status->particle = engine::Ref<engine::ParticleSystem>(p);
        }
        status->sprite = engine::Ref<engine::SpriteRenderer>(go->AddComponent<engine::SpriteRenderer>());
        return status;
    }
};

TEST_F(AttackStatusTest, ASpawnTakesTheFirstFreeOneOfItsKindAndSide) {
    // The two that must not match come first: an enemy heal (wrong side) and a knight-side block
    // (wrong kind). A search that ignored either field would return one of them instead of heal1.
    auto* enemyHeal = PopUp<HealStatus>(Type::HEAL, false);
    auto* block = PopUp<BlockStatus>(Type::BLOCK, true);
    auto* heal1 = PopUp<HealStatus>(Type::HEAL, true);
    auto* heal2 = PopUp<HealStatus>(Type::HEAL, true);
    for (AttackStatusController* s :
         {static_cast<AttackStatusController*>(enemyHeal), static_cast<AttackStatusController*>(block),
          static_cast<AttackStatusController*>(heal1)})
        EXPECT_FALSE(s->enabled()) << "creation switches every pop-up off";

    GameObject* knight = GameObject::Create("Knight");
    knight->transform()->setPosition({40.0f, -210.0f, 0.0f});
    EXPECT_EQ(
        AttackStatusController::Spawn(Type::HEAL, {40.0f, -210.0f, 0.0f}, knight->transform(), "", true),
        heal1);
    // The parent stands at x 40 itself, so a position taken as local would put the pop-up at 80.
    EXPECT_EQ(heal1->transform()->parent(), knight->transform());
    EXPECT_FLOAT_EQ(heal1->transform()->position().x, 40.0f)
        << "placed at the world position under its parent";
    EXPECT_TRUE(heal1->particle->isPlaying());
    // heal1 is still busy, so this call falls through to heal2 and the next finds nothing and
    // returns null.
    EXPECT_EQ(AttackStatusController::Spawn(Type::HEAL, {}, nullptr, "", true), heal2);
    EXPECT_EQ(AttackStatusController::Spawn(Type::HEAL, {}, nullptr, "", true), nullptr)
        << "every knight-side heal is busy; the enemy's is never taken";
    EXPECT_FALSE(enemyHeal->enabled());
    EXPECT_FALSE(block->enabled());

    Step(1.02);
    EXPECT_FALSE(heal1->enabled()) << "a heal switches itself off after a second";
    EXPECT_EQ(AttackStatusController::Spawn(Type::HEAL, {}, nullptr, "", true), heal1);

    // A reference to a destroyed object tests false, so a leftover entry would fail the loop
    // below.
    engine::Object::DestroyImmediate(heal2->gameObject());
    for (const auto& ref : AttackStatusController::statuses())
        EXPECT_TRUE(ref) << "a destroyed one leaves the registry";
}

TEST_F(AttackStatusTest, ADisableMidPlayStopsEverythingAndFreesIt) {
    auto* block = PopUp<BlockStatus>(Type::BLOCK, false);
    ASSERT_EQ(AttackStatusController::Spawn(Type::BLOCK, {}, nullptr, "", false), block);
    // 25 frames of 0.02 s are 0.5 s, before both the fade and the last step.
    StepFrames(25, 0.02);
    ASSERT_TRUE(block->enabled());
    block->Disable();
    EXPECT_FALSE(block->particle->isEmitting()) << "the particle is stopped";
    EXPECT_FALSE(engine::Tweens::IsTweeningTarget(block->transform()));

    // By the check after the next 35 frames the first play would be 0.5 + 0.1 + 0.7 = 1.3 s old,
    // past its 1.2 s end. A surviving step would have switched the second play off by then.
    StepFrames(5, 0.02);
    ASSERT_EQ(AttackStatusController::Spawn(Type::BLOCK, {}, nullptr, "", false), block) << "free again";
    StepFrames(35, 0.02);
    EXPECT_TRUE(block->enabled()) << "the first play's pending steps died with its disable";
    EXPECT_FLOAT_EQ(block->transform()->localScale().x, 1.0f) << "the bounce settles at rest";
    // 0.7 + 0.2 = 0.9 s into the second play.
    StepFrames(10, 0.02);
    EXPECT_LT(block->sprite->alpha(), 0.5f) << "fading from 0.8 s";
    // 0.9 + 0.32 = 1.22 s, just past the last step.
    StepFrames(16, 0.02);
    EXPECT_FALSE(block->enabled()) << "its own last step at 1.2 s";
}

TEST_F(AttackStatusTest, APopUpTheSceneStartsEnabledPlaysOnlyFromItsFirstSpawn) {
    auto* miss = PopUp<MissStatus>(Type::MISS, true);
    EXPECT_FALSE(miss->enabled());
    EXPECT_FALSE(miss->particle->isPlaying()) << "creation does not play it";
    // This spawn overload takes no position, so the hop starts from the one set here.
    miss->transform()->setPosition({100.0f, 0.0f, 0.0f});
    ASSERT_EQ(AttackStatusController::Spawn(Type::MISS, true), miss) << "left where it is";
    EXPECT_TRUE(miss->particle->isPlaying());
    StepFrames(5, 0.02);
    EXPECT_GT(miss->transform()->position().x, 105.0f) << "hopping away from its start";
    // After 0.5 s in all the hop is back at its starting x but rests 5 units higher.
    StepFrames(20, 0.02);
    EXPECT_FLOAT_EQ(miss->transform()->position().x, 100.0f);
    EXPECT_FLOAT_EQ(miss->transform()->position().y, 5.0f);
}

TEST_F(AttackStatusTest, AHealOnTheKnightSpawnsTheHealPopUpUnderHim) {
    auto* heal = PopUp<HealStatus>(Type::HEAL, true);
    GameObject::Create("Init")->AddComponent<InitController>()->StopAllRoutines();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    GameObject* knight = GameObject::Create("Knight");
    knight->transform()->setPosition({-120.0f, -210.0f, 0.0f});
    CharData::Stat stats;
    stats.isPlayer = true;
    DamageInfo d;
    d.victim = engine::Ref<engine::Transform>(knight->transform());
    d.accuracyPass = true;
    // Negative damage is a heal, here of 25. The player flag in the stats selects the knight's
    // side, which the pop-up above was made for.
    d.damage = -25.0f;
    main->ShowBattleDamageVisual(stats, false, d);
    EXPECT_TRUE(heal->enabled());
    EXPECT_EQ(heal->transform()->parent(), knight->transform());
    EXPECT_FLOAT_EQ(heal->transform()->position().x, -120.0f);
}

}  // namespace
