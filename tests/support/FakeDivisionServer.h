#pragma once
// A division server on loopback for tests and the developer scenes. It speaks the eight division
// scripts under "/quillora/live/satchelier/division/" (repeated slashes in a path count as one),
// the promo-code and support scripts beside them, and the support uploads
// "/quillora/live/postsavefile.php" and "/quillora/live/satchelier/getinfo.php" (both answer
// success 1); it answers from a state the caller sets (the player, the donation tiers, the three
// totals, the leaderboard rows, a pending reward), can be told to fail one script in a chosen way,
// and records every form it receives, fields in the order they came. Thread-safe: the handlers
// run on the server's thread, the caller's setters on its own.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class LoopbackServer;

class FakeDivisionServer {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// One received request.
    struct Form {
        std::string path;    // as received
        std::string script;  // the last path segment without ".php"
        Fields fields;
        /// The first value of a field; nothing when absent.
        std::optional<std::string> Get(const std::string& name) const;
        /// The fields' names in order.
        std::vector<std::string> Names() const;
    };

    /// How a script fails instead of answering.
    enum class Failure {
        None,
        Refused,    // success -1 with "title" and "description"
        Error,      // success 0 with "error"
        HttpError,  // status 500 with a body
        NotJson,    // status 200 with a body that is not JSON
        Silence,    // no answer until the server stops
        Reply,      // status 200 with the text given as the whole body
    };

    struct Row {
        int id = 0;
        std::string name;
        int division = 1;
        int credit = 0;
        std::optional<int> rankDiff;
        std::string country;
    };

    struct State {
        int spid = -1;  // the player on the server; -1 none
        int did = -1;
        int reward = 0;  // "r": a season reward pending when above 0
        int nextSpid = 4100;
        int season = 7;
        int totalCredit = 0;
        int worldRanking = 0;
        std::array<std::string, 5> tiers{"ITEM-1", "ITEM-2", "ITEM-3", "ITEM-4", "ITEM-5"};
        std::array<int, 5> tierAmounts{5, 5, 3, 2, 1};
        std::array<int, 5> tierCredits{10, 20, 40, 80, 160};
        std::array<int, 3> totals{0, 0, 0};  // pyrodash, neverwhisk, etherdawn
        std::vector<Row> rows;               // the world list in rank order; a division's tab filters it
        std::string rewards;                 // "<item id>[<quantity>]" joined by ","
        std::string seasonEnd = "12/31/2099 23:59:59";
        // The promo-code script ("/staging/code/claim.php"): code -> reply type and value text.
        std::map<std::string, std::pair<std::string, std::string>> promoCodes;
        // The support script ("/quillora/live/satchelier/getrefund.php"): the code it issues.
        std::string supportCode = "SUP-1234";
    };

    FakeDivisionServer();
    ~FakeDivisionServer();
    FakeDivisionServer(const FakeDivisionServer&) = delete;
    FakeDivisionServer& operator=(const FakeDivisionServer&) = delete;

    /// The scripts' base address ("http://127.0.0.1:<port>/quillora/live/satchelier/division/").
    std::string BaseUrl() const;
    int port() const;
    /// "http://127.0.0.1:<port>/", the API host for the support scripts.
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }

    /// Changes the state under the lock.
    void Edit(const std::function<void(State&)>& change);
    State state() const;
    /// A sample state: a few players in each division and totals, for the developer scenes.
    static State SampleState();

    /// Fails every request of `script` in that way (`text` is the error or description text).
    void Fail(const std::string& script, Failure failure, std::string text = "server says no");
    void Heal(const std::string& script) { Fail(script, Failure::None); }

    std::vector<Form> Forms() const;
    std::vector<Form> FormsOf(const std::string& script) const;
    /// Called on the server's thread with every form as it arrives (set before requests come).
    void OnForm(std::function<void(const Form&)> hook);
    /// Lets a silent script's held requests go (the destructor does too).
    void ReleaseSilent();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// "a//b///c" -> "a/b/c".
std::string CollapseSlashes(const std::string& path);
/// The fields of a form body, decoded, in order.
FakeDivisionServer::Fields ParseFormBody(const std::string& body);

}  // namespace testing_support
