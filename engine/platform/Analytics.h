#pragma once
// The engine's analytics service. It records every custom event it receives, in memory for
// tests and as one JSON line each in <data>/platform/analytics.log; nothing leaves the machine.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Variant.h"

namespace engine::platform {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, Variant>> parameters;  // in the order given
    std::int64_t utcMs = 0;
};

class Analytics : public Service {
  public:
    /// Records a custom event; false (one log line) when it has no name.
    bool CustomEvent(const std::string& name, std::vector<std::pair<std::string, Variant>> parameters = {});
    /// Events received during this run, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    /// The runtime's service, made on first use when Boot did not add one.
    static Analytics& Get();

  private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine::platform
