// Skillbook variants on the stepped clock: casters with a staff and a scripted skeleton whose
// events the variants wait for, projectiles counted by kind as they launch, and the knight.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/skills/BlowWindSkillbook.h"
#include "game/skills/BuffUnitStat.h"
#include "game/skills/CastPoisonSkillbook.h"
#include "game/skills/DrillSkillbook.h"
#include "game/skills/InterruptAble.h"
#include "game/skills/MultiRangeSkillbook.h"
#include "game/skills/OneTimeDamage.h"
#include "game/skills/RangeSkillbook.h"
#include "game/skills/RapidFireSkillbook.h"
#include "game/skills/RareRarovShotBombSkillbook.h"
#include "game/skills/ShootLaserSkillbook.h"
#include "game/skills/SplashSkillbook.h"
#include "tests/skills/FragmentFixture.h"

namespace {

// Skillbooks are run on a stepped clock, and their shots, effects and cooldowns are checked
// against the times written in a small skeleton script. SetUp parses the script, fills the
// particle rows and parks disabled projectiles; MakeCaster builds a unit with skeleton, staff and
// book; CastThroughStaff starts the cast on the staff, whose coroutine Casting reads. A launch
// enables a projectile, so Launched counts enabled ones, and a test that casts in rounds has to
// disable them again. Some tests skip the flight or the animation and raise the hit, trigger or
// defeat event by hand.
constexpr const char* kCasterSkeleton = R"({
  "name": "Caster",
  "animations": [
    { "name": "idle", "duration": 1.0 },
    { "name": "burst", "duration": 1.6, "events": [
        { "name": "open", "time": 0.1 }, { "name": "needle", "time": 0.3 }, { "name": "needle", "time": 0.5 },
        { "name": "needle", "time": 0.7 }, { "name": "needle", "time": 0.9 }, { "name": "close", "time": 1.3 } ] },
    { "name": "drill_in", "duration": 0.4 }, { "name": "drill_loop", "duration": 0.5 },
    { "name": "drill_out", "duration": 0.4 },
    { "name": "throw", "duration": 0.7, "events": [ { "name": "throw", "time": 0.35 } ] },
    { "name": "charge", "duration": 0.6, "events": [ { "name": "charge", "time": 0.4 } ] },
    { "name": "loop", "duration": 0.5, "events": [ { "name": "loop", "time": 0.25 } ] },
    { "name": "end", "duration": 0.5, "events": [ { "name": "end", "time": 0.2 } ] },
    { "name": "spit", "duration": 0.5, "events": [ { "name": "spit", "time": 0.25 } ] },
    { "name": "beam_start", "duration": 0.5, "events": [ { "name": "start", "time": 0.3 } ] },
    { "name": "beam_loop", "duration": 0.5, "events": [ { "name": "loop", "time": 0.25 } ] },
    { "name": "soul_cast", "duration": 1.0 }
  ]
})";

/// Triggers when told, or inside Play.
class TriggerAnimator : public SkillSystem::BaseAnimator {
  public:
    // Makes the trigger fire before Play returns, so a book that starts listening only after Play
    // would miss it.
    bool triggerInPlay = false;
    float length = 0.0f;
    void Play() override {
        if (triggerInPlay) Trigger();
    }
    float GetAnimLength() override { return length; }
    void ResetAnimator() override {}
    void Trigger() { OnSkillTriggered(MakeInfo()); }
    std::string_view typeName() const override { return "TriggerAnimator"; }
};

