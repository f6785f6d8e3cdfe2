#pragma once
// Keeps its object level with the knight: after every regular update its world x becomes the
// target's plus the offset (y and z stay). Without a target it looks for the object tagged
// "Player" and starts following in the next frame.
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class PlayerFollow : public CachedObject {
  public:
    void LateUpdate() override;

    float offsetX = 200.0f;
    engine::Ref<engine::Transform> target;

    ENGINE_FIELDS(PlayerFollow, ENGINE_FIELD(offsetX) ENGINE_FIELD(target))
};
