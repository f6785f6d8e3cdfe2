/*
 * Turns picture names, country codes and division ids into sprites for the division screens. Load
 * and Exists join the name to the same folder constant, SafeCountry and DivisionKey yield the name
 * parts, and Show leaves the image as it is when Load came back null.
 */
#include "game/divisions/DivisionSprites.h"

#include <cctype>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "game/divisions/DivisionController.h"
#include "game/frame/Resources.h"
#include "game/frame/helpers/InvariantText.h"

namespace division_sprites {

std::shared_ptr<const engine::SpriteSource> Load(const std::string& name) {
    const std::string path = std::string(kFolder) + name;
    auto texture = Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::NONE);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::SpriteSource>();
    sprite->name = name;
    sprite->texture = texture->key();
    sprite->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return sprite;
}

bool Exists(const std::string& name) {
    engine::Bundle* bundle = engine::Bundle::Current();
    return bundle && bundle->Exists(Quillora::Resources::KeyOf(std::string(kFolder) + name) + ".png");
}

std::string SafeCountry(std::string_view country) {
    if (country.empty() || country.size() > 16) return "_unknown";
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
    for (char c : country)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return "_unknown";
    return std::string(country);
}

std::string DivisionKey(int divisionId) {
    DivisionController* client = DivisionController::Instance();
    // The range is checked before the cast and the subtraction, so an id of 0 or -1 cannot wrap
    // into a huge index.
    if (!client || divisionId < 1 || static_cast<std::size_t>(divisionId) > client->divisionNames.size())
        return {};
    std::string key = client->divisionNames[static_cast<std::size_t>(divisionId - 1)];
    constexpr std::string_view prefix = "division_";
    // "division_abc" gives "abc"; a name without the prefix is kept whole.
    if (key.rfind(prefix, 0) == 0) key.erase(0, prefix.size());
    return invariant::ToLower(key);
}

void Show(engine::Image* image, const std::shared_ptr<const engine::SpriteSource>& sprite) {
    if (image && sprite) image->setSprite(sprite);
}

}  // namespace division_sprites