class SkillbookVariantsTest : public FragmentFixture {
  protected:
    void SetUp() override {
        FragmentFixture::SetUp();
        engine::ComponentRegistry::Current()->Register<TriggerAnimator>("TriggerAnimator");
        // One parsed script serves each caster from MakeCaster. Its event times are what the tests
        // count with: throw, charge, loop, end and spit carry an event of their own name, while
        // beam_start and beam_loop call theirs start and loop.
        data = engine::SkeletonData::Parse(kCasterSkeleton, "caster");
        ASSERT_TRUE(data);
        // The rows give the particle kinds a template to load. Later tests find the drill and soul
        // particles by their object names, Drill Burst and Soul Release, so a renamed template
        // breaks those searches.
        auto* factory = engine::GameObject::Create("ParticlesFactory")->AddComponent<ParticlesFactory>();
        for (auto [type, path] :
             {std::pair{ParticleType::DRILL_PARTICLE, "Prefabs/Particles/Skills/Drill Burst"},
              std::pair{ParticleType::DEFLECT_PROJECTILE, "Prefabs/Particles/Skills/Deflect Spark"},
              std::pair{ParticleType::CULTIST_LEADER_SKILL_RELEASE,
                        "Prefabs/Particles/Skills/Soul Release"}}) {
            ParticleInfo row;
            row.particleType = type;
            row.particleTemplatePath = path;
            factory->particleInfos.push_back(row);
        }
        for (Projectile::Type t : {Projectile::Type::arrow, Projectile::Type::dart_projectile,
                                   Projectile::Type::fireball, Projectile::Type::goo_projectile})
            for (int i = 0; i < 8; ++i) {
                auto* p = engine::GameObject::Create("Shot")->AddComponent<ProjectileController>();
                p->type = t;
                // Held where they are launched: the count below is of shots made, not of shots
                // still flying past the units.
                p->moveMulti = 0.0f;
                // Disabled means not yet launched; eight of each of the four kinds stand ready, 32
                // in all.
                p->setEnabled(false);
                projectiles.push_back(p);
            }
    }

    struct Caster {
        // Plain pointers into the scene: they dangle once go is destroyed, so a loop takes a new
        // Caster for each round.
        engine::GameObject* go = nullptr;
        StatUnit* unit = nullptr;
        engine::SkeletonAnimation* skeleton = nullptr;
        SatchelierStaff* staff = nullptr;
    };

    /// A caster at x with a skeleton, a staff, and a skillbook T under the staff (with an effect
    /// template of one blow).
    template <class T>
    std::pair<Caster, T*> MakeCaster(float x, const std::string& tag = "Enemy") {
        Caster c;
        c.go = engine::GameObject::Create("Caster");
        c.go->SetActive(false);  // the skeleton builds its state from the data when it wakes
        c.go->setTag(tag);
        c.go->transform()->setPosition({x, -210.0f, 0.0f});
        c.unit = c.go->AddComponent<StatUnit>();
        c.skeleton = c.go->AddComponent<engine::SkeletonAnimation>();
        c.skeleton->setSkeletonData(data);
        c.staff = engine::GameObject::Create("Skill Staff", c.go)->AddComponent<SatchelierStaff>();
        auto* bookGo = engine::GameObject::Create("Book", c.staff->gameObject());
        T* book = bookGo->AddComponent<T>();
        auto* effectGo = engine::GameObject::Create("BookEffect", bookGo);
        // The book is given no reference to this object; being its child is the only link. It
        // stays inactive because it is a template, not an effect in play.
        effectGo->SetActive(false);
        effectGo->AddComponent<BaseSkillEffect>();
        effectGo->AddComponent<OneTimeDamage>()->damage = 50.0f;
        book->coolDown = 3.0f;
        // Waking comes last, when data, staff, book and effect are all in place, so no component
        // wakes to a half-built caster.
        c.go->SetActive(true);
        return {c, book};
    }

    /// Starts a cast the way an enemy does: through its staff.
    void CastThroughStaff(Caster& c, BaseSkillbook* book, engine::Transform* target = nullptr) {
        auto info = std::make_shared<CastSkillInfo>();
        info->caster = engine::Ref<engine::Transform>(c.go->transform());
        info->target = engine::Ref<engine::Transform>(target);
        info->skillbook = engine::Ref<BaseSkillbook>(book);
        // The routine belongs to the staff, not the book. It runs up to its first wait inside
        // StartRoutine, which lets tests look for a blow or a shot before the clock is stepped.
        c.staff->StartRoutine(c.staff->CastSkill(info));
    }

    bool Casting(Caster& c) {
        // A handle never set and one that has finished both mean that no cast is running.
        return !c.staff->castSkillCoroutine.empty() && !c.staff->castSkillCoroutine.finished();
    }

    /// Launched projectiles by kind.
    std::map<Projectile::Type, int> Launched() const {
        // Returned by value, so a test may index it with a kind that was never launched and read
        // 0.
        std::map<Projectile::Type, int> n;
        for (ProjectileController* p : projectiles)
            if (p->enabled()) ++n[p->type];
        return n;
    }

