// The offline reminder, the update prompt, the feedback conditions and the social popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/core/Settings.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Network.h"
#include "engine/registry/Template.h"
#include "engine/ui/Screen.h"
#include "game/frame/CurrentBundleVersion.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/services/FeedbackPopupController.h"
#include "game/services/InternetCheckController.h"
#include "game/services/UISocialPopup.h"
#include "game/services/UIUpdateAvailable.h"
#include "tests/frame/MainControllerFixture.h"
#include "tests/presentation/PopupFixture.h"

namespace {

using engine::platform::NativeDialogs;
using engine::platform::Network;
using engine::platform::NetworkReachability;

// Exercises four separate prompts by calling their components directly and reading what they leave
// behind: queued alerts, active flags, label texts, counters and opened links. Each fixture runs
// its base SetUp first, builds the object under test, and lets a test step time so that queued
// work can happen. The alert queue, the reachability and the list of opened links are reached
// through global accessors, so the helpers drain the alerts they count, and link checks look at
// the end of the list. The social popup tests also need a registered template, because that popup
// is opened by name through the popup manager.
class OfflineReminder : public MainControllerFixture {
  protected:
    // The base SetUp must come first, since the tests raise events on its main controller. Two
    // frames then pass so the new component has been stepped before OnDoneLoading is invoked.
    void SetUp() override {
        MainControllerFixture::SetUp();
        check = engine::GameObject::Create("InternetCheck")->AddComponent<InternetCheckController>();
        StepFrames(2, kFrame);
    }
    // Changing the reachability shows nothing by itself; a test still has to raise OnDoneLoading
    // or a focus gain afterwards.
    void Offline(bool offline) {
        Network::Get().setReachability(offline ? NetworkReachability::NotReachable
                                               : NetworkReachability::ViaLocalAreaNetwork);
    }
    /// How many reminders are up; answers them all.
    int Reminders() {
        int n = 0;
        // Each pass answers the front alert, which brings the next one forward and ends the loop
        // when the queue is empty. The next call therefore counts only newer reminders.
        while (const auto* alert = NativeDialogs::Get().front()) {
            EXPECT_EQ(alert->buttons.size(), 1u);
            // EXPECT_EQ does not stop the test, so this guard keeps the index below from reading
            // an empty button list.
            if (!alert->buttons.empty()) {
                EXPECT_EQ(alert->buttons[0].text, "OK");
            }
            ++n;
            NativeDialogs::Get().AnswerFront(0);
        }
        return n;
    }
    // Converts to the seconds Step takes: Minutes(10) becomes Step(600.0).
    void Minutes(double m) { Step(m * 60.0); }

