/*
 * Keeps text values in one JSON file that is read anew on each access, with no copy held between
 * calls.
 */
#include "engine/platform/CloudKeyValueStore.h"

#include "engine/platform/PlatformFiles.h"

namespace engine::platform {
using json = nlohmann::ordered_json;

namespace {
constexpr const char* kFile = "keyvalue.json";
}

void CloudKeyValueStore::SetString(const std::string& key, const std::string& value) {
    const std::string path = CloudFile(kFile);
    json values = ReadJsonObject(path, "cloud key-value");
    // Changes one key in the object just read and writes the whole object back, so the other
    // entries read from the file are kept.
    values[key] = value;
    WriteJson(path, values);
}

std::optional<std::string> CloudKeyValueStore::GetString(const std::string& key) const {
    json values = ReadJsonObject(CloudFile(kFile), "cloud key-value");
    // The contains test must come first, since indexing a missing key would insert a null into
    // this local object.
    if (!values.contains(key) || !values[key].is_string()) return std::nullopt;
    return values[key].get<std::string>();
}

std::string CloudKeyValueStore::identityToken() const {
    return accountAvailable_ ? CloudAccountId() : "";
}

CloudKeyValueStore& CloudKeyValueStore::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<CloudKeyValueStore>();
    if (!s) s = &rt.AddService(std::make_unique<CloudKeyValueStore>());
    return *s;
}

}  // namespace engine::platform
