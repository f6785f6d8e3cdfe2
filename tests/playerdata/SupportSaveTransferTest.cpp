// The support tools' save transfer against a loopback web API: the upload's name and content, the
// download replies with their error texts, a download replacing the save only once it reads as
// one, the file-list popup's rows, the replacement request's time-out, and the registered types.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/json/Json.h"
#include "engine/net/HttpService.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/MainControllerFixture.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/SaveFileController.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/playerdata/UISaveFile.h"
#include "game/services/NativeMessageController.h"
#include "playerdata/CloudSupport.h"
#include "playerdata/FakeCloudHandler.h"
#include "playerdata/SaveFixtures.h"
#include "support/HttpSteps.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackSettings.h"
#include "support/NativeAlerts.h"
#include "support/SaveWriterJoin.h"

namespace {

namespace fs = std::filesystem;

// Runs the support tools end to end: a test calls the save controller, its request travels over
// real HTTP to handlers in this process, and the stepped frames carry the reply back into dialogs,
// files on disk and scene loads. The handlers run off the test's thread, so what they capture is
// exchanged under a mutex. A test sets the canned reply first, then starts the request, then steps
// frames until it has been handled, and only then checks the outcome. A restart is recognised by
// the splash scene being loaded.
class SupportSaveTransfer : public MainControllerFixture {
  protected:
    // The routes and the host setting are in place before the controller is created, and the
    // registration test expects the controller's link to carry this host.
    void SetUp() override {
        MainControllerFixture::SetUp();
        server.server().Post("/quillora/satchelier/staging/postsavefile.php",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 std::lock_guard lock(mutex);
                                 uploadedName = req.get_param_value("filename");
                                 uploadedContent = req.get_param_value("content");
                                 // A missing parameter and an empty one both read back as an empty
                                 // string, so presence is recorded separately; the upload without
                                 // a save depends on that difference.
                                 hadContent = req.has_param("content");
                                 res.set_content("stored as " + uploadedName, "text/plain");
                             });
        server.server().Get("/quillora/satchelier/staging/getfile.php",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                std::lock_guard lock(mutex);
                                askedName = req.get_param_value("name");
                                res.set_content(reply, "application/json");
                            });
        // Unlike the two handlers above, this one blocks until the server is released, which
        // leaves its request open for as long as the time-out test needs.
        server.server().Post("/quillora/live/satchelier/getadvancesaveslot.php",
                             [this](const httplib::Request&, httplib::Response& res) {
                                 server.WaitForRelease();
                                 res.set_content(reply, "application/json");
                             });
        engine::Settings::Get().Set("webApi.host", server.Url("/"));
        AddInit()->_curGameData = save_fixtures::Catalogue();
        messages = engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        files = engine::GameObject::Create("SaveTools")->AddComponent<SaveFileController>();
        // Scene names are collected from the start of each test, so a restart at any later point
        // is still found after further frames have run.
        rt().scenes().AddSceneLoadedListener(
            [this](const engine::Scene& s) { loadedScenes.push_back(s.name); });
        // The empty builder gives a restart a scene to load without setting anything up.
        rt().scenes().RegisterScene("SplashScene", [] {});
    }
    void TearDown() override {
        // The time-out test finishes with its handler still blocked, so it must be let go before
        // the rest is taken down.
        server.Release();
        MainControllerFixture::TearDown();
    }

    /// Steps frames (letting the HTTP worker finish between them) until `done`.
    bool StepUntilDone(const std::function<bool()>& done, int maxFrames = 300) {
        auto* http = rt().GetService<engine::net::HttpService>();
        // The condition is tested before each step and once more on return, so one that becomes
        // true in the last frame still counts. The default of 300 frames at 1/60 s gives the game
        // five seconds of its own time.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            if (http) http->WaitForFinishedTransfer(20);
            Step(1.0 / 60.0);
        }
        return done();
    }
    /// Downloads with the given reply and steps until the reply is handled.
    void Download(const std::string& body, const std::string& name = "a/b/SaveSlot_x") {
        {
            // The inner scope drops the lock before the request starts. The handler takes the same
            // mutex, so holding it through the wait would keep the reply from ever being sent.
            std::lock_guard lock(mutex);
            reply = body;
            // Cleared so that a name left by an earlier download cannot pass for this one's.
            askedName.clear();
        }
        files->GetSaveSlot(name);
        WaitForReply();
    }
    /// Lets the reply of the one request in flight arrive, be handled and show its message.
    void WaitForReply() {
        auto* http = rt().GetService<engine::net::HttpService>();
        ASSERT_NE(http, nullptr);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run and may fail as a consequence.
        ASSERT_TRUE(http->WaitForFinishedTransfer(5000));
        StepFrames(testing_support::FramesForAReply() + 2);
    }
    // An empty result means that no alert is up, that the alert has another title, or that its
    // message is empty. Cases expecting no error compare against it.
    std::string ShownError() {
        const engine::platform::PendingDialog* m = testing_support::ShownAlert();
        return m && m->title == "Error" ? m->message : "";
    }
    // A file that cannot be read and an empty file both give an empty string, so tests that need a
    // file to be absent ask the file system instead.
    static std::string Read(const std::string& path) {
        std::string text;
        return engine::ReadFile(path, text) ? text : "";
    }
    bool Restarted() const {
        return std::find(loadedScenes.begin(), loadedScenes.end(), "SplashScene") != loadedScenes.end();
    }

    testing_support::LoopbackServer server;
    // Guards the captured request fields, which the handlers write while the test's thread is
    // running.
    std::mutex mutex;
    std::string reply;
    std::string askedName, uploadedName, uploadedContent;
    bool hadContent = false;
    std::vector<std::string> loadedScenes;
    NativeMessageController* messages = nullptr;
    SaveFileController* files = nullptr;
};

