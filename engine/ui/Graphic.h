#pragma once
// Graphics are what a canvas draws and what pointer raycasts hit. Each one adds its draw commands
// when the UI renderer walks its canvas, in hierarchy order, with the alpha of the canvas groups
// above it and the clip of the masks above it. A graphic with raycastTarget off is never hit, even
// when it is drawn; a fully transparent one is not drawn but is still hit (invisible blockers).
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Math.h"
#include "engine/json/Fields.h"

namespace engine {

class Canvas;
class RectTransform;

/// Where the commands of one graphic go this frame.
struct UiDrawContext {
    int layer = 0;
    int order = 0;
    float groupAlpha = 1.0f;
    bool hasClip = false;
    Rect clip;
    /// Adds a command with the context's layer, order and clip.
    void Add(DrawCommand c) const;
};

class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    /// The nearest enclosing canvas, or nullptr.
    Canvas* canvas() const;
    /// True when the screen point hits this graphic.
    virtual bool Raycast(Vector2 screen) const;
    /// Adds this graphic's draw commands.
    virtual void Populate(const UiDrawContext& ctx) = 0;
    /// A digest of what layout reads of this graphic (a text's words and sizes, a picture).
    virtual std::uint64_t LayoutKey() const { return 0; }
    ENGINE_FIELDS_DECLARE(Graphic);

  protected:
    /// A command covering the rectangle, coloured and faded by the groups.
    DrawCommand BaseCommand(const UiDrawContext& ctx, DrawKind kind) const;
    /// The rectangle on screen, unrotated (rotation goes into the command).
    Rect ScreenRectUnrotated() const;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
