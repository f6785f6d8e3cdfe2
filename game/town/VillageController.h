#pragma once
// The town controller on the VILLAGE route object. So far it carries what the frame relies on:
// the set-up routine the main controller runs on every town entry, whose first step raises the
// two set-up events (OnPreSetupVillage, then OnSetupVillage) before the town is rebuilt; the
// knight's walk target that holds back the back key; the requests for a route or the town; and
// the Enable message its route sends.
#include <cstdint>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "game/frame/Singleton.h"

class NPCController;

class VillageController : public Singleton<VillageController> {
  public:
    /// Where the town's knight is walking to.
    enum class WalkingTo : std::int32_t { NONE = 0, BATTLE = 1, VILLAGE = 2 };

    /// Raised at the very start of every town set-up, before OnSetupVillage.
    engine::Event<VillageController&> OnPreSetupVillage;
    /// Raised when the town set-up begins, after OnPreSetupVillage.
    engine::Event<VillageController&> OnSetupVillage;

    WalkingTo walkingTo = WalkingTo::NONE;
    /// The town section the view is focused on (-1 while leaving).
    int currentFocusIndex = -1;
    /// A town entry is running.
    bool transitionInProcess = false;
    /// The house to focus next (-1 none).
    int npcToBeFocused = -1;
    /// Seconds a scroll to another house takes at the default speed.
    static constexpr float kDefaultFocusSeconds = 0.5f;

    /// Scrolls the town to a house (a negative speed means the default) and walks the knight there;
    /// on arrival, a pending dialogue check runs.
    void FocusOnNPC(int houseIndex, float speed, bool walk);

    /// Sets this component's own enabled flag (the route sends it by name).
    void Enable(bool isEnable) { setEnabled(isEnable); }
    /// The town set-up routine: raises the two set-up events, then builds the current world's town.
    engine::Routine Setup();
    /// Asks the main controller for a route and stops the walk.
    void StartBattle();
    /// Asks the main controller for the town and stops the walk.
    void GoToVillage();
    /// The knight leaves for the chosen route: the screen is blocked and, villageTransitionDelay
    /// seconds later, the battle is asked for.
    void WalkToBattle();
    /// Leaves the town: towards the selected route when goToBattle, else towards the saved next
    /// world (or route, when the save asks for a battle there).
    void GoToBattleOrNextWorld(bool worldCheck, bool goToBattle);
    /// Returns the services of the focused house, and the pet, to idle so they can be talked to.
    void MakeEverybodyTalkAgain();

    /// The adopted pet is away from the knight's house.
    bool petHidden = false;
    /// Whether the NPC may be given a gift (receive, fed, asked for a present) again: no earlier
    /// time, or its waiting time in minutes has passed. Each stores the next allowed time into the
    /// conversation box.
    bool CheckCanGift(NPCController* npc, bool update);
    bool CheckCanReceive(NPCController* npc, bool update);
    bool CheckCanFeed(NPCController* npc, bool update);
    bool CheckCanGet(NPCController* npc, bool update);
    /// Sends the adopted pet back to the knight's house.
    void MovePetToSatchelier();

    std::string_view typeName() const override { return "VillageController"; }
};
