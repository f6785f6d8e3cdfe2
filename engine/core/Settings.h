#pragma once
// The one settings file: content/settings.json, with overrides from <data>/settings.json merged
// over it. Keys are dotted paths ("api.versionBase"). Keys listed under "secret" are never
// logged, shown or put into an error text; ToDisplayString masks them.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

class Settings {
  public:
    /// Loads the shipped file and the data-folder overrides; logs one line for a bad file.
    void Load(const std::string& contentDir, const std::string& dataDir);
    /// Replaces everything (tests).
    void LoadFromJson(const nlohmann::ordered_json& shipped);
    void Set(std::string_view key, nlohmann::ordered_json value);

    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0.0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    bool Has(std::string_view key) const;
    /// The value at the key as stored (a list or record too); null when absent.
    const nlohmann::ordered_json* Value(std::string_view key) const { return Find(key); }
    bool IsSecret(std::string_view key) const;
    /// The whole file with secrets masked, for logs and the debug overlay.
    std::string ToDisplayString() const;

    /// The runtime's settings (loaded by Boot).
    static Settings& Get();

  private:
    const nlohmann::ordered_json* Find(std::string_view key) const;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json secret_ = nlohmann::ordered_json::array();
};

}  // namespace engine
