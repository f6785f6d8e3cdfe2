// The knight's charge and shield counts, their auras by perk, the block routine, the spell and
// perk set-ups, the dressing of his figure, the equip-set command and the endless auto battle.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/platform/DevConsole.h"
#include "engine/registry/Instantiate.h"
#include "game/battle/EnemyController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/RunnerController.h"
#include "game/devtools/SatchelierCommands.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/Resources.h"
#include "game/skills/BaseSkillStaff.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/PlayerSkillbooksLibrary.h"
#include "game/skills/SpellBook.h"
#include "game/skills/UISkillController.h"
#include "tests/battle/BattleFixture.h"

namespace {

using Perk = CharData::Stat::Type;

// Each test dresses the knight for its own case: the books, gear, perk library and staff below are
// separate steps, so a test shows by the helpers it calls which parts its result depends on. The
// tests that go through the knight's charge and shield books call GiveBooks first.
class KnightSkillsTest : public BattleFixture {
  protected:
    // Copies the spell book node out of the shipped scene, so the tests run on the real set-up of
    // the books. An ASSERT here ends only this helper: the test is marked failed but carries on
    // after the call.
    void GiveBooks() {
        auto* root = Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot",
                                                                   CachedObjectTag::NONE);
        ASSERT_NE(root, nullptr);
        engine::Transform* books = root->transform()->Find("BATTLE/Knight/SpellBook");
        ASSERT_NE(books, nullptr);
        engine::Instantiate(books->gameObject(), knight->gameObject())->setName("SpellBook");
    }
    // Puts one piece of the given level into the inventory, then equips it by id. Levels count
    // from zero, so 2 means the third level. The flag handed to Equip is not looked at afterwards.
    void Wear(const std::string& name, int level = 0) {
        ItemData::ItemPtr piece = init->curItemData()->GetArmourByName(name);
        ASSERT_TRUE(piece) << name;
        inventory->Add(std::make_shared<ItemData::SimpleItem>(piece->id, 1, level), false, false);
        bool dual = false;
        ASSERT_TRUE(inventory->Equip(piece->id, dual)) << name;
    }
    /// A library whose rows give a plain skillbook for each of the perks.
    PlayerSkillbooksLibrary* Library(std::initializer_list<Perk> perks) {
        auto* lib = engine::GameObject::Create("Library")->AddComponent<PlayerSkillbooksLibrary>();
        for (Perk p : perks) {
            auto* tmpl = engine::GameObject::Create("Tmpl");
            // Switched off before the skillbook is added, so the template's component starts on an
            // inactive object and serves only as something to copy.
            tmpl->SetActive(false);
            tmpl->AddComponent<BaseSkillbook>();
            SkillbookInfo info;
            info.perk = p;
            // Each row carries the same category on purpose: where the perk test later finds
            // different skill types, the difference comes from the place a book was put, not from
            // its row.
            info.category = SkillTypeCategory::BEFORE_DMG_BIND;
            info.skillbookPrefab = engine::Ref<BaseSkillbook>(tmpl->GetComponent<BaseSkillbook>());
            lib->skillbookInfos.push_back(info);
        }
        return lib;
    }
    SatchelierStaff* GiveStaff() {
        return engine::GameObject::Create("Staff", knight->gameObject())->AddComponent<SatchelierStaff>();
    }
};

