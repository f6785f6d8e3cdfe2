#pragma once
// The scroll screen that pops up when the knight hands a parcel over. So far it carries the
// opening and closing that the hand-over calls: showing counts one more delivered scroll in the
// save and puts the screen's content up; hiding takes it and the blocker down.
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

class UIDeliveryScrollController : public Singleton<UIDeliveryScrollController> {
  public:
    enum class State : std::int32_t { Init = 0, Closed = 1 };

    engine::Ref<engine::GameObject> blocker;
    /// The screen's content.
    engine::Ref<engine::GameObject> container;
    /// A tap may close the scroll.
    bool canClick = false;

    void Show(bool show);
    State CurState() const { return curState_; }

    std::string_view typeName() const override { return "UIDeliveryScrollController"; }

    ENGINE_FIELDS(UIDeliveryScrollController, ENGINE_FIELD(blocker) ENGINE_FIELD(container))

  private:
    State curState_ = State::Closed;
};
