/*
 * Holds the settings as one JSON tree and answers dotted-key lookups from it. Load reads the
 * shipped file, LoadFromJson splits its "secret" list off from the values, and the data-folder
 * overrides are then merged on top. The typed getters share Find and return the caller's fallback
 * when a key is absent or has the wrong kind. The secret list drives IsSecret and the masking in
 * ToDisplayString.
 */
#include "engine/core/Settings.h"
#include "engine/json/Json.h"

#include <climits>
#include <cstdint>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
using json = nlohmann::ordered_json;

namespace {
// Objects are merged key by key, while anything else, lists and null included, replaces the old
// value whole. With base {"a":{"x":1,"y":2}} and over {"a":{"y":3}} the result is
// {"a":{"x":1,"y":3}}.
void MergeInto(json& base, const json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.value().is_object() && base.contains(it.key()) && base[it.key()].is_object())
            MergeInto(base[it.key()], it.value());
        else
            base[it.key()] = it.value();
    }
}
bool ReadJsonFile(const std::string& path, json& out) {
    std::string text;
    if (!ReadFile(path, text)) return false;
    if (!ParseJsonText(text, out, nullptr) || !out.is_object()) {
        Log::Errorf("Settings file {} is not a JSON object; ignored", path);
        return false;
    }
    return true;
}
class SettingsService : public Service {
  public:
    Settings settings;
};
}  // namespace

// The service is made on first use, so a call before Load works on an empty tree and the getters
// return their fallbacks.
Settings& Settings::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<SettingsService>();
    if (!s) s = &rt.AddService(std::make_unique<SettingsService>());
    return s->settings;
}

void Settings::Load(const std::string& contentDir, const std::string& dataDir) {
    json shipped;
    std::string path = (std::filesystem::path(contentDir) / "settings.json").string();
    if (!ReadJsonFile(path, shipped)) {
        Log::Errorf("Cannot read the settings file {}; using built-in defaults", path);
        shipped = json::object();
    }
    LoadFromJson(shipped);
    json over;
    std::string overPath = (std::filesystem::path(dataDir) / "settings.json").string();
    if (std::filesystem::exists(overPath) && ReadJsonFile(overPath, over)) {
        over.erase("secret");  // an override cannot unmark a secret
        MergeInto(values_, over);
    }
}

void Settings::LoadFromJson(const json& shipped) {
    values_ = shipped.is_object() ? shipped : json::object();
    // The list must be copied out before the erase below. Once removed from values_, it is no
    // longer an ordinary setting that Find could return.
    secret_ = values_.contains("secret") && values_["secret"].is_array() ? values_["secret"] : json::array();
    values_.erase("secret");
}

// Takes one part per round: "api.versionBase" steps into "api", then looks up "versionBase", and
// the emptied key ends the loop. An empty key returns the whole tree. The pointer refers into
// values_, so do not keep it across a Set or a load.
const json* Settings::Find(std::string_view key) const {
    const json* cur = &values_;
    while (!key.empty()) {
        auto dot = key.find('.');
        std::string part(key.substr(0, dot));
        if (!cur->is_object() || !cur->contains(part)) return nullptr;
        cur = &(*cur)[part];
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return cur;
}

void Settings::Set(std::string_view key, json value) {
    json* cur = &values_;
    while (true) {
        auto dot = key.find('.');
        std::string part(key.substr(0, dot));
        if (dot == std::string_view::npos) {
            (*cur)[part] = std::move(value);
            return;
        }
        // A missing or non-object step is replaced by an empty object. Setting "a.b" where "a"
        // holds 5 drops the 5 and leaves {"a":{"b":value}}.
        if (!(*cur)[part].is_object()) (*cur)[part] = json::object();
        cur = &(*cur)[part];
        key = key.substr(dot + 1);
    }
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, const std::string& fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    // Only the kind of value: a section ("saveCipher") would carry its secret children along.
    Log::Errorf("Setting {} is not a text (it is {}); using its default", key, v->type_name());
    return fallback;
}

static int GetIntImpl(const json* v, int fallback) {
    if (!v || !v->is_number()) return fallback;
    // Out of range is the default, never a wrapped or undefined cast.
    if (v->is_number_unsigned()) {
        // Unsigned must be tested first, because is_number_integer() is also true for unsigned
        // values and a huge one would turn negative as int64. Here 3000000000 exceeds INT_MAX
        // (2147483647) and gives the fallback.
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(u) : fallback;
    }
    if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : fallback;
    }
    const double d = v->get<double>();
    // The cast drops the fraction, so the open bounds lie one past the int limits: 2147483647.5
    // becomes 2147483647, while 2147483648.0 gives the fallback. NaN fails both comparisons and
    // gives it too.
    return d > static_cast<double>(INT_MIN) - 1.0 && d < static_cast<double>(INT_MAX) + 1.0
               ? static_cast<int>(d)
               : fallback;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    return GetIntImpl(Find(key), fallback);
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    const json* v = Find(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const json* v = Find(key);
    // No conversion is made: the number 1 or the text "true" yields the fallback.
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

bool Settings::IsSecret(std::string_view key) const {
    // A key under a secret one is as secret as its parent.
    for (auto& s : secret_) {
        if (!s.is_string()) continue;
        const std::string& name = s.get_ref<const std::string&>();
        // With "api.key" listed, "api.key" and "api.key.id" match, but "api.keys" does not, since
        // the character after the name must be a dot.
        if (key == name || (key.size() > name.size() && key.starts_with(name) && key[name.size()] == '.'))
            return true;
    }
    return false;
}

// Masks a copy, leaving the live values untouched. The walk resembles Find but stops one level
// early, so cur ends on the parent object and k on the last name; for "api.key" these are the
// "api" object and "key".
std::string Settings::ToDisplayString() const {
    json copy = values_;
    for (auto& s : secret_) {
        if (!s.is_string()) continue;
        std::string key = s.get<std::string>();
        json* cur = &copy;
        std::string_view k = key;
        bool found = true;
        while (true) {
            auto dot = k.find('.');
            std::string part(k.substr(0, dot));
            if (!cur->is_object() || !cur->contains(part)) {
                found = false;
                break;
            }
            if (dot == std::string_view::npos) break;
            cur = &(*cur)[part];
            k = k.substr(dot + 1);
        }
        // The whole value is replaced, even an object with children. A listed key that is absent
        // is not added.
        if (found) (*cur)[std::string(k)] = "***";
    }
    return copy.dump();
}

}  // namespace engine
