// The skill bar: the button statuses and their usability, the cooldown label and cover, a ready
// book waiting out the knight's knockback, the potion at full health, the hints and the icons by
// the chosen perk categories, and a chosen charge perk casting in the next route.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/Resources.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/PlayerSkillbooksLibrary.h"
#include "game/skills/SkillPerkController.h"
#include "game/skills/SpellBook.h"
#include "game/skills/UISkillController.h"
#include "game/town/VillageController.h"
#include "tests/battle/BattleFixture.h"

namespace {

using Status = UISkillController::SkillBtn::Status;

// Gives each test a bar with three hand-built buttons, while the spell book on the knight is a
// copy of the one in the shipped main scene. Tests mostly call the bar's handlers directly and
// then read the button's status, sprites, label or cover.
class SkillBarTest : public BattleFixture {
  protected:
    // The base set-up goes first because it supplies the knight that the spell book is hung on.
    void SetUp() override {
        BattleFixture::SetUp();
        // The loaded root only serves as a template. Just its SpellBook branch is copied under the
        // knight, so the rest of the main scene takes no part in the tests.
        auto* root = Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot",
                                                                   CachedObjectTag::NONE);
        ASSERT_NE(root, nullptr);
        engine::Transform* books = root->transform()->Find("BATTLE/Knight/SpellBook");
        ASSERT_NE(books, nullptr);
        engine::Instantiate(books->gameObject(), knight->gameObject())->setName("SpellBook");

        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("SkillBar");
        // The bar sleeps while its buttons are filled in and is woken at the end, so that anything
        // it does on waking finds the widgets, sprites and start flags in place.
        go->SetActive(false);
        bar = go->AddComponent<UISkillController>();
        for (int i = 0; i < 3; ++i) {
            UISkillController::SkillBtn* b = bar->Btn(i);
            auto* btnGo =
                engine::GameObject::CreateWith<engine::RectTransform>("skill_" + std::to_string(i), go);
            b->btn = engine::Ref<engine::Button>(btnGo->AddComponent<engine::Button>());
            // Builds a named child image under the current button. It captures the loop's button
            // object by reference, so it is only valid within this pass.
            auto image = [&](const char* name) {
                return engine::Ref<engine::Image>(
                    engine::GameObject::CreateWith<engine::RectTransform>(name, btnGo)
                        ->AddComponent<engine::Image>());
            };
            b->mainSprite = image("icon");
            b->cover = image("cover");
            b->hide = image("hide");
            b->label = engine::Ref<engine::Text>(
                engine::GameObject::CreateWith<engine::RectTransform>("label", btnGo)
                    ->AddComponent<engine::Text>());
            b->activeSprite = "active";
            b->inactiveSprite = "inactive";
            // Only the first button starts enabled. That is why skill_0 begins as AVAILABLE and
            // skill_1 as DISABLED with its object switched off, and why tests on the other buttons
            // set a status first.
            b->enableOnStart = i == 0;
        }
        go->SetActive(true);
    }
    // Not owned here: the component belongs to the SkillBar object. It is null until SetUp has
    // built the bar.
    UISkillController* bar = nullptr;
};

