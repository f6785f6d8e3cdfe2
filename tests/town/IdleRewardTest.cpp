// Idle rewards on the stepped clock and the fixed date, with a loopback time server: the reward
// figures, the stamps, when the server is asked, its replies, collecting, the hate charge, the
// notifications set on pause and the main controller's pause and focus calls.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/playerdata/CharData.h"
#include "game/services/BaseNotificationsController.h"
#include "game/town/GameIdle.h"
#include "game/town/RankingController.h"
#include "game/town/UIGameIdle.h"
#include "game/town/UIIndicatorController.h"
#include "support/LoopbackServer.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Milliseconds in a minute: the stamps and the spans handed to GameIdle are in milliseconds, the
// cases in minutes.
constexpr std::int64_t kMinute = 60000;
constexpr const char* kServerPath = "//quillora/live/satchelier/getservice.php";

// Puts the idle reward's parts into a battle scene at a fixed date and answers its time requests
// from a loopback server. A test sets reply_, status_ and silent_, starts a request, calls
// Answer() and then looks at the flags, the stamps and the popup.
class IdleRewardTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The date stands at 10:00 until a test sets it again, so stamps can be compared to the
        // exact millisecond. Stepping moves the frames and the time-outs, not this date.
        engine::Clock::SetFixed(DateTime::FromParts(2026, 1, 15, 10, 0, 0).ToUnixMs());
        // Without this unlock SaveCurrentTime writes no stamp, which one test below checks by
        // switching it off.
        slot->offlineBonus = true;
        slot->level = 10;
        idle = engine::GameObject::Create("GameIdle")->AddComponent<GameIdle>();
        auto* popupGo = engine::GameObject::Create("Idle");
        popup = popupGo->AddComponent<UIGameIdle>();
        popup->content = engine::Ref<engine::Text>(
            engine::GameObject::Create("Message", popupGo)->AddComponent<engine::Text>());
        idle->gameIdleObj = engine::Ref<UIGameIdle>(popup);
        bubbles = engine::GameObject::Create("Bubbles")->AddComponent<UIIndicatorController>();
        ranking = engine::GameObject::Create("Ranking")->AddComponent<RankingController>();
        notes = engine::GameObject::Create("Notes")->AddComponent<AndroidNotificationsController>();
        // Both flags are static and outlive the GameIdle object, so values left by an earlier test
        // would decide whether the server is asked in this one.
        GameIdle::collectedIdleReward() = false;
        GameIdle::hasReward() = false;

        server_.server().Get(kServerPath, [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the handler can block, so a request that gets no answer in time is
            // counted too.
            ++asked_;
            if (silent_) server_.WaitForRelease();
            if (status_ != 200) res.status = status_;
            res.set_content(reply_, "application/json");
        });
        engine::Settings::Get().Set("webApi.host", server_.Url("/"));
    }
    void TearDown() override {
        // Released first, so that a handler still blocked in WaitForRelease can finish before the
        // scene and the server go away.
        server_.Release();
        BattleFixture::TearDown();
    }

    static std::string Reply(const std::string& date) {
        return R"({"success":0,"result":{"reward":")" + date + R"("}})";
    }
    /// Steps until the request has been answered (or timed out on the stepped clock).
    void Answer() {
        // Returns at once when nothing is pending, which is how the tests show that no request was
        // made. Otherwise each round gives the real transfer a short wait and then steps 0.05 s,
        // at most 400 times or 20 s of stepped time, so a request that never ends cannot hang the
        // test.
        auto* http = rt().GetService<engine::net::HttpService>();
        for (int i = 0; i < 400 && http->pendingCount() > 0; ++i) {
            http->WaitForFinishedTransfer(20);
            Step(0.05);
        }
    }
    /// Mira's record in the slot (the one the game finds first), made when there is none.
    std::shared_ptr<NPC::Save> MiraSave(const NPC& mira) {
        for (const auto& s : slot->npcSaves)
            if (s && s->prefabID == "mira") return s;
        auto save = std::make_shared<NPC::Save>(mira);
        slot->npcSaves.push_back(save);
        return save;
    }
    // A missing key reads as "", so a stamp that was deleted and one that was never written look
    // the same here.
    static std::string Pref(const char* key) { return engine::PlayerPrefs::GetString(key, ""); }

    GameIdle* idle = nullptr;
    UIGameIdle* popup = nullptr;
    UIIndicatorController* bubbles = nullptr;
    RankingController* ranking = nullptr;
    AndroidNotificationsController* notes = nullptr;
    testing_support::LoopbackServer server_;
    std::string reply_;
    int status_ = 200;
    // The server's handler uses these two on its own thread while the test goes on, hence the
    // atomics.
    std::atomic<int> asked_{0};
    std::atomic<bool> silent_{false};
};

