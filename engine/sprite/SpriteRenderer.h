#pragma once
// A sprite from a collection, drawn at its object. It is the toolkit's sprite and the engine's
// sprite renderer in one: colour and alpha, its own scale on top of the transform's, flips,
// sorting layer and order. The collection is named by bundle key (so templates can carry it) and
// loaded on first use; the sprite is named inside it. Asking for a sprite the collection lacks
// logs one warning for that try and leaves the shown sprite as it was.
#include <memory>
#include <string>
#include <string_view>

#include "engine/sprite/Renderer.h"
#include "engine/sprite/SpriteCollection.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    /// The collection's bundle key.
    const std::string& collectionKey() const { return collectionKey_; }
    /// Names the collection by bundle key; it loads on first use.
    void setCollectionKey(std::string key);
    /// The collection, loading it on first use; null when none is set or it cannot be read.
    std::shared_ptr<const SpriteCollection> collection() const;
    /// Uses an already loaded collection (tests, code that builds collections).
    void setCollection(std::shared_ptr<const SpriteCollection> c);

    const std::string& spriteName() const { return spriteName_; }
    /// Shows the named sprite of the collection; false (one warning) when the collection lacks it.
    bool SetSprite(std::string_view name);
    /// Switches collection and shows one of its sprites.
    bool SetSprite(std::shared_ptr<const SpriteCollection> c, std::string_view name);
    /// The sprite shown now, or null.
    const SpriteDef* sprite() const;
    /// The shown sprite's size in atlas pixels (zero without one).
    Vector2 spritePixelSize() const;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    /// The sprite's own scale, applied on top of its transform's.
    Vector3 scale() const { return scale_; }
    void setScale(Vector3 s) { scale_ = s; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }

    bool GetWorldBounds(Rect& out) const override;
    void Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const override;
    std::string_view typeName() const override { return "SpriteRenderer"; }

    ENGINE_FIELDS(SpriteRenderer,
                  ENGINE_FIELDS_BASE(Renderer) ENGINE_PROPERTY("collection", collectionKey, setCollectionKey)
                      ENGINE_FIELD_NAMED("spriteName", spriteName_) ENGINE_FIELD_NAMED("color", color_)
                          ENGINE_FIELD_NAMED("scale", scale_) ENGINE_FIELD_NAMED("flipX", flipX_)
                              ENGINE_FIELD_NAMED("flipY", flipY_))

  private:
    bool Quad(WorldQuad& q) const;

    std::string collectionKey_;
    mutable std::shared_ptr<const SpriteCollection> collection_;
    mutable bool triedLoad_ = false;
    std::string spriteName_;
    Color color_ = Color::white();
    Vector3 scale_{1.0f, 1.0f, 1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
