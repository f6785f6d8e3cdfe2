// The shipped skill content: every spell-effect template carries a magic fragment and every
// skillbook template an effect, the knight's charge, shield and potion carry their magic, the
// by-name loader stays inside its folder, and in a battle the knight's books from the main scene
// activate, count down and heal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/json/FieldCodec.h"
#include "engine/json/Json.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/Resources.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/MagicFragment.h"
#include "game/skills/SkillbookInfo.h"
#include "game/skills/SkillbookLibrary.h"
#include "game/skills/SpellBook.h"
#include "game/skills/SpellParticles.h"
#include "game/town/VillageController.h"
#include "support/BuildPaths.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Checks the skill content at three depths: as raw JSON trees, as loaded templates and as books
// working in a battle. The JSON walk goes through IsA and SubtreeHas, which ask the component
// registry about type names, so it needs no object built from a template. The battle tests copy
// the shipped books onto the live knight before entering the stage, wait for the fight, and then
// fetch each book by name with Book. From there they activate a book and step frames until its
// effect ends or its cooldown is over.
class KnightSpellBooksTest : public BattleFixture {
  protected:
    /// Whether the registered type `name` is (or derives from) Base.
    template <class Base>
    static bool IsA(const std::string& name) {
        // The name is resolved by creating a throwaway component and casting it, so derived types
        // count as well. A name that is not registered, an empty one, or a type without a create
        // function gives false and not an error.
        const engine::ComponentType* t = engine::ComponentRegistry::Current()->Find(name);
        if (!t || !t->create) return false;
        std::unique_ptr<engine::Component> probe = t->create();
        return dynamic_cast<Base*>(probe.get()) != nullptr;
    }
    // Searches depth first, starting with the components of the object itself. Missing keys read
    // as empty arrays, so a leaf without children ends the recursion.
    template <class Base>
    static bool SubtreeHas(const engine::OrderedJson& obj) {
        for (const auto& c : obj.value("components", engine::OrderedJson::array()))
            if (IsA<Base>(c.value("type", ""))) return true;
        for (const auto& child : obj.value("children", engine::OrderedJson::array()))
            if (SubtreeHas<Base>(child)) return true;
        return false;
    }

    // Gives null both when the path does not exist and when the object there has no SpellBook, so
    // callers assert the result before using it.
    SpellBook* Book(const std::string& name) {
        engine::Transform* t = knight->transform()->Find("SpellBook/" + name);
        return t ? t->gameObject()->GetComponent<SpellBook>() : nullptr;
    }
    /// The knight's books as the main scene ships them.
    void GiveKnightTheShippedBooks() {
        auto* root = Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot",
                                                                   CachedObjectTag::NONE);
        // A fatal assertion in a helper leaves only the helper. The calling test goes on and stops
        // later, at its own null check on the book.
        ASSERT_NE(root, nullptr);
        engine::Transform* books = root->transform()->Find("BATTLE/Knight/SpellBook");
        ASSERT_NE(books, nullptr);
        // Only the books are copied, as a child of the fixture's knight; the knight in the loaded
        // scene keeps his own.
        engine::GameObject* copy = engine::Instantiate(books->gameObject(), knight->gameObject());
        // Book looks under the path "SpellBook/...", so the copy must carry exactly this name.
        copy->setName("SpellBook");
    }
};

TEST_F(KnightSpellBooksTest, EveryShippedSpellEffectHasAFragmentAndEverySkillbookAnEffect) {
    int spellEffects = 0, skillbooks = 0;
    const std::filesystem::path bundle =
        std::filesystem::path(testing_support::SourceContentDir()) / "sc_resources";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bundle)) {
        // The folder tree is walked recursively and other kinds of file are passed over before
        // anything is parsed.
        if (entry.path().extension() != ".template") continue;
        std::ifstream in(entry.path());
        engine::OrderedJson tree = engine::OrderedJson::parse(in);
        // Held in a std::function and captured by reference so that the lambda can call itself for
        // the children.
        std::function<void(const engine::OrderedJson&)> walk = [&](const engine::OrderedJson& obj) {
            for (const auto& c : obj.value("components", engine::OrderedJson::array())) {
                const std::string type = c.value("type", "");
                if (IsA<SpellEffect>(type)) {
                    ++spellEffects;
                    // The search starts at the object that carries the effect and goes down, so a
                    // fragment on its parent or on a sibling does not satisfy it.
                    EXPECT_TRUE(SubtreeHas<MagicFragment>(obj))
                        << entry.path() << " " << obj.value("name", "");
                }
                if (IsA<BaseSkillbook>(type)) {
                    ++skillbooks;
                    EXPECT_TRUE(SubtreeHas<BaseSkillEffect>(obj))
                        << entry.path() << " " << obj.value("name", "");
                }
            }
            for (const auto& child : obj.value("children", engine::OrderedJson::array())) walk(child);
        };
        walk(tree);
    }
    // Lower bounds keep the test from passing on nothing: if the walk met no effects, none of the
    // checks inside it would run. Six books and four charges make the ten.
    EXPECT_GE(spellEffects, 10) << "the knight's six books and the four charges";
    EXPECT_GE(skillbooks, 1);
}

