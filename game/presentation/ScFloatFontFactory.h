#pragma once
// The game's floating-text factory. Requests wait in two queues, the player's side and the
// enemies' side, and each frame releases at most one of each, so a burst of hits spreads over
// frames. Requests released within one 0.1 s window are numbered per queue from 0; the window
// runs on the scaled clock whether or not anything comes, so a paused game keeps counting up.
// The factory switches itself on with its first request and never off again.
#include <deque>
#include <memory>

#include "engine/core/Object.h"
#include "engine/sprite/TextMesh.h"
#include "game/presentation/BaseFloatFontFactory.h"

class ScFloatFontFactory : public BaseFloatFontFactory {
  public:
    /// Preloads the pool and builds the digit glyphs on the warm-up text.
    void Init() override;
    /// Queues the request; it is shown on a later frame.
    void Spawn(std::shared_ptr<FloatTextInfo> ffInfo) override;
    void Update() override;

    engine::Ref<engine::TextMesh> warmupTextMesh;
    std::deque<std::shared_ptr<FloatTextInfo>> playerDisplayDamages;
    std::deque<std::shared_ptr<FloatTextInfo>> enemyDisplayDamages;
    float queueThreshold = 0.1f;
    float timer = 0.0f;
    std::int32_t currentPlayerDamageIndex = -1;
    std::int32_t currentEnemyDamageIndex = -1;

    ENGINE_FIELDS(ScFloatFontFactory, ENGINE_FIELDS_BASE(BaseFloatFontFactory) ENGINE_FIELD(warmupTextMesh)
                                          ENGINE_FIELD(queueThreshold))
};
