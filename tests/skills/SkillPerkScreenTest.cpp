// The "Skills" screen from the bundle's template: choosing and clearing a category with their
// sounds, a locked category, a stale saved index, the block tab's badge and the row that scrolls
// only past three categories.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/assets/Bundle.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/skills/SkillPerkController.h"
#include "game/skills/UISkillPerk.h"
#include "game/skills/UISkillPerkSlot.h"
#include "tests/presentation/PopupFixture.h"

namespace {

using engine::GameObject;

// Opens the popup through the popup manager, calls the screen's button handlers directly, and
// reads the result back from the save slot, the labels, the slots and the recorded sounds.
// Categories are made here with a description id derived from the title, so "c0" gives "c0_desc".
// The save slot and the category lists are shared with the screen: a test changes them first, and
// then opens the popup or presses a tab so that the screen reads them again.
SkillPerkCategory Category(const char* title, int unlock, SkillPerkUIType ui) {
    SkillPerkCategory c;
    c.title = title;
    c.description = std::string(title) + "_desc";
    c.uiType = ui;
    c.iconPath = "Sprites/UI/Skills/perk_block_heal";
    c.unlockLevelCondition = unlock;
    return c;
}

class SkillPerkScreenTest : public popup_test::PopupFixture {
  protected:
    void SetUp() override {
        popup_test::PopupFixture::SetUp();
        GameObject::Create("Resources")->AddComponent<Quillora::Resources>();
        auto* init = GameObject::Create("Init")->AddComponent<InitController>();
        // The character data and the state are put in by hand below, so the controller's own
        // routines must not go on running beside them.
        init->StopAllRoutines();
        init->_curCharData = CharData::Load();
        init->setCurState(InitController::State::Game);
        main = GameObject::Create("Main")->AddComponent<MainController>();
        slot = main->saveSlot();
        // Level 12 falls between the unlock levels: c0 (5), b0 (5) and b1 (10) are open, while c1
        // (15) and b2 (20) stay locked.
        slot->level = 12;
        perks = GameObject::Create("Perks")->AddComponent<SkillPerkController>();
        perks->chargeSkillPerk = {Category("c0", 5, SkillPerkUIType::CHARGE),
                                  Category("c1", 15, SkillPerkUIType::CHARGE)};
        perks->blockSkillPerk = {Category("b0", 5, SkillPerkUIType::BLOCK),
                                 Category("b1", 10, SkillPerkUIType::BLOCK),
                                 Category("b2", 20, SkillPerkUIType::BLOCK)};
        skills_ =
            engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/Popups/Skills.template");
        ASSERT_TRUE(skills_ && skills_->root());
        // Register gets a plain pointer to the template's root, which is valid only as long as the
        // asset is held.
        Register({skills_->root()});
    }
    void Open() {
        pm->OpenPopup("Skills");
        // The panel is looked up only after these ticks, once the manager has had time to open it.
        Tick(2);
        screen = Panel("Skills")->GetComponent<UISkillPerk>();
        ASSERT_TRUE(screen);
    }
    std::string SubDesc() { return screen->subSkillDescriptionLabel->text(); }
    std::string SubTitle() { return screen->subSkillTitleLabel->text(); }
    // Lists the ids of every sound played so far, oldest first. Nothing is cleared between calls,
    // so tests look at the last entry or compare sizes. The cast throws if the audio backend is
    // not the headless one.
    std::vector<std::string> Sounds() {
        auto& device = dynamic_cast<engine::HeadlessAudioBackend&>(engine::AudioManager::Get().backend());
        std::vector<std::string> out;
        for (const auto& c : device.calls())
            if (c.op == engine::AudioOp::PlaySound) out.push_back(c.id);
        return out;
    }
    // Expected texts come from the same localization lookup, so the tests hold when a translation
    // is edited.
    static std::string Loc(std::string_view id) { return CachedObject::Lm()->GetLocalText(id); }

