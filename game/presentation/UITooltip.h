#pragma once
// Speech-bubble tooltips. UITooltip is a pooled panel: a screen takes a free one with GetTooltip,
// shows it with a Display call while the player holds a slot and frees it again by disabling it.
// Every tooltip joins one shared registry when it is created; the pool only grows (by cloning the
// first tooltip) and the registry is dropped as soon as any tooltip is destroyed, after which
// GetTooltip gives none. A bubble is sized to its text plus margins, shifted sideways to stay
// inside the screen when its arrow points up or down (the arrow keeps pointing at the spot), and
// its bob runs on scaled time.
//
// UITooltipChild is a bubble that a screen owns in its layout: Display lays it out, ShowByScale
// pops it in or out over 0.2 s (scaled) and BounceContent makes it bob once it stands at full size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/UIObjectBase.h"

class UITooltip : public UIObjectBase {
  public:
    enum class DisplayDir : std::int32_t { none = 0, top = 1, bottom = 2, left = 3, right = 4 };

    engine::Ref<engine::RectTransform> tooltipMainContainer;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> arrowTop, arrowBottom, arrowLeft, arrowRight;
    engine::Vector3 margin{};
    float arrowSize = 40.0f;
    float padding = 20.0f;
    engine::Ref<engine::RectTransform> parentORI;

    /// A free tooltip, cloning the first one when all are taken; none without a registry.
    static UITooltip* GetTooltip();
    /// Every registered tooltip (empty when the registry does not exist).
    static std::vector<UITooltip*> Registered();

    /// Lays the bubble out at position (relative to parent when given) and opens the tooltip.
    void Display(const std::string& text, engine::Vector3 position, DisplayDir dir, engine::Transform* parent,
                 bool showBelow);
    /// Display without an arrow, the bubble centred on the point.
    void DisplayNoArrow(const std::string& text, engine::Vector3 position, engine::Transform* parent);
    /// Arrow on top: the bubble hangs below the point (bobbing downwards when tween).
    void DisplayPointUp(const std::string& text, engine::Vector3 position, engine::Transform* parent,
                        bool tween);
    /// Arrow at the bottom: the bubble stands above the point.
    void DisplayPointDown(const std::string& text, engine::Vector3 position, engine::Transform* parent,
                          bool tween, bool showBelow);
    /// Arrow on the left: the bubble to the right of the point.
    void DisplayPointLeft(const std::string& text, engine::Vector3 position, engine::Transform* parent,
                          bool tween);
    /// Arrow on the right: the bubble to the left of the point.
    void DisplayPointRight(const std::string& text, engine::Vector3 position, engine::Transform* parent,
                           bool tween);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UITooltip"; }

    ENGINE_FIELDS(UITooltip,
                  ENGINE_FIELDS_BASE(UIObjectBase) ENGINE_FIELD(tooltipMainContainer) ENGINE_FIELD(content)
                      ENGINE_FIELD(background) ENGINE_FIELD(arrowTop) ENGINE_FIELD(arrowBottom)
                          ENGINE_FIELD(arrowLeft) ENGINE_FIELD(arrowRight) ENGINE_FIELD(margin)
                              ENGINE_FIELD(arrowSize) ENGINE_FIELD(padding))

  private:
    /// Places the main container and, with tween, bobs it 25 units away from the point.
    void PlaceContainer(engine::Vector2 local, bool tween, bool vertical, float bob);
};

class UITooltipChild : public CachedObject {
  public:
    enum class DisplayDir : std::int32_t { NONE = 0, TOP = 1, BOTTOM = 2, LEFT = 3, RIGHT = 4 };
    static constexpr float PADDING = 20.0f;

    engine::Ref<engine::Text> label;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> arrowTop, arrowBottom, arrowLeft, arrowRight;
    engine::Vector3 margin{40.0f, 30.0f, 0.0f};
    bool showed = false;
    bool isBouncing = false;
    engine::Vector3 finalPosition{};
    DisplayDir arrowDirection = DisplayDir::NONE;
    engine::Tween scaleTween, bounceTween;

    bool Showed() const { return showed; }
    bool IsBouncing() const { return isBouncing; }

    /// Lays the bubble out at position (does not show it).
    void Display(const std::string& text, engine::Vector3 position, DisplayDir dir, bool showBelow);
    /// Pops the bubble in or out (over 0.2 s with tween, else at once).
    void ShowByScale(bool show, bool tween);
    /// Starts the endless bob of offset units, after the running pop-in when there is one.
    void BounceContent(float offset);
    /// Stops the bob and the pop.
    void KillBounce();

    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UITooltipChild"; }

    ENGINE_FIELDS(UITooltipChild, ENGINE_FIELD(label) ENGINE_FIELD(content) ENGINE_FIELD(background)
                                      ENGINE_FIELD(arrowTop) ENGINE_FIELD(arrowBottom) ENGINE_FIELD(arrowLeft)
                                          ENGINE_FIELD(arrowRight) ENGINE_FIELD(margin))

  private:
    void StartBounce(float offset);
};
