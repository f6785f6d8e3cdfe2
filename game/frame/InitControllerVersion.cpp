// The version check: one form post to the web API near the end of start-up. Its answer sets the
// update flags, the server settings, the seasonal event and the idle rewards' server time; a
// failure, an HTTP error or five seconds of silence leave the defaults and start-up goes on.
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/json/JsonReply.h"
#include "engine/net/Url.h"
#include "game/frame/CurrentBundleVersion.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/WebApi.h"
#include "game/playerdata/ItemData.h"
#include "game/town/GameIdle.h"

namespace {
constexpr double kVersionCheckTimeoutSeconds = 5.0;

/// Host from the settings, then "quillora/<staging|live>/satchelier/getversion.php".
std::string VersionCheckUrl() {
    const auto& settings = engine::Settings::Get();
    const std::string host = WebApiHost();
    std::string path = settings.GetString("webApi.versionPath", "/quillora/{env}/satchelier/getversion.php");
    const std::string env = Global::isStaging ? "staging" : "live";
    if (auto at = path.find("{env}"); at != std::string::npos) path.replace(at, 5, env);
    return engine::net::JoinUrl(host, path);
}

/// A date text of the reply as UTC Unix milliseconds in decimal; "" when it does not parse.
std::string DateToUnixMsText(const std::string& text) {
    std::optional<DateTime> date = Misc::ParseDateTime(text);
    return date ? std::to_string(date->ToUnixMs()) : std::string();
}
}  // namespace

engine::Routine InitController::CheckGameVersion() {
    GameIdle::StartGameServerTime("");
    const std::string version = CurrentBundleVersion::AndroidVersion();
    if (Global::showLog) engine::Log::Infof("checking for: {}", version);
    engine::net::FormFields form{{"t", "android"}, {"v", version}, {"c", "0"}};

    // Shared with the callbacks, which may outlive this routine's frame.
    auto finished = std::make_shared<bool>(false);
    engine::Ref<InitController> self(this);
    versionRequest_ = engine::net::Request::Post(VersionCheckUrl(), std::move(form))
                          .Timeout(kVersionCheckTimeoutSeconds)
                          .Subscribe(
                              engine::Ref<engine::Object>(gameObject()),
                              [finished, self](const engine::net::HttpResponse& reply) {
                                  *finished = true;
                                  if (self) self->VersionCheckOnComplete(reply.text);
                              },
                              [finished](const engine::net::HttpError& error) {
                                  *finished = true;
                                  engine::Log::Warningf("Version check failed ({}): {}",
                                                        engine::net::ToString(error.kind), error.message);
                                  GameIdle::StartGameServerTime("");
                              });
    // A named condition: GCC 12 destroys a lambda temporary inside co_await twice.
    auto condition1 = [finished] { return *finished; };
    co_await engine::WaitUntil(condition1);
}

void InitController::VersionCheckOnComplete(const std::string& result) {
    if (Global::showLog) engine::Log::Infof("version check on complete: {}", result);
    if (result.empty()) return;
    const engine::JsonReply reply = engine::JsonReply::Parse(result);
    if (!reply.ok() || !reply.isObject()) {
        engine::Log::Warning("Version check: the reply is not a JSON object");
        return;
    }
    if (reply.Has("success")) updateAvailable = reply["success"].AsInt(-1) == 0;

    const engine::JsonReply data = reply["result"];
    if (!data.isObject()) return;

    if (data.Has("force")) forceUpdate = Misc::ParseBoolean(data["force"].AsString());
    if (data.Has("gameSettings")) {
        const engine::JsonReply settings = data["gameSettings"];
        gameSettings =
            settings.isObject() && settings.raw() ? *settings.raw() : engine::OrderedJson::object();
    }
    if (data.Has("event")) {
        Global::specialEvent = data["event"].AsString();
        const engine::JsonReply duration = data["loveDuration"];
        Global::specialEventTime = duration.Has("end") ? duration["end"].AsString() : std::string();
        if (data.Has("loveline")) {
            const engine::JsonReply line = data["loveline"];
            const std::string obj = line.Has("obj") ? line["obj"].AsString() : std::string();
            const std::string expiry =
                line.Has("line") ? DateToUnixMsText(line["line"].AsString()) : std::string();
            if (!obj.empty() && !expiry.empty() && _curItemData) {
                if (auto item = _curItemData->GetItem("ITEM-" + obj); item && item->expiryUnix != expiry)
                    item->expiryUnix = expiry;
            }
        }
    }
    if (data.Has("reward")) {
        const std::string reward = data["reward"].AsString();
        if (reward.empty()) return;
        GameIdle::StartGameServerTime(DateToUnixMsText(reward));
    }
}
