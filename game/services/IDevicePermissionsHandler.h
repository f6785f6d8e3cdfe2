#pragma once
// Runtime permissions as the game asks for them. A caller reads the status; when it is not
// Granted it asks for the platform's advice, explains itself when advised to, then requests, and
// reads the status again in the request's callback before it uses the permission.
#include <cstdint>
#include <functional>
#include <vector>

namespace Quillora::DevicePermissions {

enum class DevicePermission : std::int32_t { None = 0, WriteToExternalStorage = 1 };

enum class DevicePermissionStatus : std::int32_t { None = 0, Granted = 1, Denied = 2 };

/// A request's answer: allowed when any asked permission was granted; devicePermission names
/// the entry where the answer was read to (the granted one, else the last).
class RequestPermissionResult {
  public:
    DevicePermission devicePermission = DevicePermission::None;
    bool allowed = false;
};

class IDevicePermissionsHandler {
  public:
    virtual ~IDevicePermissionsHandler() = default;
    /// Whether the game holds the permission now.
    virtual DevicePermissionStatus GetDevicePermissionStatus(DevicePermission _devicePermission) = 0;
    /// Asks the player for the permissions; callback hears one result.
    virtual void RequestPermissions(const std::vector<DevicePermission>& devicePermissions,
                                    std::function<void(RequestPermissionResult)> callback) = 0;
    /// The platform's advice to explain the permission before asking for it.
    virtual bool ShouldShowRequestPermissionRationale(DevicePermission _devicePermission) = 0;
};

}  // namespace Quillora::DevicePermissions