TEST_F(IdleRewardTest, TheRewardFollowsTheRankTheLevelAndTheCap) {
    struct Case {
        double minutes;
        int rank, level;
        int units, coins, exp;
    } const cases[] = {
        {47, 1, 10, 9, 900, 306},      // the first unit every 5 minutes
        {600, 5, 30, 40, 8000, 4960},  // capped at 3 h + 4 x 6 min = 204 min
        {5, 1, 1, 1, 100, 21},         // 21.4 floored
        {4.99, 1, 1, 0, 0, 0},         // below one unit
        {-47, 1, 10, 0, 0, 0},         // a server clock behind the stamp pays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        slot->rank = c.rank;
        slot->level = c.level;
        const GameIdleInfo info = idle->ComputeReward(static_cast<std::int64_t>(c.minutes * kMinute));
        EXPECT_EQ(info.minutes, c.units);
        EXPECT_EQ(info.coinGained, c.coins);
        EXPECT_EQ(info.expGained, c.exp);
        // A reward of at least one unit lists two items, coins first and experience second; below
        // that the list stays empty.
        EXPECT_EQ(info.itemList.size(), c.units > 0 ? 2u : 0u);
        if (c.units > 0) {
            EXPECT_EQ(info.itemList[0].type, ItemData::CraftReq::Type::coin);
            EXPECT_EQ(info.itemList[1].type, ItemData::CraftReq::Type::exp);
        }
        // Deleted first, so the check below proves that this call wrote the stamp, also in the
        // rows that pay nothing.
        engine::PlayerPrefs::DeleteKey(GameIdle::TIME_KEY_UNIX);
        idle->CalculateIdleReward(static_cast<std::int64_t>(c.minutes * kMinute));
        EXPECT_EQ(GameIdle::hasReward(), c.units > 0);
        EXPECT_EQ(Pref(GameIdle::TIME_KEY_UNIX), std::to_string(engine::Clock::UtcNowMs()))
            << "stamped again";
    }
    slot->rank = 1000;  // a damaged save: read as the top step
    // The cap is 3 hours plus 6 minutes for each rank above the first. Rank 1000 is held at 35
    // such steps: 180 + 35 x 6 = 390 minutes.
    EXPECT_FLOAT_EQ(idle->DurationCap(), (3.0f + 35 * 0.1f) * 60.0f);
}

TEST_F(IdleRewardTest, StampsNeedTheUnlockAndCarryTheServersClock) {
    slot->offlineBonus = false;
    GameIdle::SaveCurrentTime(false);
    EXPECT_EQ(Pref(GameIdle::TIME_KEY_UNIX), "") << "idle rewards locked";
    slot->offlineBonus = true;
    // The second reason for not stamping: the unlock is back, but saving is switched off.
    init->dontSave = true;
    GameIdle::SaveCurrentTime(false);
    EXPECT_EQ(Pref(GameIdle::TIME_KEY_UNIX), "");
    init->dontSave = false;

    const std::int64_t device = engine::Clock::UtcNowMs();
    GameIdle::StartGameServerTime(std::to_string(device - 3 * kMinute));  // the server runs 3 min behind
    engine::Clock::SetFixed(device + 10 * kMinute);
    GameIdle::SaveCurrentTime(false);
    EXPECT_EQ(Pref(GameIdle::TIME_KEY_UNIX), std::to_string(device + 10 * kMinute));
    // The server's time is its anchor plus what has passed on the device since: -3 + 10 = 7
    // minutes after `device`, while the device's own stamp is 10 minutes after it.
    EXPECT_EQ(Pref(GameIdle::TIME_KEY_SERVER_UNIX), std::to_string(device + 7 * kMinute));

    engine::PlayerPrefs::SetString(GameIdle::TIME_KEY_UNIX, "yesterday");
    EXPECT_EQ(GameIdle::GetTimeSpan(false, false), 0) << "a damaged stamp counts as absent";
    // Digits only, but too many for 64 bits: an overflowing stamp has to give a span of 0 just as
    // text does, not an exception.
    engine::PlayerPrefs::SetString(GameIdle::TIME_KEY_SERVER_UNIX, "9999999999999999999999");
    EXPECT_EQ(idle->GetServerTimeSpan(device, false), 0);
}

