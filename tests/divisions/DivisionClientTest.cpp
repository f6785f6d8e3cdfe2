// The division client against the fake server: each script's address and form, the reply
// envelope and the error rule, per-request answers with nothing cancelled, the loader's one
// owner, failures with their texts, and register's store of the new ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/playerdata/PlayerProfile.h"
#include "game/services/GameServiceManager.h"
#include "game/services/IGameServiceHandler.h"
#include "support/NativeAlerts.h"
#include "support/ScriptedGameService.h"
#include "tests/divisions/DivisionFixture.h"

namespace {

/// The labels of the alert on screen, in button order.
std::vector<std::string> AlertLabels() {
    // With no alert on screen the list is empty, so comparing it with expected labels also fails
    // when nothing is shown.
    std::vector<std::string> out;
    if (const auto* shown = testing_support::ShownAlert())
        for (const auto& b : shown->buttons) out.push_back(b.text);
    return out;
}

using Names = std::vector<std::string>;

using testing_support::ScriptedGameService;

// Tests call the real client, let the fake server answer with Answer(), then look at the form it
// received, the recorded callbacks, or the popups and alerts on screen.
class DivisionClient : public DivisionFixture {
  protected:
    void TearDown() override {
        // The handler is static and outlives the test, so it is dropped here lest the next test
        // find a signed-in player.
        Quillora::GameServices::GameServiceManager::gameServiceHandler.reset();
        DivisionFixture::TearDown();
    }
    // Gives an empty form when the script was never posted to, so its fields read as absent
    // instead of back() being called on an empty vector.
    Fake::Form Last(const std::string& script) {
        const auto forms = server.FormsOf(script);
        return forms.empty() ? Fake::Form{} : forms.back();
    }
};

TEST_F(DivisionClient, EachScriptPostsItsFieldsInOrderWithTheLanguageLast) {
    // A player who never joined, who has spent no gems.
    slot->divisionPlayerID = -1;
    slot->divisionID = -1;
    slot->playerID = "save-77";
    slot->level = 9;
    // A fresh profile has nothing recorded, which is what fills submit's three lists with zeros
    // below.
    slot->playerProfile = std::make_shared<PlayerProfile>();
    slot->playerProfile->name = "AVELINE";
    struct Case {
        const char* script;
        std::function<void()> send;
        Names fields;
    };
    const Case cases[] = {
        {"getplayerinfo", [&] { client->GetPlayerInfo(); }, {"deid", "dn", "dpid", "gpid", "lang"}},
        {"register", [&] { client->Register(2); }, {"deid", "dn", "did", "n", "dpid", "l", "gpid", "lang"}},
        {"submit",
         [&] { client->Submit("ITEM-3", 5, 2, 40); },
         {"deid", "spid", "iid", "ia", "m", "oa", "did", "n", "pt", "l", "tc", "tg", "h", "rh", "gh", "gpid",
          "lang"}},
        {"submitname", [&] { client->SubmitName("A&B=C%D"); }, {"spid", "n", "deid", "gpid", "lang"}},
        {"getdivisioninfo", [&] { client->GetDivisionInfo(); }, {"spid", "lang"}},
        {"getiteminfo", [&] { client->GetItemInfo(); }, {"spid", "lang"}},
        {"getleaderboard", [&] { client->GetLeaderboard(2); }, {"spid", "did", "t", "deid", "gpid", "lang"}},
        {"getreward", [&] { client->GetReward(); }, {"spid", "deid", "gpid", "lang"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        c.send();
        Answer();
        const Fake::Form form = Last(c.script);
        EXPECT_EQ(form.path, std::string("/quillora/live/satchelier/division/") + c.script + ".php");
        // Compares whole ordered lists, so a missing, extra or swapped field fails, as does a
        // language that is not last.
        EXPECT_EQ(form.Names(), c.fields);
        EXPECT_EQ(form.Get("lang"), "english");
        // Get returns an empty optional for a field the script does not send, so these shared
        // checks apply just where the field is present.
        if (form.Get("gpid")) {
            EXPECT_EQ(form.Get("gpid"), "googleplay_id");
        }
        if (form.Get("spid")) {
            EXPECT_EQ(form.Get("spid"), "-1");
        }
        // Register is left out because its did is the division asked for, 2, and not the slot's
        // own -1.
        if (std::string(c.script) != "register" && form.Get("did")) {
            EXPECT_EQ(form.Get("did"), "-1");
        }
        // register stores the ids it got; the next scripts run as a player who never joined
        slot->divisionPlayerID = -1;
        slot->divisionID = -1;
    }
    const Fake::Form reg = Last("register");
    EXPECT_EQ(reg.Get("did"), "2");
    EXPECT_EQ(reg.Get("n"), "AVELINE");
    // Here dpid carries the save's player id, which is text, unlike the number in divisionPlayerID
    // that other scripts send as spid.
    EXPECT_EQ(reg.Get("dpid"), "save-77");
    EXPECT_EQ(reg.Get("l"), "9");
    const Fake::Form submit = Last("submit");
    // Submit's first, third and fourth arguments arrive as iid, m and oa.
    EXPECT_EQ(submit.Get("iid"), "ITEM-3");
    EXPECT_EQ(submit.Get("m"), "2");
    EXPECT_EQ(submit.Get("oa"), "40");
    // Lists with nothing recorded still go out at full length, with 8, 4 and 14 zeros, and not as
    // empty text.
    EXPECT_EQ(submit.Get("h"), "0,0,0,0,0,0,0,0");
    EXPECT_EQ(submit.Get("rh"), "0,0,0,0");
    EXPECT_EQ(submit.Get("gh"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(Last("submitname").Get("n"), "A&B=C%D") << "the name's signs add no field";
    EXPECT_EQ(Last("getleaderboard").Get("t"), "2");
    EXPECT_TRUE(server.FormsOf("getiteminfo").size() == 1);
}

TEST_F(DivisionClient, TheGamePlayerIdGoesOnlyWhenSignedInWithOne) {
    auto service = std::make_shared<ScriptedGameService>();
    struct Case {
        bool installed, signedIn;
        std::optional<std::string> id;
        std::optional<std::string> sent;
    };
    // The id is sent when three things hold together: a service is installed, the player is signed
    // in and the id is not empty. The first four cases each break at least one of them.
    const Case cases[] = {
        {false, false, std::nullopt, std::nullopt},
        {true, false, std::string("g-77"), std::nullopt},
        {true, true, std::string(""), std::nullopt},
        {true, true, std::nullopt, std::nullopt},
        {true, true, std::string("g-77"), std::string("g-77")},
    };
    for (const Case& c : cases) {
        // A null handler is the first case, so the client has to post its form without any
        // service.
        Quillora::GameServices::GameServiceManager::gameServiceHandler = c.installed ? service : nullptr;
        service->signedIn = c.signedIn;
        service->id = c.id;
        client->GetReward();
        Answer();
        const Fake::Form form = Last("getreward");
        // Comparing optionals tells a field that was left out from one sent empty; an empty id
        // must be left out.
        EXPECT_EQ(form.Get("gpidr"), c.sent) << c.installed << c.signedIn << c.id.value_or("<none>");
        if (c.sent) {
            // The extra field goes in before lang, which keeps its place at the end.
            EXPECT_EQ(form.Names(), (Names{"spid", "deid", "gpid", "gpidr", "lang"}));
        }
    }
}

TEST_F(DivisionClient, TheLanguageFieldFollowsTheLoadedLanguage) {
    for (auto [language, name] :
         {std::pair{engine::SystemLanguage::French, "french"},
          std::pair{engine::SystemLanguage::ChineseSimplified, "chinesesimplified"}}) {
        // Loading runs as a routine, so frames are stepped to let it finish before the request
        // reads the language.
        lm->StartRoutine(lm->LoadLanguage(language));
        StepFrames(2, kFrame);
        client->GetDivisionInfo();
        Answer();
        EXPECT_EQ(Last("getdivisioninfo").Get("lang"), name);
    }
}

TEST_F(DivisionClient, TheEnvelopeReadsSuccessAndAnObjectResultOnly) {
    struct Case {
        const char* reply;
        // -1 stands for a success value that is absent or cannot be read as a whole number,
        // besides being a value a server can send itself.
        int success;
        bool hasResult;
        bool complains;  // the client asks for a message of its own
    };
    // Text that is a whole number counts, so "2" reads as 2. A wrong or missing success inside a
    // JSON object gives -1 and a message, yet the result object is kept. A reply that is no JSON
    // object gives -1 without a message, and a result that is null or an array counts as none.
    const Case cases[] = {
        {"", -1, false, false},
        {"<html>busy</html>", -1, false, false},
        {"[1,2]", -1, false, false},
        {R"({"success":1})", 1, false, false},
        {R"({"success":"2","result":{"a":1}})", 2, true, false},
        {R"({"success":1,"result":null})", 1, false, false},
        {R"({"success":1,"result":[1]})", 1, false, false},
        {R"({"success":0,"result":{"error":"x"}})", 0, true, false},
        {R"({"success":"yes","result":{"a":1}})", -1, true, true},
        {R"({"success":1.5})", -1, false, true},
        {R"({"success":null})", -1, false, true},
        {R"({"result":{"a":1}})", -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const ServerResult r = client->GetServerResult(c.reply);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.result.isObject(), c.hasResult);
        // The alert comes up over the next frames, so its absence means something only after
        // stepping.
        StepFrames(2, kFrame);
        EXPECT_EQ(testing_support::ShownAlert() != nullptr, c.complains);
        // Answered and stepped away, so the next case starts with no alert on screen.
        if (testing_support::ShownAlert()) testing_support::AnswerAlert(0);
        StepFrames(2, kFrame);
    }
}

TEST_F(DivisionClient, TheErrorRuleShowsTheServersWordsOrTheDefaults) {
    struct Case {
        const char* reply;
        bool serverTexts;
        std::string title, description;
    };
    // With server texts on, a success of -1 uses title and description, but only as a pair: a
    // title alone falls back to both defaults. Other values of success read "error" under the
    // default title, and a null error gives the default message.
    const Case cases[] = {
        {R"({"success":-1,"result":{"title":"Closed","description":"Back at noon"}})", true, "Closed",
         "Back at noon"},
        {R"({"success":-1,"result":{"title":"Closed"}})", true, L("error"), L("unknown_error_msg")},
        {R"({"success":0,"result":{"error":"x"}})", true, L("error"), "x"},
        {R"({"success":3,"result":{"error":null}})", true, L("error"), L("unknown_error_msg")},
        {"not json", true, L("error"), L("unknown_error_msg")},
        // The leaderboard's form reads only "error", whatever success says.
        {R"({"success":-1,"result":{"title":"Closed","description":"Back at noon"}})", false, L("error"),
         L("unknown_error_msg")},
        {R"({"success":-1,"result":{"error":"slow down"}})", false, L("error"), "slow down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The flag passed second decides whether title and description may be used at all; when it
        // is false, the same "Closed" reply shows the default texts.
        client->ShowRefusal(client->GetServerResult(c.reply), c.serverTexts);
        StepFrames(2, kFrame);
        ASSERT_NE(testing_support::ShownAlert(), nullptr);
        EXPECT_EQ(testing_support::ShownAlert()->title, c.title);
        EXPECT_EQ(testing_support::ShownAlert()->message, c.description);
        EXPECT_EQ(AlertLabels(), (Names{L("btn_ok")}));
        testing_support::AnswerAlert(0);
        StepFrames(2, kFrame);
    }
}

TEST_F(DivisionClient, TwoRequestsInFlightAreEachAnsweredOnceAndTheLoaderWaitsForBoth) {
    ShortWaitForSilence();
    // This script never replies, so its request can end only by timing out, while the other one is
    // answered normally.
    server.Fail("getreward", Fake::Failure::Silence);
    auto slow = std::make_shared<Heard>();
    auto quick = std::make_shared<Heard>();
    // Both are sent before any frame is stepped, so they overlap, and each has its own record to
    // show which answer went where.
    DivisionRequestPtr first = client->GetReward(Record(slow));
    DivisionRequestPtr second = client->GetDivisionInfo(Record(quick));
    EXPECT_TRUE(Showing("Internet Loader"));
    EXPECT_EQ(client->loaderRequestsRunning(), 2);
    // Brings in the quick reply alone; the slow request stays pending and still holds the loader
    // open.
    Answer();
    ASSERT_EQ(quick->results.size(), 1u);
    EXPECT_EQ(quick->results[0].success, 1);
    EXPECT_TRUE(slow->results.empty() && slow->errors.empty()) << "the other answer is not this one's";
    EXPECT_TRUE(first->pending()) << "the second request cancelled nothing";
    StepFrames(10, kFrame);
    EXPECT_TRUE(Showing("Internet Loader")) << "another loader request still runs";

    // Runs the stepped clock through the thirty-second timeout, with two frames to spare for
    // rounding and delivery.
    StepFrames(static_cast<int>(30.0 / kFrame) + 2, kFrame);
    ASSERT_EQ(slow->errors.size(), 1u);
    EXPECT_NE(slow->errors[0].find("timeout"), std::string::npos) << slow->errors[0];
    EXPECT_TRUE(quick->errors.empty());
    EXPECT_EQ(quick->results.size(), 1u);
    // The loader gets some frames to close once its last request has ended.
    StepFrames(20, kFrame);
    EXPECT_FALSE(Showing("Internet Loader"));
    EXPECT_EQ(server.FormsOf("getreward").size(), 1u) << "no second attempt";
    // Lets the held reply go before the fixture is torn down.
    server.ReleaseSilent();
}

TEST_F(DivisionClient, FailuresReachTheirRequestWithTheirTexts) {
    struct Case {
        Fake::Failure failure;
        const char* text;
        int success;             // of a reply; unused for a transport failure
        const char* errorHolds;  // a transport failure's text holds this
    };
    // HttpError alone counts as a transport failure and reaches the error callback. The other
    // three arrive as replies, with success -1 for text that is no JSON and for a refusal, and 0
    // for an error, so they go to the result callback.
    const Case cases[] = {
        {Fake::Failure::HttpError, "down for repairs", 0, "down for repairs"},
        {Fake::Failure::NotJson, "busy", -1, nullptr},
        {Fake::Failure::Refused, "Back at noon", -1, nullptr},
        {Fake::Failure::Error, "bad player", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        server.Fail("getdivisioninfo", c.failure, c.text);
        auto heard = std::make_shared<Heard>();
        client->GetDivisionInfo(Record(heard));
        Answer();
        if (c.errorHolds) {
            ASSERT_EQ(heard->errors.size(), 1u);
            EXPECT_NE(heard->errors[0].find("500"), std::string::npos) << heard->errors[0];
            // The leading blank checks that the server's own text is set apart from what stands
            // before it in the message.
            EXPECT_NE(heard->errors[0].find(std::string(" ") + c.errorHolds), std::string::npos);
            EXPECT_TRUE(heard->results.empty());
        } else {
            ASSERT_EQ(heard->results.size(), 1u);
            EXPECT_EQ(heard->results[0].success, c.success);
            EXPECT_TRUE(heard->errors.empty());
        }
        // Each case must end with the loader closed, whichever callback was used; otherwise the
        // next one would start with it open.
        StepFrames(20, kFrame);
        EXPECT_FALSE(Showing("Internet Loader"));
    }
}

TEST_F(DivisionClient, ALoaderlessRequestOpensNoLoaderAndItsFailureHidesNoPopup) {
    pm->OpenPopup("Division Leaderboard");
    StepFrames(20, kFrame);
    ASSERT_TRUE(Showing("Division Leaderboard"));
    server.Fail("getdivisioninfo", Fake::Failure::HttpError, "down");
    // With an argument ShowLoader sets the flag, without one it reads it. The next request uses
    // the flag up and sets it back to true, as the check after the send shows.
    client->ShowLoader(false);
    auto heard = std::make_shared<Heard>();
    client->GetDivisionInfo(Record(heard));
    EXPECT_TRUE(client->ShowLoader()) << "cleared for one request only";
    // Looks in the queue as well as on screen, since a loader could be waiting behind the open
    // leaderboard.
    EXPECT_FALSE(pm->IsPopupInQueue(DivisionController::kLoaderPopup));
    Answer();
    StepFrames(20, kFrame);
    ASSERT_EQ(heard->errors.size(), 1u);
    // The leaderboard was on top when the request failed, so closing the topmost popup on failure
    // would have hidden it.
    EXPECT_TRUE(Showing("Division Leaderboard")) << "the failure closes nothing it did not open";
    EXPECT_TRUE(client->AutoLoader() && client->ShowLoader());

    // The same script now answers normally, and this request shows the loader over the leaderboard
    // and closes it alone.
    server.Heal("getdivisioninfo");
    client->GetDivisionInfo(Record(heard));
    EXPECT_TRUE(Showing("Internet Loader")) << "the next request shows the loader again";
    Answer();
    StepFrames(20, kFrame);
    EXPECT_FALSE(Showing("Internet Loader"));
    EXPECT_TRUE(Showing("Division Leaderboard"));
}

TEST_F(DivisionClient, RegisterStoresTheNewIdsOnlyFromASuccessWithBothOfThem) {
    struct Case {
        const char* what;
        Fake::Failure failure;
        const char* reply;
        int player, division;
    };
    // Both ids must be readable numbers or neither is stored: with spid 12 and did "two" the slot
    // keeps -1 and -1. Ids sent as text are converted, and the division kept is the one in the
    // reply, 2, not the 3 that was asked for.
    const Case cases[] = {
        {"accepted", Fake::Failure::None, "", 4100, 3},
        {"refused", Fake::Failure::Error, "full", -1, -1},
        {"no division in the reply", Fake::Failure::Reply, R"({"success":1,"result":{"spid":12}})", -1, -1},
        {"a division that is no number", Fake::Failure::Reply,
         R"({"success":1,"result":{"spid":12,"did":"two"}})", -1, -1},
        {"ids as text", Fake::Failure::Reply, R"({"success":"1","result":{"spid":"12","did":"2"}})", 12, 2},
        {"a transport failure", Fake::Failure::HttpError, "down", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the ids of the accepted one would still be there and hide a
        // wrong store later.
        slot->divisionPlayerID = -1;
        slot->divisionID = -1;
        server.Fail("register", c.failure, c.reply);
        auto heard = std::make_shared<Heard>();
        client->Register(3, Record(heard));
        Answer();
        // Exactly one callback is heard, a result or an error, never both and never none.
        EXPECT_EQ(heard->results.size() + heard->errors.size(), 1u);
        EXPECT_EQ(slot->divisionPlayerID, c.player);
        EXPECT_EQ(slot->divisionID, c.division);
    }
}

TEST_F(DivisionClient, ARequestWithoutCallbacksAnswersThroughTheSharedEvents) {
    std::vector<int> heard;
    // A small component whose method can be registered on the event; it writes into the test's own
    // vector, which outlives the calls made here.
    struct Listener : engine::Behaviour {
        std::vector<int>* out = nullptr;
        void OnComplete(ServerResult r) { out->push_back(r.success); }
    };
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    listener->out = &heard;
    client->onComplete.AddListener(listener, &Listener::OnComplete);
    client->GetDivisionInfo();
    // This request has callbacks of its own and succeeds too, so if it also raised the shared
    // event the list would hold two entries instead of one.
    client->GetDivisionInfo(Record(std::make_shared<Heard>()));
    Answer();
    EXPECT_EQ(heard, std::vector<int>{1}) << "only the request without callbacks reaches the event";
}

}  // namespace
