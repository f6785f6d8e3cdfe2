#pragma once
// An image: a picture from the bundle (or a plain colour when it has none), drawn simple, sliced
// into nine parts by the picture's borders, or filled: cut horizontally or vertically, or as a
// radial wedge, by fillAmount. A missing picture is drawn by the backend as a labelled placeholder.
#include <memory>
#include <string>

#include "engine/json/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A picture as the UI uses it: its bundle key, its size in pixels and its nine-slice borders.
struct SpriteSource {
    std::string name;
    std::string texture;  // bundle key
    Vector2 size{0.0f, 0.0f};
    float borderLeft = 0.0f, borderBottom = 0.0f, borderRight = 0.0f, borderTop = 0.0f;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool hasBorder() const {
        return borderLeft > 0.0f || borderBottom > 0.0f || borderRight > 0.0f || borderTop > 0.0f;
    }
};

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins, by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
    // Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

    const std::shared_ptr<const SpriteSource>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const SpriteSource> s) { sprite_ = std::move(s); }
    /// The picture's bundle key (empty: none); templates hold the picture this way.
    std::string spriteKey() const { return sprite_ ? sprite_->texture : std::string(); }
    void setSpriteKey(std::string key);
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float f) { fillAmount_ = math::Clamp01(f); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    /// Sizes the rectangle to the picture's pixel size (nothing without a picture).
    void SetNativeSize();

    void Populate(const UiDrawContext& ctx) override;
    // Layout reads the picture's size.
    std::uint64_t LayoutKey() const override { return reinterpret_cast<std::uintptr_t>(sprite_.get()); }
    ENGINE_FIELDS_DECLARE(Image);
    std::string_view typeName() const override { return "Image"; }

  private:
    void PopulateSliced(const UiDrawContext& ctx, DrawCommand base);
    void PopulateFilled(const UiDrawContext& ctx, DrawCommand base);

    std::shared_ptr<const SpriteSource> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
};

}  // namespace engine
