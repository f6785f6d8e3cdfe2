#pragma once
// The item panel ("Item Display"). So far it carries its display type and state, which the
// inventory reads: an equip made while the panel upgrades a piece does not save.
#include <cstdint>
#include <string_view>

#include "game/frame/Singleton.h"

class UIItemDisplay : public Singleton<UIItemDisplay> {
  public:
    enum class Type : std::int32_t { UPGRADE = 0, EQUIP = 1, ITEM = 2, MAX_UPGRADE = 3 };
    enum class State : std::int32_t { CLOSED = 0, IDLE = 1, UPGRADING = 2 };

    Type curDisplayType = Type::UPGRADE;

    State CurState() const { return curState; }
    void setCurState(State value) { curState = value; }

    std::string_view typeName() const override { return "UIItemDisplay"; }

  private:
    State curState = State::CLOSED;
};
