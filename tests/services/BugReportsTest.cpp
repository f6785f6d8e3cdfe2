// The bug-report form and its bootstrap over the scripted user-report client.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/crypto/Digest.h"
#include "engine/platform/UserReports.h"
#include "game/GameRegistration.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/UserReporting.h"
#include "game/services/UserReportingHelper.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::platform::UserReport;
using engine::platform::UserReports;
using State = UserReportingState;

// Builds the report form by hand and records its events. Root stands for the open or closed form,
// so the tests read its active flag to see whether a report is in progress.
class BugReports : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        host = GameObject::Create("UserReporting");
        reporting = host->AddComponent<UserReporting::UserReporting>();
        root = GameObject::Create("Root", host);
        root->SetActive(false);
        form = root->AddComponent<UserReportingScript>();
        form->userReportingRoot = engine::Ref<GameObject>(root);
        form->SummaryInput = Field("Summary");
        form->DescriptionInput = Field("Description");
        auto* category = GameObject::Create("Category", root)->AddComponent<engine::Dropdown>();
        category->setOptions({"Gameplay", "Crash"});
        form->CategoryDropdown = engine::Ref<engine::Dropdown>(category);
        form->UserReportForm = CanvasAt("Form", root);
        form->SubmittingPopup = CanvasAt("Submitting", root);
        // The error popup hangs under the host and not under root. Root is switched off when a
        // send ends, and the popup has to stay visible after that.
        form->ErrorPopup = CanvasAt("Error", host);
        form->UserReportButton =
            engine::Ref<engine::Button>(GameObject::Create("Report", root)->AddComponent<engine::Button>());
        reporting->userReportingScript = engine::Ref<UserReportingScript>(form);
        // The listeners keep the order of the events and not just their number, so a test can
        // compare whole sequences such as input off, then on.
        form->OnToggleInput.AddListener(nullptr, [this](bool on) { toggles.push_back(on); });
        form->OnDoneSubmit.AddListener(nullptr, [this](bool ok) { done.push_back(ok); });
        form->OnCancelSubmit.AddListener(nullptr, [this] { ++cancels; });
        form->OnCreateUserReport.AddListener(nullptr, [this](UserReport&) { ++created; });
    }
    engine::Ref<engine::InputField> Field(const char* name) {
        auto* go = GameObject::Create(name, root);
        auto* field = go->AddComponent<engine::InputField>();
        return engine::Ref<engine::InputField>(field);
    }
    engine::Ref<engine::Canvas> CanvasAt(const char* name, GameObject* parent) {
        return engine::Ref<engine::Canvas>(GameObject::Create(name, parent)->AddComponent<engine::Canvas>());
    }
    void WriteSave(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a report reads it.
        std::ofstream(SaveSlot::GeneratePathName(".json", true)) << text;
    }
    /// Opens the form and steps until the report was created.
    void Open() {
        // The report is built over several frames; after four of them it exists and the form is
        // showing.
        reporting->PrepareUserReporting();
        StepFrames(4);
    }
    UserReports& client() { return UserReports::Get(); }

    GameObject* host = nullptr;
    GameObject* root = nullptr;
    UserReporting::UserReporting* reporting = nullptr;
    UserReportingScript* form = nullptr;
    std::vector<bool> toggles, done;
    int cancels = 0, created = 0;
};

TEST_F(BugReports, InitTwiceStillAttachesTheSaveOnce) {
    WriteSave("ENCIPHERED-SAVE");
    reporting->Init();
    // The second Init must not hook up the attachment step again, or the report would carry the
    // save twice.
    reporting->Init();
    Open();
    ASSERT_NE(form->CurrentUserReport(), nullptr);
    const auto& attachments = form->CurrentUserReport()->attachments;
    ASSERT_EQ(attachments.size(), 1u);
    EXPECT_EQ(attachments[0].name, "satchelier-encrypted-save-slot");
    EXPECT_EQ(attachments[0].fileName, "SaveSlot_mess.json");
    EXPECT_EQ(attachments[0].contentType, "text/plain");
    // The bytes go out as they are in the file, so an enciphered save stays enciphered in the
    // report.
    EXPECT_EQ(std::string(attachments[0].data.begin(), attachments[0].data.end()), "ENCIPHERED-SAVE");
}

