// The shipped skill content: every skillbook template loads with its effect and passes the load
// check, the check reports the two set-ups that would wait for ever, and the enemies' copies
// reach the enemy's own skeleton, whose animations raise the events the skillbooks wait for.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Bundle.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/frame/Resources.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/Spawn.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BlowWindSkillbook.h"
#include "game/skills/CastEffectWhenAttack.h"
#include "game/skills/EnemyBackAway.h"
#include "game/skills/MagicFragment.h"
#include "game/skills/MultiRangeSkillbook.h"
#include "game/skills/OneTimeDamage.h"
#include "game/skills/RapidFireSkillbook.h"
#include "game/skills/SkillbookContentCheck.h"
#include "game/skills/SkillbookLibrary.h"
#include "game/skills/SpellBook.h"
#include "game/skills/SpellEffect.h"
#include "tests/skills/SkillFixture.h"

namespace {

// Runs shipped templates and small hand-built trees through the same checks. Two tests build a
// tree with a known number of bad set-ups and compare the check's lines by position, so creation
// order matters there. The others load templates through the skillbook library or by path, and
// look at the components and references on them. Two of those walk the shipped levels and stages
// to find the enemies, so their results change with the route data as well as with the templates.
// The last test lets frames pass, to see particles return to their factory.
class SkillContentTest : public SkillFixture {};

// The names are kept by hand, so a new skillbook joins the loop only when it is added here. The
// check at the end is handed the bundle and not this list.
TEST_F(SkillContentTest, EveryShippedSkillbookLoadsWithItsEffectAndPassesTheCheck) {
    const char* names[] = {"guard_bash",
                           "burrowing_strike",
                           "thorn_shot",
                           "triple_volley",
                           "needle_burst",
                           "ground_slam",
                           "powder_bombs",
                           "gust",
                           "venom_row",
                           "soul_beam",
                           "perk_life_drain",
                           "perk_returned_blow",
                           "perk_knockback_burst",
                           "perk_block_heal",
                           "perk_dodge_heal",
                           "perk_counter"};
    for (const char* name : names) {
        BaseSkillbook* book = SkillbookLibrary::GetSkillbook(name);
        // Stops the test at the first name that does not load, because the lines below go through
        // the pointer.
        ASSERT_NE(book, nullptr) << name;
        EXPECT_NE(book->SkillEffectPrefab(), nullptr) << name;
        // An effect ends when its fragments have reported done. One without fragments would stay
        // up until something cleared it, so at least one is required on the effect's own object.
        EXPECT_FALSE(book->SkillEffectPrefab()->gameObject()->GetComponents<SkillFragment>().empty()) << name;
    }
    EXPECT_EQ(SkillbookLibrary::GetSkillbook("../Prefabs/Enemies/Slime"), nullptr)
        << "stays inside the folder";
    // The check returns one line per bad set-up, so an empty list is a pass.
    EXPECT_TRUE(CheckSkillbookContent(*engine::Bundle::Current()).empty());
}

// Five books hang under one root and three of them are bad. The lines come back in the order the
// books were created: needles, closing, volley.
TEST_F(SkillContentTest, TheCheckReportsCastsThatWouldWaitForEver) {
    auto* root = engine::GameObject::Create("Tree");
    // Keeps both trigger names at their default. That still gives a single line, and the line
    // speaks of the opening.
    auto* rapid =
        engine::GameObject::Create("needles", root)->AddComponent<RapidFireSkillbook>();  // all "shoot"
    // Differs from the book above only in its two trigger names, which shows that the names alone
    // decide the result.
    auto* fine = engine::GameObject::Create("fine", root)->AddComponent<RapidFireSkillbook>();
    fine->initAnimTriggerProjectileName = fine->endAnimTriggerProjectileName = "";
    // Only the opening name is changed, so what is reported here comes from the closing one.
    auto* closing = engine::GameObject::Create("closing", root)->AddComponent<RapidFireSkillbook>();
    closing->initAnimTriggerProjectileName = "";
    // Nothing is assigned after AddComponent, so the book has no animator to cast with, and that
    // is what its line must say.
    engine::GameObject::Create("volley", root)->AddComponent<MultiRangeSkillbook>();
    // The wind tells its events apart by fixed names: its trigger fields do not matter.
    engine::GameObject::Create("gust", root)->AddComponent<BlowWindSkillbook>();
    (void)rapid;

    std::vector<std::string> faults = CheckSkillbooks(*root, "Tree");
    // Five books less the two good ones, fine and gust, leaves 3. This has to be an ASSERT because
    // the lines below index into the list.
    ASSERT_EQ(faults.size(), 3u);
    // Only the object's name and a key word are matched, so the messages can be reworded as long
    // as they keep both.
    EXPECT_NE(faults[0].find("needles"), std::string::npos);
    EXPECT_NE(faults[0].find("opening"), std::string::npos);
    EXPECT_NE(faults[1].find("closing"), std::string::npos);
    EXPECT_NE(faults[2].find("volley"), std::string::npos);
    EXPECT_NE(faults[2].find("no cast animator"), std::string::npos);
}

// Of the four children, the effect itself and the trigger that points at it pass. The other two
// give one line each, again in creation order.
TEST_F(SkillContentTest, TheCheckReportsTriggersThatCastNothing) {
    auto* root = engine::GameObject::Create("Tree");
    auto* effect = engine::GameObject::Create("effect", root)->AddComponent<BaseSkillEffect>();
    auto* fine = engine::GameObject::Create("fine", root)->AddComponent<CastEffectWhenAttack>();
    fine->skillEffectPrefab = engine::Ref<BaseSkillEffect>(effect);
    auto* empty = engine::GameObject::Create("empty", root)->AddComponent<CastEffectWhenDamaged>();
    auto* friendly = engine::GameObject::Create("friendly", root)->AddComponent<PassiveCastSkill>();
    // Given a valid effect, so that its target type is the only thing left to report.
    friendly->skillEffectPrefab = engine::Ref<BaseSkillEffect>(effect);
    friendly->targetType = SkillTargetType::FRIENDLY_NOT_IMPLEMENTED;
    (void)empty;
    std::vector<std::string> faults = CheckSkillbooks(*root, "Tree");
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("empty"), std::string::npos);
    EXPECT_NE(faults[1].find("FRIENDLY_NOT_IMPLEMENTED"), std::string::npos);
}

