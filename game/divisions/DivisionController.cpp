/*
 * Talks to the division server and hands the answers to whoever asked. Each public request method
 * builds a form from the save slot and the device, then passes it to SendServerRequest, which adds
 * the language, shows the loader and posts it. A reply goes through OnReply, which parses it,
 * updates the slot or the leaderboard cache and calls Complete; a failure goes through
 * GenericError. Both first take the request off running_, the list that tells when the loader may
 * go. Answers reach the request's own callbacks or, when it has none, the shared onComplete and
 * onError events.
 */
#include "game/divisions/DivisionController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/net/Url.h"
#include "engine/platform/PlatformFiles.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/services/GameServiceManager.h"
#include "game/services/IGameServiceHandler.h"
#include "game/services/NativeMessageController.h"

namespace {
constexpr const char* kGamePlayerIdText = "googleplay_id";

// Writes exactly count numbers, padding with zeros and cutting off what is beyond: {3, 5} with a
// count of 4 gives "3,5,0,0". A count of 0 gives an empty string.
std::string Joined(const std::vector<std::int32_t>& values, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += std::to_string(i < values.size() ? values[i] : 0);
    }
    return out;
}

// The argument is a Reader value cast to int by OnReply, so the labels depend on that enum's
// numbering. Everything except 0 and 1 shares the last label.
const char* LogLabel(int reader) {
    switch (reader) {
        case 0:
            return "player info: ";
        case 1:
            return "get info: ";
        default:
            return "submit: ";
    }
}
}  // namespace

// Only fills in the request. It does not join running_ or go out until SendServerRequest gets it,
// which lets the cached leaderboard and the text-only entry points use the same object.
DivisionRequestPtr DivisionController::Make(std::string script, DivisionCallbacks callbacks) {
    auto request = std::make_shared<DivisionRequest>();
    request->script_ = std::move(script);
    request->callbacks_ = std::move(callbacks);
    return request;
}

void DivisionController::AddGamePlayerId(engine::net::FormFields& form) const {
    // This field is the same fixed text for every player; the real id goes into "gpidr", and only
    // when the player is signed in and the id is not empty.
    form.emplace_back("gpid", kGamePlayerIdText);
    const auto& handler = Quillora::GameServices::GameServiceManager::gameServiceHandler;
    if (!handler || !handler->IsSignedIn()) return;
    const Quillora::GameServices::Player player = handler->GetPlayerData();
    if (player.playerId && !player.playerId->empty()) form.emplace_back("gpidr", *player.playerId);
}

std::string DivisionController::LanguageField() const {
    LocalizationManager* lm = Lm();
    std::string name =
        LocalizationManager::LanguageName(lm ? lm->CurrentLoadedLanguage() : SystemLanguage::Unknown);
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Works without a save slot: the player id is then sent empty and the rest of the form is
// unchanged.
DivisionRequestPtr DivisionController::GetPlayerInfo(DivisionCallbacks callbacks) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const std::string deid = engine::platform::DeviceUniqueId();
    const std::string dn = engine::SystemInfo::deviceName();
    const std::string dpid = slot ? slot->playerID : std::string();
    if (Global::showLog) engine::Log::Infof("{} : {} : {}", deid, dn, dpid);
    engine::net::FormFields form{{"deid", deid}, {"dn", dn}, {"dpid", dpid}};
    AddGamePlayerId(form);
    DivisionRequestPtr request = Make("getplayerinfo", std::move(callbacks));
    SendServerRequest(request, std::move(form), Reader::PlayerInfo);
    return request;
}

// The slot is not changed here. The chosen division is saved only when the reply brings back both
// ids, in OnReply.
DivisionRequestPtr DivisionController::Register(int chosenDivision, DivisionCallbacks callbacks) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (Global::showLog) engine::Log::Infof("Register: {}", chosenDivision);
    engine::net::FormFields form{
        {"deid", engine::platform::DeviceUniqueId()},
        {"dn", engine::SystemInfo::deviceName()},
        {"did", std::to_string(chosenDivision)},
        {"n", slot && slot->playerProfile ? slot->playerProfile->name : std::string()},
        {"dpid", slot ? slot->playerID : std::string()},
        {"l", std::to_string(slot ? slot->level : 0)},
    };
    AddGamePlayerId(form);
    DivisionRequestPtr request = Make("register", std::move(callbacks));
    SendServerRequest(request, std::move(form), Reader::Register);
    return request;
}

