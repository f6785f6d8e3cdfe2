#pragma once
// Deep copies of arrays for Helper.CloneArray / CloneArrayBL. Nested shared records, lists and
// optional values are copied, never shared, so changing a copy never changes its source. A record
// with declared fields is copied field by field through its field declaration (fields marked not
// persisted take their defaults, as the serializer skips them); any other value is copied as is.
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"

namespace Helper {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
T DeepCopy(const T& value) {
    if constexpr (IsSharedPtr<T>::value) {
        using U = std::remove_const_t<typename T::element_type>;
        if (!value) return nullptr;
        return std::make_shared<U>(DeepCopy<U>(*value));
    } else if constexpr (IsVector<T>::value) {
        T out;
        out.reserve(value.size());
        for (const auto& item : value) out.push_back(DeepCopy(item));
        return out;
    } else if constexpr (IsOptional<T>::value) {
        if (!value) return std::nullopt;
        return DeepCopy(*value);
    } else if constexpr (requires { T::Fields(); }) {
        T out{};
        engine::FromJsonValue(engine::ToJsonValue(value), out);
        return out;
    } else {
        return value;
    }
}
}  // namespace detail

/// A deep copy of each element, in order; absent for an absent array.
template <class T>
std::optional<std::vector<T>> CloneArray(const std::vector<T>* value) {
    if (!value) return std::nullopt;
    return detail::DeepCopy(*value);
}
/// The same deep copies, collected in a list.
template <class T>
std::optional<std::vector<T>> CloneArrayBL(const std::vector<T>* value) {
    return CloneArray(value);
}

}  // namespace Helper
