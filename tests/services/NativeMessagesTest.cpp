// The message mailbox, the alert wrappers over the phone's alerts, the in-game message panel and
// the busy indicator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/ui/EventHandlers.h"
#include "game/frame/LocalizationManager.h"
#include "game/presentation/PopupManager.h"
#include "game/services/MobileNativeUI.h"
#include "game/services/NativeMessageController.h"
#include "game/services/QMobileNativeMessage.h"
#include "support/EngineFixture.h"

namespace {

using engine::platform::DialogButtonRole;
using engine::platform::NativeDialogs;
using Type = UINativeMessage::NativeMessageType;

constexpr const char* kPanelKey = "Assets/SCResources/Prefabs/UI/Native Message Panel.template";

// A message travels from NativeMessageController::Show through the next frame into NativeDialogs,
// where the test presses a button in the player's place. The callbacks that run are then read from
// ran.
class NativeMessagesTest : public testing_support::EngineFixture {
  protected:
    // The English texts are loaded before the controller is made, because the button labels the
    // tests expect are looked up from them.
    void SetUp() override {
        EngineFixture::SetUp();
        LocalizationManager* lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(SystemLanguage::English));
        StepFrames(1);
        messages = engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
    }
    // Expected texts go through the same lookup as the code under test, so a changed translation
    // does not break a test.
    static std::string L(const char* id) { return LocalizationManager::Instance()->GetLocalText(id); }
    NativeDialogs& dialogs() { return NativeDialogs::Get(); }
    /// A record whose callbacks write their names into `ran`.
    NativeMessageInfo Record(Type type, std::string title, std::vector<std::string> labels) {
        NativeMessageInfo info;
        info.type = type;
        info.title = std::move(title);
        info.description = "text";
        info.labels = std::move(labels);
        // The callbacks capture the fixture, so every copy of the record writes into the same ran.
        info.dismissCallback = [this] { ran.push_back("dismiss"); };
        info.yesCallback = [this] { ran.push_back("yes"); };
        info.noCallback = [this] { ran.push_back("no"); };
        return info;
    }
    // The order is that of the buttons, so an index into this list is also the number to pass to
    // AnswerFront.
    std::vector<std::string> Labels(const engine::platform::PendingDialog& d) {
        std::vector<std::string> out;
        for (const auto& b : d.buttons) out.push_back(b.text);
        return out;
    }

    NativeMessageController* messages = nullptr;
    std::vector<std::string> ran;
};

TEST_F(NativeMessagesTest, MailboxShowsOnlyTheLastMessageOfAFrame) {
    messages->Show(Record(Type::MESSAGE, "first", {"OK"}));
    messages->Show(Record(Type::MESSAGE, "second", {"OK"}));
    // The mailbox has one slot: the second Show replaced the first record, and the flag marks the
    // slot as full until the next frame empties it.
    EXPECT_TRUE(messages->showMessage);
    EXPECT_TRUE(dialogs().pending().empty()) << "Show itself shows nothing";
    StepFrames(1);
    ASSERT_EQ(dialogs().pending().size(), 1u);
    EXPECT_EQ(dialogs().front()->title, "second");
    EXPECT_FALSE(messages->showMessage);
    StepFrames(2);
    EXPECT_EQ(dialogs().pending().size(), 1u) << "an idle mailbox shows nothing more";
}

TEST_F(NativeMessagesTest, InitDropsAPendingMessage) {
    messages->Show(Record(Type::DIALOG, "dropped", {"Yes", "No"}));
    // Init has to come before the next frame, since that frame would hand the message to the
    // platform.
    messages->Init();
    StepFrames(2);
    EXPECT_TRUE(dialogs().pending().empty());
}

