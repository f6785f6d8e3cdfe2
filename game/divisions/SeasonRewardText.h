#pragma once
// The season reward text of the division server: entries joined by ",", each an item id and its
// quantity in square brackets ("ITEM-26[50],ITEM-10[1000]"). Only entries whose quantity is a
// whole number from 1 to 1,000,000 are kept; every other entry is skipped with one log line, so
// a broken text can never grant a negative or absurd stack.
#include <string>
#include <string_view>
#include <vector>

namespace season_reward {

inline constexpr int kMaxQuantity = 1000000;

struct Entry {
    std::string id;
    int quantity = 0;
};

/// The well-formed entries of a reward text, in order.
std::vector<Entry> Parse(std::string_view text);

}  // namespace season_reward