    static ProjectileInfo Shot(Projectile::Type type, const std::string& anim = "") {
        ProjectileInfo info;
        info.projectileType = type;
        info.animationName = anim;
        return info;
    }

    std::shared_ptr<const engine::SkeletonData> data;
    std::vector<ProjectileController*> projectiles;
};

TEST_F(SkillbookVariantsTest, RapidFireBurstIsReleasedByEventsAndEndedByTheTrigger) {
    auto [c, book] = MakeCaster<RapidFireSkillbook>(300.0f);
    auto* anim = book->gameObject()->AddComponent<SkillSystem::SkeletonAnimator>();
    anim->skeAnim = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
    anim->animName = "burst";
    anim->triggerTime = 0.8f;  // between the third and the fourth needle
    book->castSkillAnimator = engine::Ref<SkillSystem::BaseAnimator>(anim);
    book->initAnimTriggerProjectileName = "open";
    book->animTriggerProjectileName = "needle";
    book->endAnimTriggerProjectileName = "close";
    book->initProjectileInfo = Shot(Projectile::Type::arrow);
    book->projectileInfo = Shot(Projectile::Type::dart_projectile);
    book->endProjectileInfo = Shot(Projectile::Type::fireball);
    Step(kStep);

    CastThroughStaff(c, book);
    StepFrames(100, kStep);
    auto n = Launched();
    EXPECT_EQ(n[Projectile::Type::arrow], 1);
    EXPECT_EQ(n[Projectile::Type::dart_projectile], 3)
        << "the trigger ended the burst before the fourth needle";
    EXPECT_EQ(n[Projectile::Type::fireball], 1);
    EXPECT_FALSE(Casting(c));

    // Without a cast animator nothing is cast, nothing stored.
    auto [c2, bare] = MakeCaster<RapidFireSkillbook>(300.0f);
    bare->StartRoutine(bare->Activate(std::make_shared<CastSkillInfo>()));
    EXPECT_EQ(bare->castSkillInfo, nullptr);
    EXPECT_FALSE(bare->isCoolDowning);
}

TEST_F(SkillbookVariantsTest, TheDrillShowsItsParticleAtTheAttackerAndCoolsDownOnlyAtItsEnd) {
    auto [c, book] = MakeCaster<DrillSkillbook>(300.0f);
    book->skeAnim = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
    book->initAnimName = "drill_in";
    book->loopAnimName = "drill_loop";
    book->loopAnimLenght = 1.0f;
    book->endAnimName = "drill_out";
    book->targetType = SkillTargetType::SELF;
    Step(kStep);

    CastThroughStaff(c, book);
    // The drill aims at SELF, so the blow lands on its own caster, before any frame is stepped.
    EXPECT_EQ(c.unit->blows.size(), 1u) << "its effect went on at once";
    Advance(0.5);
    StatUnit* attacker = MakeStatUnit("Attacker", "Enemy", 100.0f);
    DamageInfo blow;
    blow.victim = engine::Ref<engine::Transform>(knight->transform());
    blow.attacker = engine::Ref<engine::Transform>(attacker->transform());
    // At 0.5 s the loop is running. The drill answers to the knight being hit, so the particle is
    // looked for under the attacker named in the blow and not under the caster.
    knight->FireReceivedDamage(blow);
    ASSERT_EQ(attacker->transform()->childCount(), 1);
    EXPECT_NE(attacker->transform()->GetChild(0)->gameObject()->name().find("Drill Burst"),
              std::string::npos);
    knight->FireReceivedDamage(blow);
    EXPECT_EQ(attacker->transform()->childCount(), 1) << "one particle per drill";

    Advance(1.0);
    EXPECT_TRUE(book->isCoolDowning);
    Advance(3.0);  // the end animation, then three seconds of cooldown
    EXPECT_TRUE(book->isCoolDowning) << "the cooldown counts from the end";
    Advance(0.5);
    EXPECT_FALSE(book->isCoolDowning);
}

