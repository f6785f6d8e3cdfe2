#pragma once
// A reader for web replies: parsed JSON seen as dictionaries and lists through getters that never
// throw. A missing member, an index past the end or a value of another type gives the caller's
// fallback, so a server that changes its reply cannot crash the game. Numbers sent as text
// ("12") read as numbers, as the game's servers sometimes send them that way.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/FieldCodec.h"

namespace engine {

class JsonReply {
  public:
    /// A null value.
    JsonReply() = default;
    /// Parses a reply; an unreadable text gives a null value with ok() false and error() set.
    static JsonReply Parse(std::string_view text);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    bool isNull() const { return !node_ || node_->is_null(); }
    bool isObject() const { return node_ && node_->is_object(); }
    bool isArray() const { return node_ && node_->is_array(); }
    bool isString() const { return node_ && node_->is_string(); }
    bool isNumber() const { return node_ && node_->is_number(); }
    bool isBool() const { return node_ && node_->is_boolean(); }

    /// True when this is a dictionary holding the key.
    bool Has(std::string_view key) const;
    /// The member of a dictionary (null when absent or not a dictionary).
    JsonReply operator[](std::string_view key) const;
    /// The element of a list (null when out of range or not a list).
    JsonReply operator[](std::size_t index) const;
    /// Members of a dictionary or elements of a list; 0 otherwise.
    std::size_t size() const;
    /// The dictionary's keys in reply order.
    std::vector<std::string> Keys() const;
    /// The list's elements (empty when this is not a list).
    std::vector<JsonReply> Items() const;

    /// This value as a text: a string, or a number or flag written out; fallback otherwise.
    std::string AsString(std::string fallback = "") const;
    std::int64_t AsInt64(std::int64_t fallback = 0) const;
    int AsInt(int fallback = 0) const;
    double AsDouble(double fallback = 0.0) const;
    float AsFloat(float fallback = 0.0f) const { return static_cast<float>(AsDouble(fallback)); }
    /// A flag, or the texts "true"/"false" (any case); fallback otherwise.
    bool AsBool(bool fallback = false) const;

    /// Shorthands for a dictionary's member.
    std::string GetString(std::string_view key, std::string fallback = "") const {
        return (*this)[key].AsString(std::move(fallback));
    }
    int GetInt(std::string_view key, int fallback = 0) const { return (*this)[key].AsInt(fallback); }
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const {
        return (*this)[key].AsInt64(fallback);
    }
    float GetFloat(std::string_view key, float fallback = 0.0f) const {
        return (*this)[key].AsFloat(fallback);
    }
    double GetDouble(std::string_view key, double fallback = 0.0) const {
        return (*this)[key].AsDouble(fallback);
    }
    bool GetBool(std::string_view key, bool fallback = false) const { return (*this)[key].AsBool(fallback); }

    /// The compact JSON text of this value.
    std::string Dump() const;
    /// The parsed value itself, or null.
    const OrderedJson* raw() const { return node_; }

  private:
    JsonReply(std::shared_ptr<const OrderedJson> root, const OrderedJson* node)
        : root_(std::move(root)), node_(node) {}
    std::shared_ptr<const OrderedJson> root_;  // keeps the parsed reply alive for every view into it
    const OrderedJson* node_ = nullptr;
    std::string error_;
};

}  // namespace engine