// Fragments are compared by typeName, so a renamed type has to be changed in this table too.
TEST_F(SkillContentTest, EnemySpellBooksCarryTheirEnemyFragments) {
    struct Case {
        const char* path;
        std::string_view fragment;
    } cases[] = {{"Skillbooks/enemy_spell_back_away", "EnemyBackAway"},
                 {"Skillbooks/enemy_spell_volley", "EnemyShoot"},
                 {"Skillbooks/enemy_spell_stance", "EnemyStateChange"}};
    for (const Case& c : cases) {
        SpellBook* book = Quillora::Resources::Load<SpellBook>(c.path, CachedObjectTag::NONE);
        ASSERT_NE(book, nullptr) << c.path;
        SpellEffect* effect = book->spellEffectPrefab.get();
        ASSERT_NE(effect, nullptr) << c.path;
        // One match is enough: the effect may carry other fragments beside the expected one.
        bool found = false;
        for (MagicFragment* f : effect->gameObject()->GetComponents<MagicFragment>())
            found |= f->typeName() == c.fragment;
        EXPECT_TRUE(found) << c.path;
    }
    // No null check is needed before the effect is read. The loop has already asserted this same
    // path and its effect, and a failed ASSERT would have left the test.
    SpellBook* volley =
        Quillora::Resources::Load<SpellBook>("Skillbooks/enemy_spell_volley", CachedObjectTag::NONE);
    auto* shoot = volley->spellEffectPrefab->gameObject()->GetComponent<EnemyShoot>();
    ASSERT_NE(shoot, nullptr);
    EXPECT_EQ(shoot->projectile.type, Projectile::Type::fireball) << "the projectile reads from the template";
}

