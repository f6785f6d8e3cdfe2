// The version check against a loopback web API: the form it posts, what each reply sets, and
// the failures (malformed text, silence, a refused connection) that leave the defaults.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "frame/StartupFixture.h"
#include "game/frame/Global.h"
#include "game/playerdata/ItemData.h"
#include "game/town/GameIdle.h"

using engine::Log;

namespace {

class VersionCheck : public StartupFixture {};

TEST_F(VersionCheck, PostsTheFormAndAppliesAFullReply) {
    // Set before StartUp because the server reads reply_ when the request arrives. A success of 0
    // is what marks an update as available.
    reply_ =
        R"({"success":0,"result":{"force":"true","gameSettings":{"upload_save_file":"true","division_leaderboard_threshold":7},
        "event":"valentine","loveDuration":{"end":"02/20/2026 00:00:00"},"reward":"01/15/2026 12:00:00"}})";
    InitController* init = StartUp();
    // 340 is reported only when the check is over, so everything the reply sets can be read from
    // here on.
    ASSERT_TRUE(StepUntil([&] { return Reported(340.0f); }));
    EXPECT_EQ(lastPath_, "/quillora/live/satchelier/getversion.php");
    // The brackets of version 1.0.0(1) arrive percent-encoded as %28 and %29.
    EXPECT_EQ(lastForm_, "t=android&v=1.0.0%281%29&c=0");
    EXPECT_TRUE(init->updateAvailable);
    EXPECT_TRUE(init->forceUpdate);
    EXPECT_EQ(init->gameSettings.value("upload_save_file", ""), "true");
    EXPECT_EQ(init->gameSettings.value("division_leaderboard_threshold", 0), 7);
    EXPECT_EQ(Global::specialEvent, "valentine");
    EXPECT_EQ(Global::specialEventTime, "02/20/2026 00:00:00");
    // The date is read month first and as UTC, then kept as text in milliseconds: 12:00 on 15
    // January 2026 is 1768478400 s, times 1000.
    EXPECT_EQ(GameIdle::startGameServerTime(), "1768478400000");
}

TEST_F(VersionCheck, RepliesChangeOnlyWhatTheyCarry) {
    struct Case {
        const char* reply;
        bool update, force;
        const char* eventTime;
        const char* serverTime;
    };
    // Only the boolean true or the exact text "true" forces an update; "TRUE" and 1 do not. A
    // result that is not an object still leaves the update flag set, whereas a reply cut off in
    // the middle sets nothing, although its success of 0 can be read. An empty reward leaves the
    // server time empty.
    const Case cases[] = {
        {R"({"success":1})", false, false, "", ""},
        {R"({"success":0,"result":{"force":true}})", true, true, "", ""},
        {R"({"success":0,"result":{"force":"TRUE"}})", true, false, "", ""},
        {R"({"success":0,"result":{"force":1}})", true, false, "", ""},
        {R"({"success":1,"result":{"event":"summer"}})", false, false, "", ""},
        {R"({"success":1,"result":{"reward":""}})", false, false, "", ""},
        {R"({"success":0,"result":"not an object"})", true, false, "", ""},
        {R"({"success":0,"result":{"force":true)", false, false, "", ""},
        {"", false, false, "", ""},
    };
    InitController* init = StartUp();
    // Start-up's own check has to finish first, so that its reply cannot arrive between the calls
    // made by hand below.
    ASSERT_TRUE(StepUntil([&] { return Reported(340.0f); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // One controller serves all cases, and a reply leaves alone what it does not carry, so the
        // values must be put back before each case.
        init->updateAvailable = init->forceUpdate = false;
        Global::specialEventTime = "stale";
        GameIdle::StartGameServerTime("");
        init->VersionCheckOnComplete(c.reply);
        EXPECT_EQ(init->updateAvailable, c.update);
        EXPECT_EQ(init->forceUpdate, c.force);
        // A reply with an event but no end date clears the time to empty; one without an event
        // must leave the marker as it was.
        if (std::string(c.reply).find("event") != std::string::npos)
            EXPECT_EQ(Global::specialEventTime, c.eventTime);
        else
            EXPECT_EQ(Global::specialEventTime, "stale");
        EXPECT_EQ(GameIdle::startGameServerTime(), c.serverTime);
    }
}

TEST_F(VersionCheck, EventItemExpiryIsSetOnlyForACatalogueItem) {
    InitController* init = StartUp();
    ASSERT_TRUE(StepUntil([&] { return Reported(340.0f); }));
    ASSERT_TRUE(init->curItemData());
    ASSERT_FALSE(init->curItemData()->items.empty());
    auto item = init->curItemData()->items.front();
    // The reply carries only the part of the id after the dash. For an id without one, find gives
    // npos, npos + 1 wraps to 0 and the whole id is used.
    const std::string number = item->id.substr(item->id.find('-') + 1);
    init->VersionCheckOnComplete(R"({"success":1,"result":{"event":"e","loveline":{"obj":")" + number +
                                 R"(","line":"01/15/2026 12:00:00"}}})");
    EXPECT_EQ(item->expiryUnix, "1768478400000");
    init->VersionCheckOnComplete(
        R"({"success":1,"result":{"event":"e","loveline":{"obj":"99999","line":"01/16/2026 12:00:00"}}})");
    // The second reply names no item of the catalogue and carries a later date, so an unchanged
    // value shows that it touched nothing.
    EXPECT_EQ(item->expiryUnix, "1768478400000");
}

TEST_F(VersionCheck, SilenceForFiveSecondsLeavesTheDefaultsAndStartUpGoesOn) {
    // Must be set before StartUp, which reads it to stop the HTTP service from waiting for the
    // delivery; the handler reads it too, to hold back its reply.
    silent_ = true;
    InitController* init = StartUp();
    ASSERT_TRUE(StepUntil([&] { return Reported(336.0f); }));
    StepFrames(1);  // the check is posted a frame after the save-slot repair
    // Makes sure the request has reached the server, so what follows is a timeout on a silent
    // server and not a request that was never sent.
    ASSERT_TRUE(server_.WaitForBlockedHandler());
    StepFrames(290);  // 4.8 s
    EXPECT_FALSE(Reported(340.0f));
    // 290 frames at 1/60 s were about 4.8 s; up to 30 more reach 5.3 s, so the limit of 5 s must
    // fall inside this window.
    ASSERT_TRUE(StepUntil([&] { return Reported(340.0f); }, 30));
    EXPECT_TRUE(init->gameSettings.is_object() && init->gameSettings.empty());
    EXPECT_FALSE(init->updateAvailable);
    EXPECT_EQ(GameIdle::startGameServerTime(), "");
    EXPECT_TRUE(Log::Contains("Version check failed (timeout)"));
    // No frame is stepped after 340 was seen, so the steps up to 360 must have been reported in
    // that same frame.
    EXPECT_TRUE(Reported(360.0f));
}

TEST_F(VersionCheck, ARefusedConnectionIsLoggedAndStartUpGoesOn) {
    // Replaces the loopback address from SetUp, and so must come before StartUp. Nothing is
    // expected to listen on port 1, so the connection is refused without waiting for the timeout.
    engine::Settings::Get().Set("webApi.host", "http://127.0.0.1:1/");
    InitController* init = StartUp();
    ASSERT_TRUE(StepUntil([&] { return Reported(360.0f); }));
    EXPECT_TRUE(Log::Contains("Version check failed"));
    EXPECT_TRUE(init->gameSettings.empty());
}

}  // namespace
