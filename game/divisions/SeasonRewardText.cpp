/*
 * Splits the reward text at commas and keeps the entries that read as id[quantity], in order and
 * with repeated ids left as separate entries. A bad entry costs no more than itself, since parsing
 * goes on behind the next comma.
 */
#include "game/divisions/SeasonRewardText.h"

#include <charconv>

#include "engine/core/Log.h"

namespace season_reward {
namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::vector<Entry> Parse(std::string_view text) {
    std::vector<Entry> out;
    std::size_t start = 0;
    // With "A[1]," start reaches 5, the text's size; that last pass finds an empty entry and
    // breaks. Empty text ends the same way.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entry = Trim(text.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::size_t open = entry.find('[');
        // Without "[" close becomes npos as well, so ok fails before any substr uses it.
        const std::size_t close = open == std::string_view::npos ? open : entry.find(']', open + 1);
        int quantity = 0;
        bool ok =
            open != std::string_view::npos && close != std::string_view::npos && close + 1 == entry.size();
        std::string_view id;
        if (ok) {
            id = Trim(entry.substr(0, open));
            const std::string_view number = entry.substr(open + 1, close - open - 1);
            // ptr must reach the end, so "5x" fails; an overflowing number fails through ec.
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), quantity);
            ok = !id.empty() && !number.empty() && ec == std::errc() &&
                 ptr == number.data() + number.size() && quantity >= 1 && quantity <= kMaxQuantity;
        }
        if (!ok) {
            engine::Log::Warning(
                "Season reward: an entry without an id and a quantity of 1 to 1000000 is skipped");
            continue;
        }
        out.push_back({std::string(id), quantity});
        if (end == text.size()) break;
    }
    return out;
}

}  // namespace season_reward
