#pragma once
// The base of every skillbook: a component on a skillbook template that a staff or a spell book
// casts. Casting itself comes with the staffs; so far it is what the perk rows load and the cast
// records point at.
#include <string_view>

#include "game/frame/CachedObject.h"

class BaseSkillbook : public CachedObject {
  public:
    std::string_view typeName() const override { return "BaseSkillbook"; }
};