// The references are read on a copy and not on the template, because copying has to turn links
// inside the prefab into links inside the new object.
TEST_F(SkillContentTest, EnemyCopiesReachTheirOwnSkeletonAndItsEvents) {
    auto* wisp =
        Quillora::Resources::Load<engine::GameObject>("Prefabs/Enemies/Marsh Wisp", CachedObjectTag::NONE);
    ASSERT_NE(wisp, nullptr);
    engine::GameObject* live = engine::Instantiate(wisp);
    auto* skeleton = live->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    auto* gust = live->GetComponentInChildren<BlowWindSkillbook>(true);
    ASSERT_NE(gust, nullptr);
    // Pointer equality is the point here: a link still aimed at the template's skeleton would be
    // non-null and yet wrong.
    EXPECT_EQ(gust->animator.get(), skeleton);
    EXPECT_NE(gust->initProjectileInfo.skillEffectPrefab.get(), nullptr);
    // The animation is looked up by the name stored in the skillbook, so renaming it on one side
    // only makes this null.
    const engine::AnimationData* charge =
        SkeletonWrapper::GetAnim(skeleton, gust->initProjectileInfo.animationName);
    ASSERT_NE(charge, nullptr);
    // Calling front() on an empty list is undefined, so the test must stop here if there are no
    // events.
    ASSERT_FALSE(charge->events.empty());
    EXPECT_EQ(charge->events.front().name, "charge");

    auto* needles = live->GetComponentInChildren<RapidFireSkillbook>(true);
    ASSERT_NE(needles, nullptr);
    ASSERT_NE(needles->castSkillAnimator.get(), nullptr);
    // Unlike the gust, which uses the enemy's skeleton, this book's animator sits on its own
    // object.
    EXPECT_EQ(needles->castSkillAnimator->gameObject(), needles->gameObject());
}

// Goes from level to stage to spawn batches for the enemy names, then through the stage's assets
// to turn names into prefab paths. The type names found on those prefabs are collected and
// compared with the two lists at the end.
TEST_F(SkillContentTest, TheShippedRoutesCarryEverySkillbookVariantAndEveryEnemySpellFragment) {
    std::shared_ptr<GameData> game = GameData::Load();
    ASSERT_TRUE(game);
    // The transparent std::less lets count take a plain C string without building a std::string
    // for it.
    std::set<std::string, std::less<>> variants, fragments;
    for (const GameData::LevelPtr& level : game->levels) {
        if (!level) continue;
        for (const GameData::StagePtr& stage : level->stages) {
            if (!stage) continue;
            // Collected afresh for each stage, so an asset counts only if a batch of the same
            // stage spawns it.
            std::set<std::string, std::less<>> spawned;
            for (const auto& area : stage->areas)
                for (const Spawn& batch : area.spawns)
                    if (batch.type == Spawn::Type::Enemy)
                        spawned.insert(batch.enemies.begin(), batch.enemies.end());
            for (const GameAsset& asset : stage->gameAssets) {
                // Being listed as an asset is not enough. An enemy that no Enemy batch here names
                // adds nothing to the sets.
                if (!spawned.count(asset.name)) continue;
                auto* enemy =
                    Quillora::Resources::Load<engine::GameObject>(asset.path, CachedObjectTag::NONE);
                // An asset that does not load is passed over. If it was the only carrier of a
                // type, that type shows up as absent in the loops below.
                if (!enemy) continue;
                for (BaseSkillbook* b : enemy->GetComponentsInChildren<BaseSkillbook>(true))
                    variants.emplace(b->typeName());
                for (MagicFragment* f : enemy->GetComponentsInChildren<MagicFragment>(true))
                    fragments.emplace(f->typeName());
            }
        }
    }
    // EXPECT lets the loop run on, so one run names all the absent types.
    for (const char* v : {"MeleeSkillbook", "DrillSkillbook", "RangeSkillbook", "MultiRangeSkillbook",
                          "SplashSkillbook", "RareRarovShotBombSkillbook", "RapidFireSkillbook",
                          "BlowWindSkillbook", "CastPoisonSkillbook", "ShootLaserSkillbook"})
        EXPECT_TRUE(variants.count(v)) << v << " is carried by no enemy a shipped stage spawns";
    for (const char* f : {"EnemyBackAway", "EnemyShoot", "EnemyStateChange"})
        EXPECT_TRUE(fragments.count(f)) << f << " is in no spawned enemy's spell rotation";
}

