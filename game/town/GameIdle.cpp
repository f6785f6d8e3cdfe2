/*
 * Turns the time between two server clock readings into a coin and experience reward. The bool
 * form of CalculateIdleReward decides whether to ask the server; GetServerTime sends the request
 * and GetInfoOnComplete reads the answer. The measured span then goes to the other
 * CalculateIdleReward, which fills the popup, sets the reward flag and rewrites the stamps, and
 * the new anchor is set last. Between answers the device's clock carries the server's time
 * forward. Separate routines update the NPCs' hate charge and the idle notification.
 */
#include "game/town/GameIdle.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/core/Saturating.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/json/JsonReply.h"
#include "engine/net/Url.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/WebApi.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/services/BaseNotificationsController.h"
#include "game/town/RankingController.h"
#include "game/town/UIGameIdle.h"
#include "game/town/UIIndicatorController.h"

namespace {
// The two values are taken at the same moment, so the server's time can be estimated later as
// serverValue plus the device time elapsed since deviceValue. An empty serverTime means there is
// no server time to estimate from, even though serverValue is still filled.
struct Anchor {
    std::string serverTime, deviceTime;
    std::int64_t serverValue = 0, deviceValue = 0;
};
// Empty types that only tell the runtime statics apart: several of them are plain bools, and
// without a tag of its own each flag could not be named separately.
struct AnchorTag {};
struct FromMenuTag {};
struct HasRewardTag {};
struct CollectedTag {};
struct BadStampTag {};

Anchor& TheAnchor() {
    return engine::RuntimeStatic<Anchor, AnchorTag>();
}

// The whole text must be one decimal number: "12x", " 12" and "+12" are refused, as is a value too
// large for 64 bits. A leading minus is accepted.
std::optional<std::int64_t> ParseMs(std::string_view text) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

/// A stamp that is not a number counts as absent; the first of them is logged.
std::optional<std::int64_t> ParseStamp(std::string_view key, std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::optional<std::int64_t> v = ParseMs(text);
    if (!v) {
        // One flag serves all keys, so after the first bad stamp of any kind, including an NPC's,
        // the later ones are dropped without a log line.
        bool& logged = engine::RuntimeStatic<bool, BadStampTag>();
        if (!logged)
            engine::Log::Warningf("Idle stamp {} '{}' is not a number; counted as absent", key, text);
        logged = true;
    }
    return v;
}

// Subtraction that stops at the 64-bit limits. It can overflow upwards only when b is negative and
// downwards only when b is positive, so the sign of b picks the limit.
std::int64_t SatSub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT64_MAX : INT64_MIN;
    return r;
}

/// floor of a float as a 32-bit integer, held at the integer limits.
std::int32_t FloorSat(float v) {
    const float f = std::floor(v);
    // Written as a negated comparison so that NaN lands here too; f != f then tells it apart and
    // gives 0.
    if (!(f > static_cast<float>(INT_MIN))) return f != f ? 0 : INT_MIN;
    // INT_MAX has no exact float and would round up to 2147483648, so the limit is compared as
    // that float; casting a value at or above it would be undefined.
    if (f >= 2147483648.0f) return INT_MAX;
    return static_cast<std::int32_t>(f);
}

/// Only the server's two date forms, "MM/dd/yyyy HH:mm:ss" and "d/M/yyyy h:mm:ss tt", go on to
/// the date parser (which would also read other forms).
bool ServerDateShape(std::string_view t) {
    std::size_t at = 0;
    // Consumes up to max digits and reports whether at least min were there; a longer run leaves
    // its surplus digits for the next literal to reject.
    auto digits = [&](std::size_t min, std::size_t max) {
        std::size_t n = 0;
        while (at < t.size() && n < max && t[at] >= '0' && t[at] <= '9') ++at, ++n;
        return n >= min;
    };
    // Moves on only when the expected character is present, so the chained checks below read
    // strictly from left to right.
    auto lit = [&](char c) { return at < t.size() && t[at] == c ? (++at, true) : false; };
    if (!digits(1, 2) || !lit('/') || !digits(1, 2) || !lit('/') || !digits(4, 4) || !lit(' ')) return false;
    if (!digits(1, 2) || !lit(':') || !digits(2, 2) || !lit(':') || !digits(2, 2)) return false;
    // Without AM or PM the length must be 19: "01/02/2030 13:05:09" passes, while "1/2/2030
    // 13:05:09" has 17 characters and is refused.
    if (at == t.size()) return t.size() == 19;  // the month-first form has two digits everywhere
    const std::string_view rest = t.substr(at);
    return rest == " AM" || rest == " PM";
}

