/*
 * Keeps named snapshots as pairs of files and answers each request through the PlatformReplies
 * queue, doing the file work when the answer runs rather than when the call is made. Open reads a
 * pair and notes its revision under a fresh open id; CommitAndClose looks that id up, compares the
 * noted revision with the one now stored, and writes a new pair unless the policy keeps the stored
 * copy. Refusal is the common gate for the requests, and ReadMetadata decides whether a snapshot
 * exists at all.
 */
#include "engine/platform/SavedGames.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformFiles.h"

namespace engine::platform {
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
constexpr const char* kNotFound = "SNAPSHOT_NOT_FOUND";

// Makes the folder on each use, so a first read or write needs no setup. On failure the path is
// still returned, and the caller's own file access then reports the problem.
fs::path Folder() {
    fs::path dir = fs::path(CloudDir()) / "savedgames";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Errorf("Cannot make the saved-game folder {}: {}", dir.string(), ec.message());
    return dir;
}
// The name goes into the path as it is, so it must have passed IsValidName first. The ending is
// appended, not swapped: "a.b" gives "a.b.data".
std::string DataPath(const std::string& name) {
    return (Folder() / (name + ".data")).string();
}
std::string MetaPath(const std::string& name) {
    return (Folder() / (name + ".meta.json")).string();
}

std::vector<std::uint8_t> ToBytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A missing field, a fraction such as 1.5 or a string such as "7" reads as 0, so damaged metadata
// does not throw here.
std::int64_t IntField(const json& j, const char* key) {
    return j.contains(key) && j[key].is_number_integer() ? j[key].get<std::int64_t>() : 0;
}
}  // namespace

// Compares plain character ranges, so the locale has no say. "slot_1" passes; "a/b" fails on the
// slash, which would otherwise become a folder step in the path.
bool SavedGames::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '.' || c == '_' || c == '~';
    });
}

void SavedGames::setFailing(SavedGameOp op, bool failing) {
    // Erasing first keeps at most one entry per operation, so a single call with false undoes
    // repeated calls with true.
    std::erase(failing_, op);
    if (failing) failing_.push_back(op);
}

// An empty result means the operation may go on. It is asked inside the queued answers, so the
// network and account count as they are at that moment, not at the time of the call.
std::string SavedGames::Refusal(SavedGameOp op) const {
    if (!Network::Get().reachable()) return "NETWORK_ERROR: no network";
    if (!GameServices::Get().IsSignedIn()) return "SIGN_IN_REQUIRED: no signed-in account";
    if (std::find(failing_.begin(), failing_.end(), op) != failing_.end())
        return "INTERNAL_ERROR: the service failed";
    return "";
}

bool SavedGames::ReadMetadata(const std::string& name, SnapshotMetadata& out) const {
    std::error_code ec;
    // Both files must exist: half a pair, as an interrupted delete or first commit can leave,
    // counts as no snapshot. `out` is left untouched when this returns false.
    if (!fs::exists(MetaPath(name), ec) || !fs::exists(DataPath(name), ec)) return false;
    json meta = ReadJsonObject(MetaPath(name), "saved-game metadata");
    // The name comes from the file name, not from the "name" field in the JSON, so the result
    // leads back to the same pair.
    out.name = name;
    out.description = meta.contains("description") && meta["description"].is_string()
                          ? meta["description"].get<std::string>()
                          : std::string();
    out.progressValue = IntField(meta, "progressValue");
    out.lastModifiedMs = IntField(meta, "lastModifiedMs");
    out.revision = IntField(meta, "revision");
    return true;
}

void SavedGames::FetchAll(Binding binding, ListReply reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, reply = std::move(reply)] {
        std::vector<SnapshotMetadata> list;
        const std::string refusal = Refusal(SavedGameOp::Fetch);
        if (refusal.empty()) {
            std::error_code ec;
            // With `ec` given, a folder that cannot be opened yields no entries instead of
            // throwing, and the reply is then a success with an empty list.
            for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
                const std::string file = entry.path().filename().string();
                const std::string suffix = ".meta.json";
                // "slot.meta.json" has 14 characters and the suffix 10, which leaves "slot". A
                // file called just ".meta.json" is skipped, as no name would remain.
                if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
                const std::string name = file.substr(0, file.size() - suffix.size());
                SnapshotMetadata meta;
                if (IsValidName(name) && ReadMetadata(name, meta)) list.push_back(std::move(meta));
            }
            // Directory order is unspecified; sorting gives callers a stable list.
            std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        } else {
            Log::Warningf("Saved games: fetch failed: {}", refusal);
        }
        if (reply) reply(refusal.empty(), list);
    });
}

void SavedGames::Load(const SnapshotMetadata& snapshot, Binding binding, DataReply reply) {
    PlatformReplies::Get().Post(
        replyFrames_, std::move(binding), [this, name = snapshot.name, reply = std::move(reply)] {
            std::string error = Refusal(SavedGameOp::Load);
            std::string text;
            SnapshotMetadata meta;
            // The order matters: the name is checked before it becomes part of a path. A bad name,
            // a missing pair and an unreadable data file all give the same error.
            if (error.empty() &&
                (!IsValidName(name) || !ReadMetadata(name, meta) || !ReadFile(DataPath(name), text)))
                error = kNotFound;
            if (!error.empty()) Log::Warningf("Saved games: load of '{}' failed: {}", name, error);
            if (reply) reply(error.empty(), error.empty() ? ToBytes(text) : std::vector<std::uint8_t>{});
        });
}

