#pragma once
// The division controller, so far its name submission, the player-info request and its error
// messages. Each request posts to the division server (setting "division_server_url") and answers
// on the main thread through onComplete with the parsed reply, or onError with a text; screens
// subscribe to both themselves and take themselves off again when the answer comes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/json/JsonReply.h"
#include "engine/net/Request.h"
#include "game/frame/Singleton.h"

/// The division server's reply: success above 0 means accepted.
struct ServerResult {
    int success = 0;
    std::string message;
    /// The reply's "result" object; null when the reply has none that is an object.
    engine::JsonReply result;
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
    /// Asks who this player is ("getplayerinfo": deid, dn, dpid, gpid); answers through the events.
    void GetPlayerInfo();
    /// What a screen shows for a refused reply: the server's own title and text when it sent both
    /// with -1, its error text otherwise, else the default message.
    void ShowRefusal(const ServerResult& result);
    /// The in-game one-button error message (localized defaults for empty texts).
    void ShowErrorMessage(const std::string& description, const std::string& title);

    std::string_view typeName() const override { return "DivisionController"; }

  private:
    void Send(const char* what, engine::net::FormFields form);
    engine::net::Subscription request_;
};