TEST_F(KnightSkillsTest, ChargeAndShieldGrantTheUpgradesCountAtLeastOne) {
    GiveBooks();
    // The books came after the knight woke: enable him again so he hears the shield's blocks.
    knight->setEnabled(false);
    knight->setEnabled(true);
    EnterStage(kLongStage);
    UntilFight();
    SpellBook_Charge* charge = knight->ChargeSpell();
    SpellBook_Shield* shield = knight->ShieldSpell();
    ASSERT_TRUE(charge && shield);

    // The battle equips the novice's sword (upgrade effect 1) when nothing is worn.
    ASSERT_EQ(charge->CurState(), SpellBook::State::Available);
    knight->Charge();
    EXPECT_TRUE(knight->IsCharged());
    EXPECT_TRUE(charge->spawnedSpellEffect)
        << static_cast<int>(charge->CurState()) << " prefab " << static_cast<bool>(charge->spellEffectPrefab);
    EXPECT_EQ(charge->effect(), 1);
    EXPECT_EQ(knight->charStats()->chargedCount, 1);
    // Five is a marker. A fresh charge with this sword grants 1, so if the second Charge ran its
    // set-up again the count would drop from 5 to 1.
    charge->setEffect(5);
    knight->Charge();
    EXPECT_EQ(charge->effect(), 5) << "a second charge while charged changes nothing";
    // Ending the charge must clear the count in both places, the book's effect and the live
    // block's chargedCount, or one would still promise charged blows.
    knight->setIsCharged(false);
    EXPECT_EQ(charge->effect(), 0);
    EXPECT_EQ(knight->charStats()->chargedCount, 0);

    // Without an off-hand piece one block; the buckler at its third level grants two.
    knight->ShieldUp();
    EXPECT_EQ(shield->effect(), 1);
    // The first shield is ended by hand before the buckler goes on, so the later count of 2 comes
    // from a new ShieldUp and not from a shield already standing.
    knight->StopShieldUp();
    EXPECT_FALSE(knight->IsShielded());
    Wear("Squire Buckler", 2);
    // The shield has to become available again before it can be raised. The wait is bounded and
    // its outcome is not checked here; a shield that never recovers shows in the count below.
    StepUntil([&] { return shield->CurState() == SpellBook::State::Available; }, 60 * 20);
    knight->ShieldUp();
    EXPECT_EQ(shield->effect(), 2);

    // The block routine ends the shield once the last block is used.
    shield->setEffect(1);
    EXPECT_TRUE(knight->IsShielded());
    // Reaching zero need not drop the shield at once: the routine gets two seconds of stepping to
    // notice it, while the check at 1 above is made without any step.
    shield->setEffect(0);
    Step(2.0);
    EXPECT_FALSE(knight->IsShielded());
}

TEST_F(KnightSkillsTest, PerksBecomeSkillbooksUnderTheirSpellOrOnTheStaffAndPickTheAura) {
    GiveBooks();
    SatchelierStaff* staff = GiveStaff();
    Library({Perk::BLOCK_HEAL, Perk::LIFE_DRAIN, Perk::FORTRESS});
    // Four perks go in and two books come out under the spells: LIFE_DRAIN goes to the charge,
    // FORTRESS replaces BLOCK_HEAL on the shield, and SURE_STUN has no row in the library above.
    knight->equippedPerks = {PerkInfo(Perk::LIFE_DRAIN, ArmorType::WEAPON, false),
                             PerkInfo(Perk::BLOCK_HEAL, ArmorType::SHIELD, false),
                             PerkInfo(Perk::FORTRESS, ArmorType::SHIELD, false),
                             PerkInfo(Perk::SURE_STUN, ArmorType::WEAPON, false)};
    Wear("Squire Buckler");
    Wear("Squire Sword");
    EXPECT_EQ(knight->GetChargeParticleType(), ParticleType::NONE) << "no skillbook yet: the plain aura";
    knight->SetupBattleSkills();

    // The shield book keeps the last of its perks only; the perk without a row is skipped.
    auto under = [](engine::Component* book) {
        // Asks for inactive objects too. The library's templates are switched off, so a copy that
        // is still inactive must be counted rather than missed.
        return book->gameObject()->GetComponentsInChildren<BaseSkillbook>(true);
    };
    auto shieldBooks = under(knight->ShieldSpell());
    // Stops the test unless there is exactly one book, which also keeps the index below in range.
    ASSERT_EQ(shieldBooks.size(), 1u);
    EXPECT_EQ(shieldBooks[0]->PerkType(), Perk::FORTRESS);
    EXPECT_EQ(shieldBooks[0]->getSkillType(), SkillType::SKILL_BEFORE_DMG_BIND);
    auto chargeBooks = under(knight->ChargeSpell());
    ASSERT_EQ(chargeBooks.size(), 1u);
    // The row's category was the same as the shield's, yet the book under the charge binds at the
    // later POST stage: the spell it hangs under decides.
    EXPECT_EQ(chargeBooks[0]->getSkillType(), SkillType::SKILL_POST_BEFORE_DMG_BIND);
    EXPECT_EQ(knight->GetChargeParticleType(), ParticleType::LIFE_DRAIN);
    EXPECT_EQ(knight->GetShieldParticleType(), ParticleType::FORTRESS);
    EXPECT_TRUE(under(staff).empty()) << "no upgrade of the sample carries a perk";

    // An upgrade's perk bonus goes to the staff as a plain bind; a stat of 40 is no perk.
    ItemData::ItemPtr buckler = init->curItemData()->GetArmourByName("Squire Buckler");
    // This edits the catalogue's own entry, not a copy in the inventory. The buckler was worn at
    // level 0, so its bonuses are read from upgrades[0].
    buckler->upgrades[0].statPlus.push_back(
        StatData::ValuePlus(CharData::Stat::TypeName(Perk::BLOCK_HEAL), 1.0f, PlusType::Addition));
    buckler->upgrades[0].statPlus.push_back(
        StatData::ValuePlus(CharData::Stat::TypeName(Perk::Clear_Ailment), 1.0f, PlusType::Addition));
    // Only the shield's half is set up again. Two bonuses were added but one staff book is
    // expected, because Clear_Ailment is an ordinary stat and is passed over.
    knight->SetupShieldPerks();
    auto staffBooks = under(staff);
    ASSERT_EQ(staffBooks.size(), 1u);
    EXPECT_EQ(staffBooks[0]->getSkillType(), SkillType::BEFORE_DMG_BIND);

    // The weapon's spell data becomes its combat record and multiplies the live block.
    EXPECT_EQ(knight->weaponInfo.weaponType, WeaponType::SWORD);
    EXPECT_EQ(knight->shieldInfo.weaponType, WeaponType::SHIELD);
    knight->ClearBattleSkills();
    EXPECT_TRUE(under(staff).empty());
}