TEST_F(SkillBarTest, StatusesFollowUsabilityAndAnActiveSkillKeepsItsLook) {
    EXPECT_EQ(bar->skill_0.CurStatus(), Status::AVAILABLE);
    EXPECT_EQ(bar->skill_1.CurStatus(), Status::DISABLED);
    EXPECT_FALSE(bar->skill_1.btn->gameObject()->activeSelf());

    UISkillController::SkillBtn& b = bar->skill_0;
    b.setCurStatus(Status::ACTIVATED);
    // On a single button the argument means "block it": true leads to UNUSABLE, false lifts the
    // block. The status held before the block has to be remembered, since lifting it brings back
    // ACTIVATED here and AVAILABLE further down.
    b.SetUsablility(true);
    EXPECT_EQ(b.CurStatus(), Status::UNUSABLE);
    EXPECT_EQ(b.mainSprite->spriteKey(), "active") << "a running skill keeps its active icon";
    b.SetUsablility(false);
    EXPECT_EQ(b.CurStatus(), Status::ACTIVATED);

    b.setCurStatus(Status::AVAILABLE);
    b.SetUsablility(true);
    EXPECT_EQ(b.mainSprite->spriteKey(), "inactive");
    // A blocked button shows its inactive sprite with an empty cover, so it cannot be mistaken for
    // one that is cooling down.
    EXPECT_FLOAT_EQ(b.cover->fillAmount(), 0.0f);
    b.SetUsablility(false);
    EXPECT_EQ(b.CurStatus(), Status::AVAILABLE);

    b.setCurStatus(Status::COOLDOWN);
    b.SetUsablility(true);
    EXPECT_EQ(b.CurStatus(), Status::COOLDOWN) << "a knockback leaves a cooling button alone";
    EXPECT_TRUE(b.label->gameObject()->activeSelf());
}

TEST_F(SkillBarTest, TheCooldownLabelAndCover) {
    // From ten up the label is rounded to a whole number, below ten it keeps one decimal, and zero
    // gives no text. The form is picked from the unrounded value: 9.96 is below ten, so it reads
    // "10.0", while 10.0 reads "10".
    const std::pair<float, const char*> cases[] = {{12.6f, "13"}, {4.5f, "4.5"}, {0.4f, "0.4"},
                                                   {0.0f, ""},    {10.0f, "10"}, {9.96f, "10.0"}};
    for (auto [value, text] : cases) EXPECT_EQ(UISkillController::CoolDownText(value), text) << value;

    SpellBook_Charge* book = knight->ChargeSpell();
    ASSERT_NE(book, nullptr);
    bar->skill_0.setCurStatus(Status::COOLDOWN);
    book->coolDown = 10.0f;
    // With the modifier at zero the full cooldown is a plain 10 seconds, so 4 seconds left must
    // fill 4 / 10 = 0.4 of the cover.
    book->modCoolDown = 0.0f;
    bar->OnSpellCoolDown(book, 4.0f);
    EXPECT_EQ(bar->skill_0.label->text(), "4.0");
    EXPECT_FLOAT_EQ(bar->skill_0.cover->fillAmount(), 0.4f);
    book->coolDown = 0.0f;
    bar->OnSpellCoolDown(book, 4.0f);
    EXPECT_FLOAT_EQ(bar->skill_0.cover->fillAmount(), 0.0f) << "no cooldown: an empty cover, no division";
}

TEST_F(SkillBarTest, AReadyBookWaitsOutTheKnockback) {
    SpellBook_Charge* book = knight->ChargeSpell();
    bar->skill_0.setCurStatus(Status::COOLDOWN);
    knight->setCurState(PlayerController::State::KNOCKBACK);
    // The state is written straight into the book and the event is delivered by hand, so the bar's
    // reaction is tested without a real cooldown running out.
    book->_curState = SpellBook::State::Available;
    bar->OnSpellBookState(book);
    bar->OnSpellBookState(book);  // a second event replaces the waiting routine
    // The button must keep cooling for as long as the knight is knocked back, even though its book
    // is already available.
    StepFrames(3, kFrame);
    EXPECT_EQ(bar->skill_0.CurStatus(), Status::COOLDOWN);
    knight->setCurState(PlayerController::State::BATTLE);
    // Nothing is sent to the bar again. The routine left waiting by the earlier event has to
    // notice the knight's new state by itself within these frames.
    StepFrames(2, kFrame);
    EXPECT_EQ(bar->skill_0.CurStatus(), Status::AVAILABLE);

    book->_curState = SpellBook::State::Activated;
    // An activated book is shown at once, with no frame stepped between the event and the check.
    bar->OnSpellBookState(book);
    EXPECT_EQ(bar->skill_0.CurStatus(), Status::ACTIVATED);
}

