/*
 * Answers HTTP requests from an in-memory state, so a client can be driven through successes and
 * chosen failures. Handle turns each request into a Form, records it, then either applies the
 * failure set for that script or lets Answer read and change the state. Handlers run on the
 * server's threads while the test calls the public methods, so state, failures, forms and hook
 * share one mutex. A request that is failed on purpose leaves the state as it was.
 */
#include "support/FakeDivisionServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "support/LoopbackServer.h"

namespace testing_support {

namespace {
// A prefix, so any script name below it counts as known; the other paths must match whole. All are
// compared after repeated slashes are collapsed, so they must be written with single ones.
constexpr const char* kScriptsPath = "/quillora/live/satchelier/division/";
constexpr const char* kPromoPath = "/staging/code/claim.php";
constexpr const char* kSupportPath = "/quillora/live/satchelier/getrefund.php";
// The support scripts: the save upload sits right under the live path, the player info under
// the product's.
constexpr const char* kSupportUploadPath = "/quillora/live/postsavefile.php";
constexpr const char* kPlayerInfoPath = "/quillora/live/satchelier/getinfo.php";
// Indexed by division id minus one, in the same order as State::totals.
constexpr const char* kTotalKeys[3] = {"total_pyrodash", "total_neverwhisk", "total_etherdawn"};

// Returns -1 for a character that is not a hex digit, which Decode uses to tell a real escape from
// a plain percent sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a%20b+c" becomes "a b c". A percent sign without two hex digits after it
// is kept as it stands, so "5%" stays "5%".
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Falls back when the field is absent, does not start with a number or overflows an int. Trailing
// text is ignored, as std::stoi does: "12abc" gives 12.
int IntOf(const std::optional<std::string>& text, int fallback) {
    if (!text) return fallback;
    try {
        return std::stoi(*text);
    } catch (...) {
        return fallback;
    }
}
}  // namespace

std::string CollapseSlashes(const std::string& path) {
    std::string out;
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/')) out += c;
    return out;
}

// Splits on '&' and '=' before decoding, so an encoded separator inside a value survives:
// "a=1%262&&b" gives a = "1&2" and b = "". Empty pairs are skipped, duplicate names are kept in
// order, and only the first '=' of a pair separates.
FakeDivisionServer::Fields ParseFormBody(const std::string& body) {
    FakeDivisionServer::Fields fields;
    std::size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            if (eq == std::string::npos)
                fields.emplace_back(Decode(pair), "");
            else
                fields.emplace_back(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
        }
        // When the last pair is done, end is the body's size, so this steps past it and ends the
        // loop.
        start = end + 1;
    }
    return fields;
}

std::optional<std::string> FakeDivisionServer::Form::Get(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return std::nullopt;
}

