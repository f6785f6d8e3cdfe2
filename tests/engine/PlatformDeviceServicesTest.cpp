// The device-side stand-ins: notifications that outlive a restart, native dialogs answered by
// button, rewarded-ad flows, store purchases and restores, and the recorders (analytics, crash
// metadata, user reports) with their files.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CrashMetadata.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Network.h"
#include "engine/platform/RewardedAds.h"
#include "engine/platform/Store.h"
#include "engine/platform/UserReports.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::platform;
namespace fs = std::filesystem;

namespace {

using PlatformDeviceTest = testing_support::EngineFixture;

// Drives each device service by calling it and then stepping frames, because most answers arrive
// through callbacks on a later frame and not inside the call. The fixtures for ads and the store
// install listeners that append short strings to a shared log, so a test compares the whole
// sequence of callbacks at once. Restart rebuilds the runtime in the middle of a test to show what
// a service keeps across runs. The services are reached through their Get() functions, and reply
// delays and injected faults are set before the call they should affect. The recorder test also
// reads back the files written under the data directory.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(PlatformDeviceTest, NotificationsFireOnTheCalendarClockAndSurviveARestart) {
    auto& n = LocalNotifications::Get();
    // Delays of 60 and 120, with the second cut to 90 by the repeated id 0, put one notification
    // inside the minute stepped below and leave one outside it. Ids may be negative or zero.
    n.Schedule(-7, "Gift", "Ready", "small_icon", 60);
    n.Schedule(0, "Idle", "Full", "small_icon", 120);
    n.Schedule(0, "Idle", "Replaced", "small_icon", 90);
    ASSERT_EQ(n.pending().size(), 2u) << "scheduling an id again replaces it";
    // The replacement is found at index 1, behind the entry with id -7, so replacing an id leaves
    // one entry for it with the newer text.
    EXPECT_EQ(n.pending()[1].text, "Replaced");

    Restart();
    // The date is pinned again after the restart, so the sixty one-second steps start from a known
    // moment. They reach the 60 delay of "Gift" but not the 90 delay of "Idle", which leaves one
    // shown and one pending.
    Clock::SetFixed(testing_support::kFixedDateMs, 0);
    StepFrames(60, 1.0);  // one minute on the unscaled clock
    // The service is fetched again after the restart; the reference taken at the top belongs to
    // the time before it.
    auto& after = LocalNotifications::Get();
    ASSERT_EQ(after.shown().size(), 1u);
    EXPECT_EQ(after.shown()[0].title, "Gift");
    EXPECT_EQ(after.pending().size(), 1u);

    after.Cancel(12345);  // never scheduled: nothing happens
    after.Cancel(-7);     // fired: removed from the shown list
    EXPECT_TRUE(after.shown().empty());
    after.CancelAll();
    EXPECT_TRUE(after.pending().empty());
}

TEST_F(PlatformDeviceTest, DialogsQueueAndRunTheChosenButtonsActionOnce) {
    auto& d = NativeDialogs::Get();
    std::vector<std::string> ran;
    // Buttons are answered by their index in this list: 0 is "No", 1 is "Yes" and 2 is "Later". A
    // button may come without an action, as "Later" does.
    const auto first = d.Show("Rate", "Like it?",
                              {{"No", DialogButtonRole::Negative, [&] { ran.push_back("decline"); }},
                               {"Yes", DialogButtonRole::Positive, [&] { ran.push_back("rate"); }},
                               {"Later", DialogButtonRole::Neutral, nullptr}});
    const auto second =
        d.Show("Error", "Failed", {{"OK", DialogButtonRole::Positive, [&] { ran.push_back("ok"); }}});
    ASSERT_NE(first, 0u);
    ASSERT_EQ(d.pending().size(), 2u);
    EXPECT_EQ(d.front()->id, first) << "the oldest dialog is the one on screen";

    EXPECT_FALSE(d.Answer(first, 3)) << "no fourth button";
    // Index 1 is "Yes", so this records "rate" and removes the first dialog. The second dialog can
    // then be answered by its own id and adds "ok".
    EXPECT_TRUE(d.AnswerFront(1));
    EXPECT_FALSE(d.Answer(first, 1)) << "an answered dialog is gone";
    EXPECT_TRUE(d.Answer(second, 0));
    EXPECT_EQ(ran, (std::vector<std::string>{"rate", "ok"}));

    // Zero is the id returned for a refused dialog, which is why the first id is checked against
    // it above.
    EXPECT_EQ(d.Show("Bad", "No buttons", {}), 0u) << "a dialog nobody could close is refused";
    EXPECT_TRUE(d.pending().empty());

    auto* owner = GameObject::Create("Screen");
    // The binding ties the button's action to the owner's lifetime, not the dialog itself: the
    // dialog stays in the queue after the owner is gone.
    d.Show("Gone", "Owner dies", {{"OK", DialogButtonRole::Positive, [&] { ran.push_back("late"); }}},
           Binding::To(owner));
    Object::Destroy(owner);
    // Destruction is deferred, so a frame has to pass before the owner counts as gone. The size of
    // 2 checked afterwards is the earlier "rate" and "ok", without "late".
    StepFrames(1);
    EXPECT_TRUE(d.AnswerFront(0)) << "the dialog still closes";
    EXPECT_EQ(ran.size(), 2u) << "but a gone owner's action does not run";

    d.ShowPreloader("title", "Saving...");
    EXPECT_TRUE(d.preloaderShown());
    EXPECT_EQ(d.preloaderMessage(), "Saving...");
    d.HidePreloader();
    EXPECT_FALSE(d.preloaderShown());
}