DivisionRequestPtr DivisionController::Submit(const std::string& itemId, int amount, int multiplier,
                                              int originalAmount, DivisionCallbacks callbacks) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // A default slot stands in when there is no save, so the form has the same fields in either
    // case.
    const SaveSlot empty;
    const SaveSlot& s = slot ? *slot : empty;
    // The purchase history is sent as exactly 8 numbers and the ring history as exactly 4,
    // whatever their saved length. The gem history goes out whole, so its length varies and an
    // empty one gives an empty field.
    engine::net::FormFields form{
        {"deid", engine::platform::DeviceUniqueId()},
        {"spid", std::to_string(s.divisionPlayerID)},
        {"iid", itemId},
        {"ia", std::to_string(amount)},
        {"m", std::to_string(multiplier)},
        {"oa", std::to_string(originalAmount)},
        {"did", std::to_string(s.divisionID)},
        {"n", s.playerProfile ? s.playerProfile->name : std::string()},
        {"pt", std::to_string(s.accumulatedGameTime)},
        {"l", std::to_string(s.level)},
        {"tc", std::to_string(s.totalCoin)},
        {"tg", std::to_string(s.totalGem)},
        {"h", Joined(s.purchaseHistory, 8)},
        {"rh", Joined(s.ringHistory, 4)},
        {"gh", Joined(s.gemUseHistory, s.gemUseHistory.size())},
    };
    AddGamePlayerId(form);
    DivisionRequestPtr request = Make("submit", std::move(callbacks));
    SendServerRequest(request, std::move(form), Reader::Submit);
    return request;
}

DivisionRequestPtr DivisionController::SubmitName(const std::string& newName, DivisionCallbacks callbacks) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Without a save slot the player id is sent as -1, the value the requests below use as well.
    engine::net::FormFields form{
        {"spid", std::to_string(slot ? slot->divisionPlayerID : -1)},
        {"n", newName},
        {"deid", engine::platform::DeviceUniqueId()},
    };
    AddGamePlayerId(form);
    DivisionRequestPtr request = Make("submitname", std::move(callbacks));
    SendServerRequest(request, std::move(form), Reader::Other);
    return request;
}

DivisionRequestPtr DivisionController::GetDivisionInfo(DivisionCallbacks callbacks) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    DivisionRequestPtr request = Make("getdivisioninfo", std::move(callbacks));
    // Sends only the player id, plus the language added later; no device or game service id goes
    // along.
    SendServerRequest(request, {{"spid", std::to_string(slot ? slot->divisionPlayerID : -1)}}, Reader::Other);
    return request;
}

DivisionRequestPtr DivisionController::GetItemInfo(DivisionCallbacks callbacks) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    DivisionRequestPtr request = Make("getiteminfo", std::move(callbacks));
    SendServerRequest(request, {{"spid", std::to_string(slot ? slot->divisionPlayerID : -1)}}, Reader::Other);
    return request;
}

