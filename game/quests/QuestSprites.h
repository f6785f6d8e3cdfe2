#pragma once
// Pictures the quest screens load by bundle path (badges, rank words, the letter): a typed load
// through the asset cache, so a miss logs "Asset not found : <key>" once and gives nothing.
#include <memory>
#include <string_view>

#include "engine/ui/Image.h"
#include "game/frame/CachedObjectTag.h"

namespace quest_sprites {
/// The picture at that bundle path as a UI sprite; null when the bundle has none.
std::shared_ptr<const engine::SpriteSource> Load(std::string_view path, CachedObjectTag tag);
/// Puts the picture on the image (native size when asked); false, the image unchanged, on a miss.
bool Apply(engine::Image* image, std::string_view path, CachedObjectTag tag, bool nativeSize = false);
}  // namespace quest_sprites