class PlatformAdsTest : public PlatformDeviceTest {
  protected:
    // The reply delay is set before Initialize so that its answer also takes one frame. The step
    // at the end lets initialisation finish, and each test starts with ads ready to load.
    void SetUp() override {
        PlatformDeviceTest::SetUp();
        ads().setReplyFrames(1);
        ads().Initialize({}, nullptr);
        StepFrames(1);
    }
    RewardedAds& ads() { return RewardedAds::Get(); }
    // Builds a listener that writes each callback to the log. Reward and close also carry the
    // frame number, so a test can tell whether they came in the same frame. The callbacks hold the
    // fixture pointer, so they must not run after the test has ended.
    RewardedAdListener Recorder() {
        RewardedAdListener l;
        l.onLoaded = [this] { log.push_back("loaded"); };
        l.onFailedToLoad = [this](const std::string&) { log.push_back("failedToLoad"); };
        l.onOpening = [this] { log.push_back("opening"); };
        l.onFailedToShow = [this](const std::string&) { log.push_back("failedToShow"); };
        l.onUserEarnedReward = [this] { log.push_back("reward@" + std::to_string(Time::frameCount())); };
        l.onClosed = [this] { log.push_back("closed@" + std::to_string(Time::frameCount())); };
        return l;
    }
    std::vector<std::string> log;
};

// Takes one ad per outcome from load to finish. A completed video gives the reward before the
// close, a skipped one closes without a reward, and a failed one reports failedToShow after the
// opening, with no close.
TEST_F(PlatformAdsTest, OutcomesGiveTheSdkCallbacksInOrder) {
    struct Case {
        AdOutcome outcome;
        std::vector<std::string> expect;
    };
    // Loaded at frame +1, opening at +2 (after Show), outcome answered at +3.
    for (const auto& c : {Case{AdOutcome::Completed, {"loaded", "opening", "reward@F", "closed@F"}},
                          Case{AdOutcome::Skipped, {"loaded", "opening", "closed@F"}},
                          Case{AdOutcome::Failed, {"loaded", "opening", "failedToShow"}}}) {
        log.clear();
        // With no automatic outcome the ad stays on screen however many frames pass, so the test
        // decides when the video ends.
        ads().setAutoFinish(std::nullopt);
        const auto id = ads().Load("unit", {}, Recorder());
        // Load returns an id at once, but the ad is not loaded until its reply frame. Show is
        // accepted after that step.
        EXPECT_FALSE(ads().IsLoaded(id));
        StepFrames(1);
        ASSERT_TRUE(ads().Show(id));
        EXPECT_FALSE(ads().Show(id)) << "an ad shows once";
        StepFrames(5);
        EXPECT_TRUE(ads().IsShowing(id)) << "without auto-finish the video plays until Finish";
        ASSERT_TRUE(ads().Finish(id, c.outcome));
        StepFrames(1);
        std::vector<std::string> expect = c.expect;
        // "@F" in the expected list stands for the current frame, which is not known when the list
        // is written. The F is cut off and the number added: at frame 12, "reward@F" becomes
        // "reward@12". Reward and close must therefore both fall in the one frame stepped after
        // Finish.
        for (auto& e : expect)
            if (e.ends_with("@F")) e = e.substr(0, e.size() - 1) + std::to_string(Time::frameCount());
        EXPECT_EQ(log, expect);
    }
}

