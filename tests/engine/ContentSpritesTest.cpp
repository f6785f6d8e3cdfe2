// Every picture the shipped templates, sprite collections and catalogue name is in the bundle and
// decodes, so the window never falls back to a labelled placeholder for shipped content.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = "Assets/SCResources/";

bool IsPictureField(const std::string& file, const std::string& key) {
    const bool catalogue = file.rfind("Data/", 0) == 0;
    if (catalogue)  // an item's looks ("sprite") name skeleton attachments, not pictures
        return key == "iconSprite" || key == "iconSpritePath" || key == "maxUpgradeIconPath" ||
               key == "effectIconPath";
    if (file.rfind("Sprites/", 0) == 0) return key == "texture";
    return key == "sprite";
}

/// Every picture key of one JSON file, each with where it is used.
void Collect(const nlohmann::json& j, const std::string& file, const std::string& key,
             std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) Collect(it.value(), file, it.key(), out);
    } else if (j.is_array()) {
        for (const auto& v : j) Collect(v, file, key, out);
    } else if (j.is_string()) {
        std::string v = j.get<std::string>();
        const bool bundleSprite = v.rfind(kPrefix + "Sprites/", 0) == 0;
        if (v.empty() || !(bundleSprite || IsPictureField(file, key))) return;
        // An item cell's "sprite" is its icon image, named by its path in the template.
        if (key == "sprite" && !bundleSprite && v.find("Sprites/") == std::string::npos) return;
        if (v.rfind(kPrefix, 0) == 0) v = v.substr(kPrefix.size());
        out.emplace(v, file + " (" + key + ")");
    }
}

TEST(ContentSpritesTest, EveryPictureTheShippedContentNamesExistsAndDecodes) {
    const fs::path bundle = fs::path(testing_support::SourceContentDir()) / "sc_resources";
    std::map<std::string, std::string> used;  // key -> where
    for (const auto& e : fs::recursive_directory_iterator(bundle)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".template" && ext != ".json") continue;
        const std::string rel = fs::relative(e.path(), bundle).generic_string();
        std::ifstream in(e.path());
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;  // not every data file is JSON; their own tests read them
        Collect(doc, rel, "", used);
    }
    ASSERT_FALSE(used.empty());
    std::string missing;
    for (const auto& [key, where] : used) {
        fs::path file;
        for (const char* ext : {"", ".png", ".jpg"}) {
            fs::path p = bundle / (key + ext);
            if (fs::is_regular_file(p)) {
                file = p;
                break;
            }
        }
        if (file.empty()) {
            missing += "  " + key + "  used by " + where + "\n";
            continue;
        }
        SDL_Surface* s = IMG_Load(file.string().c_str());
        if (!s) missing += "  " + key + "  does not decode: " + IMG_GetError() + "\n";
        if (s) SDL_FreeSurface(s);
    }
    EXPECT_TRUE(missing.empty()) << "of " << used.size() << " picture keys these are missing:\n"
                                 << missing << "(tools/make_ui_art.py draws the icons)";
}

}  // namespace
