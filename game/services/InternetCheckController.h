#pragma once
// The offline reminder: a native message saying there is no internet connection, after the first
// loading and when the game regains focus outside a battle, again only more than
// checkingInternetIntervalInMinutes after the previous offline focus gain. Reachability is the
// platform's report of a network path, not a test of a connection.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "game/frame/Singleton.h"

class InternetCheckController : public Singleton<InternetCheckController> {
  public:
    float checkingInternetIntervalInMinutes = 30.0f;
    /// Real time since start-up of the last offline check; -1 since the connection was last seen.
    float lastTimeNotify = -1.0f;

    /// Shows the reminder when the network is not reachable.
    void Init();
    /// After the first loading only: the reminder, then the stamp.
    void MainControllerDoneLoading();
    /// Every focus change (gained true, lost false).
    void FocusChanged(bool focus);

    void Start() override;

    ENGINE_FIELDS(InternetCheckController,
                  ENGINE_FIELD(checkingInternetIntervalInMinutes) ENGINE_FIELD(lastTimeNotify))
    std::string_view typeName() const override { return "InternetCheckController"; }

  private:
    static engine::Routine SubscribeWhenReady(engine::Ref<InternetCheckController> self);
};
