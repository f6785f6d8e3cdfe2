/*
 * Maps bundle keys to JSON files under the streaming assets folder and reads their text. A key is
 * first brought to one canonical spelling, then checked, and only then joined to the folder. An
 * empty path signals refusal, which ReadText turns into false.
 */
#include "engine/sprite/BundleData.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kPrefix = "Assets/SCResources/";
constexpr std::string_view kSuffix = ".json";

bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Empty parts are refused too, so "a//b" fails. The loop bound includes the length itself,
        // so a trailing slash is seen as an empty last part.
        if (part == ".." || part == "." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

std::string BundleDataCache::Canonical(std::string_view key) {
    // "Assets/SCResources/Skeletons/Knight" and "Skeletons/Knight.json" both become
    // "Skeletons/Knight.json".
    if (key.starts_with(kPrefix)) key.remove_prefix(kPrefix.size());
    std::string out(key);
    if (!out.ends_with(kSuffix)) out += kSuffix;
    return out;
}

std::string BundleData::PathForKey(std::string_view key) {
    std::string rel = BundleDataCache::Canonical(key);
    // Checked after the prefix is removed, since the removal can expose a leading slash.
    if (!SafeRelative(rel)) {
        Log::Errorf("Bundle key refused (it leaves the bundle or is malformed): \"{}\"", key);
        return {};
    }
    return (fs::path(Application::streamingAssetsPath()) / "sc_resources" / rel).string();
}

bool BundleData::ReadText(std::string_view key, std::string& out) {
    std::string path = PathForKey(key);
    if (path.empty()) return false;
    if (!ReadFile(path, out)) {
        Log::Warningf("Bundle data not found: \"{}\"", key);
        return false;
    }
    return true;
}

BundleDataCache& BundleDataCache::Get() {
    Runtime& rt = Runtime::Get();
    auto* c = rt.GetService<BundleDataCache>();
    // Created on first use and handed to the Runtime, which the cache is then looked up from.
    if (!c) c = &rt.AddService(std::make_unique<BundleDataCache>());
    return *c;
}

}  // namespace engine
