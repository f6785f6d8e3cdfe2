#include "game/divisions/DivisionComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/divisions/DivisionAddOns.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/UIDivisionLeaderboard.h"
#include "game/divisions/UIDivisionLeaderboardSlot.h"
#include "game/divisions/UIDivisionLogo.h"
#include "game/divisions/UIDivisionQuest.h"
#include "game/divisions/UIDivisionSelection.h"
#include "game/divisions/UIInternetLoader.h"

void RegisterDivisionComponents(engine::ComponentRegistry& registry) {
    registry.Register<DivisionController>("DivisionController");
    registry.Register<UIInternetLoader>("UIInternetLoader");
    registry.Register<UIDivisionQuest>("UIDivisionQuest")
        .Method("HideBlocker", &UIDivisionQuest::HideBlocker);
    registry.Register<UIDivisionSelection>("UIDivisionSelection")
        .Method("DivisionIconClicked", &UIDivisionSelection::DivisionIconClicked)
        .Method("SelectButtonClicked", &UIDivisionSelection::SelectButtonClicked)
        .Method("CloseButtonClicked", &UIDivisionSelection::CloseButtonClicked);
    registry.Register<UIDivisionLogo>("UIDivisionLogo");
    registry.Register<UIDivisionLeaderboard>("UIDivisionLeaderboard")
        .Method("DivisionTabClicked", &UIDivisionLeaderboard::DivisionTabClicked)
        .Method("GlobalTabClicked", &UIDivisionLeaderboard::GlobalTabClicked)
        .Method("RewardButtonClicked", &UIDivisionLeaderboard::RewardButtonClicked)
        .Method("CloseButtonClicked", &UIDivisionLeaderboard::CloseButtonClicked);
    registry.Register<UIDivisionLeaderboardSlot>("UIDivisionLeaderboardSlot");
    registry.Register<DivisionOverall>("DivisionOverall");
    registry.Register<DivisionQuest>("DivisionQuest");
    registry.Register<DivisionMerchant>("DivisionMerchant");
}
