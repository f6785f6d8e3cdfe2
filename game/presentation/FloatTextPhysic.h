#pragma once
// Floating text launched by an impulse on its own 2D body; gravity and drag do the rest.
#include "game/presentation/BaseFloatText.h"

namespace engine {
class Rigidbody2D;
}

class FloatTextPhysic : public BaseFloatText {
  public:
    engine::Ref<engine::Rigidbody2D> rb;

    ENGINE_FIELDS(FloatTextPhysic, ENGINE_FIELDS_BASE(BaseFloatText))

  protected:
    void ApplyChanges(const FloatTextInfo& ffInfo) override;
};