TEST_F(SkillbookVariantsTest, ARaisedShieldTurnsARangeShotBack) {
    for (bool shielded : {false, true}) {
        auto [c, book] = MakeCaster<RangeSkillbook>(300.0f);
        book->projectileType = Projectile::Type::dart_projectile;
        book->shieldDeflectAble = true;
        CastThroughStaff(c, book);
        ProjectileController* shot = nullptr;
        // Finds the one enabled shot, which works only while the earlier round's shots have been
        // disabled.
        for (ProjectileController* p : projectiles)
            if (p->enabled()) shot = p;
        ASSERT_NE(shot, nullptr);
        ASSERT_TRUE(shot->castSkillInfo);
        EXPECT_TRUE(shot->castSkillInfo->shieldDeflectAble);
        EXPECT_EQ(shot->attackMulti, 0.0f);
        // A height unlike the units' -210, so the returned shot can be shown to start from where
        // it was met.
        shot->transform()->setPosition({40.0f, -150.0f, 0.0f});

        knight->setIsShielded(shielded);
        shot->OnHitUnit.Invoke(*shot, knight->transform());
        shot->setEnabled(false);
        ProjectileController* back = nullptr;
        for (ProjectileController* p : projectiles)
            if (p->enabled() && p->playerShooter) back = p;
        if (!shielded) {
            EXPECT_EQ(back, nullptr);
            continue;
        }
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->type, Projectile::Type::dart_projectile);
        EXPECT_EQ(back->attackMulti, 0.0f);
        EXPECT_FLOAT_EQ(back->transform()->position().y, -150.0f);
        ASSERT_TRUE(back->castSkillInfo);
        // The returned shot is a cast of the knight's but still carries the effect of the enemy's
        // book.
        EXPECT_EQ(back->castSkillInfo->caster.get(), knight->transform());
        EXPECT_EQ(back->castSkillInfo->skillEffectPrefab.get(), book->SkillEffectPrefab());
        back->setEnabled(false);
    }
}

// Three rows need three triggers. The first fires inside Play and launches an arrow, the second
// another arrow, the third the fireball, which ends the cast.
TEST_F(SkillbookVariantsTest, AVolleyShootsOncePerTriggerEvenWhenPlayTriggers) {
    auto [c, book] = MakeCaster<MultiRangeSkillbook>(300.0f);
    auto* anim = book->gameObject()->AddComponent<TriggerAnimator>();
    anim->triggerInPlay = true;
    book->castSkillAnimator = engine::Ref<SkillSystem::BaseAnimator>(anim);
    book->projectileInfos = {Shot(Projectile::Type::arrow), Shot(Projectile::Type::arrow),
                             Shot(Projectile::Type::fireball)};
    CastThroughStaff(c, book);
    Step(kStep);
    EXPECT_EQ(Launched()[Projectile::Type::arrow], 1) << "the trigger inside Play counts";
    anim->Trigger();
    Step(kStep);
    EXPECT_EQ(Launched()[Projectile::Type::arrow], 2);
    anim->Trigger();
    Step(kStep);
    EXPECT_EQ(Launched()[Projectile::Type::fireball], 1);
    EXPECT_FALSE(Casting(c));
    // With no step in between, a listener still bound would show up as a count of 1.
    anim->Trigger();
    EXPECT_EQ(book->currentTriggerCount, 0) << "the last trigger let go of the animator";
}

