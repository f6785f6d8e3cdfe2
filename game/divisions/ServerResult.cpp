/*
 * Reads server integers without throwing: Int turns a string or number member into text and passes
 * it to ParseServerInt, so both spellings obey one set of rules.
 */
#include "game/divisions/ServerResult.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

std::optional<int> ParseServerInt(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Parsing in 64 bits lets 3000000000 be read and then refused by the range check.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> ServerReplyReader::Int(const engine::JsonReply& object, std::string_view key) {
    const engine::JsonReply value = object[key];
    // Returning here keeps a missing member out of the log and leaves logged_ unused.
    if (value.isNull()) return std::nullopt;
    std::optional<int> parsed;
    if (value.isString() || value.isNumber()) parsed = ParseServerInt(value.AsString());
    if (!parsed && !logged_) {
        logged_ = true;
        engine::Log::Warningf("{}: \"{}\" is not an integer; read as absent", label_, key);
    }
    return parsed;
}
