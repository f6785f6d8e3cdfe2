#pragma once
// Canvases: the roots UI is drawn under. A root canvas covers the screen: its rectangle is the
// reference size scaled to the window by its CanvasScaler (match width, height or a blend, in log
// space as canvas scalers do), so world space under it is screen pixels. A nested canvas draws
// with its parent unless it overrides sorting; canvases draw by sorting layer, then order, then the
// order they were found in, and always above the world. CanvasGroups fade, disable and stop
// raycasts for a whole subtree.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/json/Fields.h"

namespace engine {

class GameObject;
class RectTransform;

/// Canvases sort on the same list of sorting layers as the world's renderers (the world renderer
/// keeps it, see WorldRenderer::SetSortingLayers), then by their own orders.
class SortingLayer {
  public:
    /// Index of a layer name; an unknown name logs once and counts as "Default".
    static int IndexOf(std::string_view name);
    /// Draw layer of UI commands on that sorting layer (canvases sit above every world layer).
    static constexpr int kUiDrawLayerBase = 1000;
};

class Canvas : public Behaviour {
  public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name);
    /// The layer's place in the shared list now (the list may be set after the canvas).
    int sortingLayerIndex() const { return SortingLayer::IndexOf(sortingLayerName_); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    /// A nested canvas with override sorting draws in its own place in the canvas order.
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }
    /// True when no enclosing canvas exists.
    bool isRootCanvas() const;
    /// The outermost enclosing canvas (this one when it is a root).
    Canvas* rootCanvas();
    /// Screen pixels per canvas unit.
    float scaleFactor();
    /// Fits a root canvas to the screen (the UI renderer does this every frame).
    void FitToScreen();

    void OnEnable() override;
    ENGINE_FIELDS_DECLARE(Canvas);
    std::string_view typeName() const override { return "Canvas"; }

  private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

class CanvasScaler : public Behaviour {
  public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    /// 0 matches the width, 1 the height, between blends the two.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = math::Clamp01(m); }
    /// Pixels per canvas unit on a screen of that size.
    float ScaleFor(Vector2 screen) const;
    ENGINE_FIELDS_DECLARE(CanvasScaler);
    std::string_view typeName() const override { return "CanvasScaler"; }

  private:
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    // The game lays its screens out on a 1920-unit tall canvas (safe-area offsets and the
    // centring widget both assume it), so height is matched unless a template says otherwise.
    float match_ = 1.0f;
};

class CanvasGroup : public Behaviour {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = math::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    /// Product of the alphas of the enabled groups on `g` and above it.
    static float AlphaFor(const GameObject* g);
    /// False when an enabled group on `g` or above it is not interactable.
    static bool AllowsInteraction(const GameObject* g);
    /// False when an enabled group on `g` or above it does not block raycasts.
    static bool AllowsRaycasts(const GameObject* g);
    ENGINE_FIELDS_DECLARE(CanvasGroup);
    std::string_view typeName() const override { return "CanvasGroup"; }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