std::vector<std::string> FakeDivisionServer::Form::Names() const {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

struct FakeDivisionServer::Impl {
    // Not recursive: code that runs while it is held, such as the hook or an Edit callback, must
    // not call a method that locks it again.
    mutable std::mutex mutex;
    State state;
    std::map<std::string, std::pair<Failure, std::string>> failures;
    std::vector<Form> forms;
    std::function<void(const Form&)> onForm;
    // Last, so it stops (joining its handlers) before the state they use goes.
    LoopbackServer server;

    // Records first and decides afterwards, so requests to unknown paths and those that fail on
    // purpose also show up in Forms().
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Form form;
        form.path = req.path;
        const std::string path = CollapseSlashes(req.path);
        const std::size_t slash = path.rfind('/');
        // "/quillora/live/satchelier/division/submit.php" gives "submit", the name that Fail,
        // FormsOf and Answer go by.
        std::string script = path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (script.size() > 4 && script.compare(script.size() - 4, 4, ".php") == 0)
            script.resize(script.size() - 4);
        form.script = script;
        form.fields = ParseFormBody(req.body);
        const bool known = path.rfind(kScriptsPath, 0) == 0 || path == kPromoPath || path == kSupportPath ||
                           path == kSupportUploadPath || path == kPlayerInfoPath;

        // A copy, because the failure is used after the lock is released and a test may change the
        // map meanwhile.
        std::pair<Failure, std::string> failure{Failure::None, ""};
        nlohmann::ordered_json reply;
        {
            // Held over recording, hook and answer so that they form one step for other threads.
            // It ends before the switch, since a silent request may block there and would
            // otherwise stall every other request and the test's own calls.
            std::lock_guard lock(mutex);
            forms.push_back(form);
            // Runs before Answer, so whatever the hook observes comes before this request's effect
            // on the state.
            if (onForm) onForm(form);
            if (auto it = failures.find(script); it != failures.end()) failure = it->second;
            if (known && failure.first == Failure::None) reply = Answer(form);
        }
        switch (failure.first) {
            case Failure::None:
                break;
            // Refused and Error only build a reply and go on to the path check below, so an
            // unknown path still gets 404. The failures after them return at once, whatever the
            // path.
            case Failure::Refused:
                reply = {{"success", -1},
                         {"result", {{"title", "Division closed"}, {"description", failure.second}}}};
                break;
            case Failure::Error:
                reply = {{"success", 0}, {"result", {{"error", failure.second}}}};
                break;
            case Failure::HttpError:
                res.status = 500;
                res.set_content(failure.second, "text/plain");
                return;
            case Failure::NotJson:
                res.set_content("<html>" + failure.second + "</html>", "text/html");
                return;
            case Failure::Reply:
                res.set_content(failure.second, "application/json");
                return;
            case Failure::Silence:
                // Blocks until ReleaseSilent, the destructor or the server's own time limit, then
                // ends with 504. A release stays in force, so later silent requests no longer
                // wait.
                server.WaitForRelease();
                res.status = 504;
                return;
        }
        if (!known) {
            res.status = 404;
            res.set_content("no such script", "text/plain");
            return;
        }
        res.set_content(reply.dump(), "application/json");
    }

    // Type 1 keeps one division's rows; any other type lists them all. Rows go out in the order
    // the state holds them, with no sorting here, and a row without a rank change leaves the
    // "rank_diff" key out.
    nlohmann::ordered_json Leaderboard(int type, int did) const {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Row& row : state.rows) {
            if (type == 1 && row.division != did) continue;
            nlohmann::ordered_json r = {
                {"id", row.id}, {"name", row.name}, {"division", row.division}, {"credit", row.credit}};
            if (row.rankDiff) r["rank_diff"] = *row.rankDiff;
            r["country"] = row.country;
            list.push_back(r);
        }
        return list;
    }

    // Must be called with the mutex held, as several scripts change the state. A script name
    // without a branch here, such as the support uploads, gets success 1 with an empty result.
    nlohmann::ordered_json Answer(const Form& form) {
        using J = nlohmann::ordered_json;
        const std::string& s = form.script;
        J result = J::object();
        if (s == "getplayerinfo") {
            result["info"] = {{"spid", state.spid},
                              {"did", state.did},
                              {"r", state.reward},
                              {"total_credit", state.totalCredit},
                              {"world_ranking", state.worldRanking},
                              {"season", state.season},
                              {"prev_total_credit", "0"},
                              {"prev_leaderboard_rank", 0}};
            J items = J::object();
            // Gives each tier three flat keys, for example "tier1", "tier1Amount" and
            // "tier1Credit".
            for (int k = 0; k < 5; ++k) {
                const std::string tier = "tier" + std::to_string(k + 1);
                items[tier] = state.tiers[k];
                items[tier + "Amount"] = state.tierAmounts[k];
                items[tier + "Credit"] = state.tierCredits[k];
            }
            items["rank"] = 1;
            items["rankExp"] = 0;
            items["needExp"] = 100;
            result["items"] = items;
            J division = J::object();
            for (int d = 0; d < 3; ++d) division[kTotalKeys[d]] = state.totals[d];
            division["prev_division_credit"] = {{"first_id", 1}, {"second_id", 2}, {"third_id", 3},
                                                {"first", 0},    {"second", 0},    {"third", 0}};
            result["division"] = division;
            result["rewards"] = state.rewards;
            result["timestamp"] = {{"start", "01/01/2020 00:00:00"}, {"end", state.seasonEnd}};
        } else if (s == "register") {
            // A missing or unreadable division becomes -1 and is turned down before the state
            // changes.
            const int did = IntOf(form.Get("did"), -1);
            if (did < 1 || did > 3) return {{"success", 0}, {"result", {{"error", "no such division"}}}};
            // Registering again issues a new id: with the default state the first call gives 4100
            // and the next 4101.
            state.spid = state.nextSpid++;
            state.did = did;
            result = {{"spid", state.spid}, {"did", state.did}};
        } else if (s == "submit") {
            // The multiplier counts as at least 1, so a missing, zero or negative "m" leaves the
            // amount unchanged.
            const int amount = IntOf(form.Get("ia"), 0) * std::max(1, IntOf(form.Get("m"), 1));
            int credit = 0;
            for (int k = 0; k < 5; ++k)
                if (form.Get("iid") == state.tiers[k] && state.tierAmounts[k] > 0)
                    credit = amount / state.tierAmounts[k] * state.tierCredits[k];
            // Integer division credits whole lots only. With the default first tier (5 items for
            // 10 credit), ia=13 gives 13 / 5 = 2 lots and 20 credit; an item that matches no tier
            // earns 0. The division falls back to the player's own.
            const int did = IntOf(form.Get("did"), state.did);
            // Outside 1 to 3, as for a player with no division, no total grows, but the player's
            // credit below still does.
            if (did >= 1 && did <= 3) state.totals[did - 1] += credit;
            state.totalCredit += credit;
            result = {{"a", amount},
                      {"c", credit},
                      {"r", 1},
                      {"cre", 0},
                      {"ne", 100},
                      {"nne", 100},
                      {"world_ranking", state.worldRanking},
                      {"invalid", "false"}};
        } else if (s == "submitname") {
            return {{"success", 1}};
        } else if (s == "getdivisioninfo") {
            for (int d = 0; d < 3; ++d) result[kTotalKeys[d]] = state.totals[d];
        } else if (s == "getleaderboard") {
            result["leaderboard"] = Leaderboard(IntOf(form.Get("t"), 1), IntOf(form.Get("did"), state.did));
        } else if (s == "claim") {
            const auto code = state.promoCodes.find(form.Get("code").value_or(""));
            if (code == state.promoCodes.end())
                return {{"success", 0}, {"result", {{"error", "No such code."}}}};
            result = {{"type", code->second.first}, {"value", code->second.second}};
        } else if (s == "getrefund") {
            result["value"] = state.supportCode;
        } else if (s == "getreward") {
            result["list"] = state.rewards;
            // Clears the pending mark, so the next getplayerinfo reports "r" as 0, while the
            // rewards text stays as set.
            state.reward = 0;
        }
        return {{"success", 1}, {"result", result}};
    }
};

