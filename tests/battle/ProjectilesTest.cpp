// Shots on the stepped clock: enemy and knight shots, the shield block and its multiplier, dodges
// and their delayed recall, pool exhaustion, the recalls behind the knight, past the camera's
// right edge and outside BATTLE.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/registry/Instantiate.h"
#include "engine/sprite/SpriteRenderer.h"
#include "game/battle/EnemyController.h"
#include "game/battle/ProjectileController.h"
#include "game/skills/SpellBook.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Sets up a running fight with one spawned enemy as the shooter, then fires shots from a small
// pool at known positions and odds. Most tests fill the pool with Pool, take a shot out with
// ProjectileController::Spawn, and then either call HitObject themselves, so that no colliders
// need to meet, or step the clock and let the position decide. Outcomes are read from HP, from the
// shot's enabled flag and from counters raised by listeners. Those listeners are registered under
// the probe object.
class Projectiles : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterStage(kLongStage);
        UntilFight();
        knight->gameObject()->setTag("Player");
        knight->charStats()->setHP(knight->charStats()->MAXHP());
        shooter = Enemy("Slime");
        probe = engine::GameObject::Create("Probe");
    }

    // Builds an enemy object of that name under the battle's container and then asks the static
    // Spawn for it by name, so the returned controller comes from the same route the game uses. A
    // null result is reported by EXPECT and still returned, since ASSERT cannot be used in a
    // function that returns a value.
    EnemyController* Enemy(const std::string& name) {
        auto* go = engine::GameObject::Create(name, battle->mainContainer->gameObject());
        go->setTag("Enemy");
        go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<EnemyController>();
        EnemyController* e = EnemyController::Spawn(name, 0);
        EXPECT_NE(e, nullptr) << name;
        return e;
    }

    // Adds an idle shot for Spawn to find later. Its type has to match the one in the Attack, so a
    // test needs one Pool call for each shot it wants in flight at once.
    ProjectileController* Pool(Projectile::Type type = Projectile::Type::arrow) {
        auto* go = engine::GameObject::Create("Shot");
        auto* p = go->AddComponent<ProjectileController>();
        p->type = type;
        return p;
    }

    /// Shots always land (or are always dodged) whatever the draw.
    void SureHit(bool dodged) {
        // The accuracy is the same in both cases and the sign of the dodge alone decides. Each
        // direct write to a stat field in this file is paired with statsChanged.
        shooter->charStats->modACCURACY = 2.0f;
        shooter->charStats->statsChanged = true;
        knight->charStats()->modDODGE = dodged ? 10.0f : -10.0f;
        knight->charStats()->statsChanged = true;
    }

    float Hp() { return knight->charStats()->HP(); }

    EnemyController* shooter = nullptr;
    // Owner handed to AddListener, which lets RemoveListeners drop a test's listeners by owner.
    engine::GameObject* probe = nullptr;
};

TEST_F(Projectiles, AnEnemyShotHitsTheKnightOnceAndGoesBack) {
    ProjectileController* p = Pool();
    SureHit(false);
    ASSERT_EQ(ProjectileController::Spawn(Projectile::Attack(Projectile::Type::arrow, 1.0f, 1.0f), shooter),
              p);
    EXPECT_TRUE(p->enabled());
    EXPECT_EQ(ProjectileController::activeProjectile(), p);
    int hits = 0;
    p->OnHitUnit.AddListener(probe, [&hits](ProjectileController&, engine::Transform*) { ++hits; });
    const float before = Hp();
    p->HitObject(knight->gameObject());
    // The first hit has already taken the shot back, so this one must change nothing and the
    // counter stays at 1.
    p->HitObject(knight->gameObject());
    EXPECT_LT(Hp(), before);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(p->enabled());
    EXPECT_TRUE(ProjectileController::actives().empty());
    // A recalled shot is parked at y 10000, far away from the lane.
    EXPECT_EQ(p->transform()->position().y, 10000.0f);
}

TEST_F(Projectiles, AFullPoolAnswersNone) {
    Pool();
    const Projectile::Attack shot(Projectile::Type::arrow, 1.0f, 1.0f);
    ASSERT_NE(ProjectileController::Spawn(shot, shooter), nullptr);
    // The only arrow is already in flight: a busy shot is not taken over, the caller gets null.
    EXPECT_EQ(ProjectileController::Spawn(shot, shooter), nullptr);
    EXPECT_EQ(
        ProjectileController::Spawn(Projectile::Attack(Projectile::Type::fireball, 1.0f, 1.0f), shooter),
        nullptr);
}