TEST_F(KnightSpellBooksTest, TheKnightsSpellsCarryTheirMagic) {
    // Read from the loaded scene template, so no battle has to be entered to inspect the
    // fragments.
    auto* root =
        Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    ASSERT_NE(root, nullptr);
    struct Case {
        const char* effect;
        std::vector<std::string_view> fragments;
    } cases[] = {{"Charge/ChargeEffect", {"Buff_MoveMulti", "Buff_Knockback", "Unstoppable"}},
                 {"Shield/ShieldEffect", {"Barrier"}},
                 {"Potion/PotionEffect", {"Heal", "Regen"}}};
    for (const Case& c : cases) {
        engine::Transform* effect =
            root->transform()->Find(std::string("BATTLE/Knight/SpellBook/") + c.effect);
        ASSERT_NE(effect, nullptr) << c.effect;
        std::vector<std::string_view> found;
        // Asked for by the base class, so fragments of different derived types come back together
        // and are told apart by their type names.
        for (MagicFragment* f : effect->gameObject()->GetComponents<MagicFragment>())
            found.push_back(f->typeName());
        // Tests for presence only: further fragments on the effect are allowed, and their order
        // does not matter.
        for (std::string_view want : c.fragments)
            EXPECT_NE(std::find(found.begin(), found.end(), want), found.end())
                << c.effect << " lacks " << want;
    }
}

TEST_F(KnightSpellBooksTest, SkillbooksLoadByNameOnlyFromTheirFolder) {
    BaseSkillbook* book = SkillbookLibrary::GetSkillbook("rallying_cry");
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->gameObject()->activeInHierarchy()) << "a live copy, not the template";
    EXPECT_NE(book->SkillEffectPrefab(), nullptr);
    // Besides an unknown name, the list tries a climb out of the folder, a leading slash, a full
    // asset path and a backslash. Two of them end in rallying_cry, a book that does load by its
    // bare name, so the refusal is about the form of the name.
    for (const char* bad : {"no_such_book", "../MainSceneRoot/MainSceneRoot", "/Skillbooks/rallying_cry",
                            "Assets/SCResources/Skillbooks/rallying_cry", "sub\\rallying_cry", ""}) {
        // Cleared for each name, so a line logged for an earlier one cannot pass for this one.
        engine::Log::ClearCaptured();
        EXPECT_EQ(SkillbookLibrary::GetSkillbook(bad), nullptr) << bad;
        bool logged = false;
        // Looks through all captured lines and not just the last, so other messages around the
        // expected one do no harm.
        for (const auto& line : engine::Log::Captured())
            logged = logged || line.text == std::string("Skill Name ") + bad + " not found";
        EXPECT_TRUE(logged) << bad;
    }
    SkillbookInfo row;
    // This route takes a whole path. It begins with the right folder and then climbs out of it, so
    // checking the beginning alone would let it through.
    row.skillPrefabPath = "Skillbooks/../MainSceneRoot/MainSceneRoot";
    engine::Log::ClearCaptured();
    EXPECT_EQ(row.SkillbookPrefab(), nullptr);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::Log::Captured().empty());
    EXPECT_EQ(engine::Log::Captured().back().text,
              "Asset not found : Skillbooks/../MainSceneRoot/MainSceneRoot");
}

