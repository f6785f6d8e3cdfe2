/*
 * Reads the shipped settings, keeps just the entries whose value is a web address and moves those
 * to a given origin. The nested overrides then either go into the running engine's settings as
 * dotted keys, or are merged with the caller's extra values and written out as a settings.json.
 * The shipped file is read again on each call, so nothing is shared between calls.
 */
#include "support/LoopbackSettings.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Settings.h"
#include "support/BuildPaths.h"

namespace testing_support {
using json = nlohmann::ordered_json;

namespace {

json Shipped() {
    std::ifstream in(std::filesystem::path(testing_support::SourceContentDir()) / "settings.json");
    // With exceptions switched off, bad JSON or a missing file comes back as a discarded value,
    // which the next line turns into one clear error.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("cannot read the shipped settings");
    return j;
}

/// "https://host:port/path" -> origin + "/path"; false when `url` is no web address.
bool Rehost(const std::string& url, const std::string& origin, std::string& out) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
    // Searching from 3 characters past the start of "://" skips the scheme's own slashes, so the
    // slash found is the one after the host.
    const auto slash = url.find('/', url.find("://") + 3);
    out = origin + (slash == std::string::npos ? "/" : url.substr(slash));
    return true;
}

void Collect(const json& node, const std::string& origin, json& out, bool& any) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.value().is_object()) {
            json child = json::object();
            bool childAny = false;
            Collect(it.value(), origin, child, childAny);
            // A section without an address is dropped here, so the overrides hold no empty
            // objects.
            if (childAny) out[it.key()] = std::move(child), any = true;
        } else if (std::string moved;
                   it.value().is_string() && Rehost(it.value().get<std::string>(), origin, moved)) {
            out[it.key()] = moved;
            any = true;
        }
    }
}

void SetAll(const json& node, const std::string& prefix) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it.value().is_object())
            SetAll(it.value(), key);
        else
            engine::Settings::Get().Set(key, it.value());
    }
}

// `over` wins: objects present on both sides merge key by key, and any other value replaces the
// one in `base`.
void Merge(json& base, const json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.value().is_object() && base.contains(it.key()) && base[it.key()].is_object())
            Merge(base[it.key()], it.value());
        else
            base[it.key()] = it.value();
    }
}

}  // namespace

json LoopbackHostOverrides(const std::string& origin) {
    json out = json::object();
    bool any = false;
    Collect(Shipped(), origin, out, any);
    return out;
}

void PointWebHostsAtLoopback(const std::string& origin) {
    SetAll(LoopbackHostOverrides(origin), "");
}

void WriteLoopbackSettings(const std::string& dataDir, const json& extra, const std::string& origin) {
    json all = LoopbackHostOverrides(origin);
    Merge(all, extra);
    std::ofstream(std::filesystem::path(dataDir) / "settings.json") << all.dump(2);
}

}  // namespace testing_support