DivisionRequestPtr DivisionController::GetLeaderboard(int type, DivisionCallbacks callbacks) {
    // Remembered for OnCompleteLeaderboard, which gets a bare text and cannot tell which board it
    // belongs to. Replies to real requests use the type stored on the request instead.
    leaderboardType = type;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const std::int64_t now = engine::Clock::UtcNowMs();
    if (slot && !slot->divisionLeaderboardLastTimeUnix.empty()) {
        // An unreadable stamp reads as never fetched.
        std::optional<std::int64_t> stamp;
        const std::string& text = slot->divisionLeaderboardLastTimeUnix;
        std::int64_t value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "123x" parses as 123 but stops before the end, so it is
        // rejected.
        if (ec == std::errc() && ptr == text.data() + text.size())
            stamp = value;
        else
            engine::Log::Warning("Division leaderboard: the saved fetch time is unreadable; read as never");
        // The division by 60000 turns milliseconds into minutes. With a threshold of 5, a stamp
        // 300000 ms old gives 5.0 and clears the cache, while one 299999 ms old keeps it.
        if (stamp && static_cast<double>(now - *stamp) / 60000.0 >= leaderboardThreshold)
            ClearLeaderboardCache();
    }
    DivisionRequestPtr request = Make("getleaderboard", std::move(callbacks));
    request->leaderboardType_ = type;
    // Every type except 1 selects the world cache here, but the test below lets only types 1 and 2
    // be answered from a cache.
    const std::string& cache = type == 1 ? divisionCache : worldCache;
    if ((type == 1 || type == 2) && !cache.empty()) {
        // OnReply takes the text by reference and runs callbacks, so it gets a copy that stays
        // intact if one of them clears the cache.
        const std::string copy = cache;
        // The callbacks run before this method returns, so a caller cannot count on holding the
        // request handle by the time its answer arrives.
        OnReply(request, Reader::Leaderboard, copy);
        return request;
    }
    // Only a request that goes out moves the stamp; an answer from the cache leaves it alone, so
    // repeated viewing does not prolong the cache.
    if (slot) slot->divisionLeaderboardLastTimeUnix = std::to_string(now);
    engine::net::FormFields form{
        {"spid", std::to_string(slot ? slot->divisionPlayerID : -1)},
        {"did", std::to_string(slot ? slot->divisionID : -1)},
        {"t", std::to_string(type)},
        {"deid", engine::platform::DeviceUniqueId()},
    };
    AddGamePlayerId(form);
    SendServerRequest(request, std::move(form), Reader::Leaderboard);
    return request;
}

DivisionRequestPtr DivisionController::GetReward(DivisionCallbacks callbacks) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    engine::net::FormFields form{
        {"spid", std::to_string(slot ? slot->divisionPlayerID : -1)},
        {"deid", engine::platform::DeviceUniqueId()},
    };
    AddGamePlayerId(form);
    DivisionRequestPtr request = Make("getreward", std::move(callbacks));
    SendServerRequest(request, std::move(form), Reader::Other);
    return request;
}

void DivisionController::SendServerRequest(const DivisionRequestPtr& request, engine::net::FormFields form,
                                           Reader reader) {
    // showLoader is a one-time switch: a caller that sets it to false hides the loader for the
    // next request sent, and the else branch turns it back on for the one after.
    if (showLoader) {
        request->showLoader_ = true;
        if (PopupManager* popups = POPUP_MANAGER()) {
            try {
                // Requests that overlap share one loader, so a second one does not open another.
                if (!popups->IsPopupInQueue(kLoaderPopup)) popups->OpenPopup(kLoaderPopup);
            } catch (const PopupNotFoundException& e) {
                engine::Log::Warningf("Division: {}", e.what());
            }
        }
    } else {
        showLoader = true;
    }
    form.emplace_back("lang", LanguageField());
    // Joins the list before the address is checked, so the early failure below takes the same path
    // through Finish as any other.
    running_.push_back(request);

    const std::string base = engine::Settings::Get().GetString("division_server_url");
    if (base.empty()) {
        engine::Log::Warning("Division request: no division server is set (division_server_url).");
        // This failure is reported at once, so the error callback runs before the caller gets its
        // request back.
        GenericError(request, "no division server");
        return;
    }
    const std::string url = engine::net::JoinUrl(base, request->script_ + ".php");
    if (Global::showLog) engine::Log::Infof("SendServerRequest():: {}", engine::net::UrlForLog(url));
    // The request keeps itself alive through the callbacks until it is answered.
    request->subscription_ =
        engine::net::Request::Post(url, std::move(form))
            .Timeout(kTimeoutSeconds)
            .Subscribe(
                engine::Ref<engine::Object>(this),
                [this, request, reader](const engine::net::HttpResponse& reply) {
                    OnReply(request, reader, reply.text);
                },
                [this, request](const engine::net::HttpError& error) {
                    std::string text;
                    // A status error is worded from its message and the body, if there is one:
                    // "Not Found" with the body "no script" gives "Not Found no script". Other
                    // kinds have no such body and start with the name of the kind instead.
                    if (error.kind == engine::net::HttpErrorKind::Status) {
                        text = error.message;
                        if (!error.text.empty()) text += " " + error.text;
                    } else {
                        text = std::string(engine::net::ToString(error.kind)) + ": " + error.message;
                    }
                    GenericError(request, text);
                });
}

