#include "game/divisions/DivisionComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/divisions/DivisionAddOns.h"
#include "game/divisions/UIDivisionQuest.h"

void RegisterDivisionComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIDivisionQuest>("UIDivisionQuest")
        .Method("HideBlocker", &UIDivisionQuest::HideBlocker);
    registry.Register<DivisionOverall>("DivisionOverall");
    registry.Register<DivisionQuest>("DivisionQuest");
    registry.Register<DivisionMerchant>("DivisionMerchant");
}