TEST_F(BugReports, WithoutASaveTheReportHasNoAttachment) {
    // Init runs here too, so the attachment step is in place and simply finds no file; the report
    // is still created.
    reporting->Init();
    Open();
    ASSERT_NE(form->CurrentUserReport(), nullptr);
    EXPECT_TRUE(form->CurrentUserReport()->attachments.empty());
}

TEST_F(BugReports, AReportGoesThroughItsStatesWithEachCanvasShownInItsOwn) {
    reporting->PrepareUserReporting();
    EXPECT_EQ(form->State(), State::CreatingUserReport);
    EXPECT_EQ(client().configuration().maxScreenshots, 10);
    EXPECT_EQ(client().pingCount(), 1);
    StepFrames(1);
    // While the report is being created the button is locked and the form hidden, which keeps the
    // player from starting another one.
    EXPECT_FALSE(form->UserReportButton->interactable());
    EXPECT_FALSE(form->UserReportForm->enabled());
    StepFrames(3);
    ASSERT_EQ(form->State(), State::ShowingForm);
    EXPECT_TRUE(form->UserReportForm->enabled());
    EXPECT_FALSE(form->SubmittingPopup->enabled());

    form->DescriptionInput->setText("The knight fell through the road.");
    form->CategoryDropdown->setValue(1);
    // The summary is read before submitting because sending empties the input fields, and the sent
    // report is compared with it further down.
    const std::string summary = form->SummaryInput->text();
    form->SubmitUserReport();
    StepFrames(1);
    EXPECT_EQ(form->State(), State::SubmittingForm);
    EXPECT_TRUE(form->SubmittingPopup->enabled());
    EXPECT_FALSE(form->UserReportForm->enabled());
    EXPECT_EQ(form->SummaryInput->text(), "") << "the form is cleared as the report goes";
    StepFrames(4);
    EXPECT_EQ(form->State(), State::Idle);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(done, std::vector<bool>{true});
    // Input is switched off once when the form opens and on once when it closes; a missing second
    // event would leave the player without controls.
    EXPECT_EQ(toggles, (std::vector<bool>{false, true}));
    ASSERT_EQ(client().received().size(), 1u);
    const UserReport& sent = client().received()[0];
    EXPECT_EQ(sent.summary, summary);
    // The order of the pairs matters in this comparison. The category goes out twice, as a
    // dimension next to the platform and as a field next to the description.
    EXPECT_EQ(
        sent.dimensions,
        (std::vector<engine::platform::NameValue>{
            {"Platform.Version", engine::Application::platform() + "." + engine::Application::version()},
            {"Category", "Crash"}}));
    EXPECT_EQ(sent.fields, (std::vector<engine::platform::NameValue>{
                               {"Category", "Crash"}, {"Description", "The knight fell through the road."}}));
    EXPECT_EQ(sent.screenshotCount, 2);
}

TEST_F(BugReports, ACreateWhileCreatingDoesNothing) {
    reporting->PrepareUserReporting();
    // The first report is still in progress at this call, so it is ignored. Six frames leave time
    // for a second report to show up in the counter if it were started.
    form->CreateUserReport();
    StepFrames(6);
    EXPECT_EQ(created, 1);
}

TEST_F(BugReports, SilentModeSendsAtOnceAndShowsNoCanvas) {
    form->IsInSilentMode = true;
    reporting->PrepareUserReporting();
    // The canvases are checked after each single frame, because one that flashed up briefly would
    // be missed by a check at the end. Eight frames cover both creating and sending.
    for (int i = 0; i < 8; ++i) {
        StepFrames(1);
        EXPECT_FALSE(form->UserReportForm->enabled());
        EXPECT_FALSE(form->SubmittingPopup->enabled());
    }
    EXPECT_EQ(client().received().size(), 1u);
    EXPECT_EQ(done, std::vector<bool>{true});
}