// From the caster at 300 with radius 100, the enemy at 400 is exactly on the edge and counts, the
// one at 400.5 does not, and the knight at 250 is 50 away. SELF for an Enemy caster means the
// other enemies; for the Wanderer caster it means the knight.
TEST_F(SkillbookVariantsTest, ASplashReachesItsRadiusAndNoFurther) {
    auto makeEnemy = [&](float x) {
        auto* go = engine::GameObject::Create("Foe");
        go->setTag("Enemy");
        auto* e = go->AddComponent<EnemyController>();
        auto block = init->curCharData()->enemies.front()->Clone();
        block->Init(false);
        e->charStats = block;
        e->setEnabled(true);
        go->transform()->setPosition({x, -210.0f, 0.0f});  // after the spawn: the pool parks it
        return e;
    };
    EnemyController* atRadius = makeEnemy(400.0f);
    EnemyController* beyond = makeEnemy(400.5f);
    knight->transform()->setPosition({250.0f, -210.0f, 0.0f});

    struct Case {
        std::string tag;
        SkillTargetType type;
        int enemies;  // hit of the two
        bool knightHit;
    } cases[] = {{"Enemy", SkillTargetType::SELF, 1, false},
                 {"Enemy", SkillTargetType::OPPONENT, 0, true},
                 {"Wanderer", SkillTargetType::SELF, 0, true}};
    for (const Case& cs : cases) {
        auto [c, book] = MakeCaster<SplashSkillbook>(300.0f, cs.tag);
        book->splashRadius = 100.0f;
        book->targetType = cs.type;
        auto targets = book->FindTargets(c.go->transform());
        int enemies = 0;
        bool knightHit = false;
        for (engine::Transform* t : targets) {
            enemies += t == atRadius->transform() || t == beyond->transform();
            knightHit = knightHit || t == knight->transform();
            EXPECT_NE(t, beyond->transform());
        }
        EXPECT_EQ(enemies, cs.enemies) << cs.tag;
        EXPECT_EQ(knightHit, cs.knightHit) << cs.tag;
        engine::Object::Destroy(c.go);
    }

    // Here splashRadius keeps its default, which has to reach the knight 50 away.
    auto [c, book] = MakeCaster<SplashSkillbook>(300.0f);
    book->targetType = SkillTargetType::OPPONENT;
    knight->setCurState(PlayerController::State::BATTLE);
    const float hp = knight->GetHp();
    CastThroughStaff(c, book);
    EXPECT_LT(knight->GetHp(), hp) << "the blow landed on the knight";
}

// The throw event comes at 0.35 s and is seen about a step later, near 0.36. The book then waits
// as long again and plays the next throw, so the second shot leaves near 0.36 x 3 = 1.08.
TEST_F(SkillbookVariantsTest, TheBombVolleyWaitsForEachThrowAndAsLongAgain) {
    auto [c, book] = MakeCaster<RareRarovShotBombSkillbook>(300.0f);
    book->animator = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
    book->projectileInfos = {Shot(Projectile::Type::fireball, "throw"),
                             Shot(Projectile::Type::arrow, "throw")};
    Step(kStep);
    CastThroughStaff(c, book);
    std::vector<float> launchedAt;
    float t = 0.0f;
    std::size_t seen = 0;
    while (t < 3.0f) {
        Step(kStep);
        t += static_cast<float>(kStep);
        int n = 0;
        for (auto& [type, count] : Launched()) n += count;
        // The launched total never shrinks here, as no shot is disabled, so growth means a launch.
        // The inner loop writes one time per shot even if two leave in the same step.
        while (seen < static_cast<std::size_t>(n)) {
            launchedAt.push_back(t);
            ++seen;
        }
    }
    ASSERT_EQ(launchedAt.size(), 2u);
    EXPECT_NEAR(launchedAt[0], 0.36f, 0.05f);
    EXPECT_NEAR(launchedAt[1], 0.36f + 0.36f + 0.36f, 0.08f) << "the wait after a throw, then the next throw";
    EXPECT_FALSE(Casting(c));
}

TEST_F(SkillbookVariantsTest, TheWindShootsOnItsThreeEvents) {
    auto [c, book] = MakeCaster<BlowWindSkillbook>(300.0f);
    book->animator = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
    book->loopAnimLength = 1.0f;
    book->initProjectileInfo = Shot(Projectile::Type::arrow, "charge");
    book->projectileInfo = Shot(Projectile::Type::dart_projectile, "loop");
    book->endProjectileInfo = Shot(Projectile::Type::fireball, "end");
    Step(kStep);
    CastThroughStaff(c, book);
    Advance(0.5);
    EXPECT_EQ(Launched()[Projectile::Type::arrow], 1);
    Advance(1.2);
    EXPECT_EQ(Launched()[Projectile::Type::dart_projectile], 2) << "the loop plays twice in its second";
    Advance(0.5);
    EXPECT_EQ(Launched()[Projectile::Type::fireball], 1);
    Advance(1.2);
    EXPECT_FALSE(Casting(c));
}

