#pragma once
// The game's developer console commands. They exist only while the developer setting is on, and
// so does the console's overlay; players never see either.
#include <optional>
#include <string_view>

/// The three knockback tunings of "setkb", in the order they are typed.
struct KnockbackTuning {
    float mtpTimer = 0.0f;
    float modTimer = 0.0f;
    float mtpKnockback = 0.0f;
};

/// Three finite numbers separated by blanks, and nothing else; none for any other line.
std::optional<KnockbackTuning> ParseKnockbackTuning(std::string_view args);

/// Registers the commands and lets the console open while the developer setting is on; takes
/// them away again while it is off. The app and the tests call it after loading the settings.
void RegisterDeveloperCommands();