TEST_F(PlatformAdsTest, FailuresAndAutoFinishAndDestroyedAds) {
    ads().setLoadFails(true);
    ads().Load("unit", {}, Recorder());
    // The second load runs with the injected failure off but no network, which is a separate
    // reason to fail. Both replies are due within the single step below.
    Network::Get().setReachability(NetworkReachability::NotReachable);
    ads().setLoadFails(false);
    ads().Load("unit", {}, Recorder());
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"failedToLoad", "failedToLoad"}));

    Network::Get().setReachability(NetworkReachability::ViaLocalAreaNetwork);
    log.clear();
    // Loading still succeeds here; the failure shows up at Show. The log then holds neither an
    // opening nor a close.
    ads().setShowFails(true);
    auto id = ads().Load("unit", {}, Recorder());
    StepFrames(1);
    ads().Show(id);
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "failedToShow"}));

    log.clear();
    ads().setShowFails(false);
    // With an outcome set, nobody calls Finish. The four entries are loaded, opening, reward and
    // closed, so index 2 is the reward.
    ads().setAutoFinish(AdOutcome::Completed, 3);
    id = ads().Load("unit", {}, Recorder());
    StepFrames(1);
    ads().Show(id);
    StepFrames(10);
    ASSERT_EQ(log.size(), 4u) << "auto-finish ends the video by itself";
    EXPECT_TRUE(log[2].starts_with("reward@"));

    log.clear();
    id = ads().Load("unit", {}, Recorder());
    // The ad is destroyed before its one-frame reply is due. Three steps go well past that point,
    // so an empty log means the load reply was dropped.
    ads().Destroy(id);
    StepFrames(3);
    EXPECT_TRUE(log.empty()) << "a destroyed ad answers nothing";
}

// A completed ad calls the reward and then the close in the same frame. Destroying the ad inside
// the reward callback must stop the close that would follow, and the ad must survive being removed
// in the middle of its own callbacks.
TEST_F(PlatformAdsTest, ListenerMayDestroyItsAdWhileItIsCalled) {
    ads().setAutoFinish(std::nullopt);
    RewardedAds::AdId id = 0;
    int closes = 0;
    RewardedAdListener l;
    // The id is captured by reference because Load returns it after the listener has been built.
    // The callback runs frames later, when the variable already holds the real id.
    l.onUserEarnedReward = [&] { ads().Destroy(id); };
    l.onClosed = [&] { ++closes; };
    id = ads().Load("unit", {}, l);
    StepFrames(1);
    ads().Show(id);
    StepFrames(1);
    ads().Finish(id, AdOutcome::Completed);
    StepFrames(2);
    EXPECT_EQ(closes, 0) << "a detached listener hears no close";
}

class PlatformStoreTest : public PlatformDeviceTest {
  protected:
    // The catalogue is keyed by the store's own ids, such as "gp.gems", while the game uses short
    // ids, such as "gems". Init supplies the mapping between the two. The catalogue has to be in
    // place before Init is called.
    void SetUp() override {
        PlatformDeviceTest::SetUp();
        store().setReplyFrames(1);
        store().SetCatalogue({{"gp.gems", 0.99, "$0.99", "USD", "Gems", "100 gems"},
                              {"gp.noads", 2.99, "$2.99", "USD", "No ads", ""}});
    }
    Store& store() { return Store::Get(); }
    // Starts the store with three products and a logging listener. "gp.unlisted" is deliberately
    // absent from the catalogue, which gives a product that is known but cannot be bought. Passing
    // false leaves the initialisation reply outstanding, so a test can act before the store is
    // ready.
    void Init(bool answer = true) {
        StoreListener l;
        l.onInitialized = [this] { log.push_back("ready"); };
        l.onInitializeFailed = [this](StoreInitFailure f) {
            log.push_back("initFailed" + std::to_string(int(f)));
        };
        l.onPurchase = [this](const StoreProduct& p) { log.push_back("bought " + p.definition.id); };
        // The failure reason is logged as its number, so the tests depend on the order of the
        // enum's values. UserCancelled, for example, appears as 4.
        l.onPurchaseFailed = [this](const StoreProduct& p, PurchaseFailure f) {
            log.push_back("failed " + p.definition.id + " " + std::to_string(int(f)));
        };
        store().Initialize({{"gems", "gp.gems", StoreProductType::Consumable},
                            {"noads", "gp.noads", StoreProductType::NonConsumable},
                            {"unlisted", "gp.unlisted", StoreProductType::Consumable}},
                           {}, l);
        if (answer) StepFrames(1);
    }
    std::vector<std::string> log;
};