// A spit lasts 0.5 s and shoots at 0.25. Health drops from 150 to 50, under the lowHP of 100, at
// 0.6, after the first shot and before the row of three is done, and one shot is added: 4 instead
// of 3. Four spits take 2.0 s, so all are out by the check at 2.6.
TEST_F(SkillbookVariantsTest, APoisonRowGrowsWhenTheCasterWeakensMidRow) {
    for (bool weakened : {false, true}) {
        auto [c, book] = MakeCaster<CastPoisonSkillbook>(300.0f);
        book->skeAnimator = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
        book->projectileInfo = book->initProjectileInfo = book->endProjectileInfo =
            Shot(Projectile::Type::goo_projectile, "spit");
        book->lowHP = 100.0f;
        c.unit->hp = 150.0f;
        Step(kStep);
        CastThroughStaff(c, book);
        Advance(0.6);
        if (weakened) c.unit->hp = 50.0f;
        Advance(2.0);
        int shots = Launched()[Projectile::Type::goo_projectile];
        EXPECT_EQ(shots, weakened ? 4 : 3);
        for (ProjectileController* p : projectiles) p->setEnabled(false);
        Advance(1.0);
        EXPECT_FALSE(Casting(c));
    }
}

// Two marks at a markMultiplier of 0.5 must give the poison an mtpEffect of 2.0, which matches 1 +
// 2 x 0.5. The hits come at 0 and 0.2 s and a poison follows half a second after its hit, so at
// 0.4 only the marks are there and by 1.1 both delays are over.
TEST_F(SkillbookVariantsTest, PoisonMarksTurnIntoOnePoisonScaledByTheirNumber) {
    auto [c, book] = MakeCaster<CastPoisonSkillbook>(300.0f);
    book->markMultiplier = 0.5f;
    auto* poisonGo = engine::GameObject::Create("Poison", book->gameObject());
    poisonGo->SetActive(false);
    auto* poison = poisonGo->AddComponent<BaseSkillEffect>();
    poisonGo->AddComponent<BuffUnitStat>()->statBuffDuration = 30.0f;  // a fragment that lasts
    book->poisonEffect = engine::Ref<BaseSkillEffect>(poison);
    // No cast runs in this test, so the record OnPoisonHit takes its caster from is set by hand.
    book->castSkillInfo = std::make_shared<CastSkillInfo>();
    book->castSkillInfo->caster = engine::Ref<engine::Transform>(c.go->transform());

    BaseSkillEffect* markPrefab = MakeEffect<BuffUnitStat>([](BuffUnitStat& f) {
        f.statBuffInfo->statType = StatType::POISON_MARKED;
        f.statBuffDuration = 10.0f;
    });
    Run(markPrefab, Cast(c.unit, target));
    Run(markPrefab, Cast(c.unit, target));

    ProjectileController* shot = projectiles.front();
    shot->setEnabled(true);
    auto hit = [&] {
        // Removing first keeps the listener bound once, however many times the lambda runs; bound
        // twice, one hit would count as two.
        shot->OnHitUnit.RemoveListener(book, &CastPoisonSkillbook::OnPoisonHit);
        shot->OnHitUnit.AddListener(book, &CastPoisonSkillbook::OnPoisonHit);
        shot->OnHitUnit.Invoke(*shot, target->transform());
    };
    hit();
    Advance(0.2);
    hit();
    Advance(0.2);
    EXPECT_EQ(target->buffs.size(), 2u) << "half a second of real time before the poison";
    Advance(0.7);
    std::vector<BaseSkillEffect*> poisons;
    // Only active effects are searched, and some may carry no cast record, so the pointer is
    // tested before skillId is read.
    for (BaseSkillEffect* e : ScHelper::GetSpellEffectsTransform(target->transform())
                                  ->gameObject()
                                  ->GetComponentsInChildren<BaseSkillEffect>(false))
        if (e->castSkillInfo && e->castSkillInfo->skillId == SkillId::POISON) poisons.push_back(e);
    ASSERT_EQ(poisons.size(), 1u) << "the second poison replaced the first";
    EXPECT_FLOAT_EQ(poisons[0]->castSkillInfo->mtpEffect, 2.0f);
    EXPECT_EQ(poisons[0]->castSkillInfo->caster.get(), c.go->transform());
}

