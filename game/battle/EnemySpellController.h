#pragma once
// The spell books an enemy rotates through. While an enemy carries one, the controller decides
// when it attacks, so the enemy's own attack cycle stands aside.
#include <string_view>

#include "game/frame/CachedObject.h"

class EnemySpellController : public CachedObject {
  public:
    std::string_view typeName() const override { return "EnemySpellController"; }
};
