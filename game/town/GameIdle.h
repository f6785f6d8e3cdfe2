#pragma once
// Idle rewards: time away, measured on the server's clock, yields coins and experience up to a
// cap that grows with the knight's rank; the same service refreshes the dateable NPCs' hate charge
// and schedules the idle notification on pause.
//
// Rules:
// - The anchor (server time and device time at the last good server answer), the reward flags and
//   fromMenu live with the runtime, not the component: the version check anchors the clock at
//   start-up, before the scene's GameIdle may exist, and tests reset them with the runtime.
// - The stamps are Unix-millisecond texts in the preferences; a stamp that is not a number counts
//   as absent (one log line), so a damaged preference never throws and never pays.
// - A server time earlier than the server stamp (a clock set back) pays nothing and re-stamps.
// - The server-time request is a GET on the engine's HTTP service (its transport rule, 15 s on
//   the unscaled clock, a reply cap); its reply is read only in the two server date forms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/net/Request.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

class UIGameIdle;

/// One computed reward: `minutes` is the count of reward units (derezizeva delivered).
class GameIdleInfo {
  public:
    std::int32_t minutes = 0;
    std::int32_t coinGained = 0;
    std::int32_t expGained = 0;
    std::vector<ItemData::CraftReq> itemList;
    std::string extraString;
};

class GameIdle : public Singleton<GameIdle> {
  public:
    static constexpr std::int32_t TIMEOUT_THRESHOLD = 15;
    static constexpr const char* TIME_KEY = "LAST_IDLE_TIME";
    static constexpr const char* TIME_KEY_SERVER = "LAST_IDLE_TIME_SERVER";
    static constexpr const char* TIME_KEY_UNIX = "LAST_IDLE_TIME_UNIX";
    static constexpr const char* TIME_KEY_SERVER_UNIX = "LAST_IDLE_TIME_SERVER_UNIX";
    static constexpr const char* DATE_TIME_FORMAT = "MM/dd/yyyy HH:mm:ss";
    /// The reply cap of the server-time request; its answer is a few dozen bytes.
    static constexpr std::size_t kMaxReplyBytes = 4096;

    /// The last measured difference, in milliseconds.
    std::int64_t loadedTimeDiff = 0;
    float timeThreshold = 5.0f;
    bool toCheck = true;
    float coinBase = 100.0f;
    float coinMultiplier = 25.0f;
    float expBase = 20.0f;
    float expMultiplier = 5.0f;
    float timeCap = 3.0f;
    engine::Ref<UIGameIdle> gameIdleObj;
    std::int32_t totalIdleTime = 0;

    // ---- state shared with the start-up (lives with the runtime) ----
    /// Set while the first town entry after start-up runs.
    static bool& fromMenu();
    /// A computed idle reward waits to be collected.
    static bool& hasReward();
    static bool HasReward() { return hasReward(); }
    /// The last reward was collected and the app has not lost focus since.
    static bool& collectedIdleReward();
    /// Anchors the server time: "" clears it; a text that is not a number anchors device now.
    static void StartGameServerTime(const std::string& value);
    /// The server's time at the last anchoring as Unix-millisecond text; "" when none.
    static const std::string& startGameServerTime();
    static const std::string& startGameDeviceTime();
    static std::int64_t startGameServerTimeValue();
    static std::int64_t startGameDeviceTimeValue();

    // ---- stamps ----
    /// Deletes the device stamp (a save was deleted or replaced); the server stamp stays.
    static void DeleteIdleTime();
    /// Writes the stamps (not with dontSave, without a save slot or before idle rewards unlock).
    static void SaveCurrentTime(bool debug);
    /// The device stamp, or device now when absent.
    static std::string GetSavedTime();
    /// The server stamp, or "" when absent.
    static std::string GetServerSavedTime();
    /// Milliseconds from the device stamp to now; 0 when checkFromMenu and not fromMenu, and for
    /// a stamp that is not a number (logged once).
    static std::int64_t GetTimeSpan(bool checkFromMenu, bool debug);
    /// Milliseconds from the server stamp to `serverNowMs`; 0 when the stamp is empty or bad.
    std::int64_t GetServerTimeSpan(std::int64_t serverNowMs, bool debug);

    // ---- the reward ----
    /// Minutes of absence that still pay: (timeCap + (rank - 1) x 0.1) x 60.
    float DurationCap() const;
    /// Asks the server when due: with checkFromMenu only on the first town entry after start-up,
    /// without it when no reward waits or the last one was collected.
    void CalculateIdleReward(bool checkFromMenu);
    /// Computes and offers the reward for an idle span in milliseconds.
    void CalculateIdleReward(std::int64_t idleMs);
    /// The reward for an idle span without offering it (nothing is changed).
    GameIdleInfo ComputeReward(std::int64_t idleMs) const;
    /// The reward was granted.
    static void Collected();
    /// Re-localizes the popup after a language change.
    static void ReInitText();
    /// Refreshes every dateable NPC's hate charge from the time since the last talk.
    void CalculateGirlHate();
    /// Schedules the idle notification (on pause).
    void CheckNotification();
    /// The server-time request.
    void GetServerTime();
    /// Reads a server-time reply; anything but the expected object is ignored.
    void GetInfoOnComplete(const std::string& result);
    /// The server time of a reply, Unix ms; none for anything but the expected object with a
    /// date in one of the two server forms.
    static std::optional<std::int64_t> ParseServerTimeReply(std::string_view result);
    /// The server-time address: the web API host and the time-service path setting.
    static std::string ServerTimeUrl();

    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    std::string_view typeName() const override { return "GameIdle"; }

    ENGINE_FIELDS(GameIdle, ENGINE_FIELD(timeThreshold) ENGINE_FIELD(toCheck) ENGINE_FIELD(coinBase)
                                ENGINE_FIELD(coinMultiplier) ENGINE_FIELD(expBase) ENGINE_FIELD(expMultiplier)
                                    ENGINE_FIELD(timeCap))

  private:
    UIGameIdle* Popup();
    engine::net::Subscription request_;
};
