// The profile popup from the bundle's template: its tabs, its asset tag while open, and the Stats
// tab showing the save's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Bundle.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/items/UIProfileController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIMainProfile.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;
using State = UIMainProfile::State;

// Builds what the profile reads before any test opens it: a resource cache, character data, a
// filled save and a knight with stats. Open must run before the other helpers, since it sets the
// screen pointer they use.
class Profile : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        cache = GameObject::Create("Resources")->AddComponent<Quillora::Resources>();
        auto* init = GameObject::Create("Init")->AddComponent<InitController>();
        // The start-up routines are stopped so that they can't change the state behind the test.
        // The two things needed from start-up, the character data and the Game state, are set by
        // hand just below.
        init->StopAllRoutines();
        init->_curCharData = CharData::Load();
        init->setCurState(InitController::State::Game);
        main = GameObject::Create("Main")->AddComponent<MainController>();
        // A reference to the main controller's own slot, not a copy, so the figures set here are
        // the ones the popup shows.
        SaveSlot& slot = *main->saveSlot();
        slot.playerProfile = std::make_shared<PlayerProfile>();
        slot.playerProfile->name = "SIRLANCE";
        slot.level = 7;
        // Chosen to give an exact fraction: level 7 needs 512, so 256 fills the bar to 0.5.
        slot.exp = 256;
        slot.coin = 1520;
        slot.gem = 85;
        knight = GameObject::Create("Knight")->AddComponent<PlayerController>();
        // The knight is initialised after the character data and the save are in place, and must
        // come out of it with stats, because the Stats tab and the HP tests read them.
        knight->InitOld();
        ASSERT_NE(knight->charStats(), nullptr);
        // Kept in a member because Register receives only a raw pointer to the root. The shared
        // pointer keeps the template alive for as long as the popup manager may use it.
        profile_ =
            engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/Popups/Profile.template");
        ASSERT_TRUE(profile_ && profile_->root());
        Register({profile_->root()});
    }
    // The screen pointer is looked up again at each opening, after the manager has put the popup
    // up.
    void Open() {
        pm->OpenPopup("Profile");
        screen = Panel("Profile")->GetComponent<UIMainProfile>();
    }
    void Close() {
        screen->OnBtn_Close();
        Tick(10);
    }
    // Looks for the profile's tag in the list of tags the cache has been told to keep.
    bool Tagged() {
        const auto& tags = cache->requiredTags();
        return std::find(tags.begin(), tags.end(), CachedObjectTag::PROFILE) != tags.end();
    }
    bool StatsShown() { return screen->profileStats->gameObject()->activeSelf(); }
    bool BondsShown() { return screen->profileBonds->gameObject()->activeSelf(); }
    // Finds the text anew on each call, by a path below the Stats header. A wrong path gives
    // "<missing>", so the comparison fails with a readable value instead of a crash.
    std::string Label(const char* path) {
        engine::Transform* t = Panel("Profile")->transform()->Find(std::string("Panel/Stats/Header/") + path);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<missing>";
    }

    Quillora::Resources* cache = nullptr;
    MainController* main = nullptr;
    PlayerController* knight = nullptr;
    UIMainProfile* screen = nullptr;
    std::shared_ptr<const engine::TemplateAsset> profile_;
};

TEST_F(Profile, EveryOpeningShowsStatsAndTheTabsSwapPanelsAndButtons) {
    Open();
    EXPECT_EQ(screen->curState(), State::Stats);
    EXPECT_TRUE(StatsShown());
    EXPECT_FALSE(BondsShown());
    // The button of the current tab is the one switched off, so exactly one of the two can be
    // pressed at a time.
    EXPECT_FALSE(screen->btnStats->interactable());
    EXPECT_TRUE(screen->btnBonds->interactable());
    EXPECT_TRUE(Tagged()) << "the profile's assets stay cached while it is open";

    screen->OnBtn_Bonds();
    EXPECT_FALSE(StatsShown());
    EXPECT_TRUE(BondsShown());
    EXPECT_TRUE(screen->btnStats->interactable());
    EXPECT_FALSE(screen->btnBonds->interactable());
    // A marker set by hand. Had the second OnBtn_Bonds run the tab change again, it would have
    // switched this button back on, so finding it still off shows that the call returned early.
    screen->btnStats->setInteractable(false);
    screen->OnBtn_Bonds();  // the current tab again changes nothing
    EXPECT_FALSE(screen->btnStats->interactable());

    Close();
    EXPECT_FALSE(pm->AnyPopupInQueue());
    // Closing leaves both panels off, whichever tab was current. The reopening below must then
    // bring up Stats although Bonds was the last tab chosen.
    EXPECT_FALSE(StatsShown());
    EXPECT_FALSE(BondsShown());
    EXPECT_TRUE(Tagged()) << "kept until the main controller has finished starting";
    Open();
    EXPECT_EQ(screen->curState(), State::Stats);
    EXPECT_TRUE(StatsShown());
    EXPECT_FALSE(BondsShown());
}

