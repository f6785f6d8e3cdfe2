/*
 * Turns one web reply into at most one spawned merchant. CheckBundle sends the request,
 * GetInfoOnComplete receives the text, and LoveEventOn decides from the text alone, without
 * touching any state. Failed requests end in the log.
 */
#include "game/dialogue/ValentineController.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/json/JsonReply.h"
#include "engine/net/Url.h"
#include "game/frame/Global.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/WebApi.h"
#include "game/town/VillageController.h"

namespace {
constexpr const char* kMerchant = "Valentine Merchant";
constexpr const char* kBuilding = "Signboard Start";
}  // namespace

std::string ValentineController::RequestUrl() {
    const auto& settings = engine::Settings::Get();
    // The path comes from the settings; the literal is used when that key is not set.
    return engine::net::JoinUrl(
        WebApiHost(), settings.GetString("webApi.servicePath", "/quillora/live/satchelier/getservice.php"));
}

void ValentineController::CheckBundle() {
    GetFor<ValentineController>(
        *this, RequestUrl(), kTimeoutSeconds, kMaxReplyBytes,
        [](ValentineController& c, const std::string& text) { c.GetInfoOnComplete(text); },
        [](ValentineController&, const engine::net::HttpError& e) {
            engine::Log::Warningf("Love event check failed: {}", e.message);
        });
}

// For example, {"result":{"love":true}} becomes "True" before ParseBoolean reads it, while a
// string value is passed on as it came. Both kinds of reply thus go through one parser.
bool ValentineController::LoveEventOn(const std::string& text) {
    const engine::JsonReply reply = engine::JsonReply::Parse(text);
    if (!reply.ok()) return false;
    const engine::JsonReply love = reply["result"]["love"];
    if (love.isNull()) return false;
    // A JSON flag is written the way the server's own tools write it: "True".
    const std::string value = love.isBool() ? (love.AsBool() ? "True" : "False") : love.AsString();
    return Misc::ParseBoolean(value);
}

void ValentineController::GetInfoOnComplete(const std::string& text) {
    if (Global::showLog) engine::Log::Infof("Love event reply: {}", text);
    if (!LoveEventOn(text)) return;
    // The town is looked up only once the event is known to be on, so the warning below means a
    // merchant was really due.
    VillageController* town = VILLAGE();
    if (!town) {
        engine::Log::Warning("Love event: no town to place the event merchant in");
        return;
    }
    // No name given: the spawned object is named by the merchant's NPC id.
    town->SpawnNPC(kMerchant, kBuilding, 1, "", true);
}
