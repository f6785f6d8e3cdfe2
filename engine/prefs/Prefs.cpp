#include "engine/prefs/Prefs.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    std::string text;
    if (!std::filesystem::exists(path_) || !ReadFile(path_, text)) return;
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Errorf("Preferences file {} is damaged; starting with empty preferences", path_);
        return;
    }
    values_ = std::move(parsed);
}

PrefsStore::~PrefsStore() {
    if (dirty_) Save();
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_number_integer()) return it->get<int>();
    return fallback;
}
float PrefsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    return fallback;
}
std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}
void PrefsStore::SetInt(const std::string& key, int v) {
    values_[key] = v;
    dirty_ = true;
}
void PrefsStore::SetFloat(const std::string& key, float v) {
    values_[key] = v;
    dirty_ = true;
}
void PrefsStore::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    dirty_ = true;
}
bool PrefsStore::HasKey(const std::string& key) const { return values_.contains(key); }
void PrefsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_ = true;
}
void PrefsStore::DeleteAll() {
    values_ = nlohmann::ordered_json::object();
    dirty_ = true;
}
bool PrefsStore::Save() {
    bool ok = WriteFileAtomic(path_, values_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (ok) dirty_ = false;
    return ok;
}

PrefsStore& PlayerPrefs::store() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<PrefsStore>();
    if (!s) {
        std::string path = (std::filesystem::path(Application::persistentDataPath()) / "prefs.json").string();
        s = &rt.AddService(std::make_unique<PrefsStore>(path));
    }
    return *s;
}

}  // namespace engine
