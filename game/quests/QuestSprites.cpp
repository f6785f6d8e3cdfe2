/*
 * Wraps a cached texture as a UI sprite and puts it on an image, reporting a miss so that callers
 * can choose a fallback.
 */
#include "game/quests/QuestSprites.h"

#include <string>

#include "game/frame/Resources.h"

namespace quest_sprites {

std::shared_ptr<const engine::SpriteSource> Load(std::string_view path, CachedObjectTag tag) {
    auto texture = Quillora::Resources::Load<engine::TextureAsset>(path, tag);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::SpriteSource>();
    // The sprite is named after the last path segment: "Sprites/UI/badge" gives "badge", and a
    // path without a slash is kept whole.
    const std::size_t slash = path.rfind('/');
    sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    sprite->texture = texture->key();
    sprite->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return sprite;
}

bool Apply(engine::Image* image, std::string_view path, CachedObjectTag tag, bool nativeSize) {
    if (!image) return false;
    auto sprite = Load(path, tag);
    if (!sprite) return false;
    image->setSprite(sprite);
    // Sized after the new sprite is set, not before.
    if (nativeSize) image->SetNativeSize();
    return true;
}

}  // namespace quest_sprites
