#pragma once
// Which component types are a T, learnt once per (concrete type, T) pair. A lookup then costs a
// vtable read and a table index instead of a dynamic_cast, whose name comparisons dominated the
// frame. Main thread only, like the rest of the scene.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace type_index {

/// The dense number of a concrete type, given on first sight.
int NumberOf(const std::type_info& type);

/// Per target type: for each concrete number, the byte offset from the Component to its T, or a
/// mark for "not a T" or "not learnt yet".
constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();

template <class T>
std::vector<std::ptrdiff_t>& AnswersFor() {
    static std::vector<std::ptrdiff_t> answers;
    return answers;
}

/// Notes that a component of this concrete number was added or its object activated, so a type
/// search that found nothing may now find it.
void MarkAppeared(int number);
/// The count MarkAppeared moves; it only grows.
std::uint64_t AppearanceClock();
/// The numbers that appeared after `since`, with the clock reading of each.
const std::vector<std::uint64_t>& AppearanceStamps();

/// False when no component that is (or may be: not learnt yet) a T appeared after `since`: a
/// search for T that found nothing then would find nothing again.
template <class T>
bool MayHaveAppearedSince(std::uint64_t since) {
    if (AppearanceClock() == since) return false;
    const std::vector<std::uint64_t>& stamps = AppearanceStamps();
    const std::vector<std::ptrdiff_t>& answers = AnswersFor<T>();
    for (std::size_t n = 0; n < stamps.size(); ++n) {
        if (stamps[n] <= since) continue;
        if (n >= answers.size() || answers[n] != kNotA) return true;
    }
    return false;
}

}  // namespace type_index
}  // namespace engine
