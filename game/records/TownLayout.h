#pragma once
// A world's street as the world catalogue carries it: the background and the houses from left to
// right, each with its building and the NPCs living there. Read-only content.
// A house's "R-S" unlock text is read without throwing: a text that is not two integers joined
// by "-" keeps the house locked (logged once per text), an empty one is always unlocked.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

class SaveSlot;

class TownLayout {
  public:
    class House {
      public:
        class Occupant {
          public:
            std::string name;  // character-table id of the NPC, and its object name in town
            int posIndex = 0;
            std::string repeatableDialogueID;
            bool unlockable = false;
            bool independent = false;
            bool invisible = false;

            ENGINE_FIELDS(Occupant,
                          ENGINE_FIELD(name) ENGINE_FIELD(posIndex) ENGINE_FIELD(repeatableDialogueID)
                              ENGINE_FIELD(unlockable) ENGINE_FIELD(independent) ENGINE_FIELD(invisible))
        };

        bool eFoldout = false;
        std::string name;
        std::string building;       // template name; empty or "none" for no building
        std::string levelToUnlock;  // "R-S": exists once stage R-S is complete; empty = always
        std::vector<Occupant> occupants;

        /// True when levelToUnlock is empty or its stage R-S is complete in the slot.
        bool IsUnlocked(const SaveSlot& slot) const;
        /// R and S of an "R-S" text; none for anything else (no log).
        static std::optional<std::pair<int, int>> ParseStage(std::string_view text);

        ENGINE_FIELDS(House, ENGINE_FIELD(eFoldout) ENGINE_FIELD(name) ENGINE_FIELD(building)
                                 ENGINE_FIELD(levelToUnlock) ENGINE_FIELD(occupants))
    };

    std::string background;
    std::vector<House> houses;

    ENGINE_FIELDS(TownLayout, ENGINE_FIELD(background) ENGINE_FIELD(houses))
};
