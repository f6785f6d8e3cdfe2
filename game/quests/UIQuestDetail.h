#pragma once
// The quest detail popup ("Quest Detail"): one quest with its counter, its accept and claim
// buttons and the reward chest. It opens with the notice board's selected quest.
//
// Rules:
// - A quest without rewards is marked claimed when it is shown, so it never offers an empty claim.
// - Accepting an ad quest needs a finished video; any other quest gets a record only when its
//   triggers pass.
// - A claim pays once: a record already claimed, or not completed, is refused.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/QuestSave.h"
#include "game/records/Quest.h"

class UIQuestDetail : public Singleton<UIQuestDetail> {
  public:
    enum class State : std::int32_t { Accept = 0, Ongoing = 1, Completed = 2, Rewarded = 3, Closed = 4 };

    static constexpr const char* treasureIdle = "default";
    static constexpr const char* treasureOpen = "open_jump";
    static constexpr const char* treasureClose = "close";

    engine::Ref<engine::GameObject> bgAccept, bgClaim;
    engine::Ref<engine::SkeletonAnimation> treasureAnim;
    engine::Ref<engine::Button> btnAccept, btnClaim, btnBack;
    engine::Ref<engine::Text> title, desc;
    engine::Ref<engine::Animator> bannerAnimator;
    engine::Ref<engine::GameObject> counterGO;
    engine::Ref<engine::Text> counterLabel;
    float showHeightOri = 0.0f;
    std::vector<ItemData::SimpleItem> rewardList;
    std::shared_ptr<QuestSave> curQuestSave;
    std::int32_t treasureCounter = 0;

    const std::shared_ptr<Quest>& curQuest() const { return _curQuest; }
    void setCurQuest(std::shared_ptr<Quest> quest);
    State CurState() const { return _curState; }
    void setCurState(State state);
    int rewardIndex() const { return _rewardIndex; }
    void setRewardIndex(int index);
    /// "treasure" plus the tier's letter and "_"; "treasureA_" with no quest.
    std::string treasureAnimPrefix() const;

    void Open(std::shared_ptr<Quest> quest);
    void OnBtn_Accept();
    void OnBtn_Claim();
    void OnBtn_Back();
    void AdCloseHandler();
    void LocalCompleteQuest();
    void SetupCounter();
    void OnOpen();
    engine::Routine State_Rewarded();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIQuestDetail"; }

    ENGINE_FIELDS(UIQuestDetail,
                  ENGINE_FIELD(bgAccept) ENGINE_FIELD(bgClaim) ENGINE_FIELD(treasureAnim)
                      ENGINE_FIELD(btnAccept) ENGINE_FIELD(btnClaim) ENGINE_FIELD(btnBack) ENGINE_FIELD(title)
                          ENGINE_FIELD(desc) ENGINE_FIELD(bannerAnimator) ENGINE_FIELD(counterGO)
                              ENGINE_FIELD(counterLabel) ENGINE_FIELD(showHeightOri))

  private:
    void PlayChest(const char* name, bool loop);
    void SetLayers(const std::string& layer, int canvasOrder, int chestOrder);

    std::shared_ptr<Quest> _curQuest;
    State _curState = State::Accept;
    int _rewardIndex = -1;
};
