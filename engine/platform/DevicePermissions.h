#pragma once
// The phone's runtime permissions, named by their manifest text (kWriteExternalStorage). Whether
// the game holds a permission is device state (<data>/platform/permissions.json), so a grant
// outlives the run as the phone's does.
//
// Rules:
// - Check answers 0 for a held permission, -1 for one not held, and kUnknownPermission for a name
//   the phone does not know (the empty name among them).
// - The rationale advice is true while a permission is not held, unless a test scripts it.
// - A request answers after replyFrames() frames (kNever: never), bound to its caller, with one
//   entry per asked name in the order asked: the name and its grant result (0 granted, -1
//   denied). The player grants every known permission unless a test scripts a refusal for it;
//   an unknown name is always denied. Granted entries are held from then on. An empty request
//   answers an empty list.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

inline constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
/// Check's answer for a name the phone does not know.
inline constexpr int kUnknownPermission = -2;

struct PermissionGrant {
    std::string permission;
    int grantResult = -1;  // 0 granted, -1 denied
};

class DevicePermissions : public Service {
  public:
    using Reply = std::function<void(const std::vector<PermissionGrant>&)>;

    /// 0 held, -1 not held, kUnknownPermission for an unknown name.
    int Check(const std::string& permission);
    /// The phone's advice to explain the permission before asking for it.
    bool ShouldShowRationale(const std::string& permission);
    /// Asks the player for the permissions.
    void Request(std::vector<std::string> permissions, Binding binding, Reply reply);
    /// The lists asked for during this run, oldest first.
    const std::vector<std::vector<std::string>>& requests() const { return requests_; }

    // ---- test controls ----
    int replyFrames() const { return replyFrames_; }
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    /// Holds or drops a permission at once (the player's choice in the phone's settings).
    void setHeld(const std::string& permission, bool held);
    /// Fixes the rationale advice for a permission; nullopt returns it to the default.
    void setRationale(const std::string& permission, std::optional<bool> advice);
    /// What the player answers when next asked for a permission.
    void setGrantAnswer(const std::string& permission, bool grants);

    /// The runtime's service, made on first use when Boot did not add one.
    static DevicePermissions& Get();

  private:
    static bool Known(const std::string& permission);

    int replyFrames_ = kDefaultReplyFrames;
    std::map<std::string, bool> rationale_;
    std::map<std::string, bool> grantAnswers_;
    std::vector<std::vector<std::string>> requests_;
};

}  // namespace engine::platform
