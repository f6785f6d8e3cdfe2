#pragma once
// A parsed web-API reply and the tolerant readers of its values. Servers send integers as
// numbers or as their decimal text; a value that does not read as a whole 32-bit integer counts
// as absent, so a broken reply falls back instead of throwing.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonReply.h"

/// The envelope {success, result}: success above 0 means the request was accepted.
struct ServerResult {
    int success = -1;
    /// The reply's "result" object; a null (empty) value when the reply has none that is an object.
    engine::JsonReply result;
};

/// The whole-integer reading of a text (blanks around it and a leading sign allowed); nothing
/// for any other text or one outside the 32-bit range.
std::optional<int> ParseServerInt(std::string_view text);

/// Reads the members of one reply, logging the first unreadable integer it meets (one line per
/// reply, naming the key and the reply's label, never the value).
class ServerReplyReader {
  public:
    explicit ServerReplyReader(std::string label) : label_(std::move(label)) {}
    /// The integer member `key` of `object`; nothing when absent, null or not an integer.
    std::optional<int> Int(const engine::JsonReply& object, std::string_view key);
    /// As Int, with a fallback.
    int Int(const engine::JsonReply& object, std::string_view key, int fallback) {
        return Int(object, key).value_or(fallback);
    }

  private:
    std::string label_;
    bool logged_ = false;
};
