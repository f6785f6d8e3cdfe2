/*
 * Makes the division classes known to the component registry under string names, together with the
 * methods that can be reached by name. Each Register call ties a C++ type to its name, and the
 * chained Method calls add to the type just registered. The strings are separate from the C++
 * identifiers, so the compiler does not notice when the two drift apart.
 */
#include "game/divisions/DivisionComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/divisions/DivisionAddOns.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/UIDivisionDonation.h"
#include "game/divisions/UIDivisionDonationSlot.h"
#include "game/divisions/UIDivisionLeaderboard.h"
#include "game/divisions/UIDivisionLeaderboardSlot.h"
#include "game/divisions/UIDivisionLogo.h"
#include "game/divisions/UIDivisionQuest.h"
#include "game/divisions/UIDivisionReward.h"
#include "game/divisions/UIDivisionRewardList.h"
#include "game/divisions/UIDivisionSelection.h"
#include "game/divisions/UIInternetLoader.h"

// Renaming a class or method in C++ changes only the template argument or the member pointer here.
// The string is what a lookup by name sees, so changing it affects whatever refers to the old
// name.
void RegisterDivisionComponents(engine::ComponentRegistry& registry) {
    registry.Register<DivisionController>("DivisionController");
    registry.Register<UIInternetLoader>("UIInternetLoader");
    registry.Register<UIDivisionQuest>("UIDivisionQuest")
        .Method("HideBlocker", &UIDivisionQuest::HideBlocker)
        .Method("OnBtn_Refresh", &UIDivisionQuest::OnBtn_Refresh)
        .Method("OnBtn_Close", &UIDivisionQuest::OnBtn_Close);
    // A slot type is registered apart from its screen, with its own click handler.
    registry.Register<UIDivisionQuestSlot>("UIDivisionQuestSlot")
        .Method("EngageButtonClicked", &UIDivisionQuestSlot::EngageButtonClicked);
    // CloseButtonClicked appears under several types. Each entry binds the method of its own
    // class, so the shared name does not clash.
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
    // The turn-in button needs two entries, one for the press and one for the release.
    registry.Register<UIDivisionDonation>("UIDivisionDonation")
        .Method("TurnInButtonDown", &UIDivisionDonation::TurnInButtonDown)
        .Method("TurnInButtonUp", &UIDivisionDonation::TurnInButtonUp)
        .Method("OnBtn_Left", &UIDivisionDonation::OnBtn_Left)
        .Method("OnBtn_Right", &UIDivisionDonation::OnBtn_Right)
        .Method("OnStartScroll", &UIDivisionDonation::OnStartScroll)
        .Method("OnStopScroll", &UIDivisionDonation::OnStopScroll)
        .Method("LeaderboardButtonClicked", &UIDivisionDonation::LeaderboardButtonClicked)
        .Method("OnBtn_Close", &UIDivisionDonation::OnBtn_Close)
        .Method("HideTooltip", &UIDivisionDonation::HideTooltip);
    registry.Register<UIDivisionDonationSlot>("UIDivisionDonationSlot");
    registry.Register<UIDivisionReward>("UIDivisionReward")
        .Method("ClaimButtonClicked", &UIDivisionReward::ClaimButtonClicked)
        .Method("RewardListButtonClicked", &UIDivisionReward::RewardListButtonClicked)
        .Method("CloseButtonClicked", &UIDivisionReward::CloseButtonClicked);
    registry.Register<UIDivisionRewardList>("UIDivisionRewardList")
        .Method("CloseButtonClicked", &UIDivisionRewardList::CloseButtonClicked);
    registry.Register<UIDivisionRewardListSlot>("UIDivisionRewardListSlot");
    // These names equal what the typeName() of the three classes returns, so change both together.
    // Their shared base DivisionAddOn is not registered; it only supplies the common tests and
    // ToIdle.
    registry.Register<DivisionOverall>("DivisionOverall");
    registry.Register<DivisionQuest>("DivisionQuest");
    registry.Register<DivisionMerchant>("DivisionMerchant");
}
