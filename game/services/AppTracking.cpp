/*
 * Asks the platform for tracking consent and logs the advertising identifier once the answer
 * arrives, whatever its status.
 */
#include "game/services/AppTracking.h"

#include "engine/core/Log.h"
#include "engine/platform/AdTracking.h"

void AppTracking::RequestAdTracking() {
    engine::platform::AdTracking& tracking = engine::platform::AdTracking::Get();
    // Removing first keeps a repeated request from logging twice per answer.
    tracking.authorizationDone.RemoveListener(this, &AppTracking::OnAuthorizationRequestDone);
    tracking.authorizationDone.AddListener(this, &AppTracking::OnAuthorizationRequestDone);
    tracking.RequestAuthorization();
}

void AppTracking::OnAuthorizationRequestDone(int status) {
    (void)status;
    LogAdvertisingId();
}

void AppTracking::LogAdvertisingId() {
    engine::Log::Infof("IDFA: {}", engine::platform::AdTracking::Get().advertisingIdentifier());
}
