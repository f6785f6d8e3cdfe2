// Every localization id the game asks for ships in every language, so no screen shows a raw id.
// The ids are gathered the way the code passes them: literal arguments of the localizing calls
// (and of the small wrappers around them), the named constants those calls take, the ids a
// message picks into its title/description/button variable, the templates' LocalizedText ids,
// and the ids read from the catalogue at run time (a pet's default name).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The top level of a call's argument list starting at `open` (just past the parenthesis):
/// literals kept whole, anything inside nested brackets dropped (nested calls are scanned on
/// their own).
std::string TopLevelArgs(const std::string& s, std::size_t open) {
    std::string out;
    int depth = 0;
    for (std::size_t k = open; k < s.size(); ++k) {
        const char c = s[k];
        if (c == '"') {
            std::size_t e = k + 1;
            while (e < s.size() && s[e] != '"') e += s[e] == '\\' ? 2 : 1;
            if (depth == 0) out.append(s, k, e - k + 1);
            k = e;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0) {
            out += c;
        }
    }
    return out;
}

using IdSources = std::map<std::string, std::set<std::string>>;

void CollectFromCode(const fs::path& gameDir, IdSources& ids) {
    static const std::regex call(
        R"(\b(GetLocalText|Localized|Text|QMobileNativeMessage|QMobileNativeDialog|ShowMessage|setLabel)\s*\()");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex idShape(R"(^[a-z][a-z0-9_]*$)");
    static const std::regex constantDef(R"re(\b([A-Z][A-Z0-9_]+)\s*=\s*"([^"]*)")re");
    static const std::regex constantUse(R"(\b[A-Z][A-Z0-9_]+\b)");
    static const std::regex pickedId(
        R"(\b(?:title|desc|description|button|message|msg|label)(?:Id|ID)\s*=\s*([^;{]*);)");

    std::map<std::string, std::string> sources;
    for (const auto& e : fs::recursive_directory_iterator(gameDir)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            sources[fs::relative(e.path(), gameDir.parent_path()).string()] = ReadAll(e.path());
    }
    std::map<std::string, std::string> constants;
    for (const auto& [file, text] : sources)
        for (std::sregex_iterator it(text.begin(), text.end(), constantDef), end; it != end; ++it)
            constants[(*it)[1].str()] = (*it)[2].str();

    auto addLiterals = [&](const std::string& text, const std::string& where) {
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            if (std::regex_match((*it)[1].str(), idShape)) ids[(*it)[1].str()].insert(where);
    };
    for (const auto& [file, text] : sources) {
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            const std::string args =
                TopLevelArgs(text, static_cast<std::size_t>(it->position(0) + it->length(0)));
            addLiterals(args, file);
            for (std::sregex_iterator c(args.begin(), args.end(), constantUse), cend; c != cend; ++c) {
                auto found = constants.find(c->str());
                if (found != constants.end() && std::regex_match(found->second, idShape))
                    ids[found->second].insert(file + " (" + c->str() + ")");
            }
        }
        for (std::sregex_iterator it(text.begin(), text.end(), pickedId), end; it != end; ++it)
            addLiterals((*it)[1].str(), file);
    }
}

void CollectFromTemplates(const fs::path& bundleDir, IdSources& ids) {
    static const std::regex field(R"re("localizationId"\s*:\s*"([^"]*)")re");
    for (const auto& e : fs::recursive_directory_iterator(bundleDir)) {
        if (!e.is_regular_file() || e.path().extension() != ".template") continue;
        const std::string text = ReadAll(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it)
            ids[(*it)[1].str()].insert(fs::relative(e.path(), bundleDir).string());
    }
}

void CollectFromCatalogue(const fs::path& bundleDir, IdSources& ids) {
    // The name entry shows a pet's default name by looking its display name up as an id.
    const auto doc = nlohmann::json::parse(ReadAll(bundleDir / "Data" / "CharDataJSON.json"), nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    for (const auto& npc : doc.value("npcs", nlohmann::json::array()))
        if (npc.value("isPet", false)) ids[npc.value("displayName", "")].insert("Data/CharDataJSON (pet)");
}

std::set<std::string> ShippedIds(const fs::path& db) {
    std::set<std::string> out;
    const auto doc = nlohmann::json::parse(ReadAll(db), nullptr, false);
    if (doc.is_discarded()) return out;
    for (const auto& row : doc.value("row", nlohmann::json::array())) {
        std::string id = row.value("id", "");
        // Look-ups ignore case, as the localization manager does.
        for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.insert(id);
    }
    return out;
}

TEST(ShippedLocalization, EveryIdTheGameUsesShipsInEveryLanguage) {
    const fs::path content = testing_support::SourceContentDir();
    const fs::path bundle = content / "sc_resources";
    IdSources used;
    CollectFromCode(content.parent_path() / "game", used);
    CollectFromTemplates(bundle, used);
    CollectFromCatalogue(bundle, used);
    // The scan must see the calls at all: a few ids every build uses.
    for (const char* known : {"btn_yes", "quit_satchelier", "update_available_desc", "title_btn_start"})
        EXPECT_TRUE(used.count(known)) << known << " was not found in the code or templates";

    for (const auto& folder : fs::directory_iterator(content / "localization")) {
        if (!folder.is_directory()) continue;
        const std::set<std::string> shipped = ShippedIds(folder.path() / "db.json");
        ASSERT_FALSE(shipped.empty()) << folder.path();
        for (const auto& [id, where] : used) {
            std::string key = id;
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(shipped.count(key)) << folder.path().filename().string() << " lacks \"" << id
                                            << "\" (used in " << *where.begin() << ")";
        }
    }
}

}  // namespace
