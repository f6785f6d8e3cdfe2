#pragma once
// A small item widget for the sprite-drawn world view: an icon sprite with an amount and a worn
// mark as text meshes, each child found by name on first use.
#include <string_view>

#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "game/frame/CachedObject.h"

class UIItemController : public CachedObject {
  public:
    /// The child "Icon"; null when there is none.
    engine::SpriteRenderer* icon();
    /// The child "Quantity"; null when there is none.
    engine::TextMesh* quantity();
    /// The child "Equip"; null when there is none.
    engine::TextMesh* equip();

    std::string_view typeName() const override { return "UIItemController"; }

  private:
    template <class T>
    T* Find(bool& tried, engine::Ref<T>& slot, std::string_view name);
    bool tryIcon_ = false, tryQuantity_ = false, tryEquip_ = false;
    engine::Ref<engine::SpriteRenderer> icon_;
    engine::Ref<engine::TextMesh> quantity_, equip_;
};
