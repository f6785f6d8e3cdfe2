/*
 * Forwards a bundle path to the resource cache; Read decides what an absent text leads to.
 */
#include "game/playerdata/CatalogueAsset.h"

#include "game/frame/Resources.h"

namespace catalogue_asset {

std::shared_ptr<const engine::TextAsset> LoadText(std::string_view path) {
    return Quillora::Resources::Load<engine::TextAsset>(path, CachedObjectTag::NONE);
}

}  // namespace catalogue_asset