// At 1300 from the knight the start and loop play out within the 3 s and the cast then waits;
// moved to 450, the book burns the marks within 0.2 s. The soul_cast animation of 1.0 s would be
// over by 1.2, when the cast must have ended.
TEST_F(SkillbookVariantsTest, TheLaserBurnsSoulMarksOnceTheKnightIsNear) {
    for (int marks : {2, 0}) {
        auto [c, book] = MakeCaster<ShootLaserSkillbook>(knight->transform()->position().x + 1300.0f);
        book->animator = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
        book->loopAnimLength = 0.5f;
        book->initProjectileInfo = Shot(Projectile::Type::arrow, "beam_start");
        book->projectileInfo = Shot(Projectile::Type::arrow, "beam_loop");
        book->castSoulEffectAnimName = "soul_cast";
        auto* burnGo = engine::GameObject::Create("SoulBurn", book->gameObject());
        burnGo->SetActive(false);
        auto* burn = burnGo->AddComponent<BaseSkillEffect>();
        burnGo->AddComponent<InterruptAble>()->duration = 30.0f;  // lasts whatever the strength
        book->soulEaterEffect = engine::Ref<BaseSkillEffect>(burn);
        BaseSkillEffect* markPrefab = MakeEffect<BuffUnitStat>(
            [](BuffUnitStat& f) {
                f.statBuffInfo->statType = StatType::SOUL_MARKED;
                f.statBuffDuration = 60.0f;
            },
            "soul_mark_effect");
        for (int i = 0; i < marks; ++i) Run(markPrefab, Cast(c.unit, knight));
        Step(kStep);

        CastThroughStaff(c, book);
        Advance(3.0);
        EXPECT_TRUE(Casting(c)) << "waiting for the knight to come near";
        EXPECT_EQ(CountMarks(knight->transform(), StatType::SOUL_MARKED), marks);
        auto releases = [&] {
            int n = 0;
            for (int i = 0; i < knight->transform()->childCount(); ++i)
                n += knight->transform()->GetChild(i)->gameObject()->name().find("Soul Release") !=
                     std::string::npos;
            return n;
        };
        // The knight stays through both rounds and may still hold the first round's particle, so
        // only the increase is checked.
        const int releasedBefore = releases();
        c.go->transform()->setPosition({knight->transform()->position().x + 450.0f, -210.0f, 0.0f});
        Advance(0.2);
        EXPECT_EQ(CountMarks(knight->transform(), StatType::SOUL_MARKED), 0) << "the marks are burnt";
        // The burn is told from the marks by its cast record, which names the book's own effect
        // template as its source.
        BaseSkillEffect* burnt = nullptr;
        for (BaseSkillEffect* e : ScHelper::GetSpellEffectsTransform(knight->transform())
                                      ->gameObject()
                                      ->GetComponentsInChildren<BaseSkillEffect>(false))
            if (e->castSkillInfo && e->castSkillInfo->skillEffectPrefab.get() == book->SkillEffectPrefab())
                burnt = e;
        ASSERT_NE(burnt, nullptr);
        // Strength equals the number of marks, 2 or 0. With none the burn still goes on at
        // strength 0, and the fragment's 30 s keep it there to be found.
        EXPECT_FLOAT_EQ(burnt->castSkillInfo->mtpEffect, static_cast<float>(marks));
        EXPECT_EQ(releases() - releasedBefore, marks > 0 ? 1 : 0) << "the release particle only with marks";
        Advance(1.0);
        EXPECT_FALSE(Casting(c));
        burnt->DestroySkillEffect();
        engine::Object::Destroy(c.go);
        Step(kStep);
    }
}

