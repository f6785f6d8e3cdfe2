#pragma once
// The tracking-consent request a control may be bound to. No game code calls it.
#include "engine/core/Component.h"

class AppTracking : public engine::Behaviour {
  public:
    /// Asks the platform for tracking consent; the answer logs the advertising identifier.
    void RequestAdTracking();
    void OnAuthorizationRequestDone(int status);
    /// Logs "IDFA: " and the platform's advertising identifier.
    static void LogAdvertisingId();

    std::string_view typeName() const override { return "AppTracking"; }
};
