#pragma once
// The platform's busy indicator, as the game reaches it: it locks the screen and shows the
// message (the title is not shown).
#include <string>

class IMobileNativeUI {
  public:
    virtual ~IMobileNativeUI() = default;
    /// Locks the screen with the busy indicator showing message.
    virtual void ShowPreloader(const std::string& title, const std::string& message) = 0;
    /// Unlocks the screen.
    virtual void HidePreloader() = 0;
};

class MobileNativeUI : public IMobileNativeUI {
  public:
    void ShowPreloader(const std::string& title, const std::string& message) override;
    void HidePreloader() override;
};
