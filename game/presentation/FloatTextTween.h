#pragma once
// Floating text that flies on an arc: three blendable relative moves (across, up, down) that add
// up on the local position, so it lands at its starting height to one side. Texts released
// later in a window start later and peak higher; only the first of a window, or a text that
// only rises, has its duration stretched by how far it goes past the configured average.
#include "game/presentation/BaseFloatText.h"

namespace engine {
class Transform;
}

/// Starts the arc motion of a text on `target`; returns the average it computed.
float FloatTextArc(engine::Transform* target, const FloatTextInfo& ffInfo);

class FloatTextTween : public BaseFloatText {
  public:
    static constexpr float PEAK_CONSTANT = 1.0f;
    static constexpr float RAISE_RATIO = 0.5f;
    static constexpr float DROP_RATIO = 0.5f;

    float averageXY = -1.0f;
    engine::Vector2 zeroVector2;

    ENGINE_FIELDS(FloatTextTween, ENGINE_FIELDS_BASE(BaseFloatText))

  protected:
    void ApplyChanges(const FloatTextInfo& ffInfo) override;
};
