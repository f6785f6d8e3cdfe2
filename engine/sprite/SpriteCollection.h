#pragma once
// Sprite collections: named sprites cut out of one atlas picture. A collection is a data file of
// the bundle (a JSON object):
//
//   {
//     "name": "Sample",                 collection name (logs and lookups)
//     "texture": "Sprites/SampleAtlas", bundle key of the atlas picture; may be missing on disk,
//                                       the window then draws labelled placeholders
//     "textureSize": [256, 256],        the atlas size in pixels
//     "pixelsPerUnit": 1,               atlas pixels per world unit (default 1)
//     "sprites": [
//       { "name": "coin", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5] }
//     ]
//   }
//
// "rect" is x, y, width, height in atlas pixels, measured from the picture's top-left corner as
// image files are; "pivot" is the point of the sprite that sits on its object's position, as a
// share of its size from the bottom-left (default the centre). Names are unique; the first of
// two equal names wins and the second is logged.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SpriteDef {
    std::string name;
    Rect rect;                  // atlas pixels, from the top-left
    Vector2 pivot{0.5f, 0.5f};  // share of the size, from the bottom-left
    Rect uv{0, 0, 1, 1};        // rect as a share of the atlas, from the bottom-left (as drawn)
};

class SpriteCollection {
  public:
    /// Parses a collection file; null (and one log line) when it is not a valid collection.
    static std::shared_ptr<const SpriteCollection> Parse(const std::string& text, const std::string& source);
    /// The collection a bundle key names, parsed once per runtime; null (logged) when unreadable.
    static std::shared_ptr<const SpriteCollection> Load(std::string_view key);

    const std::string& name() const { return name_; }
    const std::string& texture() const { return texture_; }
    Vector2 textureSize() const { return textureSize_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::vector<SpriteDef>& sprites() const { return sprites_; }

    /// The sprite of that name, or null.
    const SpriteDef* Find(std::string_view spriteName) const;
    /// The sprite's index, or -1.
    int IndexOf(std::string_view spriteName) const;

  private:
    std::string name_;
    std::string texture_;
    Vector2 textureSize_{1.0f, 1.0f};
    float pixelsPerUnit_ = 1.0f;
    std::vector<SpriteDef> sprites_;
    std::unordered_map<std::string, int> index_;
};

}  // namespace engine
