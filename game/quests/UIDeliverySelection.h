#pragma once
// The delivery board ("Delivery Selection"): the world's offers as boxes, a countdown to the
// next roll and a paid early roll. Offers restore from the set's save between rolls; the board
// re-rolls 360 minutes (by default) after the period start, keeping the new start on the grid of
// the old one, and a forced refresh starts the period at that moment.
//
// Rules:
// - In "headquarters_lobby" the offers show without a countdown or a refresh button.
// - Every payment rolls once, counts one paid refresh and plays the roll animation.
// - Boxes are made on demand and never destroyed; surplus boxes are hidden.
// Main thread; the countdown is a step routine, the animation one tween sequence.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIShopConfirmation.h"
#include "game/playerdata/GameData.h"
#include "game/quests/UIDeliveryBox.h"
#include "game/services/GameAnalytic.h"

#include "game/quests/UIDeliveryDetail.h"

class UIDeliverySelection : public Singleton<UIDeliverySelection> {
  public:
    static constexpr const char* kRefreshSequence = "refresh_sequence";
    static constexpr const char* kLobby = "headquarters_lobby";

    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::RectTransform> contentHolder;
    engine::Ref<UIDeliveryBox> content;
    engine::Ref<UIDeliveryDetail> deliveryDetail;
    engine::Ref<UIShopConfirmation> shopConfirmation;
    engine::Ref<engine::CanvasGroup> animationBlocker;
    engine::Ref<engine::GameObject> bottomBox;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Text> refreshButtonLabel;
    std::string refreshTime;          // period start, Unix milliseconds
    float refreshThreshold = 360.0f;  // minutes
    std::vector<GameData::StagePtr> deliveryQuests;
    std::vector<engine::Ref<UIDeliveryBox>> deliveryBoxes;
    std::string loadedWorld;
    std::shared_ptr<Quillora::GameAnalytic::IGameAnalytic> gameAnalytic =
        std::make_shared<Quillora::GameAnalytic::DummyGameAnalytic>();
    int gemNeeded = 0;

    /// Brings the offers up to date: save prefers the saved offers, force starts a period now.
    void Refresh(bool save, bool force);
    /// The current world's offer set, looked up again after a world change; null when none.
    GameData::DeliveryQuestSetPtr QuestSet();
    /// The offer with that stage name; null when none.
    GameData::StagePtr GetQuest(std::string_view name) const;

    void Setup();
    void OnBtn_Close();
    void OnBtn_Slot(int index);
    void OnBtn_Refresh();
    void ConfirmationCallback(int choice);
    void GemButtonClicked();
    void PurchaseGemFlowCallback(bool success);
    void GemFlow(int amount);
    void ConfirmSkipYesVideo();
    void ItemFlow();
    void AdCloseHandler();
    void RefreshAnimation();
    void SetNotification(int seconds);
    void CancelEvent_Detail() {}
    /// One countdown step: rolls when due, else writes the time left.
    void UpdateCountdown();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIDeliverySelection"; }

    ENGINE_FIELDS(UIDeliverySelection,
                  ENGINE_FIELD(scrollView) ENGINE_FIELD(contentHolder) ENGINE_FIELD(content)
                      ENGINE_FIELD(deliveryDetail) ENGINE_FIELD(shopConfirmation)
                          ENGINE_FIELD(animationBlocker) ENGINE_FIELD(bottomBox) ENGINE_FIELD(refreshButton)
                              ENGINE_FIELD(refreshButtonLabel) ENGINE_FIELD(refreshThreshold))

  private:
    engine::Routine UpdateRoutine();
    void CommonEnd(const char* category, const char* action);

    GameData::DeliveryQuestSetPtr questSet_;
    bool tryGetQuestSet_ = false;
    engine::RoutineHandle tick_;
};
