#pragma once
// What the device tells the game about itself: its language and its memory. On the desktop the
// language comes from the locale environment and the memory from the kernel; tests set both so
// that first-launch choices and memory figures are the same on every machine. The overrides are
// cleared when the runtime is torn down.
#include <string>
#include <string_view>

namespace engine {

/// The platform's language numbers; Unknown (42) also means "none chosen yet".
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

class SystemInfo {
  public:
    /// The device's language (LC_ALL, LC_MESSAGES or LANG on the desktop), unless a test set one.
    static SystemLanguage systemLanguage();
    /// Overrides the device language (tests, command line).
    static void setSystemLanguage(SystemLanguage language);
    /// The device's memory in megabytes, unless a test set it.
    static int systemMemorySize();
    /// Overrides the memory figure.
    static void setSystemMemorySize(int megabytes);
    /// The graphics API's version text as a phone reports it ("OpenGL ES 3.2 ..."); the desktop
    /// renders through SDL and reports the level its drawing needs, unless a test set one.
    static std::string graphicsDeviceVersion();
    /// Overrides the graphics version text.
    static void setGraphicsDeviceVersion(std::string version);
    /// The device model; on the desktop the system and machine names ("Linux x86_64"), unless a
    /// test set one.
    static std::string deviceModel();
    static void setDeviceModel(std::string model);
    /// The device's user-given name; on the desktop the host name ("unknown" when it has none),
    /// unless a test set one.
    static std::string deviceName();
    static void setDeviceName(std::string name);
    /// The language of a locale text such as "fr_FR.UTF-8" or "zh_TW"; Unknown when not listed.
    static SystemLanguage LanguageOfLocale(std::string_view locale);
};

}  // namespace engine