void SavedGames::Delete(const SnapshotMetadata& snapshot, Binding binding, DoneReply reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding),
                                [this, name = snapshot.name, reply = std::move(reply)] {
                                    std::string error = Refusal(SavedGameOp::Delete);
                                    SnapshotMetadata meta;
                                    if (error.empty() && (!IsValidName(name) || !ReadMetadata(name, meta)))
                                        error = kNotFound;
                                    if (error.empty()) {
                                        // The metadata goes first: without it the pair is no longer listed.
                                        std::error_code ec;
                                        // If the metadata cannot be removed, the data stays too,
                                        // so the snapshot remains whole and can still be loaded.
                                        fs::remove(MetaPath(name), ec);
                                        if (!ec) fs::remove(DataPath(name), ec);
                                        if (ec) error = "INTERNAL_ERROR: " + ec.message();
                                    }
                                    if (!error.empty())
                                        Log::Warningf("Saved games: delete of '{}' failed: {}", name, error);
                                    if (reply) reply(error.empty(), error);
                                });
}

void SavedGames::Open(const std::string& name, bool createIfMissing, ConflictPolicy policy, Binding binding,
                      OpenReply reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [=, this, reply = std::move(reply)] {
        Snapshot snapshot;
        // The name is checked before the service state, so a bad name answers INVALID_NAME even
        // without a network.
        std::string error = IsValidName(name) ? Refusal(SavedGameOp::Open) : "INVALID_NAME";
        if (error.empty()) {
            std::string text;
            if (ReadMetadata(name, snapshot.metadata) && ReadFile(DataPath(name), text)) {
                snapshot.data = ToBytes(text);
            } else if (createIfMissing) {
                // ReadMetadata may have filled the fields before the data read failed. Clearing
                // them makes the snapshot truly new, with base revision 0.
                snapshot.metadata = SnapshotMetadata{};
                snapshot.metadata.name = name;
            } else {
                error = kNotFound;
            }
        }
        if (error.empty()) {
            snapshot.openId = nextOpenId_++;
            // This entry is the permission for one commit. Ids start at 1, so the blank snapshot
            // of a failed open, with id 0, matches no entry.
            open_[snapshot.openId] = {name, snapshot.metadata.revision, policy};
        } else {
            Log::Warningf("Saved games: open of '{}' failed: {}", name, error);
            snapshot = Snapshot{};
        }
        if (reply) reply(error.empty(), snapshot, error);
    });
}

void SavedGames::CommitAndClose(const Snapshot& snapshot, const SnapshotMetadataChange& change,
                                Binding binding, DoneReply reply) {
    PlatformReplies::Get().Post(
        replyFrames_, std::move(binding),
        [this, id = snapshot.openId, data = snapshot.data, change, reply = std::move(reply)] {
            auto it = open_.find(id);
            std::string error =
                it == open_.end() ? "SNAPSHOT_CLOSED: not an open snapshot" : Refusal(SavedGameOp::Commit);
            // A refusal leaves the entry in place, so the same snapshot can be committed again
            // once the network or account is back.
            if (!error.empty()) {
                Log::Warningf("Saved games: commit failed: {}", error);
                if (reply) reply(false, error);
                return;
            }
            // Copied before the erase, which invalidates `it`. From here the snapshot is closed,
            // whatever the outcome of the write.
            const OpenState state = it->second;
            open_.erase(it);
            SnapshotMetadata stored;
            const bool exists = ReadMetadata(state.name, stored);
            // A differing revision means someone committed since the open. A pair deleted in the
            // meantime is no conflict and is written anew.
            if (exists && stored.revision != state.baseRevision) {
                // Opened at revision 3, now stored at 4 with progress 50: a change with 40 keeps
                // the stored copy, while one with 50 replaces it. MostRecentlyModified needs no
                // look at the times, since this commit is the newer one.
                const bool keepStored = state.policy == ConflictPolicy::HighestProgress &&
                                        stored.progressValue > change.progressValue;
                Log::Infof("Saved games: conflict on '{}' settled in favour of the {} copy", state.name,
                           keepStored ? "stored" : "new");
                if (keepStored) {
                    if (reply) reply(true, "");
                    return;
                }
            }
            json meta = json::object();
            meta["name"] = state.name;
            meta["description"] = change.description;
            meta["progressValue"] = change.progressValue;
            meta["lastModifiedMs"] = Clock::UtcNowMs();
            // Goes past both revisions: stored 4 and base 3 give 5. If the pair was deleted, base
            // 3 gives 4, so the count does not fall back.
            meta["revision"] = std::max(exists ? stored.revision : 0, state.baseRevision) + 1;
            // Data first, metadata last: the metadata's revision marks the commit as done.
            const bool ok = WriteFileAtomic(DataPath(state.name), std::string(data.begin(), data.end())) &&
                            WriteJson(MetaPath(state.name), meta);
            // When the data write fails the metadata is not written and the old revision stays.
            // The snapshot is closed by then, so another try needs a new Open.
            if (reply) reply(ok, ok ? "" : "INTERNAL_ERROR: cannot write the snapshot");
        });
}

SavedGames& SavedGames::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<SavedGames>();
    if (!s) s = &rt.AddService(std::make_unique<SavedGames>());
    return *s;
}

}  // namespace engine::platform
