/*
 * Notifications scheduled by integer id and requests named by text share one list in a JSON file.
 * The class keeps no copy of that list in memory, so a change loads it, edits it and stores it
 * whole, and a query reads the file again. No entry records whether it is pending or shown: that
 * follows from comparing its due time with the clock at the moment of the call. An empty
 * identifier marks an entry as belonging to the id calls.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformFiles.h"

namespace engine::platform {
using json = nlohmann::ordered_json;

namespace {
constexpr const char* kFile = "notifications.json";
// Gives an empty string for a missing key or a value of another type, where get<std::string>() on
// a non-string would throw.
std::string Text(const json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
}  // namespace

std::vector<LocalNotification> LocalNotifications::Load() const {
    json root = ReadJsonObject(DeviceFile(kFile), "notification");
    std::vector<LocalNotification> all;
    if (!root.contains("notifications") || !root["notifications"].is_array()) return all;
    for (const json& n : root["notifications"]) {
        // Only the id and the due time are required, and both must be JSON integers, so 5.0 is
        // refused. A skipped entry also leaves the file at the next Store, which rewrites it from
        // what Load returned.
        if (!n.is_object() || !n.contains("id") || !n["id"].is_number_integer() ||
            !n.contains("fireAtUtcMs") || !n["fireAtUtcMs"].is_number_integer()) {
            Log::Warning("Skipped a malformed entry in the notification file");
            continue;
        }
        LocalNotification out;
        out.id = n["id"].get<int>();
        out.fireAtUtcMs = n["fireAtUtcMs"].get<std::int64_t>();
        out.identifier = Text(n, "identifier");
        out.title = Text(n, "title");
        out.text = Text(n, "text");
        out.smallIcon = Text(n, "smallIcon");
        all.push_back(std::move(out));
    }
    return all;
}

void LocalNotifications::Store(const std::vector<LocalNotification>& all) {
    // Starts as an array so that an empty list is written as [] and not as null.
    json list = json::array();
    for (const auto& n : all)
        list.push_back({{"id", n.id},
                        {"identifier", n.identifier},
                        {"title", n.title},
                        {"text", n.text},
                        {"smallIcon", n.smallIcon},
                        {"fireAtUtcMs", n.fireAtUtcMs}});
    WriteJson(DeviceFile(kFile), json{{"notifications", list}});
}

void LocalNotifications::Schedule(int id, const std::string& title, const std::string& text,
                                  const std::string& smallIcon, std::int64_t delaySeconds) {
    if (delaySeconds < 0) {
        Log::Warningf("Notification {} asked for a delay of {} s; scheduled for now", id, delaySeconds);
        delaySeconds = 0;
    }
    auto all = Load();
    // The identifier test matters for id 0: named requests are stored with id 0 too, and
    // scheduling id 0 would otherwise delete them.
    std::erase_if(all, [id](const LocalNotification& n) { return n.identifier.empty() && n.id == id; });
    // The due time is absolute, in milliseconds: at 1000000 a delay of 90 s gives 1090000. A delay
    // of 0 gives the current time, which already counts as shown.
    all.push_back({id, "", title, text, smallIcon, Clock::UtcNowMs() + delaySeconds * 1000});
    Store(all);
}

// The due time is not tested, so one call covers both pending and shown entries.
void LocalNotifications::Cancel(int id) {
    RemoveIf([id](const LocalNotification& n) { return n.identifier.empty() && n.id == id; });
}

// The template's body is in this source file, so callers must be here too. erase_if returns how
// many entries went, and a count of zero skips the write.
template <class Pred>
void LocalNotifications::RemoveIf(Pred pred) {
    auto all = Load();
    if (std::erase_if(all, pred) > 0) Store(all);
}

void LocalNotifications::RequestAuthorization(int options, Binding binding, std::function<void(bool)> reply) {
    requestedOptions_ = options;
    // Copied when asked, so changing the scripted answer before the reply arrives affects only
    // later requests.
    const bool granted = grants_;
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, granted, reply = std::move(reply)] {
        // Set inside the reply: AddRequest still goes by the previous answer until then, and a
        // reply that is dropped changes nothing. A later refusal turns it back to false.
        authorized_ = granted;
        if (reply) reply(granted);
    });
}

void LocalNotifications::AddRequest(const std::string& identifier, const std::string& title,
                                    const std::string& body, std::int64_t seconds, bool repeats,
                                    Binding binding, std::function<void(bool)> reply) {
    (void)repeats;  // a repeating request fires once here; the game asks for none
    // Decided and stored at the time of the call; only the answer is delayed. A taken request
    // therefore stays scheduled even if its reply is dropped.
    const bool taken = authorized_ && !identifier.empty();
    if (taken) {
        auto all = Load();
        std::erase_if(all, [&](const LocalNotification& n) { return n.identifier == identifier; });
        // The id is a filler of 0, since the identifier names this entry. Negative seconds count
        // as 0, without a log line.
        all.push_back(
            {0, identifier, title, body, "", Clock::UtcNowMs() + std::max<std::int64_t>(seconds, 0) * 1000});
        Store(all);
    }
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [taken, reply = std::move(reply)] {
        if (reply) reply(taken);
    });
}

namespace {
bool Named(const LocalNotification& n, const std::vector<std::string>& identifiers) {
    // Without the empty check, an empty string in the list would match every entry scheduled by
    // id.
    return !n.identifier.empty() &&
           std::find(identifiers.begin(), identifiers.end(), n.identifier) != identifiers.end();
}
}  // namespace

void LocalNotifications::RemovePendingRequests(const std::vector<std::string>& identifiers) {
    // Read once so that all entries are compared with the same moment.
    const std::int64_t now = Clock::UtcNowMs();
    RemoveIf([&](const LocalNotification& n) { return n.fireAtUtcMs > now && Named(n, identifiers); });
}

void LocalNotifications::RemoveDeliveredNotifications(const std::vector<std::string>& identifiers) {
    const std::int64_t now = Clock::UtcNowMs();
    // The exact complement of the pending test: an entry due at this very millisecond is
    // delivered, not pending.
    RemoveIf([&](const LocalNotification& n) { return n.fireAtUtcMs <= now && Named(n, identifiers); });
}

void LocalNotifications::RemoveAllPendingRequests() {
    const std::int64_t now = Clock::UtcNowMs();
    // No identifier is tested, so entries scheduled by id go as well.
    RemoveIf([now](const LocalNotification& n) { return n.fireAtUtcMs > now; });
}

void LocalNotifications::RemoveAllDeliveredNotifications() {
    const std::int64_t now = Clock::UtcNowMs();
    RemoveIf([now](const LocalNotification& n) { return n.fireAtUtcMs <= now; });
}

void LocalNotifications::CancelAll() {
    Store({});
}

std::vector<LocalNotification> LocalNotifications::pending() const {
    const std::int64_t now = Clock::UtcNowMs();
    auto all = Load();
    std::erase_if(all, [now](const LocalNotification& n) { return n.fireAtUtcMs <= now; });
    // Stable, so entries due at the same time keep their order in the file, where a replaced entry
    // moves to the end.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.fireAtUtcMs < b.fireAtUtcMs; });
    return all;
}

std::vector<LocalNotification> LocalNotifications::shown() const {
    const std::int64_t now = Clock::UtcNowMs();
    auto all = Load();
    std::erase_if(all, [now](const LocalNotification& n) { return n.fireAtUtcMs > now; });
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.fireAtUtcMs < b.fireAtUtcMs; });
    return all;
}

LocalNotifications& LocalNotifications::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<LocalNotifications>();
    if (!s) s = &rt.AddService(std::make_unique<LocalNotifications>());
    return *s;
}

}  // namespace engine::platform