TEST_F(KnightSkillsTest, AWeaponWithoutSpellDataFightsAsAPlainSword) {
    // The untouched catalogue must give an empty list first, so that the single entry expected
    // further down can come only from the sword changed here.
    EXPECT_TRUE(PlayerController::CheckWeaponSpellData(*init->curItemData()).empty())
        << "every shipped weapon carries spell data";
    ItemData::ItemPtr sword = init->curItemData()->GetArmourByName("Squire Sword");
    sword->spellData = SpellData{};
    EXPECT_EQ(PlayerController::CheckWeaponSpellData(*init->curItemData()),
              std::vector<std::string>{"Item catalogue: the weapon " + sword->id + " has no spell data"})
        << "the load check names it";
    Wear("Squire Sword");
    // A wrong type is planted beforehand: finding SWORD afterwards proves that SetupChargeSpell
    // wrote the fallback, and that it was not simply left over.
    knight->weaponInfo.weaponType = WeaponType::DAGGER;
    knight->SetupChargeSpell();
    EXPECT_EQ(knight->weaponInfo.weaponType, WeaponType::SWORD);
    // Both multipliers fall back to 1, which leaves damage as it is; a zero left by the empty
    // spell data would wipe out the blow.
    EXPECT_FLOAT_EQ(knight->weaponInfo.attackMtp, 1.0f);
    EXPECT_FLOAT_EQ(knight->charStats()->weaponMultiATK, 1.0f);
}

TEST_F(KnightSkillsTest, EquipSetOnlyWithTheDeveloperSettingAddsWhatIsMissingAndWearsIt) {
    engine::platform::DevConsole& console = engine::platform::DevConsole::Get();
    RegisterDeveloperCommands();
    EXPECT_FALSE(console.Run("EQUIP_SET Warden Set"));
    engine::Settings::Get().Set(kDeveloperEnabledKey, true);
    // Registration is repeated after each change of the setting, so that the console's set of
    // commands follows it.
    RegisterDeveloperCommands();
    EXPECT_TRUE(console.Run("EQUIP_SET Warden Set"));
    for (const char* name : {"Warden Blade", "Warden Shield", "Warden Plate", "Warden Visor"}) {
        ItemData::ItemPtr piece = init->curItemData()->GetArmourByName(name);
        ASSERT_TRUE(piece);
        EXPECT_TRUE(inventory->IsEquippedID(piece->id)) << name;
        auto stack = inventory->GetItemInInventory(piece->id);
        ASSERT_TRUE(stack);
        EXPECT_EQ(stack->itemLevel, 4) << name;
    }
    // Taken between the two runs: if the second added the set again, the storage would grow past
    // this size.
    const std::size_t owned = inventory->storage()->size();
    EXPECT_TRUE(console.Run("EQUIP_SET Warden Set"));
    EXPECT_EQ(inventory->storage()->size(), owned) << "owned pieces are only worn again";
    // Settings and console are shared by the whole process, so the command is switched off again
    // and later tests start without it.
    engine::Settings::Get().Set(kDeveloperEnabledKey, false);
    RegisterDeveloperCommands();
}

