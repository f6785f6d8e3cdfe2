/*
 * Answers consent requests through a delayed reply and gives out the stored identifier only while
 * the status is authorized.
 */
#include "engine/platform/AdTracking.h"

namespace engine::platform {

void AdTracking::RequestAuthorization() {
    ++requests_;
    PlatformReplies::Get().Post(replyFrames_, Binding{}, [this] {
        // The answer is read when the reply runs, and the status is set before listeners are
        // called so they can already query the identifier.
        status_ = answer_;
        authorizationDone.Invoke(status_);
    });
}

std::string AdTracking::advertisingIdentifier() const {
    return status_ == Authorized ? identifier_ : "00000000-0000-0000-0000-000000000000";
}

AdTracking& AdTracking::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<AdTracking>();
    if (!s) s = &rt.AddService(std::make_unique<AdTracking>());
    return *s;
}

}  // namespace engine::platform
