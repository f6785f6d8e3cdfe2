#pragma once
// The platform's ad-tracking consent request and advertising identifier. A request answers the
// authorization status after replyFrames() frames through authorizationDone; the status and the
// identifier are what a test (or the settings' desktop default) says.
#include <string>

#include "engine/events/Event.h"
#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

class AdTracking : public Service {
  public:
    /// The platform's answers: not determined 0, restricted 1, denied 2, authorized 3.
    enum Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    /// Raised with the status once a request has been answered.
    Event<int> authorizationDone;

    /// Asks the player for tracking consent; the answer comes through authorizationDone.
    void RequestAuthorization();
    /// The advertising identifier; all zeros unless the player allowed tracking.
    std::string advertisingIdentifier() const;

    // ---- test controls ----
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    void setAnswer(int status) { answer_ = status; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    int requests() const { return requests_; }

    /// The runtime's service, made on first use when Boot did not add one.
    static AdTracking& Get();

  private:
    int replyFrames_ = kDefaultReplyFrames;
    int answer_ = Authorized;
    int status_ = NotDetermined;
    int requests_ = 0;
    std::string identifier_ = "5a7c0e21-6b0d-4f4e-9d35-0c1f2e8a9b47";
};

}  // namespace engine::platform
