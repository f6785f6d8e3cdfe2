#pragma once
// Developer demos "--demo inn" (the inn on a fresh save, then on a save four upgrades and three
// resets on with a hurt knight), "--demo inn-upgraded" (that second save at once) and
// "--demo pet-naming" (the pet adopted for gems, then its name entry).

namespace app {

void BuildInnDemo();
void BuildInnUpgradedDemo();
void BuildPetNamingDemo();

}  // namespace app
