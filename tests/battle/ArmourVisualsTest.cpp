// The knight's armour looks: region names by the atlas naming rule (level, set and bare forms),
// handlers that ignore changes, sections found by appearance type and switched off, every look
// of the shipped catalogue present in the shipped atlases; the weapon records read from spell
// effect keys; and random animation draws that never repeat a name back to back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/ArmorInfo.h"
#include "game/battle/ArmourController.h"
#include "game/battle/RandAnimManager.h"
#include "game/frame/Resources.h"
#include "game/playerdata/ItemData.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

class ArmourVisualsTest : public testing_support::EngineFixture {
  protected:
    /// A handler of a section over an attacher on its own object (no figure: names only).
    AtlasHandler Handler(const std::string& section, Strings parts) {
        // The attacher gets one placeholder pair per part, in the same order, because the handler
        // matches parts to attachments by index: parts[0] names the region of slot0. The parts are
        // moved into the handler last, since the loop still needs their count.
        engine::GameObject* go = engine::GameObject::Create(section);
        auto* a = go->AddComponent<engine::RegionAttacher>();
        a->setSectionName(section);
        for (std::size_t i = 0; i < parts.size(); ++i)
            a->attachments().push_back({"slot" + std::to_string(i), "?"});
        AtlasHandler h;
        h.type = section;
        h.attacher = engine::Ref<engine::RegionAttacher>(a);
        h.parts = std::move(parts);
        return h;
    }
    // Keeps the attachment order, so a comparison also checks that each part landed on its own
    // slot.
    static Strings Regions(const AtlasHandler& h) {
        Strings out;
        for (const auto& p : h.attacher.get()->attachments()) out.push_back(p.region);
        return out;
    }
    /// The shipped knight figure, live.
    engine::GameObject* Figure() {
        // Gives null when the prefab does not load; the tests assert on the result before they use
        // it.
        auto* tmpl =
            Quillora::Resources::Load<engine::GameObject>("Prefabs/Player/pSkelAnim", CachedObjectTag::NONE);
        return tmpl ? engine::Instantiate(tmpl) : nullptr;
    }
};