TEST_F(IdleRewardTest, TheServerIsAskedOnTheFirstEntryAndWhenNoRewardWaits) {
    reply_ = Reply("01/15/2026 10:00:00");
    GameIdle::fromMenu() = false;
    // The argument's type picks the overload: a bool goes the way that may ask the server, while a
    // std::int64_t, as in the tests that pass minutes, pays for that span directly.
    idle->CalculateIdleReward(true);
    Answer();
    EXPECT_EQ(asked_, 0) << "a later town entry relies on focus changes";
    GameIdle::fromMenu() = true;
    idle->CalculateIdleReward(true);
    Answer();
    EXPECT_EQ(asked_, 1);

    GameIdle::hasReward() = true;
    idle->CalculateIdleReward(false);
    Answer();
    EXPECT_EQ(asked_, 1) << "a waiting reward is not replaced";
    // hasReward is still true here, so it is the collected flag alone that lets the server be
    // asked again.
    GameIdle::collectedIdleReward() = true;
    idle->CalculateIdleReward(false);
    Answer();
    EXPECT_EQ(asked_, 2);
}

TEST_F(IdleRewardTest, RepliesAnchorTheClockOnlyInTheServersDateForms) {
    struct Case {
        const char* name;
        std::string reply;
        int status;
        bool silent, reward;
        const char* anchor;  // "" cleared, "keep" unchanged, else the new anchor
    };
    const std::string anchor10 = std::to_string(DateTime::FromParts(2026, 1, 15, 10, 0, 0).ToUnixMs());
    const std::string at1047 = std::to_string(DateTime::FromParts(2026, 1, 15, 10, 47, 0).ToUnixMs());
    // A reply that arrives but holds no usable date leaves the anchor as it was, whereas a failed,
    // timed-out or oversized transfer clears it. None of these gives a reward.
    const Case cases[] = {
        {"month first", Reply("01/15/2026 10:47:00"), 200, false, true, "new"},
        {"day first", Reply("15/1/2026 10:47:00 AM"), 200, false, true, "new"},
        {"another form", Reply("2026-01-15T10:47:00Z"), 200, false, false, "keep"},
        {"empty", "", 200, false, false, "keep"},
        {"not an object", "[1,2]", 200, false, false, "keep"},
        {"empty reward", Reply(""), 200, false, false, "keep"},
        {"http error", Reply("01/15/2026 10:47:00"), 500, false, false, ""},
        {"time-out", Reply("01/15/2026 10:47:00"), 200, true, false, ""},
        {"oversized",
         R"({"result":{"reward":"01/15/2026 10:47:00"},"pad":")" + std::string(8000, 'x') + "\"}", 200, false,
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a stamp and an anchor at 10:00, so a server time of 10:47 means 47
        // minutes away, or 9 units. The flags are cleared because the case before may have set
        // them.
        engine::PlayerPrefs::SetString(GameIdle::TIME_KEY_SERVER_UNIX, anchor10);
        GameIdle::StartGameServerTime(anchor10);
        GameIdle::hasReward() = false;
        GameIdle::collectedIdleReward() = false;
        reply_ = c.reply;
        status_ = c.status;
        silent_ = c.silent;
        if (c.silent)
            rt().GetService<engine::net::HttpService>()->SetDeliveryWaitLimit(std::chrono::milliseconds(0));
        idle->GetServerTime();
        if (c.silent) {
            // 305 steps of 0.05 s make 15.25 s on the stepped clock, just past 15 s. Answer() is
            // not used, since the handler holds its reply until the fixture lets it go.
            for (int i = 0; i < 15 * 20 + 5; ++i) Step(0.05);
        } else {
            Answer();
        }
        EXPECT_EQ(GameIdle::hasReward(), c.reward);
        if (c.reward) {
            EXPECT_EQ(popup->localInfo->minutes, 9) << "47 minutes away";
        }
        const std::string expected = std::string(c.anchor) == "new"    ? at1047
                                     : std::string(c.anchor) == "keep" ? anchor10
                                                                       : std::string();
        EXPECT_EQ(GameIdle::startGameServerTime(), expected);
    }
}

