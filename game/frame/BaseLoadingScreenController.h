#pragma once
// The loading screen's base. Every progress report of start-up reaches it through its singleton;
// senders skip the report when no loading screen exists (it destroys itself once hidden).
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"

enum class GameLoadingState : std::int32_t {
    NONE = 0,
    PRE_LOADING = 1,
    LOADING = 2,
    POST_LOADING = 3,
    PRE_DONE = 4,
    DONE = 5,
    POST_DONE = 6
};

class BaseLoadingScreenController : public Singleton<BaseLoadingScreenController> {
  public:
    engine::Ref<engine::Image> loadingBar;
    /// The bar's full width.
    float maxLoadingBarLenght = 100.0f;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Text> loadingTextDetail;
    float currentProgress = 0.0f;
    GameLoadingState curState = GameLoadingState::NONE;

    /// Sets the screen up when it starts.
    virtual void Init() = 0;
    /// One progress report on the screen's scale.
    virtual void UpdateLoadingProgress(float newProgressPercent) = 0;

    ENGINE_FIELDS(BaseLoadingScreenController, ENGINE_FIELD(loadingBar) ENGINE_FIELD(maxLoadingBarLenght)
                                                   ENGINE_FIELD(loadingText) ENGINE_FIELD(loadingTextDetail))
};
