#pragma once
// The analytics sender the game reports events to. The only sender, DummyGameAnalytic, does
// nothing: the game's events go nowhere in this build.
#include <cstdint>
#include <string>

namespace Quillora::GameAnalytic {

class IGameAnalytic {
  public:
    virtual ~IGameAnalytic() = default;
    /// Sends one event.
    virtual void SendEventHit(const std::string& category, const std::string& action,
                              const std::string& label) = 0;
    /// Sends one event with a value.
    virtual void SendEventHit(const std::string& category, const std::string& action,
                              const std::string& label, std::int64_t value) = 0;
};

class DummyGameAnalytic : public IGameAnalytic {
  public:
    void SendEventHit(const std::string&, const std::string&, const std::string&) override {}
    void SendEventHit(const std::string&, const std::string&, const std::string&, std::int64_t) override {}
};

}  // namespace Quillora::GameAnalytic
