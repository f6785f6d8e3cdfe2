/*
 * Reports facts about the device, each taken from an override when one is set and otherwise from
 * the environment, the kernel or a fixed text. The overrides are optionals shared by a setter and
 * its getter. A reset callback registered during static initialisation empties them together, so
 * they do not carry over from one runtime to the next.
 */
#include "engine/core/SystemInfo.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include <sys/utsname.h>
#include <unistd.h>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it does not depend on initialisation order
// between source files. The optional separates "not set" from a real override to Unknown; the same
// holds for 0 megabytes or an empty text in the ones below.
std::optional<SystemLanguage>& LanguageOverride() {
    static std::optional<SystemLanguage> value;
    return value;
}
std::optional<int>& MemoryOverride() {
    static std::optional<int> value;
    return value;
}
std::optional<std::string>& GraphicsOverride() {
    static std::optional<std::string> value;
    return value;
}
std::optional<std::string>& DeviceModelOverride() {
    static std::optional<std::string> value;
    return value;
}
std::optional<std::string>& DeviceNameOverride() {
    static std::optional<std::string> value;
    return value;
}
// Initialising this constant is what registers the callback, once per process. A new override
// needs its own reset line here, or its value would outlive the runtime.
const bool kResetRegistered = [] {
    Runtime::RegisterStaticReset([] {
        LanguageOverride().reset();
        MemoryOverride().reset();
        GraphicsOverride().reset();
        DeviceModelOverride().reset();
        DeviceNameOverride().reset();
    });
    return true;
}();
}  // namespace

SystemLanguage SystemInfo::LanguageOfLocale(std::string_view locale) {
    struct Entry {
        std::string_view prefix;
        SystemLanguage language;
    };
    // Longest prefixes first, so the Chinese regions win over the bare "zh".
    static constexpr Entry kTable[] = {
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh_Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::ChineseSimplified},
        {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},
        {"th", SystemLanguage::Thai},
        {"it", SystemLanguage::Italian},
        {"nl", SystemLanguage::Dutch},
        {"pl", SystemLanguage::Polish},
        {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
        {"id", SystemLanguage::Indonesian},
        {"sv", SystemLanguage::Swedish},
    };
    // The first matching row wins. "zh_TW.UTF-8" stops at "zh_TW" because '.' follows; "zh_CN"
    // passes the four longer rows and matches "zh" followed by '_', giving ChineseSimplified. A
    // locale shorter than the prefix simply compares unequal, and "C" ends as Unknown.
    for (const Entry& e : kTable) {
        if (locale.substr(0, e.prefix.size()) != e.prefix) continue;
        // "en" must not match "eng..." style texts: the next character ends the language part.
        if (locale.size() > e.prefix.size()) {
            char next = locale[e.prefix.size()];
            if (next != '_' && next != '-' && next != '.' && next != '@') continue;
        }
        return e.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage SystemInfo::systemLanguage() {
    if (LanguageOverride()) return *LanguageOverride();
    // The first variable that is set and not empty decides, even if its language is not in the
    // table: LC_ALL=C with LANG=fr_FR gives Unknown, not French.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageOfLocale(v);
    }
    return SystemLanguage::Unknown;
}

void SystemInfo::setSystemLanguage(SystemLanguage language) {
    LanguageOverride() = language;
}

int SystemInfo::systemMemorySize() {
    if (MemoryOverride()) return *MemoryOverride();
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (in >> key >> kb) {
        // The kernel reports kilobytes: 16384000 becomes 16000 megabytes. If the file cannot be
        // opened or the entry is not found, the result is 0.
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        // Skips the unit after the number. Otherwise "kB" would be read as the next key, the
        // number after it would fail to parse, and the loop would end early.
        in.ignore(256, '\n');
    }
    return 0;
}

void SystemInfo::setSystemMemorySize(int megabytes) {
    MemoryOverride() = megabytes;
}

std::string SystemInfo::graphicsDeviceVersion() {
    // The 2D renderer needs no more than the phones' common level.
    return GraphicsOverride() ? *GraphicsOverride() : std::string("OpenGL ES 3.0 (desktop)");
}

void SystemInfo::setGraphicsDeviceVersion(std::string version) { GraphicsOverride() = std::move(version); }

std::string SystemInfo::deviceModel() {
    if (DeviceModelOverride()) return *DeviceModelOverride();
    struct utsname u {};
    if (::uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.machine;
}

void SystemInfo::setDeviceModel(std::string model) { DeviceModelOverride() = std::move(model); }

std::string SystemInfo::deviceName() {
    if (DeviceNameOverride()) return *DeviceNameOverride();
    // The zeroed buffer and the size of one less keep a final null byte in place even if a long
    // host name is cut off.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "unknown";
    return host;
}

void SystemInfo::setDeviceName(std::string name) { DeviceNameOverride() = std::move(name); }

}  // namespace engine
