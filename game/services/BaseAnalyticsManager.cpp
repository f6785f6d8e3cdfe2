/*
 * Forwards each custom event straight to the engine's analytics service, keeping no queue or state
 * of its own.
 */
#include "game/services/BaseAnalyticsManager.h"

#include "engine/platform/Analytics.h"

namespace Quillora {

void PlatformAnalyticsManager::SendCustomEvent(const std::string& name,
                                               const AnalyticsParameters& parameters) {
    (void)engine::platform::Analytics::Get().CustomEvent(name, parameters);
}

}  // namespace Quillora
