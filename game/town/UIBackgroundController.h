#pragma once
// The town's background behind the houses. So far it carries loading the world's one background
// template under the scroll view (it survives rebuilds of the same world, since the HUD clears
// only the content), forgetting it on a world change, and moving its layers with the content.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"
#include "game/town/TownLayout.h"

/// One layer of a background template: x = speed × content x + offset (speed 0 or less: fixed).
class UIBackground : public CachedObject {
  public:
    float totalSize = 0.0f;
    float speed = 1.0f;
    float offset = 0.0f;

    void Init() { offset = 0.0f; }
    void Move(float x);
    std::string_view typeName() const override { return "UIBackground"; }

    ENGINE_FIELDS(UIBackground, ENGINE_FIELD(totalSize) ENGINE_FIELD(speed) ENGINE_FIELD(offset))
};

class UIBackgroundController : public CachedObject {
  public:
    static constexpr const char* BACKGROUND_PATH = "Prefabs/UI/Background/";

    std::vector<engine::Ref<UIBackground>> backgrounds;
    bool loaded = false;
    std::string currentWorldName;
    float totalWidth = 0.0f;

    /// Forgets the background when the world changed.
    void ClearBackground();
    /// Loads the layout's background when none is loaded, then moves the layers.
    void Init(const TownLayout& layout);
    void Move(float x);

    std::string_view typeName() const override { return "UIBackgroundController"; }
};
