/*
 * Answers permission checks from a JSON file of held permissions that is read again on each query,
 * so no copy in memory can go stale. Request works out its grants at once but delivers them
 * through PlatformReplies, and the posted closure stores them before it calls back. Scripted
 * advice and grant answers live in two in-memory maps that override the defaults.
 */
#include "engine/platform/DevicePermissions.h"

#include "engine/platform/PlatformFiles.h"

namespace engine::platform {
using json = nlohmann::ordered_json;

namespace {
constexpr const char* kFile = "permissions.json";

bool Held(const std::string& permission) {
    const json held = ReadJsonObject(DeviceFile(kFile), "permission");
    // A missing or non-boolean entry counts as not held; the type test must precede get.
    return held.contains(permission) && held[permission].is_boolean() && held[permission].get<bool>();
}
}  // namespace

bool DevicePermissions::Known(const std::string& permission) {
    return permission == kWriteExternalStorage;
}

int DevicePermissions::Check(const std::string& permission) {
    if (!Known(permission)) return kUnknownPermission;
    return Held(permission) ? 0 : -1;
}

bool DevicePermissions::ShouldShowRationale(const std::string& permission) {
    if (!Known(permission)) return false;
    auto it = rationale_.find(permission);
    if (it != rationale_.end()) return it->second;
    return !Held(permission);
}

void DevicePermissions::Request(std::vector<std::string> permissions, Binding binding, Reply reply) {
    requests_.push_back(permissions);
    std::vector<PermissionGrant> answer;
    for (const std::string& p : permissions) {
        auto it = grantAnswers_.find(p);
        // Settled now, not when the reply runs: a setGrantAnswer made while the reply waits
        // affects later requests only.
        const bool grants = Known(p) && (it == grantAnswers_.end() || it->second);
        answer.push_back({p, grants ? 0 : -1});
    }
    PlatformReplies::Get().Post(replyFrames_, std::move(binding),
                                [this, answer = std::move(answer), reply = std::move(reply)] {
                                    // Stored before the callback, so a Check inside it already
                                    // gives 0. A refusal writes nothing, so a permission held
                                    // earlier stays held.
                                    for (const PermissionGrant& g : answer)
                                        if (g.grantResult == 0) setHeld(g.permission, true);
                                    if (reply) reply(answer);
                                });
}

void DevicePermissions::setHeld(const std::string& permission, bool held) {
    json all = ReadJsonObject(DeviceFile(kFile), "permission");
    all[permission] = held;
    WriteJson(DeviceFile(kFile), all);
}

void DevicePermissions::setRationale(const std::string& permission, std::optional<bool> advice) {
    if (advice)
        rationale_[permission] = *advice;
    else
        rationale_.erase(permission);
}

void DevicePermissions::setGrantAnswer(const std::string& permission, bool grants) {
    grantAnswers_[permission] = grants;
}

DevicePermissions& DevicePermissions::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<DevicePermissions>();
    if (!s) s = &rt.AddService(std::make_unique<DevicePermissions>());
    return *s;
}

}  // namespace engine::platform
