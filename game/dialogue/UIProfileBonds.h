#pragma once
// The Bonds tab of the profile: one bond box per dateable NPC of the character catalogue under
// bondBoxContainer, made from the box template each time the tab is shown. An NPC the player has
// unlocked (as a dateable or as an NPC) shows its affection; the others are locked boxes. Every
// box but the first shows its connectors. The memories screens come with the memories.
#include <string>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class UIProfileBonds : public CachedObject {
  public:
    engine::Ref<engine::Transform> bondBoxContainer;
    std::string bondBoxTemplate;  // bundle path of the box template

    /// Rebuilds the boxes from the catalogue and the save slot.
    void Populate();
    /// Opens the "Memories" popup for the NPC of that display name.
    void MemoryButtonClicked(const std::string& npcName);

    void OnEnable() override;
    std::string_view typeName() const override { return "UIProfileBonds"; }

    ENGINE_FIELDS(UIProfileBonds, ENGINE_FIELD(bondBoxContainer) ENGINE_FIELD(bondBoxTemplate))
};
