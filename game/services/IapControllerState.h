#pragma once
// The purchase controller's connection state and the platforms a product carries store ids for.
#include <cstdint>
#include <string_view>

enum class IapControllerState : std::int32_t { None = 0, TryToInit = 1, Ready = 2 };

enum class DevicePlatform : std::int32_t {
    UNSET = 0,
    ANDROID = 1,
    IOS = 2,
    AMAZON = 3,
    MAC = 4,
    WIN = 5,
    MOOLAH = 6,
    EDITOR = 7
};

/// The value's name ("ANDROID", ...); "UNSET" for a value outside the list.
std::string_view DevicePlatformName(DevicePlatform platform);
/// Reads a name as DevicePlatformName writes it; UNSET for any other text.
DevicePlatform ParseDevicePlatform(std::string_view name);
/// The platform this build stands in for: the desktop and headless game plays the Android phone.
DevicePlatform CurrentDevicePlatform();