FakeDivisionServer::FakeDivisionServer() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    // Captures the Impl pointer, whose address stays fixed for this object's life, and sends POST
    // and GET requests for any path to the same function, which makes the 404 decision itself.
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
    impl->server.server().Post(".*", handler);
    impl->server.server().Get(".*", handler);
}

// Defined here because the unique_ptr needs the complete Impl to destroy it.
FakeDivisionServer::~FakeDivisionServer() = default;

std::string FakeDivisionServer::BaseUrl() const {
    return impl_->server.Url(kScriptsPath);
}

int FakeDivisionServer::port() const {
    return impl_->server.port();
}

// The callback runs under the lock, so a change to several fields is seen by requests as a whole.
void FakeDivisionServer::Edit(const std::function<void(State&)>& change) {
    std::lock_guard lock(impl_->mutex);
    change(impl_->state);
}

FakeDivisionServer::State FakeDivisionServer::state() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->state;
}

// Rows are listed by falling credit because Leaderboard does not sort them, and two have no rank
// change to exercise the missing key. The player's id stays -1, so the sample starts unregistered.
FakeDivisionServer::State FakeDivisionServer::SampleState() {
    State s;
    s.totals = {18250, 16900, 21475};
    s.rows = {
        {501, "Marrow Finch", 3, 9120, 2, "fr"},    {502, "Tamsin Reed", 1, 8400, 0, "de"},
        {503, "Odo Brackwater", 2, 7710, -1, "jp"}, {504, "Lune Harrow", 1, 6055, std::nullopt, "br"},
        {505, "Pell Quarry", 3, 5230, 3, "us"},     {506, "Wren Talby", 2, 4480, -2, "gb"},
        {507, "Isolde Fenn", 1, 3310, 1, "es"},     {508, "Corvin Ashby", 3, 2975, 0, "kr"},
        {509, "Bram Ollery", 1, 1840, -3, "th"},    {510, "Sable Wick", 2, 990, std::nullopt, "ru"},
    };
    return s;
}

// The failure holds for every later request of the script until it is replaced or removed; None
// removes it, which is how Heal works.
void FakeDivisionServer::Fail(const std::string& script, Failure failure, std::string text) {
    std::lock_guard lock(impl_->mutex);
    if (failure == Failure::None)
        impl_->failures.erase(script);
    else
        impl_->failures[script] = {failure, std::move(text)};
}

std::vector<FakeDivisionServer::Form> FakeDivisionServer::Forms() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->forms;
}

std::vector<FakeDivisionServer::Form> FakeDivisionServer::FormsOf(const std::string& script) const {
    std::vector<Form> out;
    // Forms() returns a copy, so matches can be moved out without touching the record, and the
    // filtering runs without the lock.
    for (Form& f : Forms())
        if (f.script == script) out.push_back(std::move(f));
    return out;
}

void FakeDivisionServer::OnForm(std::function<void(const Form&)> hook) {
    std::lock_guard lock(impl_->mutex);
    impl_->onForm = std::move(hook);
}

void FakeDivisionServer::ReleaseSilent() {
    impl_->server.Release();
}

}  // namespace testing_support
