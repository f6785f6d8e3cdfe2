#pragma once
// Key-value preferences (int, float, text) kept as one JSON file in the data folder and replaced
// atomically on Save. A damaged file is moved aside (prefs_unreadable.json) with one log line and
// the store starts empty, so the next save never destroys the only copy.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace engine {

class PrefsStore : public Service {
  public:
    explicit PrefsStore(std::string path);
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the file now (also done on quit and when the runtime closes).
    bool Save();
    const std::string& path() const { return path_; }
    /// Reads the text of a preferences file: a JSON object; false with the reason otherwise.
    static bool Decode(std::string_view text, nlohmann::ordered_json& values, std::string* error);
    /// Where a damaged file at path is moved: the same name with "_unreadable" before the extension.
    static std::string AsidePath(const std::string& path);
    ~PrefsStore() override;

  private:
    std::string path_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    bool dirty_ = false;
};

/// Static shorthand over the runtime's preferences.
class PlayerPrefs {
  public:
    static PrefsStore& store();
    static int GetInt(const std::string& k, int fallback = 0) { return store().GetInt(k, fallback); }
    static float GetFloat(const std::string& k, float fallback = 0.0f) {
        return store().GetFloat(k, fallback);
    }
    static std::string GetString(const std::string& k, const std::string& fallback = "") {
        return store().GetString(k, fallback);
    }
    static void SetInt(const std::string& k, int v) { store().SetInt(k, v); }
    static void SetFloat(const std::string& k, float v) { store().SetFloat(k, v); }
    static void SetString(const std::string& k, const std::string& v) { store().SetString(k, v); }
    static bool HasKey(const std::string& k) { return store().HasKey(k); }
    static void DeleteKey(const std::string& k) { store().DeleteKey(k); }
    static void DeleteAll() { store().DeleteAll(); }
    static void Save() { store().Save(); }
};

}  // namespace engine
