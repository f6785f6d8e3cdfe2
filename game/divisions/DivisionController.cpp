#include "game/divisions/DivisionController.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/SystemInfo.h"
#include "engine/json/JsonReply.h"
#include "engine/platform/PlatformFiles.h"
#include "game/frame/LocalizationManager.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/NativeMessageController.h"

ServerResult DivisionController::ParseReply(std::string_view text) {
    ServerResult result;
    engine::JsonReply parsed = engine::JsonReply::Parse(text);
    result.success = parsed.GetInt("success", 0);
    result.message = parsed.GetString("message", "");
    if (parsed["result"].isObject()) result.result = parsed["result"];
    return result;
}

void DivisionController::SubmitName(const std::string& name) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    engine::net::FormFields form;
    form.emplace_back("request", "submitname");
    form.emplace_back("spid", std::to_string(slot ? slot->divisionPlayerID : -1));
    form.emplace_back("n", name);
    form.emplace_back("deid", std::to_string(slot ? slot->divisionID : -1));
    form.emplace_back("gpid", slot ? slot->playerID : std::string());
    Send("Division name submit", std::move(form));
}

void DivisionController::GetPlayerInfo() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    engine::net::FormFields form;
    form.emplace_back("request", "getplayerinfo");
    form.emplace_back("deid", engine::platform::DeviceUniqueId());
    form.emplace_back("dn", engine::SystemInfo::deviceName());
    form.emplace_back("dpid", slot ? slot->playerID : std::string());
    form.emplace_back("gpid", "googleplay_id");
    Send("Division player info", std::move(form));
}

void DivisionController::Send(const char* what, engine::net::FormFields form) {
    const std::string url = engine::Settings::Get().GetString("division_server_url");
    if (url.empty()) {
        engine::Log::Warningf("{}: no division server is set (division_server_url).", what);
        onError.Invoke(std::string("no division server"));
        return;
    }
    request_.Dispose();
    request_ =
        engine::net::Request::Post(url, std::move(form))
            .Timeout(10.0)
            .Subscribe(
                engine::Ref<engine::Object>(this),
                [this](const engine::net::HttpResponse& reply) { onComplete.Invoke(ParseReply(reply.text)); },
                [this](const engine::net::HttpError& error) { onError.Invoke(error.message); });
}

void DivisionController::ShowRefusal(const ServerResult& result) {
    const engine::JsonReply& body = result.result;
    if (result.success == -1) {
        NativeMessageController* messages = NativeMessageController::Instance();
        LocalizationManager* lm = Lm();
        if (messages && lm && body.Has("title") && body.Has("description")) {
            // The server's texts are for the player as they are, not localization ids.
            NativeMessageInfo info;
            info.type = UINativeMessage::NativeMessageType::MESSAGE;
            info.title = body.GetString("title");
            info.description = body.GetString("description");
            info.labels = {lm->GetLocalText("btn_ok")};
            messages->Show(std::move(info));
            return;
        }
        ShowErrorMessage("", "");
        return;
    }
    const engine::JsonReply error = body["error"];
    ShowErrorMessage(error.isNull() ? std::string() : error.AsString(), "");
}

void DivisionController::ShowErrorMessage(const std::string& description, const std::string& title) {
    NativeMessageController* messages = NativeMessageController::Instance();
    if (!messages) {
        engine::Log::Warning("Division error message: no message panel in the scene.");
        return;
    }
    LocalizationManager* lm = Lm();
    if (!lm) {
        engine::Log::Warning("Division error message: no localization to word it.");
        return;
    }
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::MESSAGE;
    info.title = title.empty() ? lm->GetLocalText("error") : title;
    info.description = description.empty() ? lm->GetLocalText("unknown_error_msg") : description;
    info.labels = {lm->GetLocalText("btn_ok")};
    messages->Show(std::move(info));
}
