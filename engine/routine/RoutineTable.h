#pragma once
// Routines that can be started and stopped by name ("Setup", "State_Init"...). Each class names
// its routine members once, from its library's Register...() function; StartRoutine("Setup")
// then finds the entry of the behaviour's own class first, else one registered for a base class.
// A routine taking one argument gets it from the Variant passed to StartRoutine (an enum from int).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/routine/Routine.h"

namespace engine {

namespace detail {
using RoutineMaker = std::function<std::optional<Routine>(Behaviour&, const Variant&)>;
void RegisterRoutineMaker(std::type_index type, std::string_view name, RoutineMaker make);

template <class A>
std::optional<A> FromVariant(const Variant& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return static_cast<D>(*i);
    } else if constexpr (std::is_integral_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return static_cast<D>(*i);
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&v)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&v)) return static_cast<D>(*i);
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
    } else {
        static_assert(std::is_same_v<D, bool>,
                      "routines started by name take bool, a number, an enum or a string");
    }
    return std::nullopt;
}
}  // namespace detail

/// Names a routine member of T so StartRoutine(name) can start it.
template <class T>
void RegisterRoutine(std::string_view name, Routine (T::*fn)()) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    detail::RegisterRoutineMaker(typeid(T), name,
                                 [fn](Behaviour& b, const Variant&) -> std::optional<Routine> {
                                     auto* t = dynamic_cast<T*>(&b);
                                     if (!t) return std::nullopt;
                                     return (t->*fn)();
                                 });
}

/// Names a one-argument routine member of T; the argument comes from StartRoutine's Variant.
template <class T, class A>
void RegisterRoutine(std::string_view name, Routine (T::*fn)(A)) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    std::string routineName(name);
    detail::RegisterRoutineMaker(
        typeid(T), name, [fn, routineName](Behaviour& b, const Variant& arg) -> std::optional<Routine> {
            auto* t = dynamic_cast<T*>(&b);
            if (!t) return std::nullopt;
            std::optional<std::decay_t<A>> value = detail::FromVariant<A>(arg);
            if (!value) {
                Log::Errorf("Routine '{}' of '{}' was started with an argument of the wrong type",
                            routineName, b.name());
                return Routine{};
            }
            return (t->*fn)(std::move(*value));
        });
}

}  // namespace engine
