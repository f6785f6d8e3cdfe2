#pragma once
// The floating-text factory's base: the table of text templates and their configurations, the
// pool warm-up, and the immediate form of spawning. Requesters always go through Instance();
// the concrete factory queues instead and releases requests frame by frame.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"
#include "game/presentation/FloatTextInfo.h"

/// One entry of the factory's table.
struct FontPrefabInfo {
    FloatTextType fontType = FloatTextType::NORMAL_PHYSIC;
    /// The text object template the pool copies.
    engine::Ref<engine::GameObject> fontPrefab;
    std::shared_ptr<FloatTextConfig> floatTextConfig = std::make_shared<FloatTextConfig>();
    ENGINE_FIELDS(FontPrefabInfo,
                  ENGINE_FIELD(fontType) ENGINE_FIELD(fontPrefab) ENGINE_FIELD(floatTextConfig))
};

class BaseFloatFontFactory : public Singleton<BaseFloatFontFactory> {
  public:
    /// Preloads every entry's template in the pool, once.
    virtual void Init();
    /// Shows a request at once (the concrete factory queues it instead).
    virtual void Spawn(std::shared_ptr<FloatTextInfo> ffInfo);

    /// How many copies of each template the warm-up makes.
    static constexpr int PRELOAD_COUNT = 5;

    std::vector<FontPrefabInfo> fontPrefabInfos;
    bool initialized = false;

    ENGINE_FIELDS(BaseFloatFontFactory, ENGINE_FIELD(fontPrefabInfos))

  protected:
    /// The immediate form, which the per-frame release calls directly.
    void SpawnNow(const std::shared_ptr<FloatTextInfo>& ffInfo);
};
