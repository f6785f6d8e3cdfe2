#pragma once
// Floating text drawn on the UI canvas: the same arc as the world texts, with the label's own
// scale and colour tweens, which always run (the configuration's switches are not read).
#include "engine/ui/Text.h"
#include "game/presentation/BaseFloatText.h"

class FloatUGUITextTween : public BaseFloatText {
  public:
    engine::Ref<engine::Text> label;
    float averageXY = -1.0f;
    engine::Vector2 zeroVector2;

    ENGINE_FIELDS(FloatUGUITextTween, ENGINE_FIELDS_BASE(BaseFloatText) ENGINE_FIELD(label))

  protected:
    void ApplyChanges(const FloatTextInfo& ffInfo) override;
};
