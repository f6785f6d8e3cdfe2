#pragma once
// The main UI's scene singleton. It carries no behaviour: screens find the main UI through it.
#include "game/frame/Singleton.h"

class UIMainController : public Singleton<UIMainController> {
  public:
    std::string_view typeName() const override { return "UIMainController"; }
};
