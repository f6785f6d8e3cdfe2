/*
 * Moves save files between the game and the support server. Uploads go through PostUpload and end
 * in a native dialog. Downloads from GetSaveSlot and GetAdvanceSaveSlot meet in
 * SaveSlotOnComplete, which checks the reply and the save before it touches local state, then
 * writes the file and loads the splash scene. GetFileList stores the server's list and opens the
 * popup for it. Requests are asynchronous, so their callbacks hold a Ref to the component and test
 * it before use.
 */
#include "game/playerdata/SaveFileController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/net/Request.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/helpers/WebApi.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/services/NativeMessageController.h"
#include "game/town/GameIdle.h"

namespace {
// The setting overrides the built-in host, which is used only when no value is configured.
std::string ProductHost() {
    return engine::Settings::Get().GetString("webApi.productHost", "https://www.satchelier.invalid/");
}
/// The three lines of a failed download, with its error number first.
std::string DownloadErrorText(const char* number) {
    return std::string(number) +
           "\nUnexpected error occurred.\nPlease contact developer for further instructions.";
}
}  // namespace

std::string SaveFileController::DefaultFileLink() {
    return engine::net::JoinUrl(WebApiHost(), "quillora/satchelier/staging/");
}

std::string SaveFileController::DefaultCorruptedFileLink() {
    return engine::net::JoinUrl(ProductHost(), "staging/savefiles/corrupted/");
}

std::string SaveFileController::LiveLink() {
    return engine::net::JoinUrl(WebApiHost(), "quillora/live/satchelier/");
}

// Names the upload after the player's position, so support can tell files apart. World "Green
// Hills" with level index 1 and stage index 4 gives "SaveSlot_GreenHills_2_5". If the catalogue or
// the slot cannot be reached, the indices stay -1 and the name becomes "SaveSlot__0_0".
std::string SaveFileController::UploadFileName() {
    std::string world;
    int levelIndex = -1;
    int stageIndex = -1;
    MainController* main = CachedObject::MAIN_GAME();
    InitController* init = InitController::Instance();
    auto slot = CachedObject::SAVE_SLOT();
    if (main && init && init->CurGameData() && slot) {
        if (auto w = main->CurrentWorld()) world = w->name;
        slot->GetLevelSaveLatest(*init->CurGameData(), levelIndex, stageIndex, false);
    } else {
        engine::Log::Warning("Save upload name: no catalogue or save slot; the name carries no position");
    }
    std::erase(world, ' ');
    return "SaveSlot_" + world + "_" + std::to_string(levelIndex + 1) + "_" + std::to_string(stageIndex + 1);
}

// Sends the save file as it lies on disk, not the slot in memory, so changes not yet saved are not
// included. An unreadable file is still posted, with empty content.
void SaveFileController::SendSaveSlotToQuillora() {
    std::string content;
    const std::string path = SaveSlot::GeneratePathName(".json", true);
    if (!engine::ReadFile(path, content)) content.clear();
    ServerRequest({{"content", content}, {"filename", UploadFileName()}});
}

void SaveFileController::ServerRequest(engine::net::FormFields post) {
    PostUpload(engine::net::JoinUrl(fileLink, UPLOAD_FILE), std::move(post));
}

// The caller supplies the data, since a corrupted save may not load into a slot. The name uses the
// player id instead of the position; without a slot it is just "SaveSlot_".
void SaveFileController::UploadCorrupted(const std::string& data) {
    auto slot = CachedObject::SAVE_SLOT();
    const std::string name = "SaveSlot_" + (slot ? slot->playerID : std::string());
    PostUpload(engine::net::JoinUrl(corruptedFileLink, UPLOAD_FILE), {{"filename", name}, {"content", data}});
}

// Both uploads answer the same way: the server's reply, or the failure message.
void SaveFileController::PostUpload(const std::string& url, engine::net::FormFields post) {
    // The reply can arrive after this component is destroyed; the Ref then tests false and the
    // callback does nothing.
    engine::Ref<SaveFileController> self(this);
    engine::net::Request::Post(url, std::move(post))
        .Subscribe(
            engine::Ref<engine::Object>(this),
            [self](const engine::net::HttpResponse& r) {
                if (self) self->UploadOnComplete(r.text);
            },
            [self](const engine::net::HttpError& e) {
                if (self) self->WWWOnFailed(e);
            });
}

