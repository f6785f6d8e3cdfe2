#pragma once
// The pay popup of the two timed boards: the price, the look of the second choice (an alacrity
// charge, else a rewarded ad of the board's source, dimmed at the ad limit or the daily cap), the
// charge confirmation and the checks before a video, and the steps of paying that both boards
// take alike. Each board keeps its own handlers (the popup and the services call them by name) and
// its own ending: which list it re-rolls and what it reports.
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/frame/MainController.h"
#include "game/items/UIShopConfirmation.h"
#include "game/quests/BoardRefresh.h"
#include "game/services/AdManager.h"

namespace board_payment {

/// Sets the price and the second choice; the charges left (below 1 when the ad is offered).
int PrepareChoice(UIShopConfirmation& popup, int price, IAdvertisementController::AdSource source);
/// Asks whether to spend a charge; yes runs onYes.
void ConfirmCharge(int charges, std::function<void()> onYes);
/// The ad controller when a video can play now; otherwise shows the no-internet or no-ads message.
IAdvertisementController* ReadyAds();
/// The analytics label: the world's highest tier, "-", the latest route name.
std::string AnalyticsLabel();
/// The knight's level for analytics.
int PlayerLevel();

/// Spends `amount` gems for a roll when the balance still covers it (it may have changed while a
/// top-up ran); false, logged with the board's name, when it does not.
bool SpendGems(int amount, const char* board);
/// Spends one alacrity charge; false when none is left.
bool SpendCharge();

/// The pay popup's answer: 1 gems, 2 a charge (after its confirmation) or a video of `source`,
/// anything else closes and unhooks.
template <class Board>
void OnChoice(Board& board, int choice, IAdvertisementController::AdSource source) {
    if (choice == 1) {
        board.GemButtonClicked();
        return;
    }
    if (choice == 2) {
        const int charges = BoardRefresh::ChargesLeft();
        if (charges >= 1) {
            engine::Ref<Board> self(&board);
            ConfirmCharge(charges, [self] {
                if (Board* b = self.get()) b->ConfirmSkipYesVideo();
            });
            return;
        }
        IAdvertisementController* ads = ReadyAds();
        if (!ads) return;
        ads->videoFlowCompleted.RemoveListener(&board, &Board::AdCloseHandler);
        ads->videoFlowCompleted.AddListener(&board, &Board::AdCloseHandler);
        ads->LoadVideo(source, true);
        return;
    }
    if (UIShopConfirmation* popup = board.shopConfirmation.get())
        popup->choiceSelected.RemoveListener(&board, &Board::ConfirmationCallback);
    if (IAdvertisementController* ads = AdManager::advertisementController())
        ads->videoFlowCompleted.RemoveListener(&board, &Board::AdCloseHandler);
}

/// The gem choice: pays at once when the balance covers the popup's price, else waits for the
/// top-up's answer.
template <class Board>
void PayGems(Board& board) {
    UIShopConfirmation* popup = board.shopConfirmation.get();
    MainController* main = MainController::Instance();
    if (!popup || !main) return;
    board.gemNeeded = popup->requiredGem;
    if (main->CheckEnoughGem(board.gemNeeded)) {
        board.GemFlow(board.gemNeeded);
        return;
    }
    main->GemFlowCallback.RemoveListener(&board, &Board::PurchaseGemFlowCallback);
    main->GemFlowCallback.AddListener(&board, &Board::PurchaseGemFlowCallback);
}

/// The top-up's answer: unhooked either way; pays after a successful one.
template <class Board>
void GemTopUpDone(Board& board, bool success) {
    if (MainController* main = MainController::Instance())
        main->GemFlowCallback.RemoveListener(&board, &Board::PurchaseGemFlowCallback);
    if (success) board.GemFlow(board.gemNeeded);
}

/// The video's end: unhooked either way; true when it was watched to the end.
template <class Board>
bool VideoWatched(Board& board) {
    IAdvertisementController* ads = AdManager::advertisementController();
    const bool success = ads && ads->GetAdResult() == IAdvertisementController::Result::SUCCESS;
    engine::Log::Infof("ad closed: {}", success ? "SUCCESS" : "FAIL");
    if (ads) ads->videoFlowCompleted.RemoveListener(&board, &Board::AdCloseHandler);
    return success;
}

}  // namespace board_payment
