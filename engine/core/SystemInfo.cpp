#include "engine/core/SystemInfo.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::optional<SystemLanguage>& LanguageOverride() {
    static std::optional<SystemLanguage> value;
    return value;
}
std::optional<int>& MemoryOverride() {
    static std::optional<int> value;
    return value;
}
const bool kResetRegistered = [] {
    Runtime::RegisterStaticReset([] {
        LanguageOverride().reset();
        MemoryOverride().reset();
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
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        in.ignore(256, '\n');
    }
    return 0;
}

void SystemInfo::setSystemMemorySize(int megabytes) {
    MemoryOverride() = megabytes;
}

}  // namespace engine
