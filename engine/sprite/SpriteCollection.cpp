/*
 * Builds a sprite collection from JSON text and answers lookups by name. Parse collects errors in
 * one DataReader and hands the collection out only if there were none, so a caller gets a complete
 * collection or null. Load goes through BundleDataCache with Parse as the builder. Sprites are
 * kept in a vector in file order beside a map from name to position; the two are filled together,
 * and IndexOf and Find rely on them matching.
 */
#include "engine/sprite/SpriteCollection.h"

#include "engine/core/Log.h"
#include "engine/sprite/BundleData.h"
#include "engine/sprite/DataReader.h"

namespace engine {

std::shared_ptr<const SpriteCollection> SpriteCollection::Parse(const std::string& text,
                                                                const std::string& source) {
    DataReader r(source);
    DataReader::Json root;
    auto c = std::make_shared<SpriteCollection>();
    if (r.Parse(text, root)) {
        c->name_ = r.Name(root, "name", "collection");
        c->texture_ = r.String(root, "texture");
        c->textureSize_ = r.Pair(root, "textureSize", {1.0f, 1.0f});
        c->pixelsPerUnit_ = r.Float(root, "pixelsPerUnit", 1.0f);
        if (c->textureSize_.x <= 0.0f || c->textureSize_.y <= 0.0f)
            r.Fail("\"textureSize\" must be positive");
        if (c->pixelsPerUnit_ <= 0.0f) r.Fail("\"pixelsPerUnit\" must be positive");
        if (const auto* list = r.Array(root, "sprites")) {
            for (const auto& js : *list) {
                SpriteDef d;
                d.name = r.Name(js, "name", "sprite");
                // Also ends the loop on its first pass when the texture size was refused above,
                // before anything is divided by it.
                if (!r.ok()) break;
                const auto* rect = r.Array(js, "rect");
                if (!rect || rect->size() != 4) {
                    r.Fail(fmt::format("sprite \"{}\" needs \"rect\": [x, y, width, height]", d.name));
                    break;
                }
                float v[4] = {};
                for (int i = 0; i < 4; ++i) {
                    if (!(*rect)[i].is_number() || (*rect)[i].get<double>() < 0.0 ||
                        (*rect)[i].get<double>() > 1.0e6) {
                        // The break below leaves only the loop over the four numbers; the r.ok()
                        // test further down then ends the sprite loop before this sprite is
                        // stored.
                        r.Fail(fmt::format("sprite \"{}\" has a bad \"rect\"", d.name));
                        break;
                    }
                    v[i] = static_cast<float>((*rect)[i].get<double>());
                }
                // The rect stays in file pixels and uv is derived from it: in a 256 x 256 atlas,
                // [0, 0, 64, 64] gives uv x 0, y 1 - 64/256 = 0.75, width and height 0.25.
                d.rect = Rect(v[0], v[1], v[2], v[3]);
                d.pivot = r.Pair(js, "pivot", {0.5f, 0.5f});
                // Files count rows from the top; drawing takes shares from the bottom-left.
                d.uv = Rect(d.rect.x / c->textureSize_.x,
                            1.0f - (d.rect.y + d.rect.height) / c->textureSize_.y,
                            d.rect.width / c->textureSize_.x, d.rect.height / c->textureSize_.y);
                if (!r.ok()) break;
                if (c->index_.count(d.name)) {
                    Log::Warningf("{}: sprite \"{}\" appears twice; the first is kept", source, d.name);
                    continue;
                }
                // Must come before the push: the current size is the position the sprite is about
                // to take, and d.name is empty or unspecified once d has been moved from.
                c->index_[d.name] = static_cast<int>(c->sprites_.size());
                c->sprites_.push_back(std::move(d));
            }
        }
    }
    if (!r.ok()) {
        Log::Errorf("Sprite collection refused: {}", r.error());
        return nullptr;
    }
    return c;
}

std::shared_ptr<const SpriteCollection> SpriteCollection::Load(std::string_view key) {
    return BundleDataCache::Get().Get<SpriteCollection>(key, &SpriteCollection::Parse);
}

const SpriteDef* SpriteCollection::Find(std::string_view spriteName) const {
    int i = IndexOf(spriteName);
    // Points into sprites_, so it is valid only while the collection is alive; callers must hold
    // on to the shared_ptr.
    return i < 0 ? nullptr : &sprites_[static_cast<std::size_t>(i)];
}

int SpriteCollection::IndexOf(std::string_view spriteName) const {
    // Looked up each frame for every sprite drawn: one kept key string, not a new one a lookup.
    thread_local std::string key;
    // The map is keyed by std::string, so the view has to be copied; assign reuses the buffer, and
    // each thread has its own.
    key.assign(spriteName.data(), spriteName.size());
    auto it = index_.find(key);
    return it == index_.end() ? -1 : it->second;
}

}  // namespace engine
