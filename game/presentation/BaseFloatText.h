#pragma once
// The component on every floating-text template. Taken from the pool it registers itself and
// takes the next sorting order of a cycle of 20 from 100, so each text draws above the one
// before until the cycle wraps; Play sets its text, runs its kind's motion and tweens, and gives
// it back to the pool after its life span of scaled time (moves still running are left alone).
// All tweens run on scaled time, so a paused game freezes the texts and their life spans.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/json/Fields.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/FloatTextInfo.h"

class BaseFloatText : public CachedObject {
  public:
    static constexpr int MAX_LAYER_COUNT = 20;
    static constexpr int INIT_LAYER = 100;

    /// Starts a text the factory has placed.
    void Play(std::shared_ptr<FloatTextInfo> ffInfo);
    /// The text objects enabled at the moment.
    static std::vector<engine::Ref<BaseFloatText>>& FloatTexts();
    /// The sorting-order counter shared by every text (-1 after start-up).
    static int& currentCount();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::SpriteRenderer> sprite;
    std::shared_ptr<FloatTextInfo> floatTextInfo;
    bool floatTextInfoChanged = true;
    bool hasText = false;
    bool hasSprite = false;

    ENGINE_FIELDS(BaseFloatText, ENGINE_FIELD(text) ENGINE_FIELD(sprite))

  protected:
    /// The kind's motion and tweens; the plain kind only scales and colours.
    virtual void ApplyChanges(const FloatTextInfo& ffInfo);
    /// The text and graphic scale tweens, as the configuration switches them.
    void ApplyScaleTweens(const FloatTextInfo& ffInfo);
    /// The graphic and text colour tweens, as the configuration switches them.
    void ApplyColorTweens(const FloatTextInfo& ffInfo);
    /// Seconds a tween of this text waits: its own delay plus the per-index stagger.
    static float StaggeredDelay(const FloatTextInfo& ffInfo, float delay);
};
