#pragma once
// The Bonds tab of the profile: one bond box per dateable NPC of the character catalogue, in
// catalogue order. The first box sits under bondBoxContainer as the template; the first set-up
// copies it until there is one box per dateable NPC, and every later showing only refreshes them.
// An NPC the player has met (as a dateable or as an NPC) shows its affection; the others are
// locked boxes. Every box but the first shows its connectors.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class UIBondBox;

class UIProfileBonds : public CachedObject {
  public:
    engine::Ref<engine::Transform> bondBoxContainer;
    /// The boxes in display order, the template first; made at the first set-up.
    std::vector<engine::Ref<UIBondBox>> bondBoxes;

    /// Brings the boxes up to date with the catalogue and the save slot.
    void Setup();
    /// Opens the "Memories" popup for the NPC of that display name over the hidden profile.
    void MemoryButtonClicked(const std::string& npcName);

    void OnEnable() override;
    std::string_view typeName() const override { return "UIProfileBonds"; }

    ENGINE_FIELDS(UIProfileBonds, ENGINE_FIELD(bondBoxContainer))

  private:
    bool madeList_ = false;
};
