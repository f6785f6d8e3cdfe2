#pragma once
// The game's side of local notifications. So far the set-up that runs once the player allowed
// notifications; scheduling comes with the notification flows.
#include "game/frame/Singleton.h"

class BaseNotificationsController {
  public:
    /// (Re)initialises local notifications after the player allowed them.
    static void Init();
    /// Init ran since the runtime started.
    static bool Initialized();
};
