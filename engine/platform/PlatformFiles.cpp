/*
 * Turns file names into paths under a device folder and a cloud folder, and reads and writes JSON
 * at given paths. The path helpers create their folder as a side effect and return the path even
 * when that fails, after logging it. The two id functions return the stored id if there is one;
 * otherwise they draw random bytes, store them as hex and return that.
 */
#include "engine/platform/PlatformFiles.h"
#include "engine/json/Json.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/SecureRandom.h"

namespace engine::platform {
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
std::string InFolder(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Errorf("Cannot make the folder {}: {}", dir.string(), ec.message());
    return (dir / name).string();
}
}  // namespace

std::string DeviceFile(const std::string& name) {
    return InFolder(fs::path(Application::persistentDataPath()) / "platform", name);
}

std::string CloudDir() {
    const fs::path data = Application::persistentDataPath();
    // Read on each call, so a changed setting applies from the next call on. With data folder
    // /data, "shared" gives /data/shared, while an absolute path is used as it is.
    const std::string setting = Settings::Get().GetString("platform.cloudDir");
    fs::path dir = setting.empty() ? data / "cloud" : fs::path(setting);
    if (dir.is_relative()) dir = data / dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Errorf("Cannot make the cloud folder {}: {}", dir.string(), ec.message());
    return dir.string();
}

std::string CloudFile(const std::string& name) {
    return (fs::path(CloudDir()) / name).string();
}

json ReadJsonObject(const std::string& path, const char* what) {
    std::error_code ec;
    // The error_code overload does not throw; a check that fails counts as a missing file and logs
    // nothing here.
    if (!fs::exists(path, ec)) return json::object();
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Errorf("Cannot read the {} file {}; starting empty", what, path);
        return json::object();
    }
    json value;
    // Valid JSON of another kind, such as an array, is refused too, so callers can look up keys
    // directly.
    if (!ParseJsonText(text, value, nullptr) || !value.is_object()) {
        Log::Errorf("The {} file {} is not a JSON object; starting empty", what, path);
        return json::object();
    }
    return value;
}

bool WriteJson(const std::string& path, const json& value) {
    // The replace handler substitutes invalid UTF-8, on which dump would otherwise throw.
    return WriteFileAtomic(path, value.dump(2, ' ', false, json::error_handler_t::replace));
}

bool AppendJsonLine(const std::string& path, const json& value) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // An indent of -1 keeps the value on one line, and line breaks inside strings are escaped, so
    // each record takes one line.
    if (out) out << value.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    // Flushed before the check so that a failed write of buffered data shows in the stream state.
    out.flush();
    if (!out) {
        Log::Errorf("Cannot append to {}", path);
        return false;
    }
    return true;
}

std::string CloudAccountId() {
    const std::string path = CloudFile("account.json");
    json account = ReadJsonObject(path, "cloud account");
    if (account.contains("playerId") && account["playerId"].is_string() &&
        !account["playerId"].get<std::string>().empty())
        return account["playerId"].get<std::string>();
    auto bytes = crypto::SecureRandomBytes(8);
    // Nothing is stored on failure, so the next call tries again.
    if (!bytes) return "";
    std::string id = "g" + crypto::ToHex(*bytes);
    // Set on the object that was loaded, so its other keys survive the write.
    account["playerId"] = id;
    WriteJson(path, account);
    return id;
}

std::string DeviceUniqueId() {
    const std::string path = DeviceFile("device.json");
    json device = ReadJsonObject(path, "device id");
    if (device.contains("uniqueId") && device["uniqueId"].is_string() &&
        !device["uniqueId"].get<std::string>().empty())
        return device["uniqueId"].get<std::string>();
    auto bytes = crypto::SecureRandomBytes(16);
    if (!bytes) return "";
    std::string id = crypto::ToHex(*bytes);
    device["uniqueId"] = id;
    WriteJson(path, device);
    return id;
}

}  // namespace engine::platform