TEST_F(SkillContentTest, EveryEnemySkillBlowThatFinishesTheKnightKnocksHimDown) {
    // Without the knockback a lethal skill blow leaves him standing at 0 health and the route
    // never reaches its result.
    std::vector<std::pair<std::string, engine::GameObject*>> holders;
    // The ten attack skillbooks of the first test, without its six perks. A name that gives no
    // book or no effect is left out here, since the first test reports it.
    for (const char* name : {"guard_bash", "burrowing_strike", "thorn_shot", "triple_volley", "needle_burst",
                             "ground_slam", "powder_bombs", "gust", "venom_row", "soul_beam"})
        if (BaseSkillbook* book = SkillbookLibrary::GetSkillbook(name))
            if (book->SkillEffectPrefab())
                holders.emplace_back(name, book->SkillEffectPrefab()->gameObject());
    std::shared_ptr<GameData> game = GameData::Load();
    ASSERT_TRUE(game);
    // insert().second is true only the first time a path is seen, so an enemy shared by several
    // stages is loaded and checked once. Here every asset under an Enemies folder counts, whether
    // or not a batch spawns it.
    std::set<std::string, std::less<>> seen;
    // A null level or stage gives an empty vector and its loop does nothing. The conditional
    // yields a temporary, which the range-for keeps alive until the loop ends.
    for (const GameData::LevelPtr& level : game->levels)
        for (const GameData::StagePtr& stage : level ? level->stages : std::vector<GameData::StagePtr>{})
            for (const GameAsset& asset : stage ? stage->gameAssets : std::vector<GameAsset>{})
                if (asset.path.find("Enemies/") != std::string::npos && seen.insert(asset.path).second)
                    if (auto* enemy =
                            Quillora::Resources::Load<engine::GameObject>(asset.path, CachedObjectTag::NONE))
                        holders.emplace_back(asset.path, enemy);
    // The skillbooks supply at most ten holders, so more than ten proves that at least one enemy
    // prefab was loaded too.
    ASSERT_GT(holders.size(), 10u);
    // The name or path is kept beside each object so that a failure tells which template holds the
    // blow.
    for (const auto& [where, holder] : holders)
        for (OneTimeDamage* blow : holder->GetComponentsInChildren<OneTimeDamage>(true))
            EXPECT_TRUE(blow->addArtificialKBIfUnitDies) << where << " / " << blow->gameObject()->name();
}

TEST_F(SkillContentTest, OneShotFactoryParticlesGoBackToThePoolAndLeaveTheirLastHolder) {
    auto* root =
        Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    ASSERT_NE(root, nullptr);
    auto* shipped = root->GetComponentInChildren<ParticlesFactory>(true);
    ASSERT_NE(shipped, nullptr);
    // A factory of the test's own, given the shipped particle list, so that the count at the end
    // covers only what is spawned here.
    auto* factory = engine::GameObject::Create("Particles")->AddComponent<ParticlesFactory>();
    factory->particleInfos = shipped->particleInfos;
    for (ParticleType type : {ParticleType::DRILL_PARTICLE, ParticleType::DEFLECT_PROJECTILE,
                              ParticleType::CULTIST_LEADER_SKILL_RELEASE, ParticleType::SOUL_HEAL}) {
        // Adds the enum's number to any failure in this round, since the lines below do not name
        // the type.
        SCOPED_TRACE(static_cast<int>(type));
        engine::Transform* first = factory->Spawn(type, caster->transform(), {0.0f, 0.0f, 0.0f}, false);
        ASSERT_NE(first, nullptr);
        // 80 frames of 0.02 s are 1.6 s, the time each burst is allowed for playing and going
        // back.
        StepFrames(80, kFrame);
        EXPECT_FALSE(first->gameObject()->activeSelf()) << "a burst goes back once it has played";
        // Spawned with no parent this time, so the position is in the world, and well away from
        // the caster at x 0.
        engine::Transform* again = factory->Spawn(type, nullptr, {50.0f, -210.0f, 0.0f}, false);
        EXPECT_EQ(again, first) << "the free copy is reused, not a new one made";
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->parent(), nullptr) << "a world spawn no longer hangs under the unit it was last on";
        EXPECT_FLOAT_EQ(again->position().x, 50.0f);
        // Lets the second burst finish as well before the next type starts.
        StepFrames(80, kFrame);
    }
    // Four types were spawned twice each. Eight spawns leave four entries because each second
    // spawn took the free copy.
    EXPECT_EQ(factory->loadedObjects.size(), 4u);
}

}  // namespace
