// The name entry: cleaning and the confirm switch, where each use stores its name, and the
// division rename that keeps the old name unless the server accepts the new one.
#include <gtest/gtest.h>

#include "game/divisions/DivisionController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIPlayerName.h"
#include "game/services/NativeMessageController.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;
using engine::RectTransform;

class PlayerName : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        main = GameObject::Create("Main")->AddComponent<MainController>();
        messages = GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        division = GameObject::Create("Division")->AddComponent<DivisionController>();
        GameObject* root = GameObject::CreateWith<RectTransform>("Player Name");
        root->SetActive(false);
        entry = root->AddComponent<UIPlayerName>();
        GameObject* fieldGo = GameObject::CreateWith<RectTransform>("Field", root);
        entry->inputField = engine::Ref<engine::InputField>(fieldGo->AddComponent<engine::InputField>());
        GameObject* confirm = GameObject::CreateWith<RectTransform>("Confirm", root);
        entry->btnConfirm = engine::Ref<engine::Button>(confirm->AddComponent<engine::Button>());
        root->SetActive(true);
    }
    SaveSlot& Slot() { return *main->saveSlot(); }
    bool ConfirmOn() { return entry->btnConfirm->interactable(); }
    void Type(const std::string& text) { entry->OnValueChanged(text); }

    MainController* main = nullptr;
    NativeMessageController* messages = nullptr;
    DivisionController* division = nullptr;
    UIPlayerName* entry = nullptr;
};

TEST_F(PlayerName, CleaningRemovesSpacesUpperCasesAndKeepsWholeCharacters) {
    EXPECT_EQ(entry->inputField->characterLimit(), 12);
    struct Case {
        std::string typed, cleaned;
        bool confirm;
    };
    const Case cases[] = {
        {"a b", "AB", true},
        {"a ", "A", false},
        {"   ", "", false},
        {"abcdefghijklmnop", "ABCDEFGHIJKL", true},
        {"\xc3\xa9l\xc3\xa8ve", "\xc3\xa9L\xc3\xa8VE", true},  // accents stay whole
        {"\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f"
         "\xe6"
         "\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b",
         "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f"
         "\xe6"
         "\x98\x8e\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e",
         true},                              // 13 wide characters cut to 12, never mid-character
        {"ab\xff", "AB\xef\xbf\xbd", true},  // a broken byte becomes the replacement character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(entry->inputField->text(), c.cleaned);
        EXPECT_EQ(ConfirmOn(), c.confirm);
    }
}

TEST_F(PlayerName, RegistrationStoresTheNameAsEditedUnlessTheDivisionRecordIsInvalid) {
    entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
    EXPECT_FALSE(ConfirmOn());
    entry->OnEndEdit("sir lance");
    ASSERT_TRUE(Slot().playerProfile);
    EXPECT_EQ(Slot().playerProfile->name, "SIRLANCE");
    EXPECT_TRUE(ConfirmOn());

    Slot().divisionInvalid = true;
    entry->OnEndEdit("other");
    EXPECT_EQ(Slot().playerProfile->name, "SIRLANCE");
}

TEST_F(PlayerName, DiceOnAnEmptyListDoesNothingAndOtherwiseFillsAndStores) {
    entry->randomNameList = {};
    entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
    entry->OnBtn_Random();
    EXPECT_EQ(entry->inputField->text(), "");
    entry->randomNameList = {"Bo Ra"};  // not an id: the text comes back unchanged
    entry->Setup(UIPlayerName::KeyInType::REGISTRATION);
    entry->OnBtn_Random();
    EXPECT_EQ(entry->inputField->text(), "BORA");
    EXPECT_EQ(Slot().playerProfile->name, "BORA");
    EXPECT_TRUE(ConfirmOn());
}

TEST_F(PlayerName, DivisionRenameKeepsTheOldNameUntilTheServerAccepts) {
    Slot().playerProfile = std::make_shared<PlayerProfile>();
    Slot().playerProfile->name = "OLDNAME";
    entry->Setup(UIPlayerName::KeyInType::DIVISION);
    Type("new name");
    entry->OnEndEdit("new name");
    EXPECT_EQ(Slot().playerProfile->name, "OLDNAME");  // not written while editing

    entry->OnBtn_Confirm();
    StepFrames(2);
    ASSERT_NE(messages->showing(), nullptr);
    messages->Answer(0);  // yes: submits; no server is set, so the request fails
    EXPECT_EQ(Slot().playerProfile->name, "OLDNAME");
    StepFrames(2);
    ASSERT_NE(messages->showing(), nullptr);  // the division controller's error message
    messages->Answer(0);

}

}  // namespace
}  // namespace popup_test
