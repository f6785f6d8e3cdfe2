#pragma once
// A pooled projectile. Every projectile, active or parked in its pool, is known to the class, so
// leaving a battle can make them all harmless at once: a projectile that cannot hit flies on but
// no longer damages anything it touches.
#include <string_view>

#include "game/frame/CachedObject.h"

class ProjectileController : public CachedObject {
  public:
    /// Whether a contact of this projectile hits.
    bool interactable = true;

    /// Makes every projectile, pooled or flying, unable to hit.
    static void UninteractableAll();
    /// Switches every projectile off, back to its pool.
    static void DisableAll();

    void Awake() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "ProjectileController"; }
};