TEST_F(SkillBarTest, APotionAtFullHealthStartsItsCooldownButReportsNothing) {
    ItemData::ItemPtr tonic = init->curItemData()->GetArmourByName("Healing Tonic");
    ASSERT_TRUE(tonic);
    // The item has to be in the inventory before it can be equipped, and it is equipped before the
    // stage is entered so that the knight goes into the fight carrying it.
    inventory->Add(std::make_shared<ItemData::SimpleItem>(tonic->id, 1), false, false);
    bool dual = false;
    ASSERT_TRUE(inventory->Equip(tonic->id, dual));
    EnterStage(kLongStage);
    UntilFight();
    bar->skill_2.setCurStatus(Status::AVAILABLE);
    // Here the flags mean "usable", the reverse of the single button's SetUsablility: the third
    // one is false and the potion becomes UNUSABLE. CheckSkillUsability then works the state out
    // afresh and frees the button.
    bar->SetSkillsUsablility(true, true, false);
    EXPECT_EQ(bar->skill_2.CurStatus(), Status::UNUSABLE) << "the set-up's call holds the potion back";
    bar->CheckSkillUsability();
    EXPECT_EQ(bar->skill_2.CurStatus(), Status::AVAILABLE);

    // The cast is to a reference, so a backend of another kind throws and fails the test instead
    // of yielding a null pointer.
    auto& device = dynamic_cast<engine::HeadlessAudioBackend&>(engine::AudioManager::Get().backend());
    // Counts the potion sounds among all calls the device has recorded. The count is a running
    // total, so 0 after the first drink and 1 after the second means exactly one new sound.
    auto gulps = [&] {
        int n = 0;
        for (const auto& c : device.calls())
            if (c.op == engine::AudioOp::PlaySound && c.id == "SFX_player_skill_potion") ++n;
        return n;
    };
    knight->charStats()->setHP(knight->charStats()->MAXHP());
    // The return value tells whether the potion healed, not whether it was spent. At full health
    // it is false, yet the book goes on cooldown and the potion is noted as the latest skill.
    EXPECT_FALSE(bar->UsePotionSkill());
    EXPECT_EQ(knight->PotionSpell()->CurState(), SpellBook::State::CoolDown);
    EXPECT_EQ(bar->latestSkill(), UISkillController::Skill::POTION);
    EXPECT_EQ(gulps(), 0) << "a potion that heals nothing is not heard";

    // The same potion on a wounded knight is.
    knight->PotionSpell()->Deactivate();
    bar->skill_2.setCurStatus(Status::AVAILABLE);
    knight->charStats()->setHP(1.0f);
    EXPECT_TRUE(bar->UsePotionSkill());
    EXPECT_EQ(gulps(), 1);
}

TEST_F(SkillBarTest, IconsFollowTheChosenCategoryAndAStaleIndexCountsAsNone) {
    // The controller is never handed to the bar. SetupIcon has to find it in the scene.
    auto* perks = engine::GameObject::Create("Perks")->AddComponent<SkillPerkController>();
    SkillPerkCategory cat;
    cat.iconPath = "Sprites/UI/Skills/btn_skill_icon_01_active";
    perks->chargeSkillPerk = {cat};
    slot->skillChargeIndex = 0;
    // The block list is left empty, so index 7 points past its end. It must be treated like no
    // choice at all: a null ChosenBlock and the default icon, with no read outside the list.
    slot->skillBlockIndex = 7;
    bar->SetupIcon();
    EXPECT_EQ(bar->skill_0.activeSprite,
              Quillora::Resources::KeyOf("Sprites/UI/Skills/btn_skill_icon_01_active"));
    EXPECT_TRUE(bar->skill_0.inactiveSprite.empty())
        << "the grey copy of a perk icon is looked up under SkillsGrayscale";
    EXPECT_EQ(bar->skill_1.activeSprite,
              Quillora::Resources::KeyOf("Sprites/UI/Skills/btn_skill_icon_01_active"))
        << "an index outside the block list is the default shield icon";
    EXPECT_EQ(perks->ChosenBlock(), nullptr);

    ItemData::ItemPtr tonic = init->curItemData()->GetArmourByName("Healing Tonic");
    inventory->Add(std::make_shared<ItemData::SimpleItem>(tonic->id, 1), false, false);
    bool dual = false;
    inventory->Equip(tonic->id, dual);
    bar->SetupIcon();
    EXPECT_EQ(bar->skill_2.activeSprite, Quillora::Resources::KeyOf("Sprites/UI/Skills/potion_healing"));
    tonic->name = "../../secret tonic";
    // A marker value: if SetupIcon wrote anything to the sprite, even an empty key, the marker
    // would be gone. The rejected name has to leave the field untouched.
    bar->skill_2.activeSprite = "kept";
    bar->SetupIcon();
    EXPECT_EQ(bar->skill_2.activeSprite, "kept") << "a name that leaves the sprite folder is no icon";
}