// Held in range so that rank - 1, which scales both the cap and the reward, is never negative: a
// saved rank of 0 counts as 1.
int KnightRank(const SaveSlot& slot) {
    return std::clamp(slot.rank, 1, RankingController::kRankCount);
}
}  // namespace

// ---------------------------------------------------------------- shared state

bool& GameIdle::fromMenu() {
    return engine::RuntimeStatic<bool, FromMenuTag>();
}
bool& GameIdle::hasReward() {
    return engine::RuntimeStatic<bool, HasRewardTag>();
}
bool& GameIdle::collectedIdleReward() {
    return engine::RuntimeStatic<bool, CollectedTag>();
}

// Sets both halves of the anchor from a single clock reading. Passing "" clears the server text,
// after which SaveCurrentTime leaves the server stamp as it was until a later call anchors a time
// again.
void GameIdle::StartGameServerTime(const std::string& value) {
    Anchor& a = TheAnchor();
    const std::int64_t now = engine::Clock::UtcNowMs();
    if (value.empty()) {
        a.serverTime.clear();
        a.serverValue = now;
    } else if (std::optional<std::int64_t> ms = ParseMs(value)) {
        a.serverTime = value;
        a.serverValue = *ms;
    } else {
        // A bad number still anchors: the server's time is then taken to be the device's.
        engine::Log::Warningf("Server start time '{}' is not a number; using the current time", value);
        a.serverValue = now;
        a.serverTime = std::to_string(now);
    }
    a.deviceValue = now;
    a.deviceTime = std::to_string(now);
}

const std::string& GameIdle::startGameServerTime() {
    return TheAnchor().serverTime;
}
const std::string& GameIdle::startGameDeviceTime() {
    return TheAnchor().deviceTime;
}
std::int64_t GameIdle::startGameServerTimeValue() {
    return TheAnchor().serverValue;
}
std::int64_t GameIdle::startGameDeviceTimeValue() {
    return TheAnchor().deviceValue;
}

// The collected flag makes the span form of CalculateIdleReward refuse further offers until the
// app loses focus or quits. The bool form still asks the server in the meantime, which refreshes
// the anchor.
void GameIdle::Collected() {
    collectedIdleReward() = true;
    hasReward() = false;
}

// ---------------------------------------------------------------- stamps

void GameIdle::DeleteIdleTime() {
    engine::PlayerPrefs::DeleteKey(TIME_KEY_UNIX);
}

// Writes the server stamp only when there is an anchor, but the device stamp on each call that
// passes the checks.
void GameIdle::SaveCurrentTime(bool debug) {
    InitController* init = InitController::Instance();
    if (init && init->dontSave) return;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!CachedObject::MAIN_GAME() || !slot || !slot->offlineBonus) return;
    const std::int64_t now = engine::Clock::UtcNowMs();
    const Anchor& a = TheAnchor();
    std::string written;
    if (!a.serverTime.empty()) {
        // The server's time now, as far as the device's clock has moved since the anchor.
        const std::int64_t estimate = engine::SatAdd(a.serverValue, SatSub(now, a.deviceValue));
        written = std::to_string(estimate);
        engine::PlayerPrefs::SetString(TIME_KEY_SERVER_UNIX, written);
    }
    if (debug)
        engine::Log::Infof("saved current time: {} : {} : {} : {}", written, a.serverTime, a.deviceTime,
                           DateTime::FromUnixMs(now).ToString());
    engine::PlayerPrefs::SetString(TIME_KEY_UNIX, std::to_string(now));
    engine::PlayerPrefs::Save();
}

// Falling back to the present makes a missing stamp measure as an absence of about zero, so a new
// player has no idle time.
std::string GameIdle::GetSavedTime() {
    const std::string stamp = engine::PlayerPrefs::GetString(TIME_KEY_UNIX, "");
    return stamp.empty() ? std::to_string(engine::Clock::UtcNowMs()) : stamp;
}

