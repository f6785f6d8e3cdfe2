#pragma once
// Small stat blocks built from catalogue-style values, for the stat suites.
#include <initializer_list>
#include <memory>
#include <utility>

#include "game/playerdata/CharData.h"
#include "game/playerdata/StatData.h"

namespace stat_fixtures {

using Entry = std::pair<const char*, float>;

/// A block whose `stats` and `baseStats` hold the given text-named values.
inline std::shared_ptr<CharData::Stat> Block(std::initializer_list<Entry> attributes,
                                             std::initializer_list<Entry> bases, bool isPlayer = false) {
    auto s = std::make_shared<CharData::Stat>("sample");
    for (const Entry& e : attributes) s->stats->emplace_back(e.first, e.second);
    for (const Entry& e : bases) s->baseStats->emplace_back(e.first, e.second);
    s->isPlayer = isPlayer;
    return s;
}

/// The knight of the worked examples: Attack 10, Max HP 100, Strength 5, Vitality 3.
inline std::shared_ptr<CharData::Stat> Knight(bool isPlayer = true) {
    return Block({{"Strength", 5.0f}, {"Vitality", 3.0f}}, {{"Attack", 10.0f}, {"Max HP", 100.0f}}, isPlayer);
}

}  // namespace stat_fixtures
