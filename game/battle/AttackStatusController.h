#pragma once
// One status icon shown over the knight or the enemy in one of the status slots. The main
// controller counts each occupied slot down and empties it when its time runs out.
#include <string_view>

#include "game/frame/CachedObject.h"

class AttackStatusController : public CachedObject {
  public:
    std::string_view typeName() const override { return "AttackStatusController"; }
};
