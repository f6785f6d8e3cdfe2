/*
 * Turns a JSON object of rows into clips held by id. LoadFile reads and parses the text and hands
 * the result to LoadJson, which checks row by row and passes what it accepts to Add. Find then
 * looks the clips up. Loading does not clear the map first, so a second table adds to the first
 * and replaces equal ids.
 */
#include "engine/audio/SoundTable.h"
#include "engine/json/Json.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

bool SoundTable::LoadFile(const std::string& path) {
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Warningf("Sound table {} cannot be read; no sounds are known", path);
        return false;
    }
    nlohmann::ordered_json json;
    if (!ParseJsonText(text, json, nullptr)) {
        Log::Errorf("Sound table {} is not valid JSON; no sounds are known", path);
        return false;
    }
    // True means only that the text parsed: skipped rows, or a root that is not an object, are
    // logged there and still give true here.
    LoadJson(json, path);
    return true;
}

void SoundTable::LoadJson(const nlohmann::ordered_json& table, std::string_view source) {
    if (!table.is_object()) {
        Log::Errorf("{} is not an object of id -> clip; ignored", source);
        return;
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        const auto& row = it.value();
        if (!row.is_object()) {
            Log::Warningf("{}: sound '{}' is not an object; skipped", source, it.key());
            continue;
        }
        SoundClip clip;
        clip.id = it.key();
        if (auto f = row.find("file"); f != row.end() && f->is_string()) clip.file = f->get<std::string>();
        if (auto l = row.find("length"); l != row.end()) {
            double len = l->is_number() ? l->get<double>() : -1.0;
            // Written as a negated comparison so that NaN fails too; a length that is not a number
            // arrives here as -1.
            if (!(len >= 0.0) || !std::isfinite(len)) {
                Log::Warningf("{}: sound '{}' has a bad length; skipped", source, it.key());
                continue;
            }
            clip.length = static_cast<float>(len);
        }
        clip.category = "SFX";
        if (auto c = row.find("category"); c != row.end() && c->is_string() && !c->get<std::string>().empty())
            clip.category = c->get<std::string>();
        Add(std::move(clip));
    }
}

void SoundTable::Add(SoundClip clip) {
    std::string id = clip.id;
    clips_[id] = std::move(clip);
}

// The pointer leads into the map and stays good while clips are added, because unordered_map does
// not move its elements; replacing the same id changes the clip behind it.
const SoundClip* SoundTable::Find(std::string_view id) const {
    auto it = clips_.find(std::string(id));
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
