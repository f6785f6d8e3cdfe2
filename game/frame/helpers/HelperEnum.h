#pragma once
// Enumeration values by name for Helper.Parsed. An enumeration takes part by specialising
// EnumNames<T> with its names and values. Parsing matches a name exactly (case-sensitive) after
// trimming blanks, or reads a decimal number as the value of that number, as the platform's
// enumeration parser does; a text that names no value logs one line and gives no value.
#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "game/frame/helpers/PlusType.h"

namespace Helper {

/// Specialise with `static constexpr std::pair<std::string_view, T> values[] = {...};`.
template <class T>
struct EnumNames;

template <>
struct EnumNames<PlusType> {
    static constexpr std::pair<std::string_view, PlusType> values[] = {
        {"Addition", PlusType::Addition}, {"Multiply", PlusType::Multiply}, {"Replace", PlusType::Replace}};
};

/// The value of enumeration T that the text names; absent (logged) when it names none.
template <class T>
std::optional<T> Parsed(std::string_view value) {
    static_assert(std::is_enum_v<T>, "Parsed reads enumerations");
    std::string_view v = value;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    for (const auto& [name, e] : EnumNames<T>::values)
        if (name == v) return e;
    using U = std::underlying_type_t<T>;
    U n{};
    std::string_view digits = (!v.empty() && v.front() == '+') ? v.substr(1) : v;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size())
        return static_cast<T>(n);
    engine::Log::Errorf("Requested value '{}' was not found", value);
    return std::nullopt;
}

}  // namespace Helper
