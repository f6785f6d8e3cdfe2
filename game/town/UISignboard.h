#pragma once
// A location signboard that drops in from above the screen's top and leaves the same way.
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UISignboard : public CachedObject {
  public:
    static constexpr float SHOWN_Y = 660.0f;

    engine::Ref<engine::Text> locationLabel;

    void Setup(const std::string& name);
    /// From just above the top to its place over `duration`.
    void TransitionIn(float duration);
    /// Back above the top, then inactive; ignored while it is still moving.
    void TransitionOut(float duration);

    std::string_view typeName() const override { return "UISignboard"; }
    ENGINE_FIELDS(UISignboard, ENGINE_FIELD(locationLabel))

  private:
    float HiddenY() const;
};