TEST_F(SupportSaveTransfer, AnUploadWithoutASavePostsEmptyContentUnderThePlayersPosition) {
    // Meadow (route 1) holds two won stages, so the player stands at its third.
    auto slot = SlotWithStages(0);
    slot->levelSaves[0]->name = "Meadow";
    UseSlot(slot);
    auto catalogue = init->CurGameData();
    // Routes and stages are indexed from zero here but numbered from one in the file name: winning
    // stages 0 and 1 of route 0 makes stage index 2 the next one, which is written as 1_3.
    slot->SetStageComplete(*catalogue, SelectedLevel(0, 0, false, false), 10.0f);
    slot->SetStageComplete(*catalogue, SelectedLevel(0, 1, false, false), 10.0f);
    // With no main file on disk, the empty content checked below can only stand for a missing
    // save.
    ASSERT_FALSE(fs::exists(SaveSlot::GeneratePathName(".json", true)));

    files->SendSaveSlotToQuillora();
    ASSERT_TRUE(StepUntilDone([&] { return engine::platform::NativeDialogs::Get().front() != nullptr; }));
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(hadContent);
        EXPECT_EQ(uploadedContent, "");
        EXPECT_EQ(uploadedName, "SaveSlot_GreenVale_1_3");
    }
    const auto* shown = engine::platform::NativeDialogs::Get().front();
    EXPECT_EQ(shown->title, "File Uploaded");
    EXPECT_EQ(shown->message, "stored as SaveSlot_GreenVale_1_3");
}

