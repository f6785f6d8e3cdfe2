#pragma once
// A mask clips everything under its object to its rectangle, for drawing and for raycasts alike;
// masks inside masks clip to the overlap. The object's own graphic is drawn unless
// showMaskGraphic is off (it still takes raycasts then, as the shape that catches touches).
#include "engine/core/Component.h"
#include "engine/json/Fields.h"

namespace engine {

class Mask : public Behaviour {
  public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
    ENGINE_FIELDS_DECLARE(Mask);
    std::string_view typeName() const override { return "Mask"; }

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