TEST_F(KnightSkillsTest, UpdateEquipmentVisualSwitchesTheOffHandSection) {
    engine::SkeletonAnimation* figure = knight->SkelAnim();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->skeleton(), nullptr);
    ASSERT_NE(figure->skeleton()->FindSlot("equipB"), nullptr);
    knight->UpdateEquipmentVisual(-1);
    // The slot stays in the skeleton and is hidden through its colour: alpha 0 with no off-hand
    // piece, 1 once the buckler is worn.
    EXPECT_FLOAT_EQ(figure->skeleton()->FindSlot("equipB")->color.a, 0.0f);
    Wear("Squire Buckler");
    knight->UpdateEquipmentVisual(-1);
    EXPECT_FLOAT_EQ(figure->skeleton()->FindSlot("equipB")->color.a, 1.0f);
    ArmourController* armour = knight->armour();
    ASSERT_NE(armour, nullptr);
    AtlasHandler* offHand = armour->GetAtlasHandler("Off_Hand");
    ASSERT_TRUE(offHand && offHand->attacher);
    EXPECT_TRUE(offHand->attacher->enabled());
    inventory->UnequipItem(inventory->GetEquippedArmour("Off Hand"),
                           inventory->GetEquippedArmourData("Off Hand"));
    // The handler fetched earlier is still the one looked at; the figure is refreshed after the
    // piece comes off, and that refresh is what the check below relies on.
    knight->UpdateEquipmentVisual(-1);
    EXPECT_FALSE(offHand->attacher->enabled()) << "the section goes off with the piece";
}

