// The title screen: the banner's timings, which buttons it offers with and without a save, the
// start with and without a name, and the delete-save question.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/Instantiate.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIMenuController.h"
#include "game/presentation/UIPlayerName.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;

constexpr const char* kUi = "Assets/SCResources/Prefabs/UI/";

// Puts a real title screen next to the init and main controllers it talks to. The tests press its
// buttons by calling the handlers directly, then step frames until the banner, a popup or a state
// change has caught up.
class TitleScreen : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Start-up has finished; the main controller comes after, so nothing sends it to the town.
        init = GameObject::Create("Init")->AddComponent<InitController>();
        init->StopAllRoutines();
        init->_curGameData = GameData::Load();
        init->_curCharData = CharData::Load();
        init->setCurState(InitController::State::Game);
        main = GameObject::Create("Main")->AddComponent<MainController>();
        // Register gets bare root pointers, so the two popup templates are kept in members that
        // hold them for as long as the test runs.
        names = Load("Popups/Player Name.template");
        confirmation = Load("Popups/Confirmation.template");
        Register({names->root(), confirmation->root()});
        title = engine::Instantiate(Load("Title.template")->root())->GetComponent<UIMenuController>();
    }
    // A failed load is reported with its path through EXPECT, because the ASSERT macros cannot be
    // used in a function that returns a value.
    static std::shared_ptr<const engine::TemplateAsset> Load(const std::string& path) {
        auto t = engine::Bundle::Current()->LoadTemplate(kUi + path);
        EXPECT_TRUE(t && t->root()) << path;
        return t;
    }
    // Replaces the whole profile, so nothing of an earlier one remains. A slot with a named
    // profile is what these tests use as an existing save.
    void Name(const std::string& name) {
        Slot().playerProfile = std::make_shared<PlayerProfile>();
        Slot().playerProfile->name = name;
    }
    SaveSlot& Slot() { return *main->saveSlot(); }
    float BannerY() { return title->titleContainer->localPosition().y; }
    bool StartOn() { return title->startBtn->interactable(); }
    bool DeleteOn() { return title->deleteSaveBtn->interactable(); }
    // Compares the name of the popup now showing, and is false when there is none.
    bool Showing(const std::string& popup) {
        GameObject* g = pm->GetShowingPopup(true);
        return g && g->name() == popup;
    }
    /// Frames of 0.05 s until the condition holds (at most `seconds`).
    bool StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default 5 s allow 5.0 / 0.05 = 100 frames, and the last call to done() still counts a
        // condition met by the final frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.05) && !done(); ++i) StepFrames(1, 0.05);
        return done();
    }

    InitController* init = nullptr;
    MainController* main = nullptr;
    UIMenuController* title = nullptr;
    std::shared_ptr<const engine::TemplateAsset> names, confirmation;
};

TEST_F(TitleScreen, BannerWaitsOffScreenUntilInitAndSlidesInOverHalfASecond) {
    EXPECT_FLOAT_EQ(BannerY(), UIMenuController::kBannerHiddenY);
    // Both buttons are off until Init, so a press cannot come before the title is ready.
    EXPECT_FALSE(StartOn());
    EXPECT_FALSE(DeleteOn());

    title->Init();
    EXPECT_TRUE(StartOn());
    EXPECT_FALSE(DeleteOn()) << "no save to delete";
    // Five frames are 0.25 s, half of the slide. The hidden position is the higher one, so a
    // banner on its way in is already below it.
    StepFrames(5, 0.05);
    EXPECT_LT(BannerY(), UIMenuController::kBannerHiddenY);
    EXPECT_NE(BannerY(), UIMenuController::kBannerShownY) << "still on its way at 0.25 s";
    StepFrames(5, 0.05);
    EXPECT_FLOAT_EQ(BannerY(), UIMenuController::kBannerShownY);

    // A second Init looks at the save again: now that there is a named profile, deleting is
    // offered.
    Name("SIRLANCE");
    title->Init();
    EXPECT_TRUE(DeleteOn());
}

TEST_F(TitleScreen, StartWithoutANameAsksForItAndStartsOnceNamed) {
    title->Init();
    // 12 frames are 0.6 s, so the 0.5 s slide is over before the button is pressed.
    StepFrames(12, 0.05);
    title->OnBtn_Start();
    EXPECT_EQ(title->curState(), UIMenuController::State::SetupPlayerProfile);
    EXPECT_FALSE(StartOn());
    EXPECT_FALSE(DeleteOn());
    // The popup needs some frames to appear. ASSERT stops the test here if it never does, since
    // the lines below use its instance.
    ASSERT_TRUE(StepUntil([&] { return Showing("Player Name"); }));
    UIPlayerName* entry = UIPlayerName::Instance();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->currentType, UIPlayerName::KeyInType::REGISTRATION);
    EXPECT_FALSE(entry->closeButton->activeSelf()) << "a registration cannot be skipped";

    // Typed in lower case with a space on purpose: the saved name has to come out as "SIRLANCE".
    // The test passes the text to OnEndEdit itself, before confirming.
    entry->inputField->setText("sir lance");
    entry->OnEndEdit(entry->inputField->text());
    entry->OnBtn_Confirm();
    // Confirming does not change the state within the same call.
    EXPECT_FALSE(main->isChangingState);
    // The name entry closes 0.6 s later; the title then leaves for the town by itself.
    ASSERT_TRUE(StepUntil(
        [&] { return main->isChangingState || main->CurState() == MainController::State::VILLAGE; }));
    EXPECT_EQ(Slot().playerProfile->name, "SIRLANCE");
    // Ten more frames give the banner the 0.5 s it needs to be fully hidden.
    StepFrames(10, 0.05);
    EXPECT_FLOAT_EQ(BannerY(), UIMenuController::kBannerHiddenY);
}

