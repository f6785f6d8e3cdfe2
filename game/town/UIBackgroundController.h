#pragma once
// The town's background behind the houses: one template per world of parallax layers, loaded under
// the scroll view (so it survives rebuilds of the same world, since the HUD clears only the
// content), forgotten on a world change, and moved with the content on every scroll.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Singleton.h"
#include "game/records/TownLayout.h"

/// One layer of a background template: x = speed × content x + offset (speed 0 or less: fixed).
class UIBackground : public CachedObject {
  public:
    float totalSize = 0.0f;
    float speed = 1.0f;
    float offset = 0.0f;

    /// Taking the layer up resets its offset; the arguments are not used.
    void Init(float = 0.0f, float = 0.0f) { offset = 0.0f; }
    void Move(float x);
    std::string_view typeName() const override { return "UIBackground"; }

    ENGINE_FIELDS(UIBackground, ENGINE_FIELD(totalSize) ENGINE_FIELD(speed) ENGINE_FIELD(offset))
};

class UIBackgroundController : public Singleton<UIBackgroundController> {
  public:
    static constexpr const char* BACKGROUND_PATH = "Prefabs/UI/Background/";
    /// The background's y without a safe area.
    static constexpr float DEFAULT_Y = 404.5f;

    engine::Ref<engine::RectTransform> mainContent;
    /// The loaded layers in hierarchy order; none before the first build and after a clearing.
    std::optional<std::vector<engine::Ref<UIBackground>>> backgrounds;
    std::string currentWorldName;
    float totalWidth = 0.0f;

    /// Forgets the background when the world changed.
    void ClearBackground();
    /// Loads the layout's background when none is loaded, then moves the layers.
    void Init(const TownLayout& townLayout);
    void Move(float x);
    /// The background's local y for the screen's safe area.
    static float BackgroundY();

    void Awake() override;
    void OnEnable() override;
    std::string_view typeName() const override { return "UIBackgroundController"; }
};
