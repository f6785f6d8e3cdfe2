#pragma once
// The game service's saved games (snapshots), kept in <cloud>/savedgames/: per snapshot a data
// file (<name>.data, the bytes as written) and a metadata file (<name>.meta.json).
//
// Rules:
// - Every call answers after replyFrames() frames (kNever: never), bound to its caller, and
//   fails while no account is signed in on this device, the network is not reachable, or a
//   test makes that operation fail. Failures carry an error text.
// - Open hands out a snapshot: its metadata and data as stored (empty for a new one). Writing
//   into it changes only the caller's copy; nothing reaches the folder before CommitAndClose,
//   so an opened snapshot that is never committed leaves no trace. A snapshot commits once.
// - Conflicts: when another device committed the same name after this one opened it, the
//   open's policy settles which copy stays: HighestProgress keeps the higher progress value
//   (the newer commit on a tie), MostRecentlyModified keeps the newer commit. The commit then
//   succeeds either way, as the service settled it.
// - Names are the service's: 1 to 100 characters of letters, digits and "-._~", and not "." or
//   "..". Any other name is refused, so a name can never reach outside the folder.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

struct SnapshotMetadata {
    std::string name;
    std::string description;
    std::int64_t progressValue = 0;
    std::int64_t lastModifiedMs = 0;  // UTC Unix milliseconds of the last commit
    std::int64_t revision = 0;        // counts commits; 0 for a snapshot never committed
};

/// An opened snapshot: the caller's copy until it is committed.
struct Snapshot {
    std::uint64_t openId = 0;
    SnapshotMetadata metadata;
    std::vector<std::uint8_t> data;
    /// Replaces the copy's data.
    void Write(std::vector<std::uint8_t> bytes) { data = std::move(bytes); }
};

/// What a commit changes in the metadata.
struct SnapshotMetadataChange {
    std::string description;
    std::int64_t progressValue = 0;
};

enum class ConflictPolicy { HighestProgress, MostRecentlyModified };

enum class SavedGameOp { Fetch, Load, Delete, Open, Commit };

class SavedGames : public Service {
  public:
    using ListReply = std::function<void(bool, const std::vector<SnapshotMetadata>&)>;
    using DataReply = std::function<void(bool, const std::vector<std::uint8_t>&)>;
    using OpenReply = std::function<void(bool, const Snapshot&, const std::string&)>;
    /// ok, the error text (empty on success).
    using DoneReply = std::function<void(bool, const std::string&)>;

    /// Lists the stored snapshots, by name.
    void FetchAll(Binding binding, ListReply reply);
    /// Reads the data of a listed snapshot.
    void Load(const SnapshotMetadata& snapshot, Binding binding, DataReply reply);
    /// Removes a listed snapshot.
    void Delete(const SnapshotMetadata& snapshot, Binding binding, DoneReply reply);
    /// Opens a snapshot by name, making a new one when asked and none exists.
    void Open(const std::string& name, bool createIfMissing, ConflictPolicy policy, Binding binding,
              OpenReply reply);
    /// Stores the snapshot's data with the change and closes it.
    void CommitAndClose(const Snapshot& snapshot, const SnapshotMetadataChange& change, Binding binding,
                        DoneReply reply);

    /// True when `name` may name a snapshot.
    static bool IsValidName(const std::string& name);

    // ---- test controls ----
    int replyFrames() const { return replyFrames_; }
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    /// Makes one kind of call fail (or work again).
    void setFailing(SavedGameOp op, bool failing);

    /// The runtime's service, made on first use when Boot did not add one.
    static SavedGames& Get();

  private:
    struct OpenState {
        std::string name;
        std::int64_t baseRevision = 0;
        ConflictPolicy policy = ConflictPolicy::HighestProgress;
    };
    std::string Refusal(SavedGameOp op) const;
    bool ReadMetadata(const std::string& name, SnapshotMetadata& out) const;

    int replyFrames_ = kDefaultReplyFrames;
    std::vector<SavedGameOp> failing_;
    std::unordered_map<std::uint64_t, OpenState> open_;
    std::uint64_t nextOpenId_ = 1;
};

}  // namespace engine::platform
