#pragma once
// Support tools that move whole save files between this device and the maker's web API: upload
// the enciphered save under a name telling where the player stands, list the staging saves,
// download one by name, or ask the live API for a replacement prepared for this player.
//
// Rules:
// - Addresses: the API host ("webApi.host") and the product web host ("webApi.productHost") are
//   settings; https is assumed when a host names no scheme. The file name in a download query is
//   URL-encoded.
// - A downloaded save replaces nothing until it is checked: a plain JSON text must parse as a
//   save, an enciphered text must decipher and parse. The current file is copied to the backup
//   first (only when it deciphers), the new text is written atomically, and the game restarts.
// - Save contents and reply bodies are never logged; HTTP failures are logged by their message.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/json/JsonReply.h"
#include "engine/net/HttpTypes.h"
#include "engine/net/Url.h"
#include "engine/routine/Routine.h"
#include "game/frame/Singleton.h"

class SaveFileController : public Singleton<SaveFileController> {
  public:
    static constexpr const char* UPLOAD_FILE = "postsavefile.php";
    static constexpr const char* ADVANCE_SAVE_FILE = "getadvancesaveslot";
    static constexpr double ADVANCE_SAVE_TIMEOUT_SECONDS = 60.0;

    std::string fileLink = DefaultFileLink();
    std::string corruptedFileLink = DefaultCorruptedFileLink();
    std::string fileListLink = "getfilelist.php";
    std::string getFileLink = "getfile.php";
    /// The "result" array of the last list reply; none when it was not an array.
    std::optional<std::vector<engine::JsonReply>> fileList;
    /// The file-list popup's template.
    engine::Ref<engine::GameObject> saveSlotUI;
    /// Raised after any upload reply.
    engine::Event<> OnUploadCorruptedFileComplete;

    /// The API host's staging path of the save tools.
    static std::string DefaultFileLink();
    /// The product web host's path of the corrupted-save upload.
    static std::string DefaultCorruptedFileLink();
    /// The API host's live path (replacement saves).
    static std::string LiveLink();

    /// The upload name: "SaveSlot_" + world name without spaces + "_" + route + "_" + stage.
    static std::string UploadFileName();
    /// Posts the main save file's text (or "") under UploadFileName().
    void SendSaveSlotToQuillora();
    /// Posts a form to fileLink + "postsavefile.php".
    void ServerRequest(engine::net::FormFields post);
    /// Posts a text as the corrupted save of this player.
    void UploadCorrupted(const std::string& data);
    /// Shows the upload reply ("File Uploaded"), then raises OnUploadCorruptedFileComplete.
    void UploadOnComplete(const std::string& result);
    /// Logs a failed request (its message and status).
    void WWWOnFailed(const engine::net::HttpError& error);
    /// Requests the staging file list.
    void GetFileList();
    /// Stores the list reply's "result" array and opens the file-list popup under "Popup".
    void WWWOnComplete(const std::string& result);
    /// Downloads a staging save by name.
    void GetSaveSlot(const std::string& fileName);
    /// Asks the live API for this player's replacement save.
    void GetAdvanceSaveSlot();
    /// Applies a download reply.
    void SaveSlotOnComplete(const std::string& result);
    /// Shows the in-game "Error" message with the text.
    void GenericError(const std::string& result);
    /// Sends one request (a post with the form, else a get); shows "File Uploaded" on success.
    engine::Routine DoCall(engine::net::HttpRequest tempRequest, engine::net::FormFields post);

    std::string_view typeName() const override { return "SaveFileController"; }

    ENGINE_FIELDS(SaveFileController,
                  ENGINE_FIELD(fileLink) ENGINE_FIELD(corruptedFileLink) ENGINE_FIELD(fileListLink)
                      ENGINE_FIELD(getFileLink) ENGINE_FIELD(saveSlotUI))

  private:
    void PostUpload(const std::string& url, engine::net::FormFields post);
    /// The download is a save; plain tells which file it goes to.
    static bool IsUsableSave(const std::string& content, bool plain);
};
