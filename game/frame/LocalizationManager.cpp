/*
 * Turns text ids into display texts for the loaded language. LoadLanguage finds the language's
 * folder in kLanguages and hands each module file to AddRows, which fills localizedText; lookups
 * build their keys with the same Key function, so stored and requested ids meet. The lookup with
 * arguments passes the text it found on to FormatComposite. The plural helpers are static: they
 * reach the shared instance through Lm() and pick the wording by its loaded language.
 */
#include "game/frame/LocalizationManager.h"

#include <charconv>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/InvariantText.h"

namespace {

// The name serves log lines; the folder is both the directory of the language's files and the
// language value LocalizedText gives its label.
struct LanguageEntry {
    SystemLanguage language;
    const char* name;
    const char* folder;
};

// A language without an entry here has no folder, so LoadLanguage refuses it. Folders cannot be
// derived from the names: Japanese lives in "japan".
constexpr LanguageEntry kLanguages[] = {
    {SystemLanguage::English, "English", "english"},
    {SystemLanguage::French, "French", "french"},
    {SystemLanguage::German, "German", "german"},
    {SystemLanguage::Japanese, "Japanese", "japan"},
    {SystemLanguage::Korean, "Korean", "korean"},
    {SystemLanguage::Portuguese, "Portuguese", "portuguese"},
    {SystemLanguage::Russian, "Russian", "russian"},
    {SystemLanguage::Spanish, "Spanish", "spanish"},
    {SystemLanguage::Thai, "Thai", "thai"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", LocalizationManager::SIMPLIFIED_CHINESE_STR},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "chinese_traditional"},
};

const LanguageEntry* FindLanguage(SystemLanguage language) {
    for (const LanguageEntry& e : kLanguages)
        if (e.language == language) return &e;
    return nullptr;
}

// Inserts and lookups must both go through this, or an id stored as "SHOP" would not be found when
// asked for as "Shop".
std::string Key(std::string_view id) {
    return invariant::ToUpper(id);
}

}  // namespace

LocalizationManager* CachedObject::Lm() {
    return LocalizationManager::Instance();
}

const std::vector<std::string>& LocalizationManager::LocalizedModulePaths() {
    static const std::vector<std::string> modules{"db"};
    return modules;
}

// The empty result is the refusal signal that LoadLanguage tests before it touches the table.
std::string LocalizationManager::ToUnderscoreCase(SystemLanguage _language) {
    if (const LanguageEntry* e = FindLanguage(_language)) return e->folder;
    engine::Log::Errorf("Not able to find language:{} for localization", LanguageName(_language));
    return {};
}

std::string LocalizationManager::LanguageName(SystemLanguage _language) {
    if (const LanguageEntry* e = FindLanguage(_language)) return e->name;
    if (_language == SystemLanguage::Unknown) return "Unknown";
    // A language outside the table is still identifiable in the log, by its enum number.
    return std::to_string(static_cast<int>(_language));
}

engine::Routine LocalizationManager::LoadLanguage(SystemLanguage _newLanguage) {
    // Loading the current language again does nothing. The initialized test matters for Unknown,
    // the starting value: without it, asking for Unknown before any load would end here silently
    // instead of being refused with a log line.
    if (initialized && _newLanguage == currentLoadedLanguage) co_return;
    const std::string folder = ToUnderscoreCase(_newLanguage);
    if (folder.empty()) co_return;  // refused and logged; the loaded table stays

    // Must come before the files are read: AddRows never overwrites a key, so rows left from the
    // previous language would win over the new ones.
    localizedText.clear();
    const std::filesystem::path base =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / LOCALIZATION_STR / folder;
    for (const std::string& module : LocalizedModulePaths()) {
        // For Japanese and the module "db" the path ends in localization/japan/db.json.
        const std::string file = (base / (module + JSON_EXT)).string();
        std::string text;
        // A missing or unreadable file reads as empty and adds nothing.
        if (!engine::ReadFile(file, text)) text.clear();
        if (!text.empty()) AddRows(text, file);
    }
    // Reached even when no file gave any rows; the table is then empty and lookups log each
    // missing id instead of answering silently.
    initialized = true;
    currentLoadedLanguage = _newLanguage;
    engine::Log::Infof("Load Language {} successfully", LanguageName(_newLanguage));
}

void LocalizationManager::AddRows(const std::string& text, const std::string& file) {
    std::string error;
    auto parsed = engine::ParseJson<LocalizationRowObject>(text, &error);
    if (!parsed) {
        engine::Log::Errorf("Localization file {} cannot be read: {}", file, error);
        return;
    }
    // try_emplace keeps an existing key, so the first row wins within a file and across modules:
    // after "ok", a later "OK" is dropped.
    for (LocalizedRow& row : parsed->row) localizedText.try_emplace(Key(row.id), std::move(row.value));
}

bool LocalizationManager::HasLocalText(std::string_view _id) const {
    return localizedText.count(Key(_id)) != 0;
}

std::string LocalizationManager::GetLocalText(std::string_view _id) {
    if (!initialized) return std::string(_id);
    auto it = localizedText.find(Key(_id));
    if (it == localizedText.end()) {
        engine::Log::Warningf("Localization id : ||{}|| not found.", _id);
        return std::string(_id);
    }
    // English texts are returned as they stand, even when empty; in the other languages an empty
    // or "#N/A" cell counts as untranslated and shows the id.
    if (currentLoadedLanguage == SystemLanguage::English) return it->second;
    if (it->second.empty() || it->second == "#N/A") return std::string(_id);
    return it->second;
}

std::string LocalizationManager::GetLocalText(std::string_view _id,
                                              const std::vector<std::string>& _objNames) {
    std::string text = GetLocalText(_id);
    // A text equal to its id is taken as missing and is not formatted, so its braces stay as they
    // are.
    if (text == _id) return text;
    return FormatComposite(_id, text, _objNames);
}

// One pass from left to right; inserted arguments are not scanned again, so braces inside them are
// plain text. "Got {0} of {1,3}" with "2" and "5" puts two spaces of padding before the 5.
std::string LocalizationManager::FormatComposite(std::string_view id, std::string_view format,
                                                 const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    bool logged = false;
    auto bad = [&](std::string_view placeholder) {
        out.append(placeholder);
        if (!logged) {
            engine::Log::Warningf(
                "Localization id : ||{}|| has a placeholder {} with no argument ({} given).", id, placeholder,
                args.size());
            logged = true;
        }
    };
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            out += '}';
            // "}}" yields one brace and skips both characters; a lone "}" is kept as it is.
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        // With no closing brace left, the rest of the text is copied unchanged and the scan ends.
        if (close == std::string_view::npos) {
            bad(format.substr(i));
            break;
        }
        // {index[,alignment][:format]}; texts ignore the format part, as the formatter does.
        std::string_view body = format.substr(i + 1, close - i - 1);
        // "0,-6:N2" splits into the spec "0,-6", the index "0" and the alignment "-6".
        std::string_view spec = body.substr(0, body.find(':'));
        std::string_view indexText = spec.substr(0, spec.find(','));
        // Without a comma indexText is the whole spec, and a substr starting one past its end
        // would throw; the size test prevents that.
        std::string_view alignText = spec.size() > indexText.size() ? spec.substr(indexText.size() + 1) : "";
        while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
        while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
        std::size_t index = 0;
        auto [p, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        long align = 0;
        bool alignOk = true;
        if (!alignText.empty()) {
            auto [ap, aec] = std::from_chars(alignText.data(), alignText.data() + alignText.size(), align);
            alignOk = aec == std::errc() && ap == alignText.data() + alignText.size();
        }
        const std::string_view whole = format.substr(i, close - i + 1);
        // from_chars must consume the whole part, so "1x" is rejected, as is "-1", because the
        // index is unsigned.
        if (indexText.empty() || ec != std::errc() || p != indexText.data() + indexText.size() || !alignOk ||
            index >= args.size()) {
            bad(whole);
        } else {
            const std::string& arg = args[index];
            // The sign only chooses the side: positive pads on the left, negative on the right.
            // Width is counted in UTF-16 units, not bytes, and a longer argument is not cut: "abc"
            // at -6 gets three spaces after it.
            std::size_t width = static_cast<std::size_t>(align < 0 ? -align : align);
            std::size_t len = invariant::Utf16Length(arg);
            std::string pad = width > len ? std::string(width - len, ' ') : std::string();
            if (align > 0) out += pad;
            out += arg;
            if (align < 0) out += pad;
        }
        i = close + 1;
    }
    return out;
}

std::string LocalizationManager::GetPluralText(float _valueTxt, std::string_view _localizedId,
                                               bool _uppercasePlural) {
    LocalizationManager* lm = CachedObject::Lm();
    std::string text = lm->GetLocalText(_localizedId);
    // Only English adjusts the ending; other languages show the same text for every amount.
    if (lm->CurrentLoadedLanguage() == SystemLanguage::English)
        return Misc::PluralChecker(_valueTxt, text, _uppercasePlural);
    return text;
}

std::string LocalizationManager::GetPluralTextWithAmt(float _valueTxt, std::string_view _localizedId,
                                                      bool _uppercasePlural) {
    LocalizationManager* lm = CachedObject::Lm();
    std::string text = lm->GetLocalText(_localizedId);
    const std::string amount = invariant::FloatToString(_valueTxt, 7);
    switch (lm->CurrentLoadedLanguage()) {
        case SystemLanguage::Japanese:
        case SystemLanguage::Korean:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return amount + text;
        case SystemLanguage::French:
        case SystemLanguage::German:
        case SystemLanguage::Portuguese:
        case SystemLanguage::Russian:
        case SystemLanguage::Spanish:
            return amount + EMPTY_SPACE_CHAR + text;
        // English, Thai and the Unknown state before the first load end here; PluralCheckerAmt
        // receives the number itself, not the amount string built above.
        default:
            return Misc::PluralCheckerAmt(_valueTxt, text, _uppercasePlural);
    }
}