TEST_F(KnightSpellBooksTest, ASpellsEndShowsABurstThatGoesBackAndTheTownDestroys) {
    GiveKnightTheShippedBooks();
    EnterStage(kLongStage);
    UntilFight();
    SpellBook* charge = Book("Charge");
    ASSERT_NE(charge, nullptr);
    charge->ActivateOnSelf(knight->transform(), nullptr);
    // The reference to the spawned effect going empty marks the end of the charge; the limit keeps
    // the wait finite if that never happens.
    StepUntil([&] { return !charge->spawnedSpellEffect; }, 60 * 6);
    std::vector<SpellParticles*> bursts = engine::FindObjectsOfType<SpellParticles>();
    ASSERT_EQ(bursts.size(), 1u) << "one burst when the charge ended";
    SpellParticles* burst = bursts.front();
    EXPECT_EQ(burst->transform()->parent(), knight->transform());
    burst->particles->setLoop(true);  // particles that live on: back after the sixth check
    // 140 frames of 0.02 s are 2.8 s and 15 more make 3.1 s, so the burst has to go back between
    // those two moments although its looping particles never run out.
    StepFrames(140, 0.02);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    StepFrames(15, 0.02);
    EXPECT_FALSE(burst->gameObject()->activeSelf());

    // A tracked reference turns false once the object is destroyed, which the raw pointer could
    // not tell. By now the burst is inactive, so this covers one that is already back in the pool.
    engine::Ref<engine::GameObject> kept(burst->gameObject());
    VillageController* village = CachedObject::VILLAGE();
    ASSERT_NE(village, nullptr);
    // Raises the town's event directly instead of leaving the battle; the frame stepped afterwards
    // gives the destruction time to take effect.
    village->OnPreSetupVillage.Invoke(*village);
    StepFrames(1, 0.02);
    EXPECT_FALSE(kept) << "no burst survives into the town, in the pool or out";
}

TEST_F(KnightSpellBooksTest, InABattleTheKnightsBooksActivateCountDownAndThePotionHeals) {
    std::shared_ptr<ItemData> items = init->curItemData();
    ItemData::ItemPtr tonic = items->GetArmourByName("Healing Tonic");
    ASSERT_TRUE(tonic);
    // The potion has to be owned before it can be equipped, and both happen before the stage is
    // entered.
    inventory->Add(std::make_shared<ItemData::SimpleItem>(tonic->id, 1), false, false);
    bool dual = false;
    ASSERT_TRUE(inventory->Equip(tonic->id, dual));
    GiveKnightTheShippedBooks();
    EnterStage(kLongStage);
    UntilFight();

    auto sword = std::make_shared<ArmorInfo>();
    sword->weaponType = WeaponType::SWORD;
    auto buckler = std::make_shared<ArmorInfo>();
    buckler->weaponType = WeaponType::SHIELD;
    auto potionInfo = std::make_shared<ArmorInfo>();
    potionInfo->weaponType = WeaponType::POTION;
    struct Case {
        const char* book;
        std::shared_ptr<ArmorInfo> info;
    } cases[] = {{"Charge", sword}, {"Shield", buckler}, {"Potion", potionInfo}};

    // Leaves room below the maximum, so that the heal is not swallowed by the cap.
    knight->charStats()->setHP(40.0f);
    float healed = 0.0f;
    const float healing = slot->GetPotionSave(tonic)->healing();
    // With a healing of zero the final comparison would expect the starting 40 and pass without
    // any heal.
    ASSERT_GT(healing, 0.0f);
    for (const Case& c : cases) {
        SpellBook* book = Book(c.book);
        ASSERT_NE(book, nullptr) << c.book;
        std::vector<float> countdown;
        // The listener writes into a vector that lives for one pass, so the cooldown has to be
        // over before the pass ends.
        book->OnCoolDown.AddListener(book, [&](SpellBook*, float r) { countdown.push_back(r); });
        book->ActivateOnSelf(knight->transform(), c.info);
        // Read right after the activation, before any frame, so it holds the instant heal without
        // the regeneration that follows.
        if (c.info == potionInfo) healed = knight->charStats()->HP();
        EXPECT_EQ(book->CurState(), SpellBook::State::CoolDown) << c.book;
        ASSERT_TRUE(book->spawnedSpellEffect) << c.book;
        EXPECT_FLOAT_EQ(book->castSpellInfo->mtpDuration, 1.0f) << c.book;
        StepUntil([&] { return book->CurState() == SpellBook::State::Available; }, 60 * 15);
        EXPECT_EQ(book->CurState(), SpellBook::State::Available) << c.book;
        // With at least three values the middle one is a different entry from the first: for
        // three, index 0 is compared with index 1. Fewer would say nothing about a falling
        // countdown.
        ASSERT_GE(countdown.size(), 3u) << c.book;
        EXPECT_GT(countdown.front(), countdown[countdown.size() / 2]) << c.book;
        EXPECT_FLOAT_EQ(countdown.back(), 0.0f) << c.book;
    }
    EXPECT_FLOAT_EQ(healed, std::min(40.0f + healing, knight->charStats()->MAXHP()))
        << "the equipped potion's healing, not the fragment's own";
    EXPECT_NE(healing, 30.0f);
    // The potion is the last row, so this reads the health after the frames of its whole cooldown,
    // in which the regeneration had time to work.
    EXPECT_GT(knight->charStats()->HP(), healed) << "the potion's regeneration tops him up afterwards";
}

}  // namespace
