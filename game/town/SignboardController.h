#pragma once
// The road-sign building's button: it opens the route selection.
#include <string_view>

#include "game/frame/CachedObject.h"

class SignboardController : public CachedObject {
  public:
    void ButtonClicked();
    std::string_view typeName() const override { return "SignboardController"; }
};