    InternetCheckController* check = nullptr;
};

TEST_F(OfflineReminder, ShowsAfterTheFirstLoadingAndOnFocusGainsOnlyAfterHalfAnHour) {
    Offline(true);
    main->OnDoneLoading.Invoke();
    EXPECT_EQ(Reminders(), 1);
    main->OnDoneLoading.Invoke();
    EXPECT_EQ(Reminders(), 0) << "only the first loading reminds";

    // Gains every 10 minutes: each moves the stamp, so none reminds.
    for (int i = 0; i < 4; ++i) {
        // Four rounds add up to 40 minutes since the first reminder, more than the half hour. They
        // stay silent because the wait is measured from the previous gain, only 10 minutes back.
        Minutes(10);
        check->FocusChanged(false);
        check->FocusChanged(true);
        EXPECT_EQ(Reminders(), 0) << i;
    }
    Minutes(31);
    check->FocusChanged(true);
    EXPECT_EQ(Reminders(), 1);

    // In a battle nothing shows and the stamp stays.
    main->setCurState(MainController::State::BATTLE);
    // Compared exactly further down, because the value must be left untouched and not merely
    // close.
    const float stamp = check->lastTimeNotify;
    // Forty minutes would be enough for a reminder outside a battle, so only the state can be
    // holding it back.
    Minutes(40);
    check->FocusChanged(true);
    EXPECT_EQ(Reminders(), 0);
    EXPECT_EQ(check->lastTimeNotify, stamp);
    main->setCurState(MainController::State::VILLAGE);

    // Seeing the connection resets: the next offline gain reminds at once.
    Offline(false);
    check->FocusChanged(true);
    // The value -1 stands for no earlier stamp, which lets the next offline gain skip the
    // half-hour wait.
    EXPECT_EQ(check->lastTimeNotify, -1.0f);
    Offline(true);
    // One minute is far below half an hour, so the reminder that follows can only come from the
    // reset.
    Minutes(1);
    check->FocusChanged(true);
    EXPECT_EQ(Reminders(), 1);
}

TEST_F(OfflineReminder, OnlineLoadingShowsNothing) {
    // Offline is not called here, so the test relies on the network counting as reachable from the
    // start.
    main->OnDoneLoading.Invoke();
    EXPECT_EQ(Reminders(), 0);
    check->FocusChanged(true);
    EXPECT_EQ(Reminders(), 0);
}

class UpdatePrompt : public testing_support::EngineFixture {
  protected:
    // English is loaded before the prompt exists, because the description is checked as text. The
    // label and buttons are wired by hand on child objects, so each button can be hidden without
    // hiding the prompt.
    void SetUp() override {
        EngineFixture::SetUp();
        LocalizationManager* lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        StepFrames(1);
        auto* go = engine::GameObject::Create("UpdateAvailable");
        go->AddComponent<PopupAnimation>();
        prompt = go->AddComponent<UIUpdateAvailable>();
        prompt->descriptionLabel =
            engine::Ref<engine::Text>(engine::GameObject::Create("Label", go)->AddComponent<engine::Text>());
        prompt->goToStoreButton = engine::Ref<engine::Button>(
            engine::GameObject::Create("Store", go)->AddComponent<engine::Button>());
        prompt->closeButton = engine::Ref<engine::Button>(
            engine::GameObject::Create("Close", go)->AddComponent<engine::Button>());
        // Starts hidden, so the later activeSelf check proves that ShowPopup itself turned the
        // object on.
        go->SetActive(false);
    }
    UIUpdateAvailable* prompt = nullptr;
};

TEST_F(UpdatePrompt, ShowsTheVersionAndTheCloseButtonOnlyForAnOptionalUpdate) {
    // Both rounds use the same prompt, with the mandatory update first: the close button must be
    // hidden and then come back for the optional one.
    for (bool optional : {false, true}) {
        SCOPED_TRACE(optional);
        prompt->ShowPopup(true, optional);
        StepFrames(2);
        EXPECT_TRUE(prompt->gameObject()->activeSelf());
        EXPECT_EQ(prompt->closeButton->gameObject()->activeSelf(), optional);
        EXPECT_TRUE(prompt->goToStoreButton->gameObject()->activeSelf());
        // Only the version is searched for, so the wording around it may change without breaking
        // the test.
        EXPECT_NE(prompt->descriptionLabel->text().find(CurrentBundleVersion::AndroidVersion()),
                  std::string::npos)
            << prompt->descriptionLabel->text();
    }
    prompt->GoToStoreButtonClicked();
    // Has to be an ASSERT, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(engine::Browser::openedUrls().empty());
    EXPECT_EQ(engine::Browser::openedUrls().back(), engine::Settings::Get().GetString("links.rateUs"));
    EXPECT_TRUE(prompt->gameObject()->activeSelf()) << "the store button leaves the prompt up";
}

class FeedbackConditions : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        feedback = engine::GameObject::Create("Feedback")->AddComponent<FeedbackPopupController>();
    }
    FeedbackPopupController* feedback = nullptr;
};

TEST_F(FeedbackConditions, EveryClauseMustHoldAndOnlyTheFiveOperatorsAreKnown) {
    // The table reads world as 3 throughout. Neither social nor level is set, so both count as 0,
    // which makes "social = 0" and "level <= 0" hold.
    feedback->SetSwitch("world", 3);
    struct Case {
        const char* condition;
        bool result;
    };
    // Clauses are separated by commas and need a name, an operator and a whole number. Empty
    // pieces are dropped but a piece of blanks counts as a bad clause: "3 ,," still passes, while
    // "3, " leaves " " behind and fails. A condition with no clause at all is false too.
    const Case cases[] = {
        {"world >= 3, social = 0", true},
        {"world > 2", true},
        {"world < 4", true},
        {"world <= 3", true},
        {"world = 3", true},
        {"world > 3", false},
        {"world != 3", false},
        {"world >= 3, social = 1", false},
        {"  world   >=  3 ,,", true},
        {"world >= 3, ", false},
        {"", false},
        {" , ,", false},
        {"world >=", false},
        {"world >= three", false},
        {"world >= 3x", false},
        {"level <= 0", true},
    };
    for (const Case& c : cases) EXPECT_EQ(feedback->ConditionResult(c.condition), c.result) << c.condition;
    EXPECT_EQ(feedback->globalSwitch.count("level"), 1u) << "a missing counter is created with 0";

    // The malformed table rows may have logged already, so the capture is emptied first. "stage >"
    // did not occur in the table, which leaves its first evaluation free to log.
    engine::Log::ClearCaptured();
    feedback->ConditionResult("stage >");
    feedback->ConditionResult("stage >");
    EXPECT_EQ(engine::Log::Count("fewer than three parts"), 1) << "a bad clause is logged once";
    // Two parts passed directly must give false instead of a read past the end of the list.
    EXPECT_FALSE(feedback->CheckCondition({"world", ">="}));
}

}  // namespace

