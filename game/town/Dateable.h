#pragma once
// The marker the town puts on a dateable NPC's figure; the NPC's affection code looks for it.
#include <string_view>

#include "game/frame/CachedObject.h"

class Dateable : public CachedObject {
  public:
    std::string_view typeName() const override { return "Dateable"; }
};
