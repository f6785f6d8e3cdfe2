#pragma once
// The object serializer: declared records to compact JSON and back. Members are written in
// declaration order; a read keeps the values of absent members, ignores unknown ones, and can
// overwrite an existing record in place. A value of the wrong type refuses the whole text with an
// error naming the field, and an overwrite that is refused leaves the record untouched. Invalid
// UTF-8 in a text is replaced by U+FFFD, never refused.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"

namespace engine {

/// Replaces every invalid UTF-8 sequence by U+FFFD; true when something was replaced.
bool SanitizeUtf8(std::string_view in, std::string& out);
/// Deepest nesting of arrays and objects any reader accepts. Far beyond every record of the game,
/// and shallow enough that the recursive readers and the sanitizer build never run out of stack.
inline constexpr int kMaxJsonDepth = 256;
/// True when no array or object in the text nests deeper than kMaxJsonDepth; otherwise false with
/// the reason. Scans the bytes only, so a hostile text is refused before any value is built.
bool JsonNestingWithinLimit(std::string_view text, std::string* error);
/// Parses JSON text (invalid UTF-8 replaced first); false with the reason otherwise. Every reader of
/// outside JSON goes through here, so the nesting limit holds everywhere.
bool ParseJsonText(std::string_view text, OrderedJson& out, std::string* error);
/// Compact JSON text of a value (invalid UTF-8 in its texts replaced).
std::string DumpJson(const OrderedJson& j);
/// Indented JSON text of a value.
std::string DumpJsonPretty(const OrderedJson& j);

namespace detail {
void ReportJsonError(std::string_view typeName, const std::string& message, std::string* error);
}

/// The JSON value of a record (or any declared field type).
template <class T>
OrderedJson ToJsonValue(const T& value) {
    WriteContext ctx;
    OrderedJson out;
    FieldCodec<T>::Write(value, out, ctx);
    return out;
}

/// Compact JSON text of a record.
template <class T>
std::string ToJson(const T& value) {
    return DumpJson(ToJsonValue(value));
}

/// Indented JSON text of a record.
template <class T>
std::string ToJsonPretty(const T& value) {
    return DumpJsonPretty(ToJsonValue(value));
}

/// Reads a JSON value over `into`. On failure `into` is unchanged; the reason goes to *error, or to
/// the log when error is null.
template <class T>
bool FromJsonValue(const OrderedJson& j, T& into, std::string* error = nullptr) {
    // Check against a scratch record first, so a refused overwrite changes nothing.
    {
        T scratch{};
        ReadContext check;
        if (!FieldCodec<T>::Read(scratch, j, check)) {
            detail::ReportJsonError(typeid(T).name(), check.error(), error);
            return false;
        }
    }
    ReadContext ctx;
    return FieldCodec<T>::Read(into, j, ctx);
}

/// Reads JSON text over an existing record (absent members keep their values).
template <class T>
bool FromJson(std::string_view text, T& into, std::string* error = nullptr) {
    OrderedJson j;
    std::string why;
    if (!ParseJsonText(text, j, &why)) {
        detail::ReportJsonError(typeid(T).name(), why, error);
        return false;
    }
    return FromJsonValue(j, into, error);
}

/// A new record read from JSON text, or nullopt.
template <class T>
std::optional<T> ParseJson(std::string_view text, std::string* error = nullptr) {
    OrderedJson j;
    std::string why;
    if (!ParseJsonText(text, j, &why)) {
        detail::ReportJsonError(typeid(T).name(), why, error);
        return std::nullopt;
    }
    std::optional<T> out(std::in_place);
    ReadContext ctx;
    if (!FieldCodec<T>::Read(*out, j, ctx)) {
        detail::ReportJsonError(typeid(T).name(), ctx.error(), error);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