TEST_F(SkillBarTest, AChosenChargePerkTakesTheChargeIconAndCastsInTheNextRoute) {
    auto* root =
        Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    ASSERT_NE(root, nullptr);
    // The flag includes sleeping objects in the search, so the components are found whatever their
    // active state in the loaded root.
    auto* shippedPerks = root->GetComponentInChildren<SkillPerkController>(true);
    auto* shippedLibrary = root->GetComponentInChildren<PlayerSkillbooksLibrary>(true);
    ASSERT_TRUE(shippedPerks && shippedLibrary);
    auto* perks = engine::GameObject::Create("Perks")->AddComponent<SkillPerkController>();
    // The shipped lists are copied into fresh scene objects, so the test runs on real perk data
    // without bringing the whole main scene to life.
    perks->chargeSkillPerk = shippedPerks->chargeSkillPerk;
    perks->blockSkillPerk = shippedPerks->blockSkillPerk;
    engine::GameObject::Create("Library")->AddComponent<PlayerSkillbooksLibrary>()->skillbookInfos =
        shippedLibrary->skillbookInfos;
    ASSERT_FALSE(perks->chargeSkillPerk.empty());
    const SkillPerkCategory chosen = perks->chargeSkillPerk[0];
    // One perk in the category is what makes the later counts exact: one equipped perk on the
    // knight and one skillbook under the charge.
    ASSERT_EQ(chosen.skillPerks.size(), 1u);
    slot->level = 30;
    slot->skillChargeIndex = 0;

    bar->SetupIcon();
    EXPECT_EQ(bar->skill_0.activeSprite, Quillora::Resources::KeyOf(chosen.iconPath));

    ItemData::ItemPtr sword = init->curItemData()->GetArmourByName("Squire Sword");
    ASSERT_TRUE(sword);
    inventory->Add(std::make_shared<ItemData::SimpleItem>(sword->id, 1), false, false);
    bool dual = false;
    ASSERT_TRUE(inventory->Equip(sword->id, dual));
    // The town hands the chosen perks to the knight as he leaves; its object stays asleep here.
    auto* townGo = engine::GameObject::Create("Town");
    townGo->SetActive(false);
    townGo->AddComponent<VillageController>()->EquipSkillPerks();
    ASSERT_EQ(knight->equippedPerks.size(), 1u);

    // The perks are handed over before the stage is entered, since the fight's charge book is
    // expected to carry the perk's skillbook already.
    EnterStage(kLongStage);
    UntilFight();
    SpellBook_Charge* charge = knight->ChargeSpell();
    ASSERT_NE(charge, nullptr);
    auto books = charge->gameObject()->GetComponentsInChildren<BaseSkillbook>(true);
    ASSERT_EQ(books.size(), 1u) << "the perk's skillbook sits under the charge";
    BaseSkillbook* perkBook = books[0];
    EXPECT_EQ(perkBook->PerkType(), chosen.skillPerks[0].perk);
    EXPECT_EQ(perkBook->getSkillType(), SkillType::SKILL_POST_ATTACK_BIND) << "a weapon perk in skill mode";
    // The stage sends no enemy, so the knight's blow lands on one standing in front of him.
    auto* foe = engine::GameObject::Create("Foe");
    foe->setTag("Enemy");
    foe->transform()->setPosition({KnightX() + 60.0f, -210.0f, 0.0f});
    DamageInfo blow;
    blow.attacker = engine::Ref<engine::Transform>(knight->transform());
    blow.victim = engine::Ref<engine::Transform>(foe->transform());
    blow.damage = 10.0f;
    // The blow is reported through the knight directly. With no charge running, the perk's book
    // must stay without a cast.
    knight->FireAttackOpponent(blow);
    EXPECT_FALSE(perkBook->castSkillInfo) << "a blow outside the charge casts nothing";

    auto swordInfo = std::make_shared<ArmorInfo>();
    swordInfo->weaponType = WeaponType::SWORD;
    charge->ActivateOnSelf(knight->transform(), swordInfo);
    ASSERT_TRUE(charge->spawnedSpellEffect) << "the charge runs";
    // The very same blow is sent again. The only thing changed in between is the running charge,
    // so the cast can be put down to it.
    knight->FireAttackOpponent(blow);
    ASSERT_TRUE(perkBook->castSkillInfo) << "the charged knight's blow casts the perk";
    EXPECT_EQ(perkBook->castSkillInfo->target.get(), foe->transform());
    EXPECT_TRUE(perkBook->IsCoolDowning());
}