TEST_F(SupportSaveTransfer, DownloadRepliesThatCarryNoSaveShowTheirErrorAndChangeNothing) {
    const std::string kept = cloud_support::Enciphered(SaveSlot{});
    ASSERT_TRUE(engine::WriteFileAtomic(SaveSlot::GeneratePathName(".json", true), kept));
    const std::string tail =
        "\nUnexpected error occurred.\nPlease contact developer for further instructions.";
    // The brackets balance, so this is well-formed JSON and only its depth of 100,000 can get it
    // refused.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // An empty `shown` means no error dialog. A reply that cannot be parsed as a whole stays
    // silent, while the same nesting inside the content string leaves the reply readable and gives
    // 1002. A missing success flag counts as failure even when content is present (1013), and a
    // server's own error text replaces the numbered message.
    struct Case {
        std::string reply;
        std::string shown;
    } cases[] = {
        {R"({"success":1})", "Error 1001." + tail},
        {R"({"success":1,"result":{}})", "Error 1002." + tail},
        {R"({"success":0,"result":{}})", "Error 1013." + tail},
        {R"({"result":{"content":"{}"}})", "Error 1013." + tail},
        {R"({"success":0,"result":{"error":"No such file on the server."}})", "No such file on the server."},
        // Content that is no save is refused before it can replace the working one.
        {R"({"success":1,"result":{"content":"{not json}"}})", "Error 1002." + tail},
        {R"({"success":1,"result":{"content":"bm90IGEgc2F2ZQ=="}})", "Error 1002." + tail},
        {"not json at all", ""},
        // Nesting past the reader's limit, in the reply or in a save it carries.
        {R"({"success":1,"result":)" + deep + "}", ""},
        {nlohmann::ordered_json{{"success", 1}, {"result", {{"content", "{\"level\":" + deep + "}"}}}}.dump(),
         "Error 1002." + tail},
        {nlohmann::ordered_json{
             {"success", 1},
             {"result",
              {{"content",
                Crypto::EncryptStringAES("{\"level\":" + deep + "}", Crypto::SavePassword()).value_or("")}}}}
             .dump(),
         "Error 1002." + tail},
    };
    // The cases share one fixture and run in turn, so each must leave the kept save untouched for
    // the next one.
    for (const Case& c : cases) {
        // The deeply nested replies are over 200,000 characters long, so only the start labels a
        // failure.
        SCOPED_TRACE(c.reply.substr(0, 60));
        Download(c.reply);
        EXPECT_EQ(ShownError(), c.shown);
        // The alert is answered so that the next case does not read this one's message; the silent
        // cases have none to answer.
        if (testing_support::ShownAlert()) testing_support::AnswerAlert(0);
        EXPECT_EQ(Read(SaveSlot::GeneratePathName(".json", true)), kept);
        EXPECT_FALSE(fs::exists(SaveSlot::GeneratePathName(".json", false)));
        EXPECT_FALSE(Restarted());
    }
}

TEST_F(SupportSaveTransfer, BothDownloadedFormsLandInTheirFileAndRestartTheGame) {
    SaveSlot downloaded;
    // A recognisable ID, so that the log check at the end can tell whether any of the save's
    // contents were written there.
    downloaded.playerID = "player-from-server";
    const std::string plain = engine::ToJson(downloaded);
    const std::string enciphered = cloud_support::Enciphered(downloaded);

    // A plain save goes to the old plain file, which start-up enciphers into the main file.
    Download(nlohmann::ordered_json{{"success", 1}, {"result", {{"content", plain}}}}.dump(),
             "staging/files/My Save&1");
    {
        std::lock_guard lock(mutex);
        // The slashes, space and ampersand test the escaping: sent raw, the ampersand would end
        // the parameter and the server would see only "staging/files/My Save".
        EXPECT_EQ(askedName, "staging/files/My Save&1") << "the name reaches the server whole";
    }
    EXPECT_EQ(Read(SaveSlot::GeneratePathName(".json", false)), plain);
    EXPECT_TRUE(Restarted());
    EXPECT_TRUE(engine::Log::Contains("Download completed, restarting game now.."));
    EXPECT_FALSE(engine::Log::Contains("player-from-server")) << "save contents are never logged";
}

