#pragma once
// The development sheet import's download: a GET of the dialogue spreadsheet as comma-separated
// text from the web API's staging path, stored as a text file in the data folder. The document id
// is a developer setting and goes into the query URL-encoded; the request has a time-out on the
// engine's unscaled clock and a size cap. A failure is logged with its status and message only.
#include <optional>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "game/frame/Singleton.h"

class GoogleSheetsDownloader : public Singleton<GoogleSheetsDownloader> {
  public:
    /// The settings the download reads when it is created.
    static constexpr const char* kSheetIdKey = "developer.dialogueSheetId";
    static constexpr double kTimeoutSeconds = 30.0;
    static constexpr std::size_t kMaxReplyBytes = 8u * 1024u * 1024u;

    std::string fileId;
    /// The web API's staging base address.
    std::string fileLink;
    std::string fileGetLink = "getsheetsbyid.php?fileid=";
    /// Below the data folder.
    std::string fileName = "Satchelier Dialogue DB.txt";
    engine::Event<std::string> OnFailed;
    engine::Event<std::string> OnComplete;

    GoogleSheetsDownloader();
    std::string_view typeName() const override { return "GoogleSheetsDownloader"; }
    void OnDisable() override { OnComplete.RemoveAllListeners(); }

    /// Starts the download; exactly one of the events is raised later (at once without an id).
    void DownloadSheets();
    /// The whole file; none (logged) when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
    /// The stored sheet.
    std::optional<std::string> ReadFile() const { return ReadFile(FilePath()); }
    /// Scene button: reads the stored sheet.
    void CheckButtonClicked() { (void)ReadFile(); }
    /// Where the sheet is stored.
    std::string FilePath() const;
    static std::string DefaultPath();
    /// The request address.
    std::string RequestUrl() const;

  private:
    void Failed(long status, const std::string& message);
    void Completed(const std::string& text);
};
