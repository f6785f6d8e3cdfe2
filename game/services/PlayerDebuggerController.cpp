/*
 * Uploads the save file and reports the outcome through two events. SendSaveFile gathers the form,
 * SendServerRequest posts it, and OnCompleteSendSaveFile turns the reply text into a ServerResult
 * for onComplete. Local failures and transport errors meet in GenericError, which raises onError.
 * A reply in which the server refuses the upload still counts as completed, so subscribers need
 * both events and have to check the success value.
 */
#include "game/services/PlayerDebuggerController.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/json/JsonReply.h"
#include "engine/net/Url.h"
#include "engine/platform/PlatformFiles.h"
#include "game/frame/Global.h"
#include "game/playerdata/SaveSlot.h"

namespace {
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty text, while a read that breaks off midway
    // throws, so that half a save is never returned as a whole one.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read the save file");
    return text.str();
}
}  // namespace

std::string PlayerDebuggerController::ServerUrl(const std::string& serverFile) {
    // The host comes from the settings, with the default used when none is set. For "postsavefile"
    // the path joined to it is "/quillora/live/postsavefile.php".
    const std::string host =
        engine::Settings::Get().GetString("webApi.host", "https://api.satchelier.invalid/");
    // Directly under the maker's live path: this script has no product segment.
    return engine::net::JoinUrl(host, "/quillora/live/" + serverFile + ".php");
}

void PlayerDebuggerController::SendSaveFile(bool isBeta) {
    engine::net::FormFields form;
    // The try covers only the gathering of the form. An exception here reaches onError before this
    // method returns, and nothing is posted.
    try {
        const std::string path = SaveSlot::GeneratePathName(".json", true);
        std::error_code ec;
        // The overload with an error code reports a failed lookup as false instead of throwing. A
        // missing save does not stop the upload; it goes out with empty content.
        const std::string content = std::filesystem::exists(path, ec) ? ReadWholeFile(path) : std::string();
        std::shared_ptr<SaveSlot> slot = SaveSlot::GetLocalSaveSlot();
        // Without a loaded slot, or a profile in it, fixed placeholder texts fill these fields, so
        // the form has the same five fields in each case.
        const std::string playerId = slot ? slot->playerID : std::string("NO_PLAYER_ID");
        const std::string name =
            slot && slot->playerProfile ? slot->playerProfile->name : std::string("NO_NAME");
        form = {{"deid", engine::platform::DeviceUniqueId()},
                {"content", content},
                {"playerid", playerId},
                {"name", name},
                {"beta", isBeta ? "1" : "0"}};
    } catch (const std::exception& e) {
        engine::Log::Infof("Send Save file error: {}", e.what());
        GenericError(e.what());
        return;
    }
    // The reply arrives later, when the controller may be gone; the reference is tested before it
    // is used.
    engine::Ref<PlayerDebuggerController> self(this);
    SendServerRequest("postsavefile", std::move(form), [self](const std::string& text) {
        if (PlayerDebuggerController* c = self.get()) c->OnCompleteSendSaveFile(text);
    });
}

void PlayerDebuggerController::SendServerRequest(const std::string& serverFile, engine::net::FormFields form,
                                                 std::function<void(const std::string&)> callback) {
    const std::string url = ServerUrl(serverFile);
    request_ = engine::net::Request::Post(url, std::move(form))
                   .Timeout(kTimeoutSeconds)
                   .Subscribe(
                       engine::Ref<engine::Object>(this),
                       [callback](const engine::net::HttpResponse& reply) {
                           if (callback) callback(reply.text);
                       },
                       [this](const engine::net::HttpError& error) {
                           // Subscribers get one line made of the error kind, a colon and the
                           // message.
                           std::string text =
                               std::string(engine::net::ToString(error.kind)) + ": " + error.message;
                           GenericError(text);
                       });
}

void PlayerDebuggerController::OnCompleteSendSaveFile(const std::string& result) {
    engine::Log::Infof("submit: {}", result);
    ServerResult serverResult = GetServerResult(result);
    if (serverResult.success <= 0) engine::Log::Info("error");
    // Raised whatever the success value is, since a listener waiting for the answer has to learn
    // of a refusal too.
    onComplete.Invoke(serverResult);
}

void PlayerDebuggerController::GenericError(const std::string& result) {
    // The switch governs only the log line; the event goes out either way.
    if (Global::showLog) engine::Log::Info(result);
    onError.Invoke(result);
}

ServerResult PlayerDebuggerController::GetServerResult(std::string_view result) {
    ServerResult serverResult;
    // Each early return hands back the untouched default result, which callers read as a failure
    // because its success is below 1.
    if (result.empty()) return serverResult;
    const engine::JsonReply parsed = engine::JsonReply::Parse(result);
    if (!parsed.ok() || !parsed.isObject()) return serverResult;
    const engine::JsonReply success = parsed["success"];
    // Accepts both {"success": 1} and {"success": "1"}, as each becomes the text "1" before
    // parsing. A boolean true is neither a string nor a number, so it leaves the default in place.
    if (success.isString() || success.isNumber()) {
        if (std::optional<int> value = ParseServerInt(success.AsString())) serverResult.success = *value;
    }
    // Copied only when it is an object; a list or plain text under "result" is ignored without
    // affecting success.
    if (parsed["result"].isObject()) serverResult.result = parsed["result"];
    return serverResult;
}
