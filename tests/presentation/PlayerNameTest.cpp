// The name entry: cleaning and the confirm switch, where each use stores its name, the shake
// at the character limit, the pet's name and preview, and the division rename that keeps the
// old name unless the server accepts the new one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "engine/assets/Bundle.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/HttpService.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "game/frame/InitController.h"
#include "game/playerdata/CharData.h"
#include "game/town/NPCController.h"
#include "support/HttpSteps.h"
#include "support/LoopbackServer.h"

#include "game/divisions/DivisionController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIPlayerName.h"
#include "game/services/NativeMessageController.h"
#include "support/NativeAlerts.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;

// Opens the shipped name popup for each test and drives its entry through the same handlers the UI
// calls. Typed text goes through OnValueChanged, which cleans it and sets the confirm switch;
// OnEndEdit and OnBtn_Confirm then decide whether and where it is stored. Setup picks the use
// (registration, pet or division), so it is called after the data it reads is in place. The
// results are read from Main's save slot, the pet's save, the popup's state and the alerts shown.
// DivisionRename inherits this set-up and adds a local server.
class PlayerName : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        main = GameObject::Create("Main")->AddComponent<MainController>();
        messages = GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        division = GameObject::Create("Division")->AddComponent<DivisionController>();
        // The bundle's own popup, so its parts and bindings are what the game ships.
        names_ = engine::Bundle::Current()->LoadTemplate(
            "Assets/SCResources/Prefabs/UI/Popups/Player Name.template");
        // An assert, because the lines below dereference the template's root.
        ASSERT_TRUE(names_ && names_->root());
        Register({names_->root()});
        pm->OpenPopup("Player Name");
        popup = Panel("Player Name");
        entry = popup->GetComponent<UIPlayerName>();
        // The text object inside the input field, which is also what the shake moves.
        shown = entry->inputField->textComponent();
    }
    // Dereferences without a check, so it may be used only while Main has a save slot.
    SaveSlot& Slot() { return *main->saveSlot(); }
    bool ConfirmOn() { return entry->btnConfirm->interactable(); }
    bool Showing() { return Anim("Player Name")->isShowing; }
    // Passes the whole new content of the field, not one more character.
    void Type(const std::string& text) { entry->OnValueChanged(text); }

    /// One frame of 0.05 s in which a key goes down and a character is typed.
    void Press() {
        engine::Input::state().InjectKeyDown(engine::Key::Space);
        engine::Input::state().InjectText("x");
        StepFrames(1, 0.05);
        // The release comes after the frame, so the next Press counts as a fresh key press and not
        // as a key still held.
        engine::Input::state().InjectKeyUp(engine::Key::Space);
    }
    // Looks for any tween on the text's transform, so another animation on it would count as a
    // shake too.
    bool Shaking() { return engine::Tweens::IsTweeningTarget(shown->transform()); }

    // Shared ownership keeps the template loaded for the whole test, since its root was handed to
    // Register.
    std::shared_ptr<const engine::TemplateAsset> names_;
    GameObject* popup = nullptr;
    engine::Text* shown = nullptr;
    MainController* main = nullptr;
    NativeMessageController* messages = nullptr;
    DivisionController* division = nullptr;
    UIPlayerName* entry = nullptr;
};

TEST_F(PlayerName, CleaningRemovesSpacesUpperCasesAndKeepsWholeCharacters) {
    EXPECT_EQ(entry->inputField->characterLimit(), 12);
    struct Case {
        // confirm is the expected state of the button after cleaning. One remaining character is
        // too few and two are enough: "a b" becomes AB and turns it on, while "a " becomes A and
        // leaves it off.
        std::string typed, cleaned;
        bool confirm;
    };
    // The limit counts characters, not bytes: the wide characters take three bytes each, so the 12
    // that are kept fill 36 bytes. A cut at 12 bytes would leave only four of them.
    const Case cases[] = {
        {"a b", "AB", true},
        {"a ", "A", false},
        {"   ", "", false},
        {"abcdefghijklmnop", "ABCDEFGHIJKL", true},
        {"\xc3\xa9l\xc3\xa8ve", "\xc3\x89L\xc3\x88VE", true},  // accents stay whole, upper-cased too
        {"\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f"
         "\xe6"
         "\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b",
         "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f"
         "\xe6"
         "\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e",
         true},                              // 13 wide characters cut to 12, never mid-character
        {"ab\xff", "AB\xef\xbf\xbd", true},  // a broken byte becomes the replacement character
    };
    // One entry takes all the cases in turn, so the confirm switch also has to go off again after
    // a valid name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(entry->inputField->text(), c.cleaned);
        EXPECT_EQ(ConfirmOn(), c.confirm);
    }
}

