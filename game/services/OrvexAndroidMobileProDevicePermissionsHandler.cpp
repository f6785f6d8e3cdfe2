/*
 * Translates the game's permission requests into calls on the platform's permission service and
 * its answers back into game types. The status and rationale queries answer at once through
 * ManifestPermission, while RequestPermissions answers later through a callback that is bound to
 * the handler's token.
 */
#include "game/services/OrvexAndroidMobileProDevicePermissionsHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/DevicePermissions.h"

namespace Quillora::DevicePermissions {

namespace {
std::string Name(DevicePermission permission) {
    switch (permission) {
        case DevicePermission::None:
            return "None";
        case DevicePermission::WriteToExternalStorage:
            return "WriteToExternalStorage";
    }
    // Reached by a value outside the enumerators, which is then logged as its number.
    return std::to_string(static_cast<std::int32_t>(permission));
}
}  // namespace

std::string OrvexAndroidMobileProDevicePermissionsHandler::ManifestPermission(DevicePermission permission) {
    if (permission == DevicePermission::WriteToExternalStorage)
        return engine::platform::kWriteExternalStorage;
    engine::Log::Warning(Name(permission) + " is not implement yet, please implement it and try again.");
    return {};
}

DevicePermissionStatus OrvexAndroidMobileProDevicePermissionsHandler::GetDevicePermissionStatus(
    DevicePermission _devicePermission) {
    // The platform answers with Android's own codes, 0 for granted and -1 for denied; other
    // numbers are reported as None, neither granted nor denied.
    switch (engine::platform::DevicePermissions::Get().Check(ManifestPermission(_devicePermission))) {
        case -1:
            return DevicePermissionStatus::Denied;
        case 0:
            return DevicePermissionStatus::Granted;
        default:
            return DevicePermissionStatus::None;
    }
}

bool OrvexAndroidMobileProDevicePermissionsHandler::ShouldShowRequestPermissionRationale(
    DevicePermission _devicePermission) {
    return engine::platform::DevicePermissions::Get().ShouldShowRationale(
        ManifestPermission(_devicePermission));
}

void OrvexAndroidMobileProDevicePermissionsHandler::RequestPermissions(
    const std::vector<DevicePermission>& devicePermissions,
    std::function<void(RequestPermissionResult)> callback) {
    std::vector<std::string> asked;
    // Permissions without a mapping are left out here without a log line, unlike in
    // ManifestPermission. The request is still sent when nothing remains in the list.
    for (DevicePermission p : devicePermissions)
        if (p == DevicePermission::WriteToExternalStorage)
            asked.push_back(engine::platform::kWriteExternalStorage);
    engine::platform::DevicePermissions::Get().Request(
        std::move(asked), engine::platform::Binding::To(token_),
        [callback = std::move(callback)](const std::vector<engine::platform::PermissionGrant>& answer) {
            RequestPermissionResult result;
            // Several answers are folded into one result. The loop stops at the first grant, so a
            // denial followed by a grant reports the granted permission with allowed set; with no
            // grant, the result names the last permission answered. An empty answer leaves the
            // result at its defaults, and the callback still runs.
            for (const auto& entry : answer) {
                result.devicePermission = entry.permission == engine::platform::kWriteExternalStorage
                                              ? DevicePermission::WriteToExternalStorage
                                              : DevicePermission::None;
                if (entry.grantResult == 0) {
                    result.allowed = true;
                    break;
                }
            }
            if (callback) callback(result);
        });
}

}  // namespace Quillora::DevicePermissions
