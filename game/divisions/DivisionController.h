#pragma once
// The division controller, so far its name submission and its error message. SubmitName posts
// the division player's new name to the division server (setting "division_server_url") and
// answers on the main thread through onComplete with the parsed reply, or onError with a text;
// screens subscribe to both themselves and take themselves off again when the answer comes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/net/Request.h"
#include "game/frame/Singleton.h"

/// The division server's reply: success above 0 means accepted.
struct ServerResult {
    int success = 0;
    std::string message;
};

class DivisionController : public Singleton<DivisionController> {
  public:
    engine::Event<ServerResult> onComplete;
    engine::Event<std::string> onError;
    int leaderboardThreshold = 0;
    /// The localization ids of the division names, indexed by division id - 1.
    std::vector<std::string> divisionNames{"division_name_1", "division_name_2", "division_name_3"};

    /// Reads the server's reply; a reply that is not an object, or lacks a field, reads as refused.
    static ServerResult ParseReply(std::string_view text);
    /// Posts the new name ("submitname": spid, n, deid, gpid); answers through the events.
    void SubmitName(const std::string& name);
    /// The in-game one-button error message (localized defaults for empty texts).
    void ShowErrorMessage(const std::string& description, const std::string& title);

    std::string_view typeName() const override { return "DivisionController"; }

  private:
    engine::net::Subscription request_;
};