TEST_F(KnightSkillsTest, TheEndlessAutoBattlePressesEachButtonOnItsOwnCheck) {
    // The shipped endless stage, its script held on a long wait so only this test's units come.
    std::shared_ptr<GameData> shipped = GameData::Load();
    ASSERT_NE(shipped, nullptr);
    GameData::StagePtr endless;
    // A null level counts as having no stages. The conditional yields a copied list that lives as
    // long as the loop, and the first endless stage found is kept.
    for (const auto& level : shipped->levels)
        for (const auto& st : level ? level->stages : std::vector<GameData::StagePtr>{})
            if (st && st->isEndless && !endless) endless = st;
    ASSERT_NE(endless, nullptr) << "the catalogue ships an endless stage";
    // Works on a copy, so the loaded stage keeps its own areas. The copy takes over the long
    // stage's areas and then its place in the list, which must happen before EnterStage reads that
    // index.
    auto stage = std::make_shared<GameData::Stage>(*endless);
    stage->areas = init->CurGameData()->levels[0]->stages[kLongStage]->areas;
    init->CurGameData()->levels[0]->stages[kLongStage] = stage;

    GiveBooks();
    Wear("Squire Sword");
    Wear("Squire Buckler");
    Wear("Healing Tonic");
    auto* scene =
        Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    ASSERT_NE(scene, nullptr);
    engine::Transform* barTmpl = scene->transform()->Find("MainCanvas/SkillBar");
    ASSERT_NE(barTmpl, nullptr);
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("BarCanvas");
    UISkillController* bar =
        engine::Instantiate(barTmpl->gameObject(), canvas)->GetComponent<UISkillController>();
    ASSERT_NE(bar, nullptr);

    EnterStage(kLongStage);
    UntilFight();
    knight->gameObject()->setTag("Player");
    // The scene's knight runs the lane; the charge check measures from his runner.
    knight->gameObject()->AddComponent<RunnerController>();
    ASSERT_TRUE(knight->allowEndlessAI) << "the set-up allows it";
    // A missing book reads as CoolDown, so an Available check fails plainly instead of crashing on
    // a null pointer.
    auto state = [](SpellBook* book) { return book ? book->CurState() : SpellBook::State::CoolDown; };
    auto stats = knight->charStats();
    // Full health keeps the potion's condition false, so all three books must still be available
    // after the first steps.
    stats->setHP(stats->MAXHP());
    Step(0.1f);
    ASSERT_EQ(state(knight->ChargeSpell()), SpellBook::State::Available);
    ASSERT_EQ(state(knight->ShieldSpell()), SpellBook::State::Available);
    ASSERT_EQ(state(knight->PotionSpell()), SpellBook::State::Available);

    // Potion: pressed at 80 % exactly, not above.
    stats->setHP(stats->MAXHP() * 0.81f);
    Step(0.1f);
    EXPECT_EQ(state(knight->PotionSpell()), SpellBook::State::Available) << "81 %";
    // The limit is inclusive: with 100 health at most, 81 leaves the potion alone and 80 drinks
    // it. One frame is enough for the press.
    stats->setHP(stats->MAXHP() * 0.8f);
    Step(kFrame);
    EXPECT_NE(state(knight->PotionSpell()), SpellBook::State::Available) << "80 %";
    EXPECT_GT(stats->HP(), stats->MAXHP() * 0.8f);
    EXPECT_EQ(state(knight->ChargeSpell()), SpellBook::State::Available) << "no enemy yet";
    EXPECT_EQ(state(knight->ShieldSpell()), SpellBook::State::Available) << "no shot yet";

    // Charge: an enemy in front within 200, not beyond.
    // The shipped slime, with its runner.
    auto* slimeTmpl =
        Quillora::Resources::Load<engine::GameObject>("Prefabs/Enemies/Slime", CachedObjectTag::NONE);
    ASSERT_NE(slimeTmpl, nullptr);
    engine::Instantiate(slimeTmpl, battle->mainContainer->gameObject())->setName("Slime");
    EnemyController* enemy = EnemyController::Spawn("Slime", 0);
    ASSERT_NE(enemy, nullptr);
    // Placed relative to the knight, since he may have moved along the lane. At 260 the enemy is
    // 60 beyond reach; at 150 it is well inside.
    enemy->transform()->setPosition(
        {knight->transform()->position().x + 260.0f, enemy->transform()->position().y, 0.0f});
    Step(kFrame);
    EXPECT_EQ(state(knight->ChargeSpell()), SpellBook::State::Available) << "260 away";
    enemy->transform()->setPosition(
        {knight->transform()->position().x + 150.0f, enemy->transform()->position().y, 0.0f});
    Step(kFrame);
    // Either sign proves the press: the knight is charged, or the book has left Available.
    EXPECT_TRUE(knight->IsCharged() || state(knight->ChargeSpell()) != SpellBook::State::Available)
        << "150 away";
    EXPECT_EQ(state(knight->ShieldSpell()), SpellBook::State::Available) << "no shot yet";

    // Shield: a shot in the scene.
    auto* shotGo = engine::GameObject::Create("Shot");
    // An arrow-type projectile is put into the scene before Spawn is asked for an arrow.
    shotGo->AddComponent<ProjectileController>()->type = Projectile::Type::arrow;
    ASSERT_NE(ProjectileController::Spawn(Projectile::Attack(Projectile::Type::arrow, 1.0f, 1.0f), enemy),
              nullptr);
    Step(kFrame);
    EXPECT_TRUE(knight->IsShielded() || state(knight->ShieldSpell()) != SpellBook::State::Available);

    // Switched off, nothing is pressed.
    knight->allowEndlessAI = false;
    // With the auto battle already off, the potion is given time to recover. Otherwise a book
    // still cooling down, not the switch, could explain why nothing is pressed at 50 %.
    StepUntil([&] { return state(knight->PotionSpell()) == SpellBook::State::Available; }, 120.0);
    stats->setHP(stats->MAXHP() * 0.5f);
    Step(0.1f);
    EXPECT_EQ(state(knight->PotionSpell()), SpellBook::State::Available) << "auto battle off";
}

}  // namespace