TEST_F(IdleRewardTest, TheMessageNamesTheCountInEachLanguage) {
    struct Case {
        engine::SystemLanguage language;
        int units;
        const char* verbId;  // "" for none
        const char* countId;
    } const cases[] = {
        {engine::SystemLanguage::English, 1, "was", "game_idle_derezizeva"},
        {engine::SystemLanguage::English, 9, "were", "game_idle_derezizeva"},
        {engine::SystemLanguage::French, 9, "were", "game_idle_derezizeva_plural"},
        {engine::SystemLanguage::German, 1, "was", "game_idle_derezizeva"},
        {engine::SystemLanguage::Japanese, 9, "", "game_idle_derezizeva_plural"},
    };
    LocalizationManager* lm = LocalizationManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // The language is loaded by a routine, so a frame is stepped before any text is looked up.
        lm->StartRoutine(lm->LoadLanguage(c.language));
        Step(kFrame);
        GameIdleInfo info;
        info.minutes = c.units;
        // An empty verb id stands for a language whose sentence has no verb to fill in; an empty
        // text then takes its place.
        const std::string verb = *c.verbId ? lm->GetLocalText(c.verbId) : std::string();
        // The count id differs by language as well as by number: 9 units use the plain id in
        // English but the plural one in French and Japanese.
        const std::string count =
            LocalizationManager::GetPluralTextWithAmt(static_cast<float>(c.units), c.countId, false);
        EXPECT_EQ(
            popup->GetContentText(info),
            lm->GetLocalText("game_idle_derezizeva_text", {count, verb, ranking->LocalizedRankingName()}));
        // An id that found no text would show up by its own prefix, even if both sides of the
        // comparison above held the same one.
        EXPECT_EQ(popup->GetContentText(info).find("game_idle"), std::string::npos)
            << "every id is localized";
    }
}

TEST_F(IdleRewardTest, CollectingGrantsOnceAndExperienceOpensTheResultInTheTown) {
    slot->rank = 1;
    slot->level = 10;
    const int coins = slot->coin;
    const int derezizeva = slot->totalDerezizeva;
    idle->CalculateIdleReward(47 * kMinute);
    ASSERT_TRUE(GameIdle::hasReward());
    // The running total grows by the 9 units as soon as the reward is computed, before anything is
    // collected; coins and experience wait for CollectReward.
    EXPECT_EQ(slot->totalDerezizeva, derezizeva + 9);
    // Set to zero so that the 306 below is the whole gain. Both figures are those of 47 minutes at
    // rank 1 and level 10 in the reward table above.
    knight->accEXP = 0;
    popup->CollectReward();
    EXPECT_EQ(slot->coin, coins + 900);
    EXPECT_EQ(knight->accEXP, 306);
    EXPECT_FALSE(GameIdle::hasReward());
    EXPECT_TRUE(GameIdle::collectedIdleReward());
    EXPECT_EQ(result->CurState(), UIResultController::State::LEVEL_UP)
        << "the result screen shows the experience";
    popup->CollectReward();
    EXPECT_EQ(slot->coin, coins + 900) << "a second press grants nothing";
    EXPECT_EQ(knight->accEXP, 306);
    // The same span that paid before now pays nothing, because the collected flag is set. Losing
    // focus clears it, as the last test shows.
    idle->CalculateIdleReward(47 * kMinute);
    EXPECT_FALSE(GameIdle::hasReward()) << "collected: nothing more until focus is lost";
}

TEST_F(IdleRewardTest, HateGrowsWithTheTimeSinceTheLastTalk) {
    std::shared_ptr<CharData> chars = init->_curCharData;
    CharData::NPCPtr mira = chars->GetNPCDataByPrefabID("mira");
    ASSERT_TRUE(mira && mira->dateable.isDateable);
    mira->dateable.hateThreshold = 10;
    std::shared_ptr<NPC::Save> save = MiraSave(*mira);
    const std::int64_t now = engine::Clock::UtcNowMs();
    struct Case {
        double minutesAgo;
        float charge;
    } const cases[] = {{70, 1.0f}, {69.4, 0.5f}, {29.6, 0.5f}, {29.4, 0.25f}, {10, 0.25f}, {9.4, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutesAgo);
        save->lastInteractedUnix = std::to_string(now - static_cast<std::int64_t>(c.minutesAgo * kMinute));
        idle->CalculateGirlHate();
        EXPECT_FLOAT_EQ(save->hateCharge, c.charge);
    }
    // No row above gives 0.75, so finding it again shows that the charge was left alone and not
    // worked out anew.
    save->hateCharge = 0.75f;
    save->lastInteractedUnix = "";
    idle->CalculateGirlHate();
    EXPECT_FLOAT_EQ(save->hateCharge, 0.75f) << "never met: kept";
    save->lastInteractedUnix = "not a time";
    idle->CalculateGirlHate();
    EXPECT_FLOAT_EQ(save->hateCharge, 0.75f) << "a damaged stamp counts as never";
}

