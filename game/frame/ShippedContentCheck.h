#pragma once
// The start-up check of content faults that would break play without a crash: a skill that shoots
// a projectile its stage pools no template of, a route no world lists, a route line spoken by
// someone who is not on the route, an animator asked to play a state its controller lacks, and a
// price that pays the player instead of charging him. Each fault is one line naming the file it
// sits in; the game refuses to start on any of them, so they are caught before a player meets
// them. Templates are read as JSON from the bundle folder; nothing is instantiated or changed.
#include <string>
#include <vector>

class GameData;
class ItemData;

/// Every fault found, one line each, in a fixed order (stages, routes, lines, animators, prices).
std::vector<std::string> CheckShippedContentFaults(const GameData& game, const ItemData& items);
