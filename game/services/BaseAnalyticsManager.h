#pragma once
// The main scene's analytics manager: custom events by name with their parameters, in the order
// given. The platform form hands them to the engine's analytics service and ignores its answer.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Variant.h"
#include "game/frame/Singleton.h"

namespace Quillora {

/// Event parameters, name -> value, in the order they were filled.
using AnalyticsParameters = std::vector<std::pair<std::string, engine::Variant>>;

class BaseAnalyticsManager : public Singleton<BaseAnalyticsManager> {
  public:
    /// Sends one custom event.
    virtual void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

class PlatformAnalyticsManager : public BaseAnalyticsManager {
  public:
    void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    std::string_view typeName() const override { return "Quillora.PlatformAnalyticsManager"; }
};

}  // namespace Quillora