TEST_F(IdleRewardTest, PauseSetsTheIdleAndTheNpcNotifications) {
    std::shared_ptr<CharData> chars = init->_curCharData;
    CharData::NPCPtr mira = chars->GetNPCDataByPrefabID("mira");
    ASSERT_TRUE(mira);
    std::shared_ptr<NPC::Save> save = MiraSave(*mira);
    const std::int64_t now = engine::Clock::UtcNowMs();
    save->lastInteractedUnix = std::to_string(now);
    slot->tut_notification_permission = true;
    auto& service = engine::platform::LocalNotifications::Get();

    slot->notificationAll = false;
    main->OnApplicationPause(true);
    EXPECT_TRUE(service.pending().empty()) << "notifications switched off";

    slot->notificationAll = true;
    // The alert is due after three quarters of the threshold: 10 gives 7.5 and 2 gives 1.5
    // minutes, which become 8 and 2.
    for (const auto& [threshold, minutes] : {std::pair{10, 8}, std::pair{2, 2}}) {
        SCOPED_TRACE(threshold);
        mira->dateable.hateThreshold = threshold;  // 7.5 and 1.5 go to the even minute
        service.CancelAll();
        main->OnApplicationPause(true);
        // The loop checks only the notifications it finds, so these flags are needed to fail the
        // test when one of the two is missing.
        bool angry = false, full = false;
        for (const auto& n : service.pending()) {
            if (n.id == save->AngryNotificationID()) {
                angry = true;
                EXPECT_EQ(n.fireAtUtcMs, now + minutes * kMinute);
            }
            if (n.id == slot->notificationGameIdleID) {
                full = true;
                EXPECT_EQ(n.fireAtUtcMs, now + 180 * kMinute) << "the rank-1 cap";
            }
        }
        EXPECT_TRUE(angry);
        EXPECT_TRUE(full);
    }
    EXPECT_EQ(Pref(GameIdle::TIME_KEY_UNIX), std::to_string(now)) << "the pause stamps the time";

    // The threshold is still 2 from the loop, so the alert was due 2 minutes after the talk, 98
    // minutes ago. Pausing must not schedule it.
    save->lastInteractedUnix = std::to_string(now - 100 * kMinute);
    service.CancelAll();  // as regaining focus does
    main->OnApplicationPause(true);
    for (const auto& n : service.pending())
        EXPECT_NE(n.id, save->AngryNotificationID())
            << "already past: not set " << n.text << " " << n.fireAtUtcMs - now;
}

TEST_F(IdleRewardTest, FocusLossStampsAndRegainCancelsThenAsks) {
    reply_ = Reply("01/15/2026 10:47:00");
    auto& service = engine::platform::LocalNotifications::Get();
    // Put in place only to be cancelled: it shows that regaining focus empties the list.
    service.Schedule(5, "t", "m", "", 600);
    // The anchor equals the device's time, so both stamps written on losing focus come out the
    // same.
    GameIdle::StartGameServerTime(std::to_string(engine::Clock::UtcNowMs()));
    GameIdle::collectedIdleReward() = true;
    // Losing focus clears the collected flag and writes the stamps at 10:00. Both matter for the
    // regain below, where a reply of 10:47 then counts as 47 minutes and can pay.
    rt().BroadcastApplicationFocus(false);
    EXPECT_FALSE(GameIdle::collectedIdleReward());
    EXPECT_EQ(Pref(GameIdle::TIME_KEY_SERVER_UNIX), std::to_string(engine::Clock::UtcNowMs()));
    EXPECT_EQ(Pref(GameIdle::TIME_KEY_UNIX), std::to_string(engine::Clock::UtcNowMs()));

    rt().BroadcastApplicationFocus(true);
    EXPECT_TRUE(service.pending().empty()) << "cancelled before anything else";
    Answer();
    EXPECT_EQ(asked_, 1);
    EXPECT_TRUE(GameIdle::hasReward()) << "47 minutes on the server's clock";
}

}  // namespace
