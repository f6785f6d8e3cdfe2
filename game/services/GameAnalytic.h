#pragma once
// The analytics sender the game reports event hits to. The only sender, DummyGameAnalytic, does
// nothing: the game's hits go nowhere in this build. Each screen that reports makes its own.
#include <cstdint>
#include <string>

namespace Quillora::GameAnalytic {

class IGameAnalytic {
  public:
    virtual ~IGameAnalytic() = default;
    /// Prepares the sender; nothing calls it.
    virtual void Init() = 0;
    /// Sends one hit with a value.
    virtual void SendEventHit(const std::string& category, const std::string& action,
                              const std::string& label, std::int32_t value) = 0;
    /// Sends one hit.
    virtual void SendEventHit(const std::string& category, const std::string& action,
                              const std::string& label) = 0;
    /// Starts a tracking session.
    virtual void StartTracking() = 0;
};

class DummyGameAnalytic : public IGameAnalytic {
  public:
    void Init() override {}
    void SendEventHit(const std::string&, const std::string&, const std::string&, std::int32_t) override {}
    void SendEventHit(const std::string&, const std::string&, const std::string&) override {}
    void StartTracking() override {}
};

}  // namespace Quillora::GameAnalytic