// Each case goes the whole way from Show to the pressed button. The press is an index into the
// shown buttons, and runs holds the callbacks expected from it.
TEST_F(NativeMessagesTest, EachTypeShowsItsButtonsAndCallbacks) {
    struct Case {
        const char* name;
        Type type;
        std::vector<std::string> labels;
        bool callbacks;
        std::vector<std::string> shown;
        std::size_t press;
        std::vector<std::string> runs;
    };
    // Missing labels are filled in by position. A DIALOG with just "Sure" keeps it and takes its
    // second button from btn_no; with no labels at all it gets btn_ok and btn_no. A MESSAGE
    // without labels gets btn_ok.
    const Case cases[] = {
        // A DIALOG's alert never runs the dismiss callback.
        {"dialog yes", Type::DIALOG, {"Sure", "Nope"}, true, {"Sure", "Nope"}, 0, {"yes"}},
        {"dialog no", Type::DIALOG, {"Sure", "Nope"}, true, {"Sure", "Nope"}, 1, {"no"}},
        {"message", Type::MESSAGE, {"Fine"}, true, {"Fine"}, 0, {"dismiss"}},
        {"message without callback", Type::MESSAGE, {"Fine"}, false, {"Fine"}, 0, {}},
        {"dialog without callbacks", Type::DIALOG, {"Sure", "Nope"}, false, {"Sure", "Nope"}, 1, {}},
        {"message without labels", Type::MESSAGE, {}, true, {L("btn_ok")}, 0, {"dismiss"}},
        {"dialog with one label", Type::DIALOG, {"Sure"}, true, {"Sure", L("btn_no")}, 1, {"no"}},
        {"dialog without labels", Type::DIALOG, {}, true, {L("btn_ok"), L("btn_no")}, 0, {"yes"}},
        {"localization ids are looked up again",
         Type::MESSAGE,
         {"btn_yes"},
         true,
         {L("btn_yes")},
         0,
         {"dismiss"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        // The log is cleared in each round, so the count below belongs to this case alone.
        engine::Log::ClearCaptured();
        NativeMessageInfo info = Record(c.type, "title", c.labels);
        // An alert without callbacks must still close when it is answered, which the last check of
        // the loop confirms.
        if (!c.callbacks) info.dismissCallback = info.yesCallback = info.noCallback = nullptr;
        messages->Show(info);
        StepFrames(1);
        ASSERT_EQ(dialogs().pending().size(), 1u);
        EXPECT_EQ(Labels(*dialogs().front()), c.shown);
        // The warning comes once per message, not once per missing label: a dialog with 0 labels
        // and 2 shown buttons still logs 1.
        EXPECT_EQ(engine::Log::Count("button labels of the"), c.labels.size() < c.shown.size() ? 1 : 0);
        // Answering also removes the alert, which the next case needs, as it expects exactly one
        // pending.
        ASSERT_TRUE(dialogs().AnswerFront(c.press));
        EXPECT_EQ(ran, c.runs);
        EXPECT_TRUE(dialogs().pending().empty());
    }
}

TEST_F(NativeMessagesTest, WrappersLookTheirTextsUpExceptTheFullTextDialog) {
    QMobileNativeMessage("btn_yes", "finished text", "btn_ok");
    QMobileNativeDialog("btn_yes", "msg", "btn_ok", "btn_no");
    // This overload takes finished texts, so "btn_yes" stays as the title instead of being looked
    // up. The one callback given belongs to the first button.
    QMobileNativeDialog("btn_yes", "msg", "btn_ok", "btn_no", "btn_back", [this] { ran.push_back("yes"); });
    ASSERT_EQ(dialogs().pending().size(), 3u) << "each wrapper shows its alert at once";
    const auto& p = dialogs().pending();
    EXPECT_EQ(p[0].title, L("btn_yes"));
    EXPECT_EQ(p[0].message, "finished text") << "a text that is no id comes back unchanged";
    EXPECT_EQ(Labels(p[0]), (std::vector<std::string>{L("btn_ok")}));
    EXPECT_EQ(Labels(p[1]), (std::vector<std::string>{L("btn_ok"), L("btn_no")}));
    EXPECT_EQ(p[2].title, "btn_yes");
    EXPECT_EQ(Labels(p[2]), (std::vector<std::string>{"btn_ok", "btn_no", "btn_back"}));
    EXPECT_EQ(p[2].buttons[2].role, DialogButtonRole::Neutral);
    // Absent callbacks only close their alerts.
    ASSERT_TRUE(dialogs().AnswerFront(0));
    ASSERT_TRUE(dialogs().AnswerFront(1));
    ASSERT_TRUE(dialogs().Answer(dialogs().front()->id, 2));
    EXPECT_TRUE(ran.empty());
}

// The arguments, the callbacks and the shown buttons each have their own order: labels come in as
// yes, later, no, callbacks as decline, rate, remind, and the buttons appear as no, yes, later.
// The button's role ties them together, so the expected callback is chosen by role.
TEST_F(NativeMessagesTest, RateUsButtonsRunTheirCallbacksWhateverTheirLabels) {
    for (std::size_t press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        ran.clear();
        QMobileNativeRateUs(
            "title", "msg", "yes", "later", "no", [this] { ran.push_back("decline"); },
            [this] { ran.push_back("rate"); }, [this] { ran.push_back("remind"); });
        const auto& d = *dialogs().front();
        ASSERT_EQ(Labels(d), (std::vector<std::string>{"no", "yes", "later"}));
        // The role is copied first, because answering removes the alert that d refers to.
        const DialogButtonRole role = d.buttons[press].role;
        ASSERT_TRUE(dialogs().AnswerFront(press));
        const char* expected = role == DialogButtonRole::Negative   ? "decline"
                               : role == DialogButtonRole::Positive ? "rate"
                                                                    : "remind";
        EXPECT_EQ(ran, std::vector<std::string>{expected});
    }
}

TEST_F(NativeMessagesTest, BusyIndicatorShowsOnlyTheMessage) {
    MobileNativeUI busy;
    busy.ShowPreloader("Title", "Working...");
    EXPECT_TRUE(dialogs().preloaderShown());
    // The title passed to ShowPreloader does not reach the indicator.
    EXPECT_EQ(dialogs().preloaderMessage(), "Working...");
    busy.HidePreloader();
    EXPECT_FALSE(dialogs().preloaderShown());
}

// ---- the in-game panel ----

class MessagePanelTest : public NativeMessagesTest {
  protected:
    // The popup manager and the template key must be in place before Init, which creates the panel
    // from the template and puts it under the popups. If no panel results, the failed ASSERT keeps
    // the test body from running on a null pointer.
    void SetUp() override {
        NativeMessagesTest::SetUp();
        popups = engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        messages->nativeMessagePanel = kPanelKey;
        messages->Init();
        panel = messages->nativeMessagePanelLocal.get();
        ASSERT_NE(panel, nullptr);
    }
    bool Open() { return panel->gameObject()->activeSelf(); }
    bool ChoiceShown(std::size_t i) { return panel->choices[i]->gameObject()->activeSelf(); }
    std::string ChoiceText(std::size_t i) {
        return panel->choices[i]->GetComponentInChildren<engine::Text>(true)->text();
    }
    // The click goes through the choice's own handler, so it also tests the result number stored
    // in the template, which a direct call to ButtonClicked would bypass.
    void Click(std::size_t choice) {
        engine::PointerEventData e;
        panel->choices[choice]->OnPointerClick(e);
    }
    PopupManager* popups = nullptr;
    UINativeMessage* panel = nullptr;
};

TEST_F(MessagePanelTest, InitMakesTheHiddenPanelUnderThePopupsFromTheTemplate) {
    EXPECT_EQ(panel->transform()->parent(), popups->transform());
    EXPECT_FALSE(Open());
    ASSERT_EQ(panel->choices.size(), 2u);

    // Without a template and with no panel in the scene there is nothing to show.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<NativeMessageController>();
    // While the panel is inactive, Init does not find it in the scene. The bare controller has no
    // template key either, so its panel stays empty.
    panel->gameObject()->SetActive(false);
    bare->Init();
    EXPECT_FALSE(bare->nativeMessagePanelLocal);
    // An active panel in the scene is taken as it is.
    panel->gameObject()->SetActive(true);
    bare->Init();
    EXPECT_EQ(bare->nativeMessagePanelLocal.get(), panel);
    // Taking over an active panel also hides it, just as a newly made one starts hidden.
    EXPECT_FALSE(Open());
}

TEST_F(MessagePanelTest, ShowFillsTheChoicesAMessageAfterADialogHidesTheSecond) {
    panel->Show(Record(Type::DIALOG, "Leave?", {"Stay", "Go"}));
    EXPECT_TRUE(Open());
    EXPECT_EQ(panel->titleLabel->text(), "Leave?");
    EXPECT_EQ(panel->descriptionLabel->text(), "text");
    EXPECT_TRUE(ChoiceShown(0) && ChoiceShown(1));
    EXPECT_EQ(ChoiceText(0), "Stay");
    EXPECT_EQ(ChoiceText(1), "Go");
    EXPECT_TRUE(dialogs().pending().empty()) << "the panel is the game's own";

    // The panel is reused without being closed in between, so Show itself has to switch off the
    // second choice left from the dialog.
    panel->Show(Record(Type::MESSAGE, "Note", {"Fine"}));
    EXPECT_EQ(panel->titleLabel->text(), "Note");
    EXPECT_TRUE(ChoiceShown(0));
    EXPECT_FALSE(ChoiceShown(1));
    EXPECT_EQ(ChoiceText(0), "Fine");
}

TEST_F(MessagePanelTest, ButtonClickedRunsTheControllersCallbackAndHides) {
    struct Case {
        int result;
        bool withDismiss;
        std::vector<std::string> runs;
    };
    // Result 7 runs dismiss, 1 runs yes and 2 runs no. Other numbers, here 5 and 0, run nothing.
    // The panel closes in every case, also when the callback is absent.
    for (const Case& c : {Case{7, true, {"dismiss"}}, Case{7, false, {}}, Case{1, true, {"yes"}},
                          Case{2, true, {"no"}}, Case{5, true, {}}, Case{0, true, {}}}) {
        SCOPED_TRACE(c.result);
        ran.clear();
        NativeMessageInfo info = Record(Type::DIALOG, "t", {"No", "Yes"});
        if (!c.withDismiss) info.dismissCallback = nullptr;
        // The panel runs the callbacks of the controller's record, so the record is stored there
        // as well as passed to Show.
        messages->nativeMessageInfo = info;
        panel->Show(info);
        panel->ButtonClicked(c.result);
        EXPECT_EQ(ran, c.runs);
        EXPECT_FALSE(Open());
    }
}

// The first choice answers no and the second yes, so the labels are given in that order too.
TEST_F(MessagePanelTest, TheShippedChoicesSendNoAndYes) {
    NativeMessageInfo info = Record(Type::DIALOG, "t", {"No", "Yes"});
    messages->nativeMessageInfo = info;
    panel->Show(info);
    Click(0);
    EXPECT_EQ(ran, std::vector<std::string>{"no"});
    EXPECT_FALSE(Open());
    // The first click closed the panel, so it is shown again. The list ran is not cleared, which
    // is why the last check expects both answers.
    panel->Show(info);
    Click(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"no", "yes"}));
}

}  // namespace
