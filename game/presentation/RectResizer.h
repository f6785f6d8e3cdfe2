#pragma once
// A rectangle that takes its size from another one plus a margin, per axis; screens run every
// resizer under them after writing their texts, so backgrounds fit what they hold.
#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/CachedObject.h"

class RectResizer : public CachedObject {
  public:
    engine::Ref<engine::RectTransform> rectToFollow;
    engine::Vector2 defaultMargin{100.0f, 0.0f};
    bool modifyWidth = true;
    bool modifyHeight = true;

    /// Sizes this rectangle to the followed one plus the margin (nothing without one).
    void Init();
    std::string_view typeName() const override { return "RectResizer"; }

    ENGINE_FIELDS(RectResizer, ENGINE_FIELD(rectToFollow) ENGINE_FIELD(defaultMargin)
                                   ENGINE_FIELD(modifyWidth) ENGINE_FIELD(modifyHeight))
};

namespace ScHelper {
/// Runs RectResizer::Init on every resizer under the component, inactive ones included.
void FindAndResizeRT(const engine::Component* mono);
}  // namespace ScHelper
