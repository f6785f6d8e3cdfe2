#pragma once
// A route component that asks for the town: switching its route on in the game state changes
// the main state to VILLAGE; switching it off destroys its container.
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

class WorldController : public Singleton<WorldController> {
  public:
    engine::Ref<engine::Transform> container;

    /// The route's message.
    void Enable(bool isEnable) { setEnabled(isEnable); }

    void Awake() override { setEnabled(false); }
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "WorldController"; }

    ENGINE_FIELDS(WorldController, ENGINE_FIELD(container))
};