    MainController* main = nullptr;
    std::shared_ptr<SaveSlot> slot;
    SkillPerkController* perks = nullptr;
    UISkillPerk* screen = nullptr;
    // A member and not a local, so that the template outlives SetUp and its registered root stays
    // valid through the test.
    std::shared_ptr<const engine::TemplateAsset> skills_;
};

TEST_F(SkillPerkScreenTest, ChoosingClearingAndALockedCategory) {
    // -1 stands for no choice, both in the save slot and in the screen's own index.
    slot->skillChargeIndex = -1;
    Open();
    EXPECT_TRUE(slot->new_skill) << "the town's new-skill badge goes";
    const std::vector<UISkillPerkSlot*> slots = screen->Slots();
    ASSERT_EQ(slots.size(), 2u);
    // At level 12 the second category, which needs 15, shows its lock and the first, which needs
    // 5, does not.
    EXPECT_TRUE(slots[1]->lockIcon->gameObject()->activeSelf());
    EXPECT_FALSE(slots[0]->lockIcon->gameObject()->activeSelf());

    screen->SkillButtonClicked(0);
    EXPECT_EQ(slot->skillChargeIndex, 0);
    EXPECT_EQ(Sounds().back(), "SFX_ui_skills_unequip_skill") << "choosing plays the one named unequip";
    EXPECT_TRUE(slots[0]->frame->gameObject()->activeSelf());
    EXPECT_EQ(SubDesc(), Loc("c0_desc"));

    // A second click on the chosen category clears it, so the same call gives the opposite result.
    screen->SkillButtonClicked(0);
    EXPECT_EQ(slot->skillChargeIndex, -1);
    EXPECT_EQ(Sounds().back(), "SFX_ui_skills_equip_skill");
    EXPECT_EQ(SubDesc(), Loc("skill_perk_select_desc")) << "a cleared choice shows the invitation";

    // The count is compared and not the last id, since a repeat of the same sound would leave the
    // last id unchanged.
    const std::size_t before = Sounds().size();
    screen->SkillButtonClicked(1);
    EXPECT_EQ(slot->skillChargeIndex, -1) << "a locked category changes nothing";
    EXPECT_EQ(Sounds().size(), before);
    // The text takes the category's own unlock level as its argument, here 15 for c1.
    EXPECT_EQ(SubDesc(), CachedObject::Lm()->GetLocalText("skill_perk_requirement_level", {"15"}));
    screen->SkillButtonClicked(7);
    EXPECT_EQ(slot->skillChargeIndex, -1) << "an index outside the list is refused";
}

TEST_F(SkillPerkScreenTest, AStaleSavedIndexCountsAsNoChoice) {
    // Only indexes 0 and 1 exist. A value like this has to be dropped on opening, before it is
    // used to pick a category.
    slot->skillChargeIndex = 9;
    Open();
    for (UISkillPerkSlot* s : screen->Slots()) EXPECT_FALSE(s->frame->gameObject()->activeSelf());
    EXPECT_EQ(screen->skillIndex, -1);
    std::string invitation = Loc("skill_perk_select_title");
    // toupper is undefined for negative values, hence the cast to unsigned char first. It works
    // byte by byte.
    for (char& c : invitation) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(SubTitle(), invitation) << "the invitation, in upper case";
}

TEST_F(SkillPerkScreenTest, TheBlockTabsBadgeGoesForGoodAndOnlyALongRowScrolls) {
    // False means the block tab has not been visited yet, which is what keeps the badge showing.
    slot->new_shield_skill = false;
    Open();
    EXPECT_TRUE(screen->newShieldIcon->activeSelf());
    EXPECT_FALSE(screen->subSkillScrollView->horizontal()) << "two categories fit";
    screen->BlockTabButtonClicked();
    EXPECT_TRUE(slot->new_shield_skill);
    EXPECT_FALSE(screen->newShieldIcon->activeSelf());
    EXPECT_FALSE(screen->subSkillScrollView->horizontal()) << "three still fit";
    // The button of the tab on show is disabled and the other one stays usable.
    EXPECT_FALSE(screen->blockButton->interactable());
    EXPECT_TRUE(screen->chargeButton->interactable());
    ASSERT_EQ(screen->Slots().size(), 3u);

    // The list grows while the screen is open, and the tab handler has to be called again before
    // the screen takes it in.
    perks->blockSkillPerk.push_back(Category("b3", 1, SkillPerkUIType::BLOCK));
    screen->BlockTabButtonClicked();
    EXPECT_TRUE(screen->subSkillScrollView->horizontal()) << "four scroll";
    EXPECT_EQ(screen->Slots().size(), 4u);
    screen->ChargeTabButtonClicked();
    // Slots() also returns hidden slots. The longer block tab left more than two, so index 2 can
    // be read here although this tab has two categories.
    const std::vector<UISkillPerkSlot*> slots = screen->Slots();
    EXPECT_TRUE(slots[1]->gameObject()->activeSelf());
    EXPECT_FALSE(slots[2]->gameObject()->activeSelf()) << "slots past the tab's categories hide";

    screen->CloseButtonClicked();
    Tick(10);
    // Opened without the helper, so screen is still the pointer from the first opening and the
    // panel has to survive being closed.
    pm->OpenPopup("Skills");
    Tick(2);
    EXPECT_FALSE(screen->newShieldIcon->activeSelf()) << "gone for good";
}

TEST_F(SkillPerkScreenTest, ThePreviewLivesBrieflyAndPathsOutsideTheBundleLoadNothing) {
    // A looping effect, which would stay unless the screen removed it.
    perks->chargeSkillPerk[0].effectPath = "Prefabs/Particles/Skills/Soul Stack";
    // Saved before opening, so the preview starts with the screen and no click is needed.
    slot->skillChargeIndex = 0;
    Open();
    engine::GameObject* preview = screen->skillEffectGO.get();
    ASSERT_NE(preview, nullptr) << "a saved, unlocked choice previews its effect";
    EXPECT_EQ(preview->transform()->parent(), screen->PlayerAnim()->transform());
    Tick(10);
    EXPECT_TRUE(screen->skillEffectGO) << "still showing after a second";
    // Ten ticks make a second here, so six more bring the preview to at least 1.6 s, past its
    // limit.
    Tick(6);
    EXPECT_FALSE(screen->skillEffectGO) << "the screen removes it after 1.4 s";

    // The paths step out with a leading "..", begin at the root with a slash, or hide the ".." in
    // the middle.
    struct Case {
        const char* icon;
        const char* effect;
    } cases[] = {{"../Sprites/UI/Skills/perk_block_heal", "../Prefabs/Particles/Skills/Soul Heal"},
                 {"/Sprites/UI/Skills/perk_block_heal", "Prefabs/../../Prefabs/Particles/Skills/Soul Heal"}};
    for (const Case& c : cases) {
        perks->chargeSkillPerk[0].iconPath = c.icon;
        perks->chargeSkillPerk[0].effectPath = c.effect;
        UISkillPerkSlot* first = screen->Slots()[0];
        // The icon and the captured log are reset in each round, so that neither check can pass on
        // something left from before.
        first->icon->setSpriteKey("");
        engine::Log::ClearCaptured();
        // Category 0 is still the chosen one, so showing the tab again tries to load both its icon
        // and its preview.
        screen->ChargeTabButtonClicked();
        EXPECT_EQ(first->icon->spriteKey(), "") << c.icon;
        EXPECT_FALSE(screen->skillEffectGO) << c.effect;
        bool iconLine = false, effectLine = false;
        for (const auto& line : engine::Log::Captured()) {
            // The whole line is compared, so the path has to be logged exactly as it was given and
            // not in a tidied form.
            iconLine |= line.text == std::string("Asset not found : ") + c.icon;
            effectLine |= line.text == std::string("Asset not found : ") + c.effect;
        }
        EXPECT_TRUE(iconLine) << c.icon;
        EXPECT_TRUE(effectLine) << c.effect;
    }
}

}  // namespace
