// The developer's dialogue-sheet import before the first town entry: the download, the parse and
// the conversion, a tenth of a second apart, then the change to the town; a failed download goes
// to the town at once.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SoftFail.h"
#include "engine/core/Time.h"
#include "game/dialogue/CSVConvertor.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/GoogleSheetsDownloader.h"
#include "game/frame/MainController.h"

// Passes control along by events and a routine: this method registers two listeners and returns,
// and the one that fires removes both. Success hands the text to ProcessSheet, failure skips it,
// and each path ends in a change to VILLAGE. A missing downloader, parser or dialogue handler does
// not stop the game from reaching the town.
void MainController::StartSheetDownload() {
    GoogleSheetsDownloader* downloader = GoogleSheetsDownloader::Instance();
    if (engine::SoftFail(!downloader, "No dialogue sheet downloader in the scene; loading the town")) {
        ChangeState(State::VILLAGE);
        return;
    }
    engine::Log::Infof("Start Download: {}", engine::Time::realtimeSinceStartup());
    downloader->OnComplete.RemoveListener(this, &MainController::DownloadSheetComplete);
    downloader->OnFailed.RemoveListener(this, &MainController::DownloadSheetFailed);
    downloader->OnComplete.AddListener(this, &MainController::DownloadSheetComplete);
    downloader->OnFailed.AddListener(this, &MainController::DownloadSheetFailed);
    downloader->DownloadSheets();
}

// Looks the downloader up again instead of keeping a pointer, so a downloader that has since gone
// is simply skipped.
void MainController::StopSheetListeners() {
    if (GoogleSheetsDownloader* downloader = GoogleSheetsDownloader::Instance()) {
        downloader->OnComplete.RemoveListener(this, &MainController::DownloadSheetComplete);
        downloader->OnFailed.RemoveListener(this, &MainController::DownloadSheetFailed);
    }
}

void MainController::DownloadSheetComplete(std::string text) {
    engine::Log::Infof("Done Download: {}", engine::Time::realtimeSinceStartup());
    StopSheetListeners();
    // The routine takes over the string by move, because it still needs the text after this
    // callback has returned.
    StartRoutine(ProcessSheet(std::move(text)));
}

void MainController::DownloadSheetFailed(std::string /*text*/) {
    StopSheetListeners();
    ChangeState(State::VILLAGE);
}

// Each co_await suspends the routine and lets frames pass between the steps.
engine::Routine MainController::ProcessSheet(std::string text) {
    engine::Log::Infof("Start Analyse File: {}", engine::Time::realtimeSinceStartup());
    CSVConvertor* csv = CSVConvertor::Instance();
    // SoftFail gives back its condition, so the parser is used only when it exists; the later
    // steps run either way.
    if (!engine::SoftFail(!csv, "No dialogue sheet parser in the scene; the sheet is not read"))
        csv->AnalyseFile(text);
    engine::Log::Infof("Done Analyse File: {}", engine::Time::realtimeSinceStartup());
    co_await engine::WaitForSeconds(0.1f);
    engine::Log::Infof("Start Convert Sheets: {}", engine::Time::realtimeSinceStartup());
    if (DialogueHandler* dialogue = DialogueHandler::Find()) dialogue->ConvertSheetsToData();
    engine::Log::Infof("Done Convert Sheets: {}", engine::Time::realtimeSinceStartup());
    co_await engine::WaitForSeconds(0.1f);
    engine::Log::Infof("Move On: {}", engine::Time::realtimeSinceStartup());
    ChangeState(State::VILLAGE);
}
