#pragma once
// The wait the town demos start with: start-up in its Game state and the town entered, the demo's
// own set-up run once, the fresh game's name entry answered as a player would, then the town idle.
#include <functional>

class InitController;
class MainController;

namespace app {

class DemoTownGate {
  public:
    /// Steps the wait; true from the frame the town stands idle. `setup` runs once, when the
    /// town has been entered.
    bool Pass(const std::function<void(InitController&, MainController&)>& setup);
    bool passed() const { return ready_; }

  private:
    bool setUp_ = false;
    bool named_ = false;
    bool ready_ = false;
};

}  // namespace app