// Level and world go into the save before the start. toRoute is the expected outcome: true for the
// route, false for the town.
struct StartCase {
    const char* what;
    int level, world;
    bool toRoute;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.what;
}

class TitleStart : public TitleScreen, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TitleStart, HidesTheBannerThenEntersTheTownOrTheRoute) {
    const StartCase& c = GetParam();
    // The knight, the town and its HUD must exist before the start is pressed, because the start
    // restores the knight from the save and may send the town walking to battle.
    auto* knight = GameObject::Create("Knight")->AddComponent<PlayerController>();
    auto* town = GameObject::Create("Town")->AddComponent<VillageController>();
    GameObject::Create("Hud")->AddComponent<UIVillageController>();
    Name("SIRLANCE");
    Slot().level = c.level;
    Slot().setCurrentWorldIndex(c.world);
    title->Init();
    StepFrames(12, 0.05);

    title->OnBtn_Start();
    EXPECT_FALSE(StartOn());
    EXPECT_FALSE(DeleteOn());
    // The requested ids show that the sound was asked for, and the empty list of missing ids that
    // it was also found.
    const std::vector<std::string>& heard = engine::AudioManager::Get().requestedIds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "SFX_button_start"), heard.end());
    EXPECT_TRUE(engine::AudioManager::Get().missingIds().empty()) << "the start's sound is in the table";
    StepFrames(5, 0.05);
    EXPECT_LT(BannerY(), UIMenuController::kBannerHiddenY) << "the banner takes 0.5 s to leave";
    // With the five frames above this makes 11 frames or 0.55 s, just past the 0.5 s the banner
    // takes.
    StepFrames(6, 0.05);
    EXPECT_FLOAT_EQ(BannerY(), UIMenuController::kBannerHiddenY);
    EXPECT_EQ(knight->level, c.level) << "the knight is restored from the save";
    EXPECT_EQ(town->walkingTo == VillageController::WalkingTo::BATTLE, c.toRoute);
    // The two ways out exclude each other: on the route the title switches itself off and the main
    // controller stays put, while for the town the title stays enabled and the main controller
    // changes state.
    EXPECT_EQ(title->enabled(), !c.toRoute);
    const bool toTown = main->isChangingState || main->CurState() == MainController::State::VILLAGE;
    EXPECT_EQ(toTown, !c.toRoute);
}

// The route needs both level 1 and a later world. Level 3 in world 1 goes to the town, and so does
// level 1 in world 0; level 1 in world 1 takes the route. Tests are named by index because the
// descriptions hold spaces and commas, which are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(Knights, TitleStart,
                         ::testing::Values(StartCase{"past level 1", 3, 1, false},
                                           StartCase{"fresh, first world", 1, 0, false},
                                           StartCase{"fresh, sent to a later world", 1, 1, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(TitleScreen, DeleteSaveAsksFirstAndOnlyYesDeletes) {
    // No save: the button stays off before and after the question.
    title->Init();
    // The handler is called directly, so the question comes up even though the button itself is
    // off.
    title->OnBtn_DeleteSave();
    ASSERT_TRUE(StepUntil([&] { return Showing("Confirmation"); }));
    EXPECT_FALSE(StartOn());
    // The second button means no. The start button coming back on is the sign that the question is
    // over.
    UIConfirmation::Instance()->Button2Clicked();
    ASSERT_TRUE(StepUntil([&] { return StartOn(); }));
    EXPECT_FALSE(DeleteOn());
    EXPECT_FALSE(pm->AnyPopupInQueue());

    Name("SIRLANCE");
    // The revision is set to 41 so that the value written after a yes can be told apart: it must
    // be one higher.
    Slot().saveSlotRevision = 41;
    // The save was added without another Init, so the buttons are refreshed by hand once the slot
    // has changed.
    title->EnableButtons(true);
    title->OnBtn_DeleteSave();
    ASSERT_TRUE(StepUntil([&] { return Showing("Confirmation"); }));
    EXPECT_FALSE(UIConfirmation::Instance()->desc->text().empty()) << "the dialog says what it asks";
    // Closing the dialog counts as a no: the save remains and the delete button comes back.
    UIConfirmation::Instance()->CloseButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return DeleteOn(); }));
    EXPECT_EQ(engine::PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, ""), "");

    title->OnBtn_DeleteSave();
    ASSERT_TRUE(StepUntil([&] { return Showing("Confirmation"); }));
    // The first button means yes. The new revision, 41 + 1 = 42, is checked without stepping a
    // frame, so it has to be written during the click itself.
    UIConfirmation::Instance()->Button1Clicked();
    EXPECT_EQ(engine::PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, ""), "42")
        << "the next game outranks every copy of the deleted one";
}

}  // namespace
}  // namespace popup_test
