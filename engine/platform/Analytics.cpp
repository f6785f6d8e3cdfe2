/*
 * Stamps each named event with the current UTC time, appends it to the log as a JSON line and then
 * keeps it in memory.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/platform/RecordJson.h"

namespace engine::platform {
using json = nlohmann::ordered_json;

bool Analytics::CustomEvent(const std::string& name,
                            std::vector<std::pair<std::string, Variant>> parameters) {
    if (name.empty()) {
        Log::Error("Analytics event without a name; not recorded");
        return false;
    }
    AnalyticsEvent e{name, std::move(parameters), Clock::UtcNowMs()};
    json params = json::object();
    // A JSON object holds one value per key: parameters a=1, a=2 are logged as a=2, while the
    // event in memory keeps both.
    for (const auto& [key, value] : e.parameters) params[key] = ToJson(value);
    AppendJsonLine(DeviceFile("analytics.log"),
                   json{{"utcMs", e.utcMs}, {"name", e.name}, {"parameters", params}});
    // Moving comes last because the log line above still reads the event's fields.
    events_.push_back(std::move(e));
    return true;
}

Analytics& Analytics::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<Analytics>();
    if (!s) s = &rt.AddService(std::make_unique<Analytics>());
    return *s;
}

}  // namespace engine::platform
