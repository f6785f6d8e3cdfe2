#include "engine/prefs/Prefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec) || !ReadFile(path_, text)) return;
    nlohmann::ordered_json parsed;
    std::string why;
    if (!Decode(text, parsed, &why)) {
        // Keep the damaged file for a look later; the next save would otherwise replace it.
        const std::string aside = AsidePath(path_);
        std::filesystem::rename(path_, aside, ec);
        Log::Errorf("Preferences file {} is damaged ({}); {}; starting with empty preferences", path_, why,
                    ec ? "it could not be moved aside: " + ec.message() : "moved aside to " + aside);
        return;
    }
    values_ = std::move(parsed);
}

bool PrefsStore::Decode(std::string_view text, nlohmann::ordered_json& values, std::string* error) {
    if (!ParseJsonText(text, values, error)) return false;
    if (values.is_object()) return true;
    if (error) *error = "not a JSON object";
    return false;
}

std::string PrefsStore::AsidePath(const std::string& path) {
    std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "_unreadable" + p.extension().string())).string();
}

PrefsStore::~PrefsStore() {
    if (dirty_) Save();
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A number the file holds out of range reads as absent, never as a wrapped value.
    if (it->is_number_integer()) {
        const std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX
                                   ? INT64_MAX
                                   : it->get<std::int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    return fallback;
}
float PrefsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_number()) {
        const double v = it->get<double>();
        if (std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX)) return static_cast<float>(v);
    }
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
bool PrefsStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}
void PrefsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_ = true;
}
void PrefsStore::DeleteAll() {
    values_ = nlohmann::ordered_json::object();
    dirty_ = true;
}
bool PrefsStore::Save() {
    bool ok = WriteFileAtomic(path_,
                              values_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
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