namespace popup_test {
namespace {

class SocialPrompts : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        init = engine::GameObject::Create("Init")->AddComponent<InitController>();
        // With its own routines stopped, the controller cannot move on from the Game state set by
        // hand on the next line.
        init->StopAllRoutines();
        init->setCurState(InitController::State::Game);
        feedback = engine::GameObject::Create("Feedback")->AddComponent<FeedbackPopupController>();
        feedback->toCheck = true;
        feedback->socialMedia.description = "Follow the satchelier";
        // Each condition also tests its own counter for 0. Opening the prompt sets that counter to
        // 1, so the same condition stops holding afterwards.
        feedback->socialMedia.condition = "world >= 3, social = 0";
        feedback->gameRating.description = "Rate the satchelier";
        feedback->gameRating.condition = "world >= 3, rating = 0";
        tpl = engine::Bundle::Current()->LoadTemplate(
            "Assets/SCResources/Prefabs/UI/Popups/Social Popup.template");
        // Checks the pointer before the root. The pointer is a member, so the asset stays alive
        // after its root is registered.
        ASSERT_TRUE(tpl && tpl->root());
        Register({tpl->root()});
        Tick(2);
    }
    // Looked up on each call and not stored, because a test may open and close the popup several
    // times.
    UISocialPopup* Popup() { return UISocialPopup::Instance(); }

    InitController* init = nullptr;
    FeedbackPopupController* feedback = nullptr;
    std::shared_ptr<const engine::TemplateAsset> tpl;
};

TEST_F(SocialPrompts, BothPromptsOpenAtOneTownCloseAndTheRatingComesLast) {
    feedback->SetSwitch("world", 2);
    feedback->CheckSocialMedia(true);
    feedback->CheckGameRating(true);
    Tick(8);
    EXPECT_FALSE(pm->IsPopupInQueue("Social Popup")) << "world 2 holds neither condition";

    feedback->SetSwitch("world", 3);
    // Both checks run before the next Tick. The second overwrites popupType while the first popup
    // is still on its way, so RATING is what remains.
    feedback->CheckSocialMedia(true);
    EXPECT_EQ(feedback->popupType, FeedbackPopupType::FOLLOW);
    feedback->CheckGameRating(true);
    EXPECT_EQ(feedback->popupType, FeedbackPopupType::RATING);
    EXPECT_EQ(feedback->globalSwitch["social"], 1);
    EXPECT_EQ(feedback->globalSwitch["rating"], 1);
    Tick(8);
    EXPECT_TRUE(pm->IsPopupInQueue("Social Popup"));
    EXPECT_FALSE(feedback->ConditionResult(feedback->socialMedia.condition))
        << "once opened, not again this run";
}

TEST_F(SocialPrompts, ThePopupShowsThePromptsLabelsAndItsLinksLeaveItOpen) {
    struct Case {
        FeedbackPopupType type;
        const char* description;
        const char* label1;
        const char* label2;
        // Links expected from pressing both buttons in order. The rating prompt lists one, since
        // its second button opens nothing.
        std::vector<std::string> urls;
    };
    const auto& s = engine::Settings::Get();
    const Case cases[] = {
        {FeedbackPopupType::FOLLOW,
         "Follow the satchelier",
         "Facebook",
         "Twitter",
         {s.GetString("links.socialNetwork"), s.GetString("links.microBlog")}},
        {FeedbackPopupType::RATING,
         "Rate the satchelier",
         "Rate?",
         "No Rate?",
         {s.GetString("links.rateUs")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label1);
        // Set directly, which bypasses the conditions, and before OpenPopup, because the texts
        // depend on it.
        feedback->popupType = c.type;
        pm->OpenPopup("Social Popup");
        Tick(8);
        UISocialPopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->descriptionLabel->text(), c.description);
        EXPECT_EQ(popup->button1Label->text(), c.label1);
        EXPECT_EQ(popup->button2Label->text(), c.label2);
        // The list keeps growing from case to case, so only the links after this position are
        // compared. An index also stays valid when the list reallocates, which an iterator would
        // not.
        const std::size_t before = engine::Browser::openedUrls().size();
        popup->Button1Clicked();
        popup->Button2Clicked();
        const auto& opened = engine::Browser::openedUrls();
        EXPECT_EQ(std::vector<std::string>(opened.begin() + static_cast<long>(before), opened.end()), c.urls);
        EXPECT_TRUE(pm->IsPopupInQueue("Social Popup"));
        popup->CloseButtonClicked();
        Tick(8);
        EXPECT_FALSE(pm->IsPopupInQueue("Social Popup"));
    }
}

}  // namespace
}  // namespace popup_test
