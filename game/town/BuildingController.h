#pragma once
// The component on every building template. A building has an "Active" face (someone is home), an
// optional "Inactive" face and an "Etc" child that always shows; every other direct child is a
// seasonal dressing, of which only the one named after the running event is shown.
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/frame/CachedObject.h"

class BuildingController : public CachedObject {
  public:
    engine::Ref<engine::GameObject> activeStateGO;
    engine::Ref<engine::GameObject> inactiveStateGO;
    bool active = false;

    /// Shows the "Active" face when show, else the "Inactive" one; wakes every animator under it.
    void ShowActive(bool show);
    /// The event whose dressing shows: the developer's local event while the developer setting is
    /// on, else the running special event; empty for none.
    static std::string EventName();

    void Awake() override;
    std::string_view typeName() const override { return "BuildingController"; }
};
