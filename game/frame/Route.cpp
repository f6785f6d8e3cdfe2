/*
 * Moves a route in or out of place as it is enabled or disabled, and finds related objects on
 * first use. Each lookup raises its flag before searching, so a search that finds nothing is not
 * repeated.
 */
#include "game/frame/Route.h"

#include "game/presentation/scene/BackgroundController.h"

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

BackgroundController* Route::bg() {
    if (!_bg && !tryGetBg) {
        tryGetBg = true;
        _bg = engine::Ref<BackgroundController>(GetComponentInChildren<BackgroundController>(false));
    }
    return _bg.get();
}

void Route::setBg(BackgroundController* value) {
    // With the flag up, bg() no longer searches, so a null set here stays null.
    tryGetBg = true;
    _bg = engine::Ref<BackgroundController>(value);
}

// The cached lookup of the locator's base, beside the class it finds.
Route* CachedObject::cachedRoute() {
    if (!tryGetRoute) {
        tryGetRoute = true;
        _cachedRoute = engine::Ref<Route>(GetComponent<Route>());
    }
    return _cachedRoute.get();
}
