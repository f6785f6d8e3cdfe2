#pragma once
// A pointing cursor. Show puts it at a spot (under a new parent when given) and enables it; while
// enabled the icon is faded in and the cursor moves to its spot plus pointOffset and back without
// end (scaled). Disabling fades the icon out and, once faded, returns the cursor to the parent it
// had at creation. The component starts disabled with a transparent, hidden icon.
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "game/frame/Singleton.h"

class UICursorController : public Singleton<UICursorController> {
  public:
    engine::Vector3 pointOffset{10.0f, -10.0f, 0.0f};
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Transform> parentOri;

    /// Moves the cursor to position (anchored, under newParent when given) and shows it.
    void Show(engine::Vector3 position, engine::Transform* newParent);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UICursorController"; }

    ENGINE_FIELDS(UICursorController, ENGINE_FIELD(pointOffset) ENGINE_FIELD(icon))

  private:
    bool awoken_ = false;
};