// Counts only requests that asked for the loader, so a silent one still running does not keep it
// on screen.
int DivisionController::loaderRequestsRunning() const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                          [](const DivisionRequestPtr& r) { return r->showLoader_; }));
}

void DivisionController::Finish(const DivisionRequestPtr& request) {
    request->pending_ = false;
    // A request that was never sent, such as one answered from the cache, is simply not found and
    // nothing is erased.
    running_.erase(std::remove(running_.begin(), running_.end(), request), running_.end());
}

void DivisionController::OnReply(const DivisionRequestPtr& request, Reader reader, const std::string& text) {
    // Must come before the loader check, which would otherwise count this request as still
    // running. With two loader requests open, the first answer leaves a count of 1 and the loader
    // stays; the second brings it to 0 and hides it.
    Finish(request);
    if (Global::showLog) engine::Log::Infof("{}{}", LogLabel(static_cast<int>(reader)), text);
    if (request->showLoader_ && loaderRequestsRunning() == 0) HideLoader(false);
    ServerResult result = GetServerResult(text);
    if (result.success <= 0 && Global::showLog) engine::Log::Info("error");
    if (result.success > 0) {
        if (reader == Reader::Register) {
            ServerReplyReader values("Division register reply");
            const std::optional<int> spid = values.Int(result.result, "spid");
            const std::optional<int> did = values.Int(result.result, "did");
            // Both ids or neither: if one is missing or unreadable, the slot keeps its old pair
            // instead of mixing two registrations.
            if (spid && did) {
                if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) {
                    slot->divisionPlayerID = *spid;
                    slot->divisionID = *did;
                }
            }
        } else if (reader == Reader::Leaderboard) {
            // Each answer fills the cache of the type it was asked for (a cached answer finds it full).
            std::string& cache = request->leaderboardType_ == 1 ? divisionCache : worldCache;
            // Only successful replies are stored, and as raw text, so a cached answer is later
            // parsed by the same steps as a fresh one.
            if ((request->leaderboardType_ == 1 || request->leaderboardType_ == 2) && cache.empty())
                cache = text;
        }
    }
    // Refusals come this way too, so whoever receives the result has to check success before using
    // it.
    Complete(request, std::move(result));
}

void DivisionController::OnCompleteGetInfo(const std::string& text) {
    // For a reply text that arrives without a request of its own. The empty callbacks send the
    // result to the shared onComplete event.
    OnReply(Make("register", {}), Reader::Register, text);
}

void DivisionController::OnCompleteLeaderboard(const std::string& text) {
    DivisionRequestPtr request = Make("getleaderboard", {});
    request->leaderboardType_ = leaderboardType;
    OnReply(request, Reader::Leaderboard, text);
}

void DivisionController::Complete(const DivisionRequestPtr& request, ServerResult result) {
    DivisionCallbacks& cb = request->callbacks_;
    if (cb.empty()) {
        onComplete.Invoke(std::move(result));
        return;
    }
    // An empty owner id means that no owner was named, and the callback runs. A named owner that
    // no longer exists drops the answer, since the callback may use that object.
    if (!cb.owner.id().empty() && !cb.owner.get()) return;
    if (cb.onComplete) cb.onComplete(std::move(result));
}