void SaveFileController::UploadOnComplete(const std::string& result) {
    // The reply is shown as it came: it is no localization id.
    engine::platform::NativeDialogs::Get().Show(
        "File Uploaded", result,
        {engine::platform::DialogButton{"OK", engine::platform::DialogButtonRole::Positive, {}}});
    // Both kinds of upload share PostUpload, so listeners are called after an ordinary upload too.
    // A failed request goes to WWWOnFailed, which does not invoke the event.
    OnUploadCorruptedFileComplete.Invoke();
}

void SaveFileController::WWWOnFailed(const engine::net::HttpError& error) {
    engine::Log::Errorf("Save tools request failed: {}", error.message);
    // A status of 0 carries no HTTP answer, so it is not logged.
    if (error.status != 0) engine::Log::Errorf("Save tools request status: {}", error.status);
}

void SaveFileController::GetFileList() {
    engine::Ref<SaveFileController> self(this);
    engine::net::Request::Get(engine::net::JoinUrl(fileLink, fileListLink))
        .Subscribe(
            engine::Ref<engine::Object>(this),
            [self](const engine::net::HttpResponse& r) {
                if (self) self->WWWOnComplete(r.text);
            },
            [self](const engine::net::HttpError& e) {
                if (self) self->WWWOnFailed(e);
            });
}

// A reply that is not JSON leaves the earlier list in place, while valid JSON whose result is not
// an array clears it. The list is stored before the popup is created, so code run by the new popup
// already finds the new entries.
void SaveFileController::WWWOnComplete(const std::string& result) {
    engine::JsonReply reply = engine::JsonReply::Parse(result);
    if (!reply.ok()) {
        engine::Log::Warning("Save file list: the reply is not JSON");
        return;
    }
    engine::JsonReply list = reply["result"];
    if (list.isArray())
        fileList = list.Items();
    else
        fileList.reset();
    engine::GameObject* popup = engine::GameObject::Find("Popup");
    engine::GameObject* ui = saveSlotUI.get();
    if (!ui) {
        engine::Log::Warning("Save file list: no file-list popup template");
        return;
    }
    if (engine::GameObject* made = engine::Instantiate(ui, popup))
        made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
}

// The name is URL-encoded because it travels in the query: an unescaped "&" or space would cut it
// short or break the address.
void SaveFileController::GetSaveSlot(const std::string& fileName) {
    engine::Ref<SaveFileController> self(this);
    engine::net::Request::Get(engine::net::JoinUrl(fileLink, getFileLink) +
                              "?name=" + engine::net::UrlEncode(fileName))
        .Subscribe(
            engine::Ref<engine::Object>(this),
            [self](const engine::net::HttpResponse& r) {
                if (self) self->SaveSlotOnComplete(r.text);
            },
            [self](const engine::net::HttpError& e) {
                if (self) self->WWWOnFailed(e);
            });
}

// Asks the live server, not fileLink, for a save meant for this player and device. Without a slot
// the uid is sent empty. A failed request is shown to the player through GenericError, unlike the
// other requests here, which only log it.
void SaveFileController::GetAdvanceSaveSlot() {
    auto slot = CachedObject::SAVE_SLOT();
    engine::Ref<SaveFileController> self(this);
    engine::net::Request::Post(
        engine::net::JoinUrl(LiveLink(), std::string(ADVANCE_SAVE_FILE) + ".php"),
        {{"uid", slot ? slot->playerID : std::string()}, {"deid", engine::platform::DeviceUniqueId()}})
        .Timeout(ADVANCE_SAVE_TIMEOUT_SECONDS)
        .Subscribe(
            engine::Ref<engine::Object>(this),
            [self](const engine::net::HttpResponse& r) {
                if (self) self->SaveSlotOnComplete(r.text);
            },
            [self](const engine::net::HttpError& e) {
                if (self) self->GenericError(e.message);
            });
}

// Parses the whole content and throws the result away; only success counts. The plain flag must
// describe the content's real form, as it picks the parser.
bool SaveFileController::IsUsableSave(const std::string& content, bool plain) {
    if (plain) return ScHelper::detail::ParseRecord<SaveSlot>(content) != nullptr;
    return ScHelper::FromEncryptedJson<SaveSlot>(content) != nullptr;
}