std::string GameIdle::GetServerSavedTime() {
    return engine::PlayerPrefs::GetString(TIME_KEY_SERVER_UNIX, "");
}

// The span is stored in loadedTimeDiff before the fromMenu check, so the component holds the real
// difference even when 0 is returned. It can be negative if the device's clock was set back.
std::int64_t GameIdle::GetTimeSpan(bool checkFromMenu, bool) {
    const std::optional<std::int64_t> stamp = ParseStamp(TIME_KEY_UNIX, GetSavedTime());
    std::int64_t span = stamp ? SatSub(engine::Clock::UtcNowMs(), *stamp) : 0;
    if (GameIdle* idle = Instance()) idle->loadedTimeDiff = span;
    if (checkFromMenu && !fromMenu()) return 0;
    return span;
}

// Not clamped: a server time before the stamp gives a negative span, which ComputeReward and its
// caller both treat as no time away.
std::int64_t GameIdle::GetServerTimeSpan(std::int64_t serverNowMs, bool debug) {
    const std::optional<std::int64_t> stamp = ParseStamp(TIME_KEY_SERVER_UNIX, GetServerSavedTime());
    loadedTimeDiff = stamp ? SatSub(serverNowMs, *stamp) : 0;
    if (debug) engine::Log::Infof("server idle span: {} ms", loadedTimeDiff);
    return loadedTimeDiff;
}

// ---------------------------------------------------------------- the reward

float GameIdle::DurationCap() const {
    // In minutes. With the default timeCap of 3, rank 1 gives 180 and rank 6 gives (3 + 0.5) x 60
    // = 210. Without a save slot rank 1 is assumed.
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    const int rank = slot ? KnightRank(*slot) : 1;
    return (timeCap + static_cast<float>(rank - 1) * 0.1f) * 60.0f;
}

// Only decides whether to ask; the reward itself is computed in the overload below once the answer
// arrives. The overloads differ in bool against 64-bit integer, so a plain int argument would be
// ambiguous.
void GameIdle::CalculateIdleReward(bool checkFromMenu) {
    const bool ask = checkFromMenu ? fromMenu() : (!hasReward() || collectedIdleReward());
    if (ask) GetServerTime();
}

// Pays for whole units of timeThreshold minutes. With the default fields, 62 minutes at rank 3 and
// level 100 give u = floor(62 / 5) = 12, coins (100 + 25 x 2) x 12 = 1800 and experience (7 + 1) x
// (20 + 5 x 2) x 12 = 2880. Without a save slot the result is empty.
GameIdleInfo GameIdle::ComputeReward(std::int64_t idleMs) const {
    GameIdleInfo info;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return info;
    // A span that runs backwards (the server's clock behind the stamp) pays nothing.
    float m = idleMs > 0 ? static_cast<float>(static_cast<double>(idleMs) / 60000.0) : 0.0f;
    // Capped before the division into units, so time beyond the cap adds nothing.
    m = std::min(m, DurationCap());
    // A threshold of zero or less yields no units, which also avoids dividing by zero.
    const float u = timeThreshold > 0.0f ? std::floor(m / timeThreshold) : 0.0f;
    const float rankSteps = static_cast<float>(KnightRank(*slot) - 1);
    const float level = static_cast<float>(slot->level);
    info.minutes = FloorSat(u);
    info.coinGained = FloorSat((coinBase + coinMultiplier * rankSteps) * u);
    info.expGained = FloorSat((level * 0.07f + 1.0f) * ((expBase + expMultiplier * rankSteps) * u));
    // An amount below 1 gets no list entry, so the popup is not handed an item with a quantity of
    // zero.
    if (info.coinGained >= 1) {
        ItemData::CraftReq coin;
        coin.type = ItemData::CraftReq::Type::coin;
        coin.quantity = info.coinGained;
        info.itemList.push_back(coin);
    }
    if (info.expGained >= 1) {
        ItemData::CraftReq exp;
        exp.type = ItemData::CraftReq::Type::exp;
        exp.quantity = info.expGained;
        info.itemList.push_back(exp);
    }
    return info;
}

