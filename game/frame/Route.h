#pragma once
// One of the two route objects ("BATTLE", "VILLAGE") the main controller switches between. An
// enabled route sits at local y 0 and tells the controllers on its object to enable; a disabled
// one is parked at local y -10000 and tells them to disable. Controllers answer the message
// "Enable"; an object where none answers still moves.
#include "game/frame/CachedObject.h"

class Route : public CachedObject {
  public:
    void OnEnable() override;
    void OnDisable() override;
};
