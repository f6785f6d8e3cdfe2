#pragma once
// Reads the fields of the bundle's data files (sprite collections, clip libraries, skeletons).
// A missing field keeps its default; a field of the wrong type or an unreadable value records
// the first problem, which the file's parser turns into one log line and a refused file.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class DataReader {
  public:
    using Json = nlohmann::ordered_json;

    explicit DataReader(std::string where) : where_(std::move(where)) {}

    /// Parses text as one JSON object; false (with the problem recorded) otherwise.
    bool Parse(const std::string& text, Json& out);
    bool ok() const { return error_.empty(); }
    /// The first problem met, prefixed with the file it came from.
    std::string error() const { return where_ + ": " + error_; }
    /// Records a problem (only the first one is kept).
    void Fail(std::string what);

    float Float(const Json& obj, std::string_view key, float fallback);
    int Int(const Json& obj, std::string_view key, int fallback);
    bool Bool(const Json& obj, std::string_view key, bool fallback);
    std::string String(const Json& obj, std::string_view key, const std::string& fallback = "");
    /// A colour as "RRGGBB" or "RRGGBBAA" hexadecimal text.
    Color Colour(const Json& obj, std::string_view key, Color fallback);
    /// A pair of numbers written as [x, y].
    Vector2 Pair(const Json& obj, std::string_view key, Vector2 fallback);
    /// An array field: null when absent, null (recorded) when not an array.
    const Json* Array(const Json& obj, std::string_view key);
    /// A required text field that must not be empty.
    std::string Name(const Json& obj, std::string_view key, std::string_view what);

  private:
    const Json* Member(const Json& obj, std::string_view key);
    std::string where_;
    std::string error_;
};

/// Reads "RRGGBB" or "RRGGBBAA"; false for any other text.
bool ParseHexColour(std::string_view hex, Color& out);

}  // namespace engine
