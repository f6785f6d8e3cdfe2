#pragma once
// A title frame sized to its text: the frame's width becomes the title's preferred width plus a
// margin. When the title's object has a layout element, the element caps the width and is
// switched on only while the text is wider than it.
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class LocalizedTitleSize : public CachedObject {
  public:
    engine::Ref<engine::Text> rectToFollow;
    engine::Vector2 defaultMargin{100.0f, 0.0f};

    /// Widens (or narrows) the frame to the title; nothing without a title.
    void Init();
    std::string_view typeName() const override { return "LocalizedTitleSize"; }

    ENGINE_FIELDS(LocalizedTitleSize, ENGINE_FIELD(rectToFollow) ENGINE_FIELD(defaultMargin))
};
