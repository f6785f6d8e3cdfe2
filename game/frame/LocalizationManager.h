#pragma once
// The game's texts. One JSON table per language is read from the streaming-assets folder into a
// table whose ids match ignoring case; the first row of an id wins. Until the first load has
// completed a lookup answers the id itself, silently (screens built before the first scene's load
// show ids, not errors). A missing id logs one line and shows the id. A load replaces the table at
// once, so lookups made while it runs miss. A language that is not one of the eleven is refused
// with one log line and leaves the loaded table as it was.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/SystemInfo.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "game/frame/SelfCreatedSingleton.h"

using engine::SystemLanguage;

/// One row of a language file.
struct LocalizedRow {
    std::string id;
    std::string value;
    ENGINE_FIELDS(LocalizedRow, ENGINE_FIELD(id) ENGINE_FIELD(value))
};

/// A language file: its rows in file order (other members are ignored).
struct LocalizationRowObject {
    std::vector<LocalizedRow> row;
    ENGINE_FIELDS(LocalizationRowObject, ENGINE_FIELD(row))
};

class LocalizationManager : public SelfCreatedSingleton<LocalizationManager> {
  public:
    static constexpr const char* LOCALIZATION_STR = "localization";
    static constexpr const char* JSON_EXT = ".json";
    static constexpr const char* SIMPLIFIED_CHINESE_STR = "chinese_simplified";
    static constexpr const char* EMPTY_SPACE_CHAR = " ";
    /// The module files of a language, read in this order.
    static const std::vector<std::string>& LocalizedModulePaths();

    /// Loads a language's table; a routine the caller runs on a scene object and awaits.
    engine::Routine LoadLanguage(SystemLanguage _newLanguage);
    /// The text of an id in the loaded language; the id itself when there is none.
    std::string GetLocalText(std::string_view _id);
    /// Whether the loaded table holds the id (no log line either way).
    bool HasLocalText(std::string_view _id) const;
    /// The text used as a composite format ({0}, {1}, ...) over the arguments; a missing id
    /// comes back bare. A placeholder with no argument stays as written (logged once).
    std::string GetLocalText(std::string_view _id, const std::vector<std::string>& _objNames);
    /// The text of an id, with the English plural ending above 1 while English is loaded.
    static std::string GetPluralText(float _valueTxt, std::string_view _localizedId, bool _uppercasePlural);
    /// The amount with the text of an id, joined as the loaded language writes counts.
    static std::string GetPluralTextWithAmt(float _valueTxt, std::string_view _localizedId,
                                            bool _uppercasePlural);
    /// The folder of a supported language; "" with a log line for any other.
    static std::string ToUnderscoreCase(SystemLanguage _language);
    /// The name a language has in log lines ("English", "ChineseSimplified", ...).
    static std::string LanguageName(SystemLanguage _language);

    /// The language of the table; Unknown (42) until the first load completes.
    SystemLanguage CurrentLoadedLanguage() const { return currentLoadedLanguage; }
    /// True once the first load has completed.
    bool isInitialized() const { return initialized; }
    /// Fills {0}, {1}, ... ({{ and }} are braces); a bad placeholder stays as written, logged once.
    static std::string FormatComposite(std::string_view id, std::string_view format,
                                       const std::vector<std::string>& args);

  private:
    void AddRows(const std::string& text, const std::string& file);

    SystemLanguage currentLoadedLanguage = SystemLanguage::Unknown;
    // Keys are the ids upper-cased by the invariant mapping, which is how an ordinal
    // ignore-case comparison sees them.
    std::unordered_map<std::string, std::string> localizedText;
    bool initialized = false;
};
