#pragma once
// The base of an NPC's service (shop, inn, pet...): the NPC's dialogue hands over to Interact,
// and the service's screen hands back through ToIdle, which ends the NPC's interaction.
#include "game/frame/CachedObject.h"

class NPCController;

class NPCAddOn : public CachedObject {
  public:
    /// True when the service opened its screen or otherwise took over.
    virtual bool Interact() = 0;
    /// The service's screen closed.
    virtual void OnCloseUI() { ToIdle(); }
    /// The NPC's interaction ends.
    virtual void ToIdle();
    /// Runs ToIdle; the town calls it on the NPCs of a house when a screen closes.
    void BackToIdle() { ToIdle(); }
    /// The NPC controller on the same object, looked up once.
    NPCController* npcComp();

  private:
    bool tryGetNpc_ = false;
    engine::Ref<NPCController> npc_;
};
