#pragma once
// The division client: the one object through which every division screen reaches the division
// server's scripts (setting "division_server_url", the https base of the live scripts). Rules:
//  - every operation returns its own request, which carries its completion and failure callbacks
//    (bound to an owner) and whether it opened the loader; its answer reaches only it, and no
//    request cancels another. A request sent without callbacks answers through the shared
//    onComplete / onError events instead;
//  - the reader's own work (register's store of the new ids, the leaderboard cache) runs for
//    every reply, before the callback;
//  - "Internet Loader" is hidden only for a request that opened it, and only when no other such
//    request still runs; a request sent while showLoader is clear opens none, and the flag is
//    set again at once, so clearing it affects one request only;
//  - failures (transport errors, the 30 s time-out) are never retried.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/json/JsonReply.h"
#include "engine/net/Request.h"
#include "game/divisions/RewardListReward.h"
#include "game/divisions/ServerResult.h"
#include "game/frame/Singleton.h"

/// What a caller hears of one division request. Both callbacks are dropped once `owner` (when
/// set) is gone.
struct DivisionCallbacks {
    engine::Ref<engine::Object> owner;
    std::function<void(ServerResult)> onComplete;
    std::function<void(std::string)> onError;

    bool empty() const { return !onComplete && !onError; }
};

/// One division request: answered once, by its reply, its failure or the cache.
class DivisionRequest {
  public:
    const std::string& script() const { return script_; }
    /// The request opened "Internet Loader" when it was sent.
    bool showLoader() const { return showLoader_; }
    /// Still waiting for its reply.
    bool pending() const { return pending_; }

  private:
    friend class DivisionController;
    std::string script_;
    bool showLoader_ = false;
    bool pending_ = true;
    int leaderboardType_ = 0;  // getleaderboard only: the cache its reply fills
    DivisionCallbacks callbacks_;
    engine::net::Subscription subscription_;
};
using DivisionRequestPtr = std::shared_ptr<DivisionRequest>;

class DivisionController : public Singleton<DivisionController> {
  public:
    static constexpr const char* kLoaderPopup = "Internet Loader";
    static constexpr double kTimeoutSeconds = 30.0;

    /// Every answer of a request sent without callbacks.
    engine::Event<ServerResult> onComplete;
    engine::Event<std::string> onError;
    /// Localization ids ("division_<key>"), index = division id - 1.
    std::vector<std::string> divisionNames;
    std::vector<std::string> divisionTaglines;
    std::vector<std::string> divisionDescriptions;
    /// The season reward table, one row per rank band.
    std::vector<RewardListReward> rewardListSlot;
    bool autoLoader = true;
    bool showLoader = true;
    std::string divisionCache;
    std::string worldCache;
    std::int32_t leaderboardThreshold = 10;
    std::int32_t leaderboardType = 1;

    bool ShowLoader() const { return showLoader; }
    void ShowLoader(bool value) { showLoader = value; }
    bool AutoLoader() const { return autoLoader; }
    void AutoLoader(bool value) { autoLoader = value; }

    /// Who the player is ("getplayerinfo").
    DivisionRequestPtr GetPlayerInfo(DivisionCallbacks callbacks = {});
    /// Joins a division ("register"); a successful reply stores the new ids in the save.
    DivisionRequestPtr Register(int chosenDivision, DivisionCallbacks callbacks = {});
    /// Donates ("submit").
    DivisionRequestPtr Submit(const std::string& itemId, int amount, int multiplier, int originalAmount,
                              DivisionCallbacks callbacks = {});
    /// Renames the player on the server ("submitname").
    DivisionRequestPtr SubmitName(const std::string& newName, DivisionCallbacks callbacks = {});
    /// The three divisions' totals ("getdivisioninfo").
    DivisionRequestPtr GetDivisionInfo(DivisionCallbacks callbacks = {});
    /// "getiteminfo"; no screen asks for it.
    DivisionRequestPtr GetItemInfo(DivisionCallbacks callbacks = {});
    /// A leaderboard (1 division, 2 world), from the cache while it is fresh, else fetched.
    DivisionRequestPtr GetLeaderboard(int type, DivisionCallbacks callbacks = {});
    /// The pending season rewards ("getreward").
    DivisionRequestPtr GetReward(DivisionCallbacks callbacks = {});

    /// register's reader for a reply text (the ids stored on success), answering through the events.
    void OnCompleteGetInfo(const std::string& text);
    /// getleaderboard's reader for a reply text of the type last asked for (its cache filled on
    /// success), answering through the events.
    void OnCompleteLeaderboard(const std::string& text);
    /// The envelope of a reply; -1 and an empty result for anything that is not a JSON object.
    ServerResult GetServerResult(std::string_view text);
    /// The division error rule for a refused reply: the server's own title and description with
    /// -1 (when `serverTexts`), its "error" text otherwise, else the default message.
    void ShowRefusal(const ServerResult& result, bool serverTexts = true);
    /// The one-button error message; empty texts take the localized defaults.
    void ShowErrorMessage(const std::string& description, const std::string& title);
    /// Hides the showing popup when it is "Internet Loader" (and autoLoader is set, unless
    /// ignoreChecking).
    void HideLoader(bool ignoreChecking);
    /// The value as a dictionary, or nothing when it is not one.
    static std::optional<engine::JsonReply> GetDictObject(const engine::JsonReply& input);
    /// Logs "<key> : <value>" per entry of a dictionary.
    static void ShowAllObjects(const engine::JsonReply& dicts);
    /// Empties both leaderboard caches.
    void ClearLeaderboardCache();
    /// The caches' lifetime in minutes.
    void UpdateLeaderboardThreshold(int newValue) { leaderboardThreshold = newValue; }

    /// Requests that opened the loader and still wait.
    int loaderRequestsRunning() const;
    std::string_view typeName() const override { return "DivisionController"; }
    ENGINE_FIELDS(DivisionController,
                  ENGINE_FIELD(divisionNames) ENGINE_FIELD(divisionTaglines)
                      ENGINE_FIELD(divisionDescriptions) ENGINE_FIELD(rewardListSlot) ENGINE_FIELD(autoLoader)
                          ENGINE_FIELD(showLoader) ENGINE_FIELD(leaderboardThreshold)
                              ENGINE_FIELD(leaderboardType))

  private:
    enum class Reader { PlayerInfo, Register, Submit, Other, Leaderboard };
    DivisionRequestPtr Make(std::string script, DivisionCallbacks callbacks);
    void SendServerRequest(const DivisionRequestPtr& request, engine::net::FormFields form, Reader reader);
    void OnReply(const DivisionRequestPtr& request, Reader reader, const std::string& text);
    void GenericError(const DivisionRequestPtr& request, const std::string& text);
    void Finish(const DivisionRequestPtr& request);
    void Complete(const DivisionRequestPtr& request, ServerResult result);
    /// Identity fields.
    void AddGamePlayerId(engine::net::FormFields& form) const;
    std::string LanguageField() const;

    std::vector<DivisionRequestPtr> running_;
};
