#pragma once
// Text drawn in the world at its object: text, colour and a second colour (the lower colour of
// the toolkit's gradient; kept for the game's colour tweens, drawn as the first), its own scale
// on top of the transform's, an anchor and the sorting of every renderer. The size of a line is
// fontSize world units at scale 1; the box used for culling assumes glyphs 0.6 of a line wide.
#include <string>

#include "engine/sprite/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
  public:
    enum class Anchor { Left, Center, Right };

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    Color color2() const { return color2_; }
    void setColor2(Color c) { color2_ = c; }
    Vector3 scale() const { return scale_; }
    void setScale(Vector3 s) { scale_ = s; }
    /// Line height in world units at scale 1.
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    Anchor anchor() const { return anchor_; }
    void setAnchor(Anchor a) { anchor_ = a; }

    bool GetWorldBounds(Rect& out) const override;
    void Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const override;
    std::string_view typeName() const override { return "TextMesh"; }

    ENGINE_FIELDS(TextMesh,
                  ENGINE_FIELDS_BASE(Renderer) ENGINE_FIELD_NAMED("text", text_)
                      ENGINE_FIELD_NAMED("color", color_) ENGINE_FIELD_NAMED("color2", color2_)
                          ENGINE_FIELD_NAMED("scale", scale_) ENGINE_FIELD_NAMED("fontSize", fontSize_)
                              ENGINE_FIELD_NAMED("anchor", anchor_))

  private:
    bool Box(Rect& out, float& lineHeight) const;

    std::string text_;
    Color color_ = Color::white();
    Color color2_ = Color::white();
    Vector3 scale_{1.0f, 1.0f, 1.0f};
    float fontSize_ = 32.0f;
    Anchor anchor_ = Anchor::Center;
};

}  // namespace engine
