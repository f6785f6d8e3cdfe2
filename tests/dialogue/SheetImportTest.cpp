// The development sheet import against a loopback server: the town is reached in every outcome,
// and only with the developer setting on does the import run at all.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpService.h"
#include "frame/MainControllerFixture.h"
#include "game/devtools/DeveloperMode.h"
#include "game/dialogue/CSVConvertor.h"
#include "game/dialogue/GoogleSheetsDownloader.h"
#include "support/LoopbackServer.h"

namespace {

// The quoted cell holds a comma and doubled quotes, so a parser that splits on bare commas or
// keeps the doubling gives a wrong body.
constexpr const char* kSheet = "id,_body\r\nHELLO,\"Hi, \"\"friend\"\"\"\r\n";

// Puts the downloader and the converter on one object and points them at the loopback server.
// Entering the Game state enables the main controller, which runs the import first and then
// changes to the town.
class SheetImport : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        // The handler runs on a server thread, which is why the hit counter is atomic.
        server.server().Get("/quillora/satchelier/staging/getsheetsbyid.php",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                ++hits;
                                fileId = req.get_param_value("fileid");
                                // Holds the reply back until the server is released, which
                                // TearDown does.
                                if (mode == Mode::Silent) server.WaitForRelease();
                                if (mode == Mode::Broken) {
                                    res.status = 500;
                                    // The header value and the body below are marks that the
                                    // failure test looks for in the log and must not find.
                                    res.set_header("X-Secret", "do-not-log");
                                    res.set_content("boom", "text/plain");
                                    return;
                                }
                                res.set_content(kSheet, "text/csv");
                            });
        auto* go = engine::GameObject::Create("DialogueSheets");
        downloader = go->AddComponent<GoogleSheetsDownloader>();
        csv = go->AddComponent<CSVConvertor>();
        downloader->fileLink = server.Url("/quillora/satchelier/staging/");
        // The blank, & and = would split or cut the query if the id were sent without URL
        // encoding.
        downloader->fileId = "doc id&x=1";
        // Kept off until StartGame, so the link, the id and the CSV switch are in place before the
        // import can begin.
        main->setEnabled(false);
        AddInit()->useCSV = true;
    }
    void TearDown() override {
        // The settings object is shared beyond this fixture, so the flag is put back for the tests
        // that follow.
        engine::Settings::Get().Set(kDeveloperEnabledKey, false);
        // Frees a handler still blocked in Silent mode before the rest is torn down.
        server.Release();
        MainControllerFixture::TearDown();
    }
    /// Start-up reaches its game state, which enables the main controller.
    void StartGame(bool developer) {
        // Set before the state change, because entering Game is what starts the import or skips
        // it.
        engine::Settings::Get().Set(kDeveloperEnabledKey, developer);
        init->setCurState(InitController::State::Game);
    }
    bool InTown() { return main->CurState() == MainController::State::VILLAGE; }

    enum class Mode { Reply, Broken, Silent };
    testing_support::LoopbackServer server;
    std::atomic<int> hits{0};
    std::string fileId;  // written by the server thread before its reply is sent
    // Not atomic: tests choose it before StartGame, so before a request can read it.
    Mode mode = Mode::Reply;
    GoogleSheetsDownloader* downloader = nullptr;
    CSVConvertor* csv = nullptr;
};

TEST_F(SheetImport, AReplyIsStoredAndParsedBeforeTheTown) {
    StartGame(true);
    EXPECT_TRUE(engine::Log::Contains("Start Download: "));
    EXPECT_FALSE(main->isChangingState) << "the town waits for the sheet";
    StepUntil([&] { return InTown(); });
    ASSERT_TRUE(InTown());
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(fileId, "doc id&x=1") << "the id travels URL-encoded and arrives whole";
    std::string stored;
    ASSERT_TRUE(engine::ReadFile(downloader->FilePath(), stored));
    // The stored file is the reply plus one newline, so it ends in \r\n\n.
    EXPECT_EQ(stored, std::string(kSheet) + "\n");
    EXPECT_TRUE(downloader->FilePath().starts_with(dataDir()));
    // Two sheet lines give two entries and the extra newline none; HELLO, on the second line, is
    // entry 1.
    ASSERT_EQ(csv->textData.size(), 2u);
    EXPECT_EQ(csv->textData[1].at("_body"), "Hi, \"friend\"");
    for (const char* step : {"Done Download: ", "Start Analyse File: ", "Done Convert Sheets: ", "Move On: "})
        EXPECT_TRUE(engine::Log::Contains(step)) << step;
}

TEST_F(SheetImport, AFailedReplyGoesToTheTownAndLogsNoHeaders) {
    mode = Mode::Broken;
    StartGame(true);
    StepUntil([&] { return InTown(); });
    EXPECT_TRUE(InTown());
    EXPECT_EQ(hits.load(), 1);
    EXPECT_TRUE(engine::Log::Contains("status 500"));
    EXPECT_FALSE(engine::Log::Contains("do-not-log"));
    EXPECT_FALSE(engine::Log::Contains("boom"));
    EXPECT_TRUE(csv->textData.empty());
}

TEST_F(SheetImport, ASilentServerTimesOutOnTheSteppedClock) {
    mode = Mode::Silent;
    rt().GetService<engine::net::HttpService>()->SetDeliveryWaitLimit(std::chrono::milliseconds(0));
    StartGame(true);
    // The request must be held by the server before the clock is read, or the measured wait would
    // include the time to connect.
    ASSERT_TRUE(server.WaitForBlockedHandler());
    const float start = engine::Time::unscaledTime();
    // The limit of 40 seconds lies past the expected 30, so a late timeout ends up in the checks
    // below instead of stepping forever.
    StepUntil([&] { return main->isChangingState || InTown(); }, 40.0);
    const float waited = engine::Time::unscaledTime() - start;
    EXPECT_GE(waited, 29.9f);
    EXPECT_LT(waited, 31.0f);
    StepUntil([&] { return InTown(); });
    EXPECT_TRUE(InTown());
}

TEST_F(SheetImport, WithoutTheDeveloperSettingTheTownLoadsAtOnce) {
    StartGame(false);
    StepFrames(1);
    EXPECT_TRUE(main->isChangingState || InTown());
    StepUntil([&] { return InTown(); });
    // Checked after the town is reached, so a request sent late on the way there would be counted
    // too.
    EXPECT_EQ(hits.load(), 0);
    EXPECT_FALSE(std::filesystem::exists(downloader->FilePath()));
}

TEST_F(SheetImport, AMissingDocumentIdGoesToTheTownAtOnce) {
    // With no id there is nothing to ask for: the log names the missing setting and the server
    // sees no request.
    downloader->fileId.clear();
    StartGame(true);
    StepFrames(1);
    EXPECT_TRUE(main->isChangingState || InTown());
    EXPECT_TRUE(engine::Log::Contains(GoogleSheetsDownloader::kSheetIdKey));
    EXPECT_EQ(hits.load(), 0);
}

}  // namespace
