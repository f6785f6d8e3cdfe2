/*
 * Resolves a named sprite and turns it into a draw command. The collection is fetched by key on
 * first need, and triedLoad_ remembers the attempt even when it failed. Bounds and drawing both go
 * through Quad, which finds the sprite and works out its place and size in the world, so the two
 * agree on the geometry. Without a sprite to show, GetWorldBounds returns false and Render adds
 * nothing.
 */
#include "engine/sprite/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void SpriteRenderer::setCollectionKey(std::string key) {
    // Setting the same key again neither reloads nor retries a failed load; a different key clears
    // both marks, so the next use loads afresh.
    if (key == collectionKey_ && (collection_ || triedLoad_)) return;
    collectionKey_ = std::move(key);
    collection_.reset();
    triedLoad_ = false;
}

std::shared_ptr<const SpriteCollection> SpriteRenderer::collection() const {
    if (!collection_ && !triedLoad_ && !collectionKey_.empty()) {
        triedLoad_ = true;  // a missing file logs once, not once a frame
        collection_ = SpriteCollection::Load(collectionKey_);
    }
    return collection_;
}

void SpriteRenderer::setCollection(std::shared_ptr<const SpriteCollection> c) {
    collection_ = std::move(c);
    // Counts as a load, so passing null leaves the renderer without a collection instead of
    // falling back on the key.
    triedLoad_ = true;
}

bool SpriteRenderer::SetSprite(std::string_view name) {
    auto c = collection();
    if (name.empty() || !c || !c->Find(name)) {
        Log::Warningf("Sprite: {} doesn't exist in Collection: {}", name,
                      c ? c->name() : std::string("(none)"));
        return false;
    }
    spriteName_ = std::string(name);
    return true;
}

bool SpriteRenderer::SetSprite(std::shared_ptr<const SpriteCollection> c, std::string_view name) {
    if (!c) {
        Log::Warningf("Sprite: {} asked for with no collection", name);
        return false;
    }
    // Tested before anything changes, so a failed call keeps the old collection as well as the old
    // sprite.
    if (!c->Find(name)) {
        Log::Warningf("Sprite: {} doesn't exist in Collection: {}", name, c->name());
        return false;
    }
    setCollection(std::move(c));
    spriteName_ = std::string(name);
    return true;
}

const SpriteDef* SpriteRenderer::sprite() const {
    if (spriteName_.empty()) return nullptr;
    if (!collection_) collection();  // loads it once; no shared_ptr copy on each frame's lookup
    return collection_ ? collection_->Find(spriteName_) : nullptr;
}

Vector2 SpriteRenderer::spritePixelSize() const {
    const SpriteDef* d = sprite();
    return d ? d->rect.size() : Vector2{};
}

bool SpriteRenderer::Quad(WorldQuad& q) const {
    const SpriteDef* d = sprite();
    if (!d) return false;
    // collection_ cannot be null here, because sprite() has just found d in it.
    float ppu = collection_->pixelsPerUnit();
    Vector3 world = transform()->lossyScale();
    q.position = transform()->position().xy();
    // Pixels become world units, then both scales apply: 64 pixels at 2 per unit, own scale 1.5
    // and world scale 2 give 64 / 2 * 1.5 * 2 = 96 units.
    q.size = {d->rect.width / ppu * scale_.x * world.x, d->rect.height / ppu * scale_.y * world.y};
    q.pivot = d->pivot;
    q.rotation = transform()->rotation();
    return true;
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    WorldQuad q;
    if (!Quad(q)) return false;
    out = QuadBounds(q);
    return true;
}

void SpriteRenderer::Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const {
    WorldQuad q;
    if (!Quad(q)) return;
    DrawCommand cmd = QuadCommand(view, q, flipX_, flipY_);
    cmd.order = order;
    cmd.color = color_;
    cmd.texture = collection_->texture();
    cmd.uv = sprite()->uv;
    cmd.text = spriteName_;
    out.push_back(std::move(cmd));
}

}  // namespace engine
