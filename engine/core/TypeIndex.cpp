/*
 * Hands out dense type numbers and stamps them with a shared clock on appearance, which
 * MayHaveAppearedSince compares with an earlier reading.
 */
#include "engine/core/TypeIndex.h"

#include <typeindex>
#include <unordered_map>

namespace engine::type_index {

int NumberOf(const std::type_info& type) {
    // Keyed by type_index, not the address: one type may have several type_info copies.
    static std::unordered_map<std::type_index, int> numbers;
    // The size is read before the insert, so numbers run 0, 1, 2; a known type keeps its own.
    auto [it, added] = numbers.try_emplace(std::type_index(type), static_cast<int>(numbers.size()));
    return it->second;
}

namespace {
std::uint64_t g_clock = 0;
std::vector<std::uint64_t>& Stamps() {
    static std::vector<std::uint64_t> stamps;
    return stamps;
}
}  // namespace

void MarkAppeared(int number) {
    if (number < 0) return;
    std::vector<std::uint64_t>& stamps = Stamps();
    const auto n = static_cast<std::size_t>(number);
    if (n >= stamps.size()) stamps.resize(n + 1, 0);
    // The first stamp is 1, so a 0 left by resize means never appeared.
    stamps[n] = ++g_clock;
}

std::uint64_t AppearanceClock() {
    return g_clock;
}
const std::vector<std::uint64_t>& AppearanceStamps() {
    return Stamps();
}

}  // namespace engine::type_index