// The boss is built by hand because this test needs an EnemyController, whose defeat event it
// raises, where MakeCaster adds a StatUnit. After the event the burn is missing at 0.06 s and
// present at 0.12, on either side of a tenth of a second.
TEST_F(SkillbookVariantsTest, TheLaserCastersDefeatBurnsATenthOfASecondLater) {
    auto* go = engine::GameObject::Create("Boss");
    go->setTag("Enemy");
    auto* staff = engine::GameObject::Create("Skill Staff", go)->AddComponent<SatchelierStaff>();
    auto* enemy = go->AddComponent<EnemyController>();
    auto* bookGo = engine::GameObject::Create("Laser", staff->gameObject());
    auto* book = bookGo->AddComponent<ShootLaserSkillbook>();
    auto* burnGo = engine::GameObject::Create("SoulBurn", bookGo);
    burnGo->SetActive(false);
    burnGo->AddComponent<BaseSkillEffect>();
    burnGo->AddComponent<InterruptAble>()->duration = 30.0f;
    book->soulEaterEffect = engine::Ref<BaseSkillEffect>(burnGo->GetComponent<BaseSkillEffect>());
    // Far out of reach, so the burn cannot come from the knight being near.
    knight->transform()->setPosition({-5000.0f, -210.0f, 0.0f});
    auto info = std::make_shared<CastSkillInfo>();
    info->caster = engine::Ref<engine::Transform>(go->transform());
    book->StartRoutine(book->Activate(info));
    Step(kStep);

    auto burns = [&] {
        int n = 0;
        for (BaseSkillEffect* e : ScHelper::GetSpellEffectsTransform(knight->transform())
                                      ->gameObject()
                                      ->GetComponentsInChildren<BaseSkillEffect>(false))
            n += e->castSkillInfo != nullptr;
        return n;
    };
    enemy->OnDefeatedEventHandler.Invoke();
    Advance(0.06);
    EXPECT_EQ(burns(), 0);
    Advance(0.06);
    EXPECT_EQ(burns(), 1) << "the burn's effect went on the knight";
}

// Each book is stopped while it still waits for its first shot: the trigger animators here never
// trigger, and the skeleton events come at 0.25 s or later, while the hits land at about 0.1. The
// returned hit goes first because it must leave the cast and its cooldown untouched for the real
// one to break.
TEST_F(SkillbookVariantsTest, EveryHitInterruptIgnoresReturnedDamage) {
    auto run = [&](auto* book, Caster& c, const char* name) {
        Step(kStep);
        CastThroughStaff(c, book);
        Advance(0.1);
        // A failed ASSERT leaves only this lambda, so the remaining books are still tried.
        ASSERT_TRUE(Casting(c)) << name;
        c.unit->Hit(10.0f, true);
        Step(kStep);
        EXPECT_TRUE(Casting(c)) << name << ": returned damage never breaks a cast";
        EXPECT_TRUE(book->isCoolDowning) << name;
        c.unit->Hit(10.0f);
        // Checked with no step after the blow, so the cooldown must be cleared inside Hit.
        EXPECT_FALSE(book->isCoolDowning) << name << ": a blow stops the cast and clears its cooling";
    };
    {
        auto [c, book] = MakeCaster<RangeSkillbook>(300.0f);
        auto* anim = book->gameObject()->AddComponent<TriggerAnimator>();
        book->castSkillAnimator = engine::Ref<SkillSystem::BaseAnimator>(anim);
        run(book, c, "range");
    }
    {
        auto [c, book] = MakeCaster<RapidFireSkillbook>(300.0f);
        auto* anim = book->gameObject()->AddComponent<TriggerAnimator>();
        book->castSkillAnimator = engine::Ref<SkillSystem::BaseAnimator>(anim);
        run(book, c, "rapid fire");
    }
    {
        auto [c, book] = MakeCaster<BlowWindSkillbook>(300.0f);
        book->animator = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
        // Only the charge row is filled in, as the cast never gets past it.
        book->initProjectileInfo = Shot(Projectile::Type::arrow, "charge");
        run(book, c, "wind");
    }
    {
        auto [c, book] = MakeCaster<CastPoisonSkillbook>(300.0f);
        book->skeAnimator = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
        book->projectileInfo = Shot(Projectile::Type::goo_projectile, "spit");
        run(book, c, "poison");
    }
    {
        auto [c, book] = MakeCaster<ShootLaserSkillbook>(300.0f);
        book->animator = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
        book->initProjectileInfo = Shot(Projectile::Type::arrow, "beam_start");
        run(book, c, "laser");
    }
    {
        auto [c, book] = MakeCaster<RareRarovShotBombSkillbook>(300.0f);
        book->animator = engine::Ref<engine::SkeletonAnimation>(c.skeleton);
        book->projectileInfos = {Shot(Projectile::Type::fireball, "throw")};
        run(book, c, "bomb");
    }
}

}  // namespace
