#pragma once
// The follow-us and rating prompts' switches and checks. So far it keeps the switches the town
// sets on entry ("world", "stage", "level": where the player stands) and counts the checks the
// town asks for after a route; the prompts themselves, and the rules that pick one, come with
// the prompt screens.
#include <map>
#include <string>
#include <string_view>

class FeedbackPopupController {
  public:
    /// Sets a switch the prompt rules read.
    static void SetSwitch(std::string_view name, int value);
    /// The switch's value; fallback when it was never set.
    static int GetSwitch(std::string_view name, int fallback);
    /// Asks for the follow-us prompt when its rules allow it.
    static void CheckSocialMedia(bool check);
    /// Asks for the rating prompt when its rules allow it.
    static void CheckGameRating(bool check);
    /// How many checks of each kind were asked for (developer tools read them).
    static int socialChecks();
    static int ratingChecks();

  private:
    struct State {
        std::map<std::string, int, std::less<>> switches;
        int social = 0;
        int rating = 0;
    };
    static State& Get();
};