TEST_F(PlayerName, ControlCharactersAreStrippedFromNames) {
    // Only the control characters go; printable text around them stays, so [31M survives the loss
    // of its escape. The C1 line break is two bytes in UTF-8, so both must be removed together or
    // a broken character would remain.
    const std::pair<std::string, std::string> cases[] = {
        {"a\tb\nc\x01", "ABC"},
        {"\x1b[31mred", "[31MRED"},  // an escape sequence loses its escape
        {"x\x7fy\xc2\x85z", "XYZ"},  // delete and a C1 line break
        {"\r\n", ""},
    };
    for (const auto& [typed, cleaned] : cases) {
        SCOPED_TRACE(typed);
        Type(typed);
        EXPECT_EQ(entry->inputField->text(), cleaned);
    }
}

TEST_F(PlayerName, RegistrationStoresTheNameAsEditedUnlessTheDivisionRecordIsInvalid) {
    entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
    EXPECT_FALSE(ConfirmOn());
    // Ending the edit is enough to store a registration name, without a confirm. The raw text is
    // passed in, so cleaning happens on this path too.
    entry->OnEndEdit("sir lance");
    ASSERT_TRUE(Slot().playerProfile);
    EXPECT_EQ(Slot().playerProfile->name, "SIRLANCE");
    EXPECT_TRUE(ConfirmOn());

    Slot().divisionInvalid = true;
    // With the division record marked invalid the new name is not written, and the stored one
    // stays as it was.
    entry->OnEndEdit("other");
    EXPECT_EQ(Slot().playerProfile->name, "SIRLANCE");
}

TEST_F(PlayerName, DiceOnAnEmptyListDoesNothingAndOtherwiseFillsAndStores) {
    entry->randomNameList = {};
    entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
    entry->OnBtn_Random();
    EXPECT_EQ(entry->inputField->text(), "");
    // A single entry makes the random pick predictable. Its space and lower case show that a
    // picked name is cleaned like a typed one, and the profile is updated without a separate end
    // of edit.
    entry->randomNameList = {"Bo Ra"};  // not an id: the text comes back unchanged
    entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
    entry->OnBtn_Random();
    EXPECT_EQ(entry->inputField->text(), "BORA");
    EXPECT_EQ(Slot().playerProfile->name, "BORA");
    EXPECT_TRUE(ConfirmOn());
}

TEST_F(PlayerName, RegistrationConfirmNeedsANameThatIsNotOnlySpaces) {
    entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
    // Setting the text without notifying skips the cleaning, so the spaces reach the confirm
    // handler, which has to reject them by itself.
    entry->inputField->SetTextWithoutNotify("   ");
    entry->OnBtn_Confirm();
    // Longer than the 0.6 s an accepted confirm takes to close the popup, so a close started by
    // mistake would be seen.
    Tick(10);
    EXPECT_TRUE(Showing()) << "nothing to confirm";

    entry->inputField->SetTextWithoutNotify("BORA");
    entry->OnBtn_Confirm();
    EXPECT_FALSE(ConfirmOn()) << "one confirm only";
    // Stops scaled time, so the popup can close only if its delay runs on unscaled time.
    engine::Time::setTimeScale(0.0f);
    Tick(5);
    EXPECT_TRUE(Showing());
    Tick(2);  // 0.6 s of unscaled time
    EXPECT_FALSE(Showing());
}

TEST_F(PlayerName, AtTheLimitEveryKeyPressShakesButTheFirst) {
    // Exactly 12 characters, the field's limit, placed without running the change handler.
    entry->inputField->SetTextWithoutNotify("ABCDEFGHIJKL");
    Press();
    EXPECT_FALSE(Shaking()) << "the first press that finds the text full";
    Press();
    EXPECT_TRUE(Shaking());
    // 12 frames of 0.05 s, 0.6 s in all, let the shake finish. The press after it shakes at once,
    // so the exception for the first press does not come back while the text stays full.
    StepFrames(12, 0.05);
    EXPECT_FALSE(Shaking());
    Press();
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(entry->inputField->text(), "ABCDEFGHIJKL");
}

TEST_F(PlayerName, APetIsNamedOnConfirmAndKeepsItsNameWhenClosed) {
    auto named = std::make_shared<NPC::Save>();
    named->displayName = "Biscuit";
    named->pet.petName = "OLD";
    // Set before Setup, which reads it to fill the field. The field shows displayName, while
    // confirming writes petName; the two start out different so that the test can tell them apart.
    entry->npcSave = named;
    entry->Setup(UIPlayerName::KeyInType::PET);
    EXPECT_EQ(entry->inputField->text(), "Biscuit");
    EXPECT_TRUE(entry->closeButton->activeSelf());
    EXPECT_FALSE(entry->banner->activeSelf());
    Type("rex");
    entry->OnBtn_Confirm();
    EXPECT_EQ(named->pet.petName, "REX");
    // Marks the name as chosen by the player; it is set together with the name and only on
    // confirm.
    EXPECT_TRUE(named->pet.nameEditted);
    EXPECT_FALSE(ConfirmOn());

    // A fresh save, so nothing left from the confirmed pet can affect the closed one. The typed
    // name lives only in the field until confirm, and closing drops it.
    auto closed = std::make_shared<NPC::Save>();
    closed->pet.petName = "OLD";
    entry->npcSave = closed;
    entry->Setup(UIPlayerName::KeyInType::PET);
    Type("max");
    entry->CloseButtonClicked();
    EXPECT_EQ(closed->pet.petName, "OLD");
    EXPECT_FALSE(closed->pet.nameEditted);
}

