#pragma once
// The load check of the content catalogue: every reference between the three catalogues (a world
// naming a route, a stage naming an enemy, an item, an NPC or a treasure box, a drop naming an
// enemy, an offer naming what it sells, a piece naming its armour set, a stat plus naming a stat)
// is followed, and each one that leads nowhere is reported with one clear line, as is a treasure
// box entry whose quantity range is empty (max below min). Nothing is changed; the game still runs with
// broken references, because every lookup fails softly.
#include <ostream>
#include <string>
#include <vector>

class GameData;
class ItemData;
class CharData;

/// Every broken reference, one line each, in catalogue order; each is also logged as a warning.
std::vector<std::string> CheckCatalogue(const GameData& game, const ItemData& items, const CharData& chars);

/// A developer summary of the catalogue: counts, worlds with their routes, shops and boxes.
void PrintCatalogue(std::ostream& out, GameData& game, const ItemData& items, const CharData& chars);