void DivisionController::GenericError(const DivisionRequestPtr& request, const std::string& text) {
    Finish(request);
    if (Global::showLog) engine::Log::Info(text);
    DivisionCallbacks& cb = request->callbacks_;
    if (cb.empty()) {
        onError.Invoke(text);
    } else if ((cb.owner.id().empty() || cb.owner.get()) && cb.onError) {
        cb.onError(text);
    }
    // Both switches return to their defaults after a failure, so the next request shows the loader
    // and its answer may hide it.
    autoLoader = true;
    showLoader = true;
    // Passing true hides the loader whatever autoLoader says, but other running loader requests
    // still keep it open. Unlike in OnReply, this happens after the callbacks.
    if (request->showLoader_ && loaderRequestsRunning() == 0) HideLoader(true);
}

ServerResult DivisionController::GetServerResult(std::string_view text) {
    ServerResult result;
    // Empty text, and text that is not a JSON object, gives the default result without a message.
    // A JSON object with a bad success value does show one.
    if (text.empty()) return result;
    engine::JsonReply parsed = engine::JsonReply::Parse(text);
    if (!parsed.isObject()) return result;
    const engine::JsonReply success = parsed["success"];
    std::optional<int> value;
    // The server may write the flag as a number or as text, so 1 and "1" both give 1. A JSON true
    // is neither and is reported as not an integer.
    if (success.isString() || success.isNumber()) value = ParseServerInt(success.AsString());
    // Kept before success is judged, so a refusal still carries the body that ShowRefusal reads
    // its texts from.
    if (parsed["result"].isObject()) result.result = parsed["result"];
    if (!value) {
        // The reply cannot say whether it succeeded: it stays refused (-1).
        ShowErrorMessage(success.isNull() ? "The reply has no success value."
                                          : "The reply's success value is not an integer.",
                         "");
        return result;
    }
    result.success = *value;
    return result;
}

void DivisionController::ShowRefusal(const ServerResult& result, bool serverTexts) {
    const engine::JsonReply& body = result.result;
    // The server's own title and description are used only for the code -1, and only if both are
    // present; otherwise the general message appears. Every other refusal is worded from the
    // "error" field.
    if (serverTexts && result.success == -1) {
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
    // A missing error gives an empty string, which ShowErrorMessage replaces with its localized
    // general text. The dumped JSON is the fallback for an error that cannot be read as text.
    ShowErrorMessage(error.isNull() ? std::string() : error.AsString(error.Dump()), "");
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
    // An empty title or description selects the localized default, so callers pass "" for any part
    // they have no words for.
    info.title = title.empty() ? lm->GetLocalText("error") : title;
    info.description = description.empty() ? lm->GetLocalText("unknown_error_msg") : description;
    info.labels = {lm->GetLocalText("btn_ok")};
    messages->Show(std::move(info));
}

void DivisionController::HideLoader(bool ignoreChecking) {
    // With autoLoader off, a normal answer leaves the loader up; only a call that passes true gets
    // past this test.
    if (!ignoreChecking && !autoLoader) return;
    PopupManager* popups = POPUP_MANAGER();
    if (!popups) return;
    try {
        // Tested before asking for the panel, and the panel is hidden only while active, so
        // calling this with no loader showing changes nothing.
        if (!popups->IsPopupInQueue(kLoaderPopup)) return;
        engine::GameObject* loader = popups->GetPopupPanel(kLoaderPopup);
        if (loader && loader->activeSelf()) popups->HidePopup(loader);
    } catch (const PopupNotFoundException&) {
        // Not registered: there is nothing to hide.
    }
}

std::optional<engine::JsonReply> DivisionController::GetDictObject(const engine::JsonReply& input) {
    // Anything but a JSON object, null and arrays included, gives no value.
    if (!input.isObject()) return std::nullopt;
    return input;
}

void DivisionController::ShowAllObjects(const engine::JsonReply& dicts) {
    for (const std::string& key : dicts.Keys()) {
        const engine::JsonReply value = dicts[key];
        // Strings are logged as plain text without JSON quotes; other values as their JSON form.
        engine::Log::Infof("{} : {}", key, value.isString() ? value.AsString() : value.Dump());
    }
}

// The two caches are emptied together because they share the one saved fetch time.
void DivisionController::ClearLeaderboardCache() {
    divisionCache.clear();
    worldCache.clear();
}