TEST_F(SupportSaveTransfer, AnEncipheredDownloadReplacesTheMainFileAndBacksUpTheOldOne) {
    SaveSlot old;
    old.playerID = "old";
    const std::string oldText = cloud_support::Enciphered(old);
    ASSERT_TRUE(engine::WriteFileAtomic(SaveSlot::GeneratePathName(".json", true), oldText));
    SaveSlot downloaded;
    // The two saves differ in their ID, so swapping the main file and the backup would fail the
    // comparisons below.
    downloaded.playerID = "new";
    const std::string text = cloud_support::Enciphered(downloaded);

    Download(nlohmann::ordered_json{{"success", 1}, {"result", {{"content", text}}}}.dump());
    EXPECT_EQ(Read(SaveSlot::GeneratePathName(".json", true)), text);
    EXPECT_EQ(Read(SaveSlot::BackupPathName()), oldText);
    EXPECT_FALSE(fs::exists(SaveSlot::GeneratePathName(".json", false)));
    EXPECT_TRUE(Restarted());
}

TEST_F(SupportSaveTransfer, ADownloadWaitsForARunningSaveAndIsNotWrittenOver) {
    UseSlot(SlotWithStages(1));
    std::shared_ptr<SaveSlot> live = main->saveSlot();
    main->DoneLoading();
    main->setCanSaveGameVar(true);
    live->coin = 7;
    // The writer is held before the first save, so that write is still unfinished when the second
    // save and the download come in. The coin count marks which is which: 7 belongs to the running
    // write, 8 to the one asked for after it.
    testing_support::HoldSaveWriter(*main);
    main->SaveGame(false, false);  // a write of the live slot is running
    live->coin = 8;
    main->SaveGame(false, false);  // and one more is asked for

    SaveSlot downloaded;
    downloaded.playerID = "from-support";
    const std::string text = cloud_support::Enciphered(downloaded);
    Download(nlohmann::ordered_json{{"success", 1}, {"result", {{"content", text}}}}.dump());
    StepFrames(3);  // the restart ends the main controller, which waits for its writer
    EXPECT_EQ(Read(SaveSlot::GeneratePathName(".json", true)), text)
        << "neither the running nor the asked-for save wrote over it";
    // The backup is deciphered to read its coin count. A value of 8 would mean that the asked-for
    // save had still been written before the download took its place.
    auto backup = ScHelper::FromEncryptedJson<SaveSlot>(Read(SaveSlot::BackupPathName()));
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->coin, 7) << "the backup holds what the running save wrote";
    EXPECT_TRUE(Restarted());
}

TEST_F(SupportSaveTransfer, TheReplacementRequestShowsItsTimeOutAfterSixtySeconds) {
    // The server holds its reply back; the stepped clock times the request out.
    rt().GetService<engine::net::HttpService>()->SetDeliveryWaitLimit(std::chrono::milliseconds(0));
    files->GetAdvanceSaveSlot();
    // The clock is advanced only once the request has reached the server, so the time-out is
    // measured on a request that is really open.
    ASSERT_TRUE(server.WaitForBlockedHandler());
    // 590 steps of 0.1 s make 59 seconds, which must pass without an error.
    for (int i = 0; i < 59 * 10; ++i) Step(0.1);
    EXPECT_EQ(ShownError(), "");
    // At most 20 further steps, up to 61 seconds in all, and the loop stops at the first error.
    // Together with the loop above this places the time-out between 59 and 61 seconds.
    for (int i = 0; i < 20 && ShownError().empty(); ++i) Step(0.1);
    EXPECT_FALSE(ShownError().empty()) << "the time-out reaches the player";
    EXPECT_FALSE(Restarted());
}