TEST_F(Profile, StatsShowTheSaveFiguresAndShareRebuildsThem) {
    // Halved before the opening, so the HP label and the HP bar have a value other than full to
    // show.
    knight->charStats()->setHP(knight->charStats()->MAXHP() / 2.0f);
    Open();
    const auto& stats = knight->charStats();
    EXPECT_EQ(Label("Name"), "SIRLANCE");
    EXPECT_EQ(Label("Level/Value"), "7");
    // HP is a float but is shown rounded down: 37.5 would read "37". STR and VIT are compared as
    // they are.
    const auto whole = [](float v) { return std::to_string(static_cast<long long>(std::floor(v))); };
    EXPECT_EQ(Label("HP/Value"), whole(stats->HP()) + "/" + whole(stats->MAXHP()));
    EXPECT_EQ(Label("STR/Value"), std::to_string(stats->STR()));
    EXPECT_EQ(Label("VIT/Value"), std::to_string(stats->VIT()));
    EXPECT_EQ(Label("Gems/Value"), "85");
    EXPECT_EQ(Label("Coins/Value"), "1520");
    auto* header = screen->profileStats->GetComponentInChildren<UIProfileController>(true);
    ASSERT_NE(header, nullptr);
    // Read with no frame stepped, so the experience bar has to be set at once, unlike the HP bar
    // below.
    EXPECT_FLOAT_EQ(header->expSprite->fillAmount(), 0.5f) << "256 of the 512 that level 7 needs";
    // The HP bar moves to its value over 0.1 s, so it needs time before it can be read.
    Tick(2);
    EXPECT_NEAR(header->hpSprite->fillAmount(), 0.5f, 1e-4f);

    // Changing the save doesn't touch the label by itself. The new figure can only appear because
    // Share rebuilds the header.
    main->saveSlot()->coin = 2000;
    screen->OnBtn_Share();
    EXPECT_EQ(Label("Coins/Value"), "2000");
}

// The profile is refreshed every other frame: an HP fill on its way to a target that stands must
// be left to arrive, not restarted (it then never got there while the refreshes went on).
TEST_F(Profile, RefreshesLeaveAnHpFillOnItsWayToAStandingTarget) {
    Open();
    auto* header = screen->profileStats->GetComponentInChildren<UIProfileController>(true);
    ASSERT_NE(header, nullptr);
    // Lets the fill started by the opening finish, so the next one begins from a bar at rest.
    Tick(5);
    const float maxHp = knight->charStats()->MAXHP();
    const std::string before = Label("HP/Value");
    knight->charStats()->setHP(maxHp / 2.0f);
    // Refreshes before every single frame, which is stricter than the game's every other frame.
    // Eight frames at 1/60 s make about 0.133 s, just over the 0.1 s the fill takes, so even a few
    // restarts would leave it short.
    const auto refreshFor = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            header->UpdateProfile(true);
            StepFrames(1, 1.0 / 60.0);
        }
    };
    refreshFor(8);  // 0.13 s: the 0.1 s fill has arrived
    EXPECT_FLOAT_EQ(header->hpSprite->fillAmount(), 0.5f);
    // The HP label has to follow the new value as well as the bar.
    EXPECT_NE(Label("HP/Value"), before);
    knight->charStats()->setHP(maxHp / 4.0f);  // a new target starts it afresh
    refreshFor(8);
    EXPECT_FLOAT_EQ(header->hpSprite->fillAmount(), 0.25f);
}

TEST_F(Profile, ClosingDropsTheEquipmentIcons) {
    Open();
    auto sprite = std::make_shared<engine::SpriteSource>();
    for (auto& icon : screen->profileStats->itemIcons) icon->setSprite(sprite);
    // Guards the loops around it: with an empty list they would pass without checking anything.
    ASSERT_EQ(screen->profileStats->itemIcons.size(), 4u);
    Close();
    // The popup object outlives its closing, so icons that kept their sprites would hold on to
    // those images while nothing shows them.
    for (auto& icon : screen->profileStats->itemIcons) EXPECT_EQ(icon->sprite(), nullptr);
}

}  // namespace
}  // namespace popup_test
