#pragma once
// Forwards the trigger contacts of a second collider to its loot pick-up, so a pick-up can be
// collected through a collider on another object.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/ItemController.h"
#include "game/frame/CachedObject.h"

class ProxyCollider : public CachedObject, public engine::ITriggerHandler2D {
  public:
    engine::Ref<ItemController> itemController;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    std::string_view typeName() const override { return "ProxyCollider"; }

    ENGINE_FIELDS(ProxyCollider, ENGINE_FIELD(itemController))
};