// Returning early leaves the stamps alone, so a span that arrives during a battle is not used up
// here and a later request can still measure from the same stamp.
void GameIdle::CalculateIdleReward(std::int64_t idleMs) {
    MainController* main = CachedObject::MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!toCheck || !main || !slot || collectedIdleReward() ||
        main->CurState() == MainController::State::BATTLE)
        return;
    UIGameIdle* popup = Popup();
    // Cleared first so that the flag reflects this span alone; it is set again below only if at
    // least one unit was earned.
    hasReward() = false;
    const GameIdleInfo info = ComputeReward(idleMs);
    const float m = idleMs > 0
                        ? std::min(static_cast<float>(static_cast<double>(idleMs) / 60000.0), DurationCap())
                        : 0.0f;
    // The same minutes as in ComputeReward, so passing this test means at least one unit: 4.9
    // minutes offer nothing, 5.0 offer one.
    if (m >= timeThreshold && timeThreshold > 0.0f) {
        hasReward() = true;
        if (popup) popup->SetupReward(info);
    }
    if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
        bubbles->ShowFeedbackIndicator(slot->offlineBonus && hasReward(),
                                       UIIndicatorController::ScreenPosition::RIGHT);
    // Stamps even when nothing was earned, so the next span starts from here.
    SaveCurrentTime(false);
}

UIGameIdle* GameIdle::Popup() {
    // Looked up on first use and kept. A failed lookup leaves the reference empty, so the next
    // call tries again.
    if (!gameIdleObj) {
        PopupManager* popups = PopupManager::Instance();
        if (!popups) return nullptr;
        try {
            if (engine::GameObject* panel = popups->GetPopupPanel("Idle"))
                gameIdleObj = engine::Ref<UIGameIdle>(panel->GetComponent<UIGameIdle>());
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Idle rewards: {}", e.what());
        }
    }
    return gameIdleObj.get();
}

void GameIdle::ReInitText() {
    GameIdle* idle = Instance();
    if (!idle) return;
    // Reads the kept reference instead of calling Popup, so a language change does not look up a
    // panel that was not needed so far.
    UIGameIdle* popup = idle->gameIdleObj.get();
    if (popup && hasReward()) popup->ReInitText();
    if (popup) popup->ShowExpIcon();
}

// ---------------------------------------------------------------- the server's time

std::string GameIdle::ServerTimeUrl() {
    const auto& settings = engine::Settings::Get();
    const std::string host = WebApiHost();
    const std::string path =
        settings.GetString("webApi.timePath", "//quillora/live/satchelier/getservice.php");
    // The host ends in "/" and the path starts with "//": joined as written, the server sees
    // the doubled slash it has always been sent.
    std::string url = host;
    // Drops one slash when both sides have one: "host/" and "//a" give "host//a" instead of three
    // slashes.
    if (!url.empty() && url.back() == '/' && !path.empty() && path.front() == '/') url.pop_back();
    return url + path;
}

void GameIdle::GetServerTime() {
    // One request at a time: a second answer would measure from the stamp the first just wrote.
    if (request_.pending()) return;
    // The reply handler holds this reference and checks it before use, because the answer may
    // arrive after the component is gone.
    engine::Ref<GameIdle> self(this);
    request_ = engine::net::Request::Get(ServerTimeUrl())
                   .Timeout(static_cast<double>(TIMEOUT_THRESHOLD))
                   .MaxReplyBytes(kMaxReplyBytes)
                   .Subscribe(
                       engine::Ref<engine::Object>(gameObject()),
                       [self](const engine::net::HttpResponse& reply) {
                           if (GameIdle* idle = self.get()) idle->GetInfoOnComplete(reply.text);
                       },
                       [](const engine::net::HttpError& error) {
                           engine::Log::Warningf("Server time failed ({}): {}",
                                                 engine::net::ToString(error.kind), error.message);
                           // Clears the anchor, so until the next good answer only the device
                           // stamp moves on and the last server stamp is kept.
                           StartGameServerTime("");
                       });
}

// Expects an object whose "result" is an object with the date as a string in "reward". Each level
// is checked before the next is read.
std::optional<std::int64_t> GameIdle::ParseServerTimeReply(std::string_view result) {
    if (result.empty()) return std::nullopt;
    const engine::JsonReply reply = engine::JsonReply::Parse(result);
    if (!reply.ok() || !reply.isObject()) return std::nullopt;
    const engine::JsonReply data = reply["result"];
    if (!data.isObject()) return std::nullopt;
    const engine::JsonReply reward = data["reward"];
    if (!reward.isString()) return std::nullopt;
    const std::string text = reward.AsString();
    if (text.empty()) return std::nullopt;
    if (!ServerDateShape(text)) return std::nullopt;
    std::optional<DateTime> date = Misc::ParseDateTime(text);
    if (!date) return std::nullopt;
    return date->ToUnixMs();
}

