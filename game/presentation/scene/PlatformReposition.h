#pragma once
// Screen-fit components: each moves, resizes or rescales its object once, when it starts, by
// the tall-phone flag (height / width of 1.98 or more) or the safe-area flag.
#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

/// Moves the object to afterPos or beforePos: x by the tall-phone flag, y by the safe-area flag.
class PlatformReposition : public CachedObject {
  public:
    void Start() override;

    float beforePos = 0.0f;
    float afterPos = 0.0f;
    bool useAnchor = false;
    bool x = false;
    bool y = true;

    ENGINE_FIELDS(PlatformReposition, ENGINE_FIELD(beforePos) ENGINE_FIELD(afterPos) ENGINE_FIELD(useAnchor)
                                          ENGINE_FIELD(x) ENGINE_FIELD(y))
};

/// Grows the UI rectangle by afterPos (safe area) or beforePos.
class PlatformResize : public CachedObject {
  public:
    void Start() override;

    engine::Vector2 beforePos;
    engine::Vector2 afterPos;

    ENGINE_FIELDS(PlatformResize, ENGINE_FIELD(beforePos) ENGINE_FIELD(afterPos))
};

/// Scales the object uniformly to afterScale (tall phone) or beforeScale.
class PlatformRescale : public CachedObject {
  public:
    void Start() override;

    float beforeScale = 1.0f;
    float afterScale = 1.0f;

    ENGINE_FIELDS(PlatformRescale, ENGINE_FIELD(beforeScale) ENGINE_FIELD(afterScale))
};