TEST_F(BugReports, TheSummaryCodeIsCutFromTheDigestOfTheLocalTicks) {
    std::int64_t createdAt = 0;
    // The code depends on the moment of creation, so the listener notes the clock inside the
    // creation event; reading it after the frames have been stepped would give a later time.
    form->OnCreateUserReport.AddListener(nullptr,
                                         [&](UserReport&) { createdAt = engine::Clock::LocalNowMs(); });
    Open();
    const std::string code = form->SummaryInput->text();
    // The milliseconds are scaled by 10000 and shifted by a fixed offset. The decimal text of the
    // result is hashed, and the first eight hex digits are the code.
    const std::int64_t ticks = createdAt * 10000 + 621355968000000000LL;
    EXPECT_EQ(code, engine::crypto::Md5Hex(std::to_string(ticks)).substr(0, 8));
    EXPECT_EQ(Quillora::UserReporting::Helper::GetMd5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    form->CancelUserReport();
    // The clock has to move on before the next report, since equal ticks would give an equal code.
    Step(1.0);
    Open();
    EXPECT_NE(form->SummaryInput->text(), code) << "a later report gets another code";
}

TEST_F(BugReports, MissingMetadataReadsUnknownAndAbsentWidgetsAreSkipped) {
    // Emptying the metadata during the creation event comes early enough to affect the dimensions:
    // the platform falls back to "Unknown" and the version to "0.0".
    form->OnCreateUserReport.AddListener(nullptr, [](UserReport& r) { r.deviceMetadata.clear(); });
    // An empty reference means the widget is not part of the form. Without a category and a
    // description their pairs are left out altogether instead of being sent empty, while the
    // summary is sent as empty text.
    form->CategoryDropdown = {};
    form->DescriptionInput = {};
    form->SummaryInput = {};
    form->ThumbnailViewer = {};
    Open();
    form->SubmitUserReport();
    StepFrames(6);
    ASSERT_EQ(client().received().size(), 1u);
    const UserReport& sent = client().received()[0];
    EXPECT_EQ(sent.dimensions,
              (std::vector<engine::platform::NameValue>{{"Platform.Version", "Unknown.0.0"}}));
    EXPECT_TRUE(sent.fields.empty());
    EXPECT_EQ(sent.summary, "");
}

TEST_F(BugReports, CancelClearsTheFormClosesItAndSaysSo) {
    Open();
    form->DescriptionInput->setText("typo");
    form->CancelUserReport();
    EXPECT_EQ(form->SummaryInput->text(), "");
    EXPECT_EQ(form->DescriptionInput->text(), "");
    // Cancelling drops the report as well as the typed text, so nothing is left that a later
    // submit could send. Closing also gives the input back, as the second toggle shows.
    EXPECT_EQ(form->CurrentUserReport(), nullptr);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(toggles, (std::vector<bool>{false, true}));
}

TEST_F(BugReports, AFailedSendShowsTheErrorForTenSecondsAndDropsTheReport) {
    // A failed send still ends the report: the result event says false, the form closes, and the
    // client has received nothing.
    client().setSendFails(true);
    Open();
    form->SubmitUserReport();
    StepFrames(6);
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(form->isShowingError);
    EXPECT_TRUE(form->ErrorPopup->enabled());
    EXPECT_TRUE(client().received().empty());
    // The two steps add up to 10.1 seconds, one check on each side of the ten-second limit.
    Step(9.5);
    EXPECT_TRUE(form->ErrorPopup->enabled());
    Step(0.6);
    EXPECT_FALSE(form->isShowingError);
    EXPECT_FALSE(form->ErrorPopup->enabled());
}

}  // namespace
