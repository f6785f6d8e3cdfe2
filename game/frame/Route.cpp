#include "game/frame/Route.h"

namespace {
void Park(engine::Transform* t, float y) {
    engine::Vector3 p = t->localPosition();
    t->setLocalPosition({p.x, y, p.z});
}
}  // namespace

void Route::OnEnable() {
    gameObject()->SendMessage("Enable", engine::Variant(true));
    Park(transform(), 0.0f);
}

void Route::OnDisable() {
    gameObject()->SendMessage("Enable", engine::Variant(false));
    Park(transform(), -10000.0f);
}
