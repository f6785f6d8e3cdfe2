#pragma once
// Developer scene of the "Skills" screen over the shipped perk categories.

namespace app {

/// The "Skills" screen with a charge category chosen, then the block tab opened over it.
void BuildSkillsDemo();

}  // namespace app
