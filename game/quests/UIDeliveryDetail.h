#pragma once
// The delivery detail popup ("Delivery Detail"): the parcel, its text and reward lines, and Go.
// Go with enough health plays the scroll sealing and then, once the popups have closed, starts
// the delivery and leaves town for its stage; with too little health it offers recovery first.
//
// Rules:
// - Go works only while idle; the sealing and the leaving cannot be started twice.
// - Leaving sets the running delivery and a quest selection of the offer's stage.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fx/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIItemCraftReq.h"
#include "game/playerdata/GameData.h"

class UIDeliveryDetail : public Singleton<UIDeliveryDetail> {
  public:
    enum class State : std::int32_t { IDLE = 0, SCROLL = 1, GO = 2 };

    engine::Ref<engine::Image> itemIcon, gem;
    engine::Ref<engine::Text> title, desc;
    engine::Ref<UIItemCraftReq> uiItemCraftReq;
    engine::Ref<engine::Button> btnGO, btnBack;
    engine::Ref<engine::CanvasGroup> blocker;
    engine::Ref<engine::Image> goButtonTextImage;
    std::string chinaGoSprite;  // bundle path of the Chinese Go label
    engine::Ref<engine::ParticleSystem> scrollOpen, scrollClose;
    engine::Ref<engine::SkeletonAnimation> scrollAnim;
    engine::Ref<engine::CanvasGroup> scrollBlocker;
    std::string scrollTier = "A";
    std::int32_t curDeliveryQuestIndex = -1;
    engine::Ref<engine::Canvas> itemCanvas;

    /// The shown offer; null when the index is not on the board.
    GameData::StagePtr CurDeliveryQuest() const;
    State CurState() const { return curState_; }
    void setCurState(State state);

    void Open(int index);
    void Setup();
    void OnBtn_GO();
    void OnBtn_Back();
    void HideBlocker();
    void GoToBattle();
    engine::Routine State_scroll();
    /// The recovery dialog's answer while Go waits for health: 1 gems, 2 charge or ad, 3 close.
    void RecoveryChoiceSelected(int choice);

    void OnDestroy() override;
    std::string_view typeName() const override { return "UIDeliveryDetail"; }

    ENGINE_FIELDS(UIDeliveryDetail,
                  ENGINE_FIELD(itemIcon) ENGINE_FIELD(gem) ENGINE_FIELD(title) ENGINE_FIELD(desc)
                      ENGINE_FIELD(uiItemCraftReq) ENGINE_FIELD(btnGO) ENGINE_FIELD(btnBack)
                          ENGINE_FIELD(blocker) ENGINE_FIELD(goButtonTextImage) ENGINE_FIELD(chinaGoSprite)
                              ENGINE_FIELD(scrollOpen) ENGINE_FIELD(scrollClose) ENGINE_FIELD(scrollAnim)
                                  ENGINE_FIELD(scrollBlocker) ENGINE_FIELD(scrollTier))

  private:
    void OpenRecovery();
    void EndRecovery();
    void RecoveryAdClosed();
    void Heal(int amount);

    State curState_ = State::IDLE;
};