TEST_F(PlatformStoreTest, ProductsPricesAndPurchaseFailures) {
    Init(false);
    // The purchase is judged when it is requested: its failure arrives after "ready" in the log,
    // and still carries the not-ready code 0.
    store().InitiatePurchase("gems");
    StepFrames(1);
    ASSERT_EQ(log, (std::vector<std::string>{"ready", "failed gems 0"}))
        << "buying before the store is ready fails";
    EXPECT_EQ(store().product("gems")->localizedPriceString, "$0.99");
    // A product without a catalogue entry is still returned, marked unavailable, whereas an id
    // that was never passed to Initialize returns nothing.
    EXPECT_FALSE(store().product("unlisted")->availableToPurchase);
    EXPECT_FALSE(store().product("other"));

    log.clear();
    // Three requests in one frame give three different answers in request order: the first gems
    // purchase succeeds, the repeat fails with code 1 because one is already under way, and the
    // unlisted product fails with code 2.
    store().InitiatePurchase("gems");
    store().InitiatePurchase("gems");
    store().InitiatePurchase("unlisted");
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"bought gems", "failed gems 1", "failed unlisted 2"}));
    EXPECT_TRUE(store().product("gems")->hasReceipt);

    log.clear();
    store().setPurchaseFailure(PurchaseFailure::UserCancelled);
    store().InitiatePurchase("noads");
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"failed noads 4"}));
}

TEST_F(PlatformStoreTest, OwnedProductsPersistAndRestoreReplaysThem) {
    Init();
    store().InitiatePurchase("noads");
    store().InitiatePurchase("gems");
    StepFrames(1);
    // Gems is confirmed and so used up, while noads is non-consumable and remains owned. The
    // restart then has one product of each kind to tell apart.
    store().ConfirmPendingPurchase("gems");
    Restart();
    // Reply delay and catalogue are set again after every restart in these tests, before Init.
    store().setReplyFrames(1);
    store().SetCatalogue(
        {{"gp.gems", 0.99, "$0.99", "USD", "Gems", ""}, {"gp.noads", 2.99, "$2.99", "USD", "", ""}});
    log.clear();
    Init();
    EXPECT_TRUE(store().product("noads")->hasReceipt) << "a non-consumable stays owned";
    EXPECT_FALSE(store().product("gems")->hasReceipt) << "a confirmed consumable is used up";

    log.clear();
    // Empty means the callback has not run, which a plain bool could not tell apart from a restore
    // that failed.
    std::optional<bool> restored;
    store().RestoreTransactions([&](bool ok) {
        log.push_back("restored");
        restored = ok;
    });
    StepFrames(1);
    // The owned product is replayed through the ordinary purchase callback before the restore
    // callback runs. Gems is missing from the replay because it was consumed.
    EXPECT_EQ(log, (std::vector<std::string>{"bought noads", "restored"}));
    EXPECT_EQ(restored, true);
    store().InitiatePurchase("noads");
    StepFrames(1);
    EXPECT_EQ(log.back(), "failed noads 6") << "an owned product is not sold twice";
}

TEST_F(PlatformStoreTest, AnUnconfirmedPurchaseStaysPendingUntilConfirmedAcrossARestart) {
    Init();
    store().InitiatePurchase("gems");
    StepFrames(1);
    ASSERT_TRUE(store().product("gems")->pendingTransaction);
    Restart();
    store().setReplyFrames(1);
    store().SetCatalogue({{"gp.gems", 0.99, "$0.99", "USD", "Gems", ""}});
    Init();
    auto gems = store().product("gems");
    ASSERT_TRUE(gems);
    EXPECT_TRUE(gems->pendingTransaction) << "the game died before it gave the goods";
    EXPECT_TRUE(gems->hasReceipt);
    // Confirming takes effect at once: no frame is stepped before the checks, nor before the
    // restart that follows. The confirmation must therefore already be part of what survives.
    store().ConfirmPendingPurchase("gems");
    EXPECT_FALSE(store().product("gems")->pendingTransaction);
    EXPECT_FALSE(store().product("gems")->hasReceipt) << "confirming consumes it";
    Restart();
    store().setReplyFrames(1);
    store().SetCatalogue({{"gp.gems", 0.99, "$0.99", "USD", "Gems", ""}});
    Init();
    EXPECT_FALSE(store().product("gems")->pendingTransaction)
        << "a confirmed purchase is not delivered again";
}

