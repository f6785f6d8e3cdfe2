#pragma once
// Arrangement steps for the draw order of sprites and text meshes under an object. They are run
// by name on scene objects and templates while these are put together; the game never calls them.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "game/frame/CachedObject.h"

/// Shifts, collects or lays out by hierarchy the sorting of everything drawn under the object.
class ManageSortingOrder : public CachedObject {
  public:
    /// Adds `value` to the order of every sprite, then every text mesh, under the object.
    void AddSortingOrder();
    /// Collects the sprites under the object (and puts them on `layer` when it is set).
    void GetBaseSprites();
    /// Collects the text meshes under the object (and puts them on `layer` when it is set).
    void GetTextMeshes();
    /// Every drawn child gets layer `hierachySortingName` and order `hierachyLayerMain` + its
    /// parent's depth below the object + its sibling index.
    void HierachySorting();

    std::int32_t value = 1;
    std::string layer;
    std::vector<engine::Ref<engine::SpriteRenderer>> baseSprites;
    std::vector<engine::Ref<engine::TextMesh>> textMeshes;
    std::string hierachySortingName = "UI";
    std::int32_t hierachyLayerMain = 0;

    ENGINE_FIELDS(ManageSortingOrder,
                  ENGINE_FIELD(value) ENGINE_FIELD(layer) ENGINE_FIELD(baseSprites) ENGINE_FIELD(textMeshes)
                      ENGINE_FIELD(hierachySortingName) ENGINE_FIELD(hierachyLayerMain))
};

/// Sets, raises or lowers the sorting order of everything drawn under the object, or moves it
/// all to one sorting layer.
class FixSprite : public CachedObject {
  public:
    enum class Type : std::int32_t { Set = 0, Add = 1, Minus = 2 };

    /// Applies `type` with `value` to every sprite, then every text mesh, under the object.
    void FixSortingOrder();
    /// Puts every sprite and text mesh under the object on `desiredLayer`.
    void FixSortingLayer();

    Type type = Type::Set;
    std::int32_t value = 0;
    std::string desiredLayer;

    ENGINE_FIELDS(FixSprite, ENGINE_FIELD(type) ENGINE_FIELD(value) ENGINE_FIELD(desiredLayer))
};

/// Tidies an item slot template: sprites at their native size, the quantity and equip labels in
/// their corners, and every label twice as large.
class MakeSpritesDoStuff : public CachedObject {
  public:
    void MakePixelPerfect();
};

/// A component with no behaviour: marks sprites meant to fill their frame.
class SpriteAlwaysMaximize : public CachedObject {};

/// A sprite and the names that refer to it.
struct AvatarReferer {
    std::string sprite;
    std::vector<std::string> referers;
    ENGINE_FIELDS(AvatarReferer, ENGINE_FIELD(sprite) ENGINE_FIELD(referers))
};
