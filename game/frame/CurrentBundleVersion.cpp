/*
 * Builds the version text from two text assets and keeps it in a function-local static that a
 * runtime reset empties.
 */
#include "game/frame/CurrentBundleVersion.h"

#include <fmt/format.h>

#include "engine/assets/Bundle.h"
#include "engine/core/Runtime.h"
#include "game/frame/Resources.h"

namespace {
/// The asset's text without the line end an editor leaves at its end.
std::string Trimmed(const std::shared_ptr<const engine::TextAsset>& asset) {
    std::string text = asset->text();
    // Only the end is trimmed, so leading blanks stay. The asset must not be null.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}
}  // namespace

std::string& CurrentBundleVersion::android_version() {
    static std::string value;
    // The static initialiser registers the reset once per process. The callback clears the string
    // in place, so the next runtime reads its own assets.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { android_version().clear(); });
        return true;
    }();
    (void)registered;
    return value;
}

std::string CurrentBundleVersion::AndroidVersion() {
    std::string& cached = android_version();
    if (!cached.empty()) return cached;
    auto version = Quillora::Resources::Load<engine::TextAsset>("Version/version", CachedObjectTag::NONE);
    auto build = Quillora::Resources::Load<engine::TextAsset>("Version/build_number", CachedObjectTag::NONE);
    if (!version || !build) return "";
    // For example, "1.2\n" and "34\n" give "1.2(34)".
    std::string text = fmt::format("{}({})", Trimmed(version), Trimmed(build));
    cached = text;
    return text;
}
