#pragma once
// The eleven languages the content ships and each one's text table as the built content holds it.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"

namespace testing_support {

inline const char* const kShippedLanguages[] = {"english",
                                                "french",
                                                "german",
                                                "japan",
                                                "korean",
                                                "portuguese",
                                                "russian",
                                                "spanish",
                                                "thai",
                                                "chinese_simplified",
                                                "chinese_traditional"};

using LanguageTable = std::map<std::string, std::string>;

/// The id-to-text table of one language folder; empty when the file is missing or unreadable.
inline LanguageTable ReadShippedLanguage(const std::string& folder) {
    LanguageTable t;
    std::ifstream in(std::filesystem::path(engine::Application::streamingAssetsPath()) / "localization" /
                     folder / "db.json");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) return t;
    for (const auto& row : doc["row"]) t[row.value("id", "")] = row.value("value", "");
    return t;
}

}  // namespace testing_support
