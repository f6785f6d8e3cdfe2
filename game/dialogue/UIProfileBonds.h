#pragma once
// The Bonds tab of the profile: one bond box per dateable NPC under bondBoxContainer. So far the
// panel itself, which the profile's tabs show and hide; the boxes come with the bonds screens.
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class UIProfileBonds : public CachedObject {
  public:
    engine::Ref<engine::Transform> bondBoxContainer;

    std::string_view typeName() const override { return "UIProfileBonds"; }

    ENGINE_FIELDS(UIProfileBonds, ENGINE_FIELD(bondBoxContainer))
};