TEST_F(Projectiles, TheRaisedShieldScalesTheShotAndAFullBlockDealsNothing) {
    struct Case {
        float blockRate;
        bool damaged;
    };
    ProjectileController* p = Pool();
    // Both passes reuse the one pooled shot. A block rate of 0.5 leaves a multiplier of 1 - 0.5 =
    // 0.5 and some damage; a rate of 1 leaves 0, so HP stays put while the hit event still fires.
    for (const Case c : {Case{0.5f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.blockRate);
        SureHit(false);
        knight->charStats()->blockReductionRate = c.blockRate;
        knight->charStats()->statsChanged = true;
        knight->setIsShielded(true);
        int beforeChain = 0;
        knight->OnBeforeReceivedDamageEventHandler.AddListener(
            probe, [&beforeChain](DamageInfo&) { ++beforeChain; });
        ASSERT_EQ(
            ProjectileController::Spawn(Projectile::Attack(Projectile::Type::arrow, 1.0f, 1.0f), shooter), p);
        int hits = 0;
        p->OnHitUnit.AddListener(probe, [&hits](ProjectileController&, engine::Transform*) { ++hits; });
        const float before = Hp();
        p->HitObject(knight->gameObject());
        EXPECT_FLOAT_EQ(p->attackMulti, 1.0f - c.blockRate);
        EXPECT_EQ(Hp() < before, c.damaged);
        EXPECT_EQ(beforeChain, c.damaged ? 1 : 0) << "no record, no before chain at multiplier 0";
        EXPECT_EQ(hits, 1) << "the hit itself still happens";
        EXPECT_TRUE(slot->tut_skill_shieldUp);
        EXPECT_FALSE(p->enabled());
        // The knight outlives the pass, and this listener refers to the pass's local beforeChain,
        // so it has to come off before that counter goes out of scope.
        knight->OnBeforeReceivedDamageEventHandler.RemoveListeners(probe);
        knight->setIsShielded(false);
        knight->charStats()->setHP(knight->charStats()->MAXHP());
    }
}

TEST_F(Projectiles, ADodgedShotFliesOnUntilItsDelayedRecall) {
    ProjectileController* p = Pool();
    SureHit(true);
    ASSERT_EQ(ProjectileController::Spawn(Projectile::Attack(Projectile::Type::arrow, 1.0f, 1.0f), shooter),
              p);
    // Far ahead, so only the delayed recall can take it back.
    p->moveMulti = 0.0f;
    p->transform()->setPosition({KnightX() + 100.0f, -150.0f, 0.0f});
    int hits = 0;
    p->OnHitUnit.AddListener(probe, [&hits](ProjectileController&, engine::Transform*) { ++hits; });
    const float before = Hp();
    p->HitObject(knight->gameObject());
    EXPECT_EQ(Hp(), before);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(p->enabled());
    // A dodge leaves the shot in flight but spent: enabled stays true while interactable turns
    // false.
    EXPECT_FALSE(p->interactable);
    // The two steps bracket the recall: still flying 4.9 s after the dodge, gone by 5.1 s.
    Step(4.9);
    EXPECT_TRUE(p->enabled());
    Step(0.2);
    EXPECT_FALSE(p->enabled());
}

TEST_F(Projectiles, TheKnightsShotHitsAnEnemyAndMovesRight) {
    ProjectileController* p = Pool();
    EnemyController* target = shooter;
    auto info = std::make_shared<CastSkillInfo>();
    ASSERT_EQ(
        ProjectileController::Spawn(Projectile::Attack(Projectile::Type::arrow, 1.0f, 0.0f), knight, info),
        p);
    EXPECT_LT(p->transform()->localScale().x, 0.0f) << "turned to face right";
    const float x0 = p->transform()->position().x;
    Step(kFrame);
    EXPECT_GT(p->transform()->position().x, x0);
    // SureHit prepares the enemy's accuracy against the knight's dodge; here the roles are
    // swapped, so both sides are set by hand.
    knight->charStats()->modACCURACY = 2.0f;
    knight->charStats()->statsChanged = true;
    target->charStats->modDODGE = -10.0f;
    target->charStats->statsChanged = true;
    const float before = target->GetHp();
    p->HitObject(knight->gameObject());  // its own side: nothing
    // Touching its own side must not use the shot up, or the hit on the target below could not
    // land.
    EXPECT_TRUE(p->interactable);
    p->HitObject(target->gameObject());
    EXPECT_LT(target->GetHp(), before);
    EXPECT_FALSE(p->enabled());
}

TEST_F(Projectiles, RecallsBehindTheKnightPastTheRightEdgeAndOutsideBattle) {
    // The two shots differ in type, so each Spawn below can only take the one meant for it.
    ProjectileController* enemyShot = Pool();
    ProjectileController* knightShot = Pool(Projectile::Type::fireball);
    ASSERT_NE(ProjectileController::Spawn(Projectile::Attack(Projectile::Type::arrow, 1.0f, 1.0f), shooter),
              nullptr);
    ASSERT_NE(ProjectileController::Spawn(Projectile::Attack(Projectile::Type::fireball, 1.0f, 1.0f), knight,
                                          nullptr),
              nullptr);
    enemyShot->transform()->setPosition({KnightX() - 150.0f, -150.0f, 0.0f});
    // A miss of the knight's flies on to the right for ever unless the edge recalls it.
    knightShot->transform()->setPosition({KnightX() + 3000.0f, -150.0f, 0.0f});
    // Waits for the enemy's shot alone; the knight's must be gone by the same moment.
    StepUntil([&] { return !enemyShot->enabled(); }, 2.0);
    EXPECT_FALSE(enemyShot->enabled());
    EXPECT_FALSE(knightShot->enabled());

    // The arrow just recalled serves again, which shows that a recall returns it to the pool.
    ASSERT_NE(ProjectileController::Spawn(Projectile::Attack(Projectile::Type::arrow, 1.0f, 1.0f), shooter),
              nullptr);
    // In front of the knight and short of the right edge, neither position rule applies, so the
    // change of state is the only reason left for a recall.
    enemyShot->transform()->setPosition({KnightX() + 300.0f, -150.0f, 0.0f});
    Step(kFrame);
    EXPECT_TRUE(enemyShot->enabled());
    main->setCurState(MainController::State::VILLAGE);
    // Called directly with no frame stepped, so the recall is the work of CheckStatus itself.
    ProjectileController::CheckStatus();
    EXPECT_FALSE(enemyShot->enabled());
}

}  // namespace

