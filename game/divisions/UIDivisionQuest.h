#pragma once
// The division quest board ("Division Quest"): deliveries drawn from the delivery set of the
// world the player stands in, every listed stage whatever the knight's rank, shown in descending
// order of stage name. The offers are rolled again once per period (on the grid of the saved
// stamp) or early for gems, an alacrity charge or a rewarded ad of the board's own source. The
// board shares its saved record (stamp and offers) with the town's delivery board of the world.
//
// Rules:
// - Closing or disabling the board drops its ad and top-up handlers, and a declined top-up
//   unhooks too, so nothing bought elsewhere later refreshes the board.
// - A period of 0 minutes or less counts as the default 360.
// - Indexes from data (the offer, the rank picture, the first enemy) are checked before use.
// Main thread; the countdown is a step routine, the roll animation one tween sequence.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObjectTag.h"
#include "game/frame/Singleton.h"
#include "game/items/UIShopConfirmation.h"
#include "game/playerdata/GameData.h"

/// One offer's view: its title, rank word, enemy preview and engage button.
class UIDivisionQuestSlot : public CachedObject {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> viewButton;
    engine::Ref<engine::Image> rankWord;
    std::vector<std::string> rankingWords;
    engine::Ref<engine::SkeletonAnimation> skelAnim;

    void UpdateThis(const GameData::StagePtr& stage, CachedObjectTag tag);
    /// Starts this offer: its place among the list content's children.
    void EngageButtonClicked();

    std::string_view typeName() const override { return "UIDivisionQuestSlot"; }
    ENGINE_FIELDS(UIDivisionQuestSlot, ENGINE_FIELD(title) ENGINE_FIELD(viewButton) ENGINE_FIELD(rankWord)
                                           ENGINE_FIELD(rankingWords) ENGINE_FIELD(skelAnim))
};

class UIDivisionQuest : public Singleton<UIDivisionQuest> {
  public:
    static constexpr const char* kRefreshSequence = "refresh_sequence";
    static constexpr float kDefaultPeriod = 360.0f;

    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<UIDivisionQuestSlot> content;
    engine::Ref<UIShopConfirmation> shopConfirmation;
    engine::Ref<engine::CanvasGroup> animationBlocker;
    engine::Ref<engine::GameObject> bottomBox;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Text> refreshButtonLabel;
    /// The board's full-screen blocker while "Recovery" is open over it.
    engine::Ref<engine::Image> blocker;
    std::string refreshTime;
    float refreshThreshold = kDefaultPeriod;
    std::vector<GameData::StagePtr> deliveryQuests;
    std::vector<engine::Ref<UIDivisionQuestSlot>> deliveryBoxes;
    std::string loadedWorld;
    bool tryGetQuestSet = false;
    int gemNeeded = 0;

    /// The current world's delivery set, looked up once per world; null when it has none.
    GameData::DeliveryQuestSetPtr QuestSet();
    /// The period in minutes (the default for one of 0 or less).
    float Period() const;
    void Refresh(bool getFromSave, bool forceTime);
    void Setup();
    /// One countdown step: rolls when due, else writes the time left.
    void UpdateCountdown();
    void OnBtn_Refresh();
    void ConfirmationCallback(int choice);
    void GemButtonClicked();
    void PurchaseGemFlowCallback(bool result);
    void GemFlow(int amount);
    void ConfirmSkipYesVideo();
    void ConfirmSkipVideo() { ConfirmSkipYesVideo(); }
    void ItemFlow();
    void AdCloseHandler();
    void RefreshAnimation();
    void OnBtn_Slot(int index);
    void GoToBattle();
    /// Stops the blocker's tweens, fades it out over 0.3 s and then hides it.
    void HideBlocker();
    void OnBtn_Close();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIDivisionQuest"; }
    ENGINE_FIELDS(UIDivisionQuest,
                  ENGINE_FIELD(scrollView) ENGINE_FIELD(content) ENGINE_FIELD(shopConfirmation)
                      ENGINE_FIELD(animationBlocker) ENGINE_FIELD(bottomBox) ENGINE_FIELD(refreshButton)
                          ENGINE_FIELD(refreshButtonLabel) ENGINE_FIELD(blocker)
                              ENGINE_FIELD(refreshThreshold))

  private:
    engine::Routine UpdateRoutine();
    void PaidRefreshDone();
    void DropHandlers();
    GameData::DeliveryQuestSetPtr questSet_;
    engine::RoutineHandle tick_;
};
