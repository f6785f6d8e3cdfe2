#pragma once
// The bundle's sound table (Sounds/sounds.json): id -> file, length in seconds, category.
// It is outside input: a bad file or row logs one line and is left out, never thrown.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SoundTable {
  public:
    /// Reads the table from a file; false (and one log line) when it cannot be read or parsed.
    bool LoadFile(const std::string& path);
    /// Reads the table from parsed JSON; bad rows are skipped with a log line each.
    void LoadJson(const nlohmann::ordered_json& table, std::string_view source = "sound table");
    /// Adds or replaces one clip.
    void Add(SoundClip clip);
    /// The clip with that id, or nullptr.
    const SoundClip* Find(std::string_view id) const;
    std::size_t size() const { return clips_.size(); }

  private:
    std::unordered_map<std::string, SoundClip> clips_;
};

}  // namespace engine