TEST_F(SupportSaveTransfer, TheFileListShowsTheFilePartOfEachWellFormedEntry) {
    // The label is the third part between slashes, not the last: "a/b/SaveSlot_B_2_1/extra" shows
    // SaveSlot_B_2_1. "flat" has too few parts and the third entry has no name, so neither gets a
    // row.
    files->fileList = engine::JsonReply::Parse(
                          R"([{"name":"staging/devs/SaveSlot_A_1_2"},{"name":"flat"},{"other":1},
                              {"name":"a/b/SaveSlot_B_2_1/extra"}])")
                          .Items();
    auto* popupGo = engine::GameObject::Create("SaveFilePopup");
    // Kept inactive while its references are assigned; activating it further down is what fills
    // the list.
    popupGo->SetActive(false);
    auto* scroll = engine::GameObject::Create("Scroll", popupGo)->AddComponent<engine::ScrollRect>();
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", scroll->gameObject());
    scroll->setContent(content->GetComponent<engine::RectTransform>());
    auto* row = engine::GameObject::Create("Row", popupGo);
    row->SetActive(false);
    auto* slot = row->AddComponent<UISaveFileSlot>();
    slot->label = engine::Ref<engine::Text>(row->AddComponent<engine::Text>());
    auto* popup = popupGo->AddComponent<UISaveFile>();
    popup->scrollView = engine::Ref<engine::ScrollRect>(scroll);
    // This `content` is the row template, not the scroll view's content object. The template hangs
    // under the popup itself, so searching the scroll content finds only the rows made from it.
    popup->content = engine::Ref<engine::GameObject>(row);
    popupGo->SetActive(true);

    std::vector<std::string> labels;
    for (auto* s : content->GetComponentsInChildren<UISaveFileSlot>(true)) labels.push_back(s->label->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"SaveSlot_A_1_2", "SaveSlot_B_2_1"}));
    EXPECT_TRUE(engine::Log::Contains("skipped"));

    // Choosing a row downloads by its label and closes the popup.
    reply = R"({"success":0,"result":{"error":"gone"}})";
    // The first row is SaveSlot_A_1_2. The refusal set as the reply means no save is replaced,
    // leaving just the requested name and the closed popup to check.
    content->GetComponentsInChildren<UISaveFileSlot>(true)[0]->ButtonClicked();
    WaitForReply();
    std::lock_guard lock(mutex);
    EXPECT_EQ(askedName, "SaveSlot_A_1_2");
    EXPECT_EQ(engine::GameObject::Find("SaveFilePopup"), nullptr);
}

TEST_F(SupportSaveTransfer, TheUploadFollowUpRemovesBothCloudCopiesOnce) {
    auto cloud = std::make_shared<FakeCloudHandler>();
    Quillora::CloudSaves::CloudSaveManager::cloudSaveHandler = cloud;
    const std::string local = cloud_support::Enciphered(SaveSlot{});
    ASSERT_TRUE(engine::WriteFileAtomic(SaveSlot::GeneratePathName(".json", true), local));
    // The follow-up is attached as a listener, so completing an upload is what triggers it. The
    // second completion below must not delete anything again.
    files->OnUploadCorruptedFileComplete.AddListener(&ScHelper::Instance_OnUploadCorruptedFileComplete);
    files->UploadOnComplete("ok");
    files->UploadOnComplete("ok again");
    StepFrames(2);
    // Comparing the whole list fixes the order as well as the count: two completions, but one
    // deletion of each copy.
    EXPECT_EQ(cloud->deletes, (std::vector<std::string>{"MoreInfoSaveSlot", "CloudSaveSlot"}));
    EXPECT_EQ(Read(SaveSlot::GeneratePathName(".json", true)), local) << "nothing on the device is deleted";
}

TEST_F(SupportSaveTransfer, TheToolsAreRegisteredForTemplatesWithTheirFields) {
    auto* registry = engine::ComponentRegistry::Current();
    ASSERT_NE(registry, nullptr);
    // A non-fatal check is used here so that one run reports every name that is missing.
    for (const char* name : {"SaveFileController", "UISaveFile", "UISaveFileSlot", "ScCloudUploader"})
        EXPECT_NE(registry->Find(name), nullptr) << name;
    // The link is the host from SetUp joined to the folder that the upload and download routes are
    // served under.
    EXPECT_EQ(files->fileLink, server.Url("/") + "quillora/satchelier/staging/");
    // The corrupted-file link is expected on a different loopback origin from the server this
    // fixture runs.
    EXPECT_EQ(SaveFileController::DefaultCorruptedFileLink(),
              std::string(testing_support::kClosedLoopbackOrigin) + "/staging/savefiles/corrupted/");
}

}  // namespace
