#pragma once
// The idle rewards' clock. So far it carries the server's time at start, which the version check
// hands over: Unix-millisecond text, "" when the server gave none. A text that is not a number
// falls back to the current UTC time, so a bad reply cannot stop the rewards.
#include <cstdint>
#include <string>

class GameIdle {
  public:
    /// Sets the server's start time ("" clears it; a bad number becomes the current UTC time).
    static void StartGameServerTime(const std::string& value);
    /// The server's start time as Unix-millisecond text; "" when none.
    static const std::string& startGameServerTime();
    /// Deletes the idle-time stamp preference (a save was deleted or replaced).
    static void DeleteIdleTime();
    /// Set while the first town entry after start-up runs.
    static bool& fromMenu();
    /// A computed idle reward waits to be collected.
    static bool& hasReward();
    /// The device stamp "LAST_IDLE_TIME_UNIX" (Unix ms text), or now when absent.
    static std::string GetSavedTime();
    /// Milliseconds from the saved stamp to now; 0 when checkFromMenu and not fromMenu. A stamp
    /// that is not a number counts as now (logged once) and gives 0.
    static std::int64_t GetTimeSpan(bool checkFromMenu, bool debug);
    /// Re-localizes the idle-reward popup's text when a reward waits (after a language change).
    static void ReInitText();

  private:
    static std::string& Stored();
};
