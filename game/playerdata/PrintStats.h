#pragma once
// The developer print-out of the knight's figures and of the blows between the knight and the
// given enemies. It works on copies, so printing never changes the catalogue's blocks.
#include <memory>
#include <ostream>
#include <vector>

#include "game/playerdata/CharData.h"

/// Prints the knight's figures, then for each enemy the damage each side deals the other
/// (plain and critical, by each side's attack type).
void PrintStats(std::ostream& out, const CharData::Stat& knight,
                const std::vector<std::shared_ptr<CharData::Stat>>& enemies);