// The shipped arrow flies on the line the figures are drawn on, and its box still meets the
// knight's where he stands on the lane.
TEST_F(Projectiles, AShotFliesOnTheFiguresLineAndStillHitsTheKnightOnTheLane) {
    auto tpl = engine::Bundle::Current()->LoadTemplate(
        "Assets/SCResources/Prefabs/Battle/Projectiles/Arrow.template");
    ASSERT_TRUE(tpl && tpl->root());
    auto* p = engine::Instantiate(tpl->root(), nullptr)->GetComponent<ProjectileController>();
    ASSERT_NE(p, nullptr);
    // The knight's box as the lane puts it: around his body above his feet on the lane.
    auto* box = knight->gameObject()->AddComponent<engine::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({60.0f, 110.0f});
    // Half of the height, 55, lifts the box so that it spans 0 to 110 above his feet.
    box->setOffset({0.0f, 55.0f});
    const engine::Vector3 lane = knight->transform()->position();
    shooter->transform()->setPosition({lane.x + 300.0f, lane.y, 0.0f});
    SureHit(false);
    // The type is read from the template, so Spawn can match this very instance.
    ASSERT_EQ(ProjectileController::Spawn(Projectile::Attack(p->type, 1.0f, 0.0f), shooter), p);
    EXPECT_FLOAT_EQ(p->transform()->position().y, lane.y - 205.0f)
        << "on the figures' line, 205 below the lane";
    const float before = Hp();
    // HitObject is not called here: the shot has to fly 300 units and meet the box through the
    // physics. The loop ends early once the shot is taken back, and 180 frames bound a miss.
    for (int i = 0; i < 180 && p->enabled(); ++i) Step(kFrame);
    EXPECT_LT(Hp(), before) << "the shot met the knight";
    EXPECT_FALSE(p->enabled());
}
