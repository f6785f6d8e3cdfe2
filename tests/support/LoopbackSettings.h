#pragma once
// Tests never reach outside the machine: every web address of the shipped settings is pointed
// at a closed port on loopback (a request there is refused at once, and no host name is looked
// up). Tests that talk to a server set its address over this.
#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

/// Loopback with nothing listening.
inline constexpr const char* kClosedLoopbackOrigin = "http://127.0.0.1:1";

/// Overrides (nested like settings.json) moving each web address of the shipped settings to
/// `origin`, keeping its path.
nlohmann::ordered_json LoopbackHostOverrides(const std::string& origin = kClosedLoopbackOrigin);

/// Applies the overrides to the running engine's settings.
void PointWebHostsAtLoopback(const std::string& origin = kClosedLoopbackOrigin);

/// Writes <dataDir>/settings.json for a run of the executable: the overrides merged with `extra`.
void WriteLoopbackSettings(const std::string& dataDir,
                           const nlohmann::ordered_json& extra = nlohmann::ordered_json::object(),
                           const std::string& origin = kClosedLoopbackOrigin);

}  // namespace testing_support
