/*
 * Builds the request address, fetches the sheet text and passes it to listeners, keeping a copy on
 * disk. DownloadSheets checks the id and starts the request; the outcome goes through Completed or
 * Failed, which raise OnComplete or OnFailed. Completed writes to the path that the instance's
 * ReadFile reads.
 */
#include "game/dialogue/GoogleSheetsDownloader.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Url.h"
#include "game/frame/helpers/WebApi.h"

namespace {
constexpr const char* kDefaultFileName = "Satchelier Dialogue DB.txt";
}

GoogleSheetsDownloader::GoogleSheetsDownloader()
    : fileId(engine::Settings::Get().GetString(kSheetIdKey, "")),
      fileLink(engine::net::JoinUrl(WebApiHost(), "quillora/satchelier/staging/")) {}

std::string GoogleSheetsDownloader::FilePath() const {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / fileName).string();
}

// Static, so it cannot see fileName; it gives the default location even after an instance's
// fileName has been changed.
std::string GoogleSheetsDownloader::DefaultPath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / kDefaultFileName).string();
}

// Only the id is encoded: the other two parts already are URL syntax, while a raw '&' in the id
// would end the fileid value.
std::string GoogleSheetsDownloader::RequestUrl() const {
    return fileLink + fileGetLink + engine::net::UrlEncode(fileId);
}

void GoogleSheetsDownloader::DownloadSheets() {
    if (fileId.empty()) {
        // Status 0 stands for a failure without an HTTP status, so Failed leaves the number out of
        // the log line.
        Failed(0, std::string("no document id is set (") + kSheetIdKey + ")");
        return;
    }
    GetFor<GoogleSheetsDownloader>(
        *this, RequestUrl(), kTimeoutSeconds, kMaxReplyBytes,
        [](GoogleSheetsDownloader& d, const std::string& text) { d.Completed(text); },
        [](GoogleSheetsDownloader& d, const engine::net::HttpError& e) { d.Failed(e.status, e.message); });
}

void GoogleSheetsDownloader::Failed(long status, const std::string& message) {
    if (status != 0)
        engine::Log::Warningf("Dialogue sheet download failed (status {}): {}", status, message);
    else
        engine::Log::Warningf("Dialogue sheet download failed: {}", message);
    OnFailed.Invoke(message);
}

void GoogleSheetsDownloader::Completed(const std::string& text) {
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A failed write is logged by the writer; the text in hand is still good for this run.
    engine::WriteFileAtomic(path.string(), text + "\n");
    // Raised after the write, so a listener that calls ReadFile gets this download if the write
    // succeeded; the stored copy has one more newline than the text passed here.
    OnComplete.Invoke(text);
}

std::optional<std::string> GoogleSheetsDownloader::ReadFile(const std::string& path) {
    std::string text;
    if (!engine::ReadFile(path, text)) {
        engine::Log::Warning("Could not Open the file: " + path + " for reading.");
        return std::nullopt;
    }
    return text;
}