// A reply without a date leaves both anchor and stamps untouched, unlike a failed request, which
// clears the anchor.
void GameIdle::GetInfoOnComplete(const std::string& result) {
    std::optional<std::int64_t> serverNow = ParseServerTimeReply(result);
    if (!serverNow) {
        if (!result.empty()) engine::Log::Warning("Server time: the reply holds no server date; ignored");
        return;
    }
    // The stamp saved inside this call still extrapolates from the previous anchor; the new anchor
    // applies to the stamps written after it.
    CalculateIdleReward(GetServerTimeSpan(*serverNow, false));
    StartGameServerTime(std::to_string(*serverNow));
}

// ---------------------------------------------------------------- hate and notifications

void GameIdle::CalculateGirlHate() {
    // Sets the charge that NPC::Save::ResetHateCharge later takes off the love. An NPC without a
    // save or a readable last-talk stamp keeps the charge it had.
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    InitController* init = InitController::Instance();
    std::shared_ptr<CharData> chars = init ? init->_curCharData : nullptr;
    if (!slot || !chars) return;
    const std::int64_t now = engine::Clock::UtcNowMs();
    for (const CharData::NPCPtr& npc : chars->npcs) {
        if (!npc || !npc->dateable.isDateable) continue;
        std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars.get(), npc->prefabID);
        if (!save) continue;
        std::optional<std::int64_t> last = ParseStamp("lastInteractedUnix", save->lastInteractedUnix);
        if (!last) continue;
        const double t = std::nearbyint(static_cast<double>(SatSub(now, *last)) / 60000.0);
        const double h = npc->dateable.hateThreshold;
        // Tested from the longest absence down, so the highest step reached wins. With a threshold
        // of 60 minutes, 60 give 0.25, 180 give 0.5 and 420 give 1.
        save->hateCharge = t >= 7.0 * h ? 1.0f : t >= 3.0 * h ? 0.5f : t >= h ? 0.25f : 0.0f;
    }
}

void GameIdle::CheckNotification() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!toCheck || !slot || !slot->offlineBonus || !slot->notificationAll) return;
    // The notification is due when the cap is reached: at rank 1 with the default cap, 180 minutes
    // become 10800 seconds.
    const std::int64_t seconds = static_cast<std::int64_t>(std::nearbyint(DurationCap())) * 60;
    BaseNotificationsController* notes = BaseNotificationsController::Instance();
    // The earlier notification is cancelled before a new one is set, so repeated pauses do not
    // pile them up. An ID of -1 marks that none is scheduled.
    if (slot->notificationGameIdleID > 0) {
        if (notes) notes->CancelLocalNotificationByID(slot->notificationGameIdleID);
        if (Global::showLog) engine::Log::Infof("cancel idle notification: {}", slot->notificationGameIdleID);
        slot->notificationGameIdleID = -1;
    }
    if (seconds <= 0 || !notes) return;
    LocalizationManager* lm = CachedObject::Lm();
    auto local = [lm](const char* id) { return lm ? lm->GetLocalText(id) : std::string(id); };
    const int delay = static_cast<int>(std::min<std::int64_t>(seconds, INT_MAX));
    slot->notificationGameIdleID = notes->SetLocalNotification(
        local("notification_title_collect_rewards"), local("notification_desc_collect_rewards"), delay);
    if (Global::showLog)
        engine::Log::Infof("set idle notification after {} : {}", delay, slot->notificationGameIdleID);
}

// ---------------------------------------------------------------- focus

void GameIdle::OnApplicationFocus(bool focused) {
    totalIdleTime = 0;
    if (!focused) collectedIdleReward() = false;
}

void GameIdle::OnApplicationQuit() {
    collectedIdleReward() = false;
}

// The request is disposed of before the base class tears down, so that a late answer does not
// reach a component being destroyed.
void GameIdle::OnDestroy() {
    request_.Dispose();
    Singleton<GameIdle>::OnDestroy();
}
