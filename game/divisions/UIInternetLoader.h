#pragma once
// The busy indicator ("Internet Loader") the division client shows while a request runs; the
// popup's own animation does all there is to do.
#include <string_view>

#include "game/frame/CachedObject.h"

class UIInternetLoader : public CachedObject {
  public:
    std::string_view typeName() const override { return "UIInternetLoader"; }
};
