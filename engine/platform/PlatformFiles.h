#pragma once
// Where the stand-ins keep their state. Per-device state lives in <data>/platform/; what the
// phone's account keeps in the cloud (saved games, the key-value store, achievements and scores,
// the account's player id) lives in the cloud folder, the setting "platform.cloudDir" (empty:
// <data>/cloud; a relative path counts from the data folder). Two data folders pointed at one
// cloud folder behave as two devices of one account.
//
// Files are JSON, replaced atomically. A file that cannot be read or parsed logs one line and
// reads as empty; the bad file is left in place until the next write replaces it.
#include <nlohmann/json.hpp>

#include <string>

namespace engine::platform {

/// <data>/platform/<name>; the folder is made on demand.
std::string DeviceFile(const std::string& name);
/// The cloud folder (made on demand).
std::string CloudDir();
/// <cloud>/<name>.
std::string CloudFile(const std::string& name);

/// Reads a JSON object from `path`: an empty object when the file is missing, unreadable or
/// not an object (the latter two log one line naming `what`).
nlohmann::ordered_json ReadJsonObject(const std::string& path, const char* what);
/// Writes `value` to `path` atomically; false (one log line) on failure.
bool WriteJson(const std::string& path, const nlohmann::ordered_json& value);
/// Appends one compact JSON line to `path`; false (one log line) on failure.
bool AppendJsonLine(const std::string& path, const nlohmann::ordered_json& value);

/// The cloud account's player id, made once per cloud folder and kept in it.
std::string CloudAccountId();
/// The device's unique id, made once per data folder and kept in it (a second device has its own).
std::string DeviceUniqueId();

}  // namespace engine::platform