TEST_F(SkillBarTest, EachHintStandsOverItsOwnButtonPointingDown) {
    auto* tipGo = engine::GameObject::CreateWith<engine::RectTransform>("tooltip", bar->gameObject());
    auto* tip = tipGo->AddComponent<UITooltipChild>();
    tip->content = engine::Ref<engine::RectTransform>(
        engine::GameObject::CreateWith<engine::RectTransform>("content", tipGo)
            ->GetComponent<engine::RectTransform>());
    bar->skillTooltip = engine::Ref<UITooltipChild>(tip);
    // The expected horizontal place of each hint, by button index. Height and arrow direction are
    // the same for all three.
    const float x[] = {-280.0f, 0.0f, 280.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Buttons 1 and 2 start disabled, and a disabled button refuses its hint.
        bar->Btn(i)->setCurStatus(Status::AVAILABLE);
        ASSERT_TRUE(bar->BlinkSkill(i, true));
        EXPECT_EQ(bar->currentShowingTooltipIndex, i);
        EXPECT_FLOAT_EQ(tip->finalPosition.x, x[i]);
        EXPECT_FLOAT_EQ(tip->finalPosition.y, 70.0f);
        EXPECT_FLOAT_EQ(tip->content->localPosition().x, x[i]);
        EXPECT_EQ(tip->arrowDirection, UITooltipChild::DisplayDir::BOTTOM);
        // Stopping this button's hint takes the bubble away, so the next one can stand elsewhere.
        EXPECT_FALSE(bar->BlinkSkill(i, false));
        // The bubble is given time to finish hiding, because the next pass reuses the same tooltip
        // at another place.
        StepFrames(30);
        EXPECT_FALSE(tip->Showed());
    }
}

// The result says whether a hint is now showing. It is therefore false for index 3, which has no
// button, for a disabled button, and also when a hint is being switched off.
TEST_F(SkillBarTest, HintsShowOnlyOnUsableButtons) {
    EXPECT_FALSE(bar->BlinkSkill(3, true));
    EXPECT_FALSE(bar->BlinkSkill(1, true)) << "a disabled button shows no hint";
    EXPECT_TRUE(bar->BlinkSkill(0, true));
    EXPECT_FALSE(bar->BlinkSkill(0, false));
}

}  // namespace
