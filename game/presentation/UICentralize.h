#pragma once
// Centres a panel on the 1080 x 1920 reference canvas: a child "Mid" of the reference size is
// made under this object and the target is re-parented into it, so a panel laid out for the
// reference screen stays centred on wider or narrower screens.
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class UICentralize : public CachedObject {
  public:
    engine::Ref<engine::Transform> target;
    bool callOnAwake = false;

    /// Remembers the target, then centres it.
    void Init(engine::Transform* newTarget);
    /// Makes "Mid" and puts the target in it at local position zero and scale 1.
    void Init();

    void Awake() override;
    std::string_view typeName() const override { return "UICentralize"; }

    ENGINE_FIELDS(UICentralize, ENGINE_FIELD(target) ENGINE_FIELD(callOnAwake))
};
