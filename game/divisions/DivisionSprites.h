#pragma once
// The division screens' pictures, all under "Sprites/UI/Division/", and the division keys that
// name them. Keys built from server data are checked first, so a reply cannot point a picture
// path outside that folder.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Image.h"

namespace division_sprites {

constexpr const char* kFolder = "Sprites/UI/Division/";

/// The picture at "Sprites/UI/Division/<name>"; null, with the bundle's "Asset not found" line,
/// when the bundle has none.
std::shared_ptr<const engine::SpriteSource> Load(const std::string& name);
/// True when the bundle holds that picture (no log line).
bool Exists(const std::string& name);
/// A server's country code as a flag name: [A-Za-z0-9_-]{1,16}, else "_unknown".
std::string SafeCountry(std::string_view country);
/// The lower-cased division key of a division id ("division_<key>" of the client's names, the
/// prefix removed); empty when the id has no name (callers log it).
std::string DivisionKey(int divisionId);
/// Shows the picture in the image (nothing changes when there is none).
void Show(engine::Image* image, const std::shared_ptr<const engine::SpriteSource>& sprite);

}  // namespace division_sprites
