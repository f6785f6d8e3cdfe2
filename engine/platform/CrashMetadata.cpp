/*
 * Holds string pairs in memory and writes the whole map to crash-metadata.json after every
 * accepted Set; nothing here reads the file back.
 */
#include "engine/platform/CrashMetadata.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformFiles.h"

namespace engine::platform {

void CrashMetadata::Set(const std::string& key, const std::string& value) {
    if (key.empty()) {
        Log::Error("Crash metadata without a key; ignored");
        return;
    }
    values_[key] = value;
    // Built anew from the sorted map, so the file's keys come out in key order, not in the order
    // they were set.
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values_) file[k] = v;
    WriteJson(DeviceFile("crash-metadata.json"), file);
}

std::string CrashMetadata::Value(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

CrashMetadata& CrashMetadata::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<CrashMetadata>();
    if (!s) s = &rt.AddService(std::make_unique<CrashMetadata>());
    return *s;
}

}  // namespace engine::platform