TEST_F(ArmourVisualsTest, RegionNamesFollowTheLevelSetAndBareForms) {
    using Asset = AtlasHandler::Asset;
    // One look and the names it must give. The level matters only when setForm is false, as the
    // set form takes no level.
    struct Case {
        const char* what;
        const char* section;
        Asset asset;
        bool setForm;
        int level;
        Strings expected;
    };
    // The fields are the id, the tier, the set, the atlas file and whether names get the images/
    // prefix. By level the name is id, T and tier, part, level: MH012, 2, blade and 5 give
    // MH012_T2_blade_5.
    const Asset sword{"MH012", 2, "", "Atlas/Weapons", false};
    // With a set, the set's name takes the place of the tier: joined straight to the id in the
    // level form, after an underscore in the set form, where the last number is 1 whatever the
    // level.
    const Asset royal{"MH012", 2, "royal", "Atlas/Weapons", false};
    // The id DEF stands for the bare look. The section then supplies the real id, such as HM000
    // for Head, and the tier of 7 is dropped for T1.
    const Asset bare{"DEF", 7, "", "Atlas/Bare", false};
    const Case cases[] = {
        {"a level 4 sword shows at appearance level 5",
         "Main_Hand",
         sword,
         false,
         5,
         {"MH012_T2_blade_5", "MH012_T2_guard_5"}},
        {"tier 0 reads as tier 1",
         "Main_Hand",
         {"MH012", 0, "", "a", false},
         false,
         3,
         {"MH012_T1_blade_3", "MH012_T1_guard_3"}},
        {"images prefix",
         "Main_Hand",
         {"MH012", 2, "", "a", true},
         false,
         1,
         {"images/MH012_T2_blade_1", "images/MH012_T2_guard_1"}},
        {"a set at a level: no _ before the prefix",
         "Main_Hand",
         royal,
         false,
         4,
         {"MH012royal_blade_4", "MH012royal_guard_4"}},
        {"a set by the set form",
         "Main_Hand",
         royal,
         true,
         4,
         {"MH012_royal_blade_1", "MH012_royal_guard_1"}},
        {"no set by the set form", "Main_Hand", sword, true, 4, {"MH012_T2_blade_1", "MH012_T2_guard_1"}},
        {"bare head taken off at level 1", "Head", bare, false, 1, {"HM000_T1_blade_1", "HM000_T1_guard_1"}},
        {"bare body", "Body", bare, false, 1, {"BD000_T1_blade_1", "BD000_T1_guard_1"}},
        {"bare off hand with images",
         "Off_Hand",
         {"DEF", 1, "", "a", true},
         false,
         1,
         {"images/OH000_T1_blade_1", "images/OH000_T1_guard_1"}},
        {"bare main hand by the set form",
         "Main_Hand",
         bare,
         true,
         1,
         {"MH000_T1_blade_1", "MH000_T1_guard_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AtlasHandler h = Handler(c.section, {"blade", "guard"});
        // The overload is chosen by the type of the second argument. The text passed is
        // deliberately not a set of any case, which shows that the set in the name comes from the
        // asset itself.
        if (c.setForm)
            h.SetAsset(c.asset, std::string("ignored"));
        else
            h.SetAsset(c.asset, c.level);
        EXPECT_EQ(Regions(h), c.expected);
        // The atlas file is handed on unchanged in both forms, whatever the region names become.
        EXPECT_EQ(h.attacher.get()->atlasAsset(), c.asset.assetFile);
    }
}

TEST_F(ArmourVisualsTest, LooksAreFoundByIdAndTierOrByPrefixAndNotReadyIgnoresThem) {
    AtlasHandler h = Handler("Head", {"visor"});
    h.assets = {
        {"HM003", 1, "", "A1", false}, {"HM003", 2, "", "A2", false}, {"HM003", 1, "royal", "A3", false}};
    // Two looks share this id and tier 2 picks the second, so the id alone would not be enough.
    h.SetAsset("HM003", 2, 3);
    EXPECT_EQ(Regions(h), Strings{"HM003_T2_visor_3"});
    h.SetAsset("HM003", 9, std::string("royal"));  // the set form does not compare tiers
    EXPECT_EQ(Regions(h), Strings{"HM003_royal_visor_1"});
    EXPECT_EQ(h.attacher.get()->atlasAsset(), "A3");
    // Emptied here so that the count below can come only from the failed lookup.
    engine::Log::ClearCaptured();
    h.SetAsset("HM003", 5, 3);  // no such look: nothing changes
    EXPECT_EQ(Regions(h), Strings{"HM003_royal_visor_1"});
    EXPECT_EQ(engine::Log::Count("no look HM003 of tier 5"), 1);

    // While this is set, a look passed in directly is ignored too. Otherwise the first asset at
    // level 2 would give HM003_T1_visor_2 from A1; both the name and the atlas must stay.
    h.notReady = true;
    h.SetAsset(h.assets[0], 2);
    EXPECT_EQ(Regions(h), Strings{"HM003_royal_visor_1"});
    EXPECT_EQ(h.attacher.get()->atlasAsset(), "A3");
}

// Names are split at the underscores: HM003_T2_visor_3 gives HM003, T2, visor and 3, so the part
// is visor. A name of two pieces, such as short_name, has no third and gives an empty part, which
// keeps the list in step with the attachments.
TEST_F(ArmourVisualsTest, AHandlerMadeFromAnAttacherTakesTheThirdPieceAsThePart) {
    engine::GameObject* go = engine::GameObject::Create("Head");
    auto* a = go->AddComponent<engine::RegionAttacher>();
    a->setSectionName("Head");
    a->attachments() = {{"head", "HM003_T2_visor_3"}, {"plume", "HM003_T2_crest_3"}, {"odd", "short_name"}};
    AtlasHandler h(a);
    EXPECT_EQ(h.type, "Head");
    EXPECT_EQ(h.parts, (Strings{"visor", "crest", ""}));
}

TEST_F(ArmourVisualsTest, TheShippedFigureWearsEachLookOnItsSectionAndTakesItOff) {
    engine::GameObject* figure = Figure();
    ASSERT_TRUE(figure);
    auto* armour = figure->GetComponent<ArmourController>();
    auto* skeleton = figure->GetComponent<engine::SkeletonAnimation>()->skeleton();
    ASSERT_TRUE(armour && skeleton);
    // Reads what the live skeleton shows, not what the handler asked for. A slot without a region
    // is reported as (none) so that it can be compared as text.
    auto regionOf = [&](const char* slot) {
        const auto& r = skeleton->FindSlot(slot)->region;
        return r ? r->name() : std::string("(none)");
    };
    EXPECT_EQ(regionOf("head"), "HM000_T1_helm_1");  // dressed bare from the start
    // A section the figure does not have gives null, so callers must test the result.
    EXPECT_EQ(armour->GetAtlasHandler("Tail"), nullptr);

    const std::vector<Appearance> helm{{Appearance::Type::Head, "warden_visor", 2}};
    engine::Log::ClearCaptured();
    armour->Add(helm, 3);
    EXPECT_EQ(regionOf("head"), "warden_visor_T2_helm_3");
    EXPECT_EQ(regionOf("torso"), "BD000_T1_chest_1");  // other sections keep their look
    // Taking a look off does not leave the slot empty: the section goes back to its bare region.
    armour->Remove(helm, 3);
    EXPECT_EQ(regionOf("head"), "HM000_T1_helm_1");
    // Covers both steps above: a look or region that was not found would have left a line.
    EXPECT_TRUE(engine::Log::Captured().empty());

    armour->SetAvailability("Off_Hand", false);  // no shield: the slot shows its own attachment
    EXPECT_EQ(regionOf("equipB"), "(none)");
    // Availability works by switching the section's attacher off, not by removing it or its
    // handler.
    EXPECT_FALSE(armour->GetAtlasHandler("Off_Hand")->attacher.get()->enabled());
    armour->Add({{Appearance::Type::Off_Hand, "warden_shield", 2}}, 2);
    EXPECT_EQ(regionOf("equipB"), "(none)");  // remembered while off
    // Switching back on applies the look added in the meantime, at the level it was added with,
    // without a second Add.
    armour->SetAvailability("Off_Hand", true);
    EXPECT_EQ(regionOf("equipB"), "warden_shield_T2_shield_2");
    // Puts the shield section back to bare with no need to name what it was wearing.
    armour->UseDefault();
    EXPECT_EQ(regionOf("equipB"), "OH000_T1_shield_1");
}

// Dresses one live figure in each appearance of the catalogue at levels 1 to 5 and compares the
// regions asked for with those the skeleton shows. A region missing from an atlas fails by name
// here instead of showing as a gap on the figure.
TEST_F(ArmourVisualsTest, EveryLookOfTheShippedCatalogueHasItsRegionsAtEveryLevel) {
    std::shared_ptr<ItemData> items = ItemData::Load();
    ASSERT_TRUE(items);
    engine::GameObject* figure = Figure();
    ASSERT_TRUE(figure);
    auto* armour = figure->GetComponent<ArmourController>();
    auto* skeleton = figure->GetComponent<engine::SkeletonAnimation>()->skeleton();
    engine::Log::ClearCaptured();
    int looks = 0;
    for (const auto& piece : items->armours)
        for (const Appearance& ap : piece->apperancesChange) {
            // The section follows from the appearance type, so a type that maps to no section of
            // the figure stops the test with the sprite's name.
            AtlasHandler* h = armour->GetAtlasHandler(ArmourController::SectionOf(ap.type));
            ASSERT_TRUE(h) << ap.sprite;
            for (int level = 1; level <= 5; ++level) {
                // Nothing is removed between looks; each Add must replace the one before it in the
                // same section.
                armour->Add({ap}, level);
                for (const auto& pair : h->attacher.get()->attachments()) {
                    // The pair holds the name that was asked for, the slot the region that was
                    // found. They agree only if the atlas has it.
                    const auto& shown = skeleton->FindSlot(pair.slot)->region;
                    ASSERT_TRUE(shown) << pair.region;
                    EXPECT_EQ(shown->name(), pair.region);
                }
            }
            ++looks;
        }
    // Guards against an empty catalogue, for which the loops would pass without checking anything.
    EXPECT_GT(looks, 0);
    // The message is built only when the check fails, and the list then has a first entry to show.
    EXPECT_TRUE(engine::Log::Captured().empty()) << engine::Log::Captured().front().text;
}

TEST_F(ArmourVisualsTest, ArmorInfoFromEffectKeysWithEachDefault) {
    using KV = SpellData::EffectKeyNValue;
    // The keys of one spell, the default type passed with them and the record expected. Each case
    // spells out the full result, so a key that spills into another field shows up.
    struct Case {
        const char* what;
        std::vector<KV> effects;
        WeaponType fallback;
        WeaponType type;
        int hits, chargeHits;
        float attack, duration;
        bool pierce;
    };
    // The default decides how much the weapon_type key counts. SWORD gives way to a type the key
    // names, SHIELD and POTION win over it, and NONE takes what the key says or stays NONE. Type
    // names are read in lower and upper case alike, as dagger and MACE show.
    const Case cases[] = {
        {"dagger with two hits",
         {{"weapon_type", "dagger"}, {"hit_count", "2"}},
         WeaponType::SWORD,
         WeaponType::DAGGER,
         2,
         1,
         1.0f,
         1.0f,
         false},
        {"a weapon naming no type",
         {{"attack_mtp", "1.5"}},
         WeaponType::SWORD,
         WeaponType::SWORD,
         1,
         1,
         1.5f,
         1.0f,
         false},
        {"a shield naming a sword",
         {{"weapon_type", "sword"}},
         WeaponType::SHIELD,
         WeaponType::SHIELD,
         1,
         1,
         1.0f,
         1.0f,
         false},
        {"a potion",
         {{"weapon_type", "Hammer"}, {"duration_mtp", "1.25"}},
         WeaponType::POTION,
         WeaponType::POTION,
         1,
         1,
         1.0f,
         1.25f,
         false},
        {"any other default leaves the keys' type",
         {{"weapon_type", "MACE"}},
         WeaponType::NONE,
         WeaponType::MACE,
         1,
         1,
         1.0f,
         1.0f,
         false},
        {"nothing at all", {}, WeaponType::NONE, WeaponType::NONE, 1, 1, 1.0f, 1.0f, false},
        {"pierce only when 1",
         {{"pierce_armor", "2"}},
         WeaponType::NONE,
         WeaponType::NONE,
         1,
         1,
         1.0f,
         1.0f,
         false},
        {"pierce",
         {{"pierce_armor", "1"}, {"charge_hit_count", "3"}},
         WeaponType::NONE,
         WeaponType::NONE,
         1,
         3,
         1.0f,
         1.0f,
         true},
        {"the last of a repeated key",
         {{"hit_count", "2"}, {"hit_count", "4"}, {"swing", "1.0"}},
         WeaponType::SWORD,
         WeaponType::SWORD,
         4,
         1,
         1.0f,
         1.0f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a line left by one cannot fail the next.
        engine::Log::ClearCaptured();
        const ArmorInfo info = ArmorInfo::FromEffects(c.effects, c.fallback);
        EXPECT_EQ(info.weaponType, c.type);
        EXPECT_EQ(info.hitCount, c.hits);
        EXPECT_EQ(info.chargeHitCount, c.chargeHits);
        EXPECT_FLOAT_EQ(info.attackMtp, c.attack);
        EXPECT_FLOAT_EQ(info.durationMtp, c.duration);
        EXPECT_EQ(info.isPierceArmor, c.pierce);
        // No case sets these two, so they must keep their neutral value. It is 0 here, while the
        // attack and duration multipliers rest at 1.
        EXPECT_FLOAT_EQ(info.movementSpeedMtp, 0.0f);
        EXPECT_FLOAT_EQ(info.coolDownMod, 0.0f);
        // Repeated keys and the swing key must pass without a line as well; only unreadable values
        // are reported.
        EXPECT_TRUE(engine::Log::Captured().empty());
    }
    // Unreadable values keep their defaults, one line each.
    engine::Log::ClearCaptured();
    // Three of the four values cannot be read. The last one can, which shows that a bad value does
    // not stop the keys after it and that negative numbers are accepted.
    const ArmorInfo bad = ArmorInfo::FromEffects(
        {{"hit_count", "lots"}, {"attack_mtp", "1,5"}, {"weapon_type", "spear"}, {"cool_down_mod", "-2"}},
        WeaponType::SWORD);
    EXPECT_EQ(bad.hitCount, 1);
    // Reading just the 1 before the comma would give the same number as the default, so it is the
    // count of three lines that shows the value was refused.
    EXPECT_FLOAT_EQ(bad.attackMtp, 1.0f);
    // An unknown type name falls back to the default that was passed, just like a missing key.
    EXPECT_EQ(bad.weaponType, WeaponType::SWORD);
    EXPECT_FLOAT_EQ(bad.coolDownMod, -2.0f);
    EXPECT_EQ(engine::Log::Count("unreadable value"), 3);
}

TEST_F(ArmourVisualsTest, ShippedWeaponsShieldsAndPotionsCarryReadableSpellKeys) {
    std::shared_ptr<ItemData> items = ItemData::Load();
    ASSERT_TRUE(items);
    engine::Log::ClearCaptured();
    int weapons = 0;
    for (const auto& piece : items->armours) {
        const std::string& code = piece->armourCode;
        // Other armour, such as helmets, is passed over; the codes are compared exactly, with the
        // space.
        if (code != "Main Hand" && code != "Dual Hand" && code != "Off Hand" && code != "Potion") continue;
        SCOPED_TRACE(piece->id);
        EXPECT_FALSE(piece->spellData.effects.empty());
        for (const auto& kv : piece->spellData.effects) EXPECT_NE(kv.key, "swing");
        // NONE as the default lets the type come from the shipped keys alone. With SHIELD or
        // POTION here the checks below would pass whatever the data said.
        const ArmorInfo info = ArmorInfo::FromEffects(piece->spellData.effects, WeaponType::NONE);
        if (code == "Off Hand") {
            EXPECT_EQ(info.weaponType, WeaponType::SHIELD);
        }
        if (code == "Potion") {
            EXPECT_EQ(info.weaponType, WeaponType::POTION);
        }
        if (code == "Main Hand" || code == "Dual Hand") {
            // Relies on the order of the enum: the weapon types must stay together between SWORD
            // and MACE. A type added outside that span would fail here.
            EXPECT_GE(static_cast<int>(info.weaponType), static_cast<int>(WeaponType::SWORD));
            EXPECT_LE(static_cast<int>(info.weaponType), static_cast<int>(WeaponType::MACE));
            ++weapons;
        }
    }
    // Without this, a change of the code strings would let the test pass with no weapon checked.
    EXPECT_GT(weapons, 0);
    EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(ArmourVisualsTest, RandomAnimationsComeOncePerRoundAndNeverTwiceInARow) {
    engine::GameObject* go = engine::GameObject::Create("Enemy");
    auto* rand = go->AddComponent<RandAnimManager>();
    rand->Init({"slash", "thrust", "bash"});
    std::vector<std::string> draws;
    // 31 draws are the first round of three and 14 later rounds of two, 3 + 14 * 2, so the last
    // round is complete.
    for (int i = 0; i < 31; ++i) draws.push_back(rand->anim());
    // The first round hands out all three; each later round the two that did not end the last.
    EXPECT_EQ(std::set<std::string>(draws.begin(), draws.begin() + 3).size(), 3u);
    // Rounds start at 3, 5, 7 and so on up to 29. The first check compares the two draws within a
    // round, the second the border with the round before, where a repeat would be easiest to let
    // in.
    for (std::size_t start = 3; start + 2 <= draws.size(); start += 2) {
        SCOPED_TRACE(start);
        EXPECT_NE(draws[start], draws[start + 1]);
        EXPECT_NE(draws[start], draws[start - 1]);
    }
    // Goes over the whole run again without regard to rounds, which also covers the first three
    // draws.
    for (std::size_t i = 1; i < draws.size(); ++i) EXPECT_NE(draws[i], draws[i - 1]);

    // The same seed draws the same names.
    engine::Random::InitState(7);
    rand->Init({"slash", "thrust", "bash"});
    std::vector<std::string> first;
    for (int i = 0; i < 10; ++i) first.push_back(rand->anim());
    engine::Random::InitState(7);
    rand->Init({"slash", "thrust", "bash"});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rand->anim(), first[static_cast<std::size_t>(i)]);

    // With a single name there is nothing to alternate with, so the rule against repeats gives way
    // and the name comes back each time.
    rand->Init({"slash"});
    EXPECT_EQ(rand->anim(), "slash");
    EXPECT_EQ(rand->anim(), "slash");
    // An empty list replaces the earlier one and gives an empty name, so a caller must be ready
    // for a draw that names no animation.
    rand->Init({});
    EXPECT_EQ(rand->anim(), "");
}

}  // namespace
