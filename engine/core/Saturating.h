#pragma once
// Integer arithmetic that stops at the type's limits instead of overflowing. Numbers read from a
// save or a server reply may hold anything, and a signed overflow is undefined behaviour, so every
// sum or product over such a number goes through these.
#include <limits>
#include <type_traits>

namespace engine {

/// a + b, held at the type's limits.
template <class T>
constexpr T SatAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r{};
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return r;
}

/// a - b, held at the type's limits.
template <class T>
constexpr T SatSub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r{};
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return r;
}

/// a x b, held at the type's limits.
template <class T>
constexpr T SatMul(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r{};
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return r;
}

}  // namespace engine