TEST_F(PlayerName, ThePreviewShowsThePetThenTheKnightAgain) {
    auto* init = GameObject::Create("Init")->AddComponent<InitController>();
    // Only the character data set on the next line is wanted from this controller, so its routines
    // are stopped and cannot run on during the test.
    init->StopAllRoutines();
    init->_curCharData = CharData::Load();
    GameObject* petGo = GameObject::Create("pet_biscuit");  // the catalogue's pet
    petGo->AddComponent<NPCController>();
    auto* petFigure = GameObject::Create("Figure", petGo)->AddComponent<engine::SkeletonAnimation>();
    // The smallest skeleton the preview can use: one bone and an animation named idle, the one the
    // preview is expected to play on track 0.
    auto petData = engine::SkeletonData::Parse(
        R"({"name": "Pet", "bones": [{"name": "root"}], "animations": [{"name": "idle", "duration": 1.0}]})",
        "pet");
    ASSERT_NE(petData, nullptr);
    petFigure->setSkeletonData(petData);

    entry->npcSave = std::make_shared<NPC::Save>();
    entry->Setup(UIPlayerName::KeyInType::PET);
    // Compares pointers, so the preview must show the pet figure's own skeleton data and not
    // merely something similar.
    EXPECT_EQ(entry->satchelier->skeletonData(), petData);
    ASSERT_NE(entry->satchelier->state(), nullptr);
    EXPECT_EQ(entry->satchelier->state()->GetCurrent(0)->animation().name, "idle");

    // Switching the use must replace the pet's skeleton; otherwise a later registration would
    // still show the pet.
    entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
    ASSERT_NE(entry->satchelier->skeletonData(), nullptr);
    EXPECT_NE(entry->satchelier->skeletonData(), petData);
    EXPECT_EQ(entry->satchelier->skeletonData()->name(), "Knight");
}

// One server answer and what should follow from it: status and reply are sent back as they stand,
// and accepted says whether the new name may be stored.
struct DivisionCase {
    const char* what;
    int status;
    const char* reply;
    bool accepted;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DivisionCase& c, std::ostream* os) {
    *os << c.what;
}

class DivisionRename : public PlayerName, public ::testing::WithParamInterface<DivisionCase> {};

TEST_P(DivisionRename, KeepsTheOldNameUnlessTheServerAccepts) {
    const DivisionCase& c = GetParam();
    testing_support::LoopbackServer server;
    // Answers a post to any path, so the test does not depend on the exact request address. The
    // handler holds c by reference, which is valid because the parameter outlives the test body.
    server.server().Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        res.status = c.status;
        res.set_content(c.reply, "application/json");
    });
    // Has to point at the local server before the confirm, which leads to the request being sent.
    engine::Settings::Get().Set("division_server_url", server.Url("/division/"));
    Slot().playerProfile = std::make_shared<PlayerProfile>();
    Slot().playerProfile->name = "OLDNAME";
    entry->Setup(UIPlayerName::KeyInType::DIVISION);
    Type("new name");
    // Registration stores the name at this point, but a division rename must wait for the server,
    // so the profile still holds OLDNAME.
    entry->OnEndEdit("new name");
    EXPECT_EQ(Slot().playerProfile->name, "OLDNAME") << "not written while editing";

    entry->OnBtn_Confirm();
    StepFrames(2);
    ASSERT_NE(testing_support::ShownAlert(), nullptr);
    testing_support::AnswerAlert(0);  // yes: submits
    // The transfer runs in real time while the frames stand still, so the test waits for it for up
    // to 5 s. The frames stepped afterwards let the game pick up the reply; without them the
    // profile would not have changed yet.
    ASSERT_TRUE(engine::net::HttpService::Find()->WaitForFinishedTransfer(5000));
    StepFrames(testing_support::FramesForAReply() + 1);
    if (c.accepted) {
        EXPECT_EQ(Slot().playerProfile->name, "NEWNAME");
        Tick(10);
        EXPECT_FALSE(Showing()) << "the popup closes after the victory pose";
    } else {
        EXPECT_EQ(Slot().playerProfile->name, "OLDNAME");
        ASSERT_NE(testing_support::ShownAlert(), nullptr) << "the player is told why";
        // The failure message is dismissed first, then ten ticks pass to show that the popup does
        // not close late.
        testing_support::AnswerAlert(0);
        Tick(10);
        EXPECT_TRUE(Showing()) << "open for another name";
    }
}

// Status 200 alone is not enough: the refused case has it too, and only success 1 in the reply
// counts. The tests are named by index because parameter names may hold only letters, digits and
// underscores, and "server error" has a space.
INSTANTIATE_TEST_SUITE_P(Replies, DivisionRename,
                         ::testing::Values(DivisionCase{"accepted", 200, R"({"success": 1})", true},
                                           DivisionCase{"refused", 200, R"({"success": 0})", false},
                                           DivisionCase{"server error", 500, "oops", false}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace popup_test
