#pragma once
// The notice board ("Quest Selection"): the board's quests as boxes, a countdown to the next
// re-roll on the refresh button, and an early re-roll for gems, one alacrity charge or an ad.
//
// Rules:
// - Only the building's open type (2) lists the board; any other open type shows no list.
// - The countdown re-rolls with the stamp set to now once the board is due while it shows.
// - Every payment re-rolls once, counts one paid refresh and then plays the re-roll animation.
// - Boxes are made on demand and never destroyed; surplus boxes are hidden.
// - Closing during a battle result moves the battle on instead of saving.
// Main thread; the countdown is a step routine, the animation one tween sequence.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIShopConfirmation.h"
#include "game/quests/UIQuestBox.h"
#include "game/records/Quest.h"
#include "game/services/GameAnalytic.h"

class UIQuestController : public Singleton<UIQuestController> {
  public:
    static constexpr const char* kRefreshSequence = "refresh_sequence";
    /// The open type the notice-board building sets.
    static constexpr int kBoardOpenType = 2;

    engine::Ref<engine::RectTransform> contentHolder;
    engine::Ref<UIQuestBox> content;
    std::shared_ptr<Quest> selectedQuest;
    engine::Ref<UIShopConfirmation> shopConfirmation;
    engine::Ref<engine::CanvasGroup> animationBlocker;
    engine::Ref<engine::Image> gradient;
    engine::Ref<engine::GameObject> bottomBox;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Text> refreshButtonLabel;
    engine::Ref<engine::ScrollRect> questScrollView;
    engine::Ref<engine::GameObject> panelTitle;
    engine::Ref<engine::Text> panelTitleLabel;
    std::vector<std::shared_ptr<Quest>> curQuests;
    std::vector<engine::Ref<UIQuestBox>> questBoxes;
    bool refreshAnimation = false;
    std::shared_ptr<Quillora::GameAnalytic::IGameAnalytic> gameAnalytic =
        std::make_shared<Quillora::GameAnalytic::DummyGameAnalytic>();
    int gemNeeded = 0;

    void InitQuestPanel();
    void SetupQuests(const std::vector<std::shared_ptr<Quest>>& quests);
    void Open(std::vector<std::shared_ptr<Quest>> quests);
    void OnQuestBox(UIQuestBox*) {}
    void OnClose_QuestDetail() { SetupQuests(curQuests); }
    void OnCloseBtn();

    void OnBtn_Refresh();
    void ConfirmationCallback(int choice);
    void GemButtonClicked();
    void PurchaseGemFlowCallback(bool success);
    void GemFlow(int amount);
    void ConfirmSkipYesVideo();
    void ItemFlow();
    void AdCloseHandler();
    void RefreshAnimation();
    /// One countdown step: re-rolls when due, else writes the time left.
    void UpdateCountdown();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIQuestController"; }

    ENGINE_FIELDS(UIQuestController,
                  ENGINE_FIELD(contentHolder) ENGINE_FIELD(content) ENGINE_FIELD(shopConfirmation)
                      ENGINE_FIELD(animationBlocker) ENGINE_FIELD(gradient) ENGINE_FIELD(bottomBox)
                          ENGINE_FIELD(refreshButton) ENGINE_FIELD(refreshButtonLabel)
                              ENGINE_FIELD(questScrollView) ENGINE_FIELD(panelTitle)
                                  ENGINE_FIELD(panelTitleLabel))

  private:
    engine::Routine UpdateRoutine();
    void CommonEnd(const char* category, const char* action);

    engine::RoutineHandle tick_;
};
