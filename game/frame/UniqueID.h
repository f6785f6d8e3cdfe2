#pragma once
// Random player ids. An id names a player to the web API, so ids come from the operating
// system's secure random source, not the game's clock-seeded generator: two players who start
// in the same second must not get the same id. The alphabet leaves out 0, i, l, o, I, L and O.
#include <array>
#include <string>

class UniqueID {
  public:
    /// The 55 one-character texts ids are made of, in order.
    static const std::array<const char*, 55> characters;
    /// `_totalChar` characters drawn uniformly from `characters`; "" for 0 or less.
    static std::string getID(int _totalChar);
};
