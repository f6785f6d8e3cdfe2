#pragma once
// Runtime permissions on Android: each game permission maps to its manifest permission
// (WriteToExternalStorage to WRITE_EXTERNAL_STORAGE); one without a mapping is logged and stands
// for the platform's undefined permission. Answers are bound to a token the handler cancels when
// it goes.
#include <string>

#include "engine/net/CancelToken.h"
#include "game/services/IDevicePermissionsHandler.h"

namespace Quillora::DevicePermissions {

class OrvexAndroidMobileProDevicePermissionsHandler : public IDevicePermissionsHandler {
  public:
    ~OrvexAndroidMobileProDevicePermissionsHandler() override { token_.Cancel(); }

    DevicePermissionStatus GetDevicePermissionStatus(DevicePermission _devicePermission) override;
    void RequestPermissions(const std::vector<DevicePermission>& devicePermissions,
                            std::function<void(RequestPermissionResult)> callback) override;
    bool ShouldShowRequestPermissionRationale(DevicePermission _devicePermission) override;

    /// The manifest permission of a game permission; the undefined (empty) one without a mapping.
    static std::string ManifestPermission(DevicePermission permission);

  private:
    engine::net::CancelToken token_ = engine::net::CancelToken::Make();
};

}  // namespace Quillora::DevicePermissions
