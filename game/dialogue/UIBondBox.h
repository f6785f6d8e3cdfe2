#pragma once
// One box of the profile's bonds page: a dateable NPC's portrait, its name, its affection as a
// row of hearts (the last one cut to the fraction) and the button to its memories. A locked NPC
// shows as a dark silhouette named "???" with no hearts and no button.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class NPC;

class UIBondBox : public CachedObject {
  public:
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> nameLabel;
    std::vector<engine::Ref<engine::Image>> heartIcons;
    float heartIconWidth = 80.0f;
    engine::Ref<engine::Image> connectorCenter, connectorLeft, connectorRight;
    engine::Ref<engine::Button> memoryButton;
    std::string name;
    std::string bondDisplayName;

    /// Fills the box for the catalogue NPC with its love; a box not enabled is locked.
    void UpdateThis(const NPC& npc, float love = 0.0f, bool enabled = true);
    /// Opens the memories of the box's NPC.
    void MemoryButtonClicked();

    std::string_view typeName() const override { return "UIBondBox"; }

    ENGINE_FIELDS(UIBondBox,
                  ENGINE_FIELD(avatar) ENGINE_FIELD(nameLabel) ENGINE_FIELD(heartIcons)
                      ENGINE_FIELD(heartIconWidth) ENGINE_FIELD(connectorCenter) ENGINE_FIELD(connectorLeft)
                          ENGINE_FIELD(connectorRight) ENGINE_FIELD(memoryButton) ENGINE_FIELD(name)
                              ENGINE_FIELD(bondDisplayName))
};
