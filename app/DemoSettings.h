#pragma once
// The "--demo settings" and "--demo pause" scenes: the town's settings screen and the battle pause
// alone, each driven through a short tour and then left to the player.
namespace app {

/// The settings screen: levels cycle, the language changes, the version label cycles and copies.
void BuildSettingsDemo();
/// The battle pause: a running knight stands still behind the pause popup and runs on after it.
void BuildPauseDemo();

}  // namespace app