// All checks come first, so an early return leaves the save, the idle time and the notifications
// as they were. Only content that parses as a SaveSlot reaches the steps that change local state.
void SaveFileController::SaveSlotOnComplete(const std::string& result) {
    engine::JsonReply reply = engine::JsonReply::Parse(result);
    if (!reply.ok() || !reply.isObject()) {
        engine::Log::Warning("Save download: the reply is not a JSON object; nothing changed");
        return;
    }
    // A null or missing success counts as 0 and so as a failure.
    const std::int64_t success = reply["success"].isNull() ? 0 : reply.GetInt64("success", 0);
    if (success != 1) {
        engine::JsonReply failure = reply["result"];
        // The server's own error text is preferred; the numbered message stands in when there is
        // none.
        if (failure.Has("error"))
            GenericError(failure.GetString("error"));
        else
            GenericError(DownloadErrorText("Error 1013."));
        return;
    }
    if (!reply.Has("result")) {
        GenericError(DownloadErrorText("Error 1001."));
        return;
    }
    engine::JsonReply body = reply["result"];
    if (!body.Has("content")) {
        GenericError(DownloadErrorText("Error 1002."));
        return;
    }
    const std::string content = body.GetString("content");
    // Outer braces mark plain JSON; anything else is handled as encrypted, even JSON followed by a
    // line break. The size test also keeps front() and back() from being called on an empty
    // string.
    const bool plain = content.size() >= 2 && content.front() == '{' && content.back() == '}';
    if (!IsUsableSave(content, plain)) {
        // A broken download must not replace a working save.
        engine::Log::Warning("Save download: the content is not a readable save; nothing changed");
        GenericError(DownloadErrorText("Error 1002."));
        return;
    }
    engine::Log::Info("Download completed, restarting game now..");
    GameIdle::DeleteIdleTime();
    engine::platform::LocalNotifications::Get().CancelAll();
    if (MainController* main = CachedObject::MAIN_GAME()) {
        // Both calls must come before the write: the backup has to capture the current save, and a
        // save still requested could otherwise put the old slot over the downloaded file.
        main->CreateSaveSlotBackup();
        main->DropRequestedSave();
    }
    // The second argument selects the encrypted file's path, so the content is stored under the
    // name that fits its form.
    const std::string path = SaveSlot::GeneratePathName(".json", !plain);
    // When the write fails the scene is not changed, and the running game goes on with the slot it
    // has in memory.
    if (!ScHelper::WriteSaveFile(path, content)) {
        ScHelper::ShowWriteToDiskError("the downloaded save could not be written");
        return;
    }
    // Nothing here replaces the slot in memory; going back to the splash scene restarts the game
    // on the file just written.
    engine::Runtime::Get().scenes().LoadScene("SplashScene");
}

void SaveFileController::GenericError(const std::string& result) {
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::MESSAGE;
    info.title = "Error";
    info.description = result;
    LocalizationManager* lm = CachedObject::Lm();
    // Without a localization manager the button shows the raw key, so the message can still
    // appear.
    info.labels = {lm ? lm->GetLocalText("btn_ok") : std::string("btn_ok")};
    if (NativeMessageController* messages = NativeMessageController::Instance())
        messages->Show(std::move(info));
    else
        engine::Log::Errorf("Save tools error (no message panel): {}", result);
}

namespace {
// Shared by the routine and both request callbacks through a shared_ptr, so it lives until the
// last of them lets go.
struct CallState {
    bool done = false;
    bool ok = false;
    std::string text;
};
}  // namespace

// The parameters are taken by value because the routine can outlive its caller's variables. Only
// the url of tempRequest is used, and an empty form turns the call into a GET.
engine::Routine SaveFileController::DoCall(engine::net::HttpRequest tempRequest,
                                           engine::net::FormFields post) {
    auto state = std::make_shared<CallState>();
    engine::net::Request request = post.empty() ? engine::net::Request::Get(tempRequest.url)
                                                : engine::net::Request::Post(tempRequest.url, post);
    request.Subscribe(
        engine::Ref<engine::Object>(this),
        [state](const engine::net::HttpResponse& r) {
            state->done = true;
            state->ok = true;
            state->text = r.text;
        },
        [state](const engine::net::HttpError& e) {
            state->done = true;
            engine::Log::Errorf("Save tools request failed: {}", e.message);
        });
    // A named condition: GCC 12 destroys a lambda temporary inside co_await twice.
    auto condition1 = [state] { return state->done; };
    co_await engine::WaitUntil(condition1);
    // A failed call ends without a dialog, as its error was logged in the callback. After the wait
    // only the shared state is used, not the component's members.
    if (state->ok)
        engine::platform::NativeDialogs::Get().Show(
            "File Uploaded", state->text,
            {engine::platform::DialogButton{"OK", engine::platform::DialogButtonRole::Positive, {}}});
}
