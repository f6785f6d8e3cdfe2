#pragma once
// One of the two route objects ("BATTLE", "VILLAGE") the main controller switches between. An
// enabled route sits at local y 0 and tells the controllers on its object to enable; a disabled
// one is parked at local y -10000 and tells them to disable. Controllers answer the message
// "Enable"; an object where none answers still moves. The route's background is looked up once,
// on first use, among the route object and its active children.
#include "game/frame/CachedObject.h"

class BackgroundController;

class Route : public CachedObject {
  public:
    /// The route's background; a set value replaces the one found.
    BackgroundController* bg();
    void setBg(BackgroundController* value);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool tryGetBg = false;
    engine::Ref<BackgroundController> _bg;
};