// Each case sets one cause of failure and expects exactly one log entry, so "ready" must not
// appear beside it. The restart at the top of the loop clears the previous case's fault; otherwise
// the offline state would carry over and hide the empty catalogue's code 1.
TEST_F(PlatformStoreTest, InitialisationFailures) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string expect;
    };
    const std::vector<Case> cases = {
        {"offline", [] { Network::Get().setReachability(NetworkReachability::NotReachable); }, "initFailed0"},
        {"empty catalogue", [this] { store().SetCatalogue({}); }, "initFailed1"},
        {"injected", [this] { store().setInitFailure(StoreInitFailure::AppNotKnown); }, "initFailed2"},
    };
    for (const auto& c : cases) {
        Restart();
        store().setReplyFrames(1);
        store().SetCatalogue({{"gp.gems", 0.99, "$0.99", "USD", "", ""}});
        log.clear();
        // The fault is applied after the normal catalogue is set and before Init, so it overrides
        // the good setup. In the other order the empty catalogue would be filled again.
        c.setUp();
        Init();
        EXPECT_EQ(log, std::vector<std::string>{c.expect}) << c.what;
        EXPECT_FALSE(store().initialized()) << c.what;
        EXPECT_TRUE(store().products().empty()) << c.what;
    }
}

TEST_F(PlatformDeviceTest, RecordersKeepWhatTheyReceiveInMemoryAndOnDisk) {
    auto& analytics = Analytics::Get();
    EXPECT_TRUE(analytics.CustomEvent("LevelCompleted", {{"level_name", std::string("route-1-Story")},
                                                         {"num_of_tries_to_complete", 2},
                                                         {"bad", std::numeric_limits<float>::quiet_NaN()}}));
    // An event without a name is refused and leaves no trace: the memory list and the file each
    // still hold one entry.
    EXPECT_FALSE(analytics.CustomEvent(""));
    ASSERT_EQ(analytics.events().size(), 1u);
    auto lines = Lines((fs::path(dataDir()) / "platform" / "analytics.log").string());
    ASSERT_EQ(lines.size(), 1u);
    // The log holds one JSON document per line, so each line is parsed by itself. The crash
    // metadata below is a single document and is parsed whole.
    auto line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line["parameters"]["num_of_tries_to_complete"], 2);
    // JSON has no NaN, and the JSON library writes one as null, so the value has to be replaced
    // before it is written.
    EXPECT_EQ(line["parameters"]["bad"], 0) << "NaN is never written as null";

    CrashMetadata::Get().Set("game_version", "1.0.0(1)");
    auto crash =
        nlohmann::json::parse(std::ifstream(fs::path(dataDir()) / "platform" / "crash-metadata.json"));
    EXPECT_EQ(crash["game_version"], "1.0.0(1)");

    auto& reports = UserReports::Get();
    reports.TakeScreenshot(2048, 2048);
    reports.TakeScreenshot(512, 512);
    std::optional<UserReport> made;
    // The report is passed by reference, so it is copied into the optional to be edited and sent
    // after the callback returns. The callback runs after replyFrames() frames.
    reports.CreateReport({}, [&](const UserReport& r) { made = r; });
    StepFrames(reports.replyFrames());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->screenshotCount, 2);
    EXPECT_EQ(made->deviceMetadata.at(0), (NameValue{"Platform", Application::platform()}));
    made->summary = "abcd1234";
    made->attachments.push_back({"save", "SaveSlot_mess.json", "text/plain", {'h', 'i'}});

    std::vector<bool> done;
    // The failing send is answered before the switch is turned off, so the two results arrive
    // separately as false and then true. The same report is sent both times.
    reports.setSendFails(true);
    reports.SendReport(*made, {}, nullptr, [&](bool ok) { done.push_back(ok); });
    StepFrames(reports.replyFrames());
    reports.setSendFails(false);
    reports.SendReport(*made, {}, nullptr, [&](bool ok) { done.push_back(ok); });
    StepFrames(reports.replyFrames());
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
    ASSERT_EQ(reports.received().size(), 1u) << "a failed send is not kept";
    lines = Lines((fs::path(dataDir()) / "platform" / "user-reports.log").string());
    ASSERT_EQ(lines.size(), 1u);
    line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line["summary"], "abcd1234");
    // Attachment bytes are written as Base64. 'h' and 'i' are 0x68 and 0x69; their bits regroup
    // into 26, 6 and 36, giving "aGk" and one "=" of padding.
    EXPECT_EQ(line["attachments"][0]["data"], "aGk=");
}

}  // namespace
