#pragma once
// Asks the web API whether the love event is on and, when it is, places the event merchant in
// the town. Each CheckBundle is one independent request; nothing in the game calls it on its own
// (a scene control may be bound to it). The reply is size-capped and read without throwing: a
// reply that is not JSON, or lacks "result" or its "love", places nobody.
#include <string>

#include "game/frame/Singleton.h"

class ValentineController : public Singleton<ValentineController> {
  public:
    static constexpr double kTimeoutSeconds = 5.0;
    static constexpr std::size_t kMaxReplyBytes = 64u * 1024u;

    /// Sends the event request; the reply goes to GetInfoOnComplete, failures to the log.
    void CheckBundle();
    /// Places the event merchant when the reply says the love event is on.
    void GetInfoOnComplete(const std::string& text);
    /// True only for a reply whose result.love reads as true.
    static bool LoveEventOn(const std::string& text);
    /// The address of the request: the web API host and the live service path (settings).
    static std::string RequestUrl();

    std::string_view typeName() const override { return "ValentineController"; }
};
