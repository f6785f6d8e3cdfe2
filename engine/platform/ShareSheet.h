#pragma once
// The phone's share sheet. Opening it hands over a caption, a text and a picture; the sheet
// answers once the player has finished with it (shared, dismissed, or the share failed), after
// replyFrames() frames (kNever: never), bound to its caller.
//
// Rules: every opened sheet is recorded with what it was given, in order, so a test can read
// what the player would have shared. The outcome of the next answers is a test control; the
// phone reports nothing more than the outcome.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

enum class ShareOutcome { Completed, Dismissed, Failed };

/// One opened sheet.
struct SharedMedia {
    std::string caption;
    std::string text;
    std::shared_ptr<const TextureAsset> picture;  // may be null
};

class ShareSheet : public Service {
  public:
    using Reply = std::function<void(ShareOutcome)>;

    /// Opens the sheet; `reply` (may be empty) hears how it finished.
    void Open(std::string caption, std::string text, std::shared_ptr<const TextureAsset> picture,
              Binding binding, Reply reply);
    /// Sheets opened during this run, oldest first.
    const std::vector<SharedMedia>& opened() const { return opened_; }

    // ---- test controls ----
    int replyFrames() const { return replyFrames_; }
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    /// How the sheets opened from now on finish.
    void setOutcome(ShareOutcome outcome) { outcome_ = outcome; }

    /// The runtime's service, made on first use when Boot did not add one.
    static ShareSheet& Get();

  private:
    int replyFrames_ = kDefaultReplyFrames;
    ShareOutcome outcome_ = ShareOutcome::Completed;
    std::vector<SharedMedia> opened_;
};

}  // namespace engine::platform
