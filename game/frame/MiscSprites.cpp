// Misc's sprite chores: a UI image from a whole texture, and sorting a sprite tree.
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/frame/Misc.h"

std::shared_ptr<const engine::SpriteSource> Misc::AddSprite(engine::GameObject* go,
                                                            const engine::TextureAsset* tex) {
    if (!go || !tex) {
        engine::Log::Warning("Misc.AddSprite: needs an object and a texture");
        return nullptr;
    }
    // The UI image is sized in pixels; the pivot and 128 pixels per unit matter only to world use.
    auto sprite = std::make_shared<engine::SpriteSource>();
    sprite->name = tex->key();
    sprite->texture = tex->key();
    sprite->size = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    engine::Image* image = go->AddComponent<engine::Image>();
    image->setSprite(sprite);
    image->SetNativeSize();
    return sprite;
}

void Misc::SetSortingOrderRecursively(engine::GameObject* obj, const std::string& layerName,
                                      int sortingOrder) {
    if (!obj) return;
    for (engine::SpriteRenderer* r : obj->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->setSortingLayerName(layerName);
        r->setSortingOrder(sortingOrder);
    }
}
